// Pay records, salary payments and salary advances: the net payable of a
// pay record, the balance a payment leaves, saves that are whole or nothing,
// the month's reports, and workstations saving at once.

#include "Advance.h"
#include "Attn.h"
#include "IoTrn.h"
#include "Leave.h"
#include "LedgerCodeRewrite.h"
#include "GoldenFile.h"
#include "LedgerMerge.h"
#include "Payment.h"
#include "QtnTrn.h"
#include "PayrollFixture.h"
#include "HeldReferences.h"
#include "KeptOnFile.h"
#include "PaySlip.h"
#include "Salary.h"
#include "Schema.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "TranDeletion.h"

#include <QThread>
#include <atomic>
#include <thread>


using namespace kovra;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

class PaymentsTest : public test::PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped())
            return;
        anil = empNo(addEmployee("ANIL", "D", Decimal(1000)));
        beena = empNo(addEmployee("BEENA"));
        chacko = empNo(addEmployee("CHACKO"));
        // The category the salary lines are paid under (paid()).
        Cn().exec("INSERT INTO Emp_Ctg (Ec_Code, Ec_Name) VALUES (3, 'PERMANENT')");
        Cn().exec("INSERT INTO Desc_Mst (Dm_Code, Dm_Name) VALUES (1, 'CASH'), (2, 'BANK OF INDIA')");
        Cn().exec("DELETE FROM Activity_Trn");
    }
    struct PayRec {
        const char* name;
        int emp;
        const char *basic, *da, *leave, *lpLeave, *othDed;
        int pf, esi;
    };
    // A pay run of the month made through Payment; its number.
    static int payRun(const char* month, const char* year, const std::vector<PayRec>& records)
    {
        Payment p;
        p.PtSite = "1";
        p.PtYear = year;
        p.PtMonth = month;
        p.ptDate = p.PtPstDt = QDate(2024, 12, 31);
        p.PtType = "M";
        p.PtPFlag = "N";
        const int run = p.SavePayTrn();
        int n = 0;
        for (const PayRec& r : records) {
            p.PsPRefNo = ++n;
            p.PsCode = r.name;
            p.PsEmpCode = r.emp;
            p.PsMonth = month;
            p.PsYear = year;
            p.PsBasic = dec(r.basic);
            p.PsDA = dec(r.da);
            p.PsLeave = dec(r.leave);
            p.PsLpLeave = dec(r.lpLeave);
            p.PsOthDed = dec(r.othDed);
            p.PsPfEmp = r.pf;
            p.PsEsiEmp = r.esi;
            p.SavePaySub();
        }
        return run;
    }
    static AdvanceLine adv(const char* name, int emp, const char* acCd, const char* side, const char* amount,
                           const char* remark = "")
    {
        AdvanceLine l;
        l.code = name;
        l.empCode = emp;
        l.acCd = acCd;
        l.crDr = side;
        l.salAdv = dec(amount);
        l.remark = remark;
        l.site = "YARD";
        l.empSal = Decimal(9000);
        l.opSal = Decimal(1000);
        return l;
    }
    // A line paying `amount` against `net`, the net payable of a pay run of
    // its own: `month` 2024's record of the employee (December's unless
    // named), its payable `net` and the employee's advances of that month (a
    // save takes no net payable but its pay record's). A line of no
    // employee has no record.
    static SalaryLine paid(const char* name, int emp, const char* amount, const char* net, const char* month = "December")
    {
        SalaryLine l;
        if (emp != 0) {
            Payment p;
            p.PtMonth = p.PsMonth = month;
            p.PtYear = p.PsYear = "2024";
            l.payRun = p.SavePayTrn();
            p.PsPRefNo = 1;
            p.PsCode = name;
            p.PsEmpCode = emp;
            p.PsBasic = dec(net) + Decimal::fromDb(Cn().scalar("SELECT CAST(COALESCE(SUM(As_SalAdv), 0) AS BIGINT) FROM Adv_Sub "
                                                               "WHERE As_EmpCode = ? AND As_Month = ? AND As_Year = '2024'",
                                                               {emp, QString::fromLatin1(month)}));
            p.SavePaySub();
        }
        l.code = name;
        l.empCode = emp;
        l.year = "2024";
        l.srDate = QDate(2024, 12, 31);
        l.acCd = "CASH IN HAND";
        l.paid = dec(amount);
        l.totSal = dec(net);
        l.site = "YARD";
        l.catCode = 3;
        return l;
    }
    static QStringList balances()
    {
        return rows("SELECT Emp_Refno, Emp_OpSal, Emp_CrDr FROM Emp_Mst ORDER BY Emp_Refno");
    }
    // `run`, a new pay-slip run of salary type `type` over `from` to `to`,
    // saved: the refusal's words, or an empty text when it was stored.
    static QString savePaySlipRun(PaySlipTrn& run, const char* type, const QDate& from, const QDate& to)
    {
        run.PstSalType = QString::fromLatin1(type);
        run.PstFromDate = from;
        run.PstDate = run.PstToDate = to;
        run.PstBranch = 1;
        try {
            run.SaveRun(true);
        } catch (const DbError& e) {
            return e.text();
        }
        return {};
    }
    // CHACKO (ledger `ledger`) deleted with his ledger, or his ledger moved
    // to `MovedTo`, on connection `c`, as another workstation would.
    static constexpr const char* MovedTo = "47200001";
    void chackoGone(Connection& c, const QString& ledger, bool move) const
    {
        if (move) {
            c.exec("UPDATE Ac_Mst SET Ac_Code = ? WHERE Ac_Code = ?", {QString::fromLatin1(MovedTo), ledger});
            RewriteLedgerCode(c, ledger, QString::fromLatin1(MovedTo));
        } else {
            c.exec("DELETE FROM Ac_Sub WHERE As_Code = ?", {ledger});
            c.exec("DELETE FROM Ac_Mst WHERE Ac_Code = ?", {ledger});
            c.exec("DELETE FROM Emp_Mst WHERE Emp_Refno = ?", {chacko});
        }
    }
    // CHACKO back as he was before chackoGone.
    void chackoBack(const QString& ledger, bool move) const
    {
        if (move) {
            Cn().exec("UPDATE Ac_Mst SET Ac_Code = ? WHERE Ac_Code = ?", {ledger, QString::fromLatin1(MovedTo)});
            RewriteLedgerCode(Cn(), QString::fromLatin1(MovedTo), ledger);
        } else {
            Cn().exec("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                      "VALUES (?, 'CHACKO', 'CHACKO', 0, 'D', 'F')",
                      {ledger});
            Cn().exec("INSERT INTO Ac_Sub (As_Code, As_Branch, AS_CrDr) VALUES (?, 1, 'D')", {ledger});
            Cn().exec("INSERT INTO Emp_Mst (Emp_Refno, Emp_AccCode, Emp_Name, Emp_Active, Emp_SalType, Emp_Basic) "
                      "VALUES (?, ?, 'CHACKO', 'A', 'M', ?)",
                      {chacko, ledger, Decimal(9000).toDb()});
        }
    }
    int anil = 0, beena = 0, chacko = 0;
};

constexpr qint64 R = Decimal::One;

TEST_F(PaymentsTest, PayRecordsKeepEveryColumnUnderTheirRun)
{
    Payment p;
    p.PtSite = "S1";
    p.PtYear = "2024";
    p.PtMonth = "December";
    p.ptDate = QDate(2024, 12, 31);
    p.PtPstDt = QDate(2025, 1, 2);
    p.PtType = "M";
    p.PtPFlag = "N";
    EXPECT_EQ(p.SavePayTrn(), 1);
    EXPECT_EQ(p.PtRefNo, 0);
    // Every value different, so a column out of its place shows.
    Decimal* amounts[] = {&p.PsLeaveD, &p.PsLpLeaveD, &p.PsLeave, &p.PsLpLeave, &p.PsSalDay, &p.PsBasic, &p.PsDA,
                          &p.PsHra, &p.PsStall, &p.PsIncent, &p.PsSpall, &p.PsOffOt, &p.PsOtherall, &p.PsGross,
                          &p.PsEpfEmp, &p.PsPfEmr, &p.PsEpfEmr, &p.PsEsiEmr, &p.PsAdvrec, &p.PsLonrec, &p.PsPrfTax,
                          &p.PsIncTax, &p.PsOthDed, &p.PsNetDed, &p.PsNetSal, &p.PsSalary};
    int n = 0;
    for (Decimal* a : amounts)
        *a = Decimal(++n);
    p.PsEfpEmr = Decimal(99);  // held, never stored
    p.PsPRefNo = 7;
    p.PsSite = "S1";
    p.PsYear = "2024";
    p.PsMonth = "December";
    p.PsCode = "ANIL";
    p.PsEmpCode = anil;
    p.PsPfEmp = 100;
    p.PsEsiEmp = 200;
    p.PsDate = QDate(2024, 12, 30);
    p.PsPdtDt = QDate(2024, 12, 29);
    p.PsPFlag = "N";
    p.PsMonthNo = 12;
    p.PsType = "M";
    p.SavePaySub();
    EXPECT_EQ(rows("SELECT * FROM Pay_Trn"), QStringList{"1|S1|2024|December|2024-12-31|2025-01-02|M|N"});
    QStringList expected{"1", "7", "S1", "2024", "December", "ANIL", QString::number(anil)};
    for (int i = 1; i <= 14; ++i)
        expected << QString::number(i * R);
    expected << "100" << QString::number(15 * R) << "200";
    for (int i = 16; i <= 25; ++i)
        expected << QString::number(i * R);
    expected << "2024-12-30" << "2024-12-29" << "N" << "12" << "M" << QString::number(26 * R);
    EXPECT_EQ(rows("SELECT * FROM Pay_Sub"), QStringList{expected.join(u'|')});

    // A run rewritten under its number; a record sent with the number joins that run.
    p.PtRefNo = 1;
    p.PtMonth = "November";
    EXPECT_EQ(p.SavePayTrn(), 1);
    p.PsRefno = 1;
    p.PsPRefNo = 8;
    p.SavePaySub();
    EXPECT_EQ(rows("SELECT Pt_RefNo, Pt_Month FROM Pay_Trn"), QStringList{"1|November"});
    EXPECT_EQ(rows("SELECT Ps_Refno, Ps_P_Refno FROM Pay_Sub ORDER BY Ps_P_Refno"), (QStringList{"1|7", "1|8"}));
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn"), QStringList{"Edit PayTrn|November"});
}

TEST_F(PaymentsTest, NetPayableIsThePayRecordLessTheMonthsAdvances)
{
    const int run = payRun("December", "2024",
                           {{"ANIL", anil, "10000", "2000", "500", "300", "200", 1200, 175},
                            {"BEENA", beena, "1000", "0", "0", "0", "2500", 0, 0},
                            {"CHACKO", chacko, "5000", "0", "0", "0", "0", 0, 0},
                            {"CHACKO", chacko, "6000", "0", "0", "0", "0", 0, 0}});
    Advance a;
    ASSERT_TRUE(a.SaveEntry(0, QDate(2024, 12, 5), "December", "2024", {adv("CHACKO", chacko, "1", "D", "1000")}));
    ASSERT_TRUE(a.SaveEntry(0, QDate(2024, 12, 20), "December", "2024", {adv("CHACKO", chacko, "2", "C", "500")}));
    // Other months and years do not count.
    ASSERT_TRUE(a.SaveEntry(0, QDate(2024, 11, 20), "November", "2024", {adv("CHACKO", chacko, "1", "D", "300")}));
    ASSERT_TRUE(a.SaveEntry(0, QDate(2023, 12, 20), "December", "2023", {adv("CHACKO", chacko, "1", "D", "300")}));

    struct Case {
        const char* what;
        int run, emp;
        const char *payable, *advances, *shown;
    } cases[] = {
        {"no advance", run, anil, "10625", "0", "10,625.00"},
        {"negative payable", run, beena, "-1500", "0", "-1,500.00"},
        {"last of two records, D and C advances", run, chacko, "6000", "1500", "4,500.00"},
        {"no run: the employee's last record of the month", 0, chacko, "6000", "1500", "4,500.00"},
        {"no pay record", run, chacko + 100, "0", "0", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SalaryPayable p = netPayable(c.run, c.emp, " December ", "2024 ");
        EXPECT_EQ(p.found, c.emp != chacko + 100);
        EXPECT_EQ(p.payable, dec(c.payable));
        EXPECT_EQ(p.advances, dec(c.advances));
        EXPECT_EQ(p.net, p.payable - p.advances);
        EXPECT_EQ(FormatAmount(p.net), QString::fromLatin1(c.shown));
    }
}

TEST_F(PaymentsTest, ALineMovesTheBalanceByWhatWasPaidAgainstTheNetPayable)
{
    struct Case {
        const char *net, *paid, *effect, *side;  // the side of the effect taken as a balance
    } cases[] = {
        {"5000", "6000", "1000", "CREDIT"},  // paid above the net payable: the balance grows
        {"5000", "3750", "-1250", "DEBIT"},  // paid below: it falls, and keeps its sign
        {"5000", "5000", "0", "CREDIT"},
        {"-1500", "0", "1500", "CREDIT"},
        {"10625.559", "10625.999", "0.44", "CREDIT"},  // each figure as the line stores it, cut to two decimals
        {"0.019", "0", "-0.01", "DEBIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.net) + " " + c.paid);
        const Decimal effect = salaryLineEffect(dec(c.net), dec(c.paid));
        EXPECT_EQ(effect, dec(c.effect));
        EXPECT_EQ(salarySide(effect), QLatin1String(c.side));
    }
}

TEST_F(PaymentsTest, APaymentIsSavedWholeWithTheEmployeesBalances)
{
    const QString lines = "SELECT * FROM Sal_Sub ORDER BY Ss_Refno, Ss_P_Refno";
    Salary s;
    EXPECT_EQ(s.SavePayment(0, QDate(2024, 12, 31), "2024 ", " December",
                            {paid("ANIL ", anil, "10625.55", "10625"),
                             paid("BEENA", beena, "0", "-1500"), paid("", 0, "1", "1"),
                             paid("CHACKO", chacko, "1", "1")}),
              1);
    EXPECT_EQ(rows("SELECT * FROM Sal_Trn"), QStringList{"1|1|2024|December|2024-12-31|N"});
    EXPECT_EQ(rows(lines),
              (QStringList{QStringLiteral("1|1|YARD|2024|December|ANIL|PAID|CASH IN HAND|%1|2024-12-31|%2|3|12|%3|%4|N|%1|1")
                               .arg(106255500).arg(anil).arg(10625 * R).arg(1000 * R),
                           QStringLiteral("1|2|YARD|2024|December|BEENA|PAID|CASH IN HAND|0|2024-12-31|%1|3|12|%2|0|N|0|2")
                               .arg(beena).arg(-1500 * R)}));
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("%1|10005500|CREDIT").arg(anil),
                                       QStringLiteral("%1|%2|CREDIT").arg(beena).arg(1500 * R),
                                       QStringLiteral("%1|0|D").arg(chacko)}));
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn"),
              (QStringList{"Save Salary|December", "Save Salary|December"}));

    // Loaded: the amount paid, the net payable it was paid against, the
    // balance before the payment.
    const auto loaded = Salary::LoadPayment(1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->date, QDate(2024, 12, 31));
    EXPECT_EQ(loaded->year, u"2024");
    ASSERT_EQ(loaded->lines.size(), 2u);
    const SalaryLine& l = loaded->lines[0];
    EXPECT_EQ(l.code + u'|' + l.acCd + u'|' + l.site + u'|' + l.year, u"ANIL|CASH IN HAND|YARD|2024");
    EXPECT_EQ(l.paid, dec("10625.55"));
    EXPECT_EQ(l.totSal, Decimal(10625));
    EXPECT_EQ(l.balance, Decimal(1000));
    EXPECT_EQ(l.empCode * 100 + l.catCode, anil * 100 + 3);
    EXPECT_FALSE(Salary::LoadPayment(2));

    // A modification rewrites the header and replaces the lines under the same number.
    Cn().exec("DELETE FROM Activity_Trn");
    EXPECT_EQ(s.SavePayment(1, QDate(2024, 12, 30), "2024", "December", {paid("CHACKO", chacko, "100", "200")}),
              1);
    EXPECT_EQ(rows("SELECT St_Refno, St_Date FROM Sal_Trn"), QStringList{"1|2024-12-30"});
    EXPECT_EQ(rows("SELECT Ss_Refno, Ss_P_Refno, Ss_Code, Ss_OpSal FROM Sal_Sub"), QStringList{"1|1|CHACKO|0"});
    // The lines it no longer has are taken out of their employees' balances.
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("%1|%2|CREDIT").arg(anil).arg(1000 * R),
                                       QStringLiteral("%1|0|CREDIT").arg(beena),
                                       QStringLiteral("%1|%2|DEBIT").arg(chacko).arg(-100 * R)}));
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn"), QStringList{"Edit Salary|December"});

    // Nothing to save: nothing written.
    EXPECT_EQ(s.SavePayment(0, QDate(2024, 12, 31), "2024", "December", {paid(" ", anil, "1", "1")}), std::nullopt);
    EXPECT_EQ(s.SavePayment(0, QDate(2024, 12, 31), "2024", "December", {}), std::nullopt);
    EXPECT_EQ(count("Sal_Trn"), 1);

    // A failure at the second line leaves the payment, its lines and the balances as they were.
    const QStringList before = rows(lines) + balances() + rows("SELECT * FROM Sal_Trn");
    refuseInsertsWhere("Sal_Sub", "NEW.Ss_P_Refno = 2");
    const std::vector<SalaryLine> two{paid("ANIL", anil, "5", "5"), paid("BEENA", beena, "5", "5")};
    EXPECT_THROW(s.SavePayment(1, QDate(2024, 11, 30), "2024", "November", two), DbError);
    EXPECT_THROW(s.SavePayment(0, QDate(2024, 11, 30), "2024", "November", two), DbError);
    EXPECT_EQ(rows(lines) + balances() + rows("SELECT * FROM Sal_Trn"), before);

    // Deleting removes the header and its lines, and takes them out of the balances.
    Salary::DeletePayment(1);
    EXPECT_EQ(count("Sal_Trn") + count("Sal_Sub"), 0);
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("%1|%2|CREDIT").arg(anil).arg(1000 * R),
                                       QStringLiteral("%1|0|CREDIT").arg(beena), QStringLiteral("%1|0|CREDIT").arg(chacko)}));
}

// A payment's amount the screens would not take (a minus, a third decimal)
// is refused by the save whole, in words naming the line, with nothing
// written and no balance moved; a new payment and a modified one alike.
TEST_F(PaymentsTest, AnAmountTheScreensRefuseIsRefusedWholeByTheSave)
{
    Salary s;
    ASSERT_EQ(s.SavePayment(0, QDate(2024, 12, 31), "2024", "December", {paid("ANIL", anil, "100", "100")}), 1);
    Advance a;
    ASSERT_EQ(a.SaveEntry(0, QDate(2024, 12, 5), "December", "2024", {adv("ANIL", anil, "1", "D", "100")}), 1);
    const auto stored = [] {
        return rows("SELECT * FROM Sal_Trn") + rows("SELECT * FROM Sal_Sub ORDER BY Ss_Refno, Ss_P_Refno") +
               rows("SELECT * FROM Adv_Trn") + rows("SELECT * FROM Adv_Sub ORDER BY As_Refno, As_P_Refno") + balances() +
               rows("SELECT COUNT(*) FROM Activity_Trn");
    };
    const QStringList before = stored();
    struct Case {
        const char* name;
        bool salary;  // else an advance
        int refNo;    // 0 a new payment, 1 the one saved above
        const char* amount;
        const char* says;
    } cases[] = {
        {"salary: a third decimal", true, 0, "100.005", "Line 2 (BEENA): the amount has more than 2 decimals"},
        {"salary: below zero", true, 0, "-50", "Line 2 (BEENA): the amount is below zero"},
        {"salary modified: a third decimal", true, 1, "0.001", "Line 2 (BEENA): the amount has more than 2 decimals"},
        {"advance: a third decimal", false, 0, "100.005", "Line 2 (BEENA): the amount has more than 2 decimals"},
        {"advance modified: below zero", false, 1, "-50", "Line 2 (BEENA): the amount is below zero"},
        {"salary: above the books' limit", true, 0, "900000000000000",
         "Line 2 (BEENA): the amount is above the books' limit of 9,999,99,99,999.99"},
        {"advance: above the books' limit", false, 0, "900000000000000",
         "Line 2 (BEENA): the amount is above the books' limit of 9,999,99,99,999.99"},
        {"advance: nothing", false, 0, "0.00", "Line 2 (BEENA) has no amount."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The faulty figure on the second line, after a good one.
            if (c.salary)
                s.SavePayment(c.refNo, QDate(2024, 12, 31), "2024", "December",
                              {paid("ANIL", anil, "10", "10"), paid("BEENA", beena, c.amount, "100")});
            else
                a.SaveEntry(c.refNo, QDate(2024, 12, 6), "December", "2024",
                            {adv("ANIL", anil, "1", "D", "10"), adv("BEENA", beena, "1", "D", c.amount)});
            ADD_FAILURE() << "saved";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().startsWith(QString::fromLatin1(c.says))) << e.text().toStdString();
            EXPECT_TRUE(e.text().endsWith(QStringLiteral("Nothing was saved."))) << e.text().toStdString();
        }
        EXPECT_EQ(stored(), before);
    }
}

// The saves called directly read the month and year as the windows do: a
// name in any case is stored as "December" and set off by December's
// salary; anything else is refused whole in words.
TEST_F(PaymentsTest, AMonthOrYearTheSalaryWouldNotFindIsRefusedByBothSaves)
{
    const auto stored = [] {
        return rows("SELECT * FROM Sal_Trn") + rows("SELECT * FROM Sal_Sub") + rows("SELECT * FROM Adv_Trn") +
               rows("SELECT * FROM Adv_Sub") + balances();
    };
    const QStringList before = stored();
    const std::pair<const char*, const char*> refused[] = {
        {"Dec", "2024"}, {"12", "2024"}, {"", "2024"}, {"Decembr", "2024"}, {"December", "24"}, {"December", "2O24"}, {"December", ""}};
    for (const auto& [month, year] : refused) {
        SCOPED_TRACE(std::string(month) + " " + year);
        EXPECT_THROW(Advance().SaveEntry(0, QDate(2024, 12, 5), month, year, {adv("ANIL", anil, "1", "D", "700")}), DbError);
        EXPECT_THROW(Salary().SavePayment(0, QDate(2024, 12, 31), year, month, {paid("ANIL", anil, "100", "100")}), DbError);
        EXPECT_EQ(stored(), before);
    }

    ASSERT_EQ(Advance().SaveEntry(0, QDate(2024, 12, 5), " december", "2024 ", {adv("ANIL", anil, "1", "D", "700")}), 1);
    EXPECT_EQ(rows("SELECT At_Month, As_Month, As_Year, As_MonthNo FROM Adv_Trn JOIN Adv_Sub ON As_Refno = At_Refno"),
              QStringList{"December|December|2024|12"});
    EXPECT_EQ(netPayable(0, anil, "DECEMBER", "2024").advances, Decimal(700));
    SalaryLine line = paid("ANIL", anil, "11300", "11300");  // 12,000.00 payable less the 700 advanced
    ASSERT_EQ(Salary().SavePayment(0, QDate(2024, 12, 31), "2024", "DECEMBER", {line}), 1);
    EXPECT_EQ(rows("SELECT St_Month, Ss_Month, Ss_MonthNo FROM Sal_Trn JOIN Sal_Sub ON Ss_Refno = St_Refno"),
              QStringList{"December|December|12"});
}

TEST_F(PaymentsTest, AnAdvanceEntryIsSavedWholeAndLoadedWithItsDescriptions)
{
    const QString lines = "SELECT * FROM Adv_Sub ORDER BY As_Refno, As_P_Refno";
    Advance a;
    EXPECT_EQ(a.SaveEntry(0, QDate(2024, 12, 31), " December", "2024 ",
                          {adv("ANIL", anil, "2", "D", "2500", " FESTIVAL "), adv("BEENA", beena, "1", "C", "1000.75"),
                           adv("", 0, "1", "D", "1"), adv("CHACKO", chacko, "1", "D", "1")}),
              1);
    EXPECT_EQ(rows("SELECT * FROM Adv_Trn"), QStringList{"1|1|2024-12-31|December|N"});
    EXPECT_EQ(rows(lines),
              (QStringList{QStringLiteral("1|1|YARD|2024-12-31|ANIL|2|D|%1|0|N|%2|%3|December|2024|12|%4|FESTIVAL")
                               .arg(2500 * R).arg(anil).arg(9000 * R).arg(1000 * R),
                           QStringLiteral("1|2|YARD|2024-12-31|BEENA|1|C|10007500|0|N|%1|%2|December|2024|12|%3|")
                               .arg(beena).arg(9000 * R).arg(1000 * R)}));
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn"), QStringList{"Save Advance|December"});
    EXPECT_EQ(balances()[0], QStringLiteral("%1|%2|D").arg(anil).arg(1000 * R));  // advances leave the balance alone

    const auto loaded = Advance::LoadEntry(1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->date, QDate(2024, 12, 31));
    EXPECT_EQ(loaded->month, u"December");
    ASSERT_EQ(loaded->lines.size(), 2u);
    const AdvanceLine& l = loaded->lines[0];
    EXPECT_EQ(l.code + u'|' + l.acName + u'|' + l.acCd + u'|' + l.crDr + u'|' + l.remark + u'|' + l.site,
              u"ANIL|BANK OF INDIA|2|D|FESTIVAL|YARD");
    EXPECT_EQ(loaded->lines[1].acName, u"CASH");
    EXPECT_EQ(l.salAdv, Decimal(2500));
    EXPECT_EQ(l.empSal, Decimal(9000));
    EXPECT_EQ(l.opSal, Decimal());
    EXPECT_EQ(l.empCode, anil);
    EXPECT_FALSE(Advance::LoadEntry(2));

    // Saved again as loaded: the same amounts, 0 as the balance.
    Cn().exec("DELETE FROM Activity_Trn");
    EXPECT_EQ(a.SaveEntry(1, loaded->date, loaded->month, "2024", loaded->lines), 1);
    EXPECT_EQ(rows("SELECT As_Refno, As_P_Refno, As_Code, As_SalAdv, As_OpSal FROM Adv_Sub ORDER BY As_P_Refno"),
              (QStringList{QStringLiteral("1|1|ANIL|%1|0").arg(2500 * R), "1|2|BEENA|10007500|0"}));
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn"), QStringList{"Edit Advance|December"});

    // A failure at the second line leaves the entry as it was.
    const QStringList before = rows(lines) + rows("SELECT * FROM Adv_Trn");
    refuseInsertsWhere("Adv_Sub", "NEW.As_P_Refno = 2");
    EXPECT_THROW(a.SaveEntry(1, QDate(2024, 11, 1), "November", "2024", loaded->lines), DbError);
    EXPECT_THROW(a.SaveEntry(0, QDate(2024, 11, 1), "November", "2024", loaded->lines), DbError);
    EXPECT_EQ(rows(lines) + rows("SELECT * FROM Adv_Trn"), before);

    Advance::DeleteEntry(1);
    EXPECT_EQ(count("Adv_Trn") + count("Adv_Sub"), 0);
}

TEST_F(PaymentsTest, TheMonthsReportsListTheLinesByName)
{
    const QDate day(2024, 12, 31);
    EXPECT_FALSE(Salary::WriteReport(day, "2024", "December"));
    EXPECT_FALSE(Advance::WriteReport(day, "2024", "December"));
    Salary s;
    ASSERT_TRUE(s.SavePayment(0, day, "2024", "December",
                              {paid("RAVI", anil, "12345.67", "12000"), paid("ANIL KUMAR", beena, "800", "800")}));
    ASSERT_TRUE(s.SavePayment(0, day, "2024", "December", {paid("BEENA", chacko, "150000", "150000")}));
    ASSERT_TRUE(s.SavePayment(0, QDate(2024, 11, 30), "2024", "November", {paid("OTHER MONTH", anil, "1", "1", "November")}));
    Advance a;
    ASSERT_TRUE(a.SaveEntry(0, QDate(2024, 12, 5), "December", "2024",
                            {adv("RAVI", anil, "1", "D", "2500", "FESTIVAL"), adv("ANIL KUMAR", beena, "2", "C", "1000.75")}));
    ASSERT_TRUE(a.SaveEntry(0, QDate(2024, 11, 5), "November", "2024", {adv("OTHER MONTH", anil, "1", "D", "9")}));

    ASSERT_TRUE(Salary::WriteReport(day, "2024", "December"));
    EXPECT_TRUE(RptFile.endsWith(u"Sal.txt"));
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("Sal.txt"));
    ASSERT_TRUE(Advance::WriteReport(day, "2024", "December"));
    EXPECT_TRUE(RptFile.endsWith(u"Adv.txt"));
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("Adv.txt"));
}

TEST_F(PaymentsTest, ADatabaseMadeBeforeTakesTheSideWords)
{
    if (!test::isPostgresRun())
        GTEST_SKIP() << "SQLite keeps no column widths";
    Cn().exec("ALTER TABLE Emp_Mst ALTER COLUMN Emp_CrDr TYPE VARCHAR(1)");
    EXPECT_THROW(Cn().exec("UPDATE Emp_Mst SET Emp_CrDr = 'CREDIT'"), DbError);
    schema::apply(Cn(), schema::Kind::CompanyBooks);
    Salary s;
    ASSERT_TRUE(s.SavePayment(0, QDate(2024, 12, 31), "2024", "December", {paid("ANIL", anil, "1", "1")}));
    EXPECT_EQ(rows("SELECT Emp_CrDr FROM Emp_Mst WHERE Emp_Refno = ?", {anil}), QStringList{"CREDIT"});
}

// A company made before salary lines kept their pay run takes the column
// when it is brought up to date, its lines kept as they were.
TEST_F(PaymentsTest, ADatabaseMadeBeforeTakesThePayRunOfEachLine)
{
    Salary s;
    ASSERT_TRUE(s.SavePayment(0, QDate(2024, 12, 31), "2024", "December", {paid("ANIL", anil, "1", "1")}));
    Cn().exec("ALTER TABLE Sal_Sub DROP COLUMN Ss_PayRun");
    const QStringList before = rows("SELECT * FROM Sal_Sub");
    EXPECT_THROW(Cn().exec("SELECT Ss_PayRun FROM Sal_Sub"), DbError);
    schema::apply(Cn(), schema::Kind::CompanyBooks);
    // The earlier line as it was, its run unknown.
    EXPECT_TRUE(rows("SELECT * FROM Sal_Sub").value(0).startsWith(before.value(0) + u'|'));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Sal_Sub WHERE Ss_PayRun IS NULL"), QStringList{"1"});
    const SalaryLine l = paid("BEENA", beena, "1", "1");
    ASSERT_TRUE(s.SavePayment(0, QDate(2024, 12, 31), "2024", "December", {l}));
    EXPECT_EQ(rows("SELECT Ss_PayRun FROM Sal_Sub WHERE Ss_EmpCode = ?", {beena}), QStringList{QString::number(l.payRun)});
    schema::apply(Cn(), schema::Kind::CompanyBooks);  // applied again: nothing more to add
}

// Salary payments of every employee, saved and changed on one workstation,
// while another merges the ledger the employees share into another and back
// again and again: each moves every employee's row, in its own order. No
// save and no merge fails (a deadlock between them is run again whole), and
// every balance stays its opening plus its lines.
TEST_F(PaymentsTest, SalaryPaymentsBesideLedgerMergesNeverFailOnADeadlock)
{
    auto ledgerOf = [](int emp) {
        return Cn().scalar(QStringLiteral("SELECT Emp_AccCode FROM Emp_Mst WHERE Emp_Refno = ?"), {emp}).toString();
    };
    const QString ledgers[2] = {ledgerOf(anil), ledgerOf(beena)};
    for (int i = 0; i < 3; ++i)
        addEmployee(QStringLiteral("EXTRA %1").arg(i));
    for (const QString& code : test::queryRows(QStringLiteral("SELECT DISTINCT Emp_AccCode FROM Emp_Mst")))
        if (code != ledgers[0])
            ASSERT_EQ(MergeLedgers(code, ledgers[0], false), MergeResult::Merged);

    auto p = std::make_unique<QProcess>();
    p->setProgram(QStringLiteral(KOVRA_PAYMENT_WORKER));
    p->setArguments(test::workerConnectionArgs(settings, company)
                    + QStringList{"--kind", "salary", "--tag", "WS", "--count", "100"});
    p->start();
    const int merges = test::runBeside(*p, 100000, "the merge", [&](int n) {
        EXPECT_EQ(MergeLedgers(ledgers[n % 2], ledgers[(n + 1) % 2], false), MergeResult::Merged);
    });
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
    EXPECT_EQ(p->readAllStandardOutput().count("saved\n"), 100);
    EXPECT_GT(merges, 0);
    EXPECT_EQ(salaryBalanceFaults(Cn()), QStringList{});
    EXPECT_EQ(rows("SELECT DISTINCT Emp_AccCode FROM Emp_Mst"), QStringList{ledgers[merges % 2]});
}

// A ledger merge or a transaction deletion takes first the lock of every
// document bearing the ledger, a quotation entry's too: while another
// workstation holds them, the entry's change and deletion wait, and nothing
// of the entry is written meanwhile.
TEST_F(PaymentsTest, AQuotationEntryWaitsForAWriterHoldingTheDocumentsOfItsLedger)
{
    if (!test::isPostgresRun())
        GTEST_SKIP() << "on SQLite one write transaction keeps every other out";
    const QString ledger = Cn().scalar("SELECT Emp_AccCode FROM Emp_Mst WHERE Emp_Refno = ?", {anil}).toString();
    QtnTrn q;
    q.QtAccCode = ledger;
    q.QtDate = QDate(2024, 12, 5);
    q.QtAmt = Decimal(900);
    q.SaveAndPost(true);
    const QStringList before = rows("SELECT * FROM Qtn_Trn") + rows("SELECT Trn_TrnNo, Trn_Amt FROM Trn_Mst");

    std::unique_ptr<Connection> other = secondConnection();
    WriteTransaction merge(*other);
    merge.lockInOrder(DocumentLocksOfLedger(*other, ledger));
    Cn().exec("SET lock_timeout = '300ms'");
    prompt().yesNoAnswers = {true};
    const std::function<void()> writes[] = {[&] {
                                                q.QtAmt = Decimal(950);
                                                q.SaveAndPost(false);
                                            },
                                            [&] { QtnTrn().DeleteQtn(q.QtRefNo); }};
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "the entry was written while another workstation held it";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqlState(), u"55P03") << e.text().toStdString();
        }
    }
    Cn().exec("RESET lock_timeout");
    EXPECT_EQ(rows("SELECT * FROM Qtn_Trn") + rows("SELECT Trn_TrnNo, Trn_Amt FROM Trn_Mst"), before);
}

TEST_F(PaymentsTest, WorkstationsSavingAtOnceKeepEachOnesLinesUnderItsHeader)
{
    constexpr int Workers = 3, PerWorker = 5;
    // The employee each workstation pays (its tag's number after 100), with his ledger.
    for (int w = 0; w < Workers; ++w) {
        test::keepLedger(QStringLiteral("WS%1").arg(w), QStringLiteral("WS%1").arg(w));
        Cn().exec("INSERT INTO Emp_Mst (Emp_Refno, Emp_AccCode, Emp_Name, Emp_Active) VALUES (?, ?, ?, 'A')",
                  {100 + w, QStringLiteral("WS%1").arg(w), QStringLiteral("WS%1").arg(w)});
    }
    runWorkstations(QStringLiteral(KOVRA_PAYMENT_WORKER), Workers, PerWorker);
    expectLinesUnderOwnHeaders("SELECT Pt_RefNo FROM Pay_Trn",
                               "SELECT Ps_Refno, Ps_Code, COUNT(*), MIN(Ps_P_Refno), MAX(Ps_P_Refno) FROM Pay_Sub "
                               "GROUP BY Ps_Refno, Ps_Code",
                               Workers, PerWorker);
    expectLinesUnderOwnHeaders("SELECT St_Refno FROM Sal_Trn",
                               "SELECT Ss_Refno, Ss_Code, COUNT(*), MIN(Ss_P_Refno), MAX(Ss_P_Refno) FROM Sal_Sub "
                               "GROUP BY Ss_Refno, Ss_Code",
                               Workers, PerWorker);
    expectLinesUnderOwnHeaders("SELECT At_Refno FROM Adv_Trn",
                               "SELECT As_Refno, As_Code, COUNT(*), MIN(As_P_Refno), MAX(As_P_Refno) FROM Adv_Sub "
                               "GROUP BY As_Refno, As_Code",
                               Workers, PerWorker);
}

// CHACKO picked on the window's grid, then deleted (the employee's Delete
// took its ledger and row) or its ledger moved to another group on another
// workstation: every payroll line's save refuses in words, nothing written.
TEST_F(PaymentsTest, AnEmployeeDeletedOrMovedElsewhereAfterItWasPickedIsNotPaid)
{
    Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (4, 'YARD')");
    const QString ledger = Cn().scalar("SELECT Emp_AccCode FROM Emp_Mst WHERE Emp_Refno = ?", {chacko}).toString();
    const QStringList tables{"Sal_Trn", "Sal_Sub", "Adv_Trn", "Adv_Sub", "Attn_Trn", "Attn_Sub", "Leave_Trn",
                             "Leave_Sub", "IO_Trn", "IO_Sub", "Emp_Mst", "Trn_Mst"};
    const auto attendance = [&] {
        Attn a;
        a.AttDate = a.AttEntryDate = QDate(2024, 12, 3);
        a.AttBranch = 1;
        a.SaveSheet(true, {{ledger, Decimal(1), {}, {}, {}, Decimal(7500), Decimal(300), "M", 4, "CHACKO"}});
    };
    const auto leave = [&] {
        Leave l;
        l.LvtDate = l.LvtEntryDate = QDate(2024, 12, 3);
        l.LvtBranch = 1;
        l.LvtSite = 4;
        l.SaveSheet(true, {{ledger, Decimal(1), Decimal(7500), "M", {}, "CHACKO"}});
    };
    const auto muster = [&] {
        IoTrn t;
        if (const auto refused = t.SaveDay(0, QDate(2024, 12, 3), "December",
                                           {IoLine{"CHACKO", "9:00", "17:00", "YARD", 1, chacko, 0}}))
            throw DbError(*refused);
    };
    const auto payment = [&] {
        const SalaryLine line = paid("CHACKO", chacko, "100", "100");
        Salary().SavePayment(0, QDate(2024, 12, 31), "2024", "December", {line});
    };
    const auto advance = [&] {
        Advance().SaveEntry(0, QDate(2024, 12, 5), "December", "2024", {adv("CHACKO", chacko, "1", "D", "100")});
    };
    struct Case {
        const char* what;
        std::function<void()> save;
        const char* deleted;  // the refusal; the same with the ledger moved, unless `moved` says otherwise
        const char* moved = nullptr;
    };
    const char* byLedger = "CHACKO was deleted or its ledger moved to another group on another workstation: "
                           "nothing was saved.";
    const char* byName = "CHACKO was deleted on another workstation: nothing was saved.";
    const Case cases[] = {
        {"attendance", attendance, byLedger},
        {"leave", leave, byLedger},
        {"muster roll", muster, byName, "stored"},
        {"salary payment", payment, byName, "stored"},
        {"advance", advance, byName, "stored"},
    };
    for (const Case& c : cases) {
        for (const bool moved : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (moved ? ": its ledger moved" : ": deleted"));
            std::unique_ptr<Connection> other = secondConnection();
            {
                WriteTransaction tx(*other);
                chackoGone(*other, ledger, moved);
                tx.commit();
            }
            const QStringList before = snapshot(tables);
            QString told;
            try {
                c.save();
            } catch (const DbError& e) {
                told = e.text();
            }
            QString words = QString::fromLatin1(moved && c.moved ? c.moved : c.deleted);
            if (words.contains(u"%1"))
                words = words.arg(ledger);
            if (words == u"stored") {
                // Lines naming the employee by number follow it wherever its ledger goes.
                EXPECT_EQ(told, QString());
            } else {
                EXPECT_EQ(told, words);
                EXPECT_EQ(snapshot(tables), before) << "nothing written";
            }
            // CHACKO back as he was, without the lines a save stored, for the next case.
            Cn().exec("DELETE FROM Sal_Sub");
            Cn().exec("DELETE FROM Adv_Sub");
            Cn().exec("DELETE FROM IO_Sub");
            Cn().exec("DELETE FROM IO_Trn");
            chackoBack(ledger, moved);
        }
    }
}

// A pay-slip run's lines are worked out from attendance and the employee
// master, not picked: CHACKO deleted, or his ledger moved to another group,
// on another workstation after the run read him (it waits for the hold
// another workstation's Delete or move has taken) is named as the run read
// him, nothing written. On SQLite the other workstation's change comes
// whole before the run reads anything: the monthly run then pays those on
// file, and a daily run's attendance of a ledger no employee holds is
// refused as not on file, by its code, the only name left of him.
TEST_F(PaymentsTest, APaySlipRunWhoseEmployeeGoesAfterItReadHimNamesHim)
{
    Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (4, 'YARD')");
    const QString ledger = Cn().scalar("SELECT Emp_AccCode FROM Emp_Mst WHERE Emp_Refno = ?", {chacko}).toString();
    const bool server = test::isPostgresRun();
    const QString deleted = QStringLiteral("CHACKO was deleted on another workstation: nothing was saved.");
    const QString moved = QStringLiteral("CHACKO was deleted or its ledger moved to another group on another "
                                         "workstation: nothing was saved.");
    const QString byCode = QStringLiteral("The employee of ledger %1 is not on file: nothing was saved.").arg(ledger);
    struct Case {
        const char* type;  // the run's salary type
        bool move;         // his ledger moved, else he is deleted
        QString told;      // the refusal; empty: the run is stored
    };
    const Case cases[] = {
        {"M", false, server ? deleted : QString()},
        {"M", true, server ? moved : QString()},
        {"D", false, server ? deleted : byCode},
        {"D", true, server ? moved : QString()},
    };
    const QStringList tables{"PaySlip_Trn", "PaySlip_Sub", "Trn_Mst"};
    const ConnectionSettings settings = Cn().settings();
    const QString database = Cn().database();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.move ? ": his ledger moved" : ": deleted"));
        {
            Attn a;
            a.AttDate = a.AttEntryDate = QDate(2024, 12, 3);
            a.AttBranch = 1;
            a.SaveSheet(true, {{ledger, Decimal(1), {}, {}, {}, Decimal(9000), Decimal(360), "D", 4, "CHACKO"}});
        }
        const QStringList before = snapshot(tables);
        std::atomic<bool> held{false};
        QString otherFailed;
        // The other workstation takes the hold its Delete or move takes, waits
        // until the run waits for it (on SQLite the run cannot start), then
        // deletes or moves CHACKO.
        std::thread other([&] {
            try {
                Connection o(QStringLiteral("other"));
                o.open(settings, database);
                WriteTransaction tx(o);
                tx.lock(QString::fromLatin1(PostingNumbersLock));
                held = true;
                for (int i = 0; i < 400; ++i) {
                    if (server ? o.scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                                         "AND pid <> pg_backend_pid() AND datname = current_database()"))
                                     .isValid()
                               : i == 4)
                        break;
                    QThread::msleep(50);
                }
                chackoGone(o, ledger, c.move);
                tx.commit();
            } catch (const DbError& e) {
                otherFailed = e.text();
                held = true;
            }
        });
        while (!held)
            QThread::msleep(10);
        PaySlipTrn run;
        const bool daily = c.type == std::string("D");
        const QString told = savePaySlipRun(run, c.type, QDate(2024, 12, daily ? 3 : 1), QDate(2024, 12, daily ? 3 : 31));
        other.join();
        EXPECT_EQ(otherFailed, QString());
        EXPECT_EQ(told, c.told);
        if (!c.told.isEmpty())
            EXPECT_EQ(snapshot(tables), before) << "nothing written";
        else
            EXPECT_EQ(rows("SELECT COUNT(*) FROM PaySlip_Sub WHERE Pss_EmpAccCode = ?", {ledger}), QStringList{"0"})
                << "no line on a code no employee holds";
        // CHACKO back as he was, without the run and the attendance, for the next case.
        if (told.isEmpty())
            PaySlipTrn().RemovePaySlip(run.PstRefNo);
        Cn().exec("DELETE FROM Attn_Sub");
        Cn().exec("DELETE FROM Attn_Trn");
        chackoBack(ledger, c.move);
    }
}

// A run pays only an employee on file into his ledger on file. Attendance
// of a ledger no employee holds (a company kept from before, or one the
// employee's Delete once left behind) is refused by the ledger's name where
// it is still there, by its code where not; an employee whose ledger is
// gone is refused by his name. Nothing is written: before, the line was
// posted to a code no employee or no ledger has.
TEST_F(PaymentsTest, APaySlipRunRefusesALineOfNoEmployeeOrOfNoLedger)
{
    Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (4, 'YARD')");
    const QString ledger = Cn().scalar("SELECT Emp_AccCode FROM Emp_Mst WHERE Emp_Refno = ?", {chacko}).toString();
    const QString ravi = QStringLiteral("31100077");
    test::keepLedger(ravi, QStringLiteral("RAVI"), QStringLiteral("C"));
    const QString nowhere = QStringLiteral("47100099");
    const QString noLedger = QStringLiteral("47100098");
    struct Case {
        const char* what;
        const char* type;      // the run's salary type
        QString attendanceOn;  // the attendance line's code
        bool ledgerGone;       // CHACKO's row names a ledger not on file
        QString told;
    };
    const Case cases[] = {
        {"attendance of a ledger that is no employee's", "D", ravi, false,
         QStringLiteral("The employee of ledger RAVI (%1) is not on file: nothing was saved.").arg(ravi)},
        {"attendance of a code of nothing", "W", nowhere, false,
         QStringLiteral("The employee of ledger %1 is not on file: nothing was saved.").arg(nowhere)},
        {"a daily line of an employee without his ledger", "D", noLedger, true,
         QStringLiteral("The ledger %1 of CHACKO is not on file: nothing was saved.").arg(noLedger)},
        {"a monthly employee without his ledger", "M", noLedger, true,
         QStringLiteral("The ledger %1 of CHACKO is not on file: nothing was saved.").arg(noLedger)},
    };
    const QStringList tables{"PaySlip_Trn", "PaySlip_Sub", "Trn_Mst"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Attn a;
            a.AttDate = a.AttEntryDate = QDate(2024, 12, 1);  // a Sunday, the week's first day
            a.AttBranch = 1;
            a.SaveSheet(true, {{ledger, Decimal(1), {}, {}, {}, Decimal(9000), Decimal(360), "D", 4, "CHACKO"}});
        }
        // As a company kept from before holds them.
        Cn().exec("UPDATE Attn_Sub SET Ats_EmpAccCode = ?", {c.attendanceOn});
        if (c.ledgerGone)
            Cn().exec("UPDATE Emp_Mst SET Emp_AccCode = ? WHERE Emp_Refno = ?", {noLedger, chacko});
        const QStringList before = snapshot(tables);
        PaySlipTrn run;
        const QString told = savePaySlipRun(
            run, c.type, QDate(2024, 12, 1),
            QDate(2024, 12, c.type == std::string("D") ? 1 : c.type == std::string("W") ? 7 : 31));
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(snapshot(tables), before) << "nothing written";
        if (told.isEmpty())
            PaySlipTrn().RemovePaySlip(run.PstRefNo);
        Cn().exec("DELETE FROM Attn_Sub");
        Cn().exec("DELETE FROM Attn_Trn");
        Cn().exec("UPDATE Emp_Mst SET Emp_AccCode = ? WHERE Emp_Refno = ?", {ledger, chacko});
    }
}

// An employee with lines of any kind is not deleted (its ledger and row
// stay), so a pay run never posts to a ledger that is gone; one without is.
TEST_F(PaymentsTest, AnEmployeeWithPayLinesIsNotDeleted)
{
    Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (4, 'YARD')");
    const QString ledger = Cn().scalar("SELECT Emp_AccCode FROM Emp_Mst WHERE Emp_Refno = ?", {chacko}).toString();
    struct Case {
        const char* what;
        std::function<void()> line;
        const char* table;
    };
    const Case cases[] = {
        {"an attendance line",
         [&] {
             Attn a;
             a.AttDate = a.AttEntryDate = QDate(2024, 12, 3);
             a.AttBranch = 1;
             a.SaveSheet(true, {{ledger, Decimal(1), {}, {}, {}, Decimal(7500), Decimal(300), "M", 4}});
         },
         "Attn_Sub"},
        {"a leave line",
         [&] {
             Leave l;
             l.LvtDate = l.LvtEntryDate = QDate(2024, 12, 3);
             l.LvtBranch = 1;
             l.LvtSite = 4;
             l.SaveSheet(true, {{ledger, Decimal(1), Decimal(7500), "M", {}}});
         },
         "Leave_Sub"},
        {"a muster line",
         [&] { IoTrn().SaveDay(0, QDate(2024, 12, 3), "December", {IoLine{"CHACKO", "9:00", "17:00", "YARD", 1, chacko, 0}}); },
         "IO_Sub"},
        {"a pay record", [&] { payRun("December", "2024", {{"CHACKO", chacko, "100", "0", "0", "0", "0", 0, 0}}); },
         "Pay_Sub"},
        {"an advance",
         [&] { Advance().SaveEntry(0, QDate(2024, 12, 5), "December", "2024", {adv("CHACKO", chacko, "1", "D", "100")}); },
         "Adv_Sub"},
    };
    const QStringList tables{"Emp_Mst", "Ac_Mst", "Ac_Sub"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.line();
        const QStringList before = snapshot(tables);
        EXPECT_FALSE(Employee::DeleteWithLedger(ledger));
        EXPECT_EQ(prompt().lastText(), u"Transaction Exists. Cannot Delete the Employee");
        EXPECT_EQ(snapshot(tables), before) << "nothing deleted";
        Cn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
    }
    EXPECT_TRUE(Employee::DeleteWithLedger(ledger));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Emp_Mst WHERE Emp_Refno = ?", {chacko}), QStringList{"0"});
}

}  // namespace
