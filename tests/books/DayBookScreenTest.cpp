// The day book window driven as a clerk types: the walk through its steps,
// the run, the narration search with its ledger list, the printed report and
// the drill-down into vouchers.

#include "BookLayouts.h"
#include "AccountsModule.h"
#include "BooksModule.h"
#include "BooksFixture.h"
#include "DrillDown.h"
#include "FrmBankRecAndPmt.h"
#include "FrmJournal.h"
#include "FrmJournalNew.h"
#include "LedgerDrillIn.h"
#include "LoginState.h"
#include "FrmRecAndPmt.h"
#include "FrmRepDayhBook.h"
#include "RecPayScreen.h"
#include "MenuTree.h"
#include "RepLedger.h"
#include "ScreenDriver.h"
#include "ReportPresenter.h"
#include "ScreenDispatch.h"
#include "ScreenRegistry.h"
#include "VoucherScreen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTableWidget>
#include <QPushButton>
#include <QTableView>

namespace kovra::test {
namespace {

using books::FrmRepDayhBook;

class DayBookScreenTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        if (IsSkipped())
            return;
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        seams::setReportPresenter(presenter);
        if (!report::hasLayout(QStringLiteral("RepCashBook")))
            books::registerLayouts();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != screen.get() && qobject_cast<VoucherScreen*>(w))
                delete w;
        seams::setReportPresenter(nullptr);
        BooksTest::TearDown();
    }
    FrmRepDayhBook* openBook()
    {
        auto* book = open(new FrmRepDayhBook);
        book->setAttribute(Qt::WA_DeleteOnClose, false);
        return book;
    }
    FrmRepDayhBook* book() const { return static_cast<FrmRepDayhBook*>(screen.get()); }
    QTableView* view() const { return child<QTableView>(QStringLiteral("MsfCB")); }
    bool resultShown() const { return child<QWidget>(QStringLiteral("FraCashBook"))->isVisible(); }
    // Enter on "&With Narration", "&Day Wise Closing", the From date and the To date.
    void runWithNarration()
    {
        child<QRadioButton>(QStringLiteral("OptWithNarr"))->setFocus();
        for (int i = 0; i < 4; ++i)
            key(Qt::Key_Return);
    }
    QStringList shownLines() { return lines(book()->grid()); }
    // Enter on the book's current line, as the clerk does: the cash voucher
    // it opened (nullptr when none did).
    FrmRecAndPmt* enterOnCashLine()
    {
        key(Qt::Key_Return);
        FrmRecAndPmt* cash = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<FrmRecAndPmt*>(w))
                cash = c;
        return cash;
    }
    // From the result grid back to the narration step: Esc in the grid, the To date and the From date.
    void backToNarration()
    {
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Escape);
    }

    // Postings 1 to 3: a cash receipt, a bank voucher and a journal, each with its voucher row.
    void postVouchers()
    {
        Cn().exec(QStringLiteral("INSERT INTO RecPay_Trn (Rp_RefNo, Rp_Date, Rp_DCode, Rp_CCode, Rp_Amt, Rp_Site, "
                                 "Rp_Branch) VALUES (11, ?, ?, ?, ?, 1, 1)"),
                  {d(5, 4), QString::fromLatin1(Cash), QString::fromLatin1(Party), dec("1250").toDb()});
        post({1, d(5, 4), Cash, Party, "1250", "RCPM", 11, "B1"});
        Cn().exec(QStringLiteral("INSERT INTO BankRecPay_Trn (Bp_RefNo, Bp_Date, Bp_DCode, Bp_CCode, Bp_Amt, Bp_Site, "
                                 "Bp_Branch) VALUES (12, ?, ?, ?, ?, 1, 1)"),
                  {d(5, 4), QString::fromLatin1(Bank), QString::fromLatin1(Party), dec("80").toDb()});
        post({2, d(5, 4), Bank, Party, "80", "BRPM", 12});
        Cn().exec(QStringLiteral("INSERT INTO Jrnl_Trn (Jt_Refno, Jt_Date, Jt_Dcode, Jt_Ccode, Jt_Amt, Jt_Site, "
                                 "Jt_Branch) VALUES (13, ?, ?, ?, ?, 1, 1)"),
                  {d(5, 4), QString::fromLatin1(Rent), QString::fromLatin1(Party), dec("15").toDb()});
        post({3, d(5, 4), Rent, Party, "15", "JRNL", 13});
    }

    std::shared_ptr<report::ScriptedReportPresenter> presenter;
};

TEST_F(DayBookScreenTest, StepsDatesAndTheRun)
{
    cashOpening("100", "0");
    post({1, d(5, 4), Cash, Party, "25", "RCPM", 0, "B1", "", "cash sale"});
    openBook();
    EXPECT_EQ(focusName(), "OptWithNarr");
    EXPECT_EQ(screen->windowTitle(), "Day Book");
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("MedFromDate"))->text(), "01/04/2026");
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("MedToDate"))->text(), "31/03/2027");

    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "OptDay");
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "MedFromDate");
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("ChkClMonth"))->isChecked());
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "MedToDate");

    // An incomplete or impossible date is said so; the focus stays to mend it.
    auto* to = child<QLineEdit>(QStringLiteral("MedToDate"));
    for (const char* bad : {"", "31/02/2027", "32/13/2026"}) {
        prompt().messages.clear();
        to->setText(QString::fromLatin1(bad));
        key(Qt::Key_Return);
        EXPECT_EQ(prompt().texts(), QStringList{"Incorrect to date"}) << bad;
        EXPECT_EQ(focusName(), "MedToDate") << bad;
        EXPECT_FALSE(resultShown()) << bad;
    }
    to->setText(QStringLiteral("31/03/2027"));
    child<QLineEdit>(QStringLiteral("MedFromDate"))->setFocus();
    child<QLineEdit>(QStringLiteral("MedFromDate"))->setText(QStringLiteral("32/13/2026"));
    prompt().messages.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().texts(), QStringList{"Incorrect from date"});
    EXPECT_EQ(focusName(), "MedFromDate");
    child<QLineEdit>(QStringLiteral("MedFromDate"))->setText(QStringLiteral("01/04/2026"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "MedToDate");

    // Day 99 in the From date.
    to->setText(QStringLiteral("31/03/2027"));
    child<QLineEdit>(QStringLiteral("MedFromDate"))->setText(QStringLiteral("99/04/2026"));
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().lastText(), "Incorrect from date");
    EXPECT_EQ(focusName(), "MedFromDate");

    // Digits typed overwrite the date from the caret on.
    auto* from = child<QLineEdit>(QStringLiteral("MedFromDate"));
    from->setCursorPosition(0);
    type("0104");
    EXPECT_EQ(from->text(), "01/04/2026");

    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(resultShown());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("FraMain"))->isVisible());
    EXPECT_EQ(focusName(), "MsfCB");
    EXPECT_EQ(child<QLabel>(QStringLiteral("LblCaption"))->text(),
              "Day Book for the period From  01/04/2026 To 31/03/2027");
    EXPECT_EQ(shownLines().mid(1, 2), (QStringList{"05/04/2026|B1|To RAVI TRADERS|25.00||1", "||    (cash sale)|||0"}));
    EXPECT_EQ(view()->currentIndex().column(), 4);
    EXPECT_TRUE(view()->isColumnHidden(1));
    EXPECT_FALSE(book()->ReportBusy);

    // Esc walks back to the window's closing.
    key(Qt::Key_Escape);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(focusName(), "MedToDate");
    key(Qt::Key_Escape);
    EXPECT_EQ(focusName(), "MedFromDate");
    key(Qt::Key_Escape);
    EXPECT_EQ(focusName(), "OptWithoutNarr");
    EXPECT_TRUE(child<QWidget>(QStringLiteral("FraNarration"))->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(DayBookScreenTest, ASecondRunShowsNothingOfTheFirst)
{
    cashOpening("0", "300");
    post({1, d(20, 4), Cash, Party, "500", "RCPM", 0, "B1"});
    openBook();
    child<QWidget>(QStringLiteral("OptWithoutNarr"))->setFocus();
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // day by day
    child<QLineEdit>(QStringLiteral("MedToDate"))->setText(QStringLiteral("30/04/2026"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(shownLines().value(0), "01/04/2026||By Opening Balance||300.00|0");

    key(Qt::Key_Escape);
    EXPECT_EQ(focusName(), "MedToDate");
    child<QLineEdit>(QStringLiteral("MedFromDate"))->setText(QStringLiteral("01/05/2026"));
    child<QLineEdit>(QStringLiteral("MedToDate"))->setText(QStringLiteral("31/05/2026"));
    key(Qt::Key_Return);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(shownLines(), QStringList{"01/05/2026||To Opening Balance|200.00||0"});
}

TEST_F(DayBookScreenTest, ShowRunsFirstThenPrintsByMonth)
{
    post({1, d(5, 4), Cash, Party, "25", "RCPM", 0, "B1"});
    post({2, d(5, 5), Cash, Party, "30", "RCPM", 0, "B2"});
    Cn().exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'D''SOUZA TRADERS' WHERE Ac_Code = ?"), {QString::fromLatin1(Party)});
    report::writeWorkRows(Cn(), books::repLedgerTable(), {QStringLiteral("Rl_Name")}, {{QStringLiteral("kept")}},
                          QStringLiteral("OTHER-PC"));
    openBook();
    // Month-wise closing chosen, then back to the narration step.
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    EXPECT_EQ(focusName(), "OptMonth");
    key(Qt::Key_Return);
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("ChkClMonth"))->isChecked());

    click("CmdCrReport");
    ASSERT_TRUE(resultShown()) << "a fresh window runs the book first";
    ASSERT_EQ(presenter->shown.size(), 1u);
    const report::ShownReport& shown = presenter->last();
    EXPECT_EQ(shown.layoutName, "RepCashBook");
    EXPECT_EQ(shown.values.value("RepHead"), "Day Book for the period From  01/04/2026 To 31/03/2027");
    QStringList groups;
    for (int r = 0; r < shown.rows.rowCount(); ++r)
        groups << shown.rows.value(r, "Rl_Group").toString();
    EXPECT_EQ(groups, (QStringList{"April", "April", "April", "TOTAL", "May", "May", "May", "TOTAL"}));
    EXPECT_EQ(report::readWorkTable(Cn(), books::repLedgerTable(), {}, QStringLiteral("OTHER-PC")).rowCount(), 1)
        << "another workstation's rows stay";

    // A second press prints at once from the grid as it is.
    click("CmdCrReport");
    EXPECT_EQ(presenter->shown.size(), 2u);

    const QString pdf = home->path() + QStringLiteral("/daybook.pdf");
    presenter->writePdf(1, pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("To D'SOUZA TRADERS"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Day Book for the period From"))) << text.toStdString();
}

TEST_F(DayBookScreenTest, NarrationSearchFromTheMenuPresets)
{
    post({1, d(5, 4), Cash, Party, "10", "RCPM", 0, "B1", "", "Paid RENT"});
    post({2, d(6, 4), Rent, Bank, "30", "BRPM", 0, "B2", "", "Current rent"});
    post({3, d(7, 4), Wages, Cash, "40", "RCPM", 0, "", "V3", "wages"});
    openBook();
    EXPECT_FALSE(child<QWidget>(QStringLiteral("TxtNarration"))->isVisible());
    applyPresets(screen.get(), menu::dayBookNarrationSearch());
    applyFocusPresets(screen.get(), menu::dayBookNarrationSearch());
    EXPECT_TRUE(child<QWidget>(QStringLiteral("LblNarr"))->isVisible());
    EXPECT_TRUE(child<QWidget>(QStringLiteral("TxtLedger"))->isVisible());
    EXPECT_EQ(focusName(), "TxtNarration");

    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "TxtNarration") << "Enter in an empty box does nothing";
    type("rEnT");
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "OptWithNarr");
    runWithNarration();
    EXPECT_EQ(shownLines(), (QStringList{"05/04/2026|B1|To RAVI TRADERS|10.00||1", "||    (Paid RENT)|||0",
                                         "06/04/2026|B2|By RENT A/C||30.00|2", "||To STATE BANK|30.00||2",
                                         "||    (Current rent)|||0"}));

    // A ledger picked with F1 limits the next run only.
    backToNarration();
    child<QLineEdit>(QStringLiteral("TxtLedger"))->setFocus();
    key(Qt::Key_F1);
    ScreenDriver(screen.get()).pick(QStringLiteral("STATE BANK"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TxtLedger"))->text(), "STATE BANK");
    EXPECT_EQ(focusName(), "OptWithNarr");
    runWithNarration();
    EXPECT_EQ(shownLines().size(), 3);
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    EXPECT_EQ(shownLines().size(), 5) << "the second run searches every ledger";
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TxtLedger"))->text(), "STATE BANK");

    // Esc in the list gives the focus back to the ledger box; Del forgets the ledger.
    backToNarration();
    child<QLineEdit>(QStringLiteral("TxtLedger"))->setFocus();
    key(Qt::Key_F1);
    key(Qt::Key_Escape);
    EXPECT_EQ(focusName(), "TxtLedger");
    key(Qt::Key_Delete);
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("TxtLedger"))->text().isEmpty());

    // An empty search is the day book with narration; without narration the text is ignored.
    child<QLineEdit>(QStringLiteral("TxtNarration"))->clear();
    runWithNarration();
    EXPECT_EQ(shownLines().first(), "01/04/2026||To Opening Balance|0.00||0");
    EXPECT_TRUE(shownLines().contains("||    (wages)|||0"));
    backToNarration();
    child<QLineEdit>(QStringLiteral("TxtNarration"))->setText(QStringLiteral("rent"));
    child<QRadioButton>(QStringLiteral("OptWithoutNarr"))->setFocus();
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Return);
    EXPECT_EQ(shownLines().first(), "01/04/2026||To Opening Balance|0.00||0");
    EXPECT_FALSE(shownLines().contains("||    (wages)|||0"));
    EXPECT_TRUE(shownLines().contains("07/04/2026|V3|By WAGES AND COOLIE  A/C||40.00|3"));
}

TEST_F(DayBookScreenTest, ARunFailingOnTheDatabaseShowsTheErrorAndTheNextRunWorks)
{
    openBook();
    Cn().exec(QStringLiteral("ALTER TABLE Trn_Sub RENAME TO Trn_Sub_Gone"));
    runWithNarration();
    Cn().exec(QStringLiteral("ALTER TABLE Trn_Sub_Gone RENAME TO Trn_Sub"));
    ASSERT_EQ(prompt().messages.size(), 1u);
    EXPECT_FALSE(book()->ReportBusy);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(focusName(), "MedToDate");
    key(Qt::Key_Return);
    EXPECT_TRUE(resultShown());
}

TEST_F(DayBookScreenTest, DrillDownIntoVouchers)
{
    // A cash receipt, a bank voucher, a journal and a cash posting whose voucher row is gone.
    postVouchers();
    post({4, d(5, 4), Cash, Party, "5", "RCPM", 99});
    openBook();
    runWithNarration();

    EXPECT_EQ(book()->DrillDown(0), nullptr);
    EXPECT_EQ(focusName(), "MsfCB");
    EXPECT_EQ(book()->DrillDown(999), nullptr) << "a posting that is gone";
    DrillingVoucher = false;
    EXPECT_EQ(book()->DrillDown(4), nullptr) << "a voucher row that is gone";
    EXPECT_FALSE(DrillingVoucher);

    // Enter on the receipt's line, as the clerk does.
    view()->setCurrentIndex(book()->grid().index(1, 4));
    ASSERT_EQ(book()->grid().text(2, 9), "1");
    const int before = int(QApplication::topLevelWidgets().size());
    FrmRecAndPmt* cash = enterOnCashLine();
    ASSERT_TRUE(cash);
    EXPECT_GT(int(QApplication::topLevelWidgets().size()), before);
    auto* browse = cash->findChild<QTableWidget*>(QStringLiteral("MsfBrowse"));
    ASSERT_TRUE(browse);
    QStringList row;
    for (int c = 0; c < 5; ++c)
        row << (browse->item(0, c) ? browse->item(0, c)->text() : QString());
    EXPECT_EQ(row, (QStringList{"05/04/2026", "CASH IN HAND", "RAVI TRADERS", "1,250.00", "11"}));
    EXPECT_EQ(browse->currentColumn(), 1);
    EXPECT_TRUE(cash->DrillingREPM);
    EXPECT_TRUE(cash->isVisible());

    QWidget* bank = book()->DrillDown(2);
    EXPECT_TRUE(qobject_cast<FrmBankRecAndPmt*>(bank));
    EXPECT_EQ(books::DrillDown(2, books::BookFamily::CashBook, screen.get()), nullptr) << "the cash book opens no bank voucher";
    QWidget* journal = book()->DrillDown(3);
    ASSERT_TRUE(qobject_cast<FrmJournalNew*>(journal));
    EXPECT_TRUE(static_cast<FrmJournalNew*>(journal)->DrillingJrnl);
}

// A voucher opened from the day book and saved changed: the book shows it
// as stored once the voucher's window has closed, on the line it stood on
// (it kept showing the figure from before the save).
TEST_F(DayBookScreenTest, TheBookShowsAVoucherOpenedFromItAsSaved)
{
    postVouchers();
    openBook();
    runWithNarration();
    view()->setCurrentIndex(book()->grid().index(1, 4));
    ASSERT_EQ(shownLines().value(1).section(u'|', 3, 3), "1,250.00");
    FrmRecAndPmt* cash = enterOnCashLine();
    ASSERT_TRUE(cash);
    cash->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(cash));
    // The voucher listed is opened, its receipt typed over and saved.
    auto* browse = cash->findChild<QTableWidget*>(QStringLiteral("MsfBrowse"));
    browse->setFocus();
    QTest::keyClick(browse, Qt::Key_Return);
    auto* entry = cash->findChild<QTableWidget*>(QStringLiteral("MsfRP"));
    ASSERT_TRUE(entry);
    const QRect cell = entry->visualRect(entry->model()->index(0, RecPayScreen::ColReceipt));
    QTest::mouseClick(entry->viewport(), Qt::LeftButton, {}, cell.center());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << (editor ? editor->objectName().toStdString() : "none");
    static_cast<QLineEdit*>(editor)->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1300"));
    prompt().messages.clear();
    QTest::mouseClick(cash->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    const auto shownReceipt = [this] { return shownLines().value(1).section(u'|', 3, 3); };
    for (int i = 0; i < 50 && shownReceipt() != u"1,300.00"; ++i)
        QTest::qWait(10);
    EXPECT_EQ(shownReceipt(), "1,300.00");
    EXPECT_EQ(view()->currentIndex().row(), 1) << "on the line it stood on";
}

// A drill-down opens an entry screen ready to change the voucher: a user at
// level 20 gets it only where the menu item that opens that screen lets him,
// and every other opener by name is held to the same levels.
TEST_F(DayBookScreenTest, EveryOpenerFollowsTheMenusAccessLevels)
{
    postVouchers();
    openBook();
    if (!ScreenRegistry::has(QStringLiteral("FrmRepLedger")))
        books::registerScreens();
    if (!ScreenRegistry::has(QStringLiteral("FrmRecAndPmt")))
        accounts::registerScreens();

    using books::BookFamily;
    auto drill = [&](qint64 ref, BookFamily family) { return [=, this] { return books::DrillDown(ref, family, screen.get()); }; };
    struct Case {
        const char* path;
        QStringList guards;  // the menu items that open the screen
        std::function<QWidget*()> open;
        const char* opened;  // the class of the screen that opens
    } cases[] = {
        {"day book, cash voucher", {"MnuTrnAccReceiptsAndPayments"}, drill(1, BookFamily::DayBook), "kovra::FrmRecAndPmt"},
        {"cash book, cash voucher", {"MnuTrnAccReceiptsAndPayments"}, drill(1, BookFamily::CashBook), "kovra::FrmRecAndPmt"},
        {"ledger, bank voucher", {"MnuTrnAccContra"}, drill(2, BookFamily::Ledger), "kovra::FrmBankRecAndPmt"},
        {"day book, journal", {"MnuTrnJournalEntr"}, drill(3, BookFamily::DayBook), "kovra::FrmJournalNew"},
        // The older journal screen is on no menu: the journal entry's item guards it.
        {"ledger, journal", {"MnuTrnJournalEntr"}, drill(3, BookFamily::Ledger), "kovra::FrmJournal"},
        // Three items open the ledger: the least restrictive lets it through.
        {"trial balance, ledger",
         {"MnuRptAccLedger", "MnuRptAccCreditorsStatements", "MnuRptAccDebitorsStatement"},
         [&] { return openLedgerFor(QString::fromLatin1(Party), d(1, 4), d(31, 3).addYears(1), screen.get()); },
         "kovra::books::FrmRepLedger"},
        {"by name", {"MnuTrnAccReceiptsAndPayments"}, [] { return createScreen(QStringLiteral("FrmRecAndPmt")); },
         "kovra::FrmRecAndPmt"},
    };
    CurUserLevel = 20;
    for (const Case& c : cases) {
        for (int level : {50, 20}) {
            SCOPED_TRACE(std::string(c.path) + ", guarded at " + std::to_string(level));
            AccessLevels::ofUser().clear();
            for (const QString& guard : c.guards)
                AccessLevels::ofUser().set(guard, level);
            home->prompt().messages.clear();
            std::unique_ptr<QWidget> opened(c.open());
            if (level > CurUserLevel) {
                EXPECT_EQ(opened, nullptr);
                EXPECT_EQ(home->prompt().texts(), QStringList{ScreenDispatch::refusedText()});
            } else {
                ASSERT_TRUE(opened);
                EXPECT_STREQ(opened->metaObject()->className(), c.opened);
                EXPECT_TRUE(home->prompt().messages.empty());
            }
        }
    }
    // A whole menu above the user guards every screen under it.
    AccessLevels::ofUser().clear();
    AccessLevels::ofUser().set(QStringLiteral("MnuTplAccAccounts"), 40);
    EXPECT_EQ(books::DrillDown(1, BookFamily::DayBook, screen.get()), nullptr);
}

}  // namespace
}  // namespace kovra::test
