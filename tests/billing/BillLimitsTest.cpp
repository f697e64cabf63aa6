// The figures a bill may hold, refused by the save itself: a tax or
// discount percent above 100, a purchase line without a rate, a bill whose
// lines hold nothing, a footer percent above 100. Handed to the engine, the
// save writes nothing (no bill, no posting, no item's purchase figures);
// typed into the window, Save says the same words.

#include "BillFigures.h"
#include "DamageEntry.h"
#include "FrmDamage.h"
#include "FrmPurchase.h"
#include "FrmSales.h"
#include "PurchaseBill.h"
#include "PurchaseFixture.h"
#include "SalesBill.h"
#include "ScreenDriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace kovra::test {
namespace {

// One line as the grid shows it: item, code, rate, quantity, tax and discount
// percents, discount.
struct Line {
    const char* name;
    int itCd;
    const char* rate;
    const char* qty;
    const char* taxPer = "0";
    const char* disPer = "0";
    const char* disAmt = "0";
};

struct LimitCase {
    const char* name;
    BillKind kind;
    std::vector<Line> lines;
    const char* footerBox = nullptr;  // a footer figure, typed into its box in the window
    const char* footerFigure = nullptr;
    const char* refusal;
};

const LimitCase kCases[] = {
    {"sales: a tax percent of 10,002 (an item code in the Tax% cell)", BillKind::Sales, {{"RICE", 1, "50", "2", "10002"}},
     nullptr, nullptr, "Line 1 (RICE): the tax percent is above 100. Nothing was saved."},
    {"sales: a discount percent of 150 beside a discount of 0", BillKind::Sales, {{"RICE", 1, "50", "2", "0", "150"}},
     nullptr, nullptr, "Line 1 (RICE): the discount percent is above 100. Nothing was saved."},
    {"sales: a bill of one 0.00 line", BillKind::Sales, {{"RICE", 1, "0", "0"}}, nullptr, nullptr,
     "Cannot Save !.... Invalid Data...             "},
    {"sales: a bill discount of 150 %", BillKind::Sales, {{"RICE", 1, "50", "2"}}, "TxtDisPer", "150",
     "Disc(%) is above 100. Nothing was saved."},
    {"purchase: a discount percent of 150 beside a discount of 0", BillKind::Purchase,
     {{"RICE", 1, "40", "2", "0", "150"}}, nullptr, nullptr,
     "Line 1 (RICE): the discount percent is above 100. Nothing was saved."},
    {"purchase: a line whose rate was deleted", BillKind::Purchase, {{"SALT", 3, "10", "2"}, {"RICE", 1, "0", "2"}},
     nullptr, nullptr, "Line 2 (RICE) has no rate. Nothing was saved."},
    {"purchase: a tax percent of 150", BillKind::Purchase, {{"RICE", 1, "40", "2", "150"}}, nullptr, nullptr,
     "Line 1 (RICE): the tax percent is above 100. Nothing was saved."},
    {"damage: a tax percent of 150", BillKind::Damage, {{"RICE", 1, "50", "2", "150"}}, nullptr, nullptr,
     "Line 1 (RICE): the tax percent is above 100. Nothing was saved."},
    {"damage: a commission of 101 %", BillKind::Damage, {{"RICE", 1, "50", "2"}}, "TxtCommPer", "101",
     "Com. % is above 100. Nothing was saved."},
};

Decimal figure(const char* text) { return dec(text); }

std::vector<BillLineValues> linesOf(const LimitCase& c)
{
    std::vector<BillLineValues> out;
    for (const Line& l : c.lines) {
        BillLineValues v;
        v.slNo = int(out.size()) + 1;
        v.name = QString::fromLatin1(l.name);
        v.itCd = l.itCd;
        v.rate = figure(l.rate);
        v.qty = figure(l.qty);
        v.taxPer = figure(l.taxPer);
        v.disPer = figure(l.disPer);
        v.disAmt = figure(l.disAmt);
        v.percentTyped = true;
        // The line's figures as the bill works them out.
        const sales::LineAmounts a = reckonLine(c.kind, v.rate, v.qty, v.taxPer, v.disAmt);
        v.gross = a.gross.cut(2);
        v.tax = a.tax.cut(2);
        out.push_back(v);
    }
    return out;
}

// The bill's header as the bill works it out from its lines, with the
// case's footer figure.
template <class Input> void fillHeader(const LimitCase& c, Input& in, BillExtras& x)
{
    const std::vector<BillLineValues> lines = linesOf(c);
    if (c.footerBox) {
        const QString box = QString::fromLatin1(c.footerBox);
        if (box == u"TxtDisPer")
            in.disPer = figure(c.footerFigure);
        else if (box == u"TxtCommPer")
            x.commPer = figure(c.footerFigure);
    }
    const BillFigures f = reckonBill(c.kind, lines, chargesOf(in, x));
    in.gross = f.totals.gross;
    in.taxAmount = f.totals.tax;
    in.discount = f.discount;
    in.netTotal = f.net;
    in.gross0 = f.totals.bucketGross[3];
}

// The case handed straight to the engine's save; the refusal it throws.
QString engineRefusal(const LimitCase& c, const char* purchaseNo = "7")
{
    BillExtras x;
    try {
        switch (c.kind) {
        case BillKind::Sales: {
            SalesBillInput in;
            in.typedType = QStringLiteral("B");
            in.date = QDate(2026, 6, 15);
            in.clientAcCode = Supplier;
            in.clientName = QStringLiteral("RAMA TRADERS");
            for (const BillLineValues& l : linesOf(c)) {
                SalesBillLine s;
                static_cast<BillLineValues&>(s) = l;
                in.lines.push_back(s);
            }
            fillHeader(c, in, x);
            in.commPer = x.commPer;
            Sales record;
            const SalesBillSaved saved = SaveSalesBill(Cn(), record, in);
            return saved.saved ? QStringLiteral("saved") : saved.refusal;
        }
        case BillKind::Purchase: {
            PurchaseBillInput in;
            in.billNo = QString::fromLatin1(purchaseNo);
            in.type = QStringLiteral("F");
            in.supplierName = QStringLiteral("RAMA TRADERS");
            in.clientAcCode = Supplier;
            in.date = QDate(2026, 6, 15);
            in.lines = linesOf(c);
            fillHeader(c, in, x);
            in.creditAmount = in.netTotal;
            Purchase record;
            const PurchaseBillSaved saved = SavePurchaseBill(Cn(), record, in);
            return saved.saved ? QStringLiteral("saved") : saved.refusal;
        }
        case BillKind::Damage: {
            DamageInput in;
            in.typedType = QStringLiteral("E");
            in.date = QDate(2026, 6, 15);
            in.clientAcCode = Supplier;
            in.clientName = QStringLiteral("RAMA TRADERS");
            in.lines = linesOf(c);
            fillHeader(c, in, x);
            in.commPer = x.commPer;
            Damage record;
            const DamageSaved saved = SaveDamageEntry(Cn(), record, in);
            return saved.saved ? QStringLiteral("saved") : saved.refusal;
        }
        }
    } catch (const DbError& e) {
        return e.text();
    }
    return {};
}

// What a refused save must leave: no bill of any kind, no posting, and the
// items' purchase rate, discount and cost as they were.
QStringList written()
{
    QStringList rows;
    for (const char* table : {"Sls_Trn", "Sls_Sub", "Prh_Trn", "Prh_Sub", "Dmg_Trn", "Dmg_Sub", "Trn_Mst"})
        rows << QStringLiteral("%1 %2").arg(QLatin1String(table))
                    .arg(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt());
    return rows + queryRows(QStringLiteral("SELECT Itm_Code, Itm_PrhRate, Itm_PrhDis, Itm_PrhTotal, Itm_Tax FROM Itm_Mst "
                                           "ORDER BY Itm_Code"));
}

struct Window {
    std::function<QWidget*()> make;
    const char* grid;
    int itemName, rate, qty, taxPer, disPer, disAmt, itCd;
    const char* billNo;
    const char* party;
};

template <class F> Window windowOf(const char* grid, const char* billNo, const char* party)
{
    return {[] { return new F; }, grid, F::ColItemName, F::ColRate, F::ColQty, F::ColTaxPer, F::ColDisPer,
            F::ColDisAmt, F::ColItCd, billNo, party};
}

Window windowFor(BillKind kind)
{
    switch (kind) {
    case BillKind::Sales:
        return windowOf<FrmSales>("MsfSales", "TxtBillno", "TxtClientName");
    case BillKind::Purchase:
        return windowOf<FrmPurchase>("MsfPurchase", "TxtBillNo", "TxtSupplier");
    case BillKind::Damage:
        break;
    }
    return windowOf<FrmDamage>("MsfDamage", "TxtBillno", "TxtClientName");
}

class BillLimits : public PurchaseCompanyTest {
protected:
    void TearDown() override
    {
        driver.reset();
        form.reset();
        PurchaseCompanyTest::TearDown();
    }
    // A new window of the kind, shown and active, with its driver; its grid.
    QTableWidget* open(const Window& w)
    {
        driver.reset();
        form.reset(w.make());
        form->show();
        QApplication::setActiveWindow(form.get());
        driver = std::make_unique<ScreenDriver>(form.get());
        return form->findChild<QTableWidget*>(QString::fromLatin1(w.grid));
    }
    // The case's lines put in the window's grid and its footer figure in its
    // box, then Save: what the clerk is told.
    QStringList savedInWindow(const LimitCase& c)
    {
        const Window w = windowFor(c.kind);
        auto* grid = open(w);
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return {};
        for (int i = 0; i < int(c.lines.size()); ++i) {
            const Line& l = c.lines[size_t(i)];
            const std::pair<int, const char*> cells[] = {{w.itemName, l.name}, {w.rate, l.rate},   {w.qty, l.qty},
                                                         {w.taxPer, l.taxPer}, {w.disPer, l.disPer}, {w.disAmt, l.disAmt}};
            for (const auto& [col, text] : cells)
                grid->setItem(i, col, new QTableWidgetItem(QString::fromLatin1(text)));
            grid->setItem(i, w.itCd, new QTableWidgetItem(QString::number(l.itCd)));
        }
        if (c.footerBox) {
            // Typed, the figure is refused at its key in the same words; Save
            // never sees it.
            home->prompt().messages.clear();
            driver->type(c.footerBox, QString::fromLatin1(c.footerFigure));
            EXPECT_EQ(driver->box(c.footerBox)->text(), QString::fromLatin1(c.footerFigure).chopped(1));
            return home->prompt().texts();
        }
        driver->box(w.billNo)->setText(QStringLiteral("7"));
        driver->box("MedBillDate")->setText(QStringLiteral("15/06/2026"));
        driver->box(w.party)->setText(QStringLiteral("RAMA TRADERS"));
        home->prompt().messages.clear();
        home->prompt().yesNoAnswers = {false, false};  // no narration
        driver->click("CmdSave");
        QStringList told = home->prompt().texts();
        told.removeAll(QStringLiteral("Do you Want to Enter any Narration (Y/N)"));
        return told;
    }
    std::unique_ptr<QWidget> form;
    std::unique_ptr<ScreenDriver> driver;
};

}  // namespace

TEST_F(BillLimits, AFigureAWindowRefusesIsRefusedByTheSaveInTheWindowsWords)
{
    const QStringList before = written();
    for (const LimitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engineRefusal(c), QString::fromLatin1(c.refusal));
        EXPECT_EQ(written(), before) << "nothing written";
        const QString inWindow = c.footerBox ? QString::fromLatin1(c.refusal).remove(QStringLiteral(" Nothing was saved."))
                                             : QString::fromLatin1(c.refusal);
        EXPECT_EQ(savedInWindow(c), QStringList{inWindow});
        EXPECT_EQ(written(), before) << "nothing written from the window";
    }
}

// Figures only another caller hands the engine (the grid refuses them as
// typed, or cannot hold them): refused by the save in words, nothing written.
TEST_F(BillLimits, AFigureAboveTheBooksLimitIsRefusedByTheSave)
{
    const LimitCase cases[] = {
        {"damage: a line whose value is above the books' limit", BillKind::Damage, {{"RICE", 1, "90000000000", "1000"}},
         nullptr, nullptr, "Line 1 (RICE): the value is above the books' limit of 9,999,99,99,999.99. Nothing was saved."},
        {"damage: a rate above the books' limit", BillKind::Damage, {{"RICE", 1, "900000000000000", "0.001"}}, nullptr,
         nullptr, "Line 1 (RICE): the rate is above the books' limit of 9,999,99,99,999.99. Nothing was saved."},
        {"sales: a line whose value is above the books' limit", BillKind::Sales, {{"RICE", 1, "90000000000", "1000"}},
         nullptr, nullptr, "Line 1 (RICE): the value is above the books' limit of 9,999,99,99,999.99. Nothing was saved."},
    };
    const QStringList before = written();
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engineRefusal(c), QString::fromLatin1(c.refusal));
        EXPECT_EQ(written(), before) << "nothing written";
    }
}

// A purchase line's percent is stored only beside the discount it gives:
// the save works it out again from the amount, as the grid does when an
// amount is typed, and the item takes only a percent that stands.
// RICE x 2 at 100.00: 5 % gives 10.00.
TEST_F(BillLimits, APurchasePercentIsStoredOnlyBesideTheDiscountItGives)
{
    struct Case {
        const char *disPer, *disAmt;
        const char *stored, *item;  // the line's percent stored, the item's purchase discount then
    } cases[] = {
        {"15", "0", "0", "2"},      // left beside an amount of nothing
        {"5", "3", "1.5", "2"},     // beside 3.00, which is 1.50 %
        {"5", "10", "5", "5"},      // the amount it gives: the item takes it
    };
    Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_PrhDis = ? WHERE Itm_Code = 1"), {dec("2").toDb()});
    int bill = 70;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.disPer) + " % beside " + k.disAmt);
        Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_PrhDis = ? WHERE Itm_Code = 1"), {dec("2").toDb()});
        const LimitCase c{"", BillKind::Purchase, {{"RICE", 1, "100", "2", "0", k.disPer, k.disAmt}}, nullptr, nullptr, ""};
        const QByteArray no = QByteArray::number(++bill);
        ASSERT_EQ(engineRefusal(c, no.constData()), u"saved");
        EXPECT_EQ(queryRows(QStringLiteral("SELECT Prs_Dis, Prs_DisAmt FROM Prh_Sub JOIN Prh_Trn ON Prh_refno = Prs_Refno "
                                           "WHERE Prh_Inv_No = ?"),
                            {QString::fromLatin1(no)}),
                  QStringList{QStringLiteral("%1|%2").arg(dec(k.stored).toDb().toString(), dec(k.disAmt).toDb().toString())});
        EXPECT_EQ(queryRows(QStringLiteral("SELECT Itm_PrhDis FROM Itm_Mst WHERE Itm_Code = 1")),
                  QStringList{dec(k.item).toDb().toString()});
    }
}

// A sale's or damage entry's line percent is stored only beside the
// discount it gives, as its grid shows it: the percent the amount gives
// otherwise (none beside none). RICE x 2 at 100.00 without tax: 5 % gives 10.00.
TEST_F(BillLimits, ASaleOrDamagePercentIsStoredOnlyBesideTheDiscountItGives)
{
    struct Case {
        const char *disPer, *disAmt;
        const char* stored;  // the line's percent stored
    } cases[] = {
        {"15", "0", "0"},   // left beside an amount of nothing
        {"5", "3", "1.5"},  // beside 3.00, which is 1.50 %
        {"5", "10", "5"},   // the amount it gives
    };
    for (const BillKind kind : {BillKind::Sales, BillKind::Damage}) {
        const char* const stored =
            kind == BillKind::Sales
                ? "SELECT Ss_DisPer, Ss_DisAmt FROM Sls_Sub WHERE Ss_SlNo = 1 AND Ss_Refno = (SELECT MAX(St_Refno) FROM Sls_Trn)"
                : "SELECT Ds_DisPer, Ds_Disamt FROM Dmg_Sub WHERE Ds_Slno = 1 AND Ds_Refno = (SELECT MAX(Dt_Refno) FROM Dmg_Trn)";
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(kind == BillKind::Sales ? "sales: " : "damage: ") + k.disPer + " % beside " + k.disAmt);
            const LimitCase c{"", kind, {{"RICE", 1, "100", "2", "0", k.disPer, k.disAmt}}, nullptr, nullptr, ""};
            ASSERT_EQ(engineRefusal(c), u"saved");
            EXPECT_EQ(queryRows(QString::fromLatin1(stored)),
                      QStringList{QStringLiteral("%1|%2").arg(dec(k.stored).toDb().toString(), dec(k.disAmt).toDb().toString())});
        }
    }
}


namespace kovra::test {

// The cess and its percent take, as they are typed, only what the bill can
// keep: the key that makes a third decimal, a minus or a percent above 100
// changes nothing and says why, and the net shown is never worked out from
// such a figure. The other addition or deduction takes a minus.
TEST_F(BillLimits, AFooterBoxRefusesAsTypedWhatTheBillCannotKeep)
{
    const struct {
        const char* box;
        const char* typed;
        const char* kept;
        const char* told;  // none: taken
    } typings[] = {
        {"TxtCess", "3.375", "3.37", "Cess has more than 2 decimals."},
        {"TxtCess", "-5", "5", "Cess is below zero."},  // the minus refused, the 5 taken
        {"TxtCessPer", "150", "15", "Cess % is above 100."},
        {"TxtOtherAdd", "-10", "-10", nullptr},
    };
    for (const BillKind kind : {BillKind::Sales, BillKind::Damage}) {
        SCOPED_TRACE(kind == BillKind::Sales ? "sales" : "damage");
        open(windowFor(kind));
        for (const auto& t : typings) {
            SCOPED_TRACE(std::string(t.box) + " " + t.typed);
            home->prompt().messages.clear();
            driver->type(t.box, QString::fromLatin1(t.typed));
            EXPECT_EQ(driver->box(t.box)->text(), QString::fromLatin1(t.kept));
            EXPECT_EQ(home->prompt().texts(), t.told ? QStringList{QString::fromLatin1(t.told)} : QStringList{});
            EXPECT_EQ(QApplication::focusWidget(), driver->box(t.box));
        }
        // The net follows the cess kept, not the one refused.
        driver->type("TxtCessPer", QString());
        driver->type("TxtCess", QStringLiteral("3.375"));
        EXPECT_EQ(driver->box("TxtNetTotal")->text(), u"3.37");
    }
}

// A figure the mouse puts into a footer box, with no key typed (Paste from
// the box's menu, text dropped on it, the selection a middle click pastes),
// is refused as a typed one is: the box keeps what it held and says why. A
// new user's middle click left a discount of 15150 % in the sales window.
TEST_F(BillLimits, AFigureTheMousePutsIntoAFooterBoxIsRefusedAsATypedOne)
{
    const struct {
        const char* box;
        const char* put;
        const char* told;  // none: taken
    } figures[] = {
        {"TxtDisPer", "150", "Disc(%) is above 100."},
        {"TxtCess", "3.375", "Cess has more than 2 decimals."},
        {"TxtDisPer", "12.5", nullptr},
    };
    const auto menuPaste = [](QLineEdit* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(box, &click);
        QMenu* menu = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                menu = m;
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            if (a->text().remove(u'&').startsWith(QStringLiteral("Paste")))
                a->trigger();
        menu->close();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(box->window());  // back from the menu
    };
    const auto drop = [](QLineEdit* box, const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPoint at(box->width() - 2, box->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &dropped);
    };
    const auto middleClick = [](QLineEdit* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, QPoint(box->width() - 2, box->height() / 2));
    };
    const struct {
        const char* name;
        std::function<void(QLineEdit*, const QString&)> put;
        bool here;  // a desktop without a selection has no middle-click paste
    } routes[] = {
        {"Paste from the box's menu", menuPaste, true},
        {"dropped", drop, true},
        {"middle click", middleClick, QGuiApplication::clipboard()->supportsSelection()},
    };
    for (const BillKind kind : {BillKind::Sales, BillKind::Damage}) {
        open(windowFor(kind));
        for (const auto& [route, put, here] : routes) {
            if (!here)
                continue;
            for (const auto& f : figures) {
                SCOPED_TRACE(std::string(kind == BillKind::Sales ? "sales " : "damage ") + route + " " + f.box + " " + f.put);
                QLineEdit* box = driver->box(f.box);
                box->setText(QString());
                box->setFocus(Qt::MouseFocusReason);
                home->prompt().messages.clear();
                put(box, QString::fromLatin1(f.put));
                QCoreApplication::processEvents();
                EXPECT_EQ(box->text(), f.told ? QString() : QString::fromLatin1(f.put));
                EXPECT_EQ(home->prompt().texts(), f.told ? QStringList{QString::fromLatin1(f.told)} : QStringList{});
                EXPECT_EQ(QApplication::focusWidget(), box);
            }
        }
    }
}

}  // namespace kovra::test

// A line's tax or discount percent typed above 100 into the grid is refused
// at the key that makes it so, in the words its save would use: the cell
// keeps the figure typed so far, so no net worked out from 150 % is shown.
TEST_F(BillLimits, ALinesPercentAbove100IsRefusedAsTyped)
{
    for (const BillKind kind : {BillKind::Sales, BillKind::Purchase, BillKind::Damage}) {
        const Window w = windowFor(kind);
        for (const auto& [col, told] : {std::pair{w.taxPer, "Line 1 (RICE): the tax percent is above 100."},
                                        std::pair{w.disPer, "Line 1 (RICE): the discount percent is above 100."}}) {
            SCOPED_TRACE(std::string(kind == BillKind::Sales ? "sales " : kind == BillKind::Purchase ? "purchase " : "damage ")
                         + told);
            QTableWidget* grid = open(w);
            ASSERT_NE(grid, nullptr);
            grid->setFocus();
            grid->setItem(0, w.itemName, new QTableWidgetItem(QStringLiteral("RICE")));
            grid->setItem(0, w.itCd, new QTableWidgetItem(QStringLiteral("1")));
            grid->setItem(0, w.rate, new QTableWidgetItem(QStringLiteral("50")));
            grid->setCurrentCell(0, w.qty);
            QTest::keyClicks(grid, QStringLiteral("2"));
            grid->setCurrentCell(0, col);
            home->prompt().messages.clear();
            // A figure within the limit is taken as ever.
            QTest::keyClicks(grid, QStringLiteral("100"));
            EXPECT_EQ(grid->item(0, col)->text(), u"100");
            EXPECT_EQ(home->prompt().texts(), QStringList{});
            // Away and back, a new figure over it.
            QTest::keyClick(grid, Qt::Key_Left);
            QTest::keyClick(grid, Qt::Key_Right);
            QTest::keyClicks(grid, QStringLiteral("150"));
            EXPECT_EQ(grid->item(0, col)->text(), u"15");
            EXPECT_EQ(home->prompt().texts(), QStringList{QString::fromLatin1(told)});
        }
    }
}

}  // namespace kovra::test
