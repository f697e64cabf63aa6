// Finishing a company split: MIN carries the balances forward and drops the
// earlier year's vouchers and runs (keeping its bills), MAX drops the later
// year's documents; once, in one transaction.

#include "CompanyLeftBroken.h"
#include "DataAccess.h"
#include "SplitFinishing.h"
#include "TestSupport.h"

using namespace kovra;

namespace {

class SplitFinishingTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        Cn().exec("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ? WHERE As_Index = 1",
                  {QDate(2026, 4, 1), QDate(2027, 3, 31)});
        Cn().exec("DELETE FROM Ac_Sub");
        Cn().exec("DELETE FROM Ac_Mst");
        for (const char* code : {"13200001", "31100001", "13700001", "50100001"})
            Cn().exec("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, ?)", {code, QString("LEDGER ") + code});
        // 50100001 has no balances row; the others have openings.
        const struct { const char* code; int dr, cr; } openings[] = {
            {"13200001", 0, 200}, {"31100001", 0, 0}, {"13700001", 1000, 0}};
        for (const auto& o : openings)
            Cn().exec("INSERT INTO Ac_Sub (As_Code, As_Branch, As_OpBalDr, As_OpBalCr) VALUES (?, 1, ?, ?)",
                      {o.code, QVariant::fromValue(Decimal(o.dr)), QVariant::fromValue(Decimal(o.cr))});

        const struct { int ref; QDate date; const char* dr; const char* cr; int amount; } postings[] = {
            {1, {2026, 3, 10}, "13200001", "31100001", 5200},  // before the year
            {2, {2026, 3, 31}, "50100001", "13700001", 300},   // the day before the year
            {3, {2026, 4, 1}, "13700001", "31100001", 100},    // first day of the year
            {4, {2027, 3, 31}, "13700001", "31100001", 50},    // last day of the year
            {5, {2027, 4, 1}, "13700001", "31100001", 70},     // after the year
        };
        test::companyLeftBroken("postings are written straight into the ledger as the input under test, without the documents they belong to");
        for (const auto& p : postings) {
            Cn().exec("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd) "
                      "VALUES (?, ?, ?, ?, ?, '1')",
                      {p.ref, p.date, p.dr, p.cr, QVariant::fromValue(Decimal(p.amount))});
            Cn().exec("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES (?, ?)", {p.ref, QString("NARR %1").arg(p.ref)});
        }
        const QDate before(2026, 2, 1), within(2026, 7, 1), after(2027, 5, 1);
        int ref = 0;
        for (const QDate& d : {before, within, after}) {
            ++ref;
            Cn().exec("INSERT INTO RecPay_Trn (Rp_RefNo, Rp_Date) VALUES (?, ?)", {ref, d});
            Cn().exec("INSERT INTO Jrnl_Trn (Jt_Refno, Jt_Date) VALUES (?, ?)", {ref, d});
            Cn().exec("INSERT INTO Jrnl_Sub (Js_Refno, Js_SlNo, Js_Date) VALUES (?, 1, ?)", {ref, d});
            Cn().exec("INSERT INTO Gbl_Trn (Gt_Refno, Gt_Date) VALUES (?, ?)", {ref, d});
            Cn().exec("INSERT INTO Gbl_Sub (Gs_Refno, Gs_SlNo, Gs_Date) VALUES (?, 1, ?)", {ref, d});
            Cn().exec("INSERT INTO BankRecPay_Trn (Bp_RefNo, Bp_Date) VALUES (?, ?)", {ref, d});
            // A sales bill and a pay slip, each with a line.
            Cn().exec("INSERT INTO Sls_Trn (St_Refno, St_Date, St_Fs, St_InvNo) VALUES (?, ?, 'F', ?)", {ref, d, ref});
            Cn().exec("INSERT INTO Sls_Sub (ss_index, Ss_Refno, Ss_Date) VALUES (?, ?, ?)", {ref, ref, d});
            Cn().exec("INSERT INTO PaySlip_Trn (Pst_RefNo, Pst_Date) VALUES (?, ?)", {ref, d});
            Cn().exec("INSERT INTO PaySlip_Sub (Pss_RefNo, Pss_SlNo) VALUES (?, 1)", {ref});
        }
        const struct { QDateTime at; const char* action; } activity[] = {
            {{{2026, 3, 31}, {23, 59}}, "A"}, {{{2026, 4, 1}, {0, 0}}, "B"},
            {{{2027, 3, 31}, {18, 0}}, "C"},  {{{2027, 4, 1}, {0, 0}}, "D"}};
        for (const auto& a : activity)
            Cn().exec("INSERT INTO Activity_Trn (Am_Date, Am_Action) VALUES (?, ?)", {a.at, a.action});
    }

    void mark(const QString& marker) { Cn().exec("UPDATE Address_Mst SET Add_Ph2 = ?", {marker}); }

    QString column(const QString& sql)
    {
        QStringList out;
        RecordSet rs;
        try {
            if (rs.open(Cn(), sql))
                for (; !rs.eof(); rs.moveNext())
                    out << rs.value(0).toString().trimmed();
        } catch (const DbError&) {
            return "(no table)";
        }
        return out.join(u',');
    }

    // What each table holds, in a form that compares.
    std::map<QString, QString> contents()
    {
        return {
            {"Trn_Mst", column("SELECT Trn_RefNo FROM Trn_Mst ORDER BY Trn_RefNo")},
            {"Trn_Sub", column("SELECT Trs_RefNo FROM Trn_Sub ORDER BY Trs_RefNo")},
            {"RecPay_Trn", column("SELECT Rp_RefNo FROM RecPay_Trn ORDER BY Rp_RefNo")},
            {"Jrnl_Trn", column("SELECT Jt_Refno FROM Jrnl_Trn ORDER BY Jt_Refno")},
            {"Jrnl_Sub", column("SELECT Js_Refno FROM Jrnl_Sub ORDER BY Js_Refno")},
            {"Gbl_Trn", column("SELECT Gt_Refno FROM Gbl_Trn ORDER BY Gt_Refno")},
            {"Gbl_Sub", column("SELECT Gs_Refno FROM Gbl_Sub ORDER BY Gs_Refno")},
            {"BankRecPay_Trn", column("SELECT Bp_RefNo FROM BankRecPay_Trn ORDER BY Bp_RefNo")},
            {"Sls_Trn", column("SELECT St_Refno FROM Sls_Trn ORDER BY St_Refno")},
            {"Sls_Sub", column("SELECT Ss_Refno FROM Sls_Sub ORDER BY Ss_Refno")},
            {"PaySlip_Trn", column("SELECT Pst_RefNo FROM PaySlip_Trn ORDER BY Pst_RefNo")},
            {"PaySlip_Sub", column("SELECT Pss_RefNo FROM PaySlip_Sub ORDER BY Pss_RefNo")},
            {"Activity_Trn", column("SELECT Am_Action FROM Activity_Trn ORDER BY Am_Action")},
            {"Ac_Sub", column("SELECT As_Code || ':' || As_OpBalDr || ':' || As_OpBalCr FROM Ac_Sub ORDER BY As_Code")},
            {"marker", column("SELECT Add_Ph2 FROM Address_Mst")},
        };
    }
};

TEST_F(SplitFinishingTest, MinCarriesBalancesForwardAndDropsTheEarlierYear)
{
    mark("MIN");
    EXPECT_EQ(finishCompanySplit(Cn()), SplitFinish::Min);
    const auto after = contents();
    const std::map<QString, QString> expected{
        {"Trn_Mst", "3,4,5"}, {"Trn_Sub", "3,4,5"}, {"RecPay_Trn", "2,3"}, {"Jrnl_Trn", "2,3"}, {"Jrnl_Sub", "2,3"},
        {"Gbl_Trn", "2,3"},   {"Gbl_Sub", "2,3"},   {"Activity_Trn", "B,C,D"}, {"BankRecPay_Trn", "2,3"},
        // Bills stay, the earlier ones included: the stock counts from them. A
        // pay-slip run posts, and goes with its postings' year.
        {"Sls_Trn", "1,2,3"}, {"Sls_Sub", "1,2,3"}, {"PaySlip_Trn", "2,3"}, {"PaySlip_Sub", "2,3"},
        // Openings in ten-thousandths: 5,000.00 Dr (was 200.00 Cr), 700.00 Dr, 5,200.00 Cr,
        // and a new row for the ledger that had none.
        {"Ac_Sub", "13200001:50000000:0,13700001:7000000:0,31100001:0:52000000,50100001:3000000:0"},
        {"marker", ""},
    };
    EXPECT_EQ(after, expected);
    // The next login finds no marker and changes nothing.
    EXPECT_EQ(finishCompanySplit(Cn()), SplitFinish::NotMarked);
    EXPECT_EQ(contents(), after);
}

TEST_F(SplitFinishingTest, CarriedBalancesAreExactBeyondWhatADoubleHolds)
{
    // 2^53 + 1 ten-thousandths: a sum that comes back as a double loses the last digit.
    const Decimal large = Decimal::fromRaw((qlonglong(1) << 53) + 1);
    Cn().exec("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd) "
              "VALUES (6, ?, '50100001', '31100001', ?, '1')",
              {QDate(2026, 3, 1), QVariant::fromValue(large)});
    mark("MIN");
    ASSERT_EQ(finishCompanySplit(Cn()), SplitFinish::Min);
    EXPECT_EQ(column("SELECT As_OpBalDr FROM Ac_Sub WHERE As_Code = '50100001'"),
              QString::number((qlonglong(1) << 53) + 1 + 3000000));
}

TEST_F(SplitFinishingTest, MaxDropsTheLaterYearAndKeepsOpenings)
{
    mark("MAX");
    const auto before = contents();
    EXPECT_EQ(finishCompanySplit(Cn()), SplitFinish::Max);
    const auto after = contents();
    const std::map<QString, QString> expected{
        {"Trn_Mst", "1,2,3,4"}, {"Trn_Sub", "1,2,3,4"}, {"RecPay_Trn", "1,2"}, {"Jrnl_Trn", "1,2"}, {"Jrnl_Sub", "1,2"},
        {"Gbl_Trn", "1,2"},     {"Gbl_Sub", "1,2"},     {"BankRecPay_Trn", "1,2"},
        {"Sls_Trn", "1,2"},     {"Sls_Sub", "1,2"},     {"PaySlip_Trn", "1,2"}, {"PaySlip_Sub", "1,2"},
        {"Activity_Trn", "A,B,C"},  // the year's last day keeps its evening
        {"Ac_Sub", before.at("Ac_Sub")},
        {"marker", ""},
    };
    EXPECT_EQ(after, expected);
    EXPECT_EQ(finishCompanySplit(Cn()), SplitFinish::NotMarked);
    EXPECT_EQ(contents(), after);
}

// A posting whose date text carries a time (as an UPDATE typed into the SQL
// console may leave it on SQLite) is of its day: on the day before the year
// it is carried into the openings as it is dropped; on the year's last day
// it stays with the year.
TEST_F(SplitFinishingTest, APostingDatedWithATimeIsOfItsDay)
{
    if (Cn().backend() != Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL keeps dates as days";
    Cn().exec("UPDATE Trn_Mst SET Trn_Date = '2026-03-31 18:30:00' WHERE Trn_RefNo = 2");
    Cn().exec("UPDATE Trn_Mst SET Trn_Date = '2027-03-31 18:30:00' WHERE Trn_RefNo = 4");
    mark("MIN");
    ASSERT_EQ(finishCompanySplit(Cn()), SplitFinish::Min);
    EXPECT_EQ(contents().at("Ac_Sub"),
              QStringLiteral("13200001:50000000:0,13700001:7000000:0,31100001:0:52000000,50100001:3000000:0"));
    mark("MAX");
    ASSERT_EQ(finishCompanySplit(Cn()), SplitFinish::Max);
    EXPECT_EQ(contents().at("Trn_Mst"), QStringLiteral("3,4"));
}

TEST_F(SplitFinishingTest, OtherMarkersChangeNothing)
{
    struct Case { const char* marker; int branch; SplitFinish result; } cases[] = {
        {"min", 1, SplitFinish::UnknownMarker},
        {"0484 2360 100", 1, SplitFinish::UnknownMarker},
        {"MIN", 999, SplitFinish::NotMarked},  // the branch letterhead is not read
        {"", 1, SplitFinish::NotMarked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        Cn().exec("UPDATE Address_Mst SET Add_Ph2 = ?, Add_Branch = ?", {c.marker, c.branch});
        const auto before = contents();
        EXPECT_EQ(finishCompanySplit(Cn()), c.result);
        EXPECT_EQ(contents(), before);
    }
}

TEST_F(SplitFinishingTest, AFailureLeavesEverythingForTheNextLogin)
{
    mark("MIN");
    Cn().exec("DROP TABLE Gbl_Sub");  // the last deletion will fail
    auto before = contents();
    EXPECT_THROW(finishCompanySplit(Cn()), DbError);
    EXPECT_EQ(contents(), before);

    Cn().exec("UPDATE Acc_Setup SET As_FinYear = NULL");
    EXPECT_EQ(finishCompanySplit(Cn()), SplitFinish::NoFinancialYear);
    EXPECT_EQ(contents(), before);
}

}  // namespace
