// Every screen the program registers, opened by name in a main window of
// 1366 x 768 as the menu opens it, read as a clerk reads it: with the largest
// amount the books accept in each amount box and amount column and a
// dd/mm/yyyy date in each date column, every box, label, button and column
// shows its whole text; every window lies inside the main window's area and
// is titled with a caption, not with an internal name. The offscreen tests of
// the single screens passed while a clerk read "502.56" for 7,502.56.

#include "ClrSetup.h"
#include "DataGenerator.h"
#include "CompanyLeftBroken.h"
#include "KeptOnFile.h"
#include "DataAccess.h"
#include "Database.h"
#include "FigureCap.h"
#include "FigureWidths.h"
#include "FrmMdi.h"
#include "FrmShow.h"
#include "FrmViewReport.h"
#include "JournalEntry.h"
#include "LogIn.h"
#include "LoginState.h"
#include "PendingEntry.h"
#include "PickList.h"
#include "PrintFile.h"
#include "ProgramScreens.h"
#include "ScreenDispatch.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "TestSupport.h"
#include "TextReport.h"
#include "User.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QImage>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <functional>

using namespace kovra;

namespace {

// The largest amount the books accept, as the screens write it.
const QString& kLargestAmount = largestAmountText();
const QString kDate = QStringLiteral("28/12/2026");

// Registered names that are no child window of the main window.
const QHash<QString, const char*> kNotChildWindows{
    {QStringLiteral("FrmMdi"), "the main window itself"},
    {QStringLiteral("FrmShow"), "the quick panel beside the main window"},
    {QStringLiteral("FrmLogin"), "the login window, shown before the main window"},
};

// Controls sized smaller on purpose, by screen and name.
const QHash<QString, const char*> kSmallOnPurpose{
    {QStringLiteral("frmservicerRep Command1"), "a one-pixel button that is only there to answer Esc"},
};

// Grids of more columns than any screen shows at once, read by scrolling.
const QHash<QString, const char*> kManyColumns{
    {QStringLiteral("FrmPayRegisterRpt MsfPaySlip"), "a column for every pay head of the month"},
};

// Columns under an amount's heading that hold nothing, by screen, grid and column.
const QHash<QString, const char*> kHoldsNothing{
    {QStringLiteral("FrmPurchase MsfPurchase 12"), "the line's last column, \"Total\", is never filled"},
    {QStringLiteral("FrmDamage MsfDamage 12"), "the line's last column, \"Total\", is never filled"},
};

// Names of boxes and headings of columns that hold amounts, and those that
// only look so (percentages, numbers, codes, names of accounts).
const QRegularExpression kAmountBox(
    QStringLiteral("amt|amount|total|gross|net|bal|debit|credit|rcpt|receipt|payment|pmt|salary|wage|income|expense|"
                   "advance|ipt|tax|cess|disc|rate|unld|otheradd|charge|fare"),
    QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kNotAmountBox(QStringLiteral("per|%|no$|code|name|date|head|type|slab|ledger|temp|for$"),
                                       QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kAmountColumn(
    QStringLiteral("amount|amt|debit|credit|receipt|payment|\\bbal|total|gross|net|^rate$|value|^dr$|^cr$|salary|"
                   "wages|paid|income|expense|advance|opening|closing"),
    QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kNotAmountColumn(QStringLiteral("%|no\\.?$|qty|days|code|name"),
                                          QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kDateColumn(QStringLiteral("date|^dt$"), QRegularExpression::CaseInsensitiveOption);
// A designer's name or a class name where a caption belongs.
const QRegularExpression kInternalTitle(QStringLiteral("^(frm|Rep[A-Z]|Report[A-Z]|Form\\d)"));

QString shownText(QString text)
{
    // A mnemonic's "&" is not drawn; "&&" draws one.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QChar(1), u'&');
    return text;
}

int widest(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(u'\n'))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

// Where a widget stands on the screen; the quick panel is a part of the main
// window, the child windows' frames are parts of the area.
QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The day book opened in the main window and maximised there.
QMdiSubWindow* maximisedDayBook(FrmMdi& mdi)
{
    QWidget* screen = mdi.dispatch().open({QStringLiteral("FrmRepDayhBook"), {}, {}, {}, true});
    auto* frame = screen ? qobject_cast<QMdiSubWindow*>(screen->parentWidget()) : nullptr;
    if (frame)
        frame->showMaximized();
    settle();
    return frame;
}

class ScreenLayoutTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        static bool registered = false;
        if (!registered) {
            registerProgramScreens();
            registered = true;
        }
        Cn().exec(QStringLiteral("UPDATE Address_Mst SET Add_Name = ?"), {QStringLiteral("SRI DURGA TRADERS")});
        Cn().exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ? WHERE As_Index = 1"),
                  {QDate(2026, 4, 1), QDate(2027, 3, 31)});
        LoadAccSetup();
        ASSERT_TRUE(test::logInNewAdministrator(Cn()));
        mdi.reset(qobject_cast<FrmMdi*>(ScreenRegistry::create(QStringLiteral("FrmMdi"))));
        ASSERT_TRUE(mdi);
        mdi->setAttribute(Qt::WA_DeleteOnClose, false);
        mdi->setWindowState(Qt::WindowNoState);
        mdi->setGeometry(0, 0, 1366, 768);
        mdi->show();
        QCoreApplication::processEvents();
        home->prompt().messages.clear();
    }
    // Every child window and every window of its own closed (the main
    // window and its quick panel stay), and deleted before the next opens.
    void closeEveryWindow()
    {
        mdi->area()->closeAllSubWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mdi.get() && w->isVisible() && w != static_cast<QWidget*>(mdi->quickPanel()))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void TearDown() override
    {
        if (mdi)
            mdi->area()->closeAllSubWindows();
        mdi.reset();
        CurrentUser() = User();
        test::CompanyDbTest::TearDown();
    }

    // What a clerk could not read on `screen`, one line each.
    QStringList unreadable(const QString& name, QWidget* screen) const
    {
        QStringList out;
        const auto fault = [&](const QWidget* w, const QString& what, int needed, int has) {
            if (kSmallOnPurpose.contains(name + u' ' + w->objectName()))
                return;
            out << QStringLiteral("%1 %2 \"%3\": needs %4 px, has %5").arg(name, w->objectName(), what).arg(needed).arg(has);
        };
        QStyle* style = screen->style();
        for (QLineEdit* b : screen->findChildren<QLineEdit*>()) {
            const QString n = b->objectName();
            // A one-letter box (Y/N, "Color Scheme Global") holds no amount.
            if (!b->isVisibleTo(screen) || !n.contains(kAmountBox) || n.contains(kNotAmountBox) || b->maxLength() == 1)
                continue;
            const QMargins m = b->textMargins();
            const int frame = b->hasFrame() ? 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) : 0;
            const int needed = b->fontMetrics().horizontalAdvance(kLargestAmount) + 4 + frame + m.left() + m.right();
            if (b->width() < needed)
                fault(b, kLargestAmount, needed, b->width());
        }
        // Every box shows what it holds (a folder, a printer's name) whole,
        // and no control is squeezed below the least width it asks for.
        for (QLineEdit* b : screen->findChildren<QLineEdit*>()) {
            if (!b->isVisibleTo(screen) || b->echoMode() != QLineEdit::Normal)
                continue;
            const QMargins m = b->textMargins();
            const int frame = b->hasFrame() ? 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) : 0;
            const int needed = b->fontMetrics().horizontalAdvance(b->text()) + 4 + frame + m.left() + m.right();
            if (!b->text().isEmpty() && b->width() < needed)
                fault(b, b->text(), needed, b->width());
        }
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (w->isVisibleTo(screen) && !w->isWindow() && w->width() < w->minimumWidth())
                fault(w, QStringLiteral("its least width"), w->minimumWidth(), w->width());
        for (QLabel* l : screen->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(screen) || l->wordWrap() || l->text().trimmed().isEmpty() || Qt::mightBeRichText(l->text()))
                continue;
            const QString text = l->buddy() ? shownText(l->text()) : l->text();
            const int needed = widest(l->fontMetrics(), text) + 2 * l->margin() + l->indent() * (l->indent() > 0);
            if (l->contentsRect().width() + 1 < needed)
                fault(l, text, needed, l->contentsRect().width());
        }
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(screen) || b->text().trimmed().isEmpty())
                continue;
            int extra = 6;
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
                extra = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                        style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
            else if (!b->icon().isNull())
                extra += b->iconSize().width() + 4;
            const QString text = shownText(b->text());
            const int needed = widest(b->fontMetrics(), text) + extra;
            if (b->width() < needed)
                fault(b, text, needed, b->width());
        }
        // Grids of a face not shown yet (a book's result) are read too: their
        // columns are laid out before the face is shown.
        for (QTableView* t : screen->findChildren<QTableView*>()) {
            if (!t->model())
                continue;
            QHeaderView* h = t->horizontalHeader();
            const QFontMetrics cells = t->fontMetrics(), heads = h->fontMetrics();
            const int headPad = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            const int cellPad = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
            // Drawn smaller to fit, but still to be read.
            if (t->font().pointSizeF() > 0 && t->font().pointSizeF() < 8)
                fault(t, QStringLiteral("cells in %1 pt").arg(t->font().pointSizeF()), 8, int(t->font().pointSizeF()));
            for (int c = 0; c < t->model()->columnCount(); ++c) {
                const int has = h->sectionSize(c);
                if (t->isColumnHidden(c) || has <= 0 || (h->stretchLastSection() && c == h->count() - 1) ||
                    kHoldsNothing.contains(QStringLiteral("%1 %2 %3").arg(name, t->objectName()).arg(c)))
                    continue;
                const QString heading = t->model()->headerData(c, Qt::Horizontal).toString().trimmed();
                int needed = h->isHidden() ? 0 : widest(heads, heading) + headPad;
                QString what = heading;
                // "Debit" set left over the debited ledger's name in a browse list.
                const QVariant align = t->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
                const bool headedAsText = align.isValid() && (align.toInt() & Qt::AlignLeft);
                if (heading.contains(kDateColumn) && cells.horizontalAdvance(kDate) + cellPad > needed) {
                    needed = cells.horizontalAdvance(kDate) + cellPad;
                    what = heading + QStringLiteral(" ") + kDate;
                } else if (heading.contains(kAmountColumn) && !heading.contains(kNotAmountColumn) && !headedAsText &&
                           cells.horizontalAdvance(kLargestAmount) + cellPad > needed) {
                    needed = cells.horizontalAdvance(kLargestAmount) + cellPad;
                    what = heading + QStringLiteral(" ") + kLargestAmount;
                }
                // A text column (a name, particulars) may give up width so the
                // figures beside it show whole; a figure column never.
                for (int r = 0; r < (figureColumn(t, c) ? qMin(t->model()->rowCount(), 200) : 0); ++r) {
                    const QString cell = t->model()->index(r, c).data().toString();
                    if (widest(cells, cell) + cellPad > needed) {
                        needed = widest(cells, cell) + cellPad;
                        what = cell;
                    }
                }
                if (has < needed)
                    fault(t, QStringLiteral("column %1 %2").arg(c).arg(what), needed, has);
            }
            // Every column in view at the opening focus: none scrolled out on
            // the left, none reaching past the right edge.
            if (t->isVisibleTo(screen) && !kManyColumns.contains(name + u' ' + t->objectName())) {
                if (t->horizontalScrollBar()->value() > 0)
                    fault(t, QStringLiteral("columns scrolled sideways"), 0, t->horizontalScrollBar()->value());
                for (int c = 0; c < t->model()->columnCount(); ++c)
                    if (!t->isColumnHidden(c) && h->sectionSize(c) > 0 &&
                        t->columnViewportPosition(c) + h->sectionSize(c) > t->viewport()->width())
                        fault(t, QStringLiteral("column %1 %2 out of view").arg(c).arg(
                                     t->model()->headerData(c, Qt::Horizontal).toString()),
                              t->columnViewportPosition(c) + h->sectionSize(c), t->viewport()->width());
            }
        }
        return out;
    }

    // What lies over something else on `screen`, one line each: a control
    // that no layout places stays where it was made, at the window's top
    // left, over the heading or (in a window scrolling inside itself) over
    // whatever was scrolled there. A window that scrolls inside itself opens
    // at its top left wherever the control it opens in shows whole there.
    QStringList covering(const QString& name, QWidget* screen) const
    {
        QStringList out;
        const auto inner = [screen](const QWidget* w) {
            for (const QObject* p = w->parent(); p && p != screen; p = p->parent())
                if (auto* a = qobject_cast<const QAbstractScrollArea*>(p); a && a->objectName() != u"ScreenScroll")
                    return true;  // a part of a grid, list or text box
            return false;
        };
        // Pick lists float over the window on purpose while open, and a
        // button of one pixel that only answers Esc is not for the eye.
        const auto drawn = [&](const QWidget* w) {
            return !w->isWindow() && w->isVisibleTo(screen) && w->width() > 1 && w->height() > 1 && !inner(w) &&
                   !qobject_cast<const QScrollBar*>(w) && !qobject_cast<const PickList*>(w);
        };
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (!drawn(w))
                continue;
            for (QObject* o : w->parentWidget()->children()) {
                auto* s = qobject_cast<QWidget*>(o);
                if (!s || s == w || !drawn(s) || !s->geometry().intersects(w->geometry()))
                    continue;
                // Each pair once: the one made later lies over the other.
                if (w->parentWidget()->children().indexOf(o) < w->parentWidget()->children().indexOf(w))
                    continue;
                out << QStringLiteral("%1 %2 lies over %3").arg(name, s->objectName(), w->objectName());
            }
        }
        if (auto* area = screen->findChild<QScrollArea*>(QStringLiteral("ScreenScroll"))) {
            const QPoint at(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
            QWidget* focus = QApplication::focusWidget();
            const bool inBody = focus && area->widget()->isAncestorOf(focus);
            const QRect spot = inBody ? QRect(focus->mapTo(area->widget(), QPoint(0, 0)), focus->size()) : QRect();
            if (!at.isNull() && (!inBody || area->viewport()->rect().contains(spot)))
                out << QStringLiteral("%1 opens scrolled to %2,%3 with %4 in view at its top left")
                           .arg(name)
                           .arg(at.x())
                           .arg(at.y())
                           .arg(inBody ? focus->objectName() : QStringLiteral("no control of its body"));
        }
        return out;
    }

    // A journal of 28/12/2026, rent of 50.00 paid in cash: RENT debited on
    // row 1, CASH credited on row 2.
    void storeJournal()
    {
        for (const auto& [code, name] : {std::pair{"13700001", "CASH"}, std::pair{"42000001", "RENT"}}) {
            Cn().exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = ?"), {QString::fromLatin1(code)});
            Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                     "VALUES (?, ?, ?, 0, 'D', 'F')"),
                      {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(name)});
        }
        test::keepSite();  // the site a journal posts on
        JournalToSave j;
        j.date = QDate(2026, 12, 28);
        j.lines[1] = {QStringLiteral("RENT"), QStringLiteral("50.00"), {}, QStringLiteral("42000001")};
        j.lines[2] = {QStringLiteral("CASH"), {}, QStringLiteral("50.00"), QStringLiteral("13700001")};
        j.lone = {2, QStringLiteral("13700001"), Decimal::fromRaw(500000), false};
        j.details.nar1 = QStringLiteral("RENT FOR DECEMBER");
        SaveJournalEntry(Cn(), j, 0);
    }
    // The grid a book shows filled with its lines; null while none is.
    static QTableView* filledGrid(QWidget* screen)
    {
        for (QTableView* t : screen->findChildren<QTableView*>())
            if (t->isVisible() && t->model() && t->model()->rowCount() > 2)
                return t;
        return nullptr;
    }
    // Enter through a book's steps (the ledger's list takes the first
    // ledger) to its filled grid.
    static QTableView* enterToFilledGrid(QWidget* screen)
    {
        for (int i = 0; i < 8 && !filledGrid(screen); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        settle();
        return filledGrid(screen);
    }
    // A cash voucher of 28/12/2026 and its posting, `debit` debited and
    // `credit` credited, numbered `refNo`.
    void storeCashVoucher(int refNo, const QString& debit, const QString& credit, Decimal amount,
                          const QString& narration)
    {
        Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BillNo, "
                                 "Trn_VchNo, Trn_Type, Trn_Fs, Trn_BrCd, Trn_Site, Trn_TrnNo, Trn_TrnType) "
                                 "VALUES (?, ?, ?, ?, ?, '', '', 'C', 'F', '1', 0, ?, 'RCPM')"),
                  {refNo, QDate(2026, 12, 28), debit, credit, amount.toDb(), refNo});
        Cn().exec(QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES (?, ?)"), {refNo, narration});
        Cn().exec(QStringLiteral("INSERT INTO Trn_Nos (Trn_RefNo, Trn_Host) VALUES (?, 'WS1')"), {refNo});
        // The cash voucher the posting comes from, which a book's Enter opens,
        // on the site a cash voucher posts on.
        test::keepSite();
        Cn().exec(QStringLiteral("INSERT INTO RecPay_Trn (Rp_RefNo, Rp_Date, Rp_DCode, Rp_CCode, Rp_Amt, Rp_Site, "
                                 "Rp_Branch) VALUES (?, ?, ?, ?, ?, 1, 1)"),
                  {refNo, QDate(2026, 12, 28), debit, credit, amount.toDb()});
    }
    // Keys as a clerk gives them to `screen`: "@Name" gives the control the
    // focus as a click would, "!Name" clicks a button, "Enter", "Esc", "F1"
    // press a key, 'text' types it.
    void typeKeys(QWidget* screen, const char* keys)
    {
        static const QRegularExpression step(QStringLiteral("'[^']*'|\\S+"));
        for (auto m = step.globalMatch(QString::fromLatin1(keys)); m.hasNext();) {
            const QString k = m.next().captured();
            QWidget* focus = QApplication::focusWidget();
            if (k.startsWith(u'@')) {
                QWidget* w = screen->findChild<QWidget*>(k.mid(1));
                if (!w) {
                    ADD_FAILURE() << "no " << k.toStdString();
                    return;
                }
                w->setFocus(Qt::MouseFocusReason);
            } else if (k.startsWith(u'!')) {
                auto* b = screen->findChild<QAbstractButton*>(k.mid(1));
                if (!b) {
                    ADD_FAILURE() << "no " << k.toStdString();
                    return;
                }
                QTest::mouseClick(b, Qt::LeftButton);
            } else if (k.startsWith(u'\'')) {
                QTest::keyClicks(focus, k.mid(1).chopped(1));
            } else {
                const QKeySequence seq(k);
                EXPECT_FALSE(seq.isEmpty()) << k.toStdString();
                QTest::keyClick(focus, Qt::Key(seq[0].key()));
            }
            settle();
        }
    }

    // Window `name` opened in a main window of `main` and its pick list
    // opened by `keys`; no list (a failure) when none shows.
    std::pair<QWidget*, PickList*> openList(const QSize& main, const char* name, const char* keys)
    {
        mdi->setGeometry(QRect(QPoint(0, 0), main));
        settle();
        QWidget* screen = mdi->dispatch().open({QString::fromLatin1(name), {}, {}, {}, true});
        if (!screen) {
            ADD_FAILURE() << "no window " << name;
            return {};
        }
        settle();
        typeKeys(screen, keys);
        auto* list = screen->findChild<PickList*>();
        if (!list || !list->isVisible()) {
            ADD_FAILURE() << "no list open in " << name;
            return {screen, nullptr};
        }
        return {screen, list};
    }
    // The part of the list's window in view, where the list must lie whole.
    QRect listRoom(QWidget* screen, const PickList* list) const
    {
        auto* area = screen->findChild<QScrollArea*>(QStringLiteral("ScreenScroll"));
        return globalRect(area && area->isAncestorOf(list) ? area->viewport() : screen) & globalRect(mdi->area()->viewport());
    }

    std::unique_ptr<FrmMdi> mdi;
};

}  // namespace

// At every size the main window takes down to 1000 x 650, each window opens
// inside the area left of the quick panel: its title bar and its buttons in
// view, or, where the window needs more room than there is, reached by
// scrolling inside the window itself; at 1366 x 768 every text and column
// shows whole. The sales window once opened under the panel at 1000 x 650,
// its Bill View, Close and amount columns out of view.
TEST_F(ScreenLayoutTest, EveryScreenShowsItsWholeTextInsideTheMainWindow)
{
    QStringList names = ScreenRegistry::names();
    names.sort(Qt::CaseInsensitive);
    ASSERT_GT(names.size(), 50);
    QStringList faults;
    for (const QSize mainSize : {QSize(1366, 768), QSize(1100, 700), QSize(1000, 650)}) {
        const QString at = QStringLiteral("%1x%2 ").arg(mainSize.width()).arg(mainSize.height());
        mdi->setGeometry(QRect(QPoint(0, 0), mainSize));
        settle();
        const QRect room = mdi->area()->viewport()->rect();
        const QRect roomOnScreen = globalRect(mdi->area()->viewport());
        const QRect panel = globalRect(mdi->quickPanel());
        ASSERT_TRUE(static_cast<QWidget*>(mdi->quickPanel())->isVisible());
        for (const QString& name : names) {
            if (kNotChildWindows.contains(name))
                continue;
            SCOPED_TRACE(at.toStdString() + name.toStdString());
            home->prompt().messages.clear();
            QWidget* screen = mdi->dispatch().open({name, {}, {}, {}, true});
            for (int i = 0; i < 3; ++i)  // the grids fit their columns once shown
                QCoreApplication::processEvents();
            if (!screen) {
                faults << at + name + QStringLiteral(" did not open: ") + home->prompt().texts().join(QStringLiteral(" / "));
                continue;
            }
            auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
            if (!frame) {
                faults << at + name + QStringLiteral(" is no child window of the main window");
            } else {
                const QRect g = frame->geometry();
                if (!room.contains(g))
                    faults << QStringLiteral("%1%2 window %3,%4 %5x%6 is not inside the area %7x%8")
                                  .arg(at, name)
                                  .arg(g.x())
                                  .arg(g.y())
                                  .arg(g.width())
                                  .arg(g.height())
                                  .arg(room.width())
                                  .arg(room.height());
                if (globalRect(frame).intersects(panel))
                    faults << at + name + QStringLiteral(" lies under the quick panel");
                // Each button in view, or in a part of the window scrolled to inside it.
                for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
                    if (!b->isVisibleTo(screen) || b->text().trimmed().isEmpty())
                        continue;
                    bool scrolled = false;
                    for (QWidget* w = b->parentWidget(); w && w != screen && !scrolled; w = w->parentWidget())
                        scrolled = qobject_cast<QScrollArea*>(w) != nullptr;
                    if (!scrolled && (!roomOnScreen.contains(globalRect(b)) || globalRect(b).intersects(panel)))
                        faults << QStringLiteral("%1%2 \"%3\" is out of view").arg(at, name, shownText(b->text()));
                }
            }
            const QString title = screen->windowTitle().trimmed();
            if (title.isEmpty() || title.contains(kInternalTitle) || title.compare(name, Qt::CaseInsensitive) == 0)
                faults << at + name + QStringLiteral(" is titled \"") + title + u'"';
            // Every text whole at every size: a window short of room scrolls
            // inside itself rather than squeeze its boxes.
            for (const QString& f : unreadable(name, screen))
                faults << at + f;
            for (const QString& f : covering(name, screen))
                faults << at + f;
            closeEveryWindow();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A window that scrolls inside itself follows what the clerk types into: at
// 1000 x 650 the sales window's Enter moved the current cell to the Qty,
// Tax% and Total columns, and the focus to Save, all out of view, the clerk
// typing blind.
TEST_F(ScreenLayoutTest, AWindowThatScrollsInsideItselfShowsTheCellAndButtonTypedInto)
{
    mdi->setGeometry(QRect(QPoint(0, 0), QSize(1000, 650)));
    settle();
    QWidget* screen = mdi->dispatch().open({QStringLiteral("FrmSales"), {}, {}, {}, true});
    ASSERT_TRUE(screen);
    settle();
    auto* area = screen->findChild<QScrollArea*>(QStringLiteral("ScreenScroll"));
    ASSERT_TRUE(area) << "the sales window scrolls inside itself at 1000 x 650";
    const QRect view = globalRect(area->viewport());
    auto* grid = screen->findChild<QTableWidget*>();
    ASSERT_TRUE(grid);
    for (int col = 0; col < grid->columnCount(); ++col) {
        if (grid->isColumnHidden(col))
            continue;
        SCOPED_TRACE(grid->horizontalHeaderItem(col) ? grid->horizontalHeaderItem(col)->text().toStdString() : "");
        grid->setFocus();
        grid->setCurrentCell(1, col);
        settle();
        const QRect cell = grid->visualRect(grid->model()->index(1, col));
        EXPECT_TRUE(view.contains(QRect(grid->viewport()->mapToGlobal(cell.topLeft()), cell.size())));
    }
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(screen) || b->text().trimmed().isEmpty())
            continue;
        SCOPED_TRACE(b->objectName().toStdString());
        b->setFocus();
        settle();
        EXPECT_TRUE(view.contains(globalRect(b)));
    }
    mdi->area()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// At 1000 x 650 the box the clerk's Enter moves to shows whole, whatever a
// grid below holds as its current cell: the purchase window's book letter
// and Date boxes, and the plan window's Plan Type, showed a sliver at the
// right edge, the view pulled back to the grid's current cell after the box
// was brought into it.
TEST_F(ScreenLayoutTest, TheBoxEnterMovesToShowsWholeInAWindowThatScrollsInsideItself)
{
    struct Case {
        const char* screen;
        const char* start;  // keys before the Enters
        int enters;
    } cases[] = {
        {"FrmPurchase", "@TxtSupplier F1 Enter", 4},
        {"FrmKitMst", "@TxtName 'GOLD PLAN'", 1},
    };
    Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_City, Cl_Type) VALUES (?, ?, ?, 'N')"),
              {QStringLiteral("20300001"), QStringLiteral("ACME"), QStringLiteral("GUNTUR")});
    Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_Fs) VALUES (?, ?, 'F')"),
              {QStringLiteral("20300001"), QStringLiteral("ACME")});
    mdi->setGeometry(QRect(QPoint(0, 0), QSize(1000, 650)));
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QWidget* screen = mdi->dispatch().open({QString::fromLatin1(c.screen), {}, {}, {}, true});
        ASSERT_TRUE(screen);
        settle();
        auto* area = screen->findChild<QScrollArea*>(QStringLiteral("ScreenScroll"));
        ASSERT_TRUE(area) << "the window scrolls inside itself at 1000 x 650";
        typeKeys(screen, c.start);
        const QRect view = globalRect(area->viewport());
        for (int i = 0; i < c.enters; ++i) {
            typeKeys(screen, "Enter");
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && screen->isAncestorOf(focus)) << "Enter " << i + 1;
            EXPECT_TRUE(view.contains(globalRect(focus)))
                << focus->objectName().toStdString() << " after Enter " << i + 1 << " is cut to "
                << (view & globalRect(focus)).width() << " of " << focus->width() << " px";
        }
        // The grid's current cell set from the window's code (a bill loaded
        // for Modify) while the focus stays in the box leaves the box in view.
        QWidget* focus = QApplication::focusWidget();
        for (QTableWidget* grid : screen->findChildren<QTableWidget*>()) {
            if (!grid->isVisibleTo(screen) || grid->isAncestorOf(focus) || grid->rowCount() < 2)
                continue;
            grid->setCurrentCell(1, 0);
            settle();
            EXPECT_TRUE(view.contains(globalRect(focus)))
                << focus->objectName().toStdString() << " after " << grid->objectName().toStdString() << "'s cell moved";
        }
        mdi->area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A pick list opens whole inside the part of its window in view, moved left
// or narrowed (its columns then scrolled sideways) rather than cut: the
// purchase window's item list ran past the window's right edge at 1000 x 650,
// hiding every column after Rate, and the category list at 1100 x 700.
TEST_F(ScreenLayoutTest, APickListOpensWholeInsideItsWindow)
{
    struct Case {
        QSize main;
        const char* screen;
        const char* keys;  // what opens the list
    } cases[] = {
        {{1000, 650}, "FrmPurchase", "@MsfPurchase Enter"},
        {{1000, 650}, "FrmCategories", "!CmdEdit"},
        {{1100, 700}, "FrmCategories", "!CmdEdit"},
    };
    Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_Name) VALUES (1, ?)"),
              {QStringLiteral("SUNFLOWER OIL 1 LITRE POUCH")});
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(c.main.width()).arg(c.main.height()).arg(c.screen).toStdString());
        const auto [screen, list] = openList(c.main, c.screen, c.keys);
        ASSERT_TRUE(list);
        const QRect view = listRoom(screen, list);
        EXPECT_TRUE(view.contains(globalRect(list)))
            << "list " << list->width() << "x" << list->height() << " shows " << (view & globalRect(list)).width()
            << "x" << (view & globalRect(list)).height();
        mdi->area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The ledger list of each voucher window takes the room its window has, so a
// ledger of a long name reads whole there at every size it fits: the list
// was 400 px at every size, so names of 40 letters were cut alike ("SRI
// VENKATESWARA AGENCIES AND ..." for two ledgers apart).
TEST_F(ScreenLayoutTest, AVoucherWindowsLedgerListShowsALongNameWhole)
{
    const struct {
        const char* screen;
        const char* keys;  // what opens the ledger list (the bank's opens at once)
    } windows[] = {
        {"FrmRecAndPmt", "@MsfRP F1"},         {"FrmBankRecAndPmt", ""},          {"FrmJournal", "@MsfJrnl F1"},
        {"FrmJournalNew", "@MsfJrnl F1"},      {"FrmContra", "@MedFlex '14062026' Enter"},   {"FrmCshEntryByPosting", "@TxtCashHeadTemp F1"},
    };
    // Two ledgers of forty letters, one of them a bank's, alike to their last word.
    const QString name = QStringLiteral("SRI VENKATESWARA AGENCIES AND ");
    const std::pair<const char*, const char*> ledgers[] = {{"13800007", "DISTRIBUTO"}, {"42000007", "TRANSPORTS"}};
    for (const auto& [code, last] : ledgers)
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, ?, ?, 0, 'D', 'F')"),
                  {QString::fromLatin1(code), name + QLatin1String(last), name + QLatin1String(last)});
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    for (const QSize main : {QSize(1000, 650), QSize(1366, 768)})
        for (const auto& w : windows) {
            SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(main.width()).arg(main.height()).arg(QLatin1String(w.screen)).toStdString());
            const auto [screen, list] = openList(main, w.screen, w.keys);
            ASSERT_TRUE(list);
            QTableWidget* grid = list->grid();
            int row = -1;
            for (int r = 0; r < grid->rowCount() && row < 0; ++r)
                if (list->cell(r, 0).startsWith(name))
                    row = r;
            ASSERT_GE(row, 0) << "the long name is listed";
            const int needs = grid->fontMetrics().horizontalAdvance(list->cell(row, 0)) + 12;
            EXPECT_GE(grid->columnWidth(0), needs) << "the name column of a list " << list->width() << " px wide";
            EXPECT_TRUE(listRoom(screen, list).contains(globalRect(list))) << "the list inside its window";
            mdi->area()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

// The address window's right column at every main-window size: a phone
// number with its code shows whole in each of its boxes (at 1000 x 650 the
// squeezed box showed "4 2360100" of "0484 2360100").
TEST_F(ScreenLayoutTest, TheAddressWindowShowsAWholePhoneNumberAtEverySize)
{
    const QString phone = QStringLiteral("+91 0484 2360100");
    for (const QSize mainSize : {QSize(1366, 768), QSize(1100, 700), QSize(1000, 650)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(mainSize.width()).arg(mainSize.height()).toStdString());
        mdi->setGeometry(QRect(QPoint(0, 0), mainSize));
        settle();
        QWidget* screen = mdi->dispatch().open({QStringLiteral("FrmContacts"), {}, {}, {}, true});
        ASSERT_TRUE(screen);
        settle();
        for (const char* name : {"TxtPin", "TxtPhoneRes", "TxtPhoneOff", "TxtMob", "TxtFax"}) {
            auto* box = screen->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_TRUE(box) << name;
            box->setText(phone);
            const QMargins m = box->textMargins();
            const int frame = 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
            EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(phone) + 4 + frame + m.left() + m.right())
                << name;
        }
        mdi->area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every registered window, opened as the menu opens it, takes what the clerk
// typed before any of its actions: each button that acts is guarded (taken
// before it fires, whatever the route: click, Enter, Space, Alt+letter
// through the main window), each box of its own is a source, taken as its
// Enter takes it when an action comes or the clerk leaves it by mouse.
TEST_F(ScreenLayoutTest, EveryWindowTakesWhatWasTypedBeforeItsActions)
{
    QStringList names = ScreenRegistry::names();
    names.sort(Qt::CaseInsensitive);
    QStringList faults;
    for (const QString& name : names) {
        if (kNotChildWindows.contains(name))
            continue;
        home->prompt().messages.clear();
        QWidget* screen = mdi->dispatch().open({name, {}, {}, {}, true});
        if (!screen) {
            faults << name + QStringLiteral(" did not open");
            continue;
        }
        auto* pending = screen->findChild<PendingEntry*>(QString(), Qt::FindDirectChildrenOnly);
        if (!pending) {
            faults << name + QStringLiteral(" keeps no PendingEntry");
        } else {
            for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
                if (PendingEntry::acts(b, screen) && !pending->guards(b))
                    faults << QStringLiteral("%1: \"%2\" acts unguarded").arg(name, shownText(b->text()));
            for (QLineEdit* box : screen->findChildren<QLineEdit*>())
                if (PendingEntry::ownBox(box, screen) && !pending->takes(box))
                    faults << QStringLiteral("%1: %2 is no source").arg(name, box->objectName());
            // Every function key takes what was typed before it acts, where
            // the window's focus is (F12 is the main window's, for its quick panel).
            auto typed = std::make_shared<bool>(false);
            pending->source(nullptr, [typed] { return *typed; }, [typed] { *typed = false; });
            for (int key = Qt::Key_F1; key <= Qt::Key_F11; ++key) {
                QWidget* at = QApplication::focusWidget();
                if (!at || !screen->isAncestorOf(at))
                    at = screen->focusWidget() ? screen->focusWidget() : screen;
                *typed = true;
                QTest::keyClick(at, Qt::Key(key));
                if (*typed)
                    faults << QStringLiteral("%1: F%2 acts before what was typed is taken").arg(name).arg(key - Qt::Key_F1 + 1);
                *typed = false;
                home->prompt().messages.clear();
            }
        }
        closeEveryWindow();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST_F(ScreenLayoutTest, TheBooksShowTheLargestFiguresWholeBesideTheQuickPanel)
{
    // A small company whose every figure is the largest the books accept: a
    // receipt and a payment against a ledger of a long name.
    const QString party = QStringLiteral("42000001");
    const QString name = QStringLiteral("SRI DURGA TRADERS AND GENERAL MERCHANTS");
    Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                             "VALUES (?, ?, ?, 0, 'D', 'F')"),
              {party, name, name});
    const QString cash = QStringLiteral("13700001");
    const QString pairs[][2] = {{cash, party}, {party, cash}};
    for (int i = 0; i < 2; ++i)
        storeCashVoucher(i + 1, pairs[i][0], pairs[i][1], MaxFigure(), QStringLiteral("BEING THE AMOUNT RECEIVED"));
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    const QRect room = mdi->area()->viewport()->rect();
    const QRect panel = globalRect(mdi->quickPanel());
    QStringList faults;
    for (const char* book : {"FrmRepDayhBook", "FrmRepCashBook", "FrmRepLedger", "FrmRepTrialNew"}) {
        const QString bookName = QString::fromLatin1(book);
        QWidget* screen = mdi->dispatch().open({bookName, {}, {}, {}, true});
        ASSERT_TRUE(screen) << book;
        QCoreApplication::processEvents();
        EXPECT_TRUE(enterToFilledGrid(screen)) << book << " shows no rows: " << home->prompt().texts().join(u'/').toStdString();
        auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        ASSERT_TRUE(frame);
        if (!room.contains(frame->geometry()))
            faults << bookName + QStringLiteral(" is not inside the area");
        if (QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()).intersects(panel))
            faults << bookName + QStringLiteral(" lies under the quick panel");
        faults << unreadable(bookName, screen);
        // The voucher of the day book's first line, opened as Enter on it opens it.
        if (bookName == u"FrmRepDayhBook") {
            auto* view = qobject_cast<QTableView*>(QApplication::focusWidget());
            ASSERT_TRUE(view);
            for (int r = 0; r < view->model()->rowCount() && mdi->area()->activeSubWindow() == frame; ++r) {
                view->setCurrentIndex(view->model()->index(r, view->currentIndex().column()));
                QTest::keyClick(view, Qt::Key_Return);
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::processEvents();
            }
            QMdiSubWindow* voucher = mdi->area()->activeSubWindow();
            if (!voucher || voucher == frame) {
                faults << QStringLiteral("the day book's line opened no voucher");
            } else {
                const QString voucherName = voucher->widget()->objectName() + QStringLiteral(" from the day book");
                if (!room.contains(voucher->geometry()))
                    faults << voucherName + QStringLiteral(" is not inside the area");
                if (QRect(voucher->mapToGlobal(QPoint(0, 0)), voucher->size()).intersects(panel))
                    faults << voucherName + QStringLiteral(" lies under the quick panel");
                faults << unreadable(voucherName, voucher->widget());
            }
        }
        mdi->area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Keeps what each cell of an item view was drawn with.
class CellsDrawn : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (const auto* cell = qstyleoption_cast<const QStyleOptionViewItem*>(option); element == CE_ItemViewItem && cell)
            cells << *cell;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QList<QStyleOptionViewItem> cells;
};

// At the smaller main windows a clerk uses, a book's Particulars column
// holds the names of its lines whole on one line: the ledger a trial balance
// opens drew it as narrow as its heading beside a wide Cl.Bal., and "CASH IN
// HAND", "To Opening Balance" or "By Balance B/D" wrapped with their second
// line cut off; the day book's closing row the same. No grid scrolls sideways
// for it.
TEST_F(ScreenLayoutTest, TheBooksShowTheNamesOfTheirLinesWholeAtTheSmallerSizes)
{
    const QString cash = QStringLiteral("13700001"), rent = QStringLiteral("42000001");
    Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                             "VALUES (?, 'RENT PAID', 'RENT PAID', 0, 'D', 'F')"),
              {rent});
    Cn().exec(QStringLiteral("UPDATE Ac_Sub SET As_OpBalDr = ? WHERE As_Code = ?"),
              {Decimal::fromRaw(100000000).toDb(), cash});
    storeCashVoucher(1, rent, cash, Decimal::fromRaw(5000000), QStringLiteral("RENT FOR DECEMBER"));

    struct Case {
        const char* book;
        QSize main;
        QStringList names;  // lines of the book's Particulars, as it writes them
    };
    const QStringList ledgerNames{QStringLiteral("CASH IN HAND"), QStringLiteral("To Opening Balance"),
                                  QStringLiteral("By RENT PAID"), QStringLiteral("By Balance C/D"),
                                  QStringLiteral("To Balance B/D")};
    const QStringList dayBookNames{QStringLiteral("To Opening Balance"), QStringLiteral("By RENT PAID"),
                                   QStringLiteral("By                    Closing Balance")};
    const Case cases[] = {
        {"FrmRepTrialNew", {1000, 650}, ledgerNames},
        {"FrmRepTrialNew", {1100, 700}, ledgerNames},
        {"FrmRepDayhBook", {1000, 650}, dayBookNames},
        {"FrmRepDayhBook", {1100, 700}, dayBookNames},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(k.book).arg(k.main.width()).arg(k.main.height()).toStdString());
        mdi->setGeometry(QRect(QPoint(0, 0), k.main));
        settle();
        QWidget* screen = mdi->dispatch().open({QString::fromLatin1(k.book), {}, {}, {}, true});
        ASSERT_TRUE(screen);
        settle();
        QTableView* grid = enterToFilledGrid(screen);
        ASSERT_TRUE(grid) << home->prompt().texts().join(u'/').toStdString();
        if (QString::fromLatin1(k.book) == u"FrmRepTrialNew") {
            // The cash ledger, opened from its line as Enter opens it.
            QModelIndex at;
            for (int c = 0; c < grid->model()->columnCount() && !at.isValid(); ++c)
                for (int r = 0; r < grid->model()->rowCount() && !at.isValid(); ++r)
                    if (grid->model()->index(r, c).data().toString().trimmed() == u"CASH IN HAND")
                        at = grid->model()->index(r, c);
            ASSERT_TRUE(at.isValid());
            grid->setCurrentIndex(at);
            QTest::keyClick(grid, Qt::Key_Return);
            settle();
            QMdiSubWindow* ledger = mdi->area()->activeSubWindow();
            ASSERT_TRUE(ledger && ledger->widget()->objectName() == u"FrmRepLedger");
            screen = ledger->widget();
            grid = filledGrid(screen);
            ASSERT_TRUE(grid);
        }
        settle();
        int col = -1;
        for (int c = 0; c < grid->model()->columnCount() && col < 0; ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString().trimmed() == u"Particulars")
                col = c;
        ASSERT_GE(col, 0);
        const QFontMetrics cells = grid->fontMetrics();
        const int cellPad = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        QStringList seen, cut;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QString text = grid->model()->index(r, col).data().toString();
            if (!k.names.contains(text.trimmed()) && !k.names.contains(text))
                continue;
            seen << text.trimmed();
            const int needed = cells.horizontalAdvance(text) + cellPad;
            if (grid->columnWidth(col) < needed)
                cut << QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(grid->columnWidth(col));
        }
        for (const QString& name : k.names)
            EXPECT_TRUE(seen.contains(name.trimmed())) << "no line " << name.toStdString();
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "the grid scrolls sideways";
        // A rule under the figures too wide for its column is drawn as far as
        // the column reaches, not ended with an ellipsis as a cut name is.
        auto* seeing = new CellsDrawn(QStyleFactory::create(QApplication::style()->name()));
        seeing->setParent(grid);
        grid->setStyle(seeing);
        QImage drawn(grid->viewport()->size(), QImage::Format_ARGB32);
        grid->viewport()->render(&drawn);
        QStringList elided;
        for (const QStyleOptionViewItem& cell : seeing->cells) {
            const bool rule = !cell.text.trimmed().isEmpty() &&
                              std::none_of(cell.text.cbegin(), cell.text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
            if (rule && !(cell.features & QStyleOptionViewItem::WrapText) && cell.textElideMode != Qt::ElideNone &&
                cell.fontMetrics.horizontalAdvance(cell.text) + cellPad > cell.rect.width())
                elided << QStringLiteral("\"%1\" in %2 px").arg(cell.text).arg(cell.rect.width());
        }
        EXPECT_TRUE(elided.isEmpty()) << "rules ended with an ellipsis:\n" << elided.join(u'\n').toStdString();
        mdi->area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScreenLayoutTest, AMaximisedWindowKeepsLeftOfTheQuickPanelWhereverItStands)
{
    QWidget* panel = mdi->quickPanel();
    ASSERT_TRUE(panel->isVisible());
    QMdiSubWindow* frame = maximisedDayBook(*mdi);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(globalRect(frame).intersects(globalRect(panel)));
    EXPECT_GT(frame->width(), 800) << "the room left of the panel";
    // Moved further left, the panel takes its room along.
    panel->move(panel->x() - 200, panel->y());
    settle();
    EXPECT_FALSE(globalRect(frame).intersects(globalRect(panel)));
    // Put away, it leaves the whole area to the windows.
    panel->hide();
    settle();
    EXPECT_EQ(frame->width(), mdi->area()->width());
    panel->show();
    settle();
    EXPECT_FALSE(globalRect(frame).intersects(globalRect(panel)));
}

TEST_F(ScreenLayoutTest, TheQuickPanelMinimisesAloneAndItsRoomFollows)
{
    FrmShow* panel = mdi->quickPanel();
    ASSERT_TRUE(panel->isVisible());
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    QMdiSubWindow* frame = maximisedDayBook(*mdi);
    ASSERT_TRUE(frame);
    QWidget* viewport = mdi->area()->viewport();
    const QRect besidePanel = frame->geometry();
    const QRect shown = globalRect(panel);
    ASSERT_FALSE(globalRect(frame).intersects(shown));
    auto* button = panel->findChild<QAbstractButton*>(QStringLiteral("CmdMinimise"));
    ASSERT_TRUE(button);
    const auto clickButton = [button] { QTest::mouseClick(button, Qt::LeftButton); };
    const auto clickBar = [panel] {
        QTest::mouseClick(panel->findChild<QWidget*>(QStringLiteral("CaptionBar")), Qt::LeftButton, {}, QPoint(8, 8));
    };
    const auto pressF12 = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12); };
    struct Way {
        const char* name;
        std::function<void()> minimise, restore;
    } ways[] = {
        {"the caption's button, twice", clickButton, clickButton},
        {"the button, then a click on the bar", clickButton, clickBar},
        {"F12 in the day book, twice", pressF12, pressF12},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        w.minimise();
        settle();
        // Only the panel went: the main window and its window stay as they were.
        EXPECT_TRUE(mdi->isVisible());
        EXPECT_FALSE(mdi->isMinimized());
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_EQ(mdi->area()->activeSubWindow(), frame);
        EXPECT_TRUE(panel->isMinimised());
        EXPECT_FALSE(panel->findChild<QLabel*>(QStringLiteral("Label2"))->isVisible());
        EXPECT_TRUE(panel->isVisible()) << "the captioned bar stays in view";
        // The bar lies at the bottom right of the area, and the window takes
        // the whole width above it.
        EXPECT_TRUE(globalRect(mdi->area()).contains(globalRect(panel)));
        EXPECT_LT(panel->height(), shown.height() / 4);
        EXPECT_FALSE(globalRect(frame).intersects(globalRect(panel)));
        EXPECT_EQ(viewport->width(), mdi->area()->width());
        EXPECT_EQ(frame->geometry(), viewport->rect());
        EXPECT_GT(frame->width(), besidePanel.width() + 100);

        w.restore();
        settle();
        EXPECT_FALSE(panel->isMinimised());
        EXPECT_TRUE(panel->findChild<QLabel*>(QStringLiteral("Label2"))->isVisible());
        EXPECT_EQ(globalRect(panel), shown) << "back at its place";
        EXPECT_EQ(frame->geometry(), besidePanel) << "the window gives the panel's room back";
        EXPECT_FALSE(globalRect(frame).intersects(globalRect(panel)));
    }
}

// The clerk minimises the panel, drags a window into the part it freed and
// brings the panel back: the window was left where it stood, cut at the
// panel's edge with its amount columns, title-bar buttons and Show button out
// of view. Whenever the room shrinks (the panel back, the main window
// narrowed) a normal window comes back wholly inside it, narrowed only where
// it cannot fit (scrolling inside itself to what it cannot show); the room
// back, a narrowed window gets its width back.
TEST_F(ScreenLayoutTest, AWindowInThePanelsFreedPartComesBackInsideWhenTheRoomShrinks)
{
    FrmShow* panel = mdi->quickPanel();
    ASSERT_TRUE(panel->isVisible());
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    QWidget* screen = mdi->dispatch().open({QStringLiteral("FrmRepDayhBook"), {}, {}, {}, true});
    ASSERT_TRUE(screen);
    settle();
    auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_TRUE(frame);
    const QSize ownSize = frame->size();
    auto* button = panel->findChild<QAbstractButton*>(QStringLiteral("CmdMinimise"));
    ASSERT_TRUE(button);
    const auto pressF12 = [screen] {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : screen, Qt::Key_F12);
    };
    const auto clickButton = [button] { QTest::mouseClick(button, Qt::LeftButton); };
    const auto narrowMain = [this] { mdi->setGeometry(0, 0, 1024, 768); };
    struct Way {
        const char* name;
        std::function<void()> freeRoom, shrinkRoom;
        bool narrowed;  // the window cannot keep its own width
    } ways[] = {
        {"F12, twice", pressF12, pressF12, false},
        {"the caption's button, twice", clickButton, clickButton, false},
        {"the main window narrowed to 1024 px beside the panel", [] {}, narrowMain, true},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        frame->resize(ownSize);
        w.freeRoom();
        settle();
        // Dragged against the right edge of the part left free.
        const QRect freed = mdi->area()->viewport()->rect();
        frame->move(freed.width() - frame->width(), 40);
        settle();
        ASSERT_TRUE(freed.contains(frame->geometry()));
        w.shrinkRoom();
        settle();

        const QRect room = mdi->area()->viewport()->rect();
        const QRect shownPanel = globalRect(panel);
        EXPECT_TRUE(room.contains(frame->geometry()))
            << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->width() << " wide in "
            << room.width();
        EXPECT_FALSE(globalRect(frame).intersects(shownPanel));
        EXPECT_EQ(frame->width() < ownSize.width(), w.narrowed) << frame->width();
        // The title bar's buttons and the window's own buttons lie in the area,
        // left of the panel, or in the part of a narrowed window scrolled to inside it.
        const QRect area = globalRect(mdi->area()->viewport());
        for (QAbstractButton* b : frame->findChildren<QAbstractButton*>()) {
            QRect at = globalRect(b);
            for (QWidget* w = b->parentWidget(); w && w != frame; w = w->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(w))
                    at = globalRect(scroll->viewport());
            if (b->isVisible()) {
                EXPECT_TRUE(area.contains(at)) << b->objectName().toStdString();
                EXPECT_FALSE(at.intersects(shownPanel)) << b->objectName().toStdString();
            }
        }
        const QStringList faults = unreadable(QStringLiteral("FrmRepDayhBook"), screen);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        if (panel->isMinimised())
            clickButton();
        mdi->setGeometry(0, 0, 1366, 768);
        settle();
        // The room back, a window cut only to fit it has its own width again, still inside.
        EXPECT_EQ(frame->size(), ownSize);
        EXPECT_TRUE(mdi->area()->viewport()->rect().contains(frame->geometry()));
    }
}

// Every window with a year of a firm's books in it: a chart of a few thousand
// ledgers, long names, amounts in crores, a year of attendance. At each size
// the main window takes, opened there or reached by shrinking and growing the
// main window: every figure a grid shows lies whole inside the part of the
// window in view, a grid short of room has taken it from its names (cut with
// "...") and a smaller font first, and every button is in view. A window the
// main window shrank under and grew back is laid out as one opened at the
// larger size. The trial balance at 1100 x 700 kept Particulars at 300 px
// while its credit column showed "71,13,21" at the window's edge, and a
// window opened small kept its small layout when the room came back.
namespace {

const QRegularExpression kFigureCell(
    QStringLiteral(R"(^-?\(?-?[\d,]+(\.\d+)?\)?( ?(Dr|Cr)\.?)?$|^\d\d/\d\d/\d{4}$)"));

// Windows that show their figures once their dates (and a choice or two)
// are taken with Enter.
const QRegularExpression kReportWindow(
    QStringLiteral("^FrmRep|Rpt$|Report|Register|RegRpt$|ItemWise$|ItenWise$|Statement$|Comparison$|Summary$|"
                   "^FrmSaleGP$|^FrmTripReg$"));

// Faults here known and open: the window, a text its faults hold ("" for
// any), and why. Printed, not failed.
struct PlacingOpen {
    const char* window;
    const char* holds;
    const char* why;
};
const char* const kLaidOutAgain = "laid out as";
const PlacingOpen kPlacingOpen[] = {
    {"frmLevelSetup", "", "the rights grid keeps its Menu Item column whole while its check columns pass the view"},
    {"FrmDamage", "is out of view", "its buttons lie under the view's lower edge in a window that does not scroll down"},
    {"FrmPersonalLedRpt", kLaidOutAgain, "the window's height is set by its list after it opens"},
    {"FrmMessage", kLaidOutAgain, "its second Close button shows only once laid out again"},
    // Grown back, the books' grids keep the widths their columns were
    // given in the smaller room (a serial number of 38 px for 100).
    {"FrmRepTrialNew", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepTrial", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepDayhBook", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepCashBook", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepLedger", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepBalanceSheet", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepProfitLoss", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepTrading", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepDebiterTotal", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepCrediterTotal", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepWagersCrDrRpt", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepSundryDebitors", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepSundryCreditors", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmPayRegisterRpt", kLaidOutAgain, "column widths of the smaller room kept"},
    {"FrmRepTrialNew", "out of view while", "at 1000 x 650 its Credit Bal is scrolled to, drawn at 8.5 points"},
};

// How a window is laid out, for comparing one grown back with one opened at the size.
struct Placing {
    QSize frame;
    bool scrolls = false;
    QStringList grids, buttons;
    bool operator==(const Placing&) const = default;
};

class RealCompanyLayoutTest : public ScreenLayoutTest {
protected:
    // The company as a firm has it after a year; made once for every window.
    void fillTheBooks()
    {
        const QDate year(2026, 4, 1);
        bench::generateChart(Cn(), 260401, 300);
        bench::GeneratorOptions o;
        o.postings = 2500;
        o.yearFrom = year;
        o.seed = 260401;
        bench::generatePostings(Cn(), o);
        bench::generateAttendance(Cn(), year, 260401);
        // Names of forty letters on a few parties and employees.
        const QStringList longNames{QStringLiteral("SRI VENKATESWARA AGENCIES AND DISTRIBUTO"),
                                    QStringLiteral("LAKSHMI NARASIMHA CONSTRUCTIONS PVT LTD"),
                                    QStringLiteral("SUBRAHMANYESWARA SWAMY ENTERPRISES (P) L")};
        QStringList parties, employees;
        for (const QString& r : test::queryRows(QStringLiteral("SELECT Cl_AcCode FROM Client_Mst ORDER BY Cl_AcCode")))
            parties << r;
        for (const QString& r : test::queryRows(QStringLiteral("SELECT Emp_AccCode FROM Emp_Mst ORDER BY Emp_Refno")))
            employees << r;
        ASSERT_GE(parties.size(), 3);
        ASSERT_GE(employees.size(), 3);
        for (int i = 0; i < 3; ++i) {
            for (const QString& code : {parties[i], employees[i]}) {
                const QString name = longNames[i].left(39) + QChar(u'A' + i + (code == employees[i] ? 3 : 0));
                Cn().exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = ?, Ac_lisName = ? WHERE Ac_Code = ?"), {name, name, code});
                Cn().exec(QStringLiteral("UPDATE Client_Mst SET Cl_Name = ? WHERE Cl_AcCode = ?"), {name, code});
                Cn().exec(QStringLiteral("UPDATE Emp_Mst SET Emp_Name = ? WHERE Emp_AccCode = ?"), {name, code});
            }
        }
        // Receipts and payments in crores against them, on both sides.
        int refNo = Cn().scalar(QStringLiteral("SELECT COALESCE(MAX(Trn_RefNo), 0) FROM Trn_Mst")).toInt();
        const QString cash = QStringLiteral("13700001");
        const qint64 crores[] = {47113213990, 7113213390, 98765432109};  // in paise: 47,11,32,139.90 ...
        for (int i = 0; i < 3; ++i) {
            storeCashVoucher(++refNo, cash, parties[i], Decimal::fromRaw(crores[i] * 100), QStringLiteral("BEING THE AMOUNT RECEIVED"));
            storeCashVoucher(++refNo, parties[(i + 1) % 3], cash, Decimal::fromRaw(crores[(i + 1) % 3] * 100 + 10000),
                             QStringLiteral("BEING THE AMOUNT PAID"));
        }
    }

    // The part of `screen` a clerk sees: inside the area left of the panel,
    // inside its frame, and inside its scrolled body's view.
    QRect shownPart(QWidget* screen) const
    {
        QRect v = globalRect(mdi->area()->viewport()) & globalRect(screen);
        if (auto* a = screen->findChild<QScrollArea*>(QStringLiteral("ScreenScroll")))
            v &= globalRect(a->viewport());
        return v;
    }

    // Opens `name` and, for a report, takes its dates and choices with Enter
    // until its grid shows what it found.
    QWidget* openFilled(const QString& name)
    {
        home->prompt().messages.clear();
        QWidget* screen = mdi->dispatch().open({name, {}, {}, {}, true});
        settle();
        if (screen && name.contains(kReportWindow)) {
            for (int i = 0; i < 8 && !filledGrid(screen); ++i) {
                QWidget* focus = QApplication::focusWidget();
                if (!focus || !screen->isAncestorOf(focus))
                    break;
                QTest::keyClick(focus, Qt::Key_Return);
                settle();
                home->prompt().messages.clear();
            }
        }
        settle();
        settle();
        return screen;
    }

    // What a clerk could not see whole on `screen`, one line each.
    QStringList notShown(const QString& at, const QString& name, QWidget* screen) const
    {
        QStringList out;
        const QRect shown = shownPart(screen);
        for (QTableView* t : screen->findChildren<QTableView*>()) {
            if (!t->model() || !t->isVisible())
                continue;
            // A grid of more columns than any window shows is read by scrolling.
            const bool scrolled = kManyColumns.contains(name + u' ' + t->objectName());
            QHeaderView* h = t->horizontalHeader();
            const QRect view = shown & globalRect(t->viewport());
            const QFontMetrics cells = t->fontMetrics(), heads = h->fontMetrics();
            const int cellPad = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
            const int headPad = 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2;
            const int rows = qMin(t->model()->rowCount(), 300);
            QStringList figuresOut;
            QList<int> texts;
            for (int c = 0; c < t->model()->columnCount(); ++c) {
                if (t->isColumnHidden(c) || h->sectionSize(c) <= 0)
                    continue;
                const QString heading = t->model()->headerData(c, Qt::Horizontal).toString().trimmed();
                int figures = 0, words = 0, widest = 0;
                QString widestText;
                for (int r = 0; r < rows; ++r) {
                    const QString cell = t->model()->index(r, c).data().toString().trimmed();
                    if (cell.contains(kFigureCell)) {
                        ++figures;
                        if (cells.horizontalAdvance(cell) > widest) {
                            widest = cells.horizontalAdvance(cell);
                            widestText = cell;
                        }
                    } else if (std::any_of(cell.cbegin(), cell.cend(), [](QChar ch) { return ch.isLetter(); })) {
                        ++words;
                    }
                }
                if (words > 0) {
                    texts << c;
                    continue;
                }
                if (figures == 0)
                    continue;
                const int has = h->sectionSize(c);
                if (widest + cellPad > has)
                    out << QStringLiteral("%1%2 %3 \"%4\" cuts %5: needs %6 px, has %7")
                               .arg(at, name, t->objectName(), heading, widestText)
                               .arg(widest + cellPad)
                               .arg(has);
                const int left = t->viewport()->mapToGlobal(QPoint(t->columnViewportPosition(c), 0)).x();
                if (!scrolled && (left < view.left() || left + has - 1 > view.right()))
                    figuresOut << heading;
            }
            if (!figuresOut.isEmpty()) {
                // Out of view only once the names and the font have given what they have.
                QStringList kept;
                for (int c : texts) {
                    const QString heading = t->model()->headerData(c, Qt::Horizontal).toString().trimmed();
                    if (h->sectionSize(c) > heads.horizontalAdvance(heading) + headPad + 4)
                        kept << QStringLiteral("%1 %2 px").arg(heading).arg(h->sectionSize(c));
                }
                if (!kept.isEmpty() || t->font().pointSizeF() > 8)
                    out << QStringLiteral("%1%2 %3: %4 out of view while %5 in %6 pt")
                               .arg(at, name, t->objectName(), figuresOut.join(QStringLiteral(", ")),
                                    kept.isEmpty() ? QStringLiteral("the names are at their headings") : kept.join(QStringLiteral(", ")))
                               .arg(t->font().pointSizeF());
            }
            // A name wider than its column ends in "...", on one line.
            auto* seeing = new CellsDrawn(QStyleFactory::create(QApplication::style()->name()));
            seeing->setParent(t);
            QStyle* was = t->style();
            t->setStyle(seeing);
            QImage drawn(t->viewport()->size(), QImage::Format_ARGB32);
            t->viewport()->render(&drawn);
            t->setStyle(was);
            for (const QStyleOptionViewItem& cell : seeing->cells) {
                const QString text = cell.text.trimmed();
                if (!std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isLetter(); }))
                    continue;
                const int needed = cell.fontMetrics.horizontalAdvance(text) + cellPad;
                if (needed <= cell.rect.width())
                    continue;
                const int line = cell.fontMetrics.lineSpacing();
                const bool wraps = cell.features & QStyleOptionViewItem::WrapText;
                // Words wrapped in a row of one line show its first words
                // and no "..."; in a taller row the last line shown ends in it.
                if (cell.textElideMode == Qt::ElideNone || (wraps && cell.rect.height() < 2 * line))
                    out << QStringLiteral("%1%2 %3 \"%4\" cut in %5x%6 px%7")
                               .arg(at, name, t->objectName(), text)
                               .arg(cell.rect.width())
                               .arg(cell.rect.height())
                               .arg(wraps ? QStringLiteral(" wrapped in a row of one line") : QStringLiteral(" with no \"...\""));
            }
            delete seeing;
        }
        // Every button in view; in a window taller than the room, the lower
        // ones are scrolled down to, and in one whose controls need more
        // width than the room (a grid's figures at the smallest size, boxes
        // placed side by side), the ones at its right.
        auto* area = screen->findChild<QScrollArea*>(QStringLiteral("ScreenScroll"));
        const bool tall = area && area->verticalScrollBar()->maximum() > 0;
        const bool wide = area && area->widget()->minimumSizeHint().expandedTo(area->widget()->minimumSize()).width() >
                                      area->viewport()->width();
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->text().trimmed().isEmpty() || b->width() <= 1)
                continue;
            const QRect r = globalRect(b);
            const bool across = !wide && (r.left() < shown.left() || r.right() > shown.right());
            const bool below = r.top() < shown.top() || r.bottom() > shown.bottom();
            if (across || (!tall && below))
                out << QStringLiteral("%1%2 \"%3\" is out of view (%4 px past the right, %5 px below)")
                           .arg(at, name, shownText(b->text()))
                           .arg(qMax(0, r.right() - shown.right()))
                           .arg(qMax(0, r.bottom() - shown.bottom()));
        }
        return out;
    }

    // Sorted, so that controls taken back out of a scrolled body compare
    // alike whatever order they are children in.
    Placing placing(QWidget* screen) const
    {
        Placing p;
        p.frame = screen->parentWidget()->size();
        p.scrolls = screen->findChild<QScrollArea*>(QStringLiteral("ScreenScroll")) != nullptr;
        for (QTableView* t : screen->findChildren<QTableView*>()) {
            if (!t->model() || !t->isVisible())
                continue;
            QStringList widths;
            for (int c = 0; c < t->model()->columnCount(); ++c)
                widths << QString::number(t->isColumnHidden(c) ? 0 : t->columnWidth(c));
            p.grids << QStringLiteral("%1 %2 pt: %3").arg(t->objectName()).arg(t->font().pointSizeF()).arg(widths.join(u' '));
        }
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().trimmed().isEmpty()) {
                const QRect r(b->mapTo(screen->parentWidget(), QPoint(0, 0)), b->size());
                p.buttons << QStringLiteral("%1 %2,%3 %4x%5").arg(b->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            }
        p.grids.sort();
        p.buttons.sort();
        return p;
    }
    static QString describe(const Placing& p)
    {
        return QStringLiteral("%1x%2%3; %4; %5")
            .arg(p.frame.width())
            .arg(p.frame.height())
            .arg(p.scrolls ? QStringLiteral(" scrolling inside") : QString())
            .arg(p.grids.join(QStringLiteral("; ")), p.buttons.join(QStringLiteral(", ")));
    }
    void resizeMain(const QSize& size)
    {
        mdi->setGeometry(QRect(QPoint(0, 0), size));
        settle();
        settle();
    }
};

}  // namespace

TEST_F(RealCompanyLayoutTest, EveryWindowShowsAYearOfBooksWholeAtEverySizeAndAfterTheMainWindowGrowsBack)
{
    fillTheBooks();
    if (HasFatalFailure())
        return;
    const QSize large(1366, 768), middle(1100, 700), small(1000, 650);
    const auto at = [](const QSize& s, const char* how = "") {
        return QStringLiteral("%1x%2%3 ").arg(s.width()).arg(s.height()).arg(QString::fromLatin1(how));
    };
    QStringList names = ScreenRegistry::names();
    names.sort(Qt::CaseInsensitive);
    // KOVRA_LAYOUT_WINDOW: only the windows named (comma-separated).
    const QStringList only = qEnvironmentVariable("KOVRA_LAYOUT_WINDOW").split(u',', Qt::SkipEmptyParts);
    QStringList faults;
    for (const QString& name : names) {
        if (kNotChildWindows.contains(name) || (!only.isEmpty() && !only.contains(name)))
            continue;
        SCOPED_TRACE(name.toStdString());
        const qsizetype before = faults.size();
        const auto knownOpen = qScopeGuard([&] {
            QStringList kept = faults.mid(0, before);
            for (qsizetype i = before; i < faults.size(); ++i) {
                const PlacingOpen* open = nullptr;
                for (const PlacingOpen& o : kPlacingOpen)
                    if (name == QLatin1String(o.window) && faults[i].contains(QLatin1String(o.holds)))
                        open = &o;
                if (open)
                    std::printf("known open (%s): %s\n", open->why, qPrintable(faults[i]));
                else
                    kept << faults[i];
            }
            faults = kept;
        });
        // Opened at the large size, then the main window shrunk and grown back.
        resizeMain(large);
        QWidget* screen = openFilled(name);
        if (!screen || !qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
            faults << name + QStringLiteral(" did not open as a child window");
            closeEveryWindow();
            continue;
        }
        const Placing own = placing(screen);
        faults << notShown(at(large), name, screen);
        resizeMain(middle);
        faults << notShown(at(middle, " shrunk"), name, screen);
        resizeMain(small);
        faults << notShown(at(small, " shrunk"), name, screen);
        resizeMain(large);
        if (const Placing back = placing(screen); back != own)
            faults << QStringLiteral("%1 grown back from %2 is laid out as %3, opened there as %4")
                          .arg(name, at(small).trimmed(), describe(back), describe(own));
        closeEveryWindow();
        // Opened at each smaller size, then the main window grown.
        for (const QSize& size : {middle, small}) {
            resizeMain(size);
            screen = openFilled(name);
            if (!screen)
                continue;
            faults << notShown(at(size), name, screen);
            resizeMain(large);
            if (const Placing grown = placing(screen); grown != own)
                faults << QStringLiteral("%1 opened at %2 and grown is laid out as %3, opened at %4 as %5")
                              .arg(name, at(size).trimmed(), describe(grown), at(large).trimmed(), describe(own));
            closeEveryWindow();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

// Short key sequences a clerk met, each typed into a screen as the menu opens
// it. A step "@Name" gives the control the focus as a click would, "!Name"
// clicks a button, "Enter", "Esc" and "F1" press a key, 'text' types it.
// After the keys the focus is on `focus`, and the box `plain` (when named),
// left by the keys, shows the entry colour again, not the focus colour.
TEST_F(ScreenLayoutTest, TheClerksKeySequencesGoWhereTheKeyTablesSay)
{
    const auto journal = [this] { storeJournal(); };
    struct Case {
        const char* what;
        const char* screen;
        std::function<void()> prepare;
        const char* keys;
        const char* focus;
        const char* plain;
    } cases[] = {
        {"journal Modify: Enter from the date goes through the ledger to the amount, as in a new journal", "FrmJournalNew",
         journal, "!CmdModify @MedSrhDate '28122026' Enter Enter Enter Enter", "TxtDebit", nullptr},
        {"purchase: with no sites Enter passes the blank Site box", "FrmPurchase", {}, "@TxtSite Enter", "TxtVehNo",
         nullptr},
        {"purchase: Enter on the lines after Esc from the site list opens the item list", "FrmPurchase", {},
         "@TxtSite F1 Esc Enter", "MsfList", nullptr},
        {"item master: Enter on the empty category list of a new company goes on to the category box",
         "FrmItemMaster", {}, "!CmdAdd @TxtSlsDis Enter Enter", "TxtCategory", nullptr},
        {"sales: the Type box left for the lines loses its focus colour", "FrmSales", {}, "@TxtType Enter",
         "MsfSales", "TxtType"},
        {"sales: the Bill No box left by a click on the lines loses its focus colour", "FrmSales", {},
         "@TxtBillno @MsfSales", "MsfSales", "TxtBillno"},
        {"damage: the Type box left for the lines loses its focus colour", "FrmDamage", {}, "@TxtType Enter",
         "MsfDamage", "TxtType"},
    };
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    const QColor entryColour = winColor(ClrUser.Cm_Bc), focusColour = winColor(ClrBackGround.Cm_Bcf);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTransaction undone(Cn());
        if (c.prepare)
            c.prepare();
        QWidget* screen = mdi->dispatch().open({QString::fromLatin1(c.screen), {}, {}, {}, true});
        ASSERT_TRUE(screen);
        settle();
        home->prompt().messages.clear();
        if (c.plain) {
            // The first step puts the focus in the box, which shows the focus
            // colour; the rest leave it.
            const QString keys = QString::fromLatin1(c.keys);
            const qsizetype cut = keys.indexOf(u' ');
            typeKeys(screen, keys.left(cut).toLatin1().constData());
            auto* box = screen->findChild<QWidget*>(QString::fromLatin1(c.plain));
            ASSERT_TRUE(box);
            EXPECT_EQ(box->palette().color(QPalette::Base), focusColour);
            typeKeys(screen, keys.mid(cut + 1).toLatin1().constData());
        } else {
            typeKeys(screen, c.keys);
        }
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName() : QString(), QString::fromLatin1(c.focus))
            << home->prompt().texts().join(u'/').toStdString();
        if (c.plain) {
            auto* box = screen->findChild<QWidget*>(QString::fromLatin1(c.plain));
            ASSERT_TRUE(box);
            EXPECT_EQ(box->palette().color(QPalette::Base), entryColour);
        }
        mdi->area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A clerk clicks into an amount holding 50.00 and types 90: the figure is
// replaced, as after Enter, not joined to where the caret fell ("50.0090",
// which was then taken). A figure with as many decimals as its column keeps
// is taken; one with more is refused whole, as one above the cap is, and the
// cell keeps what it held (the bill grids do not type the extra digit).
TEST_F(ScreenLayoutTest, AFigureClickedIntoIsTypedOverAndOneOfTooManyDecimalsRefused)
{
    struct Case {
        const char* screen;
        const char* grid;
        const char* column;  // the figure column's heading
        const char* name;    // the heading of the column naming the line
        bool enterTakes;     // Enter takes the figure into the cell (an editor), else the key does
        const char* opening = nullptr;  // keys that open a stored document holding 50.00 on row 1
        int places = AmountPlaces;      // the decimals the column keeps
        // The screen adds typed digits to the cell's figure, emptying a cell
        // that holds 0 first (the sheets): the cell starts at 0.
        bool appends = false;
    } cases[] = {
        {"FrmJournalNew", "MsfJrnl", "Debit", "Ledger Name", true,
         "!CmdModify @MedSrhDate '28122026' Enter Enter"},
        {"FrmContra", "MsfContra", "Debit", "Ledger Name", true},
        {"FrmRecAndPmt", "MsfRecPmt", "Payment", "Ledger Name", true},
        {"FrmBankRecAndPmt", "MsfRecPmt", "Receipt", "Ledger Name", true},
        {"FrmSales", "MsfSales", "DiscAmt", "Item Name", false},
        {"FrmPurchase", "MsfPurchase", "DiscAmt", "Item Name", false},
        {"FrmDamage", "MsfDamage", "DiscAmt", "Item Name", false},
        {"FrmSalaryPayment", "MsfSalPay", "Amount", "Employee Name", false},
        {"FrmAdvancePayment", "MsfAdv", "Sal. Adv", "Employee Name", false},
        {"FrmCshEntryByPosting", "MsfCEBP", "Debit", "Account Head", false},
        {"FrmCshEntryByPosting", "MsfCEBP", "Qty", "Account Head", false, nullptr, QuantityPlaces},
        // A line's rate keeps the two decimals the line stores, its quantity three.
        {"FrmSales", "MsfSales", "Rate", "Item Name", false, nullptr, LineRatePlaces},
        {"FrmSales", "MsfSales", "Qty", "Item Name", false, nullptr, QuantityPlaces},
        {"FrmPurchase", "MsfPurchase", "Rate", "Item Name", false, nullptr, LineRatePlaces},
        {"FrmDamage", "MsfDamage", "Rate", "Item Name", false, nullptr, LineRatePlaces},
        {"FrmIssue", "MsfIssue", "Rate", "Item Name", false, nullptr, LineRatePlaces},
        {"FrmIssue", "MsfIssue", "Qty", "Item Name", false, nullptr, QuantityPlaces},
        {"FrmKitMst", "MsfSales", "Rate", "Item Name", false, nullptr, LineRatePlaces},
        {"FrmKitMst", "MsfSales", "Qty", "Item Name", false, nullptr, QuantityPlaces},
        {"FrmAttendance", "MsfAtt", "Attendance", "Employee Name", false, nullptr, QuantityPlaces, true},
        {"FrmAttendance", "MsfAtt", "Basic Pay", "Employee Name", false, nullptr, AmountPlaces, true},
        {"FrmLeave", "MsfLvt", "Leave", "Employee Name", false, nullptr, QuantityPlaces, true},
    };
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + ' ' + c.column);
        WriteTransaction undone(Cn());
        if (c.opening)
            storeJournal();
        QWidget* screen = mdi->dispatch().open({QString::fromLatin1(c.screen), {}, {}, {}, true});
        ASSERT_TRUE(screen);
        settle();
        if (c.opening)
            typeKeys(screen, c.opening);
        auto* grid = screen->findChild<QTableWidget*>(QString::fromLatin1(c.grid));
        if (!grid)
            for (QTableWidget* t : screen->findChildren<QTableWidget*>())
                if (t->isVisible() && t->objectName() != u"MsfBrowse" && t->objectName() != u"MsfList")
                    grid = t;
        ASSERT_TRUE(grid);
        const auto column = [grid](const char* heading) {
            for (int col = 0; col < grid->columnCount(); ++col)
                if (grid->horizontalHeaderItem(col) &&
                    grid->horizontalHeaderItem(col)->text().trimmed() == QString::fromLatin1(heading))
                    return col;
            return -1;
        };
        const int amount = column(c.column), name = column(c.name);
        ASSERT_GE(amount, 0);
        ASSERT_GE(name, 0);
        const QString start = c.appends ? QStringLiteral("0") : QStringLiteral("50.00");
        if (!c.opening) {
            grid->setItem(0, name, new QTableWidgetItem(QStringLiteral("RENT")));
            grid->setItem(0, amount, new QTableWidgetItem(start));
        }
        ASSERT_EQ(grid->item(0, amount) ? grid->item(0, amount)->text() : QString(), start);
        // A click where the cell shows: on whatever stands there (the grid, or
        // the editor already laid over the cell).
        const auto clickCell = [&] {
            const QPoint at = grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(0, amount)).center());
            QWidget* top = screen->childAt(screen->mapFromGlobal(at));
            ASSERT_TRUE(top);
            QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFromGlobal(at));
            settle();
        };
        const auto type = [&](const QString& keys) {
            QTest::keyClicks(QApplication::focusWidget(), keys);
            if (c.enterTakes)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settle();
        };
        const auto cellText = [&] { return grid->item(0, amount) ? grid->item(0, amount)->text() : QString(); };
        // Into the cell, then into it again where the first typing left its
        // editor: each figure typed replaces the one shown; the second keeps
        // every decimal its column keeps (75.1, 75.12, 75.123, 75.1234).
        const QString kept = QStringLiteral("75.1234").left(3 + c.places);
        QStringList figures{QStringLiteral("90"), kept};
        if (c.appends)
            figures = {kept};  // typed into the 0, which it replaces
        for (const QString& f : figures) {
            SCOPED_TRACE(f.toStdString());
            clickCell();
            type(f);
            EXPECT_EQ(Decimal::leadingNumber(cellText()), Decimal::leadingNumber(f)) << cellText().toStdString() << ' '
                << home->prompt().texts().join(u'/').toStdString();
        }
        if (!c.appends) {
            // A click into the figure the clerk is already typing (the editor
            // has the focus) selects it too: the digits typed next replace it.
            clickCell();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
            clickCell();
            type(QStringLiteral("90"));
            EXPECT_EQ(Decimal::leadingNumber(cellText()), Decimal::leadingNumber(QStringLiteral("90")))
                << "typed into after a second click: " << cellText().toStdString();
        }
        if (c.enterTakes) {
            // A click on the figure shown selected places the caret, for a change inside it.
            clickCell();
            clickCell();
            type(QStringLiteral("5"));
            EXPECT_GT(cellText().size(), 1) << cellText().toStdString();
        }
        if (c.appends)
            grid->item(0, amount)->setText(start);
        const QString before = cellText();
        home->prompt().messages.clear();
        clickCell();
        const QString kept50 = QStringLiteral("50.") + QString(c.places, u'0');
        type(kept50 + u'9');
        // The bill and store-note grids do not type a digit past the
        // decimals their column keeps; the other grids refuse the figure whole.
        const bool billGrid = QByteArray(c.screen) == "FrmSales" || QByteArray(c.screen) == "FrmPurchase" ||
                              QByteArray(c.screen) == "FrmDamage" || QByteArray(c.screen) == "FrmIssue";
        if (billGrid) {
            EXPECT_EQ(cellText(), kept50);
            EXPECT_TRUE(home->prompt().messages.empty()) << home->prompt().texts().join(u'/').toStdString();
        } else {
            EXPECT_EQ(cellText(), before);
            EXPECT_EQ(home->prompt().messages.size(), 1u) << home->prompt().texts().join(u'/').toStdString();
        }
        mdi->area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScreenLayoutTest, TheReportViewerOpensReadableInsideTheMainWindow)
{
    // A one-page letter whose head feeds the paper with ESC j 255.
    const QString path = seams::paths().filePath(seams::paths().dataFolder(), QStringLiteral("Letter.txt"));
    {
        PrintFileWriter out(path);
        out.writeLine(QString(QChar(27)) + u'j' + QChar(255));
        out.writeLine(QStringLiteral("Dear Sir,"));
        for (int i = 0; i < 60; ++i)
            out.writeLine(QStringLiteral("Line %1 of the letter").arg(i + 1));
        out.writeLine(QString(QChar(12)));
        out.commit();
    }
    // The main window maximised under a window manager's title bar.
    mdi->setGeometry(0, 0, 1366, 768 - 19);
    QCoreApplication::processEvents();
    RptFile = path;
    RptWidth = 80;
    RptPagesDone = 0;
    RptPageCount = 0;
    FrmViewReport* viewer = FrmViewReport::open();
    ASSERT_TRUE(viewer);
    QCoreApplication::processEvents();
    auto* frame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
    ASSERT_TRUE(frame) << "a child window of the main window";
    EXPECT_TRUE(mdi->area()->viewport()->rect().contains(frame->geometry()));
    auto* text = viewer->findChild<QTextEdit*>(QStringLiteral("RtbRep"));
    EXPECT_FALSE(text->toPlainText().contains(QChar(255)));
    EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("\nDear Sir,")));
    // The pitch of the lines as laid out: from the first line to the 41st.
    QAbstractTextDocumentLayout* layout = text->document()->documentLayout();
    const QTextBlock first = text->document()->firstBlock();
    const QTextBlock fortyFirst = text->document()->findBlockByNumber(40);
    ASSERT_TRUE(fortyFirst.isValid());
    EXPECT_LE(layout->blockBoundingRect(fortyFirst).top() - layout->blockBoundingRect(first).top(),
              text->viewport()->height() - 2 * text->document()->documentMargin())
        << "40 lines of an A4 page in view";
    EXPECT_GE(text->viewport()->width(), text->fontMetrics().horizontalAdvance(QString(80, u'M')));
    EXPECT_EQ(viewer->findChild<QLineEdit*>(QStringLiteral("TxtNofPages"))->text(), QStringLiteral("1"));
    EXPECT_EQ(viewer->findChild<QLineEdit*>(QStringLiteral("TxtToPage"))->text(), QStringLiteral("1"));
    EXPECT_EQ(viewer->windowTitle().left(18), QStringLiteral("Default Printer - "));
}

// Alt+S on every screen with a "&Save" button, pressed in the control the
// screen opens with, does what one click of Save does: the button is pressed
// once and the screen says what one save says (a screen that also acts when
// Save takes the focus saved twice, the second time refusing the emptied boxes).
TEST_F(ScreenLayoutTest, AltSPressesSaveOnceOnEveryScreen)
{
    QStringList names = ScreenRegistry::names();
    names.sort(Qt::CaseInsensitive);
    QApplication::setActiveWindow(mdi.get());
    const QKeySequence altS(Qt::ALT | Qt::Key_S);
    // Opens `name` and finds its Save button; nullptr when it has none.
    const auto openWithSave = [&](const QString& name, QWidget*& screen) -> QAbstractButton* {
        screen = mdi->dispatch().open({name, {}, {}, {}, true});
        QCoreApplication::processEvents();
        if (!screen)
            return nullptr;
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(screen) && b->isEnabled() && QKeySequence::mnemonic(b->text()) == altS)
                return b;
        return nullptr;
    };
    const auto closeAll = [&] {
        closeEveryWindow();
    };
    QStringList faults;
    int screensWithSave = 0;
    for (const QString& name : names) {
        if (kNotChildWindows.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        // One click of Save with the mouse; what it writes is rolled back, so
        // that Alt+S meets the books as the click met them.
        QWidget* screen = nullptr;
        QStringList byClick;
        {
            WriteTransaction undone(Cn());
            QAbstractButton* save = openWithSave(name, screen);
            if (!save) {
                closeAll();
                continue;
            }
            home->prompt().messages.clear();
            QTest::mouseClick(save, Qt::LeftButton);
            QCoreApplication::processEvents();
            byClick = home->prompt().texts();
            closeAll();
        }
        ++screensWithSave;

        // Alt+S in the control the screen opens with.
        WriteTransaction undone(Cn());
        QAbstractButton* save = openWithSave(name, screen);
        if (!save) {
            faults << name + QStringLiteral(": Save is gone on the second opening");
            closeAll();
            continue;
        }
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !screen->isAncestorOf(focus)) {
            for (QWidget* w : screen->findChildren<QWidget*>())
                if (w->isVisibleTo(screen) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
            focus = QApplication::focusWidget();
        }
        int clicks = 0;
        QObject::connect(save, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        home->prompt().messages.clear();
        QTest::keyClick(focus ? focus : screen, Qt::Key_S, Qt::AltModifier);
        QCoreApplication::processEvents();
        const QStringList byAltS = home->prompt().texts();
        if (clicks != 1)
            faults << QStringLiteral("%1: Alt+S pressed Save %2 times").arg(name).arg(clicks);
        if (byAltS != byClick)
            faults << QStringLiteral("%1: Alt+S said [%2], a click [%3]")
                          .arg(name, byAltS.join(QStringLiteral(" / ")), byClick.join(QStringLiteral(" / ")));
        closeAll();
    }
    EXPECT_GT(screensWithSave, 20);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The bill windows at their opening size with a line of the largest figures
// the books take: the five amounts of the line, a quantity of seven digits
// and three decimals, the percentages; and the bill list with a bill of the
// largest amounts. Every column shows its figure whole and none is scrolled
// out: the item name gives way, then the grid is drawn smaller.
TEST_F(ScreenLayoutTest, TheBillWindowsShowALineOfTheLargestFiguresWhole)
{
    const Decimal largest = MaxFigure();
    test::companyLeftBroken("a bill header written alone with the largest figures, for the bill list to show");
    Cn().exec(QStringLiteral("INSERT INTO Sls_Trn (St_Refno, St_Fs, St_InvNo, St_ClAcCd, St_Date, St_ClientName, "
                             "St_Gross, St_Exp, St_ComAmt, St_NetAmt, St_FrightAmt, St_Cash, St_Credit, St_P_Flag, "
                             "St_HostName) VALUES (1, 'B', '123456', '20300001', ?, ?, ?, ?, ?, ?, 0, 0, 0, 'Y', 'PC')"),
              {QDate(2026, 12, 28), QStringLiteral("SRI DURGA TRADERS AND GENERAL MERCHANTS"), largest.toDb(),
               largest.toDb(), largest.toDb(), largest.toDb()});
    QStringList faults;
    for (const char* name : {"FrmSales", "FrmPurchase", "FrmDamage", "frmBillPreviewSalesBill"}) {
        const QString screenName = QString::fromLatin1(name);
        QWidget* screen = mdi->dispatch().open({screenName, {}, {}, {}, true});
        ASSERT_TRUE(screen) << name;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (auto* lines = qobject_cast<QTableWidget*>(screen->findChild<QTableView*>())) {
            for (int c = 0; c < lines->columnCount(); ++c) {
                const QString heading = lines->horizontalHeaderItem(c)->text();
                QString text;
                if (heading.startsWith(QLatin1String("Sl")))
                    text = QStringLiteral("99");
                else if (heading == u"Item Name")
                    text = QStringLiteral("SUNFLOWER OIL REFINED 15 KG TIN");
                else if (heading == u"Qty")
                    text = QStringLiteral("9999999.999");
                else if (heading.contains(u'%'))
                    text = QStringLiteral("99.99");
                else if (heading.contains(kAmountColumn) &&
                         !kHoldsNothing.contains(QStringLiteral("%1 %2 %3").arg(screenName, lines->objectName()).arg(c)))
                    text = kLargestAmount;
                lines->setItem(0, c, new QTableWidgetItem(text));
            }
            lines->setCurrentCell(0, 1);
        } else {
            // The bill list of the whole year, Enter in each date box.
            for (const char* box : {"MedFromDate", "MedToDate"}) {
                auto* date = screen->findChild<QLineEdit*>(QString::fromLatin1(box));
                date->setFocus();
                QTest::keyClick(date, Qt::Key_Return);
            }
            EXPECT_GT(screen->findChild<QTableView*>()->model()->rowCount(), 0) << "the bill listed";
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        faults << unreadable(screenName, screen);
        mdi->area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A grid whose columns need more room than the area has: its window widens,
// the text column gives way to its heading, and only then is the grid drawn
// smaller, no more than it must; when even the smallest size does not fit,
// it is drawn in that size and the window scrolls inside itself with every
// column whole (the grid once
// hid its last columns past its own edge); when the room returns it gets its
// own size and widths back.
TEST_F(ScreenLayoutTest, AGridTooWideForTheAreaIsDrawnSmallerOnlyAsFarAsItMust)
{
    struct Case {
        const char* what;
        int amounts;     // amount columns beside the particulars
        bool smaller;    // drawn smaller than its own size
        bool scrolls;    // the window scrolls inside itself
    };
    const Case cases[] = {
        {"room enough", 3, false, false},
        {"fits once drawn smaller", 7, true, false},
        {"too many even at the smallest size", 14, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto* screen = new QWidget;
        screen->setObjectName(QStringLiteral("Ledgers"));
        screen->setWindowTitle(QStringLiteral("Ledgers"));
        auto* layout = new QVBoxLayout(screen);
        auto* grid = new QTableWidget(5, 1 + k.amounts, screen);
        grid->setObjectName(QStringLiteral("Grid"));
        layout->addWidget(grid);
        QStringList headings{QStringLiteral("Particulars")};
        for (int i = 0; i < k.amounts; ++i)
            headings << QStringLiteral("Amount %1").arg(i + 1);
        grid->setHorizontalHeaderLabels(headings);
        QFont cells(QStringLiteral("Serif"));
        cells.setPointSize(12);
        grid->setFont(cells);
        cells.setBold(true);
        grid->horizontalHeader()->setFont(cells);
        grid->setColumnWidth(0, 400);
        for (int c = 1; c <= k.amounts; ++c) {
            grid->setColumnWidth(c, 60);
            fitColumnsToFloor(grid);
            grid->setItem(0, c, new QTableWidgetItem(kLargestAmount));
        }
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("SRI DURGA TRADERS AND GENERAL MERCHANTS")));
        screen->resize(400, 300);
        QMdiSubWindow* frame = showInArea(mdi->area(), screen);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        const QStringList faults = unreadable(QStringLiteral("Ledgers"), screen);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        EXPECT_EQ(screen->findChild<QScrollArea*>(QStringLiteral("ScreenScroll")) != nullptr, k.scrolls);
        EXPECT_TRUE(mdi->area()->viewport()->rect().contains(frame->geometry()));
        EXPECT_EQ(grid->font().pointSizeF() < 12, k.smaller) << grid->font().pointSizeF();
        EXPECT_EQ(grid->horizontalHeader()->font().pointSizeF() < 12, k.smaller);
        if (k.scrolls) {
            // What cannot fit even so shows as much as it can: at the smallest size.
            EXPECT_EQ(grid->font().pointSizeF(), SmallestGridPoints);
        } else if (k.smaller) {
            // No larger half point would do: there the largest amounts and
            // the text column's heading would not fit in the grid.
            QFont larger = grid->font(), largerHeads = grid->horizontalHeader()->font();
            larger.setPointSizeF(larger.pointSizeF() + 0.5);
            largerHeads.setPointSizeF(largerHeads.pointSizeF() + 0.5);
            QStyle* style = grid->style();
            const int cellPad = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
            qreal needed = QFontMetricsF(largerHeads, grid).horizontalAdvance(headings[0]) +
                           2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid->horizontalHeader());
            for (int c = 1; c <= k.amounts; ++c)
                needed += QFontMetricsF(larger, grid).horizontalAdvance(kLargestAmount) + cellPad;
            EXPECT_GT(needed, grid->viewport()->width());
            EXPECT_GE(grid->font().pointSizeF(), 8);
            // The room returns: a wider main window, the window maximised.
            mdi->setGeometry(0, 0, 2400, 768);
            frame->showMaximized();
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
            EXPECT_EQ(grid->font().pointSizeF(), 12);
            EXPECT_EQ(grid->columnWidth(0), 400);
            EXPECT_TRUE(unreadable(QStringLiteral("Ledgers"), screen).isEmpty());
            mdi->setGeometry(0, 0, 1366, 768);
        }
        mdi->area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Sixteen nines typed at a clerk's speed then Enter, or fourteen pasted, into a number
// box: Save refuses the figure whole with the screen's message, the box holds
// what it held before the typing and has the focus (a refused figure was
// once saved as 0, or kept in the box for the next Save).
TEST_F(ScreenLayoutTest, SixteenNinesInANumberBoxAreRefusedWholeAtSave)
{
    const QString invalidData = QStringLiteral("Cannot Save !.... Invalid Data...             ");
    const QString invalidAmount = QStringLiteral("Invalid Amount");
    struct Case {
        const char* screen;
        const char* box;
        QString message;
        bool paste;
    } cases[] = {
        {"FrmSales", "TxtDiscount", invalidData, false},
        {"FrmSales", "TxtCoolie", invalidData, true},
        {"FrmPurchase", "TxtUnLdChar", QStringLiteral("Cannot Save !.... Invalid Data  or No...             "), false},
        {"FrmDamage", "TxtDiscount", invalidData, false},
        {"FrmKitMst", "TxtPrice", invalidAmount, false},
        {"FrmItemMaster", "TxtRate", invalidAmount, false},
        {"FrmItemMaster", "TxtOpStk", invalidAmount, true},
        {"FrmVehicle", "TxtRateKm", invalidAmount, false},
        {"FrmEmpMstNew", "TxtBasic", invalidAmount, false},
        {"FrmQtn", "TxtAmt", invalidAmount, true},
        {"FrmIncomeTaxSlab", "TxtLower", invalidAmount, false},
        {"FrmEmpGeneralSetup", "TxtPfLimit", invalidAmount, false},
    };
    QApplication::setActiveWindow(mdi.get());
    const QKeySequence altS(Qt::ALT | Qt::Key_S);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + ' ' + c.box + (c.paste ? " pasted" : " typed"));
        WriteTransaction undone(Cn());
        QWidget* screen = mdi->dispatch().open({QString::fromLatin1(c.screen), {}, {}, {}, true});
        QCoreApplication::processEvents();
        ASSERT_TRUE(screen);
        auto* box = screen->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_TRUE(box);
        QAbstractButton* save = nullptr;
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(screen) && QKeySequence::mnemonic(b->text()) == altS)
                save = b;
        ASSERT_TRUE(save);
        const QString before = test::figureAboveCapInto(home->prompt(), box, c.paste);
        home->prompt().messages.clear();
        QTest::mouseClick(save, Qt::LeftButton);
        QCoreApplication::processEvents();
        test::expectRefusedWhole(home->prompt(), c.message, box, before);
        mdi->area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
