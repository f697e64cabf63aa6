// The statements over pay records, salary payments and salary advances,
// written to their text files and compared with the golden copies, and their
// screens driven as a clerk drives them.

#include "CompanyLeftBroken.h"
#include "FrmViewReport.h"
#include "GoldenFile.h"
#include "LoginState.h"
#include "PayStatementScreens.h"
#include "PayrollFixture.h"
#include "PayrollModule.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "Statements.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QApplication>
#include <QFileInfo>

using namespace kovra;
using namespace kovra::payroll;

namespace {

class StatementsTest : public test::PayrollTest {
protected:
    // Sets the 2026–27 financial year and adds two sites, one of them named CONSOLIDATED, and
    // three employee categories. The tests pass 1 for CONSOLIDATED, 2 for STAFF and 3 for WORKERS.
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped())
            return;
        FinYearFrom = QDate(2026, 4, 1);
        FinYearTo = QDate(2027, 3, 31);
        Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR'), (2, 'CONSOLIDATED')");
        Cn().exec("INSERT INTO EmpCategory_Mst (Cat_Code, Cat_Name) VALUES (1, 'CONSOLIDATED'), (2, 'STAFF'), (3, 'WORKERS')");
        prompt().messages.clear();
    }
    // A new employee's Emp_Refno.
    static int employee(const QString& name, int basic = 9000, int da = 0, int opening = 0)
    {
        // Basic, DA and opening salary are written as Decimal database values. The employee is
        // then looked up by name, so each test gives its employees distinct names.
        addEmployee(name);
        Cn().exec("UPDATE Emp_Mst SET Emp_Basic = ?, Emp_DA = ?, Emp_OpSal = ? WHERE Emp_Name = ?",
                  {Decimal(basic).toDb(), Decimal(da).toDb(), Decimal(opening).toDb(), name});
        return Cn().scalar("SELECT Emp_Refno FROM Emp_Mst WHERE Emp_Name = ?", {name}).toInt();
    }
    // Tests fill this positionally, for example pay({"BABU", 2, may, 5500, 0, 500, ...}), in the
    // order code, emp, date, basic, da, lpLeave, leave, spAll, othDed, pf, esi. Reordering the
    // fields silently changes every test.
    struct Pay {
        QString code;
        int emp;
        QDate date;
        int basic = 0, da = 0, lpLeave = 0, leave = 0, spAll = 0, othDed = 0, pf = 0, esi = 0;
    };
    void pay(const Pay& p)
    {
        test::companyLeftBroken("the statements' pay, salary and advance lines are written alone, as the reports read them");
        // keys_ starts at 0 in each fresh fixture, so the first row of a test gets key 1. pay,
        // salary and advance share the counter, so no two rows share a key.
        const int key = ++keys_;
        // Month names come from the C locale, so they are English whatever the system locale. The
        // year is stored as text. pf and esi are written as plain ints, unlike the other figures.
        Cn().exec("INSERT INTO Pay_Sub (Ps_Refno, Ps_P_Refno, Ps_Year, Ps_Month, Ps_MonthNo, Ps_Code, Ps_EmpCode, Ps_Date, "
                  "Ps_Basic, Ps_Da, Ps_LpLeave, Ps_Leave, Ps_SpAll, Ps_OthDed, Ps_Pf_Emp, Ps_Esi_Emp) "
                  "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {key, QString::number(p.date.year()), QLocale::c().monthName(p.date.month()), p.date.month(), p.code, p.emp,
                   p.date, Decimal(p.basic).toDb(), Decimal(p.da).toDb(), Decimal(p.lpLeave).toDb(), Decimal(p.leave).toDb(),
                   Decimal(p.spAll).toDb(), Decimal(p.othDed).toDb(), p.pf, p.esi});
    }
    void salary(const QString& code, int emp, int year, int month, int paid, int category = 2, int opSal = 0)
    {
        test::companyLeftBroken("the statements' pay, salary and advance lines are written alone, as the reports read them");
        const int key = ++keys_;
        // The figure paid fills both Ss_NetSal and Ss_GivenSal, and Ss_SrDate is always the 28th,
        // which is the date the ledger prints against each payment.
        Cn().exec("INSERT INTO Sal_Sub (Ss_Refno, Ss_P_Refno, Ss_Year, Ss_Month, Ss_MonthNo, Ss_Code, Ss_EmpCode, Ss_CatCode, "
                  "Ss_NetSal, Ss_GivenSal, Ss_OpSal, Ss_SrDate) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {key, QString::number(year), QLocale::c().monthName(month), month, code, emp, category,
                   Decimal(paid).toDb(), Decimal(paid).toDb(), Decimal(opSal).toDb(), QDate(year, month, 28)});
    }
    void advance(const QString& code, int emp, const QDate& date, int amount, const QString& site = "HARBOUR",
                 const QString& remark = {})
    {
        test::companyLeftBroken("the statements' pay, salary and advance lines are written alone, as the reports read them");
        const int key = ++keys_;
        // Advances default to the HARBOUR site, which the site-narrowing tests rely on.
        Cn().exec("INSERT INTO Adv_Sub (As_Refno, As_P_Refno, As_Site, As_Date, As_Code, As_EmpCode, As_SalAdv, As_Month, "
                  "As_Year, As_MonthNo, As_Remark) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {key, site, date, code, emp, Decimal(amount).toDb(), QLocale::c().monthName(date.month()),
                   QString::number(date.year()), date.month(), remark});
    }
    static QString report() { return QString::fromLatin1(test::readFileBytes(RptFile)); }
    template <class T> std::unique_ptr<T> open()
    {
        auto form = std::make_unique<T>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return form;
    }
    int keys_ = 0;
};

TEST_F(StatementsTest, PfStatementAddsTheEmployersSharesAtTheStatutoryRates)
{
    const QDate may(2026, 5, 31);
    pay({"BABU", 2, may, 5500, 0, 500, 0, 0, 0, 600, 40});
    pay({"ANIL", 1, may, 4000, 1000, 0, 0, 0, 0, 600, 50});
    // CHACKO has a PF of 0 and ANIL's April 2027 row is after the year, so neither may appear in
    // the statement.
    pay({"CHACKO", 3, may, 9999, 0, 0, 0, 0, 0, 0, 77});           // no PF: left out with its wages and ESI
    pay({"ANIL", 1, QDate(2027, 4, 30), 4000, 0, 0, 0, 0, 0, 600, 50});  // after the period
    ASSERT_TRUE(writePfStatement(FinYearFrom, FinYearTo));
    EXPECT_EQ(QFileInfo(RptFile).fileName(), u"PfRpt.txt");
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("PfRpt.txt"));
    const QString text = report();
    for (const char* figure : {"367.00", "833.00", "110.00", "0.50", "475.00", "2,510.50", "10,000.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(figure))) << figure;
    // ANIL is printed before BABU although BABU's row was inserted first.
    EXPECT_LT(text.indexOf("ANIL"), text.indexOf("BABU"));
    EXPECT_FALSE(text.contains("CHACKO"));

    // A year with no rows returns false, but the file is still written with its title and
    // headings.
    EXPECT_FALSE(writePfStatement(QDate(2025, 4, 1), QDate(2026, 3, 31)));
    const QStringList lines = report().split("\r\n");
    EXPECT_TRUE(lines.value(1).contains("Pf Statement from  01/04/2025 To 31/03/2026"));
    EXPECT_EQ(lines.value(4), DashLine(87));
    EXPECT_EQ(lines.size(), 7);  // codes, title, blank, heads, rule, blank and the end of the last line
}

// The months after an employee's last pay record, with nothing in them,
// print no page of their own: four months filling the first page were
// followed by a page 2 of headings and blank lines only.
TEST_F(StatementsTest, APersonalLedgerPrintsNoPageOfHeadingsOnly)
{
    // Four months, April to July, each have a pay record and a payment. The To date is March 2027,
    // so August to March are months with nothing in them.
    const int ravi = employee("RAVI", 9000, 0, 2500);
    for (int month = 4; month <= 7; ++month) {
        pay({"RAVI", ravi, QDate(2026, month, 28), 9000});
        salary("RAVI", ravi, 2026, month, 9000);
    }
    writePersonalLedger(QDate(2026, 4, 1), QDate(2027, 3, 31), "RAVI", ravi, QDate(2026, 6, 15));
    const QString text = report();
    EXPECT_EQ(text.count(QStringLiteral("Page No: ")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("By Salary (July)")) << "the last month with lines is printed";
}

TEST_F(StatementsTest, PersonalLedgerCarriesTheBalanceFromMonthToMonth)
{
    const int ravi = employee("RAVI", 9000, 0, 2500);
    const int other = employee("OTHER");
    pay({"RAVI", ravi, QDate(2026, 4, 30), 9000, 0, 300, 0, 500});
    salary("RAVI", ravi, 2026, 4, 8000);
    // May has a payment but no pay record, so it only lowers the balance.
    salary("RAVI", ravi, 2026, 5, 1000);  // paid without a pay record
    advance("RAVI", ravi, QDate(2026, 6, 5), 100);
    advance("RAVI", ravi, QDate(2026, 6, 20), 150);
    pay({"RAVI", ravi, QDate(2026, 6, 30), 9000, 0, 0, 400, 0, 250});
    pay({"RAVI", ravi, QDate(2026, 10, 31), 9000});  // after the To date's month
    pay({"OTHER", other, QDate(2026, 4, 30), 7000});
    // The ledger ends in September, so October's record and the other employee's record must stay
    // out.
    writePersonalLedger(QDate(2026, 4, 1), QDate(2026, 9, 30), "RAVI", ravi, QDate(2026, 6, 15));
    EXPECT_EQ(QFileInfo(RptFile).fileName(), u"PerLedg.txt");
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("PerLedg.txt"));
    const QString text = report();
    // April credits the 9,000.00 basic plus the 500.00 Ps_SpAll as 9,500.00, and debits the
    // 8,000.00 paid plus the 300.00 Ps_LpLeave as 8,300.00.
    EXPECT_TRUE(text.contains(QString(49, ' ') + FixWidth("9,500.00", 15, true) + ' ' + FixWidth("8,300.00", 15, true)));
    // 9,500.00 less 8,300.00 is brought forward as 1,200.00. The 2,500.00 Emp_OpSal is not part of
    // it.
    EXPECT_TRUE(text.contains("B/F" + FixWidth("1,200.00", 12, true)));
    // May lowers it to 200.00; June: 9,000.00 + 400.00 + 200.00 against 250.00 + 250.00.
    EXPECT_TRUE(text.contains(FixWidth("9,600.00", 15, true) + ' ' + FixWidth("500.00", 15, true)));
    // June's 9,600.00 less 500.00 carries 9,100.00 forward.
    EXPECT_TRUE(text.contains("B/F" + FixWidth("9,100.00", 12, true)));
    EXPECT_FALSE(text.contains("October"));
}

TEST_F(StatementsTest, SalaryPayableListsTheMonthsLeaveAdjustments)
{
    const int zed = employee("ZED", 6000, 1000, 700);
    const int amal = employee("AMAL", 5000, 500, 300);
    const int manu = employee("MANU", 4000);
    // ZED is in WORKERS, and MANU and AMAL are in STAFF. Only ZED and AMAL get leave figures on
    // their May pay records below.
    salary("ZED", zed, 2026, 5, 1000, 3, 50);
    salary("MANU", manu, 2026, 5, 500, 2);
    salary("AMAL", amal, 2026, 5, 2000, 2, 20);
    salary("AMAL", amal, 2026, 6, 9999, 2);
    pay({"ZED", zed, QDate(2026, 5, 31), 0, 0, 200, 500});
    pay({"AMAL", amal, QDate(2026, 5, 31), 0, 0, 0, 300});
    pay({"MANU", manu, QDate(2026, 5, 31)});

    // The category name is given with spaces around it and a From date of 15 May, and the May rows
    // must still be found.
    ASSERT_TRUE(writeSalaryPayable(QDate(2026, 5, 15), QDate(2027, 3, 31), " CONSOLIDATED ", 1));
    EXPECT_EQ(QFileInfo(RptFile).fileName(), u"SalPayRpt.txt");
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("SalPayRpt.txt"));
    const QString text = report();
    EXPECT_TRUE(text.contains("200.00-" + QString(" ") + FixWidth("7,300.00", 8, true)));
    EXPECT_TRUE(text.contains("Net Pending Salary :" + FixWidth("3,500.00", 60, true)));
    // MANU's pay record carries no leave figure, so MANU has no line.
    EXPECT_FALSE(text.contains("MANU"));

    // Picking STAFF with category 2 keeps AMAL and drops ZED, who is in WORKERS.
    ASSERT_TRUE(writeSalaryPayable(QDate(2026, 5, 1), QDate(2026, 5, 31), "STAFF", 2));
    EXPECT_TRUE(report().contains("AMAL"));
    EXPECT_FALSE(report().contains("ZED"));
    // July has no rows, so the call returns false.
    EXPECT_FALSE(writeSalaryPayable(QDate(2026, 7, 1), QDate(2026, 7, 31), "CONSOLIDATED", 1));
}

TEST_F(StatementsTest, AdvanceStatementsListThePeriodsAdvances)
{
    const int ravi = employee("RAVI");
    advance("RAVI", ravi, QDate(2026, 5, 4), 1500, "HARBOUR", "FESTIVAL");
    // GONE points at an employee number that has no Emp_Mst row, and BINU's advance is at MAIN
    // ROAD. Both still fall in May.
    advance("GONE", 999, QDate(2026, 5, 2), 700, "HARBOUR");
    advance("BINU", ravi, QDate(2026, 5, 9), 300, "MAIN ROAD");
    advance("RAVI", ravi, QDate(2026, 7, 1), 50, "HARBOUR");  // after the period

    ASSERT_TRUE(writeAdvancePending(QDate(2026, 5, 1), QDate(2026, 5, 31), "HARBOUR"));
    EXPECT_EQ(QFileInfo(RptFile).fileName(), u"PenSal.txt");
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("PenSal.txt"));
    // RAVI's HARBOUR advance appears as 1,500.00, then 0.00, then 1,500.00 in 15-column cells.
    EXPECT_TRUE(report().contains(FixWidth("1,500.00", 15, true) + FixWidth("0.00", 15, true) + FixWidth("1,500.00", 15, true)));

    int steps = 0;
    // The callback runs once per advance listed. The three May advances are counted across all
    // sites under CONSOLIDATED, and July's is not, so total is 3 each time.
    ASSERT_TRUE(writeAdvanceRegister(QDate(2026, 5, 1), QDate(2026, 5, 31), "CONSOLIDATED", [&](int, int total) {
        ++steps;
        EXPECT_EQ(total, 3);
    }));
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(QFileInfo(RptFile).fileName(), u"Adv.txt");
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("AdvRegister.txt"));

    // Both writers take the same arguments, so the same empty-year check, for May 2025, runs on
    // each.
    for (auto write : {writeAdvancePending, writeAdvanceRegister})
        EXPECT_FALSE(write(QDate(2025, 5, 1), QDate(2025, 5, 31), "CONSOLIDATED", {}));
}

// A month paid in two payments: both are on the ledger and both are debited.
TEST_F(StatementsTest, PersonalLedgerListsEveryPaymentOfAMonth)
{
    const int ravi = employee("RAVI", 21300);
    pay({"RAVI", ravi, QDate(2026, 6, 30), 21300});
    // Two payments in June are dated the 28th and numbered 1 and 2 on the ledger.
    salary("RAVI", ravi, 2026, 6, 5000);
    salary("RAVI", ravi, 2026, 6, 3300);
    writePersonalLedger(QDate(2026, 4, 1), QDate(2026, 6, 30), "RAVI", ravi, QDate(2026, 6, 15));
    const QStringList paid = report().split("\r\n").filter("To Salary Paid");
    ASSERT_EQ(paid.size(), 2);
    EXPECT_TRUE(paid[0].startsWith("   1 28/06/2026") && paid[0].endsWith(" 5,000.00")) << paid[0].toStdString();
    EXPECT_TRUE(paid[1].startsWith("   2 28/06/2026") && paid[1].endsWith(" 3,300.00")) << paid[1].toStdString();
    EXPECT_TRUE(report().contains(FixWidth("21,300.00", 15, true) + ' ' + FixWidth("8,300.00", 15, true)));
    // 21,300.00 credited less 8,300.00 debited gives 13,000.00 brought forward.
    EXPECT_TRUE(report().contains("B/F" + FixWidth("13,000.00", 12, true)));
}

// Every figure of a line reads back whole, the Add/Ded cell with its sign,
// however wide the deduction: the words after the name are the figures.
TEST_F(StatementsTest, SalaryPayableFiguresReadBackWholeWithTheirSigns)
{
    const struct {
        const char* name;
        const char* deduction;
        const char* surrender;
        const char* addDed;
        const char* total;
    } rows[] = {
        {"ANU", "500.00", "0", "500.00-", "13000.00"},
        {"BALU", "1000.00", "0", "1000.00-", "12500.00"},
        {"CHERIAN", "12345.67", "0", "12345.67-", "1154.33"},
        {"DEVAN", "123456.00", "0", "123456.00-", "-109956.00"},
        {"ESHA", "1234567.89", "0", "1234567.89-", "-1221067.89"},
        {"FAIZ", "0", "2500.50", "2500.50", "16000.50"},
    };
    for (const auto& r : rows) {
        const QString name = QString::fromLatin1(r.name);
        // Every employee has basic 13000, DA 500 and opening 5000, and a June payment of 5000 with
        // Ss_OpSal 12500. Only the leave figures differ between rows.
        const int emp = employee(name, 13000, 500, 5000);
        salary(name, emp, 2026, 6, 5000, 2, 12500);
        pay({name, emp, QDate(2026, 6, 30)});
        // Pay takes whole numbers only, so the fractional deductions and surrenders are written
        // afterwards, parsed as Decimal.
        Cn().exec("UPDATE Pay_Sub SET Ps_LpLeave = ?, Ps_Leave = ? WHERE Ps_Code = ?",
                  {Decimal::parse(QString::fromLatin1(r.deduction))->toDb(), Decimal::parse(QString::fromLatin1(r.surrender))->toDb(),
                   name});
    }
    ASSERT_TRUE(writeSalaryPayable(QDate(2026, 6, 1), QDate(2026, 6, 30), "STAFF", 2));
    const QStringList lines = report().split("\r\n");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The name plus a space picks out that employee's line alone.
        const QStringList line = lines.filter(QString::fromLatin1(r.name) + ' ');
        ASSERT_EQ(line.size(), 1);
        // The first two words, up to the name, are dropped, and commas are stripped, so the
        // figures compare as plain numbers.
        QStringList words = line[0].split(' ', Qt::SkipEmptyParts).mid(2);
        for (QString& w : words)
            w = RemoveCommas(w);
        // The total is basic plus DA less the deduction plus the surrender. For CHERIAN that is
        // 13500.00 − 12345.67 = 1154.33, and for DEVAN 13500.00 − 123456.00 = −109956.00.
        EXPECT_EQ(words, (QStringList{"Dr", "12500.00", "13500.00", r.addDed, r.total, "5000.00", "Dr", "5000.00"}))
            << line[0].toStdString();
    }
}

// Nothing picked lists every category's payments and every site's advances,
// as "CONSOLIDATED" does where a firm has one.
TEST_F(StatementsTest, NothingPickedListsEverything)
{
    const int zed = employee("ZED"), amal = employee("AMAL");
    salary("ZED", zed, 2026, 5, 1000, 3);
    salary("AMAL", amal, 2026, 5, 2000, 2);
    pay({"ZED", zed, QDate(2026, 5, 31), 0, 0, 200});
    pay({"AMAL", amal, QDate(2026, 5, 31), 0, 0, 0, 300});
    advance("ZED", zed, QDate(2026, 5, 4), 1500, "HARBOUR");
    advance("AMAL", amal, QDate(2026, 5, 9), 300, "MAIN ROAD");

    // An empty name, a blank name and CONSOLIDATED, each with category 0, must all behave as
    // nothing picked.
    for (const QString& picked : {QString(), QStringLiteral("  "), QStringLiteral("CONSOLIDATED")}) {
        SCOPED_TRACE(picked.toStdString());
        ASSERT_TRUE(writeSalaryPayable(QDate(2026, 5, 1), QDate(2026, 5, 31), picked, 0));
        EXPECT_TRUE(report().contains("ZED") && report().contains("AMAL"));
        EXPECT_TRUE(report().contains("Net Pending Salary :" + FixWidth("3,000.00", 60, true)));
        for (auto write : {writeAdvancePending, writeAdvanceRegister}) {
            ASSERT_TRUE(write(QDate(2026, 5, 1), QDate(2026, 5, 31), picked, {}));
            EXPECT_TRUE(report().contains("ZED") && report().contains("AMAL"));
        }
    }
    // A site picked still narrows the advances.
    ASSERT_TRUE(writeAdvanceRegister(QDate(2026, 5, 1), QDate(2026, 5, 31), "HARBOUR", {}));
    EXPECT_FALSE(report().contains("AMAL"));
}

// A clerk who picks nothing gets every payment and advance: one who leaves
// the lists with Esc, and one of a new company, which has no site or
// category to pick, pressing Enter on the empty lists from the keyboard alone.
TEST_F(StatementsTest, ScreensWithNothingPickedListEverything)
{
    // The screens below are built through ScreenRegistry::create, which needs them registered.
    registerScreens();
    const int ravi = employee("RAVI");
    salary("RAVI", ravi, 2026, 5, 1000, 3);
    pay({"RAVI", ravi, QDate(2026, 5, 31), 0, 0, 100});
    advance("RAVI", ravi, QDate(2026, 5, 4), 1500, "MAIN ROAD");
    // The second pass empties the site and category tables, leaving lists with nothing to pick.
    for (const bool newCompany : {false, true}) {
        SCOPED_TRACE(newCompany ? "empty lists" : "lists left with Esc");
        if (newCompany) {
            Cn().exec("DELETE FROM Site_Mst");
            Cn().exec("DELETE FROM EmpCategory_Mst");
        }
        prompt().messages.clear();
        // With entries present the list is left with Esc. With none, Enter on the empty list must
        // move focus to the From date.
        const auto leaveList = [newCompany](const test::ScreenDriver& ui) {
            if (!newCompany) {
                ui.key("MsfList", Qt::Key_Escape);
                return;
            }
            EXPECT_EQ(ui.listed(), QStringList());
            ui.enter("MsfList");
            EXPECT_EQ(ui.focus(), ui.box("MedFromDate"));
        };
        {
            auto form = open<FrmSalaryPaybleRpt>();
            test::ScreenDriver ui(form.get());
            leaveList(ui);
            ui.type("MedFromDate", "01052026");
            ui.enter("MedToDate");
            if (newCompany)
                leaveList(ui);  // the site list, which does not narrow the statement, writes it
            else
                ui.pick("HARBOUR");
            // The statement shows CONSOLIDATED and the 100.00- adjustment, though no category was
            // picked.
            ASSERT_TRUE(FrmViewReport::current());
            EXPECT_TRUE(report().contains("CONSOLIDATED"));
            EXPECT_TRUE(report().contains("100.00-"));
            delete FrmViewReport::current();
        }
        for (const char* screen : {"FrmSalAdvRegRpt", "FrmSalaryAdvancePenRpt"}) {
            SCOPED_TRACE(screen);
            std::unique_ptr<QWidget> form(ScreenRegistry::create(QString::fromLatin1(screen)));
            form->show();
            QApplication::setActiveWindow(form.get());
            test::ScreenDriver ui(form.get());
            leaveList(ui);
            ui.type("MedFromDate", "01052026");
            ui.enter("MedToDate");
            ASSERT_TRUE(FrmViewReport::current());
            EXPECT_TRUE(report().contains("RAVI"));
            delete FrmViewReport::current();
        }
        // Neither way of picking nothing may raise a prompt.
        EXPECT_TRUE(prompt().messages.empty()) << prompt().texts().join('|').toStdString();
    }
}

TEST_F(StatementsTest, StatementScreensAsAClerkUsesThem)
{
    registerScreens();
    const int ravi = employee("RAVI");
    salary("RAVI", ravi, 2026, 5, 1000, 2);
    // RAVI's pay record leaves PF at 0, so the PF statement finds nothing.
    pay({"RAVI", ravi, QDate(2026, 5, 31), 0, 0, 100});
    prompt().messages.clear();

    // PF: nothing in the year.
    {
        auto form = open<FrmPfReport>();
        test::ScreenDriver ui(form.get());
        // The PF screen opens on the three categories.
        EXPECT_EQ(ui.listed(), (QStringList{"CONSOLIDATED", "STAFF", "WORKERS"}));
        ui.key("MsfList", Qt::Key_Escape);
        ui.enter("MedToDate");
        EXPECT_EQ(prompt().texts(), QStringList{"No Record Found"});
        EXPECT_FALSE(FrmViewReport::current());
        // After No Record Found, focus stays on the To date.
        EXPECT_EQ(ui.focus(), ui.box("MedToDate"));
    }
    // Salary payable: a category, then a site writes the From date's month;
    // a failed statement leaves it ready for the next Enter.
    prompt().messages.clear();
    {
        auto form = open<FrmSalaryPaybleRpt>();
        test::ScreenDriver ui(form.get());
        ui.pick("STAFF");
        EXPECT_EQ(ui.focus(), ui.box("MedFromDate"));
        ui.type("MedFromDate", "01052026");
        // Hiding Pay_Sub makes the statement fail, so the database error is the one prompt raised.
        Cn().exec("ALTER TABLE Pay_Sub RENAME TO Pay_Sub_Away");
        ui.enter("MedToDate");
        EXPECT_EQ(ui.listed(), (QStringList{"CONSOLIDATED", "HARBOUR"}));
        ui.pick("HARBOUR");
        EXPECT_FALSE(FrmViewReport::current());
        EXPECT_EQ(prompt().texts().size(), 1);  // what the database said
        // A failed statement must not leave the form busy, or the next Enter would be refused.
        EXPECT_FALSE(form->busy());
        // Restoring the table, then Enter and the same site pick, now writes the statement.
        Cn().exec("ALTER TABLE Pay_Sub_Away RENAME TO Pay_Sub");
        ui.enter("MedToDate");
        ui.pick("HARBOUR");
        EXPECT_TRUE(FrmViewReport::current());
        EXPECT_TRUE(report().contains("100.00-"));
        delete FrmViewReport::current();
        // F1 on the To date reopens the category list.
        QTest::keyClick(ui.box("MedToDate"), Qt::Key_F1);
        EXPECT_EQ(ui.listed(), (QStringList{"CONSOLIDATED", "STAFF", "WORKERS"}));
    }
    // Personal ledger: the employee picked writes it.
    {
        auto form = open<FrmPersonalLedRpt>();
        test::ScreenDriver ui(form.get());
        // The ledger screen opens with its list hidden and its From date at 1 April. Its employee
        // list appears only after Enter on the To date.
        EXPECT_FALSE(ui.list()->isVisible());
        EXPECT_TRUE(ui.box("MedFromDate")->text().startsWith("01/04/"));
        ui.enter("MedToDate");
        ui.pick("RAVI");
        EXPECT_TRUE(FrmViewReport::current());
        EXPECT_EQ(QFileInfo(RptFile).fileName(), u"PerLedg.txt");
        delete FrmViewReport::current();
    }
    // Advances: no advance anywhere.
    {
        auto form = open<FrmSalaryAdvancePenRpt>();
        test::ScreenDriver ui(form.get());
        ui.pick("CONSOLIDATED");
        EXPECT_EQ(ui.focus(), ui.box("MedFromDate"));
        // RAVI has no advance, so the statement prompts No Record Found and opens no viewer.
        ui.enter("MedToDate");
        EXPECT_EQ(prompt().texts().last(), u"No Record Found");
        EXPECT_FALSE(FrmViewReport::current());
    }
}

}  // namespace
