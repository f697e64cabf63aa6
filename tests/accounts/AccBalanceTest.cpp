// The balance queries: openings, movements and balances as on a date, by
// branch and site, against a small fixture and against generated postings.

#include "Acc.h"
#include "DataAccess.h"
#include "LoginState.h"
#include "TestSupport.h"

#include <random>

using namespace kovra;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

struct Posting {
    QDate date;
    QString debit, credit;
    Decimal amount;
    int branch;
    int site;
};

class BalanceTest : public test::CompanyDbTest {
protected:
    void TearDown() override
    {
        SelSiteCode = 0;
        test::CompanyDbTest::TearDown();
    }
    void opening(const QString& code, int branch, Decimal dr, Decimal cr)
    {
        Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, AS_CrDr, As_Branch) "
                                 "VALUES (?, ?, ?, 'D', ?)"),
                  {code, dr.toDb(), cr.toDb(), branch});
    }
    void post(const std::vector<Posting>& postings)
    {
        WriteTransaction tx(Cn());
        for (const Posting& p : postings)
            Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd, "
                                     "Trn_Site) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {++refNo, p.date, p.debit, p.credit, p.amount.toDb(), QString::number(p.branch), p.site});
        tx.commit();
    }
    int refNo = 0;
};

// One ledger with openings on two branches and postings around a period
// from D to E.
TEST_F(BalanceTest, OpeningsMovementsAndBalancesByBranchAndSite)
{
    const QString l = QStringLiteral("13200001"), other = QStringLiteral("31100001");
    const QDate d(2026, 4, 10), e(2026, 4, 20);
    opening(l, 1, dec("1000"), Decimal());
    opening(l, 2, Decimal(), dec("300"));
    post({
        {d.addDays(-1), l, other, dec("500"), 1, 3},
        {d, l, other, dec("200"), 1, 1},
        {d.addDays(-5), other, l, dec("50.25"), 1, 1},
        {d.addDays(-2), l, other, dec("70"), 2, 3},
        {e, other, l, dec("30"), 1, 0},
        {e.addDays(1), l, other, dec("999"), 1, 0},
    });

    struct OpCase {
        const char* name;
        int branch;
        int selSite;
        std::optional<int> site;
        const char* dr;
        const char* cr;
    } opCases[] = {
        {"branch 1", 1, 0, std::nullopt, "1500", "50.25"},
        {"site chosen on the screen", 1, 3, std::nullopt, "1500", "0"},
        // The site argument is taken and not used: the screen's choice counts.
        {"site passed", 1, 3, 1, "1500", "0"},
        {"all sites passed", 1, 3, 0, "1500", "0"},
        {"all branches", Acc::AllBranches, 0, std::nullopt, "1570", "350.25"},
        {"branch 2", 2, 0, std::nullopt, "70", "300"},
        {"branch without openings", 5, 0, std::nullopt, "0", "0"},
    };
    for (const OpCase& c : opCases) {
        SCOPED_TRACE(c.name);
        SelSiteCode = c.selSite;
        Decimal dr, cr;
        EXPECT_TRUE(Acc::GetOpBal(l, d, e, c.branch, dr, cr, c.site));
        EXPECT_EQ(dr, dec(c.dr));
        EXPECT_EQ(cr, dec(c.cr));
    }
    // Sites never limit the other two queries.
    SelSiteCode = 3;
    EXPECT_EQ(Acc::GetClBal(l, d, e, 1), dec("170"));  // both bounds count
    EXPECT_EQ(Acc::GetClBal(l, d, e, Acc::AllBranches), dec("170"));
    EXPECT_EQ(Acc::GetClBal(l, d.addDays(1), e.addDays(-1), 1), Decimal());
    EXPECT_EQ(Acc::GetClBalAsOn(l, e, 1), dec("1619.75"));
    EXPECT_EQ(Acc::GetClBalAsOn(l, e, Acc::AllBranches), dec("1389.75"));
    EXPECT_EQ(Acc::GetClBalAsOn(l, e, 2), dec("-230"));
    // The sales ledger has only credits.
    EXPECT_EQ(Acc::GetClBal(other, d, e, 1), dec("-170"));
    EXPECT_EQ(Acc::GetClBalAsOn(other, e, 1), dec("-619.75"));

    // A code no ledger has: no openings row, no postings.
    Decimal dr = dec("5"), cr = dec("7");
    EXPECT_TRUE(Acc::GetOpBal(QStringLiteral("99999999"), d, e, 1, dr, cr));
    EXPECT_EQ(dr, dec("5"));
    EXPECT_EQ(cr, dec("7"));
    EXPECT_EQ(Acc::GetClBal(QStringLiteral("99999999"), d, e, 1), Decimal());
    EXPECT_EQ(Acc::GetClBalAsOn(QStringLiteral("99999999"), e, Acc::AllBranches), Decimal());
}

// Generated postings: every ledger's figures agree with a count made here,
// opening plus movement gives the closing balance, and the grouped query
// gives what the per-ledger queries give.
TEST_F(BalanceTest, GeneratedPostingsAddUp)
{
    std::mt19937 rng(20260415);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    Cn().exec(QStringLiteral("DELETE FROM Ac_Sub"));
    QStringList codes;
    for (int i = 1; i <= 10; ++i)
        codes << QStringLiteral("4190%1").arg(i, 4, 10, QLatin1Char('0'));
    codes << CashAcCode << SalesAcCode;
    for (const QString& c : codes) {
        for (int branch : {1, 2})
            if (pick(3) != 0)
                opening(c, branch, Decimal::fromRaw(qint64(pick(100000)) * 100), Decimal::fromRaw(qint64(pick(50000)) * 100));
    }
    const QDate first(2026, 4, 1);
    std::vector<Posting> postings;
    for (int i = 0; i < 600; ++i) {
        const int dr = pick(codes.size());
        const int cr = (dr + 1 + pick(codes.size() - 1)) % codes.size();
        postings.push_back({first.addDays(pick(60)), codes[dr], codes[cr],
                            Decimal::fromRaw(qint64(1 + pick(5000000)) * 100), 1 + pick(2), pick(4)});
    }
    post(postings);

    const QDate d = first.addDays(20), e = first.addDays(45);
    for (int branch : {1, Acc::AllBranches}) {
        for (int site : {0, 2}) {
            const auto grouped = Acc::GetPeriodBalances(d, e, branch, site);
            for (const QString& c : codes) {
                SCOPED_TRACE(QStringLiteral("%1 branch %2 site %3").arg(c).arg(branch).arg(site).toStdString());
                // The count made here.
                LedgerBalance want;
                QVariantList binds{c};
                QString where = QStringLiteral("As_Code = ?");
                if (branch != Acc::AllBranches) {
                    where += QStringLiteral(" AND As_Branch = ?");
                    binds << branch;
                }
                RecordSet r;
                for (bool more = r.open(Cn(), QStringLiteral("SELECT As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE ") + where,
                                         binds);
                     more && !r.eof(); r.moveNext()) {
                    want.opBalDr += r.amount(QStringLiteral("As_OpBalDr"));
                    want.opBalCr += r.amount(QStringLiteral("As_OpBalCr"));
                }
                Decimal closingAllSites = want.opening();
                for (const Posting& p : postings) {
                    if ((branch != Acc::AllBranches && p.branch != branch) || p.date > e)
                        continue;
                    const Decimal signedAmount = p.debit == c ? p.amount : p.credit == c ? -p.amount : Decimal();
                    closingAllSites += signedAmount;
                    if (site > 0 && p.site != site)
                        continue;
                    Decimal& side = p.date < d ? (p.debit == c ? want.opBalDr : want.opBalCr)
                                               : (p.debit == c ? want.periodDr : want.periodCr);
                    if (!signedAmount.isZero())
                        side += p.amount;
                }

                Decimal dr, cr;
                SelSiteCode = site;
                Acc::GetOpBal(c, d, e, branch, dr, cr, site);
                SelSiteCode = 0;
                EXPECT_EQ(dr, want.opBalDr);
                EXPECT_EQ(cr, want.opBalCr);
                const auto found = grouped.find(c);
                const LedgerBalance got = found == grouped.end() ? LedgerBalance{} : found->second;
                EXPECT_EQ(got.opBalDr, want.opBalDr);
                EXPECT_EQ(got.opBalCr, want.opBalCr);
                EXPECT_EQ(got.periodDr, want.periodDr);
                EXPECT_EQ(got.periodCr, want.periodCr);
                if (site == 0) {
                    EXPECT_EQ(dr - cr + Acc::GetClBal(c, d, e, branch), Acc::GetClBalAsOn(c, e, branch));
                    EXPECT_EQ(Acc::GetClBalAsOn(c, e, branch), closingAllSites);
                    EXPECT_EQ(got.closing(), closingAllSites);
                }
            }
        }
    }
}

}  // namespace
