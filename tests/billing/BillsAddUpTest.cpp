// Every bill the sales, purchase and damage screens save adds up, whatever
// keys or clicks led to Save: the stored header is the sum of the stored
// lines and charges, the posting is the stored net, and the print's lines
// add up to its grand total. Checked against this test's own reckoning
// after a table of named key sequences and after seeded random ones.

#include "DamageText.h"
#include "ExactFigure.h"
#include "FrmDamage.h"
#include "FrmMdi.h"
#include "FrmPurchase.h"
#include "FrmSales.h"
#include "FrmViewReport.h"
#include "PrintFile.h"
#include "PurchaseFixture.h"
#include "ReportPresenter.h"
#include "SalesBillLayouts.h"
#include "ScreenDriver.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "HangBound.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <functional>
#include <map>
#include <memory>

using namespace kovra;
using kovra::test::dec;

namespace {

enum class Kind { Sales, Purchase, Damage };

const char* kindName(Kind k)
{
    return k == Kind::Sales ? "sales" : k == Kind::Purchase ? "purchase" : "damage";
}

Decimal money(const QVariant& v) { return v.isNull() ? Decimal() : Decimal::fromDb(v); }

// The largest whole number of rupees not above `d`, paise first cut off.
Decimal floorRupees(Decimal d)
{
    Decimal whole = d.cut(0);
    if (whole > d)
        whole -= Decimal(1);
    return whole;
}

class BillsAddUp : public test::PurchaseCompanyTest {
public:  // the named sequences below drive the screen through these
    void SetUp() override
    {
        PurchaseCompanyTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_CuStk = ?"), {dec("1000000").toDb()});
        Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, "
                                 "Itm_PrhDis, Itm_SlsDis, Itm_CuStk, Itm_PrhTotal) VALUES (4, '1004', 'SOAP', ?, ?, ?, 0, 0, ?, 0)"),
                  {dec("90").toDb(), dec("105").toDb(), dec("5").toDb(), dec("1000000").toDb()});
        Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_SlsDis = 0 WHERE Itm_SlsDis IS NULL"));
        sales::registerSalesBillLayouts();
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        seams::setReportPresenter(presenter);
    }
    void TearDown() override
    {
        screen.reset();
        form.reset();
        seams::setReportPresenter(nullptr);
        delete FrmViewReport::current();
        PurchaseCompanyTest::TearDown();
    }

    void open(Kind k)
    {
        kind = k;
        screen.reset();
        form.reset();
        if (k == Kind::Sales)
            form = std::make_unique<FrmSales>();
        else if (k == Kind::Purchase)
            form = std::make_unique<FrmPurchase>();
        else
            form = std::make_unique<FrmDamage>();
        form->show();
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<test::ScreenDriver>(form.get());
    }
    ScriptedPrompt& prompt() { return home->prompt(); }
    QTableWidget* grid() const
    {
        return form->findChild<QTableWidget*>(kind == Kind::Sales      ? QStringLiteral("MsfSales")
                                              : kind == Kind::Purchase ? QStringLiteral("MsfPurchase")
                                                                       : QStringLiteral("MsfDamage"));
    }
    int qtyCol() const
    {
        return kind == Kind::Sales ? FrmSales::ColQty : kind == Kind::Purchase ? int(FrmPurchase::ColQty) : FrmDamage::ColQty;
    }
    int nameCol() const
    {
        return kind == Kind::Sales ? FrmSales::ColItemCode
                                   : kind == Kind::Purchase ? int(FrmPurchase::ColItemName) : FrmDamage::ColItemName;
    }
    void moveTo(int row, int col) { grid()->setCurrentCell(row - 1, col); }
    void keys(const QString& text) { QTest::keyClicks(grid(), text); }
    void key(Qt::Key k) { QTest::keyClick(grid(), k); }
    int lines() const
    {
        int n = 0;
        while (n < grid()->rowCount() - 1 && grid()->item(n, nameCol()) && !grid()->item(n, nameCol())->text().trimmed().isEmpty())
            ++n;
        return n;
    }

    // ---- what a clerk does ----
    void startNew()
    {
        screen->click("CmdAdd");
        if (kind == Kind::Sales) {
            screen->enter("TxtType");
        } else if (kind == Kind::Damage) {
            screen->type("TxtType", QStringLiteral("B"));
            screen->enter("TxtType");
        } else {
            screen->key("TxtSupplier", Qt::Key_F1);
            screen->pick(QStringLiteral("RAMA TRADERS"));
            screen->enter("TxtBillNo");
            screen->enter("TxtType");
            screen->enter("MedBillDate");
        }
    }
    // A line of the item `n` (0 RICE, 1 OIL, 2 SOAP) with its quantity, after the last line.
    void addLine(int n, const QString& qty)
    {
        static const char* const codes[] = {"1001", "1002", "1004"};
        static const char* const names[] = {"RICE", "OIL", "SOAP"};
        const int row = lines() + 1;
        moveTo(row, nameCol());
        if (kind == Kind::Sales) {
            keys(QString::fromLatin1(codes[n]));
            key(Qt::Key_Return);
            keys(qty);
            key(Qt::Key_Return);
            key(Qt::Key_Return);
        } else if (kind == Kind::Damage) {
            key(Qt::Key_F1);
            screen->pick(QString::fromLatin1(names[n]));
            key(Qt::Key_Return);
            keys(qty);
            for (int i = 0; i < 4; ++i)
                key(Qt::Key_Return);
        } else {
            key(Qt::Key_F1);
            screen->pick(QString::fromLatin1(codes[n]));
            key(Qt::Key_Return);
            keys(qty);
            for (int i = 0; i < 4; ++i)
                key(Qt::Key_Return);
        }
    }
    // A quantity typed over, without Enter.
    void setQty(int row, const QString& qty)
    {
        grid()->setFocus();
        moveTo(row, qtyCol());
        keys(qty);
    }
    // A rate typed over, without Enter.
    void setRate(int row, const QString& rate)
    {
        grid()->setFocus();
        moveTo(row, rateCol());
        keys(rate);
    }
    // A box typed over, without Enter.
    void typeBox(const char* name, const QString& text) { screen->type(name, text); }
    // Delete pressed on a cell of a line.
    void deleteCell(int row, int col)
    {
        grid()->setFocus();
        moveTo(row, col);
        key(Qt::Key_Delete);
    }
    // Another window activated, then the bill's window again: the focus
    // comes back to where it was, as after a look at another program.
    void activateElsewhere()
    {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
    }
    // The columns a clerk can reach on a line (the hidden ones left out).
    std::vector<int> reachableColumns() const
    {
        std::vector<int> cols;
        for (int c = 0; c < grid()->columnCount(); ++c)
            if (!grid()->isColumnHidden(c) && grid()->columnWidth(c) > 0)
                cols.push_back(c);
        return cols;
    }
    int itemNameCol() const
    {
        return kind == Kind::Sales ? FrmSales::ColItemName
                                   : kind == Kind::Purchase ? int(FrmPurchase::ColItemName) : FrmDamage::ColItemName;
    }
    int disPerCol() const
    {
        return kind == Kind::Sales      ? FrmSales::ColDisPer
               : kind == Kind::Purchase ? int(FrmPurchase::ColDisPer)
                                        : FrmDamage::ColDisPer;
    }
    int disAmtCol() const
    {
        return kind == Kind::Sales      ? FrmSales::ColDisAmt
               : kind == Kind::Purchase ? int(FrmPurchase::ColDisAmt)
                                        : FrmDamage::ColDisAmt;
    }
    int grossCol() const
    {
        return kind == Kind::Sales ? FrmSales::ColGross : kind == Kind::Purchase ? int(FrmPurchase::ColGross) : FrmDamage::ColGross;
    }
    // F1 on line `row`'s item and `item` picked from the list (a purchase
    // lists its items by user code, the others by name).
    void pickItem(int row, const char* code, const char* name)
    {
        grid()->setFocus();
        moveTo(row, nameCol());
        key(Qt::Key_F1);
        screen->pick(QString::fromLatin1(kind == Kind::Purchase ? code : name));
    }
    // Line `row` shows the discount percent and amount `disPer` and `disAmt`
    // beside the gross they give; Save stores the line so, and the bill
    // (stored, posted, printed) adds up.
    // A new bill of OIL x 3, its discount percent typed 10 and not Entered.
    void typeTenPercentOnANewLine(Kind k)
    {
        open(k);
        startNew();
        addLine(1, QStringLiteral("3"));
        grid()->setFocus();
        moveTo(1, disPerCol());
        keys(QStringLiteral("10"));
    }
    void expectDiscountShownAndStored(int row, const char* disPer, const char* disAmt, bool byMouse = true)
    {
        const Decimal shownPer = Decimal::leadingNumber(cellText(grid(), row, disPerCol())),
                      shownAmt = Decimal::leadingNumber(cellText(grid(), row, disAmtCol())),
                      shownGross = Decimal::leadingNumber(cellText(grid(), row, grossCol()));
        EXPECT_EQ(shownPer.toString(4), dec(disPer).toString(4)) << "shown";
        EXPECT_EQ(shownAmt.toString(4), dec(disAmt).toString(4)) << "shown";
        const size_t said = prompt().messages.size();
        const int before = newestRef();
        if (byMouse) {
            save(true);
        } else {
            saveByAltS(before);
        }
        expectNoRefusal(said);
        const int ref = newestRef();
        ASSERT_NE(ref, before) << "saved";
        const char* sql = kind == Kind::Sales ? "SELECT Ss_DisPer, Ss_DisAmt, Ss_Gross FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_SlNo = ?"
                          : kind == Kind::Purchase
                              ? "SELECT Prs_Dis, Prs_DisAmt, Prs_Gross FROM Prh_Sub WHERE Prs_Refno = ? AND Prs_SlNo = ?"
                              : "SELECT Ds_DisPer, Ds_Disamt, Ds_Gross FROM Dmg_Sub WHERE Ds_Refno = ? AND Ds_Slno = ?";
        QSqlQuery q = Cn().exec(QString::fromLatin1(sql), {ref, row});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(money(q.value(0)).toString(4), shownPer.toString(4)) << "stored";
        EXPECT_EQ(money(q.value(1)).toString(4), shownAmt.toString(4)) << "stored";
        EXPECT_EQ(money(q.value(2)).toString(4), shownGross.toString(4)) << "stored";
        expectAddsUp(ref, kind == Kind::Sales);
    }
    int rateCol() const
    {
        return kind == Kind::Sales ? FrmSales::ColRate : kind == Kind::Purchase ? int(FrmPurchase::ColRate) : FrmDamage::ColRate;
    }
    // A shown line: its item's name and its quantity.
    using Line = std::pair<QString, Decimal>;
    static QString cellText(const QTableWidget* g, int row, int col)
    {
        const QTableWidgetItem* it = g->item(row - 1, col);
        return it ? it->text().trimmed() : QString();
    }
    // Every row of the grid that shows an item, in order.
    std::vector<Line> shownLines() const
    {
        std::vector<Line> out;
        for (int r = 1; r <= grid()->rowCount(); ++r)
            if (const QString name = cellText(grid(), r, itemNameCol()); !name.isEmpty())
                out.emplace_back(name, Decimal::leadingNumber(cellText(grid(), r, qtyCol())));
        return out;
    }
    // True when a line shows a rate and a quantity (a bill with none is refused).
    bool hasFigures() const
    {
        for (int r = 1; r <= grid()->rowCount(); ++r)
            if (!cellText(grid(), r, itemNameCol()).isEmpty() &&
                !Decimal::leadingNumber(cellText(grid(), r, rateCol())).isZero() &&
                !Decimal::leadingNumber(cellText(grid(), r, qtyCol())).isZero())
                return true;
        return false;
    }
    // The stored lines of bill `ref` (the printed form's filler rows left
    // out): `columns` and `order` name the line table's columns without
    // their prefix ("Qty" for Ss_Qty, Prs_qty or Ds_qty).
    QSqlQuery storedLines(int ref, const char* columns, const char* order)
    {
        const QString prefix = kind == Kind::Sales ? QStringLiteral("Ss_") : kind == Kind::Purchase ? QStringLiteral("Prs_")
                                                                                                   : QStringLiteral("Ds_");
        const auto prefixed = [&prefix](const char* names) {
            QStringList out;
            for (const QString& n : QString::fromLatin1(names).split(QStringLiteral(", ")))
                out << prefix + n;
            return out.join(QStringLiteral(", "));
        };
        const QString table = kind == Kind::Sales ? QStringLiteral("Sls_Sub") : kind == Kind::Purchase ? QStringLiteral("Prh_Sub")
                                                                                                      : QStringLiteral("Dmg_Sub");
        return Cn().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3Refno = ?%4 ORDER BY %5")
                             .arg(prefixed(columns), table, prefix,
                                  kind == Kind::Sales ? QStringLiteral(" AND Ss_ItCd IS NOT NULL") : QString(), prefixed(order)),
                         {ref});
    }
    // The rate of every row that shows an item, in order, as the grid shows it.
    std::vector<Decimal> shownRates() const
    {
        std::vector<Decimal> out;
        for (int r = 1; r <= grid()->rowCount(); ++r)
            if (!cellText(grid(), r, itemNameCol()).isEmpty())
                out.push_back(Decimal::leadingNumber(cellText(grid(), r, rateCol())));
        return out;
    }
    // The stored lines of bill `ref` are `shown`, in order, numbered 1 .. n,
    // each with the rate the grid showed (`rates`, when given) whole.
    void expectStoredAsShown(int ref, const std::vector<Line>& shown, const std::vector<Decimal>& rates = {})
    {
        QStringList stored, want;
        QSqlQuery q = storedLines(ref, "SlNo, ItName, Qty, Rate", "SlNo");
        while (q.next())
            stored << QStringLiteral("%1 %2 x %3%4")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toString().trimmed(), money(q.value(2)).toString(3),
                               rates.empty() ? QString() : QStringLiteral(" @ ") + money(q.value(3)).toString(4));
        for (size_t i = 0; i < shown.size(); ++i)
            want << QStringLiteral("%1 %2 x %3%4")
                        .arg(i + 1)
                        .arg(shown[i].first, shown[i].second.toString(3),
                             rates.empty() ? QString() : QStringLiteral(" @ ") + rates[i].toString(4));
        EXPECT_EQ(stored, want) << "every line shown at Save is stored, in its order, numbered 1 .. n, with its rate";
    }
    // The sales invoice last shown, printed to PDF and read back as text:
    // each line's Value and Tax Amount give its Total, the totals row is the
    // sum of the lines, and it with the charges printed under it gives the
    // Grand Total, which is the bill's net.
    void expectPrintedInvoiceAddsUp(Decimal net, int lineCount)
    {
        ASSERT_FALSE(presenter->shown.empty());
        const QString pdf = home->path() + QStringLiteral("/invoice.pdf");
        presenter->writePdf(int(presenter->shown.size()) - 1, pdf);
        if (!qEnvironmentVariableIsEmpty("KOVRA_KEEP_PDF")) {  // the last one printed, to look at
            QFile::remove(qEnvironmentVariable("KOVRA_KEEP_PDF"));
            QFile::copy(pdf, qEnvironmentVariable("KOVRA_KEEP_PDF"));
        }
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(test::kHangMs)) << "pdftotext is needed (scripts/deps.sh installs poppler-utils)";
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        static const QString amount = QStringLiteral("(-?[\\d,]+\\.\\d\\d)");
        static const QRegularExpression detail(QStringLiteral("^\\s*\\d+\\s+\\S.*?\\s+[\\d.]+\\s+[\\d.,]+\\s+[\\d.]+\\s+") + amount +
                                               QStringLiteral("\\s+") + amount + QStringLiteral("\\s+") + amount +
                                               QStringLiteral("\\s*$"));
        static const QRegularExpression totalsRow(QStringLiteral("^\\s*") + amount + QStringLiteral("\\s+") + amount +
                                                  QStringLiteral("\\s+") + amount + QStringLiteral("\\s*$"));
        static const QRegularExpression charge(QStringLiteral("(Cess|Coolie|Freight|Discount|Round Off)\\s+") + amount +
                                               QStringLiteral("\\s*$"));
        static const QRegularExpression grand(QStringLiteral("Grand Total\\s+") + amount);
        const auto figure = [](const QString& t) { return Decimal::leadingNumber(t); };
        Decimal lineTotals, totals, charges, grandTotal;
        printedLineTotals.clear();
        int detailRows = 0;
        bool sawTotals = false, sawGrand = false;
        QStringList chargeNames;
        for (const QString& l : text.split(u'\n')) {
            if (auto m = detail.match(l); m.hasMatch()) {
                ++detailRows;
                printedLineTotals.push_back(figure(m.captured(3)));
                EXPECT_EQ(figure(m.captured(1)) + figure(m.captured(2)), figure(m.captured(3)))
                    << "a line's Value and Tax Amount give its Total: " << l.toStdString();
                lineTotals += figure(m.captured(3));
            } else if (auto t = totalsRow.match(l); t.hasMatch() && !sawTotals) {
                sawTotals = true;
                totals = figure(t.captured(3));
            } else if (auto c = charge.match(l); c.hasMatch()) {
                chargeNames << c.captured(1);
                charges += figure(c.captured(2));
            }
            if (auto g = grand.match(l); g.hasMatch()) {
                sawGrand = true;
                grandTotal = figure(g.captured(1));
            }
        }
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(detailRows, lineCount) << "every line of the bill is printed";
        ASSERT_TRUE(sawTotals && sawGrand);
        EXPECT_EQ(totals, lineTotals) << "the totals row is the sum of the lines";
        EXPECT_EQ(totals + charges, grandTotal) << "the totals row and the charges printed under it ("
                                                << chargeNames.join(u',').toStdString() << ") give the grand total";
        EXPECT_EQ(grandTotal, net);
    }
    void save(bool byMouse)
    {
        prompt().yesNoAnswers = {false, false};  // no narration for a purchase
        if (byMouse) {
            screen->click("CmdSave");
        } else {
            // By key: the focus leaves the box or cell for Save, and Space presses it.
            auto* button = form->findChild<QPushButton*>(QStringLiteral("CmdSave"));
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        }
        QCoreApplication::processEvents();
    }
    // Alt+S, the cursor still in its box or cell: the button is pressed a
    // moment later, as on the desktop; waits for a bill newer than `before`.
    void saveByAltS(int before)
    {
        prompt().yesNoAnswers = {false, false};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        for (int i = 0; i < 100 && newestRef() == before; ++i)
            QTest::qWait(10);
    }
    // Modify: the newest bill from the list.
    void modifyNewest()
    {
        screen->click("CmdModify");
        QTableWidget* l = screen->list();
        ASSERT_TRUE(l && l->isVisible());
        const QString ref = QString::number(newestRef());
        int row = 0;
        for (int r = 0; r < l->rowCount(); ++r)
            if (l->item(r, 3) && l->item(r, 3)->text().trimmed() == ref)
                row = r;
        l->setCurrentCell(row, 0);
        QTest::keyClick(l, Qt::Key_Return);
    }

    // ---- the stored bill, checked by the test's own reckoning ----
    const char* header() const { return kind == Kind::Sales ? "Sls_Trn" : kind == Kind::Purchase ? "Prh_Trn" : "Dmg_Trn"; }
    int newestRef()
    {
        const QString sql = kind == Kind::Sales      ? QStringLiteral("SELECT MAX(St_Refno) FROM Sls_Trn")
                            : kind == Kind::Purchase ? QStringLiteral("SELECT MAX(Prh_refno) FROM Prh_Trn")
                                                     : QStringLiteral("SELECT MAX(Dt_Refno) FROM Dmg_Trn");
        return Cn().scalar(sql).toInt();
    }
    int bills() { return Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(header()))).toInt(); }
    Decimal storedNet(int ref)
    {
        return money(Cn().scalar(QStringLiteral("SELECT St_NetAmt FROM Sls_Trn WHERE St_Refno = ?"), {ref}));
    }

    // The bill `ref` adds up: each line from its rate and quantity, the
    // header from the lines and charges, the posting and the print from the header.
    void expectAddsUp(int ref, bool printed)
    {
        SCOPED_TRACE(std::string(kindName(kind)) + " bill " + std::to_string(ref));
        ASSERT_GT(ref, 0);
        Decimal gross, tax;
        int n = 0;
        QSqlQuery l = storedLines(ref, "Rate, Qty, TaxPer, DisAmt, Gross, Tax", "SlNo");
        while (l.next()) {
            ++n;
            const Decimal rate = money(l.value(0)), qty = money(l.value(1)), t = money(l.value(2)),
                          dis = money(l.value(3)), g = money(l.value(4)), x = money(l.value(5));
            if (kind == Kind::Purchase) {
                EXPECT_EQ(g, ExactFigure({rate, qty}, {}, 2, Rounding::TowardZero) - dis) << "line " << n;
                EXPECT_EQ(x, (g * t / Decimal(100)).cut(2)) << "line " << n;
            } else {
                // The rate holds its tax: the line's gross and tax give back rate x quantity less its discount.
                const Decimal whole = rate * qty - dis * (Decimal(100) + t) / Decimal(100);
                EXPECT_LE((g + x - whole).abs(), dec("0.02")) << "line " << n;
            }
            gross += g;
            tax += x;
        }
        EXPECT_GT(n, 0);
        if (kind == Kind::Purchase) {
            QSqlQuery h = Cn().exec(QStringLiteral("SELECT Prh_Gross, prh_taxamt, Prh_OthAdd, Prh_UnLdCh, Prh_Disc, Prh_NetAmt, "
                                                   "Prh_Cash, Prh_Credit, Prh_Fs, prh_Discper, Prh_cess FROM Prh_Trn WHERE Prh_refno = ?"),
                                    {ref});
            ASSERT_TRUE(h.next());
            EXPECT_EQ(money(h.value(0)), gross);
            EXPECT_EQ(money(h.value(1)), tax);
            EXPECT_TRUE(money(h.value(10)).isZero());
            const Decimal before = gross + tax + money(h.value(2)) - money(h.value(3));
            if (money(h.value(9)) > Decimal())
                EXPECT_LT((money(h.value(4)) - before * money(h.value(9)) / Decimal(100)).abs(), dec("0.01"));
            const Decimal net = (before - money(h.value(4))).cut(2);  // a discount from a percent holds parts of a paisa
            EXPECT_EQ(money(h.value(5)), net);
            EXPECT_EQ(money(h.value(7)), net - money(h.value(6))) << "credit: the net less the down payment";
            EXPECT_TRUE(h.value(8).toString().trimmed() == u"F" || h.value(8).toString().trimmed() == u"S");
            // The supplier is credited the net; the down payment, if any, is paid back to him.
            const Decimal credited = money(Cn().scalar(
                QStringLiteral("SELECT CAST(SUM(Trn_Amt) AS BIGINT) FROM Trn_Mst WHERE Trn_TrnNo = ? AND trim(Trn_TrnType) = 'PRH' "
                               "AND Trn_CCode = ?"),
                {ref, test::Supplier}));
            EXPECT_EQ(credited, net);
            return;
        }
        const bool sales = kind == Kind::Sales;
        QSqlQuery h = Cn().exec(
            sales ? QStringLiteral("SELECT St_Gross, St_TaxAmt, St_Cess, St_Disc, St_Emp1Wages, St_FrightChar, St_NetAmt, "
                                   "St_Discper FROM Sls_Trn WHERE St_Refno = ?")
                  : QStringLiteral("SELECT Dt_Gross, Dt_TaxAmt, Dt_Cess, Dt_Disc, 0, 0, Dt_NetAmt, Dt_Discper FROM Dmg_Trn "
                                   "WHERE Dt_Refno = ?"),
            {ref});
        ASSERT_TRUE(h.next());
        EXPECT_EQ(money(h.value(0)), gross);
        EXPECT_EQ(money(h.value(1)), tax);
        const Decimal before = gross + tax + money(h.value(2)) + money(h.value(4)) + money(h.value(5));
        if (money(h.value(7)) > Decimal())
            EXPECT_LT((money(h.value(3)) - before * money(h.value(7)) / Decimal(100)).abs(), dec("0.01"));
        const Decimal exact = (before - money(h.value(3))).cut(2);
        const Decimal net = money(h.value(6));
        EXPECT_EQ(net, floorRupees(exact + dec("0.5"))) << "the net is its figures rounded to whole rupees";
        if (sales) {
            const Decimal posted = money(Cn().scalar(
                QStringLiteral("SELECT CAST(SUM(Trn_Amt) AS BIGINT) FROM Trn_Mst WHERE Trn_TrnNo = ? AND trim(Trn_TrnType) = 'SLS'"),
                {ref}));
            EXPECT_EQ(posted, net);
            if (printed) {
                // The printed bill: its lines sum to its gross and tax, its grand total is the net.
                ASSERT_FALSE(presenter->shown.empty());
                const report::ShownReport& r = presenter->last();
                Decimal pg, pt;
                for (int i = 0; i < r.rows.rowCount(); ++i) {
                    pg += money(r.rows.value(i, QStringLiteral("Ss_Gross")));
                    pt += money(r.rows.value(i, QStringLiteral("Ss_Tax")));
                }
                EXPECT_EQ(pg, gross);
                EXPECT_EQ(pt, tax);
                EXPECT_EQ(Decimal::leadingNumber(r.values.value(QStringLiteral("LblNetTotal"))), gross + tax)
                    << "the totals row under the lines";
                EXPECT_EQ(Decimal::leadingNumber(r.values.value(QStringLiteral("LblNetTotal2"))), net);
            }
        } else if (RptFile.endsWith(QLatin1String(DamageInvoiceFile))) {
            expectDamageInvoiceAddsUp(net);
        } else if (RptFile.endsWith(QLatin1String(DamageNoteFile))) {
            expectDamageNoteAddsUp(net);
        } else {
            ADD_FAILURE() << "a damage save writes its note or its invoice";
        }
        (void)printed;
    }
    // The damage note last written (a new entry, a modified "E" entry): the
    // lines' totals with the cess, the discount taken off and the round-off
    // give its net; so do the gross, tax, cess, discount and round-off
    // printed under the lines, which is the entry's net.
    void expectDamageNoteAddsUp(Decimal net)
    {
        const QStringList text = readPrintLines(RptFile);
        Decimal lineTotals, gross, tax, cess, discount, roundOff, printedNet;
        bool sawGross = false, sawNet = false;
        for (const QString& line : text) {
            const QStringList cells = line.split(u'|');
            if (cells.size() == 7 && !cells[0].trimmed().isEmpty() && cells[0].trimmed()[0].isDigit()) {
                lineTotals += Decimal::leadingNumber(cells[5].trimmed());
                continue;
            }
            const auto figure = [&line] { return Decimal::leadingNumber(line.mid(39).trimmed()); };
            if (line.startsWith(QStringLiteral("Gross Total"))) {
                gross = figure();
                sawGross = true;
            } else if (line.startsWith(QStringLiteral("Tax "))) {
                tax = figure();
            } else if (line.startsWith(QStringLiteral("Cess "))) {
                cess = figure();
            } else if (line.startsWith(QStringLiteral("Discount "))) {
                discount = figure();
            } else if (line.startsWith(QStringLiteral("Round Off "))) {
                roundOff = figure();
            } else if (line.startsWith(QStringLiteral("Net Total"))) {
                printedNet = figure();
                sawNet = true;
            }
        }
        SCOPED_TRACE(text.join(u'\n').toStdString());
        ASSERT_TRUE(sawNet);
        EXPECT_EQ(printedNet, net);
        EXPECT_EQ(lineTotals + cess - discount + roundOff, printedNet) << "the lines' totals and the charges under them";
        if (sawGross)
            EXPECT_EQ(gross + tax + cess - discount + roundOff, printedNet) << "the figures printed under the lines";
        else
            EXPECT_EQ(lineTotals, printedNet) << "a note with nothing between its lines and its net";
    }
    // The damage tax invoice last written: its lines' gross and tax, cess,
    // discount and round-off add up to its grand total, which is the net.
    void expectDamageInvoiceAddsUp(Decimal net)
    {
        QFile f(RptFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << RptFile.toStdString();
        const QStringList text = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        Decimal sum, grand;
        bool sawGrand = false;
        for (const QString& line : text) {
            const QStringList cells = line.split(u'|');
            if (cells.size() >= 12 && !cells[0].trimmed().isEmpty() && cells[0].trimmed()[0].isDigit()) {
                sum += Decimal::leadingNumber(cells[8].trimmed()) + Decimal::leadingNumber(cells[9].trimmed());
                continue;
            }
            const auto figure = [&line] { return Decimal::leadingNumber(line.mid(69).trimmed()); };
            if (line.trimmed().startsWith(QStringLiteral("Cess @1%")))
                sum += figure();
            else if (line.trimmed().startsWith(QStringLiteral("Discount  ")))
                sum -= figure();
            else if (line.trimmed().startsWith(QStringLiteral("Round Off")))
                sum += figure();
            else if (line.trimmed().startsWith(QStringLiteral("GRAND TOTAL"))) {
                grand = figure();
                sawGrand = true;
            }
        }
        ASSERT_TRUE(sawGrand);
        EXPECT_EQ(grand, net);
        EXPECT_EQ(sum, grand) << "the printed lines, cess, discount and round-off give the grand total";
    }
    // The messages said since `from` include none that refuses the bill.
    void expectNoRefusal(size_t from)
    {
        for (size_t i = from; i < prompt().messages.size(); ++i) {
            const QString& t = prompt().messages[i].text;
            EXPECT_FALSE(t.contains(QStringLiteral("add up")) || t.contains(QStringLiteral("Cannot")) ||
                         t.contains(QStringLiteral("Nothing was saved")) || t.contains(QStringLiteral("has no item")) ||
                         t.contains(QStringLiteral("Invalid")) || t.contains(QStringLiteral("discount is more")))
                << t.toStdString();
        }
    }

    Kind kind = Kind::Sales;
    std::vector<Decimal> printedLineTotals;  // of the invoice last read back
    std::unique_ptr<QWidget> form;
    std::unique_ptr<test::ScreenDriver> screen;
    std::shared_ptr<report::ScriptedReportPresenter> presenter;
};

// One named sequence: what the clerk does on a screen before Save.
struct Sequence {
    const char* name;
    Kind kind;
    std::function<void(BillsAddUp&)> steps;
};

TEST_F(BillsAddUp, EverySavedBillAddsUpWhateverKeysLedToSave)
{
    const QString ten = QStringLiteral("10");
    const auto bill = [](BillsAddUp& t) {
        t.startNew();
        t.addLine(0, QStringLiteral("8"));
        t.addLine(2, QStringLiteral("2"));
    };
    const auto savedThenModified = [bill](BillsAddUp& t) {
        bill(t);
        t.save(true);
        t.modifyNewest();
    };
    const Sequence table[] = {
        {"sales: quantity changed in Modify", Kind::Sales, [&](BillsAddUp& t) { savedThenModified(t); t.setQty(1, ten); }},
        {"purchase: quantity changed in Modify", Kind::Purchase, [&](BillsAddUp& t) { savedThenModified(t); t.setQty(1, ten); }},
        {"damage: quantity changed in Modify", Kind::Damage, [&](BillsAddUp& t) { savedThenModified(t); t.setQty(1, ten); }},
        {"sales: coolie, freight and cess percent typed without Enter", Kind::Sales,
         [&](BillsAddUp& t) {
             bill(t);
             t.typeBox("TxtCoolie", QStringLiteral("25"));
             t.typeBox("TxtFright", QStringLiteral("12.50"));
             t.typeBox("TxtCessPer", ten);
         }},
        {"damage: cess percent typed without Enter", Kind::Damage,
         [&](BillsAddUp& t) {
             bill(t);
             t.typeBox("TxtCessPer", QStringLiteral("3"));
         }},
        {"purchase: unloading and add/ded typed without Enter", Kind::Purchase,
         [&](BillsAddUp& t) {
             bill(t);
             t.typeBox("TxtUnLdChar", QStringLiteral("50"));
             t.typeBox("TxtOtherAdd", QStringLiteral("7.25"));
         }},
        {"sales: discount percent typed without Enter", Kind::Sales,
         [&](BillsAddUp& t) { bill(t); t.typeBox("TxtDisPer", ten); }},
        {"purchase: discount percent typed without Enter", Kind::Purchase,
         [&](BillsAddUp& t) { bill(t); t.typeBox("TxtDisPer", ten); }},
        {"damage: discount percent typed without Enter", Kind::Damage,
         [&](BillsAddUp& t) { bill(t); t.typeBox("TxtDisPer", ten); }},
        {"sales: a discount, then a line added", Kind::Sales,
         [&](BillsAddUp& t) { bill(t); t.typeBox("TxtDiscount", ten); t.addLine(1, QStringLiteral("1")); }},
        {"sales: a discount percent, then a quantity changed", Kind::Sales,
         [&](BillsAddUp& t) { bill(t); t.typeBox("TxtDisPer", QStringLiteral("5")); t.setQty(2, QStringLiteral("4")); }},
        {"purchase: a discount, then a line added", Kind::Purchase,
         [&](BillsAddUp& t) { bill(t); t.typeBox("TxtDiscount", ten); t.addLine(1, QStringLiteral("1")); }},
        {"damage: a discount, then a line added", Kind::Damage,
         [&](BillsAddUp& t) { bill(t); t.typeBox("TxtDiscount", ten); t.addLine(1, QStringLiteral("1")); }},
        {"purchase: a down payment without Enter", Kind::Purchase,
         [&](BillsAddUp& t) { bill(t); t.typeBox("TxtDPayment", QStringLiteral("300")); }},
        {"sales: Delete in a filled quantity cell", Kind::Sales,
         [&](BillsAddUp& t) { bill(t); t.grid()->setFocus(); t.moveTo(1, t.qtyCol()); t.key(Qt::Key_Delete); }},
        {"purchase: Delete in a filled quantity cell", Kind::Purchase,
         [&](BillsAddUp& t) { bill(t); t.grid()->setFocus(); t.moveTo(1, t.qtyCol()); t.key(Qt::Key_Delete); }},
        {"damage: Delete in a filled quantity cell, Modify", Kind::Damage,
         [&](BillsAddUp& t) { savedThenModified(t); t.grid()->setFocus(); t.moveTo(2, t.qtyCol()); t.key(Qt::Key_Delete); }},
        // Delete on a filled item name removes its line; the one below moves up and is stored.
        {"sales: Delete on the second line's item name", Kind::Sales,
         [&](BillsAddUp& t) { bill(t); t.addLine(1, QStringLiteral("3")); t.deleteCell(2, t.itemNameCol()); }},
        {"sales: Delete on the second line's item code", Kind::Sales,
         [&](BillsAddUp& t) { bill(t); t.addLine(1, QStringLiteral("3")); t.deleteCell(2, FrmSales::ColItemCode); }},
        {"purchase: Delete on the second line's item name", Kind::Purchase,
         [&](BillsAddUp& t) { bill(t); t.addLine(1, QStringLiteral("3")); t.deleteCell(2, t.itemNameCol()); }},
        {"damage: Delete on the first line's item name, Modify", Kind::Damage,
         [&](BillsAddUp& t) { savedThenModified(t); t.addLine(1, QStringLiteral("3")); t.deleteCell(1, t.itemNameCol()); }},
        // Lines added by their code in Modify are numbered; two Deletes on
        // the first line's code remove two lines and keep the rest.
        {"sales: lines added by code in Modify, then Delete twice on row 1's code", Kind::Sales,
         [&](BillsAddUp& t) {
             savedThenModified(t);
             t.addLine(2, QStringLiteral("1"));
             t.addLine(0, QStringLiteral("3"));
             t.deleteCell(1, FrmSales::ColItemCode);
             t.deleteCell(1, FrmSales::ColItemCode);
             const std::vector<Line> kept{{QStringLiteral("SOAP"), Decimal(1)}, {QStringLiteral("RICE"), Decimal(3)}};
             EXPECT_EQ(t.shownLines(), kept) << "the two lines added stay, moved up";
         }},
        {"sales: a line added by code in Modify", Kind::Sales,
         [&](BillsAddUp& t) { savedThenModified(t); t.addLine(1, QStringLiteral("2")); }},
        // Quantities of three decimals are worked out and stored whole.
        {"sales: a quantity of three decimals", Kind::Sales,
         [&](BillsAddUp& t) { t.startNew(); t.addLine(0, QStringLiteral("2.555")); }},
        {"purchase: a quantity of three decimals", Kind::Purchase,
         [&](BillsAddUp& t) { t.startNew(); t.addLine(0, QStringLiteral("2.555")); }},
        {"damage: a quantity of three decimals, Modify", Kind::Damage,
         [&](BillsAddUp& t) { savedThenModified(t); t.setQty(1, QStringLiteral("1.125")); }},
        // A new "B" entry and an "E" entry with a cess and a discount: the
        // note prints every figure between its lines and its net.
        {"damage: SOAP x 2.555 and OIL x 3, cess 1 %, discount 4.35", Kind::Damage,
         [&](BillsAddUp& t) {
             t.startNew();
             t.addLine(2, QStringLiteral("2.555"));
             t.addLine(1, QStringLiteral("3"));
             t.typeBox("TxtCessPer", QStringLiteral("1"));
             t.typeBox("TxtDiscount", QStringLiteral("4.35"));
         }},
        {"damage: an \"E\" entry, RICE x 7, discount 4.35", Kind::Damage,
         [&](BillsAddUp& t) {
             t.screen->click("CmdAdd");
             t.screen->type("TxtType", QStringLiteral("E"));
             t.screen->enter("TxtType");
             t.addLine(0, QStringLiteral("7"));
             t.typeBox("TxtDiscount", QStringLiteral("4.35"));
         }},
        // The window activated again keeps the cess percent typed.
        {"sales: cess percent typed, the window activated again", Kind::Sales,
         [&](BillsAddUp& t) { bill(t); t.typeBox("TxtCessPer", QStringLiteral("3")); t.activateElsewhere(); }},
        {"damage: cess percent typed, the window activated again", Kind::Damage,
         [&](BillsAddUp& t) { bill(t); t.typeBox("TxtCessPer", QStringLiteral("3")); t.activateElsewhere(); }},
        // A bill with a discount and every charge prints them under its lines.
        {"sales: discount, coolie, freight and cess", Kind::Sales,
         [&](BillsAddUp& t) {
             bill(t);
             t.addLine(1, QStringLiteral("1"));
             t.typeBox("TxtCoolie", QStringLiteral("25"));
             t.typeBox("TxtFright", QStringLiteral("12.40"));
             t.typeBox("TxtCessPer", QStringLiteral("1"));
             t.typeBox("TxtDiscount", QStringLiteral("7.35"));
         }},
        // A rate keeps the two decimals a line stores: a third is refused
        // as it is typed, and the line is worked out and stored with the
        // rate it shows.
        {"sales: a rate typed with three decimals", Kind::Sales,
         [&](BillsAddUp& t) { bill(t); t.setRate(1, QStringLiteral("12.345")); }},
        {"purchase: a rate typed with three decimals", Kind::Purchase,
         [&](BillsAddUp& t) { bill(t); t.setRate(2, QStringLiteral("41.255")); }},
        {"damage: a rate typed with three decimals, Modify", Kind::Damage,
         [&](BillsAddUp& t) { savedThenModified(t); t.setRate(1, QStringLiteral("9.999")); }},
        // A discount from its percent follows a quantity changed after it.
        {"purchase: a line's discount percent, then its quantity changed", Kind::Purchase,
         [&](BillsAddUp& t) { t.startNew(); t.addLine(0, QStringLiteral("5")); t.setQty(1, QStringLiteral("10")); }},
    };
    for (const Sequence& s : table) {
        for (const bool byMouse : {true, false}) {
            SCOPED_TRACE(std::string(s.name) + (byMouse ? ", Save clicked" : ", Save by key"));
            open(s.kind);
            s.steps(*this);
            const bool modifying = static_cast<BillScreen*>(form.get())->EntryMode == u"M";
            const int before = bills();
            const size_t said = prompt().messages.size();
            const std::vector<Line> shown = shownLines();
            const std::vector<Decimal> rates = shownRates();
            save(byMouse);
            expectNoRefusal(said);
            // A modified bill keeps its reference, and Modify took the newest.
            const int after = newestRef();
            EXPECT_EQ(bills(), modifying ? before : before + 1);
            EXPECT_EQ(screen->box("TxtGross")->text(), QString())
                << "saved: the screen starts the next bill";
            // A modified bill keeps its reference; a new one is the newest. A
            // purchase is not printed at Save; a damage entry prints its tax
            // invoice when a "B" entry is modified (a new one prints a note).
            expectAddsUp(after, s.kind == Kind::Sales || modifying);
            expectStoredAsShown(after, shown, rates);
            if (s.kind == Kind::Sales)
                expectPrintedInvoiceAddsUp(storedNet(after), int(shown.size()));
        }
    }
}

// What the clerk typed stands until the clerk changes it: a cess percent
// through the window's activation, a new damage entry's cess percent of 1,
// a line's discount percent through a change of its quantity.
TEST_F(BillsAddUp, TypedFiguresStandAsTyped)
{
    struct Case {
        const char* name;
        Kind kind;
        std::function<void(BillsAddUp&)> steps;
        const char* cessBox;  // what TxtCessPer reads before Save (none: not checked)
        const char* sql;      // a figure of the saved bill
        const char* stored;
    } cases[] = {
        {"sales: cess 3 % on RICE x 2, the window activated again", Kind::Sales,
         [](BillsAddUp& t) {
             t.startNew();
             t.addLine(0, QStringLiteral("2"));
             t.typeBox("TxtCessPer", QStringLiteral("3"));
             t.activateElsewhere();
         },
         "3", "SELECT St_Cess FROM Sls_Trn WHERE St_Refno = ?", "0.11"},  // tax 3.84 x 3 %
        {"damage: cess 3 % on RICE x 2, the window activated again", Kind::Damage,
         [](BillsAddUp& t) {
             t.startNew();
             t.addLine(0, QStringLiteral("2"));
             t.typeBox("TxtCessPer", QStringLiteral("3"));
             t.activateElsewhere();
         },
         "3", "SELECT Dt_Cess FROM Dmg_Trn WHERE Dt_Refno = ?", "0.11"},
        {"damage: a new entry after Add keeps the cess of 1 %", Kind::Damage,
         [](BillsAddUp& t) {
             t.startNew();
             t.addLine(0, QStringLiteral("20"));
         },
         "1", "SELECT Dt_Cess FROM Dmg_Trn WHERE Dt_Refno = ?", "0.38"},  // tax 38.46 x 1 %
        {"purchase: RICE x 5 at 2 %, then 10", Kind::Purchase,
         [](BillsAddUp& t) {
             t.startNew();
             t.addLine(0, QStringLiteral("5"));
             t.setQty(1, QStringLiteral("10"));
         },
         nullptr, "SELECT Prs_DisAmt FROM Prh_Sub WHERE Prs_Refno = ?", "8"},  // 2 % of 40.00 x 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.kind);
        c.steps(*this);
        if (c.cessBox)
            EXPECT_EQ(screen->box("TxtCessPer")->text(), QString::fromLatin1(c.cessBox));
        const size_t said = prompt().messages.size();
        save(true);
        expectNoRefusal(said);
        EXPECT_EQ(money(Cn().scalar(QString::fromLatin1(c.sql), {newestRef()})), dec(c.stored));
        expectAddsUp(newestRef(), c.kind == Kind::Sales);
    }
}

// A figure a footer box shows when Save is pressed is the figure stored and
// posted: a cess typed over its percent's on a sale or damage entry is the
// bill's cess (its percent box emptied, the net following it), however the
// box is left and Save pressed; a purchase's cess, net and credit are worked
// out and take no typing, so they show what is stored.
TEST_F(BillsAddUp, AFooterFigureShownIsTheFigureStored)
{
    enum class Leave { AsTyped, Enter, EnterThroughPercent };
    struct Case {
        const char* name;
        Kind kind;
        int item;               // 0 RICE, 2 SOAP
        const char* typed;      // box=text pairs typed in turn
        Leave leave;
        bool altS;              // Save by Alt+S, else by a click
        const char* cessPer;    // what the percent box reads at Save
        const char* storedCess;
    } cases[] = {
        {"sales: 7.5 typed over the cess of 1 %, Save clicked", Kind::Sales, 2, "TxtCess=7.5", Leave::AsTyped, false, "",
         "7.5"},
        {"sales: 7.5 typed, Enter, Enter again in the empty percent, Alt+S", Kind::Sales, 2, "TxtCess=7.5",
         Leave::EnterThroughPercent, true, "", "7.5"},
        {"sales: a cess typed, then a percent typed again", Kind::Sales, 2, "TxtCess=7.5 TxtCessPer=2", Leave::Enter, false,
         "2", "0.30"},  // tax 15.00 x 2 %
        {"damage: 2.25 typed over the cess of 1 %, Alt+S", Kind::Damage, 0, "TxtCess=2.25", Leave::AsTyped, true, "", "2.25"},
        {"damage: 0 typed over the cess, Enter, Save clicked", Kind::Damage, 0, "TxtCess=0", Leave::Enter, false, "", "0"},
        {"purchase: credit, net and cess typed over", Kind::Purchase, 0, "TxtCrAmt=100 TxtNetTotal=400 TxtCess=3",
         Leave::Enter, false, nullptr, "0"},
        {"purchase: the same, Alt+S", Kind::Purchase, 0, "TxtCrAmt=100 TxtNetTotal=400 TxtCess=3", Leave::AsTyped, true,
         nullptr, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.kind);
        startNew();
        addLine(c.item, QStringLiteral("3"));
        if (c.kind != Kind::Purchase) {
            typeBox("TxtCessPer", QStringLiteral("1"));
            screen->enter("TxtCessPer");
        }
        QLineEdit* last = nullptr;
        for (const QString& pair : QString::fromLatin1(c.typed).split(u' ')) {
            const QStringList p = pair.split(u'=');
            last = screen->box(p[0].toLatin1().constData());
            typeBox(p[0].toLatin1().constData(), p[1]);
        }
        if (c.leave != Leave::AsTyped)
            QTest::keyClick(last, Qt::Key_Return);
        if (c.leave == Leave::EnterThroughPercent) {
            screen->box("TxtCessPer")->setFocus();
            QTest::keyClick(screen->box("TxtCessPer"), Qt::Key_Return);
        }
        if (c.cessPer)
            EXPECT_EQ(screen->box("TxtCessPer")->text(), QString::fromLatin1(c.cessPer));
        // What the boxes show as Save is pressed.
        const char* const boxes[] = {"TxtCess", "TxtNetTotal", "TxtCrAmt"};
        std::map<std::string, Decimal> shown;
        for (const char* b : boxes)
            if (auto* e = form->findChild<QLineEdit*>(QString::fromLatin1(b)))
                shown[b] = Decimal::leadingNumber(e->text());
        EXPECT_EQ(shown["TxtCess"].toString(2), dec(c.storedCess).toString(2)) << "shown";
        const size_t said = prompt().messages.size();
        const int before = newestRef();
        if (c.altS)
            saveByAltS(before);
        else
            save(true);
        expectNoRefusal(said);
        const int ref = newestRef();
        ASSERT_NE(ref, before) << "saved";
        const char* sql = c.kind == Kind::Sales      ? "SELECT St_Cess, St_NetAmt, 0 FROM Sls_Trn WHERE St_Refno = ?"
                          : c.kind == Kind::Purchase ? "SELECT Prh_cess, Prh_NetAmt, Prh_Credit FROM Prh_Trn WHERE Prh_refno = ?"
                                                     : "SELECT Dt_Cess, Dt_NetAmt, 0 FROM Dmg_Trn WHERE Dt_Refno = ?";
        QSqlQuery q = Cn().exec(QString::fromLatin1(sql), {ref});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(money(q.value(0)).toString(2), shown["TxtCess"].toString(2)) << "cess stored as shown";
        if (c.kind == Kind::Purchase) {
            EXPECT_EQ(money(q.value(1)).toString(2), shown["TxtNetTotal"].toString(2)) << "net stored as shown";
            EXPECT_EQ(money(q.value(2)).toString(2), shown["TxtCrAmt"].toString(2)) << "credit stored as shown";
        } else {
            // The net box shows the net to the paisa until Save rounds it.
            EXPECT_EQ(money(q.value(1)).toString(2), floorRupees(shown["TxtNetTotal"] + dec("0.5")).toString(2)) << "net stored as shown, rounded";
        }
        expectAddsUp(ref, c.kind == Kind::Sales);
    }
    // Every figure the bill works out takes no typing: typed over, it still
    // shows the figure Save stores.
    for (const Kind k : {Kind::Sales, Kind::Purchase, Kind::Damage}) {
        SCOPED_TRACE(kindName(k));
        open(k);
        startNew();
        addLine(2, QStringLiteral("3"));
        for (const char* b : {"TxtGross", "TxtGross4", "TxtIpt4", "TxtTaxAmount", "TxtTotal", "TxtNetTotal", "TxtRountOff",
                              "TxtCrAmt"}) {
            QLineEdit* e = form->findChild<QLineEdit*>(QString::fromLatin1(b));
            if (!e)
                continue;
            e->setFocus();  // the net total rounds itself as it is entered
            const QString before = e->text();
            typeBox(b, QStringLiteral("9"));
            EXPECT_EQ(e->text(), before) << b;
        }
    }
}

// A line at a rate with tax included totals rate x quantity, the same on
// entry, stored, printed and after Modify, on a table of rates, tax percents
// and quantities; the header's gross and tax are the lines', the print adds
// up to the net with the bill's charges, and Modify shows the bill's own
// net and round-off.
TEST_F(BillsAddUp, ALineTotalsItsRateTimesItsQuantityEverywhere)
{
    struct Case {
        const char *rate, *taxPer, *qty, *total;
    } cases[] = {
        {"100", "14.5", "1", "100.00"},  // 87.33 and 12.67
        {"105", "5", "3", "315.00"},
        {"47.62", "5", "4", "190.48"},
        {"99.99", "12.5", "7", "699.93"},
        {"12.35", "14.5", "2.555", "31.55"},
        {"1234.56", "1", "0.125", "154.32"},
    };
    int code = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " at " + c.taxPer + " % x " + c.qty);
        ++code;
        Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, "
                                 "Itm_PrhDis, Itm_SlsDis, Itm_CuStk, Itm_PrhTotal) VALUES (?, ?, ?, 0, ?, ?, 0, 0, ?, 0)"),
                  {code, QString::number(code), QStringLiteral("ITEM %1").arg(code), dec(c.rate).toDb(),
                   dec(c.taxPer).toDb(), dec("1000000").toDb()});
        open(Kind::Sales);
        startNew();
        moveTo(1, FrmSales::ColItemCode);
        keys(QString::number(code));
        key(Qt::Key_Return);
        keys(QString::fromLatin1(c.qty));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        const Decimal total = dec(c.total);
        EXPECT_EQ(cellText(grid(), 1, FrmSales::ColTotal), FormatAmount(total)) << "on entry";
        typeBox("TxtCoolie", QStringLiteral("5"));
        typeBox("TxtFright", QStringLiteral("12.40"));
        typeBox("TxtCessPer", QStringLiteral("1"));
        typeBox("TxtDiscount", QStringLiteral("3.35"));
        const size_t said = prompt().messages.size();
        save(true);
        expectNoRefusal(said);
        const int ref = newestRef();
        QSqlQuery l = Cn().exec(QStringLiteral("SELECT Ss_Gross, Ss_Tax FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NOT NULL"),
                                {ref});
        ASSERT_TRUE(l.next());
        const Decimal gross = money(l.value(0)), tax = money(l.value(1));
        EXPECT_EQ(gross + tax, total) << "stored";
        QSqlQuery h = Cn().exec(QStringLiteral("SELECT St_Gross, St_TaxAmt, St_Cess, St_NetAmt FROM Sls_Trn WHERE St_Refno = ?"),
                                {ref});
        ASSERT_TRUE(h.next());
        EXPECT_EQ(money(h.value(0)), gross);
        EXPECT_EQ(money(h.value(1)), tax);
        const Decimal cess = money(h.value(2)), net = money(h.value(3));
        expectAddsUp(ref, true);
        expectPrintedInvoiceAddsUp(net, 1);
        EXPECT_EQ(printedLineTotals, std::vector<Decimal>{total}) << "printed";

        modifyNewest();
        EXPECT_EQ(cellText(grid(), 1, FrmSales::ColTotal), FormatAmount(total)) << "after Modify";
        EXPECT_EQ(Decimal::leadingNumber(screen->box("TxtNetTotal")->text()), net);
        const Decimal exactNet = gross + tax + cess + dec("5") + dec("12.40") - dec("3.35");
        EXPECT_EQ(Decimal::leadingNumber(screen->box("TxtRountOff")->text()), net - exactNet) << "Modify shows the bill's own round-off";
    }
}

// A cess typed on a sale is the bill's cess after Modify too: no percent a
// clerk cannot type (0.5525 for 0.07 of a tax of 12.67) is shown beside it
// when the bill is opened, so a line changed in Modify leaves the cess as
// stored and Save stores it again (the percent moved it to 0.13).
TEST_F(BillsAddUp, ACessTypedStandsInModify)
{
    Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, "
                             "Itm_PrhDis, Itm_SlsDis, Itm_CuStk, Itm_PrhTotal) VALUES (3001, '3001', 'ITEM 3001', 0, ?, ?, "
                             "0, 0, ?, 0)"),
              {dec("100").toDb(), dec("14.5").toDb(), dec("1000000").toDb()});
    open(Kind::Sales);
    startNew();
    moveTo(1, FrmSales::ColItemCode);
    keys(QStringLiteral("3001"));
    key(Qt::Key_Return);
    keys(QStringLiteral("1"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(screen->box("TxtTaxAmount")->text(), u"12.67");
    typeBox("TxtCess", QStringLiteral("0.07"));
    screen->enter("TxtCess");
    const size_t said = prompt().messages.size();
    save(true);
    expectNoRefusal(said);
    const int ref = newestRef();
    const QString cess = QStringLiteral("SELECT St_Cess FROM Sls_Trn WHERE St_Refno = ?");
    ASSERT_EQ(money(Cn().scalar(cess, {ref})).toString(2), u"0.07");

    modifyNewest();
    EXPECT_EQ(screen->box("TxtCessPer")->text(), QString()) << "no percent beside a cess typed";
    EXPECT_EQ(Decimal::leadingNumber(screen->box("TxtCess")->text()).toString(2), u"0.07");
    moveTo(1, FrmSales::ColQty);
    keys(QStringLiteral("2"));
    key(Qt::Key_Return);
    EXPECT_EQ(Decimal::leadingNumber(screen->box("TxtCess")->text()).toString(2), u"0.07") << "a line changed";
    save(true);
    expectNoRefusal(said);
    EXPECT_EQ(money(Cn().scalar(cess, {ref})).toString(2), u"0.07");
    expectAddsUp(ref, true);
}

// The cess percent a clerk typed stands through a switch to a second child
// window of the main window and back, whichever way the clerk goes there
// and back (keys, the mouse, the other window closed), and is stored and
// posted as shown.
TEST_F(BillsAddUp, TheCessPercentStandsThroughAChildWindowSwitch)
{
    enum class Switch { Keys, Mouse, OtherClosed };
    const std::pair<Switch, const char*> switches[] = {
        {Switch::Keys, "Ctrl+Tab there and back"},
        {Switch::Mouse, "the other window clicked, then the bill's"},
        {Switch::OtherClosed, "the other window opened over the bill and closed"},
    };
    for (const Kind k : {Kind::Sales, Kind::Damage}) {
        for (const auto& [how, howName] : switches) {
            SCOPED_TRACE(std::string(kindName(k)) + ": " + howName);
            FrmMdi mdi;
            mdi.setGeometry(0, 0, 1366, 768);
            mdi.show();
            open(k);
            QMdiSubWindow* bill = showInArea(mdi.area(), form.get());
            mdi.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&mdi));
            mdi.area()->setActiveSubWindow(bill);
            startNew();
            addLine(0, QStringLiteral("2"));  // RICE: tax 3.84
            typeBox("TxtCessPer", QStringLiteral("3"));
            ASSERT_EQ(QApplication::focusWidget(), screen->box("TxtCessPer"));

            auto* other = new QWidget;
            auto* otherBox = new QLineEdit(other);
            other->resize(300, 200);
            QMdiSubWindow* second = showInArea(mdi.area(), other);
            mdi.area()->setActiveSubWindow(second);
            otherBox->setFocus();
            QCoreApplication::processEvents();
            ASSERT_EQ(mdi.area()->activeSubWindow(), second);
            const auto ctrlTab = [&] {
                QTest::keyPress(&mdi, Qt::Key_Control);
                QTest::keyClick(otherBox->hasFocus() ? static_cast<QWidget*>(otherBox) : QApplication::focusWidget(),
                                Qt::Key_Tab, Qt::ControlModifier);
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
                QCoreApplication::processEvents();
            };
            switch (how) {
            case Switch::Keys:
                ctrlTab();
                break;
            case Switch::Mouse:
                QTest::mouseClick(otherBox, Qt::LeftButton);
                QTest::mouseClick(bill, Qt::LeftButton, {}, QPoint(bill->width() / 2, 8));  // its title bar
                break;
            case Switch::OtherClosed:
                second->close();
                break;
            }
            QCoreApplication::processEvents();
            ASSERT_EQ(mdi.area()->activeSubWindow(), bill);
            EXPECT_EQ(screen->box("TxtCessPer")->text(), u"3");
            EXPECT_EQ(screen->box("TxtCess")->text(), u"0.11");  // 3.84 x 3 %
            const QString shownNet = screen->box("TxtNetTotal")->text();
            const size_t said = prompt().messages.size();
            save(how == Switch::Mouse);
            expectNoRefusal(said);
            const int ref = newestRef();
            const char* sql = k == Kind::Sales ? "SELECT St_Cess FROM Sls_Trn WHERE St_Refno = ?"
                                               : "SELECT Dt_Cess FROM Dmg_Trn WHERE Dt_Refno = ?";
            EXPECT_EQ(money(Cn().scalar(QString::fromLatin1(sql), {ref})), dec("0.11"));
            if (k == Kind::Sales)
                EXPECT_EQ(storedNet(ref), floorRupees(Decimal::leadingNumber(shownNet) + dec("0.5")));
            expectAddsUp(ref, k == Kind::Sales);
            screen.reset();
            form.reset();
        }
    }
}

// An item picked over a line's item brings its own discount: the amount
// its percent gives on the line's quantity (none: nothing), never the
// discount the replaced item's percent gave, shown, stored and posted so.
TEST_F(BillsAddUp, AnItemPickedOverALineBringsItsOwnDiscount)
{
    Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_SlsDis = ? WHERE Itm_Code = 1"), {dec("2").toDb()});
    struct Case {
        Kind kind;
        const char *code, *name;  // the item picked over OIL x 3 at 10 %
        const char *disPer, *disAmt;
    } cases[] = {
        {Kind::Sales, "1004", "SOAP", "0", "0"},
        {Kind::Sales, "1001", "RICE", "2", "2.88"},  // 2 % of 50 without its 4 % tax, 0.96, x 3
        {Kind::Purchase, "1003", "SALT", "0", "0"},
        {Kind::Purchase, "1001", "RICE", "2", "2.40"},  // 2 % of 40 x 3
        {Kind::Damage, "1004", "SOAP", "0", "0"},
        {Kind::Damage, "1001", "RICE", "2", "2.88"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + ": " + c.name + " over OIL at 10 %");
        open(c.kind);
        startNew();
        addLine(1, QStringLiteral("3"));
        moveTo(1, disPerCol());
        keys(QStringLiteral("10"));
        key(Qt::Key_Return);
        ASSERT_FALSE(Decimal::leadingNumber(cellText(grid(), 1, disAmtCol())).isZero());
        pickItem(1, c.code, c.name);
        ASSERT_EQ(cellText(grid(), 1, itemNameCol()), QString::fromLatin1(c.name));
        expectDiscountShownAndStored(1, c.disPer, c.disAmt);
    }
}

// A purchase line's quantity left empty and Entered is 1, with the
// discount its percent gives on 1, as typing 1 gives it.
TEST_F(BillsAddUp, APurchaseQuantityLeftEmptyTakesItsDiscount)
{
    struct Case {
        const char* name;
        const char* typedPercent;  // none: the item's own 2 %
        const char* disAmt;
    } cases[] = {
        {"RICE at its own 2 %", nullptr, "0.80"},  // 2 % of 40
        {"RICE at 10 % typed", "10", "4.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(Kind::Purchase);
        startNew();
        pickItem(1, "1001", "RICE");
        if (c.typedPercent) {
            moveTo(1, disPerCol());
            keys(QString::fromLatin1(c.typedPercent));
            key(Qt::Key_Return);
        }
        moveTo(1, qtyCol());
        keys(QStringLiteral("5"));
        key(Qt::Key_Delete);
        key(Qt::Key_Return);
        EXPECT_EQ(cellText(grid(), 1, qtyCol()), u"1");
        expectDiscountShownAndStored(1, c.typedPercent ? c.typedPercent : "2", c.disAmt);
    }
}

// A sales line's Total is its value and tax whatever way its item came:
// picked from the list (F1 on the code, Enter on an empty code, a double
// click on the listed item) or typed by its code, over a line or onto a new
// one, in Add and in Modify, and Save stores that Total. The client's
// bills before it sold OIL at 120.00, which was shown in the Total beside
// the line's own figures.
TEST_F(BillsAddUp, ASalesLineTotalIsItsValueAndTaxHoweverItsItemCame)
{
    enum class Route { F1OnTheCode, EnterOnAnEmptyCode, DoubleClick, CodeTyped };
    struct Case {
        const char* name;
        bool modify;  // over row 1 of the bill last saved, else over RICE x 15 of a new bill
        Route route;
        int row;      // the line the item reaches
    } cases[] = {
        {"Add: F1 on the code over a line", false, Route::F1OnTheCode, 1},
        {"Add: a double click over a line", false, Route::DoubleClick, 1},
        {"Add: Enter on the next line's empty code", false, Route::EnterOnAnEmptyCode, 2},
        {"Add: the code typed over a line's code", false, Route::CodeTyped, 1},
        {"Modify: F1 on the code over row 1", true, Route::F1OnTheCode, 1},
        {"Modify: a double click over row 1", true, Route::DoubleClick, 1},
        {"Modify: the code typed over row 1's code", true, Route::CodeTyped, 1},
    };
    open(Kind::Sales);
    const auto newBillOfTheClient = [this] {
        startNew();
        screen->key("TxtClientName", Qt::Key_F1);
        screen->pick(QStringLiteral("RAMA TRADERS"));
    };
    newBillOfTheClient();
    addLine(1, QStringLiteral("3"));  // OIL at 120.00
    save(true);
    ASSERT_EQ(bills(), 1);
    const auto cell = [this](int row, int col) { return Decimal::leadingNumber(cellText(grid(), row, col)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.modify) {
            modifyNewest();
        } else {
            newBillOfTheClient();
            addLine(0, QStringLiteral("15"));  // RICE
        }
        grid()->setFocus();
        moveTo(c.row, FrmSales::ColItemCode);
        switch (c.route) {
        case Route::F1OnTheCode:
            key(Qt::Key_F1);
            screen->pick(QStringLiteral("OIL"));
            break;
        case Route::EnterOnAnEmptyCode:
            key(Qt::Key_Return);
            screen->pick(QStringLiteral("OIL"));
            break;
        case Route::DoubleClick: {
            key(Qt::Key_F1);
            QTableWidget* l = screen->list();
            ASSERT_TRUE(l && l->isVisible());
            int listed = -1;
            for (int r = 0; r < l->rowCount(); ++r)
                if (l->item(r, 0) && l->item(r, 0)->text().trimmed() == u"OIL")
                    listed = r;
            ASSERT_GE(listed, 0);
            const QPoint at = l->visualRect(l->model()->index(listed, 0)).center();
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
            break;
        }
        case Route::CodeTyped:
            // A code no item has first: it stays, and the next code typed replaces it.
            keys(QStringLiteral("9999"));
            key(Qt::Key_Return);
            EXPECT_EQ(cellText(grid(), c.row, FrmSales::ColItemCode), u"9999");
            keys(QStringLiteral("1002"));
            key(Qt::Key_Return);
            break;
        }
        if (cellText(grid(), c.row, FrmSales::ColItemName) != u"OIL") {
            ADD_FAILURE() << "the line's item is " << cellText(grid(), c.row, FrmSales::ColItemName).toStdString()
                          << " under the code " << cellText(grid(), c.row, FrmSales::ColItemCode).toStdString();
            continue;
        }
        EXPECT_EQ(cell(c.row, FrmSales::ColTotal), cell(c.row, FrmSales::ColGross) + cell(c.row, FrmSales::ColTaxAmt))
            << "the Total shown: " << cellText(grid(), c.row, FrmSales::ColTotal).toStdString();
        if (c.row > 1) {
            // The new line's quantity, as the clerk goes on from its rate.
            key(Qt::Key_Return);
            keys(QStringLiteral("2"));
            EXPECT_EQ(cell(c.row, FrmSales::ColTotal), cell(c.row, FrmSales::ColGross) + cell(c.row, FrmSales::ColTaxAmt));
        }
        const Decimal shownTotal = cell(c.row, FrmSales::ColTotal);
        const size_t said = prompt().messages.size();
        save(true);
        expectNoRefusal(said);
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Ss_NetTotal FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_SlNo = ?"),
                                {newestRef(), c.row});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(money(q.value(0)), shownTotal) << "stored as shown";
        expectAddsUp(newestRef(), true);
    }
}

// A code no item has, typed over a line's code and left there, leaves the
// line the item it was: Save refuses it with the line and the code, rather
// than store RICE under the code 9999 the clerk sees (in Add and Modify).
TEST_F(BillsAddUp, ASalesCodeNoItemHasIsRefusedAtSave)
{
    open(Kind::Sales);
    startNew();
    addLine(0, QStringLiteral("15"));  // RICE
    save(true);
    ASSERT_EQ(bills(), 1);
    for (const bool modify : {false, true}) {
        SCOPED_TRACE(modify ? "Modify" : "Add");
        if (modify) {
            modifyNewest();
        } else {
            startNew();
            addLine(0, QStringLiteral("15"));
        }
        const int billsBefore = bills();
        const QString before = test::queryRows(QStringLiteral("SELECT Ss_Refno, Ss_ItCd, Ss_Qty FROM Sls_Sub WHERE Ss_ItCd IS NOT NULL")).join(u';');
        grid()->setFocus();
        moveTo(1, FrmSales::ColItemCode);
        keys(QStringLiteral("9999"));
        key(Qt::Key_Return);
        ASSERT_EQ(cellText(grid(), 1, FrmSales::ColItemName), u"RICE");
        const size_t said = prompt().messages.size();
        save(true);
        ASSERT_GT(prompt().messages.size(), said);
        EXPECT_EQ(prompt().messages.back().text,
                  u"Line 1 (RICE): the code 9999 is not this item's code. Nothing was saved.");
        EXPECT_EQ(bills(), billsBefore);
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ss_Refno, Ss_ItCd, Ss_Qty FROM Sls_Sub WHERE Ss_ItCd IS NOT NULL")).join(u';'),
                  before);
        // The item's own code again: the bill saves.
        moveTo(1, FrmSales::ColItemCode);
        keys(QStringLiteral("1001"));
        key(Qt::Key_Return);
        save(true);
        expectNoRefusal(said + 1);
        EXPECT_EQ(bills(), modify ? billsBefore : billsBefore + 1);
    }
    // An item whose stored code has blanks and small letters, picked from
    // the list, is its own code's item: the bill saves.
    Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_UsCd = ' ri-1 ' WHERE Itm_Name = 'RICE'"));
    startNew();
    grid()->setFocus();
    moveTo(1, FrmSales::ColItemCode);
    key(Qt::Key_F1);
    screen->pick(QStringLiteral("RICE"));
    key(Qt::Key_Return);
    keys(QStringLiteral("2"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    const int billsBefore = bills();
    const size_t said = prompt().messages.size();
    save(true);
    expectNoRefusal(said);
    EXPECT_EQ(bills(), billsBefore + 1);
}

// A purchase line's discount percent: the percent shown is the percent
// stored (one worked back from an amount shows the two places the line
// keeps), the item takes the line's percent only when the clerk typed it,
// and a quantity typed again as it was leaves the line as it was. TEA at
// 90.00 with its own 1.5 %, x 17.172: 1,545.48, whose 1.5 % is 23.18 (cut),
// which worked back is 1.4999 %.
TEST_F(BillsAddUp, APurchasePercentIsShownStoredAndCarriedAsOne)
{
    Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, Itm_PrhDis, "
                             "Itm_SlsDis, Itm_CuStk, Itm_PrhTotal) VALUES (5, '1005', 'TEA', ?, ?, 0, ?, 0, ?, 0)"),
              {dec("90").toDb(), dec("100").toDb(), dec("1.5").toDb(), dec("1000").toDb()});
    const auto itemPercent = [] {
        return money(Cn().scalar(QStringLiteral("SELECT Itm_PrhDis FROM Itm_Mst WHERE Itm_Code = 5")));
    };
    struct Case {
        const char* name;
        bool modify;             // the bill just saved opened again, else a new bill of TEA x 17.172
        std::function<void(BillsAddUp&)> line;  // from the quantity on, the cursor in it
        const char *disPer, *disAmt;  // shown and stored
        const char* item;        // the item's purchase discount after Save
    } cases[] = {
        {"Enter through the line", false,
         [](BillsAddUp& t) {
             for (int i = 0; i < 4; ++i)
                 t.key(Qt::Key_Return);
         },
         "1.5", "23.18", "1.5"},
        {"a percent typed", false,
         [](BillsAddUp& t) {
             t.key(Qt::Key_Return);
             t.key(Qt::Key_Return);
             t.keys(QStringLiteral("2.25"));
             t.key(Qt::Key_Return);
             t.key(Qt::Key_Return);
         },
         "2.25", "34.77", "2.25"},  // 2.25 % of 1,545.48 is 34.7733
        {"an amount typed", false,
         [](BillsAddUp& t) {
             for (int i = 0; i < 3; ++i)
                 t.key(Qt::Key_Return);
             t.keys(QStringLiteral("20"));
             t.key(Qt::Key_Return);
         },
         "1.29", "20", "1.5"},  // 20 is 1.2941 % of 1,545.48
        {"Modify: the same quantity typed again", true,
         [](BillsAddUp& t) {
             t.setQty(1, QStringLiteral("17.172"));
             t.key(Qt::Key_Return);
         },
         "1.29", "20", "1.5"},
        {"Modify: a new quantity, then the old one again", true,
         [](BillsAddUp& t) {
             t.setQty(1, QStringLiteral("10"));
             t.key(Qt::Key_Return);
             t.setQty(1, QStringLiteral("17.172"));
         },
         "1.29", "19.93", "1.5"},  // the percent shown gives the discount of the quantity changed
        {"a percent typed, then an amount of nothing over its amount", false,
         [](BillsAddUp& t) {
             t.key(Qt::Key_Return);
             t.key(Qt::Key_Return);
             t.keys(QStringLiteral("15"));
             t.key(Qt::Key_Return);
             t.keys(QStringLiteral("0"));
             t.key(Qt::Key_Return);
         },
         "0", "0", "1.5"},  // no percent left beside it, none carried to the item
    };
    open(Kind::Purchase);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_PrhDis = ? WHERE Itm_Code = 5"), {dec("1.5").toDb()});
        if (c.modify) {
            modifyNewest();
        } else {
            startNew();
            pickItem(1, "1005", "TEA");
            key(Qt::Key_Return);
            keys(QStringLiteral("17.172"));
        }
        c.line(*this);
        const Decimal shownPer = Decimal::leadingNumber(cellText(grid(), 1, disPerCol())),
                      shownAmt = Decimal::leadingNumber(cellText(grid(), 1, disAmtCol()));
        EXPECT_EQ(shownPer, dec(c.disPer)) << "shown: " << cellText(grid(), 1, disPerCol()).toStdString();
        EXPECT_EQ(shownAmt, dec(c.disAmt)) << "shown";
        const size_t said = prompt().messages.size();
        save(true);
        expectNoRefusal(said);
        // A modified bill keeps its number, the newest.
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Prs_Dis, Prs_DisAmt FROM Prh_Sub WHERE Prs_Refno = ? AND Prs_SlNo = 1"),
                                {newestRef()});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(money(q.value(0)), shownPer) << "stored as shown";
        EXPECT_EQ(money(q.value(1)), shownAmt) << "stored as shown";
        expectAddsUp(newestRef(), false);
        EXPECT_EQ(itemPercent(), dec(c.item)) << "the item's purchase discount";
    }
}

// A sale's or damage entry's line shows beside its discount the percent its
// save stores: its own when it gives the discount, else the one the
// discount gives (none beside none), whether the discount came from the
// line closed at its tax or was typed. RICE at 50.00 with its 4 % tax in it
// and its own 2 %, x 3: 2 % gives 2.88; 1.50 is 1.04 %.
TEST_F(BillsAddUp, ASaleOrDamageLineShowsAndStoresThePercentBesideItsDiscount)
{
    Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_SlsDis = ? WHERE Itm_Code = 1"), {dec("2").toDb()});
    const auto amountTyped = [](const char* amount) {
        return [amount](BillsAddUp& t) {
            t.grid()->setFocus();
            t.moveTo(1, t.disAmtCol());
            t.keys(QString::fromLatin1(amount));
            t.key(Qt::Key_Return);
        };
    };
    struct Case {
        const char* name;
        Kind kind;
        std::function<void(BillsAddUp&)> then;  // after RICE x 3 entered through its line
        const char *disPer, *disAmt;            // shown and stored
    } cases[] = {
        {"sales: the line closed at its tax", Kind::Sales, [](BillsAddUp&) {}, "0", "0"},
        {"sales: its percent typed again over the line closed", Kind::Sales,
         [](BillsAddUp& t) {
             t.grid()->setFocus();
             t.moveTo(1, t.disPerCol());
             t.keys(QStringLiteral("2"));
             t.key(Qt::Key_Return);
         },
         "2", "2.88"},
        {"sales: an amount typed", Kind::Sales, amountTyped("1.50"), "1.04", "1.50"},
        {"damage: an amount typed", Kind::Damage, amountTyped("1.50"), "1.04", "1.50"},
        {"damage: an amount of nothing typed", Kind::Damage, amountTyped("0"), "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.kind);
        startNew();
        addLine(0, QStringLiteral("3"));
        c.then(*this);
        expectDiscountShownAndStored(1, c.disPer, c.disAmt);
    }
}

// A bill stored by an earlier release may keep beside a line's discount a
// percent that does not give it (5 % beside 1.50 on RICE x 3, where 5 %
// gives far more). Opened by Modify, the line shows the percent its
// discount gives, the one Save stores: the clerk never sees one figure and
// has another saved.
TEST_F(BillsAddUp, ALineStoredWithAPercentItsDiscountDoesNotGiveShowsWhatSaveStores)
{
    for (const Kind k : {Kind::Sales, Kind::Damage, Kind::Purchase}) {
        SCOPED_TRACE(kindName(k));
        open(k);
        startNew();
        addLine(0, QStringLiteral("3"));
        grid()->setFocus();
        moveTo(1, disAmtCol());
        keys(QStringLiteral("1.50"));
        key(Qt::Key_Return);
        // The percent 1.50 gives on this line, as the window works it back.
        const QString given = cellText(grid(), 1, disPerCol());
        ASSERT_NE(Decimal::leadingNumber(given), dec("5")) << given.toStdString();
        const size_t said = prompt().messages.size();
        save(true);
        expectNoRefusal(said);
        const int ref = newestRef();
        const char* update = k == Kind::Sales      ? "UPDATE Sls_Sub SET Ss_DisPer = ? WHERE Ss_Refno = ? AND Ss_SlNo = 1"
                             : k == Kind::Purchase ? "UPDATE Prh_Sub SET Prs_Dis = ? WHERE Prs_Refno = ? AND Prs_SlNo = 1"
                                                   : "UPDATE Dmg_Sub SET Ds_DisPer = ? WHERE Ds_Refno = ? AND Ds_Slno = 1";
        Cn().exec(QString::fromLatin1(update), {dec("5").toDb(), ref});

        modifyNewest();
        EXPECT_EQ(cellText(grid(), 1, disPerCol()), given) << "shown";
        EXPECT_EQ(cellText(grid(), 1, disAmtCol()), u"1.50") << "shown";
        save(true);
        expectNoRefusal(said);
        ASSERT_EQ(newestRef(), ref) << "saved as itself";
        const char* stored = k == Kind::Sales      ? "SELECT Ss_DisPer, Ss_DisAmt FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_SlNo = 1"
                             : k == Kind::Purchase ? "SELECT Prs_Dis, Prs_DisAmt FROM Prh_Sub WHERE Prs_Refno = ? AND Prs_SlNo = 1"
                                                   : "SELECT Ds_DisPer, Ds_Disamt FROM Dmg_Sub WHERE Ds_Refno = ? AND Ds_Slno = 1";
        QSqlQuery q = Cn().exec(QString::fromLatin1(stored), {ref});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(money(q.value(0)), Decimal::leadingNumber(given)) << "stored as shown";
        EXPECT_EQ(money(q.value(1)), dec("1.50")) << "stored as shown";
    }
}

// A line's discount percent typed and left without its Enter, however the
// clerk leaves it, gives the line's discount at once, and Save stores and
// posts the line and the bill as shown.
TEST_F(BillsAddUp, ADiscountPercentTypedIsWorkedOutHoweverTheCellIsLeft)
{
    enum class Leave { Tab, AnotherCell, FooterBox, AnotherWindow, AltSAtOnce, SaveClickedAtOnce };
    const std::pair<Leave, const char*> leavings[] = {
        {Leave::Tab, "Tab"},
        {Leave::AnotherCell, "a click on the next line's item"},
        {Leave::FooterBox, "a click on the discount box"},
        {Leave::AnotherWindow, "another window and back"},
        {Leave::AltSAtOnce, "Alt+S at once"},
        {Leave::SaveClickedAtOnce, "Save clicked at once"},
    };
    // OIL x 3 at 10 %: a sales or damage line 10 % of 120 without its
    // 12.5 % tax, 10.67, x 3; a purchase line 10 % of 100 x 3.
    for (const Kind k : {Kind::Sales, Kind::Purchase, Kind::Damage}) {
        for (const auto& [how, howName] : leavings) {
            SCOPED_TRACE(std::string(kindName(k)) + ": " + howName);
            typeTenPercentOnANewLine(k);
            switch (how) {
            case Leave::Tab:
                key(Qt::Key_Tab);
                break;
            case Leave::AnotherCell:
                QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                                  grid()->visualRect(grid()->model()->index(1, nameCol())).center());
                break;
            case Leave::FooterBox:
                QTest::mouseClick(screen->box("TxtDiscount"), Qt::LeftButton);
                break;
            case Leave::AnotherWindow:
                activateElsewhere();
                break;
            case Leave::AltSAtOnce:
            case Leave::SaveClickedAtOnce:
                break;
            }
            expectDiscountShownAndStored(1, "10", k == Kind::Purchase ? "30" : "32.01", how != Leave::AltSAtOnce);
        }
    }
}

// A key that types nothing (a modifier alone, a function key, Tab, Esc,
// Home, a digit or letter held with Ctrl or Alt) pressed in a line's
// discount percent after coming back to it leaves the figure shown, and Save
// stores and posts it.
TEST_F(BillsAddUp, AKeyThatTypesNothingLeavesALinesFigure)
{
    for (const Kind k : {Kind::Sales, Kind::Purchase, Kind::Damage}) {
        for (const auto& [pressed, modifiers] : test::kKeysThatTypeNothing) {
            SCOPED_TRACE(std::string(kindName(k)) + ": " + QKeySequence(int(modifiers) | int(pressed)).toString().toStdString());
            typeTenPercentOnANewLine(k);
            moveTo(1, nameCol());
            moveTo(1, disPerCol());
            QTest::keyClick(grid(), pressed, modifiers);
            expectDiscountShownAndStored(1, "10", k == Kind::Purchase ? "30" : "32.01");
        }
    }
}

// After a purchase's Save the next bill is ready as after Add: it saves
// with its proposed number and book "F" without the clerk passing either box.
TEST_F(BillsAddUp, APurchaseSaveLeavesTheNextBillReadyAsAdd)
{
    open(Kind::Purchase);
    startNew();
    addLine(0, QStringLiteral("5"));
    save(true);
    ASSERT_EQ(bills(), 1);
    const QString proposed = QString::number(proposedPurchaseBillNo(Cn()));
    EXPECT_EQ(screen->box("TxtBillNo")->text(), proposed);
    EXPECT_EQ(screen->box("TxtType")->text(), u"F");
    screen->key("TxtSupplier", Qt::Key_F1);
    screen->pick(QStringLiteral("RAMA TRADERS"));
    addLine(1, QStringLiteral("3"));
    const size_t said = prompt().messages.size();
    save(true);
    expectNoRefusal(said);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Prh_Inv_No, Prh_Fs FROM Prh_Trn WHERE Prh_refno = ?"), {newestRef()}),
              QStringList{proposed + QStringLiteral("|F")});
}

// Add after a Modify refused (the bill changed on another workstation)
// starts a sales bill with every box and the grid empty: the next bill
// stores only what was typed into it.
TEST_F(BillsAddUp, SalesAddAfterARefusedModifyStartsEmpty)
{
    open(Kind::Sales);
    startNew();
    addLine(0, QStringLiteral("8"));
    typeBox("TxtCoolie", QStringLiteral("25"));
    typeBox("TxtDisPer", QStringLiteral("5"));
    save(true);
    ASSERT_EQ(bills(), 1);
    modifyNewest();
    Cn().exec(QStringLiteral("UPDATE Sls_Trn SET St_ClientName = 'ELSEWHERE'"));
    setQty(1, QStringLiteral("9"));
    const size_t said = prompt().messages.size();
    save(true);
    ASSERT_GT(prompt().messages.size(), said) << "the Modify is refused";
    screen->click("CmdAdd");
    const QStringList keep{"TxtBillno", "MedBillDate", "TxtType", "TxtCessPer", "TxtRountOff"};
    for (QLineEdit* b : form->findChildren<QLineEdit*>())
        if (!keep.contains(b->objectName()) && b->objectName().startsWith(u"Txt"))
            EXPECT_EQ(b->text(), QString()) << b->objectName().toStdString();
    for (int r = 0; r < grid()->rowCount(); ++r)
        for (int c = 1; c < grid()->columnCount(); ++c)
            if (const QTableWidgetItem* it = grid()->item(r, c))
                EXPECT_EQ(it->text(), QString()) << r << "," << c;
    screen->enter("TxtType");
    addLine(2, QStringLiteral("1"));
    save(true);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Emp1Wages, St_Disc, St_Discper, St_NetAmt FROM Sls_Trn WHERE St_Refno = ?"),
                              {newestRef()}),
              QStringList{QStringLiteral("0|0|0|1050000")});
}

// Seeded random sequences of grid and footer edits, in new bills and in
// Modify, saved by a click or by key; after each save the bill adds up.
class RandomBills : public BillsAddUp, public ::testing::WithParamInterface<Kind> {};

TEST_P(RandomBills, EverySaveAddsUp)
{
    const Kind k = GetParam();
    const quint32 seed = 7300 + quint32(k);
    QRandomGenerator rng(seed);
    const auto figure = [&rng](int upTo, bool paise = false) {
        const int n = int(rng.bounded(upTo + 1));
        return paise && rng.bounded(2) ? QStringLiteral("%1.%2").arg(n).arg(int(rng.bounded(100)), 2, 10, QLatin1Char('0'))
                                       : QString::number(n);
    };
    // The footer boxes a clerk types into, with the largest figure each takes
    // here (small enough that no bill's net goes below zero).
    std::vector<std::pair<const char*, int>> boxes;
    if (k == Kind::Sales)
        boxes = {{"TxtCoolie", 50}, {"TxtFright", 50}, {"TxtCessPer", 5}, {"TxtDisPer", 15}, {"TxtDiscount", 20}};
    else if (k == Kind::Damage)
        boxes = {{"TxtCessPer", 5}, {"TxtDisPer", 15}, {"TxtDiscount", 20}};
    else
        boxes = {{"TxtUnLdChar", 10}, {"TxtOtherAdd", 30}, {"TxtDisPer", 15}, {"TxtDiscount", 10}, {"TxtDPayment", 100}};
    open(k);
    constexpr int Sequences = 120;
    for (int seq = 0; seq < Sequences && !HasFailure(); ++seq) {
        QStringList trace;
        // A quantity, one time in three with three decimals.
        const auto qty = [&] {
            const QString whole = QString::number(2 + int(rng.bounded(19)));
            return rng.bounded(3) == 0 ? QStringLiteral("%1.%2").arg(whole).arg(int(rng.bounded(1000)), 3, 10, QLatin1Char('0'))
                                       : whole;
        };
        if (bills() > 0 && rng.bounded(3) == 0) {
            modifyNewest();
            trace << QStringLiteral("Modify the newest");
        } else {
            startNew();
            const int item = int(rng.bounded(3));
            const QString q = qty();
            addLine(item, q);
            trace << QStringLiteral("new bill, item %1 x %2").arg(item).arg(q);
        }
        const int edits = 1 + int(rng.bounded(5));
        for (int e = 0; e < edits; ++e) {
            switch (rng.bounded(6)) {
            case 5: {
                // A rate typed over, one time in two with more decimals than a line keeps.
                if (lines() == 0)
                    break;
                const int row = 1 + int(rng.bounded(lines()));
                const int whole = 5 + int(rng.bounded(60));
                const int places = rng.bounded(2) ? 2 : 3;
                const int fraction = int(rng.bounded(places == 2 ? 100 : 1000));
                const QString rate =
                    QStringLiteral("%1.%2").arg(whole).arg(fraction, places, 10, QLatin1Char('0'));
                setRate(row, rate);
                trace << QStringLiteral("rate of row %1 typed %2").arg(row).arg(rate);
                break;
            }
            case 3: {
                // Delete on any cell a clerk can reach of any line.
                if (lines() == 0)
                    break;
                const std::vector<int> cols = reachableColumns();
                const int row = 1 + int(rng.bounded(lines()));
                const int col = cols[rng.bounded(quint32(cols.size()))];
                deleteCell(row, col);
                trace << QStringLiteral("Delete on row %1 column %2").arg(row).arg(col);
                break;
            }
            case 4:
                activateElsewhere();
                trace << QStringLiteral("window activated again");
                break;
            case 0:
                if (lines() < 4) {
                    const int item = int(rng.bounded(3));
                    const QString q = qty();
                    addLine(item, q);
                    trace << QStringLiteral("line item %1 x %2").arg(item).arg(q);
                    break;
                }
                [[fallthrough]];
            case 1: {
                if (lines() == 0)
                    break;  // no line to type a quantity into
                const int row = 1 + int(rng.bounded(lines()));
                const QString q = qty();
                setQty(row, q);
                trace << QStringLiteral("qty of row %1 typed %2").arg(row).arg(q);
                break;
            }
            default: {
                const auto& [name, upTo] = boxes[rng.bounded(quint32(boxes.size()))];
                const QString f = figure(upTo, true);
                typeBox(name, f);
                trace << QStringLiteral("%1 typed %2").arg(QLatin1String(name), f);
                break;
            }
            }
        }
        // A bill left without a figure (its lines deleted or emptied) is
        // refused at Save, rightly: a line is added first.
        if (!hasFigures()) {
            const int item = int(rng.bounded(3));
            const QString q = qty();
            addLine(item, q);
            trace << QStringLiteral("line item %1 x %2").arg(item).arg(q);
            if (!hasFigures()) {
                // A purchase saved with a deleted rate set its item's rate to 0.
                grid()->setFocus();
                moveTo(lines(), rateCol());
                keys(QStringLiteral("10"));
                trace << QStringLiteral("rate of row %1 typed 10").arg(lines());
            }
        }
        const bool byMouse = rng.bounded(2) == 0;
        trace << (byMouse ? QStringLiteral("Save clicked") : QStringLiteral("Save by key"));
        if (k == Kind::Purchase && hasFigures()) {
            std::vector<int> rateless;
            for (int r = 1; r <= grid()->rowCount(); ++r)
                if (!cellText(grid(), r, itemNameCol()).isEmpty() &&
                    Decimal::leadingNumber(cellText(grid(), r, rateCol())).isZero())
                    rateless.push_back(r);
            if (!rateless.empty()) {
                // A purchase line without a rate is refused with nothing
                // stored (it would make its item's purchase rate and cost
                // 0); the clerk types its rate.
                const int before = bills();
                const size_t said = prompt().messages.size();
                save(byMouse);
                EXPECT_EQ(bills(), before) << trace.join(QStringLiteral("; ")).toStdString();
                ASSERT_GT(prompt().messages.size(), said);
                EXPECT_TRUE(prompt().messages.back().text.contains(QStringLiteral("has no rate")))
                    << prompt().messages.back().text.toStdString();
                for (const int r : rateless) {
                    moveTo(r, rateCol());
                    keys(QStringLiteral("10"));
                    trace << QStringLiteral("refused; rate 10 typed on row %1").arg(r);
                }
                trace << QStringLiteral("Save again");
            }
        }
        if (k == Kind::Purchase && Decimal::leadingNumber(screen->box("TxtDPayment")->text()) >
                                       Decimal::leadingNumber(screen->box("TxtNetTotal")->text())) {
            // A down payment above the net is refused with nothing stored;
            // the clerk pays no more than the bill.
            const int before = bills();
            const size_t said = prompt().messages.size();
            save(byMouse);
            EXPECT_EQ(bills(), before) << trace.join(QStringLiteral("; ")).toStdString();
            ASSERT_GT(prompt().messages.size(), said);
            EXPECT_TRUE(prompt().messages.back().text.contains(QStringLiteral("down payment")))
                << prompt().messages.back().text.toStdString();
            typeBox("TxtDPayment", QStringLiteral("0"));
            trace << QStringLiteral("refused; TxtDPayment typed 0") << QStringLiteral("Save again");
        }
        SCOPED_TRACE(QStringLiteral("seed %1, sequence %2: %3").arg(seed).arg(seq).arg(trace.join(QStringLiteral("; "))).toStdString());
        const bool modifying = static_cast<BillScreen*>(form.get())->EntryMode == u"M";
        const int before = bills();
        const size_t said = prompt().messages.size();
        const std::vector<Line> shown = shownLines();
        const std::vector<Decimal> rates = shownRates();
        save(byMouse);
        expectNoRefusal(said);
        EXPECT_EQ(bills(), modifying ? before : before + 1);
        EXPECT_EQ(screen->box("TxtGross")->text(), QString()) << "saved: the screen starts the next bill";
        if (HasFailure()) {
            // What the screen showed after the failing save, beside the seed and the sequence.
            QStringList shown;
            for (QLineEdit* b : form->findChildren<QLineEdit*>())
                if (!b->text().isEmpty())
                    shown << b->objectName() + u'=' + b->text();
            for (int r = 1; r <= std::min(grid()->rowCount(), 6); ++r) {
                QStringList cells;
                for (int c = 0; c < grid()->columnCount(); ++c)
                    cells << cellText(grid(), r, c);
                shown << QStringLiteral("row %1: %2").arg(r).arg(cells.join(u'|'));
            }
            ADD_FAILURE() << shown.join(u' ').toStdString();
        }
        const int saved = newestRef();  // a modified bill is the newest: Modify takes it
        expectAddsUp(saved, k == Kind::Sales || modifying);
        expectStoredAsShown(saved, shown, rates);
        if (k == Kind::Sales)
            expectPrintedInvoiceAddsUp(storedNet(saved), int(shown.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(EachScreen, RandomBills, ::testing::Values(Kind::Sales, Kind::Purchase, Kind::Damage),
                         [](const auto& info) { return std::string(kindName(info.param)); });

}  // namespace
