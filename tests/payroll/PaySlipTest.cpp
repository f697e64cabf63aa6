// Pay-slip runs and their salary-payable postings, quotation work and the two
// payroll registers: the period rules, what a run pays and posts, saves that
// are whole or nothing, and the register figures and print rows.

#include "AccTran.h"
#include "LoginState.h"
#include "PayRegisters.h"
#include "PaySlip.h"
#include "PayrollFixture.h"
#include "QtnTrn.h"
#include "ReportRows.h"

using namespace kovra;

namespace {

// Short date helper whose year defaults to 2024.
QDate d(int day, int month, int year = 2024) { return {year, month, day}; }
constexpr qint64 R = Decimal::One;

class PaySlipTest : public test::PayrollTest {
protected:
    static void site(int code, const QString& name)
    {
        Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (?, ?)"), {code, name});
    }
    // One attendance line, on a sheet of its own: days and amount in rupees.
    static void attendance(const QDate& date, const QString& code, int site, const QString& days, int amount,
                           const QString& salType = QStringLiteral("W"))
    {
        // The counter is kept per function and the process, so each sheet gets its own reference
        // starting at 1. Days come as text so fractions such as 1.5 can be parsed.
        static int ref = 0;
        attendanceSheet(++ref, date, code, site, *Decimal::parse(days), amount, salType);
    }
    static void leave(const QDate& date, const QString& code, int days, int amount)
    {
        static int ref = 0;
        ++ref;
        // One leave header at site 0 with a single monthly line carrying days and amount in
        // rupees.
        Cn().exec(QStringLiteral("INSERT INTO Leave_Trn (Lvt_RefNo, Lvt_Branch, Lvt_Date, Lvt_EntryDate, Lvt_Site) "
                                 "VALUES (?, 1, ?, ?, 0)"),
                  {ref, date, date});
        Cn().exec(QStringLiteral("INSERT INTO Leave_Sub (Lvs_RefNo, Lvs_SlNo, Lvs_EmpAccCode, Lvs_Leave, Lvs_Amt, "
                                 "Lvs_Date, Lvs_SalType) VALUES (?, 1, ?, ?, ?, ?, 'M')"),
                  {ref, code, Decimal(days).toDb(), Decimal(amount).toDb(), date});
    }
    // Writes only a run header, with no lines and a zero total. It is enough for the next-number
    // and last-period lookups.
    static void earlierRun(int refNo, int no, const QString& type, const QDate& from, const QDate& to)
    {
        Cn().exec(QStringLiteral("INSERT INTO PaySlip_Trn (Pst_RefNo, Pst_No, Pst_SalType, Pst_FromDate, Pst_ToDate, "
                                 "Pst_Branch, Pst_Site, Pst_TotAmt) VALUES (?, ?, ?, ?, ?, 1, 0, 0)"),
                  {refNo, no, type, from, to});
    }
    static QString employee(const QString& name, int basic, const QString& type = QStringLiteral("M"),
                            const QString& active = QStringLiteral("A"))
    {
        // Added with a D opening and no opening amount. The basic and the active flag are then set
        // directly.
        const QString code = addEmployee(name, QStringLiteral("D"), {}, type);
        Cn().exec(QStringLiteral("UPDATE Emp_Mst SET Emp_Basic = ?, Emp_Active = ? WHERE Emp_AccCode = ?"),
                  {Decimal(basic).toDb(), active, code});
        return code;
    }
    static PaySlipTrn run(const QString& type, const QDate& from, const QDate& to)
    {
        PaySlipTrn p;
        p.PstBranch = 1;
        // The run's entry date is its To Date. The postings below show that date.
        p.PstDate = to;
        p.PstFromDate = from;
        p.PstToDate = to;
        p.PstSalType = type;
        return p;
    }
    // Postings of a kind: debit|credit|amount|letter|site|date|narration 1|narration 2, in number order.
    static QStringList postings(const QString& kind)
    {
        return rows(QStringLiteral("SELECT Trn_Dcode, Trn_Ccode, Trn_Amt, Trn_Type, Trn_Site, Trn_Date, Trs_Narr1, "
                                   "Trs_Narr2, Trn_TrnNo FROM Trn_Mst JOIN Trn_Sub ON Trs_RefNo = Trn_RefNo "
                                   "WHERE Trn_TrnType = ? ORDER BY Trn_RefNo"),
                    {kind});
    }
    // Ordered by run, then site, then employee code, so line order is fixed.
    static QStringList slipLines()
    {
        return rows(QStringLiteral("SELECT Pss_RefNo, Pss_EmpAccCode, Pss_Site, Pss_TotAmt, Pss_SalType, Pss_SlNo "
                                   "FROM PaySlip_Sub ORDER BY Pss_RefNo, Pss_Site, Pss_EmpAccCode"));
    }
};

TEST_F(PaySlipTest, PeriodRulesRefuseWithTheirMessages)
{
    const QString code = employee(QStringLiteral("DAILY"), 300, QStringLiteral("D"));
    attendance(d(1, 4), code, 0, QStringLiteral("1"), 300, QStringLiteral("D"));
    attendance(d(10, 4), code, 0, QStringLiteral("1"), 300, QStringLiteral("W"));
    // February 2024 has already been run monthly, which the add-mode cases below depend on.
    earlierRun(1, 1, QStringLiteral("M"), d(1, 2), d(29, 2));
    struct Case {
        QDate from, to;
        const char *type, *work, *message;  // message empty: the period passes
    };
    // 07/04/2024 is a Sunday, so 7–13 is a whole week. 8–14 starts on a Monday, and 7–20 spans two
    // weeks. Weekly attendance exists only on 10/04, so 14–20 finds none. "d " shows that case and
    // spaces are ignored. Work mode A refuses February because the last monthly run ends on 29/02.
    const Case cases[] = {
        {d(1, 4), d(1, 4), "D", "", ""},
        {d(1, 4), d(2, 4), "d ", "", "Invalid Dates  for Daily Salary Process"},
        {d(5, 4), d(5, 4), "D", "", "No Attendance Entry Found for the Given Period"},
        {d(8, 4), d(14, 4), "W", "", "Invalid From Date For Weekly Salary Process. The Week Day Should be SUNDAY"},
        {d(7, 4), d(13, 4), "W", "", ""},
        {d(7, 4), d(14, 4), "W", "", "Invalid To Date For Weekly Salary Process. The Week Day Should be SATURDAY"},
        {d(7, 4), d(20, 4), "W", "", "Invalid Dates For Weekly Salary Process"},
        {d(14, 4), d(20, 4), "W", "", "No Attendance Entry Found for the Given Period"},
        {d(1, 2, 2023), d(28, 2, 2023), "M", "", ""},
        {d(1, 2, 2023), d(15, 3, 2023), "M", "", ""},
        {d(1, 2, 2023), d(27, 2, 2023), "M", "", "Invalid Dates for Monthly Salary Process"},
        {d(2, 2, 2023), d(1, 3, 2023), "M", "", "Invalid From Date for Monthly Salary Process"},
        {d(1, 2), d(29, 2), "X", "", "Invalid  Salary Type.  Enter ('D' or 'M' or 'W')"},
        {QDate(), d(29, 2), "M", "", "Invalid From Date"},
        {d(1, 2), QDate(), "M", "", "Invalid To Date"},
        // Add mode refuses a period not after the last run of its type.
        {d(1, 2), d(29, 2), "M", "A", "Pay Slip  has been Processed Up To 29/02/2024"},
        {d(1, 2), d(29, 2), "M", "M", ""},
        {d(1, 3), d(31, 3), "M", "A", ""},
    };
    for (const Case& c : cases) {
        prompt().messages.clear();
        // Each case either passes silently or fails with exactly one message.
        const bool ok = PaySlipTrn::ValidateDates(c.from, c.to, QString::fromLatin1(c.type), QString::fromLatin1(c.work));
        const QString expected = QString::fromLatin1(c.message);
        EXPECT_EQ(ok, expected.isEmpty()) << c.type << " " << c.from.toString().toStdString();
        EXPECT_EQ(prompt().texts(), expected.isEmpty() ? QStringList() : QStringList{expected})
            << c.type << " " << c.from.toString().toStdString();
    }
}

TEST_F(PaySlipTest, NextPeriodFollowsTheLastRunOfItsType)
{
    earlierRun(1, 1, QStringLiteral("D"), d(31, 3), d(31, 3));
    earlierRun(2, 2, QStringLiteral("W"), d(31, 3), d(6, 4));
    earlierRun(3, 3, QStringLiteral("M"), d(1, 1), d(31, 1));
    // RefNo 4 is the December 2023 run, yet the monthly proposal follows the run ending
    // 31/01/2024.
    earlierRun(4, 4, QStringLiteral("M"), d(1, 12, 2023), d(31, 12, 2023));
    struct Case {
        const char* type;
        QDate from, to;
    };
    // "w" and " M" show that case and spaces are ignored. The weekly run ends 06/04, so the next
    // week is 07/04 to 13/04.
    const Case cases[] = {{"D", d(1, 4), d(1, 4)}, {"w", d(7, 4), d(13, 4)}, {" M", d(1, 2), d(29, 2)}};
    for (const Case& c : cases) {
        QDate from, to;
        EXPECT_TRUE(PaySlipTrn::GetNextProcessDates(from, to, QString::fromLatin1(c.type)));
        EXPECT_EQ(from, c.from) << c.type;
        EXPECT_EQ(to, c.to) << c.type;
    }
    Cn().exec(QStringLiteral("DELETE FROM PaySlip_Trn"));
    QDate from = d(5, 5), to = d(6, 5);
    // With no run of the type, it returns false and leaves both dates untouched.
    EXPECT_FALSE(PaySlipTrn::GetNextProcessDates(from, to, QStringLiteral("M")));
    EXPECT_EQ(from, d(5, 5));
    EXPECT_EQ(to, d(6, 5));
    EXPECT_EQ(weekdayName(d(7, 4)), u"SUNDAY");
}

TEST_F(PaySlipTest, MonthlyRunPostsBasicLessLeavePlusAttendance)
{
    // The last run has reference 3 and number 6 and is a daily one, so numbering continues across
    // salary types: 4 and 7 below.
    earlierRun(3, 6, QStringLiteral("D"), d(1, 3), d(1, 3));
    const QString a = employee(QStringLiteral("ANAND"), 12500);
    const QString b = employee(QStringLiteral("BALU"), 9000);
    const QString zero = employee(QStringLiteral("CHANDRAN"), 0);
    // Basic 500 less three days' leave of 1000 gives a negative -500, which is still posted.
    const QString minus = employee(QStringLiteral("DAVID"), 500);
    employee(QStringLiteral("ELIAS"), 7000, QStringLiteral("M"), QStringLiteral("N"));
    employee(QStringLiteral("FAROOK"), 400, QStringLiteral("W"));
    leave(d(10, 4), a, 2, 1000);
    // March leave falls outside April and is not deducted from ANAND.
    leave(d(10, 3), a, 1, 500);  // outside the period
    leave(d(12, 4), minus, 3, 1000);
    attendance(d(15, 4), b, 0, QStringLiteral("1"), 250, QStringLiteral("M"));

    PaySlipTrn p = run(QStringLiteral("M"), d(1, 4), d(30, 4));
    p.SaveRun(true);
    EXPECT_EQ(p.PstRefNo, 4);
    EXPECT_EQ(p.PstNo, 7);
    const QString n1 = QStringLiteral("(01-04-24 To 30-04-24)  -  P.Slip.No:7");
    const QString w = WagesAcCode;
    // ANAND: 12500 - 1000 leave = 11500. BALU: 9000 + 250 attendance = 9250. ELIAS (inactive) and
    // FAROOK (weekly) get nothing.
    EXPECT_EQ(postings(QStringLiteral("SLPB")),
              (QStringList{w + "|" + a + "|" + QString::number(11500 * R) + "|Y|0|2024-04-30|" + n1
                               + "|Leaves -  2 Deduct Rs. 1000|4",
                           w + "|" + b + "|" + QString::number(9250 * R) + "|Y|0|2024-04-30|" + n1 + "||4",
                           w + "|" + minus + "|" + QString::number(-500 * R) + "|Y|0|2024-04-30|" + n1
                               + "|Leaves -  3 Deduct Rs. 1000|4"}));
    EXPECT_EQ(slipLines(), (QStringList{"4|" + a + "|0|" + QString::number(11500 * R) + "|M|1",
                                        "4|" + b + "|0|" + QString::number(9250 * R) + "|M|1",
                                        "4|" + minus + "|0|" + QString::number(-500 * R) + "|M|1"}));
    // An employee with zero basic and no leave or attendance gets no line.
    EXPECT_FALSE(slipLines().join(u',').contains(zero));
    EXPECT_EQ(rows(QStringLiteral("SELECT Pst_SalType, Pst_FromDate, Pst_ToDate FROM PaySlip_Trn WHERE Pst_RefNo = 4")),
              QStringList{"M|2024-04-01|2024-04-30"});
}

TEST_F(PaySlipTest, WeeklyRunPaysEachSiteWithItsDuty)
{
    site(1, QStringLiteral("HARBOUR"));
    site(2, QStringLiteral("MILL ROAD"));
    const QString a = employee(QStringLiteral("GANESH"), 400, QStringLiteral("W"));
    const QString daily = employee(QStringLiteral("HARI"), 300, QStringLiteral("D"));
    attendance(d(8, 4), a, 1, QStringLiteral("2"), 800);
    attendance(d(9, 4), a, 2, QStringLiteral("1.5"), 600);
    attendance(d(10, 4), a, 2, QStringLiteral("1"), 400);
    // Zero days with 50 rupees of overtime still pays, and the line carries no duty narration.
    attendance(d(11, 4), daily, 1, QStringLiteral("0"), 50, QStringLiteral("D"));  // overtime only
    attendance(d(14, 4), a, 1, QStringLiteral("1"), 400);                         // the next week

    PaySlipTrn p = run(QStringLiteral("W"), d(7, 4), d(13, 4));
    p.SaveRun(true);
    const QString n1 = QStringLiteral("(07-04-24 To 13-04-24)  -  P.Slip.No:1");
    const QString w = WagesAcCode;
    // Each site gets its own posting. MILL ROAD sums 1.5 + 1 days and 600 + 400 rupees into 2.5
    // days and 1000. The 14/04 sheet falls in the next week.
    EXPECT_EQ(postings(QStringLiteral("SLPB")),
              (QStringList{w + "|" + a + "|" + QString::number(800 * R) + "|Y|1|2024-04-13|" + n1 + "|2 - Duty at HARBOUR|1",
                           w + "|" + daily + "|" + QString::number(50 * R) + "|Y|1|2024-04-13|" + n1 + "||1",
                           w + "|" + a + "|" + QString::number(1000 * R) + "|Y|2|2024-04-13|" + n1
                               + "|2.5 - Duty at MILL ROAD|1"}));
    EXPECT_EQ(slipLines(), (QStringList{"1|" + a + "|1|" + QString::number(800 * R) + "|W|1",
                                        "1|" + daily + "|1|" + QString::number(50 * R) + "|W|1",
                                        "1|" + a + "|2|" + QString::number(1000 * R) + "|W|1"}));
}

TEST_F(PaySlipTest, ModifyReplacesLinesAndPostingsAndAFailureLeavesNothing)
{
    const QString a = employee(QStringLiteral("ANAND"), 12500);
    const QString b = employee(QStringLiteral("BALU"), 9000);
    PaySlipTrn p = run(QStringLiteral("M"), d(1, 4), d(30, 4));
    p.SaveRun(true);
    ASSERT_EQ(postings(QStringLiteral("SLPB")).size(), 2);

    // Modify: a leave recorded since and the header's total changed.
    leave(d(3, 4), a, 1, 500);
    PaySlipTrn m;
    m.PstRefNo = p.PstRefNo;
    ASSERT_TRUE(m.GetPaySlip_Trn());
    // A changed header total is stored as typed, while the lines are worked out again.
    m.PstTotAmt = Decimal(99);
    m.SaveRun(false);
    EXPECT_EQ(rows(QStringLiteral("SELECT Pst_RefNo, Pst_No, Pst_TotAmt FROM PaySlip_Trn")),
              QStringList{"1|1|" + QString::number(99 * R)});
    // The leave recorded since is now deducted: 12500 - 500 = 12000.
    EXPECT_EQ(slipLines(), (QStringList{"1|" + a + "|0|" + QString::number(12000 * R) + "|M|1",
                                        "1|" + b + "|0|" + QString::number(9000 * R) + "|M|1"}));
    const QStringList after = postings(QStringLiteral("SLPB"));
    ASSERT_EQ(after.size(), 2);
    EXPECT_TRUE(after[0].contains(u'|' + QString::number(12000 * R) + u'|'));
    // The old postings are replaced, not added to: still two postings with one narration line
    // each.
    EXPECT_EQ(count(QStringLiteral("Trn_Sub")), 2);

    // A failure after the header and a posting are written leaves nothing of the run.
    test::refuseInserts(QStringLiteral("PaySlip_Sub"));
    PaySlipTrn f = run(QStringLiteral("M"), d(1, 5), d(31, 5));
    EXPECT_THROW(f.SaveRun(true), DbError);
    // The counts match those before the failed run, so the partial header and posting are gone.
    EXPECT_EQ(count(QStringLiteral("PaySlip_Trn")), 1);
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 2);
    EXPECT_EQ(count(QStringLiteral("Trn_Sub")), 2);

    // Delete asks first; No keeps the run, Yes removes header, lines and postings.
    prompt().messages.clear();
    // The first question is answered No and the second Yes.
    prompt().yesNoAnswers = {false, true};
    EXPECT_FALSE(m.DeletePaySlip(1));
    EXPECT_EQ(count(QStringLiteral("PaySlip_Sub")), 2);
    EXPECT_TRUE(m.DeletePaySlip(1));
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Pay Slip  Entry (Y/N)", "Delete the Pay Slip  Entry (Y/N)"}));
    for (const char* table : {"PaySlip_Trn", "PaySlip_Sub", "Trn_Mst", "Trn_Sub"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
}

TEST_F(PaySlipTest, QuotationPostsOnceUnderTheNumberSaved)
{
    const QString party = employee(QStringLiteral("CONTRACTOR"), 0);
    Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (3, 'YARD')"));
    // An existing quotation with reference 11, so the next one saved becomes 12.
    Cn().exec(QStringLiteral("INSERT INTO Qtn_Trn (Qt_RefNo, Qt_No, Qt_Amt) VALUES (11, '11', 0)"));
    QtnTrn q;
    q.QtAccCode = party;
    q.QtAccName = QStringLiteral("CONTRACTOR");
    q.QtBranch = 1;
    q.QtDate = d(5, 4);
    q.QtAmt = Decimal(2500);
    // Set to 7, yet SaveAndPost stores and posts under 12, the number it takes at save.
    q.QtNo = QStringLiteral("7");  // previewed before another workstation saved
    q.QtSite = 3;
    q.QtTypeOfWork = QStringLiteral("PAINTING");
    q.QtNarr = QStringLiteral("HALL");
    q.SaveAndPost(true);
    EXPECT_EQ(q.QtRefNo, 12);
    const QString w = WagesAcCode;
    EXPECT_EQ(postings(QStringLiteral("QTPB")),
              QStringList{w + "|" + party + "|" + QString::number(2500 * R) + "|Q|3|2024-04-05|Qtn No - 12 - 05-04/2024||12"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Qt_No, Qt_TypeOfWork, Qt_Amt FROM Qtn_Trn WHERE Qt_RefNo = 12")),
              QStringList{"12|PAINTING|" + QString::number(2500 * R)});

    QtnTrn m;
    m.QtRefNo = 12;
    ASSERT_TRUE(m.GetQtn_Trn());
    m.QtAmt = Decimal(3000);
    // Saving the changed amount replaces the quotation's posting rather than adding a second one.
    m.SaveAndPost(false);
    const QStringList after = postings(QStringLiteral("QTPB"));
    ASSERT_EQ(after.size(), 1);
    EXPECT_TRUE(after[0].contains(u'|' + QString::number(3000 * R) + u'|'));

    prompt().yesNoAnswers = {true};
    EXPECT_TRUE(m.DeleteQtn(12));
    EXPECT_EQ(prompt().lastText(), u"Delete the  Quotation  Entry (Y/N)");
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);
    EXPECT_EQ(count(QStringLiteral("Trn_Sub")), 0);
    // The one left is the quotation seeded with reference 11.
    EXPECT_EQ(count(QStringLiteral("Qtn_Trn")), 1);
}

TEST_F(PaySlipTest, PayRegisterFiguresAndTotals)
{
    const QString owed = addEmployee(QStringLiteral("ANAND"), QStringLiteral("C"), Decimal(5000), QStringLiteral("M"));
    const QString idle = addEmployee(QStringLiteral("BALU"), QStringLiteral("D"), Decimal(3000), QStringLiteral("M"));
    // A weekly employee, left out of a monthly register and its totals.
    addEmployee(QStringLiteral("WEEKLY"), QStringLiteral("C"), Decimal(100), QStringLiteral("W"));
    postPayable(d(30, 4), WagesAcCode, owed, 12000);
    postPayable(d(5, 5), owed, CashAcCode, 10000);
    // Dated after the period end, so it counts neither in the debits nor in the closing.
    postPayable(d(1, 4, 2025), owed, CashAcCode, 777);  // after the period
    attendance(d(10, 4), owed, 0, QStringLiteral("3"), 0, QStringLiteral("M"));

    const payroll::PayRegister r = payroll::payRegister(QStringLiteral("M"), d(1, 4), d(31, 3, 2025));
    ASSERT_EQ(r.rows.size(), 1u);
    const payroll::PayRegisterRow& row = r.rows[0];
    EXPECT_EQ(row.accCode, owed);
    // A credit opening is shown negative. Closing = -5000 - 12000 + 10000 = -7000.
    EXPECT_EQ(row.opening, Decimal(-5000));
    EXPECT_EQ(row.credits, Decimal(12000));
    EXPECT_EQ(row.debits, Decimal(10000));
    EXPECT_EQ(row.net(), Decimal(2000));
    EXPECT_EQ(row.closing(), Decimal(-7000));
    EXPECT_EQ(row.days, Decimal(3));
    // The idle employee with a debit opening has no row but counts in the totals.
    EXPECT_EQ(r.total.opening, Decimal(-2000));
    EXPECT_EQ(r.total.closing(), Decimal(-4000));
    (void)idle;
}

TEST_F(PaySlipTest, SiteJobRegisterShowsSitesThatEarned)
{
    site(1, QStringLiteral("HARBOUR"));
    site(2, QStringLiteral("IDLE YARD"));
    site(3, QStringLiteral("ANNEX"));
    const QString anil = addEmployee("ANIL"), beena = addEmployee("BEENA");
    attendance(d(8, 4), anil, 1, QStringLiteral("4"), 1000);
    // A site with days but no amount gets no row, and its days stay out of the total of 4.
    attendance(d(9, 4), anil, 2, QStringLiteral("2"), 0);
    attendance(d(9, 4), beena, 3, QStringLiteral("0"), 150);  // overtime only
    attendance(d(9, 5), anil, 1, QStringLiteral("9"), 9000);  // outside
    const payroll::SiteJobRegister r = payroll::siteJobRegister(d(1, 4), d(30, 4));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].name, u"ANNEX");
    // ANNEX has amount but no days, so it has no per-day rate. Rows come in name order.
    EXPECT_FALSE(r.rows[0].perDay().has_value());
    EXPECT_EQ(r.rows[1].name, u"HARBOUR");
    EXPECT_EQ(r.rows[1].perDay(), Decimal(250));
    EXPECT_EQ(r.days, Decimal(4));
    // 1000 + 150; the May sheet is outside.
    EXPECT_EQ(r.amount, Decimal(1150));
}

TEST_F(PaySlipTest, PrintRowsReplaceOnlyThisWorkstationsAndKeepLakhsWhole)
{
    Cn().exec(QStringLiteral("INSERT INTO Rep_Crys (Rc_Host, Rc_index, Rc_2) VALUES ('OTHER-PC', 1, 'KEEP')"));
    // A row written earlier from this workstation is replaced by the next write.
    payroll::writeRegisterRows({{"9", "OLD"}});
    // The third row, with empty first two cells, is not stored, as the two expected rows show.
    payroll::writeRegisterRows({{"1", "ANAND", "-12,34,567.89", "3.00", "12,000.00", "", "0.00"},
                                {"", "Total", "-12,34,567.89", "3.00", "12,000.00", "", "0.00"},
                                {"", "", "5.00"}});
    // Grouping commas are stripped from amounts, and an empty cell is stored as NULL.
    EXPECT_EQ(rows(QStringLiteral("SELECT Rc_Index, Rc_1, Rc_2, Rc_3, Rc_4, Rc_5, CASE WHEN Rc_6 IS NULL THEN 'null' END, Rc_7 FROM Rep_Crys "
                                  "WHERE Rc_Host = ? ORDER BY Rc_index"),
                   {report::workHost()}),
              (QStringList{"1|1|ANAND|-1234567.89|3.00|12000.00|null|0.00", "2||Total|-1234567.89|3.00|12000.00|null|0.00"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Rc_2 FROM Rep_Crys WHERE Rc_Host = 'OTHER-PC'")), QStringList{"KEEP"});
}

}  // namespace
