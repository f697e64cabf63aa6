// The balance queries: openings, movements and balances as on a date, by
// branch and site, against a small fixture and against generated postings.

#include "CompanyLeftBroken.h"
#include "Acc.h"
#include "DataAccess.h"
#include "LoginState.h"
#include "TestSupport.h"

#include <algorithm>
#include <numeric>
#include <random>

using namespace kovra;

namespace {

// Parses a decimal literal; the parse result is dereferenced without a check, so only text that
// parses is passed here.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// One ledger posting: the debit ledger gains the amount and the credit ledger loses it, on the
// given branch and site. The same vector is both the input that post writes and the record the
// expected sums are counted from.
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
        // SelSiteCode is shared state that the balance queries read, and tests set it to stand for
        // a site chosen on the screen; resetting it before the base teardown keeps one test's
        // choice from reaching the next.
        SelSiteCode = 0;
        test::CompanyDbTest::TearDown();
    }
    // Writes one openings row for a ledger on a branch. The side column is always 'D' here; the
    // tests in this file read openings only through the debit and credit amounts.
    void opening(const QString& code, int branch, Decimal dr, Decimal cr)
    {
        Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, AS_CrDr, As_Branch) "
                                 "VALUES (?, ?, ?, 'D', ?)"),
                  {code, dr.toDb(), cr.toDb(), branch});
    }
    // Writes the postings in one write transaction, committed only after every row is in.
    // Trn_RefNo comes from ++refNo, so within one test the first posting gets 1 and later calls
    // keep counting; the third test relies on this to find a posting's row as its index plus one.
    // The branch is stored as text.
    void post(const std::vector<Posting>& postings)
    {
        test::companyLeftBroken("postings are written straight into the ledger as the input under test, without the documents they belong to");
        WriteTransaction tx(Cn());
        for (const Posting& p : postings)
            Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd, "
                                     "Trn_Site) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {++refNo, p.date, p.debit, p.credit, p.amount.toDb(), QString::number(p.branch), p.site});
        tx.commit();
    }
    // The last reference number handed out; each test gets a fresh fixture, so it starts at 0.
    int refNo = 0;
};

// One ledger with openings on two branches and postings around a period
// from D to E.
TEST_F(BalanceTest, OpeningsMovementsAndBalancesByBranchAndSite)
{
    const QString l = QStringLiteral("13200001"), other = QStringLiteral("31100001");
    const QDate d(2026, 4, 10), e(2026, 4, 20);
    // Branch 1 opens with 1000 on the debit side and branch 2 with 300 on the credit side.
    opening(l, 1, dec("1000"), Decimal());
    opening(l, 2, Decimal(), dec("300"));
    // Against l: debits of 500 (the day before D, site 3), 200 (on D, site 1), 70 (branch 2, two
    // days before D) and 999 (the day after E); credits of 50.25 (five days before D, site 1) and
    // 30 (on E, site 0).
    post({
        {d.addDays(-1), l, other, dec("500"), 1, 3},
        {d, l, other, dec("200"), 1, 1},
        {d.addDays(-5), other, l, dec("50.25"), 1, 1},
        {d.addDays(-2), l, other, dec("70"), 2, 3},
        {e, other, l, dec("30"), 1, 0},
        {e.addDays(1), l, other, dec("999"), 1, 0},
    });

    // One GetOpBal call: the branch, the screen's site put in SelSiteCode, the optional site
    // argument, and the debit and credit openings expected back.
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
    // Branch 1, no site: the 1000 debit opening plus the 500 posted before D gives 1500, and
    // credit 0 plus 50.25 gives 50.25; postings on or after D stay out. With site 3 chosen, the
    // 50.25 at site 1 drops out while the 1000 openings row stays, so a site limits postings only.
    // All branches adds branch 2: 1500 plus 70 is 1570, and 50.25 plus 300 is 350.25.
    for (const OpCase& c : opCases) {
        SCOPED_TRACE(c.name);
        SelSiteCode = c.selSite;
        Decimal dr, cr;
        // GetOpBal returns its figures through the dr and cr references and returns true for every
        // case here, including a branch with no openings row.
        EXPECT_TRUE(Acc::GetOpBal(l, d, e, c.branch, dr, cr, c.site));
        EXPECT_EQ(dr, dec(c.dr));
        EXPECT_EQ(cr, dec(c.cr));
    }
    // Sites never limit the other two queries.
    SelSiteCode = 3;
    // Movement from D to E on branch 1: the 200 debited on D less the 30 credited on E is 170,
    // even though the 200 sits at site 1. All branches also gives 170 because the branch 2 posting
    // lies before D. Moving each bound in by one day leaves no posting, so the result is zero.
    EXPECT_EQ(Acc::GetClBal(l, d, e, 1), dec("170"));  // both bounds count
    EXPECT_EQ(Acc::GetClBal(l, d, e, Acc::AllBranches), dec("170"));
    EXPECT_EQ(Acc::GetClBal(l, d.addDays(1), e.addDays(-1), 1), Decimal());
    // As on E for branch 1: the 1000 opening plus 500 and 200 debited, less 50.25 and 30 credited,
    // gives 1619.75; the 999 posted after E is left out. All branches adds branch 2's 70 less its
    // 300 credit opening, giving 1389.75. Branch 2 alone is 70 less 300, which is -230. The
    // balance is debit minus credit.
    EXPECT_EQ(Acc::GetClBalAsOn(l, e, 1), dec("1619.75"));
    EXPECT_EQ(Acc::GetClBalAsOn(l, e, Acc::AllBranches), dec("1389.75"));
    EXPECT_EQ(Acc::GetClBalAsOn(l, e, 2), dec("-230"));
    // The sales ledger has only credits.
    EXPECT_EQ(Acc::GetClBal(other, d, e, 1), dec("-170"));
    // As on E the sales ledger is credited 500 and 200 and debited 50.25 and 30, giving -619.75
    // from the postings alone. From D to E it is credited 200 and debited 30, giving the -170
    // above.
    EXPECT_EQ(Acc::GetClBalAsOn(other, e, 1), dec("-619.75"));

    // A code no ledger has: no openings row, no postings.
    Decimal dr = dec("5"), cr = dec("7");
    // For a code with no openings row, GetOpBal still returns true and leaves dr and cr as they
    // were, 5 and 7, rather than zeroing them. A caller therefore has to set them before the call.
    EXPECT_TRUE(Acc::GetOpBal(QStringLiteral("99999999"), d, e, 1, dr, cr));
    EXPECT_EQ(dr, dec("5"));
    EXPECT_EQ(cr, dec("7"));
    // With nothing to sum, both queries give a default Decimal.
    EXPECT_EQ(Acc::GetClBal(QStringLiteral("99999999"), d, e, 1), Decimal());
    EXPECT_EQ(Acc::GetClBalAsOn(QStringLiteral("99999999"), e, Acc::AllBranches), Decimal());
}

// Generated postings: every ledger's figures agree with a count made here,
// opening plus movement gives the closing balance, and the grouped query
// gives what the per-ledger queries give.
TEST_F(BalanceTest, GeneratedPostingsAddUp)
{
    // A fixed seed gives the same generated ledger on every run, so a failure can be repeated.
    std::mt19937 rng(20260415);
    // A number from 0 to n-1; n must be positive.
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    // Clearing Ac_Sub also drops the fixed ledgers' openings rows, so the only openings rows
    // counted are the ones written below.
    Cn().exec(QStringLiteral("DELETE FROM Ac_Sub"));
    QStringList codes;
    // A head of 4190 followed by a four-digit zero-padded serial; i = 7 gives 41900007.
    for (int i = 1; i <= 10; ++i)
        codes << QStringLiteral("4190%1").arg(i, 4, 10, QLatin1Char('0'));
    codes << CashAcCode << SalesAcCode;
    for (const QString& c : codes) {
        // Each code gets an openings row on each branch with a chance of two in three, so a ledger
        // may have rows on one branch, both or neither. Amounts are raw values, each a multiple of
        // 100 raw units.
        for (int branch : {1, 2})
            if (pick(3) != 0)
                opening(c, branch, Decimal::fromRaw(qint64(pick(100000)) * 100), Decimal::fromRaw(qint64(pick(50000)) * 100));
    }
    const QDate first(2026, 4, 1);
    std::vector<Posting> postings;
    for (int i = 0; i < 600; ++i) {
        const int dr = pick(codes.size());
        // The credit ledger is never the debit one. With 12 codes and dr = 11, the offset 1 +
        // pick(11) runs from 1 to 11, so cr is (12..22) % 12, which is 0 to 10.
        const int cr = (dr + 1 + pick(codes.size() - 1)) % codes.size();
        // Dates span the 60 days from 1 April, on branch 1 or 2 and site 0 to 3, with amounts
        // above zero.
        postings.push_back({first.addDays(pick(60)), codes[dr], codes[cr],
                            Decimal::fromRaw(qint64(1 + pick(5000000)) * 100), 1 + pick(2), pick(4)});
    }
    post(postings);

    // The period runs from day 20 to day 45 after 1 April, so postings fall before it, inside it
    // and after it.
    const QDate d = first.addDays(20), e = first.addDays(45);
    for (int branch : {1, Acc::AllBranches}) {
        for (int site : {0, 2}) {
            // One grouped call per branch and site; its result is looked up by ledger code below.
            const auto grouped = Acc::GetPeriodBalances(d, e, branch, site);
            for (const QString& c : codes) {
                SCOPED_TRACE(QStringLiteral("%1 branch %2 site %3").arg(c).arg(branch).arg(site).toStdString());
                // The count made here.
                LedgerBalance want;
                // Openings rows are selected by ledger and branch only. No site is read from them,
                // so they count in full whatever site is asked.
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
                // closingAllSites starts from the openings' net and adds every posting up to E on
                // the branch before the site test. That makes it comparable with the two queries
                // that ignore sites.
                Decimal closingAllSites = want.opening();
                for (const Posting& p : postings) {
                    // Postings after E count nowhere. Of the rest, those before D go to the
                    // opening sides and the others to the period sides.
                    if ((branch != Acc::AllBranches && p.branch != branch) || p.date > e)
                        continue;
                    // The sign is taken from this ledger's view: plus the amount when it is
                    // debited, minus when credited, and zero when the posting does not touch it.
                    const Decimal signedAmount = p.debit == c ? p.amount : p.credit == c ? -p.amount : Decimal();
                    closingAllSites += signedAmount;
                    if (site > 0 && p.site != site)
                        continue;
                    // The ternary picks a side even for a posting that does not touch this ledger;
                    // the zero check below keeps such a posting out.
                    Decimal& side = p.date < d ? (p.debit == c ? want.opBalDr : want.opBalCr)
                                               : (p.debit == c ? want.periodDr : want.periodCr);
                    if (!signedAmount.isZero())
                        side += p.amount;
                }

                Decimal dr, cr;
                SelSiteCode = site;
                // The site goes into SelSiteCode as well as the argument, because the first test
                // shows the screen's choice is what GetOpBal applies. SelSiteCode is reset
                // straight after, so the closing queries below run with 0. The return value is not
                // checked.
                Acc::GetOpBal(c, d, e, branch, dr, cr, site);
                SelSiteCode = 0;
                EXPECT_EQ(dr, want.opBalDr);
                EXPECT_EQ(cr, want.opBalCr);
                const auto found = grouped.find(c);
                // A ledger missing from the grouped result is read as all zero, so a ledger with
                // nothing to show passes whether or not it is listed.
                const LedgerBalance got = found == grouped.end() ? LedgerBalance{} : found->second;
                EXPECT_EQ(got.opBalDr, want.opBalDr);
                EXPECT_EQ(got.opBalCr, want.opBalCr);
                EXPECT_EQ(got.periodDr, want.periodDr);
                EXPECT_EQ(got.periodCr, want.periodCr);
                // This runs only for site 0. GetClBal and GetClBalAsOn ignore sites, so with site
                // 2 the site-limited openings would not add up to them.
                if (site == 0) {
                    // The opening before D (debit less credit) plus the movement from D to E must
                    // equal the balance as on E.
                    EXPECT_EQ(dr - cr + Acc::GetClBal(c, d, e, branch), Acc::GetClBalAsOn(c, e, branch));
                    EXPECT_EQ(Acc::GetClBalAsOn(c, e, branch), closingAllSites);
                    EXPECT_EQ(got.closing(), closingAllSites);
                }
            }
        }
    }
}

// Every ledger's figures for periods whose edges fall anywhere in a month,
// against sums made here from the postings: postings on nearly every day
// from October to the next May (a calendar and a financial year's end
// within), on two branches and three sites, some ledgers busy and some
// posted to on a few days only. A ledger is listed when it has an openings
// row or a posting up to the period's end (every ledger of the chart besides
// when the set is all of them).
TEST_F(BalanceTest, PeriodsStartingAndEndingOnAnyDayAddUp)
{
    // A separate fixed seed gives the same postings on every run.
    std::mt19937 rng(20261213);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    // After the clear, only the three openings rows written just below exist.
    Cn().exec(QStringLiteral("DELETE FROM Ac_Sub"));
    // Busy ledgers take up to three postings a day among themselves. Sparse ones are posted to on
    // roughly one day in twelve, each time against a busy ledger.
    const QStringList busy{CashAcCode, SalesAcCode, QStringLiteral("13200001"), QStringLiteral("26300001")};
    const QStringList sparse{QStringLiteral("13200002"), QStringLiteral("41900001")};
    const QStringList codes = busy + sparse;
    opening(busy[2], 1, dec("1234.5"), Decimal());
    opening(busy[3], 2, Decimal(), dec("800"));
    opening(sparse[0], 1, dec("10"), dec("4"));
    std::vector<Posting> postings;
    // Covers every day from 1 October to 20 May; pick(4) gives 0 to 3 postings, so some days have
    // none.
    for (QDate day(2025, 10, 1); day <= QDate(2026, 5, 20); day = day.addDays(1)) {
        for (int i = pick(4); i > 0; --i) {
            const int dr = pick(busy.size());
            // Two different busy ledgers are chosen in the same way as in the generated test.
            postings.push_back({day, busy[dr], busy[(dr + 1 + pick(busy.size() - 1)) % busy.size()],
                                Decimal::fromRaw(qint64(1 + pick(900000)) * 100), 1 + pick(2), pick(3)});
        }
        if (pick(12) == 0)
            postings.push_back({day, sparse[pick(2)], busy[pick(busy.size())], dec("77.7"), 1 + pick(2), pick(3)});
    }
    // Month edges and the days either side of them carry postings for certain.
    for (const QDate day : {QDate(2025, 12, 31), QDate(2026, 1, 1), QDate(2026, 2, 28), QDate(2026, 3, 1),
                            QDate(2026, 3, 30), QDate(2026, 3, 31), QDate(2026, 4, 1)})
        postings.push_back({day, sparse[1], sparse[0], dec("5"), 1, 1});
    // A ledger posted to late in one month only: no period ending before
    // then lists it.
    const QString lateOnly = QStringLiteral("41900002");
    postings.push_back({QDate(2026, 1, 28), lateOnly, busy[0], dec("12"), 1, 1});
    // Two postings the changes below move about, change and delete.
    const size_t moving = postings.size();
    // This posting is on branch 1, site 0, on 20 October, so only the (1, 0) checks count it.
    // Moving it to 10 October takes it out of the period that starts 15 October and into that
    // period's openings.
    postings.push_back({QDate(2025, 10, 20), sparse[0], busy[0], dec("333"), 1, 0});
    // This posting is on branch 2, site 1, which the (2, 1) checks count.
    postings.push_back({QDate(2026, 2, 5), sparse[0], busy[1], dec("444"), 2, 1});
    post(postings);
    // Trn_RefNo of each posting. post numbered the postings from 1 in order, so the entry at index
    // i is i + 1. It is kept aligned with postings so the changes below can find each row.
    std::vector<int> refNos(postings.size());
    std::iota(refNos.begin(), refNos.end(), 1);

    // Every ledger code in Ac_Mst, trimmed, which the all-ledgers set must list even when a ledger
    // has nothing to show.
    QStringList chart;
    for (const QString& row : test::queryRows(QStringLiteral("SELECT Ac_Code FROM Ac_Mst")))
        chart << row.trimmed();

    struct Period {
        const char* what;
        QDate from, to;
    } periods[] = {
        {"whole month", {2025, 12, 1}, {2025, 12, 31}},
        {"whole months across the year's end", {2025, 11, 1}, {2026, 4, 30}},
        {"one day, a month's first", {2026, 1, 1}, {2026, 1, 1}},
        {"one day, a month's last", {2025, 12, 31}, {2025, 12, 31}},
        {"one day, February's last", {2026, 2, 28}, {2026, 2, 28}},
        {"one day, mid-month", {2026, 3, 16}, {2026, 3, 16}},
        {"from a month's second day to its last but one", {2026, 1, 2}, {2026, 1, 30}},
        {"middle to middle across the year's end", {2025, 12, 16}, {2026, 1, 15}},
        {"last day to first day across the year's end", {2025, 12, 31}, {2026, 1, 1}},
        {"last but one to the next month's second day", {2026, 3, 30}, {2026, 4, 2}},
        {"a month's first to a middle day", {2026, 2, 1}, {2026, 2, 13}},
        {"a middle day to a month's last", {2026, 2, 14}, {2026, 2, 28}},
        {"within a month", {2026, 1, 10}, {2026, 1, 20}},
        {"a late day to an early day of the next month", {2026, 1, 25}, {2026, 2, 10}},
        {"a late day to a late day of the next month", {2025, 11, 26}, {2025, 12, 27}},
        {"up to a late day, before the late-only posting", {2025, 11, 1}, {2026, 1, 25}},
        {"the financial year up to a day", {2025, 4, 1}, {2026, 3, 30}},
        {"a year up to a month's second day", {2025, 11, 1}, {2026, 3, 2}},
        {"past the last posting", {2026, 5, 10}, {2026, 6, 15}},
        {"before any posting", {2025, 9, 3}, {2025, 9, 29}},
        // Both edges inside months with whole months between them.
        {"a middle day to an early day four months on", {2025, 10, 15}, {2026, 2, 10}},
        {"a second day to a last but one", {2025, 10, 2}, {2026, 3, 30}},
        {"a last day to a first day", {2025, 10, 31}, {2026, 3, 1}},
        {"a week's last day to a week's first", {2025, 11, 7}, {2026, 1, 22}},
        {"a late day to a middle day across the year's end", {2025, 11, 26}, {2026, 4, 17}},
        {"an early day to a late day", {2025, 12, 3}, {2026, 2, 25}},
        {"ends before it starts", {2026, 2, 10}, {2026, 2, 9}},
    };
    // The first set is all ledgers. The second picks ledgers by code prefix or by single code, as
    // inSet below tests them.
    const LedgerSet sets[] = {{}, {{QStringLiteral("132")}, {sparse[1], lateOnly}}};
    // Recomputes the expected figures from postings and compares them with GetPeriodBalances for
    // every period, set and branch-site pair. It runs once now and again after each change, so
    // postings must always mirror Trn_Mst.
    const auto expectEveryPeriod = [&] {
        for (const Period& p : periods) {
            for (const LedgerSet& set : sets) {
                // The pairs are branch 1 with all sites, all branches with site 2, and branch 2
                // with site 1.
                for (const auto& [branch, site] : {std::pair{1, 0}, std::pair{Acc::AllBranches, 2}, std::pair{2, 1}}) {
                    SCOPED_TRACE(QStringLiteral("%1, %2 ledgers, branch %3 site %4")
                                     .arg(QLatin1String(p.what), set.all() ? QStringLiteral("all") : QStringLiteral("some"))
                                     .arg(branch)
                                     .arg(site)
                                     .toStdString());
                    const auto inSet = [&](const QString& code) {
                        return set.all() || set.codes.contains(code)
                            || std::any_of(set.heads.begin(), set.heads.end(),
                                           [&](const QString& h) { return code.startsWith(h); });
                    };
                    // Default-constructing an entry lists each chart ledger with zeros when the
                    // set is all ledgers.
                    std::map<QString, LedgerBalance> want;
                    if (set.all())
                        for (const QString& code : chart)
                            want[code];
                    // Each row comes back as '|'-joined text fields: code, debit, credit, branch.
                    // The amounts are raw stored values, read with fromRaw. Rows on another branch
                    // are skipped, and no site applies to openings.
                    for (const QString& row : test::queryRows(
                             QStringLiteral("SELECT As_Code, As_OpBalDr, As_OpBalCr, As_Branch FROM Ac_Sub"))) {
                        const QStringList f = row.split(u'|');
                        if (!inSet(f[0].trimmed()) || (branch != Acc::AllBranches && f[3].toInt() != branch))
                            continue;
                        LedgerBalance& b = want[f[0].trimmed()];
                        b.opBalDr += Decimal::fromRaw(f[1].toLongLong());
                        b.opBalCr += Decimal::fromRaw(f[2].toLongLong());
                    }
                    // A posting up to the period's end counts once for its debit ledger and once
                    // for its credit ledger, each only if that ledger is in the set. For "ends
                    // before it starts" (10 to 9 February), a posting on 9 February falls before
                    // the start and goes to the openings. No date is both on or after the 10th and
                    // on or before the 9th, so the period sums stay zero.
                    for (const Posting& q : postings) {
                        if (q.date > p.to || (branch != Acc::AllBranches && q.branch != branch) || (site > 0 && q.site != site))
                            continue;
                        for (const auto& [code, debit] : {std::pair{q.debit, true}, std::pair{q.credit, false}}) {
                            if (!inSet(code))
                                continue;
                            LedgerBalance& b = want[code];
                            (q.date < p.from ? (debit ? b.opBalDr : b.opBalCr) : (debit ? b.periodDr : b.periodCr)) +=
                                q.amount;
                        }
                    }

                    const auto got = Acc::GetPeriodBalances(p.from, p.to, branch, site, set);
                    // Equal sizes, with every expected code present, mean the result lists no
                    // ledger beyond the expected ones.
                    ASSERT_EQ(got.size(), want.size());
                    for (const auto& [code, w] : want) {
                        SCOPED_TRACE(code.toStdString());
                        ASSERT_TRUE(got.count(code));
                        const LedgerBalance& g = got.at(code);
                        EXPECT_EQ(g.opBalDr, w.opBalDr);
                        EXPECT_EQ(g.opBalCr, w.opBalCr);
                        EXPECT_EQ(g.periodDr, w.periodDr);
                        EXPECT_EQ(g.periodCr, w.periodCr);
                    }
                }
            }
        }
    };
    expectEveryPeriod();

    // Every period again after each change of a posting: moved across an
    // edge, to another month, backdated to a month's first day, to a
    // month's last, its amount changed, deleted, and a new one on a month's
    // first day.
    constexpr size_t added = SIZE_MAX;
    // Each change edits Trn_Mst and postings alike, each on top of the last. The posting at moving
    // goes to 10 October, then 3 November, and then gets 0.01. The one at moving + 1 goes to 1
    // December, then 28 February, and is then deleted.
    const struct {
        const char* what;
        size_t index;  // `added`: a new posting
        QDate date;
        const char* amount;  // nullptr: deleted
    } changes[] = {
        {"moved to an earlier day of its month, across an edge", moving, {2025, 10, 10}, "333"},
        {"moved to the next month", moving, {2025, 11, 3}, "333"},
        {"backdated to a month's first day", moving + 1, {2025, 12, 1}, "444"},
        {"moved to a month's last day", moving + 1, {2026, 2, 28}, "444"},
        {"its amount changed", moving, {2025, 11, 3}, "0.01"},
        {"deleted", moving + 1, {}, nullptr},
        {"a new posting on a month's first day", added, {2026, 2, 1}, "55"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // post hands the new row refNo after incrementing it, so that value is what refNos
        // records.
        if (c.index == added) {
            post({{c.date, sparse[0], busy[2], dec(c.amount), 1, 2}});
            postings.push_back({c.date, sparse[0], busy[2], dec(c.amount), 1, 2});
            refNos.push_back(refNo);
        } else if (!c.amount) {
            // Deleting the entry at moving + 1 shifts nothing before it, so the index moving stays
            // valid. postings and refNos are erased at the same index to stay aligned.
            Cn().exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo = ?"), {refNos[c.index]});
            postings.erase(postings.begin() + qsizetype(c.index));
            refNos.erase(refNos.begin() + qsizetype(c.index));
        } else {
            // Only the date and amount change; the ledgers, branch and site stay as they were.
            Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Date = ?, Trn_Amt = ? WHERE Trn_RefNo = ?"),
                      {c.date, dec(c.amount).toDb(), refNos[c.index]});
            postings[c.index].date = c.date;
            postings[c.index].amount = dec(c.amount);
        }
        expectEveryPeriod();
    }
}

// A date that is no date is refused at once, whichever edge it is, before
// anything is read.
TEST_F(BalanceTest, PeriodBalancesRefuseAnInvalidDate)
{
    const QDate valid(2025, 10, 9);
    const struct {
        const char* what;
        QDate from, to;
        const char* message;
    } cases[] = {
        {"month 13", QDate::fromString(QStringLiteral("2025-13-01"), Qt::ISODate), valid, "first"},
        {"all noughts", QDate::fromString(QStringLiteral("0000-00-00"), Qt::ISODate), valid, "first"},
        {"no date", QDate(), valid, "first"},
        {"to: 31 April", valid, QDate(2026, 4, 31), "last"},
        {"to: no date", valid, QDate(), "last"},
        {"both", QDate(), QDate(), "first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Each case must throw DbError; a call that returns fails the case.
            Acc::GetPeriodBalances(c.from, c.to, 1);
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            // The message names the first day when from is invalid and the last day otherwise.
            // With both invalid it names the first, so from is checked before to.
            EXPECT_EQ(e.text(), QStringLiteral("The balances cannot be read: the period's %1 day is not a valid date.")
                                    .arg(QLatin1String(c.message)));
        }
    }
}

}  // namespace
