// A small run of the benchmark data generator: the company it makes is one
// the posting engine and the books can work on.

#include "AccTran.h"
#include "CompanyLeftBroken.h"
#include "DataGenerator.h"
#include "LedgerDayTotals.h"
#include "LoginState.h"
#include "TestSupport.h"

using namespace kovra;

namespace {
using DataGenerator = test::CompanyDbTest;

int number(const QString& sql, const QVariantList& binds = {}) { return Cn().scalar(sql, binds).toInt(); }
}  // namespace

TEST_F(DataGenerator, FillsAYearOfWholeDocumentsOverARealisticChart)
{
    test::companyLeftBroken("the benchmark generator writes postings in bulk: vouchers and journals without their "
                            "documents' rows, bills whose figures the postings do not follow");
    const int ledgers = bench::generateChart(Cn(), 7);
    EXPECT_GE(ledgers, 1900);
    EXPECT_LE(ledgers, 2100);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Ac_Sub")), ledgers);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Client_Mst")),
              number(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE substr(Ac_Code, 1, 3) IN ('132', '263')")));

    bench::GeneratorOptions o;
    o.postings = 2000;
    o.seed = 7;
    o.rowsPerTransaction = 700;  // several commits, the last one partial
    const bench::GeneratorResult r = bench::generatePostings(Cn(), o);
    EXPECT_GE(r.postings, 2000);
    EXPECT_LT(r.postings, 2010);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), r.postings);
    for (const char* kind : {"SLS", "PRH", "RCPM", "BRPM", "JRNL"})
        EXPECT_GT(r.postingsByKind.count(QString::fromLatin1(kind)) ? r.postingsByKind.at(QString::fromLatin1(kind)) : 0,
                  r.postings / 20)
            << kind;

    // Every posting has its narration and number, and names ledgers of the chart.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst m LEFT JOIN Trn_Sub s ON s.Trs_RefNo = m.Trn_RefNo "
                                    "WHERE s.Trs_RefNo IS NULL")),
              0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Nos")), r.postings);
    // The benchmarks start from ledger day totals equal to the postings.
    EXPECT_FALSE(daytotals::check(Cn()).has_value());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_DCode NOT IN (SELECT Ac_Code FROM Ac_Mst) "
                                    "OR Trn_CCode NOT IN (SELECT Ac_Code FROM Ac_Mst) OR Trn_DCode = Trn_CCode")),
              0);
    // Dates stay inside the financial year and follow the numbers through it.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_Date < ? OR Trn_Date > ?"),
                     {QDate(2025, 4, 1), QDate(2026, 3, 31)}),
              0);
    EXPECT_EQ(toDate(Cn().scalar(QStringLiteral("SELECT Trn_Date FROM Trn_Mst WHERE Trn_RefNo = 1"))).month(), 4);
    EXPECT_EQ(toDate(Cn().scalar(QStringLiteral("SELECT Trn_Date FROM Trn_Mst WHERE Trn_RefNo = ?"), {int(r.postings)})).month(), 3);
    // A sales bill's credit part is "T", its other parts "S"; a document keeps one number per kind.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_TrnType = 'SLS' AND "
                                    "((Trn_Type = 'T') <> (substr(Trn_DCode, 1, 3) = '132'))")),
              0);

    // Every sales document has its bill under its number, with three item lines and the items they sell.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(DISTINCT Trn_TrnNo) FROM Trn_Mst WHERE Trn_TrnType = 'SLS'")),
              number(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst m WHERE m.Trn_TrnType = 'SLS' AND NOT EXISTS "
                                    "(SELECT 1 FROM Sls_Trn t WHERE t.St_Refno = m.Trn_TrnNo AND t.St_InvNo = m.Trn_BillNo)")),
              0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub")), 3 * number(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_ItCd NOT IN (SELECT Itm_Code FROM Itm_Mst)")), 0);

    // Items in five categories; every purchase document has its bill with three lines, every tenth a damage entry.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Itm_Mst")), 2000);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(DISTINCT Itm_CatCd) FROM Itm_Mst WHERE Itm_CatCd IN "
                                    "(SELECT Cat_Code FROM Cat_Mst)")),
              5);
    const int purchases = number(QStringLiteral("SELECT COUNT(DISTINCT Trn_TrnNo) FROM Trn_Mst WHERE Trn_TrnType = 'PRH'"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), purchases);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Prh_Sub")), 3 * purchases);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Prh_Sub WHERE Prs_ItCd NOT IN (SELECT Itm_Code FROM Itm_Mst)")), 0);
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn WHERE Prh_Fs = 'S'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Dmg_Trn")), purchases / 10);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Dmg_Sub")), 2 * (purchases / 10));

    // The posting engine goes on after the generated numbers.
    AccTran t;
    t.TrnDCode = CashAcCode;
    t.TrnCCode = QStringLiteral("13200001");
    t.TrnAmt = Decimal(10);
    t.SaveRecAndPmt(true);
    EXPECT_EQ(t.TrnRefNo, r.postings + 1);
}
