// The sundry ledger windows and the balance list windows driven as a clerk
// types: the steps, the account list of the screen's head, the branch
// choice, the captions, the prints (golden files) and the export.

#include "BooksFixture.h"
#include "FrmRepBalanceList.h"
#include "FrmRepSundryLedger.h"
#include "FrmViewReport.h"
#include "GoldenFile.h"
#include "LedgerPrint.h"
#include "ScreenDriver.h"
#include "TextReport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>

namespace kovra::test {
namespace {

using books::BookReportScreen;

// Opens the sundry-ledger and balance-list windows over the BooksTest database with a fixed
// company name and address and an extra account, KIRAN SUPPLIES.
class PartyScreensTest : public BooksTest {
protected:
    // Sales is credited by the sales postings below, and Kiran is the code SetUp gives to KIRAN
    // SUPPLIES.
    static constexpr const char* Sales = "31100001";
    static constexpr const char* Kiran = "26300002";

    void SetUp() override
    {
        BooksTest::SetUp();
        // When the base fixture skipped, nothing is saved, so TearDown finds the saved list empty
        // and restores nothing.
        if (IsSkipped())
            return;
        saved = {CmpName, CmpAdd1};
        savedBranch = BranchCode;
        // The company name is read back from the exported workbook, so it is fixed here.
        CmpName = QStringLiteral("KOVRA TRADERS");
        CmpAdd1 = QStringLiteral("MAIN ROAD, KOCHI");
        // Inserted with debit nature and Ac_FS 'F'; the tests expect it in the creditors' list
        // beside MEENA AGENCIES.
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, 'KIRAN SUPPLIES', 'KIRAN SUPPLIES', 0, 'D', 'F')"),
                  {QString::fromLatin1(Kiran)});
    }
    void TearDown() override
    {
        if (!saved.isEmpty()) {
            CmpName = saved[0];
            CmpAdd1 = saved[1];
            BranchCode = savedBranch;
        }
        // A print leaves the report viewer open; deleting it keeps it from carrying into the next
        // test, and delete on a null pointer does nothing.
        delete FrmViewReport::current();
        BooksTest::TearDown();
    }
    template <typename Screen>
    Screen* openScreen()
    {
        auto* s = open(new Screen);
        // Kept alive after close so pointers held across Esc and "&Close" stay valid.
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        return s;
    }
    BookReportScreen* book() const { return static_cast<BookReportScreen*>(screen.get()); }
    QStringList listed() const
    {
        // Trimmed names from the list's first column; rows with no item there are skipped.
        auto* list = child<QTableWidget>(QStringLiteral("MsfList"));
        QStringList out;
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 0))
                out << list->item(r, 0)->text().trimmed();
        return out;
    }
    // Column 2 of every result row.
    QStringList particulars() const
    {
        QStringList out;
        // Row 0 is the heading, so this starts at row 1.
        for (int r = 1; r < book()->grid().rows(); ++r)
            out << book()->grid().text(r, 2);
        return out;
    }
    QString caption() const { return child<QLabel>(QStringLiteral("LblCaption"))->text(); }
    bool visible(const char* name) const { return child<QWidget>(QString::fromLatin1(name))->isVisible(); }
    // Checks an option without moving focus, unlike the focus moves used to walk the steps.
    void select(const char* option) { child<QRadioButton>(QString::fromLatin1(option))->setChecked(true); }

    QStringList saved;
    int savedBranch = 1;
};

// ---------------- sundry ledgers ----------------

TEST_F(PartyScreensTest, SundryStepsOpenTheListOfTheScreensHead)
{
    // Both screens are expected to carry the same window title; each case expects the accounts of
    // its own side in its list.
    const struct {
        bool creditors;
        const char* name;
        QStringList accounts;
    } cases[] = {
        {false, "FrmRepSundryDebitors", {"RAVI TRADERS"}},
        {true, "FrmRepSundryCreditors", {"KIRAN SUPPLIES", "MEENA AGENCIES"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.creditors)
            openScreen<books::FrmRepSundryCreditors>();
        else
            openScreen<books::FrmRepSundryDebitors>();
        EXPECT_EQ(screen->objectName(), c.name);
        EXPECT_EQ(screen->windowTitle(), "Sundry Creditors");
        EXPECT_EQ(focusName(), "OptHeadOffice");
        EXPECT_TRUE(child<QRadioButton>(QStringLiteral("OptWithoutNarr"))->isChecked());
        for (const char* shown : {"CmdPrint", "CmdExportToExcel", "CmdClose"})
            EXPECT_TRUE(visible(shown)) << shown;
        // Each Return moves one step, from the branch through the account, the narration and the
        // From date to the To date; the fifth Return opens the list.
        const char* focusAfter[] = {"OptAcWise", "OptWithNarr", "MedFromDate", "MedToDate"};
        for (const char* expected : focusAfter) {
            key(Qt::Key_Return);
            EXPECT_EQ(focusName(), expected);
        }
        key(Qt::Key_Return);
        EXPECT_TRUE(visible("MsfList"));
        EXPECT_EQ(listed(), c.accounts);
        // Esc in the list goes back to the To date.
        key(Qt::Key_Escape);
        EXPECT_FALSE(visible("MsfList"));
        EXPECT_EQ(focusName(), "MedToDate");
        // Esc walks back to the branch step; Esc on "&Head Office" closes.
        child<QLineEdit>(QStringLiteral("MedFromDate"))->setFocus();
        const char* back[] = {"OptWithoutNarr", "OptAcWise", "OptHeadOffice"};
        for (const char* expected : back) {
            key(Qt::Key_Escape);
            EXPECT_EQ(focusName(), expected);
        }
        // The window is not deleted on close, so isVisible tells whether the last Esc closed it.
        QPointer<QWidget> w = screen.get();
        key(Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(PartyScreensTest, SundryBranchChoiceAndTheGeneralLedger)
{
    // The last field is the branch: MEENA AGENCIES is debited 10 in branch 1 and 20 in branch 2,
    // and KIRAN SUPPLIES is credited 30 in branch 1; BranchCode 2 makes branch 2 the current one.
    post({1, d(5, 4), Supplier, Cash, "10", "RCPM", 0, "", "", "", "1"});
    post({2, d(6, 4), Supplier, Cash, "20", "RCPM", 0, "", "", "", "2"});
    post({3, d(7, 4), Cash, Kiran, "30", "RCPM", 0, "", "", "", "1"});
    BranchCode = 2;
    // Head office selects 1, the branch option the current BranchCode 2, and consolidated -1,
    // which takes both branches' postings.
    const struct {
        const char* option;
        int selector;
        QStringList rows;
    } cases[] = {
        {"OptHeadOffice", 1,
         {"KIRAN SUPPLIES", "  By Opening Balance", "  By  CASH IN HAND", "Total", "  By Closing Balance",
          "MEENA AGENCIES", "  By Opening Balance", "  To  CASH IN HAND", "Total", "  To Closing Balance"}},
        {"OptBranch", 2,
         {"KIRAN SUPPLIES", "  By Opening Balance", "MEENA AGENCIES", "  By Opening Balance", "  To  CASH IN HAND",
          "Total", "  To Closing Balance"}},
        {"OptConsolidated", -1,
         {"KIRAN SUPPLIES", "  By Opening Balance", "  By  CASH IN HAND", "Total", "  By Closing Balance",
          "MEENA AGENCIES", "  By Opening Balance", "  To  CASH IN HAND", "  To  CASH IN HAND", "Total",
          "  To Closing Balance"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        openScreen<books::FrmRepSundryCreditors>();
        child<QWidget>(QString::fromLatin1(c.option))->setFocus();
        key(Qt::Key_Return);  // the branch
        child<QWidget>(QStringLiteral("OptGeneral"))->setFocus();
        key(Qt::Key_Return);  // the account step
        child<QWidget>(QStringLiteral("OptWithoutNarr"))->setFocus();
        for (int i = 0; i < 3; ++i)  // the narration, From and To dates
            key(Qt::Key_Return);
        ASSERT_TRUE(visible("FraLdgr"));
        auto* sundry = static_cast<books::SundryLedgerScreen*>(screen.get());
        EXPECT_EQ(sundry->BrnchCd, c.selector);
        // An account with no posting in the chosen branch shows only its opening row, with no
        // Total or closing rows, as KIRAN SUPPLIES does in the branch case; particulars here put
        // two spaces after "By" and "To".
        EXPECT_EQ(particulars(), c.rows);
        EXPECT_EQ(caption(), "Ledger for the period From  01/04/2026 To 31/03/2027");
        // Esc in the grid: the date step again, as no list is wanted.
        key(Qt::Key_Escape);
        EXPECT_FALSE(visible("FraLdgr"));
        EXPECT_EQ(focusName(), "MedToDate");
    }
}

TEST_F(PartyScreensTest, SundryPrintOfOneAccountAndTheExport)
{
    // A 5,000 opening debit for RAVI TRADERS in branch 1.
    Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, As_Branch) VALUES (?, ?, 0, 1)"),
              {QString::fromLatin1(Party), dec("5000").toDb()});
    post({1, d(10, 4), Party, Sales, "2000"});
    post({2, d(20, 4), Cash, Party, "4000"});
    post({3, d(21, 4), Party, Sales, "12345678.90"});  // an amount wider than its column
    openScreen<books::FrmRepSundryDebitors>();
    // The first Return leaves the branch step and the second the account step on its account-wise
    // default; focus then moves to the without-narration option.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    child<QWidget>(QStringLiteral("OptWithoutNarr"))->setFocus();
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Return);
    ScreenDriver(screen.get()).pick(QStringLiteral("RAVI TRADERS"));
    ASSERT_TRUE(visible("FraLdgr"));
    EXPECT_EQ(static_cast<books::SundryLedgerScreen*>(screen.get())->SelAccCode, Party);

    // F1 writes the text print to RepLedger.txt and opens the viewer; its bytes are compared with
    // a stored golden file.
    key(Qt::Key_F1);
    ASSERT_TRUE(FrmViewReport::current());
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("RepLedger.txt")));
    const QByteArray printed = readFileBytes(RptFile);
    expectGoldenBytes(printed, QStringLiteral("sundry_ledger_one_account.prn"));
    // Headed by the account's name, then its opening row.
    const QString text = QString::fromLatin1(printed);
    const qsizetype name = text.indexOf(QStringLiteral("RAVI TRADERS"));
    const qsizetype opening = text.indexOf(QStringLiteral("  To Opening Balance"));
    EXPECT_GT(name, 0);
    EXPECT_GT(opening, name);
    // SALES A/C, the contra of the first sale, must come after the opening row.
    EXPECT_EQ(text.indexOf(QStringLiteral("SALES A/C")) > opening, true);

    // Esc in the grid shows the list again.
    key(Qt::Key_Escape);
    EXPECT_TRUE(visible("MsfList"));
    // Picking the account again refills the grid for the export.
    ScreenDriver(screen.get()).pick(QStringLiteral("RAVI TRADERS"));

    // The ledger template is registered before exporting; exportLedger returns the workbook's path
    // and workbookCells reads its cells keyed by address.
    books::registerLedgerTemplate();
    const QString workbook = books::exportLedger(book()->grid(), caption());
    ASSERT_FALSE(workbook.isEmpty());
    const QJsonObject cells = workbookCells(workbook);
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(cells[QStringLiteral("C2")].toString(), "KOVRA TRADERS");
    EXPECT_EQ(cells[QStringLiteral("C7")].toString(), "Ledger for the period From  01/04/2026 To 31/03/2027");
    // Grid row 1 (the name) at sheet row 8, the opening at 9, the sale at 10.
    EXPECT_EQ(cells[QStringLiteral("B8")].toString(), "RAVI TRADERS");
    // The opening loses its leading spaces in the sheet; the date is written as text and the
    // amount as a number.
    EXPECT_EQ(cells[QStringLiteral("B9")].toString(), "To Opening Balance");
    EXPECT_EQ(cells[QStringLiteral("A10")].toString(), "10/04/2026");
    EXPECT_EQ(cells[QStringLiteral("C10")].toDouble(), 2000.0);
    // Row 11 is the 4,000 receipt: 5,000 + 2,000 - 4,000 = 3,000 Dr, written with "Dr." before the
    // amount.
    EXPECT_EQ(cells[QStringLiteral("E11")].toString(), "Dr. 3,000.00");
}

// The print follows the narration choice the grid was filled with, not the option checked when
// "&Print" is clicked; either way the first table row after the name heading must be the opening.
TEST_F(PartyScreensTest, SundryPrintLaysOutTheRowsAsTheRunFilledThem)
{
    post({1, d(10, 4), Party, Sales, "2000"});
    // Run one way, Esc back to the dates, choose the other way, then "&Print".
    const struct {
        const char* run;
        const char* chosenLater;
    } cases[] = {{"OptWithNarr", "OptWithoutNarr"}, {"OptWithoutNarr", "OptWithNarr"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        openScreen<books::FrmRepSundryDebitors>();
        key(Qt::Key_Return);  // the branch
        child<QWidget>(QStringLiteral("OptGeneral"))->setFocus();
        key(Qt::Key_Return);
        child<QWidget>(QString::fromLatin1(c.run))->setFocus();
        for (int i = 0; i < 3; ++i)  // the narration, From and To dates
            key(Qt::Key_Return);
        ASSERT_TRUE(visible("FraLdgr"));
        key(Qt::Key_Escape);
        select(c.chosenLater);
        child<QPushButton>(QStringLiteral("CmdPrint"))->click();
        ASSERT_TRUE(FrmViewReport::current());
        // Carriage returns are stripped before splitting so lines compare alike whatever the line
        // endings.
        const QStringList printed = QString::fromLatin1(readFileBytes(RptFile)).remove(u'\r').split(u'\n');
        const qsizetype heading = printed.indexOf(PrnExpanded + QStringLiteral("RAVI TRADERS") + PrnNormal);
        ASSERT_GE(heading, 0) << "headed by the account's name";
        // Table rows start with '|', so the first such line after the heading is the first ledger
        // row.
        const auto firstRow = std::find_if(printed.begin() + heading, printed.end(),
                                           [](const QString& line) { return line.startsWith(u'|'); });
        ASSERT_NE(firstRow, printed.end());
        EXPECT_TRUE(firstRow->contains(QStringLiteral("Opening Balance"))) << firstRow->toStdString();
    }
}

// ---------------- balance lists ----------------

TEST_F(PartyScreensTest, BalanceListCaptionsAndSteps)
{
    // MEENA AGENCIES gets a 250 debit balance and RAVI TRADERS a 300 credit balance, both dated
    // before 10 April.
    post({1, d(5, 4), Supplier, Cash, "250"});
    post({2, d(6, 4), Cash, Party, "300"});
    enum Which { Debtors, Creditors, WagesList };
    const struct {
        Which which;
        bool asOn;
        const char* title;
        const char* caption;
        const char* firstName;
    } cases[] = {
        {Debtors, true, "Debitors Statements", "Trial Balance As On 10/04/2026", "MEENA AGENCIES"},
        {Debtors, false, "Debitors Statements", "Trial Balance for the period From  10/04/2026 To 31/03/2027",
         "Total"},
        {Creditors, true, "Creditors Statements", "Creditors Total As On 10/04/2026", "RAVI TRADERS"},
        {Creditors, false, "Creditors Statements", "Creditors Total for the period From  10/04/2026 To 31/03/2027",
         "Total"},
        {WagesList, true, "Wages Rrport", "Closing Balances of Labours As On 10/04/2026", ""},
        {WagesList, false, "Wages Rrport", "Closing Balances of Labours From  10/04/2026 To 31/03/2027", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        if (c.which == Debtors)
            openScreen<books::FrmRepDebiterTotal>();
        else if (c.which == Creditors)
            openScreen<books::FrmRepCrediterTotal>();
        else
            openScreen<books::FrmRepWagersCrDrRpt>();
        EXPECT_EQ(screen->windowTitle(), c.title);
        EXPECT_EQ(focusName(), "OptHeadOffice");
        EXPECT_FALSE(visible("CmdExportToExcel"));
        // Return leaves the branch step for the as-on option, which is checked by default.
        key(Qt::Key_Return);
        EXPECT_EQ(focusName(), "OptAsOnDate");
        EXPECT_TRUE(child<QRadioButton>(QStringLiteral("OptAsOnDate"))->isChecked());
        // For a period run the periodical option is checked and focused, so the next Return leaves
        // from it.
        if (!c.asOn) {
            select("OptPeriodical");
            child<QWidget>(QStringLiteral("OptPeriodical"))->setFocus();
        }
        key(Qt::Key_Return);
        EXPECT_EQ(focusName(), "MedFromDate");
        // The To date is shown only for a period run.
        EXPECT_EQ(visible("MedToDate"), !c.asOn);
        auto* from = child<QLineEdit>(QStringLiteral("MedFromDate"));
        from->setText(QStringLiteral("10/04/2026"));
        key(Qt::Key_Return);
        if (!c.asOn) {
            EXPECT_EQ(focusName(), "MedToDate");
            key(Qt::Key_Return);
        }
        ASSERT_TRUE(visible("FraTB"));
        auto* list = static_cast<books::BalanceListScreen*>(screen.get());
        EXPECT_EQ(caption(), c.caption);
        EXPECT_EQ(list->ReportCaption, c.caption);
        EXPECT_FALSE(list->DateEnterBusy);
        EXPECT_EQ(focusName(), "MsfTB");
        if (c.which != WagesList) {
            // As on 10 April the earlier balances are listed, debtors led by MEENA AGENCIES and
            // creditors by RAVI TRADERS; from 10 April to 31 March 2027 nothing moves, so the
            // first row is already the Total.
            EXPECT_EQ(book()->grid().text(1, 2), c.firstName);
        } else {
            EXPECT_EQ(book()->grid().rows(), 2);  // no employees: the heading and one empty row, no total
            EXPECT_EQ(book()->grid().text(1, 2), "");
        }
        // Esc in the grid: the dates again; "&Close" closes.
        key(Qt::Key_Escape);
        EXPECT_FALSE(visible("FraTB"));
        EXPECT_EQ(focusName(), "MedFromDate");
        QPointer<QWidget> w = screen.get();
        child<QPushButton>(QStringLiteral("CmdClose"))->click();
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(PartyScreensTest, BalanceListRunsAfterACorrectedFromDate)
{
    post({1, d(5, 4), Supplier, Cash, "250"});
    openScreen<books::FrmRepDebiterTotal>();
    key(Qt::Key_Return);
    child<QWidget>(QStringLiteral("OptPeriodical"))->setFocus();
    key(Qt::Key_Return);
    // Day 99 is not a date; Return is pressed in the To date so the run itself must catch the bad
    // From date.
    child<QLineEdit>(QStringLiteral("MedFromDate"))->setText(QStringLiteral("99/04/2026"));
    child<QLineEdit>(QStringLiteral("MedToDate"))->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().lastText(), "Incorrect from date");
    EXPECT_EQ(focusName(), "MedFromDate");
    EXPECT_FALSE(visible("FraTB"));
    auto* list = static_cast<books::BalanceListScreen*>(screen.get());
    // The busy flag is expected clear after the refused run as well as after the good one below.
    EXPECT_FALSE(list->DateEnterBusy);

    child<QLineEdit>(QStringLiteral("MedFromDate"))->setText(QStringLiteral("01/04/2026"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "MedToDate");
    key(Qt::Key_Return);
    ASSERT_TRUE(visible("FraTB"));
    // From 1 April the 250 debit on 5 April falls inside the period, so MEENA AGENCIES is listed
    // above the Total.
    EXPECT_EQ(book()->grid().text(1, 2), "MEENA AGENCIES");
    EXPECT_EQ(book()->grid().text(2, 2), "Total");
    EXPECT_FALSE(list->DateEnterBusy);
}

TEST_F(PartyScreensTest, BalanceListPrints)
{
    post({1, d(5, 4), Supplier, Cash, "250"});
    // An amount wider than usual, to exercise the print's columns.
    post({2, d(6, 4), Party, Sales, "98765432.10"});
    post({3, d(6, 4), Cash, Kiran, "75.5"});
    // Employees are linked to the Wages and Salesman accounts, whose postings of 900 and 120 feed
    // the wages list.
    Cn().exec(QStringLiteral("INSERT INTO Emp_Mst (Emp_Refno, Emp_Name, Emp_AccCode) VALUES "
                             "(1, 'SUNIL', ?), (2, 'ANIL', ?)"),
              {QString::fromLatin1(Wages), QString::fromLatin1(Salesman)});
    post({4, d(7, 4), Wages, Cash, "900"});
    post({5, d(8, 4), Cash, Salesman, "120"});
    const struct {
        int which;  // 0 debtors, 1 creditors, 2 wages
        const char* file;
        const char* golden;
    } cases[] = {
        {0, "RptDrTotal.txt", "balance_list_debtors.prn"},
        {1, "RptDrTotal.txt", "balance_list_creditors.prn"},
        {2, "RptWages.txt", "balance_list_wages.prn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        if (c.which == 0)
            openScreen<books::FrmRepDebiterTotal>();
        else if (c.which == 1)
            openScreen<books::FrmRepCrediterTotal>();
        else
            openScreen<books::FrmRepWagersCrDrRpt>();
        // The first Return leaves the branch step and the second the as-on option; as-on needs
        // only the From date, so one more Return runs the list.
        key(Qt::Key_Return);
        key(Qt::Key_Return);  // as on
        child<QLineEdit>(QStringLiteral("MedFromDate"))->setText(QStringLiteral("30/04/2026"));
        key(Qt::Key_Return);
        ASSERT_TRUE(visible("FraTB"));
        child<QPushButton>(QStringLiteral("CmdPrint"))->click();
        ASSERT_TRUE(FrmViewReport::current());
        // Debtors and creditors both print to RptDrTotal.txt, the wages list to RptWages.txt; each
        // print is compared byte for byte with its golden file.
        EXPECT_TRUE(RptFile.endsWith(QString::fromLatin1(c.file)));
        expectGoldenBytes(readFileBytes(RptFile), QString::fromLatin1(c.golden));
        // The viewer is deleted before the next case opens its own.
        delete FrmViewReport::current();
    }
}

}  // namespace
}  // namespace kovra::test
