// The salary and advance payment screens driven as a clerk drives them:
// the date, the pay records and employees picked from the lists, amounts
// typed key by key, Save, Modify, Delete and View.

#include "Advance.h"
#include "FrmAdvancePayment.h"
#include "FrmSalaryPayment.h"
#include "FrmViewReport.h"
#include "GridRoutines.h"
#include "Payment.h"
#include "PayrollFixture.h"
#include "Salary.h"
#include "ScreenDriver.h"

#include <QApplication>
#include <QKeySequence>

using namespace kovra;

namespace {

constexpr qint64 R = Decimal::One;
const QString kInvalidData = QStringLiteral("Cannot Save !.... Invalid Data...             ");

class PaymentScreensTest : public test::PayrollTest {
protected:
    using S = FrmSalaryPayment;
    using A = FrmAdvancePayment;

    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped())
            return;
        Cn().exec("INSERT INTO Emp_Site (Et_Code, Et_Name) VALUES (1, 'YARD')");
        Cn().exec("INSERT INTO Emp_Ctg (Ec_Code, Ec_Name) VALUES (4, 'PERMANENT')");
        anil = empNo(addEmployee("ANIL", "D", Decimal(1000)));
        beena = empNo(addEmployee("BEENA"));
        const int chacko = empNo(addEmployee("CHACKO"));
        Cn().exec("UPDATE Emp_Mst SET Emp_SitCode = 1, Emp_CtgCode = 4 WHERE Emp_Refno = ?", {anil});
        Cn().exec("UPDATE Emp_Mst SET Emp_Active = 'N' WHERE Emp_Refno = ?", {chacko});
        Cn().exec("INSERT INTO Desc_Mst (Dm_Code, Dm_Name) VALUES (1, 'CASH'), (2, 'BANK OF INDIA')");
        // December's pay run: ANIL 10,000.00 payable, BEENA 8,000.00.
        Payment p;
        p.PtMonth = p.PsMonth = "December";
        p.PtYear = p.PsYear = "2024";
        p.SavePayTrn();
        const std::pair<const char*, int> records[] = {{"ANIL", anil}, {"BEENA", beena}};
        int n = 0;
        for (const auto& [name, emp] : records) {
            p.PsPRefNo = ++n;
            p.PsCode = name;
            p.PsEmpCode = emp;
            p.PsSite = emp == anil ? "YARD" : "";
            p.PsBasic = Decimal(emp == anil ? 10000 : 8000);
            p.SavePaySub();
        }
        Cn().exec("DELETE FROM Activity_Trn");
        prompt().messages.clear();
    }
    template <class T> std::unique_ptr<T> open()
    {
        auto form = std::make_unique<T>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return form;
    }
    static void keys(QTableWidget* grid, const QString& text) { QTest::keyClicks(grid, text); }
    static void key(QTableWidget* grid, Qt::Key k) { QTest::keyClick(grid, k); }
    static void enter(QTableWidget* grid, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(grid, Qt::Key_Return);
    }
    static void at(QTableWidget* grid, int row, int col)
    {
        grid->setCurrentCell(row - 1, col);
        grid->setFocus();
    }
    static QString cell(QTableWidget* grid, int row, int col) { return FlexText(grid, row, col); }
    static QString cells(QTableWidget* grid, int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << cell(grid, row, c);
        return out.join(u'|');
    }
    static std::pair<int, int> current(QTableWidget* grid) { return {grid->currentRow() + 1, grid->currentColumn()}; }
    // The salary screen on 31/12/2024, the grid reached through the journal date.
    static QTableWidget* startSalary(const test::ScreenDriver& ui)
    {
        ui.type("MedDate", "31122024");
        ui.enter("MedDate");
        ui.enter("MedJourDate");
        return ui.get<QTableWidget>("MsfSalPay");
    }
    // Picks the employee's pay record in the current row and proposes its net payable.
    static void payRecord(const test::ScreenDriver& ui, QTableWidget* grid, const QString& name)
    {
        enter(grid);
        ui.pick(name);
        enter(grid, 3);  // Month, Year, Date
    }
    // A pay run of its own of `month` and `year` with ANIL's record at the
    // yard, `basic` payable; its number.
    int anilsRun(const char* month, const char* year, int basic) const
    {
        Payment p;
        p.PtMonth = p.PsMonth = month;
        p.PtYear = p.PsYear = year;
        const int run = p.SavePayTrn();
        p.PsPRefNo = 1;
        p.PsCode = "ANIL";
        p.PsEmpCode = anil;
        p.PsSite = "YARD";
        p.PsBasic = Decimal(basic);
        p.SavePaySub();
        return run;
    }
    QStringList salaryLines() const
    {
        return rows("SELECT Ss_Refno, Ss_P_Refno, Ss_Code, SS_AcCd, Ss_NetSal, Ss_GivenSal, Ss_TotSal, Ss_OpSal, Ss_EmpCode, "
                    "Ss_CatCode, Ss_Site, Ss_Year, Ss_MonthNo, Ss_SrDate FROM Sal_Sub ORDER BY Ss_Refno, Ss_P_Refno");
    }
    QStringList balances() const
    {
        return rows("SELECT Emp_OpSal, Emp_CrDr FROM Emp_Mst WHERE Emp_Refno IN (?, ?) ORDER BY Emp_Refno", {anil, beena});
    }
    // A payment window and the amount column of its lines.
    struct AmountCase {
        const char* screen;
        const char* grid;
        int amountCol;
        const char* held;    // the amount shown for ANIL's line
        const char* stored;  // the amount saved
    };
    static const std::vector<AmountCase>& amountCases()
    {
        static const std::vector<AmountCase> cases = {
            {"salary", "MsfSalPay", S::Amount, "10,000.00", "SELECT Ss_GivenSal FROM Sal_Sub"},  // the net payable proposed
            {"advance", "MsfAdv", A::SalAdv, "2,500.00", "SELECT As_SalAdv FROM Adv_Sub"},
        };
        return cases;
    }
    // The window on 31/12/2024 with ANIL's line showing its amount (`held`),
    // the amount cell entered afresh.
    // ANIL's advance of 2,500.00 in cash typed on the current row.
    static void advanceOf2500(const test::ScreenDriver& ui, QTableWidget* grid)
    {
        enter(grid);
        ui.pick("ANIL");
        ui.pick("CASH");
        enter(grid);
        keys(grid, "2500");
        enter(grid);
    }
    // The salary payment ("salary") or the advance payment, opened.
    std::unique_ptr<QWidget> openPayment(const char* screen)
    {
        if (QByteArray(screen) == "salary")
            return open<FrmSalaryPayment>();
        return open<FrmAdvancePayment>();
    }
    std::unique_ptr<QWidget> openWithAmount(const AmountCase& c)
    {
        const bool salary = QByteArray(c.screen) == "salary";
        std::unique_ptr<QWidget> form = openPayment(c.screen);
        test::ScreenDriver ui(form.get());
        QTableWidget* grid = nullptr;
        if (salary) {
            grid = startSalary(ui);
            payRecord(ui, grid, "ANIL");
            enter(grid);
        } else {
            grid = ui.get<QTableWidget>(c.grid);
            ui.type("MedDate", "31122024");
            ui.enter("MedDate");
            advanceOf2500(ui, grid);
            at(grid, 1, c.amountCol);
        }
        return form;
    }
    int anil = 0, beena = 0;
};

TEST_F(PaymentScreensTest, SalariesArePaidAgainstTheMonthsPayRecords)
{
    auto form = open<FrmSalaryPayment>();
    test::ScreenDriver ui(form.get());
    ui.type("MedDate", "31122024");
    ui.enter("MedDate");
    EXPECT_EQ(ui.box("TxtYear")->text() + u' ' + ui.box("TxtMonth")->text(), u"2024 December");
    EXPECT_EQ(ui.box("MedJourDate")->text(), u"31/12/2024");
    EXPECT_EQ(ui.focus(), ui.box("MedJourDate"));
    ui.enter("MedJourDate");
    auto* grid = ui.get<QTableWidget>("MsfSalPay");
    EXPECT_EQ(ui.focus(), grid);
    EXPECT_EQ(cells(grid, 1, {S::No, S::Side}) + u' ' + cell(grid, 74, S::No), u"1|C 74");

    // Enter on the name lists the month's pay records.
    enter(grid);
    EXPECT_EQ(ui.listed(), (QStringList{"ANIL", "BEENA"}));
    EXPECT_EQ(ui.listed(1), (QStringList{"December", "December"}));
    ui.pick("ANIL");
    EXPECT_EQ(cells(grid, 1, {S::No, S::Name, S::Month, S::Year, S::Date, S::CashBank, S::EmpCode, S::SiteName, S::CatCode}),
              QStringLiteral("1|ANIL|12|2024|31/12/2024|CASH IN HAND|%1|YARD|4").arg(anil));
    EXPECT_EQ(current(grid), std::make_pair(1, int(S::Month)));
    enter(grid, 3);
    EXPECT_EQ(cells(grid, 1, {S::Amount, S::TotSal, S::OpSal}), u"10,000.00|10,000.00|1,000.00");
    EXPECT_EQ(current(grid), std::make_pair(1, int(S::CashBank)));
    enter(grid);
    keys(grid, "9500.5");  // the first digit replaces the proposal
    EXPECT_EQ(cell(grid, 1, S::Amount), u"9500.5");
    enter(grid);
    EXPECT_EQ(cell(grid, 1, S::Amount), u"9,500.50");
    enter(grid);  // "C/R": 1,000.00 - (10,000.00 - 9,500.50)
    EXPECT_EQ(cell(grid, 1, S::OpSal), u"500.50");
    EXPECT_EQ(current(grid), std::make_pair(2, int(S::Name)));
    EXPECT_EQ(cell(grid, 2, S::Side), u"C");

    payRecord(ui, grid, "BEENA");
    at(grid, 2, S::CashBank);
    key(grid, Qt::Key_Delete);  // a cell of a row with an employee is emptied
    EXPECT_EQ(cell(grid, 2, S::Name), u"BEENA");
    keys(grid, "sbi/2");
    EXPECT_EQ(cell(grid, 2, S::CashBank), u"SBI/2");
    enter(grid);
    keys(grid, "8250");
    enter(grid);
    keys(grid, "d");  // the side follows the balance: 0 - (8,000.00 - 8,250.00) = 250.00
    EXPECT_EQ(cells(grid, 2, {S::OpSal, S::Side}), u"250.00|C");
    enter(grid);
    EXPECT_EQ(cell(grid, 2, S::OpSal), u"250.00");
    // A row without an employee is removed, the rows below moving up.
    SetFlexText(grid, 4, S::No, "4");
    SetFlexText(grid, 4, S::Name, "STRAY");
    at(grid, 3, S::Amount);
    key(grid, Qt::Key_Delete);
    EXPECT_EQ(cells(grid, 3, {S::No, S::Name}), u"3|STRAY");
    key(grid, Qt::Key_Delete);
    at(grid, 3, S::Name);
    key(grid, Qt::Key_Delete);
    key(grid, Qt::Key_Delete);
    EXPECT_EQ(cell(grid, 3, S::Name), QString());

    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList());
    EXPECT_EQ(rows("SELECT * FROM Sal_Trn"), QStringList{"1|1|2024|December|2024-12-31|N"});
    EXPECT_EQ(salaryLines(),
              (QStringList{QStringLiteral("1|1|ANIL|CASH IN HAND|%1|%1|%2|%3|%4|4|YARD|2024|12|2024-12-31")
                               .arg(95005000).arg(10000 * R).arg(1000 * R).arg(anil),
                           QStringLiteral("1|2|BEENA|SBI/2|%1|%1|%2|0|%3|0||2024|12|2024-12-31")
                               .arg(8250 * R).arg(8000 * R).arg(beena)}));
    EXPECT_EQ(balances(), (QStringList{"5005000|CREDIT", QStringLiteral("%1|CREDIT").arg(250 * R)}));
    EXPECT_EQ(cell(grid, 1, S::Name), QString());
    EXPECT_EQ(ui.focus(), ui.box("MedDate"));
    EXPECT_TRUE(ui.get<QPushButton>("CmdAdd")->styleSheet().contains(u"#b77728"));

    // An empty first row is refused.
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{kInvalidData});
    EXPECT_EQ(count("Sal_Trn"), 1);

    // A date that is no date is refused where it is typed.
    prompt().messages.clear();
    ui.type("MedDate", "31022024");
    ui.enter("MedDate");
    EXPECT_EQ(prompt().texts(), QStringList{"Cannot Save !.... Invalid Date...             "});
    EXPECT_EQ(ui.focus(), ui.box("MedDate"));
}

// A date typed over and left without Enter (by the mouse, or Save clicked)
// fills the year, the month and the journal date as Enter would, so the
// payment is filed under the month of its date, its line paid from that
// month's pay record; a date that is none stops Save.
TEST_F(PaymentScreensTest, ADateTypedAndLeftWithoutEnterIsTakenAsEnter)
{
    const int january = anilsRun("January", "2025", 9000);
    auto form = open<FrmSalaryPayment>();
    test::ScreenDriver ui(form.get());
    QTableWidget* grid = startSalary(ui);
    const auto boxes = [&] {
        return ui.box("TxtYear")->text() + u' ' + ui.box("TxtMonth")->text() + u' ' + ui.box("MedJourDate")->text();
    };
    ui.type("MedDate", "30112024");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, S::Name)).center());
    EXPECT_EQ(boxes(), u"2024 November 30/11/2024");
    EXPECT_EQ(ui.focus(), grid);

    ui.type("MedDate", "31122024");
    ui.enter("MedDate");
    ui.enter("MedJourDate");
    payRecord(ui, grid, "ANIL");
    ui.type("MedDate", "31022025");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Cannot Save !.... Invalid Date...             "});
    EXPECT_EQ(count("Sal_Trn"), 0);
    ui.type("MedDate", "31012025");
    ui.click("CmdSave");
    EXPECT_EQ(rows("SELECT St_Year, St_Month, St_Date FROM Sal_Trn"), QStringList{"2025|January|2025-01-31"});
    // December's record picked, January's paid from (10,000.00 proposed, 9,000.00 payable).
    EXPECT_EQ(rows("SELECT Ss_NetSal, Ss_TotSal, Ss_PayRun FROM Sal_Sub"),
              QStringList{QStringLiteral("%1|%2|%3").arg(10000 * R).arg(9000 * R).arg(january)});
}

// A line's date is typed over with its slashes, as the clerk reads it, and
// stored as typed; a date cell that shows what is no date stops Save in
// words, the cursor on it, rather than store the line with no date.
TEST_F(PaymentScreensTest, ALinesDateIsTypedWithItsSlashesAndOneThatIsNoneStopsSave)
{
    auto form = open<FrmSalaryPayment>();
    test::ScreenDriver ui(form.get());
    QTableWidget* grid = startSalary(ui);
    payRecord(ui, grid, "ANIL");
    at(grid, 1, S::Date);
    keys(grid, "28/12/2024");  // the first digit types over the date proposed
    EXPECT_EQ(cell(grid, 1, S::Date), u"28/12/2024");

    for (const char* none : {"28", "28/12/", "31/02/2024", "28122024"}) {
        SCOPED_TRACE(none);
        prompt().messages.clear();
        at(grid, 1, S::Amount);
        at(grid, 1, S::Date);  // entered afresh: the first key types over
        keys(grid, QString::fromLatin1(none));
        EXPECT_EQ(cell(grid, 1, S::Date), QLatin1String(none));
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Line 1 (ANIL): its date %1 is no date; type it as dd/mm/yyyy. "
                                                               "Nothing was saved.").arg(QLatin1String(none))});
        EXPECT_EQ(count("Sal_Trn"), 0);
        EXPECT_EQ(current(grid), std::make_pair(1, int(S::Date)));
    }

    prompt().messages.clear();
    at(grid, 1, S::Amount);
    at(grid, 1, S::Date);
    keys(grid, "28/12/2024");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList());
    EXPECT_EQ(rows("SELECT Ss_SrDate FROM Sal_Sub"), QStringList{"2024-12-28"});
}

TEST_F(PaymentScreensTest, TheLastRowsBalanceAddsARowPresetToCredit)
{
    auto form = open<FrmSalaryPayment>();
    test::ScreenDriver ui(form.get());
    QTableWidget* grid = startSalary(ui);
    SetFlexRows(grid, 2);  // row 1 is the last
    payRecord(ui, grid, "BEENA");
    EXPECT_EQ(cells(grid, 1, {S::Amount, S::TotSal}), u"8,000.00|8,000.00");
    // Grouped amounts are read at their full value.
    SetFlexText(grid, 1, S::Amount, "7,89,010.50");
    at(grid, 1, S::Side);
    enter(grid);
    EXPECT_EQ(FlexRows(grid), 3);
    EXPECT_EQ(cells(grid, 2, {S::No, S::Side}), u"2|C");
    EXPECT_EQ(current(grid), std::make_pair(2, int(S::Name)));
    EXPECT_EQ(cell(grid, 1, S::OpSal), u"7,81,010.50");
    ui.click("CmdSave");
    EXPECT_EQ(rows("SELECT Ss_NetSal, Ss_TotSal FROM Sal_Sub"),
              QStringList{QStringLiteral("%1|%2").arg(789010 * R + R / 2).arg(8000 * R)});
    EXPECT_EQ(balances()[1], QStringLiteral("%1|CREDIT").arg(781010 * R + R / 2));
}

TEST_F(PaymentScreensTest, ASavedPaymentIsModifiedOrDeleted)
{
    Salary s;
    SalaryLine l;
    l.code = "ANIL";
    l.empCode = anil;
    l.year = "2024";
    l.srDate = QDate(2024, 12, 31);
    l.acCd = "CASH IN HAND";
    l.paid = Decimal(9500);
    l.totSal = Decimal(10000);
    l.balance = Decimal(500);
    ASSERT_EQ(s.SavePayment(0, QDate(2024, 12, 31), "2024", "December", {l}), 1);
    EXPECT_EQ(balances()[0], QStringLiteral("%1|CREDIT").arg(500 * R));
    Cn().exec("DELETE FROM Activity_Trn");

    auto form = open<FrmSalaryPayment>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfSalPay");
    ui.click("CmdModify");
    EXPECT_EQ(form->mode(), u"M");
    EXPECT_EQ(ui.listed(1), QStringList{"31/12/2024"});
    ui.pick("December");
    EXPECT_EQ(cells(grid, 1, {S::No, S::Name, S::Month, S::Year, S::Date, S::Amount, S::Side, S::TotSal, S::OpSal}),
              u"1|ANIL|12|2024|31/12/2024|9500|C|10000|500.00");  // the balance the save will leave
    EXPECT_EQ(ui.focus(), ui.box("MedDate"));
    // Saved untouched: the lines again with the balance they were saved
    // against; the employee's balance already holds the payment and stays.
    const auto lineNow = [&] { return rows("SELECT Ss_Refno, Ss_NetSal, Ss_GivenSal, Ss_TotSal, Ss_OpSal FROM Sal_Sub"); };
    const QStringList saved{QStringLiteral("1|%1|%1|%2|%3").arg(9500 * R).arg(10000 * R).arg(1000 * R)};
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Modification Successfully"});
    EXPECT_EQ(lineNow(), saved);
    EXPECT_EQ(balances()[0], QStringLiteral("%1|CREDIT").arg(500 * R));
    EXPECT_EQ(rows("SELECT Am_Action FROM Activity_Trn"), QStringList{"Edit Salary"});
    EXPECT_EQ(form->mode(), u"A");

    // Enter on "C/R" without a change computes the same balance again.
    prompt().messages.clear();
    ui.click("CmdModify");
    ui.pick("December");
    at(grid, 1, S::Side);
    enter(grid);
    EXPECT_EQ(cells(grid, 1, {S::OpSal, S::Side}), u"500.00|C");  // the same row, no move, gets "C"
    ui.click("CmdSave");
    EXPECT_EQ(lineNow(), saved);
    EXPECT_EQ(balances()[0], QStringLiteral("%1|CREDIT").arg(500 * R));

    // A changed amount: the balance before the payment less what is still owed.
    ui.click("CmdModify");
    ui.pick("December");
    at(grid, 1, S::Amount);
    keys(grid, "9600");
    enter(grid);
    enter(grid);  // "C/R": 1,000.00 - (10,000.00 - 9,600.00)
    EXPECT_EQ(cell(grid, 1, S::OpSal), u"600.00");
    ui.click("CmdSave");
    EXPECT_EQ(lineNow(), QStringList{QStringLiteral("1|%1|%1|%2|%3").arg(9600 * R).arg(10000 * R).arg(1000 * R)});
    EXPECT_EQ(balances()[0], QStringLiteral("%1|CREDIT").arg(600 * R));

    // Modify without a payment picked writes nothing.
    prompt().messages.clear();
    ui.click("CmdModify");
    QTest::keyClick(ui.list(), Qt::Key_Escape);
    startSalary(ui);
    key(grid, Qt::Key_F1);  // the pay records with their pay run
    EXPECT_EQ(ui.listed(4), (QStringList{"1", "1"}));
    ui.pick("BEENA");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Record Not Found for Updation"});
    EXPECT_EQ(rows("SELECT St_Refno FROM Sal_Trn ORDER BY St_Refno"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT Ss_Code FROM Sal_Sub"), QStringList{"ANIL"});
    // ... and a payment saved in Add mode is the one to delete below.
    ui.click("CmdAdd");
    startSalary(ui);
    payRecord(ui, grid, "BEENA");
    ui.click("CmdSave");
    EXPECT_EQ(rows("SELECT St_Refno FROM Sal_Trn ORDER BY St_Refno"), (QStringList{"1", "2"}));

    // Delete asks, then removes the payment with its lines.
    prompt().messages.clear();
    prompt().yesNoAnswers.push_back(true);
    ui.click("cmdDELETE");
    QTest::keyClicks(ui.list(), "D");
    ui.list()->setCurrentCell(0, 0);
    QTest::keyClick(ui.list(), Qt::Key_Return);
    EXPECT_EQ(ui.focus(), ui.get<QWidget>("CmdSave"));
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Salary (Y/N", "Deleted Successfully"}));
    EXPECT_EQ(rows("SELECT St_Refno FROM Sal_Trn"), QStringList{"2"});
    EXPECT_EQ(rows("SELECT DISTINCT Ss_Refno FROM Sal_Sub"), QStringList{"2"});
    EXPECT_TRUE(ui.list()->isVisible());

    // View: the month's payments, or a message when there are none.
    QTest::keyClick(ui.list(), Qt::Key_Escape);
    prompt().messages.clear();
    ui.click("CmdAdd");
    ui.type("MedDate", "30112024");
    ui.enter("MedDate");
    ui.click("CmdView");
    EXPECT_EQ(prompt().texts(), QStringList{"No Record Found"});
    EXPECT_FALSE(FrmViewReport::current());
    ui.type("MedDate", "31122024");
    ui.enter("MedDate");
    ui.click("CmdView");
    EXPECT_TRUE(FrmViewReport::current());
}

// Two pay runs in one month (ANIL's December runs of 10,000.00 and
// 10,500.00): a line keeps the run it was paid from, so the payment opened
// and saved untouched stores every figure as it was, and a changed amount
// is reckoned against that run, whether the line was stored with its run or
// before runs were kept with lines.
TEST_F(PaymentScreensTest, ALineKeepsThePayRunItWasPaidFrom)
{
    anilsRun("December", "2024", 10500);

    auto form = open<FrmSalaryPayment>();
    test::ScreenDriver ui(form.get());
    QTableWidget* grid = startSalary(ui);
    enter(grid);  // the month's pay records with their run
    QTableWidget* list = ui.list();
    int firstRun = -1;
    for (int r = 0; r < list->rowCount() && firstRun < 0; ++r)
        if (list->item(r, 0) && list->item(r, 0)->text().trimmed() == u"ANIL" && list->item(r, 4)->text().trimmed() == u"1")
            firstRun = r;
    ASSERT_GE(firstRun, 0);
    list->setCurrentCell(firstRun, 0);
    QTest::keyClick(list, Qt::Key_Return);
    enter(grid, 3);
    ASSERT_EQ(cell(grid, 1, S::Amount), u"10,000.00");
    ui.click("CmdSave");
    const QStringList stored = salaryLines() + balances();
    ASSERT_EQ(rows("SELECT Ss_TotSal, Ss_PayRun FROM Sal_Sub"), QStringList{QStringLiteral("%1|1").arg(10000 * R)});
    ASSERT_EQ(balances()[0], QStringLiteral("%1|CREDIT").arg(1000 * R));

    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "stored before runs were kept with lines" : "stored with its run");
        if (older)
            Cn().exec("UPDATE Sal_Sub SET Ss_PayRun = NULL");
        prompt().messages.clear();
        ui.click("CmdModify");
        ui.pick("December");
        EXPECT_EQ(cell(grid, 1, S::OpSal), u"1,000.00");
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Modification Successfully"});
        EXPECT_EQ(salaryLines() + balances(), stored) << "every stored figure as before";
        EXPECT_EQ(rows("SELECT Ss_PayRun FROM Sal_Sub"), QStringList{"1"});
    }

    // A changed amount is paid against the same run: 9,000.00 of 10,000.00.
    ui.click("CmdModify");
    ui.pick("December");
    at(grid, 1, S::Amount);
    keys(grid, "9000");
    enter(grid);
    ui.click("CmdSave");
    EXPECT_EQ(rows("SELECT Ss_NetSal, Ss_TotSal, Ss_OpSal, Ss_PayRun FROM Sal_Sub"),
              QStringList{QStringLiteral("%1|%2|%3|1").arg(9000 * R).arg(10000 * R).arg(1000 * R)});
    EXPECT_EQ(balances()[0], QStringLiteral("%1|CREDIT").arg(0));
    EXPECT_TRUE(salaryBalanceFaults(Cn()).isEmpty());
}

// A line of a saved payment picked again in Modify: its employee's balance
// is reckoned without the line, so the payment counts once; another employee
// picked on it gives the first one back the balance he had before the line.
TEST_F(PaymentScreensTest, ALinePickedAgainCountsItsPaymentOnce)
{
    auto form = open<FrmSalaryPayment>();
    test::ScreenDriver ui(form.get());
    QTableWidget* grid = startSalary(ui);
    const auto pay = [&](const char* amount) {
        enter(grid);  // Cash / Bank
        keys(grid, amount);
        enter(grid);
        keys(grid, "c");
        enter(grid);  // "C/R"
    };
    payRecord(ui, grid, "ANIL");
    pay("9500");
    EXPECT_EQ(cell(grid, 1, S::OpSal), u"500.00");
    ui.click("CmdSave");
    EXPECT_EQ(balances()[0], QStringLiteral("%1|CREDIT").arg(500 * R));

    const auto pickAgain = [&](const QString& name) {
        ui.click("CmdModify");
        ui.pick("December");
        at(grid, 1, S::Name);
        key(grid, Qt::Key_F1);
        ui.pick(name);
        enter(grid, 3);  // Month, Year, Date
    };
    pickAgain("ANIL");
    EXPECT_EQ(cells(grid, 1, {S::Amount, S::OpSal}), u"10,000.00|1,000.00");
    pay("9500");
    EXPECT_EQ(cell(grid, 1, S::OpSal), u"500.00");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Modification Successfully"});
    EXPECT_EQ(balances()[0], QStringLiteral("%1|CREDIT").arg(500 * R));
    EXPECT_EQ(rows("SELECT Ss_Code, Ss_OpSal FROM Sal_Sub"), QStringList{QStringLiteral("ANIL|%1").arg(1000 * R)});

    pickAgain("BEENA");
    EXPECT_EQ(cells(grid, 1, {S::Amount, S::OpSal}), u"8,000.00|0.00");
    pay("7000");
    EXPECT_EQ(cell(grid, 1, S::OpSal), u"-1,000.00");
    ui.click("CmdSave");
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("%1|CREDIT").arg(1000 * R), QStringLiteral("%1|DEBIT").arg(-1000 * R)}));
    EXPECT_EQ(rows("SELECT Ss_Code, Ss_OpSal FROM Sal_Sub"), QStringList{"BEENA|0"});
}

// Sixteen nines typed at a clerk's speed then Enter into a payment's amount:
// refused whole at the twelfth digit, the cell back to what it held before
// the typing (not the digits that fitted), the focus kept, and Save pays
// the amount the cell held.
TEST_F(PaymentScreensTest, SixteenNinesInAnAmountAreRefusedWhole)
{
    for (const AmountCase& c : amountCases()) {
        SCOPED_TRACE(c.screen);
        const bool salary = QByteArray(c.screen) == "salary";
        const auto form = openWithAmount(c);
        test::ScreenDriver ui(form.get());
        auto* grid = ui.get<QTableWidget>(c.grid);
        ASSERT_EQ(current(grid), std::make_pair(1, c.amountCol));
        ASSERT_EQ(cell(grid, 1, c.amountCol), QLatin1String(c.held));
        prompt().messages.clear();
        EXPECT_TRUE(test::typeAsAClerk(prompt(), test::kSixteenNines));
        EXPECT_EQ(prompt().texts(), QStringList{kInvalidData});
        EXPECT_EQ(cell(grid, 1, c.amountCol), QLatin1String(c.held)) << "back to what it held, not the digits that fitted";
        EXPECT_EQ(ui.focus(), grid);
        EXPECT_EQ(current(grid), std::make_pair(1, c.amountCol));
        // The next key begins a new figure.
        keys(grid, "7");
        EXPECT_EQ(cell(grid, 1, c.amountCol), u"7");
        key(grid, Qt::Key_Delete);
        keys(grid, salary ? "10000" : "2500");
        enter(grid);
        prompt().messages.clear();
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList());
        EXPECT_EQ(rows(c.stored), QStringList{QString::number(ValD(QString::fromLatin1(c.held)).raw())});
    }
}

// A third decimal typed into an amount is refused as it is typed, with the
// reason: the cell goes back to what it held before the typing.
TEST_F(PaymentScreensTest, AThirdDecimalInAnAmountIsRefusedWithTheReason)
{
    for (const AmountCase& c : amountCases()) {
        SCOPED_TRACE(c.screen);
        const auto form = openWithAmount(c);
        test::ScreenDriver ui(form.get());
        auto* grid = ui.get<QTableWidget>(c.grid);
        prompt().messages.clear();
        keys(grid, "100.125");
        EXPECT_EQ(prompt().texts(), QStringList{QByteArray(c.screen) == "salary" ? "Amount has more than 2 decimals."
                                                                                 : "Sal. Adv has more than 2 decimals."});
        EXPECT_EQ(cell(grid, 1, c.amountCol), QLatin1String(c.held));
        EXPECT_EQ(ui.focus(), grid);
    }
}

// A new company keeps no cash or bank description: Enter on the empty list
// says what fills it and goes on with the advance, which saves without one.
TEST_F(PaymentScreensTest, AnEmptyListOfDescriptionsSaysWhatFillsItAndGoesOn)
{
    Cn().exec("DELETE FROM Desc_Mst");
    auto form = open<FrmAdvancePayment>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfAdv");
    ui.type("MedDate", "31122024");
    ui.enter("MedDate");
    enter(grid);
    ui.pick("ANIL");
    prompt().messages.clear();
    QTest::keyClick(ui.list(), Qt::Key_Return);
    EXPECT_EQ(prompt().texts(), QStringList{A::NoDescriptions});
    EXPECT_FALSE(ui.list()->isVisible());
    EXPECT_EQ(current(grid), std::make_pair(1, int(A::Side)));
    enter(grid);
    keys(grid, "2500");
    enter(grid);
    prompt().messages.clear();
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList());
    EXPECT_EQ(rows("SELECT As_Code, As_SalAdv, AS_CrDr FROM Adv_Sub"), QStringList{QStringLiteral("ANIL|%1|D").arg(2500 * R)});
}

TEST_F(PaymentScreensTest, AdvancesAreEnteredModifiedAndReduceTheNetPayable)
{
    auto form = open<FrmAdvancePayment>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfAdv");
    ui.type("MedDate", "31122024");
    ui.enter("MedDate");
    EXPECT_EQ(ui.box("TxtYear")->text() + u' ' + ui.box("TxtMonth")->text(), u"2024 December");
    EXPECT_EQ(cells(grid, 1, {A::No, A::Side}) + u' ' + cell(grid, 3, A::No), u"1|D 3");
    EXPECT_EQ(current(grid), std::make_pair(1, int(A::Name)));

    enter(grid);
    EXPECT_EQ(ui.listed(), (QStringList{"ANIL", "BEENA"}));  // active employees only
    EXPECT_EQ(ui.listed(2), (QStringList{"YARD", ""}));
    ui.pick("ANIL");
    EXPECT_EQ(cells(grid, 1, {A::Name, A::EmpCode, A::Salary, A::SiteName, A::OpSal}),
              QStringLiteral("ANIL|%1|9000|YARD|1000").arg(anil));
    EXPECT_EQ(ui.listed(), (QStringList{"BANK OF INDIA", "CASH"}));  // straight on to the descriptions
    ui.pick("BANK OF INDIA");
    EXPECT_EQ(cells(grid, 1, {A::CashBank, A::AccCode, A::Side}), u"BANK OF INDIA|2|D");
    EXPECT_EQ(current(grid), std::make_pair(1, int(A::Side)));
    enter(grid);
    keys(grid, "2500");
    enter(grid);
    EXPECT_EQ(cell(grid, 1, A::SalAdv), u"2,500.00");
    keys(grid, "festival+1");
    EXPECT_EQ(cell(grid, 1, A::Remarks), u"FESTIVAL+1");
    enter(grid);
    EXPECT_EQ(current(grid), std::make_pair(2, int(A::Name)));

    SetFlexRows(grid, 3);  // row 2 is the last
    enter(grid);
    ui.pick("BEENA");
    ui.pick("CASH");
    keys(grid, "c");
    EXPECT_EQ(cell(grid, 2, A::Side), u"C");
    enter(grid);
    keys(grid, "1000");
    enter(grid);
    enter(grid);  // an empty remark on the last row: nothing moves
    EXPECT_EQ(current(grid), std::make_pair(2, int(A::Remarks)));
    EXPECT_EQ(FlexRows(grid), 3);
    keys(grid, "x");
    enter(grid);
    EXPECT_EQ(FlexRows(grid), 4);
    EXPECT_EQ(cell(grid, 3, A::No), u"3");
    EXPECT_EQ(current(grid), std::make_pair(3, int(A::Name)));

    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList());
    EXPECT_EQ(rows("SELECT * FROM Adv_Trn"), QStringList{"1|1|2024-12-31|December|N"});
    const QString lines = "SELECT As_P_Refno, As_Code, As_AcCd, AS_CrDr, As_SalAdv, As_Remark, As_EmpCode, As_EmpSal, "
                          "As_OpSal, As_Site, As_Month, As_Year, As_MonthNo FROM Adv_Sub ORDER BY As_P_Refno";
    EXPECT_EQ(rows(lines), (QStringList{QStringLiteral("1|ANIL|2|D|%1|FESTIVAL+1|%2|%3|%4|YARD|December|2024|12")
                                            .arg(2500 * R).arg(anil).arg(9000 * R).arg(1000 * R),
                                        QStringLiteral("2|BEENA|1|C|%1|X|%2|%3|0||December|2024|12")
                                            .arg(1000 * R).arg(beena).arg(9000 * R)}));
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn"), QStringList{"Save Advance|December"});

    // Modified: loaded with the description names, saved with the same amounts and 0 as the balance.
    ui.click("CmdModify");
    ui.pick("December");
    EXPECT_EQ(cells(grid, 1, {A::No, A::Name, A::CashBank, A::Side, A::SalAdv, A::Remarks, A::AccCode, A::Salary, A::OpSal}),
              u"1|ANIL|BANK OF INDIA|D|2,500.00|FESTIVAL+1|2|9000|");
    EXPECT_EQ(ui.box("MedDate")->text(), u"31/12/2024");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Modification Successfully"});
    EXPECT_EQ(rows("SELECT As_Refno, As_SalAdv, As_OpSal FROM Adv_Sub ORDER BY As_P_Refno"),
              (QStringList{QStringLiteral("1|%1|0").arg(2500 * R), QStringLiteral("1|%1|0").arg(1000 * R)}));

    // A second advance of December on another date: the salary screen subtracts both.
    Advance a;
    AdvanceLine more;
    more.code = "ANIL";
    more.empCode = anil;
    more.crDr = "C";
    more.salAdv = Decimal(500);
    ASSERT_TRUE(a.SaveEntry(0, QDate(2024, 12, 5), "December", "2024", {more}));
    auto salary = open<FrmSalaryPayment>();
    test::ScreenDriver pay(salary.get());
    QTableWidget* payGrid = startSalary(pay);
    payRecord(pay, payGrid, "ANIL");
    EXPECT_EQ(cells(payGrid, 1, {S::Amount, S::TotSal}), u"7,000.00|7,000.00");

    // The month's advances viewed; deleting asks first.
    ui.click("CmdAdd");
    ui.type("MedDate", "31122024");
    ui.enter("MedDate");
    ui.click("CmdView");
    EXPECT_TRUE(FrmViewReport::current());
    prompt().messages.clear();
    prompt().yesNoAnswers.push_back(true);
    ui.click("cmdDELETE");
    EXPECT_EQ(ui.listed(1), (QStringList{"31/12/2024", "05/12/2024"}));  // newest first
    ui.pick("December");
    EXPECT_EQ(ui.focus(), ui.get<QWidget>("CmdSave"));
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Advance of 31/12/2024 (Y/N)", "Deleted Successfully"}));
    EXPECT_EQ(rows("SELECT At_Refno FROM Adv_Trn"), QStringList{"2"});
    EXPECT_EQ(rows("SELECT DISTINCT As_Refno FROM Adv_Sub"), QStringList{"2"});
}

// December's pay, and an advance against it, paid on 03/01/2025: the month
// and year typed over after the date's Enter are what Save stores (not the
// date's again), and what an advance opened again shows and a modification
// keeps, so December's salary still nets the advance.
TEST_F(PaymentScreensTest, AMonthAndYearTypedOverAreStoredAndKept)
{
    const std::pair<const char*, const char*> cases[] = {
        {"advance", "SELECT At_Month, As_Month, As_Year FROM Adv_Trn JOIN Adv_Sub ON As_Refno = At_Refno"},
        {"salary", "SELECT St_Month, Ss_Month, St_Year FROM Sal_Trn JOIN Sal_Sub ON Ss_Refno = St_Refno"},
    };
    for (const auto& [screen, stored] : cases) {
        SCOPED_TRACE(screen);
        const bool salary = QByteArray(screen) == "salary";
        const std::unique_ptr<QWidget> form = openPayment(screen);
        test::ScreenDriver ui(form.get());
        auto* grid = ui.get<QTableWidget>(salary ? "MsfSalPay" : "MsfAdv");
        ui.type("MedDate", "03012025");
        ui.enter("MedDate");
        if (salary)
            ui.enter("MedJourDate");
        ui.type("TxtMonth", "December");
        ui.type("TxtYear", "2024");
        at(grid, 1, 1);
        if (salary) {
            payRecord(ui, grid, "ANIL");  // December's, as the boxes name it
            EXPECT_EQ(cell(grid, 1, S::Amount), u"7,500.00");  // less the advance
        } else {
            advanceOf2500(ui, grid);
        }
        ui.click("CmdSave");
        EXPECT_EQ(rows(stored), QStringList{"December|December|2024"});
    }

    auto form = open<FrmAdvancePayment>();
    test::ScreenDriver ui(form.get());
    ui.click("CmdModify");
    ui.pick("December");
    EXPECT_EQ(ui.box("MedDate")->text() + u' ' + ui.box("TxtYear")->text() + u' ' + ui.box("TxtMonth")->text(),
              u"03/01/2025 2024 December");
    ui.click("CmdSave");
    EXPECT_EQ(rows("SELECT At_Month, As_Month, As_Year FROM Adv_Trn JOIN Adv_Sub ON As_Refno = At_Refno"),
              QStringList{"December|December|2024"});
}

// December's advance typed every way a clerk might: a spelling of
// December is stored as "December" and set off once by December's salary;
// any other is refused at Save in words, nothing stored, and the salary
// proposes the whole pay.
TEST_F(PaymentScreensTest, AnAdvancesMonthIsStoredAsTheSalaryLooksItUpOrRefused)
{
    const QString monthWords = QStringLiteral("Month: \"%1\" is not a month's name. Type it in full, as December. Nothing was saved.");
    const QString yearWords = QStringLiteral("Year: \"%1\" is not a year. Type it in four digits, as 2024. Nothing was saved.");
    struct Case {
        const char *month, *year;
        QString refusal;  // empty: stored as December 2024
    } cases[] = {
        {"December", "2024", {}},
        {"december", "2024", {}},
        {"  DECEMBER ", " 2024", {}},
        {"Dec", "2024", monthWords.arg("Dec")},
        {"12", "2024", monthWords.arg("12")},
        {"Monday", "2024", monthWords.arg("Monday")},
        {"D", "2024", monthWords.arg("D")},
        {"Decembr", "2024", monthWords.arg("Decembr")},
        {"13", "2024", monthWords.arg("13")},
        {"", "2024", "Month: type the month's name in full, as December. Nothing was saved."},
        {"December", "24", yearWords.arg("24")},
        {"December", "2O24", yearWords.arg("2O24")},
        {"December", "", "Year: type the year in four digits, as 2024. Nothing was saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.month + "\" \"" + c.year + "\"");
        Cn().exec("DELETE FROM Adv_Sub");
        Cn().exec("DELETE FROM Adv_Trn");
        prompt().messages.clear();
        auto form = open<FrmAdvancePayment>();
        test::ScreenDriver ui(form.get());
        auto* grid = ui.get<QTableWidget>("MsfAdv");
        ui.type("MedDate", "31122024");
        ui.enter("MedDate");
        ui.type("TxtMonth", QString::fromLatin1(c.month));
        ui.type("TxtYear", QString::fromLatin1(c.year));
        at(grid, 1, A::Name);
        advanceOf2500(ui, grid);
        ui.click("CmdSave");
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(prompt().texts(), QStringList());
            EXPECT_EQ(rows("SELECT At_Month, As_Month, As_Year, As_MonthNo FROM Adv_Trn JOIN Adv_Sub ON As_Refno = At_Refno"),
                      QStringList{"December|December|2024|12"});
        } else {
            EXPECT_EQ(prompt().texts(), QStringList{c.refusal});
            EXPECT_EQ(rows("SELECT COUNT(*) FROM Adv_Trn") + rows("SELECT COUNT(*) FROM Adv_Sub"), (QStringList{"0", "0"}));
            EXPECT_EQ(ui.focus(), ui.get<QWidget>(QByteArray(c.month) == "December" ? "TxtYear" : "TxtMonth"));
        }
        // December's salary: 10,000.00 less the advance once, or the whole pay.
        auto salary = open<FrmSalaryPayment>();
        test::ScreenDriver pay(salary.get());
        QTableWidget* payGrid = startSalary(pay);
        payRecord(pay, payGrid, "ANIL");
        EXPECT_EQ(cell(payGrid, 1, S::Amount), c.refusal.isEmpty() ? u"7,500.00" : u"10,000.00");
    }
}

// A key that types nothing (Alt on its way to Alt+S, Shift, Ctrl, a
// function key, Tab, Esc, Home, a letter held with Ctrl or Alt) pressed on an
// amount cell entered afresh leaves the amount as the clerk sees it, and Save
// stores it so, in the salary and the advance payments alike.
TEST_F(PaymentScreensTest, AKeyThatTypesNothingLeavesTheAmountShown)
{
    for (const AmountCase& c : amountCases()) {
        SCOPED_TRACE(c.screen);
        const auto form = openWithAmount(c);
        test::ScreenDriver ui(form.get());
        auto* grid = ui.get<QTableWidget>(c.grid);
        for (const auto& [k, modifiers] : test::kKeysThatTypeNothing) {
            SCOPED_TRACE(QKeySequence(k | modifiers).toString().toStdString());
            at(grid, 1, c.amountCol);  // entered afresh: a key that types replaces the figure
            QTest::keyClick(grid, k, modifiers);
            EXPECT_EQ(cell(grid, 1, c.amountCol), QLatin1String(c.held));
        }
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList());
        EXPECT_EQ(rows(c.stored), QStringList{QString::number(ValD(QString::fromLatin1(c.held)).raw())});
    }
}

}  // namespace
