// The ledger day totals stay equal to the sums of the postings whatever
// writes "Trn_Mst" (posting, re-posting, deletions, code rewrites, split
// finishing, company clearing, restore, merge), and every balance query
// reads from them the figures a direct sum over the postings gives.

#include "AccTran.h"
#include "Acc.h"
#include "AdminTestFixture.h"
#include "BookQueries.h"
#include "CompanyLeftBroken.h"
#include "CompanyMerge.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "GblTrn.h"
#include "KeptOnFile.h"
#include "LedgerCodeRewrite.h"
#include "LedgerDayTotals.h"
#include "LedgerMerge.h"
#include "SplitFinishing.h"
#include "TranDeletion.h"
#include "VoucherSearch.h"

#include <QDir>
#include <QRegularExpression>
#include <random>

using namespace kovra;

namespace {

// The financial year SetUp writes into Acc_Setup. anyDate and anyPeriod draw their dates from it,
// with a few days on either side of it as well.
const QDate YearFrom(2025, 4, 1), YearTo(2026, 3, 31);
// Every random writer picks its ledgers from these six codes, and SetUp makes sure each has an
// Ac_Mst row and one Ac_Sub row per branch. A posting may draw the same code for its debit and its
// credit.
const QStringList Codes{QStringLiteral("13700001"), QStringLiteral("13200001"), QStringLiteral("13200002"),
                        QStringLiteral("26300001"), QStringLiteral("31100001"), QStringLiteral("41100001")};

// Turns a check's result into one text, so a failed EXPECT_EQ shows where the totals differ. No
// difference gives "none", and one gives its table, code, ISO date, quoted branch and site, e.g.
// "Trn_DayTot 13700001 2025-06-01 branch '1' site 0", the form the damage cases expect.
std::string describe(const std::optional<daytotals::Difference>& d)
{
    if (!d)
        return "none";
    // The site goes in a second arg call because the first call takes only strings, and %5 is left
    // for it.
    return QStringLiteral("%1 %2 %3 branch '%4' site %5")
        .arg(d->table, d->code, d->date.toString(Qt::ISODate), d->branch)
        .arg(d->site)
        .toStdString();
}

// `sql` with each running figure written as its column ("Mt_D20") named as
// the back end stores it.
QString withRunningFigures(const char* sql)
{
    // Matches a running figure written as a letter and a two-digit day: D for debits, C for
    // credits, N for the count, e.g. Mt_D20 or Mt_N30. It is compiled once, being static.
    static const QRegularExpression running(QStringLiteral("Mt_([DCN])(\\d\\d)"));
    QString out = QString::fromLatin1(sql);
    // Each match is replaced by the back end's name for that figure. The search then resumes just
    // past the inserted name, because the name's length differs from the match's and must not be
    // matched again. A text with no such names comes back unchanged.
    for (QRegularExpressionMatch m = running.match(out); m.hasMatch();) {
        const char* figure = m.captured(1) == u"D" ? "Dr" : m.captured(1) == u"C" ? "Cr" : "Count";
        const QString name = daytotals::monthUpToDay(Cn().backend(), figure, m.captured(2).toInt());
        out.replace(m.capturedStart(), m.capturedLength(), name);
        m = running.match(out, m.capturedStart() + name.size());
    }
    return out;
}

// Reads the one value a SUM query returns as a Decimal.
Decimal sumOf(const QString& sql, const QVariantList& binds)
{
    return Decimal::fromDb(Cn().scalar(sql, binds));
}

// The figures straight from "Trn_Mst" and "Ac_Sub", as the balance queries
// computed them before the day totals.
struct Oracle {
    // Opening debit and credit of `code` from Ac_Sub: every branch summed for Acc::AllBranches,
    // otherwise only that branch. The text keeps %1 open and is filled twice, once per column,
    // with the same binds.
    static std::pair<Decimal, Decimal> openings(const QString& code, int branch)
    {
        // COALESCE makes a ledger without Ac_Sub rows give 0 rather than NULL, and the CAST gives
        // an integer on either back end.
        QString sql = QStringLiteral("SELECT CAST(COALESCE(SUM(%1), 0) AS BIGINT) FROM Ac_Sub WHERE As_Code = ?");
        QVariantList binds{code};
        if (branch != Acc::AllBranches) {
            sql += QStringLiteral(" AND As_Branch = ?");
            binds << branch;
        }
        return {sumOf(sql.arg(QStringLiteral("As_OpBalDr")), binds), sumOf(sql.arg(QStringLiteral("As_OpBalCr")), binds)};
    }
    // Debits and credits of `code` with Trn_Date between from and to (an
    // invalid bound is open), of one branch and site when given.
    static std::pair<Decimal, Decimal> postings(const QString& code, const QDate& from, const QDate& to, int branch, int site)
    {
        QString where;
        QVariantList binds;
        // Only a valid bound adds a condition, so postings(code, {}, to, ...) sums every posting
        // up to and including `to`.
        if (from.isValid()) {
            where += QStringLiteral(" AND Trn_Date >= ?");
            binds << from;
        }
        if (to.isValid()) {
            where += QStringLiteral(" AND Trn_Date <= ?");
            binds << to;
        }
        // Trn_BrCd is compared as text, so the branch is bound as its number string.
        if (branch != Acc::AllBranches) {
            where += QStringLiteral(" AND Trn_BrCd = ?");
            binds << QString::number(branch);
        }
        // A site of 0 or less adds no condition: every site is summed.
        if (site > 0) {
            where += QStringLiteral(" AND Trn_Site = ?");
            binds << site;
        }
        // %1 is the side column, filled with Trn_DCode for the debits and with Trn_CCode for the
        // credits. The code's bind goes first because "%1 = ?" comes before the added conditions.
        const QString sql = QStringLiteral("SELECT CAST(COALESCE(SUM(Trn_Amt), 0) AS BIGINT) FROM Trn_Mst WHERE %1 = ?") + where;
        return {sumOf(sql.arg(QStringLiteral("Trn_DCode")), QVariantList{code} + binds),
                sumOf(sql.arg(QStringLiteral("Trn_CCode")), QVariantList{code} + binds)};
    }
};

// Each test starts on the fixture's company with random openings for every code on branches 1 and
// 2. It uses one generator, seeded once and printed with each failed consistency check.
class LedgerDayTotalsTest : public test::CompanyAdminTest {
protected:
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        if (IsSkipped())
            return;
        // The writers below put postings straight into Trn_Mst without their documents or posting
        // numbers, so the company is declared left broken, with that reason.
        test::companyLeftBroken("the writers under test write postings straight into the ledger, without their documents "
                                "or posting numbers");
        const QByteArray seedText = qgetenv("KOVRA_TEST_SEED");
        // An unset or empty KOVRA_TEST_SEED draws a fresh seed. Setting it to a printed seed
        // replays the same writes.
        seed = seedText.isEmpty() ? std::random_device{}() : seedText.toUInt();
        rng.seed(seed);
        // The year written here is YearFrom..YearTo, so anyDate's dates fall inside the company's
        // year or up to three days outside it.
        Cn().exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ? WHERE As_Index = 1"), {YearFrom, YearTo});
        // The sites the postings are spread over.
        test::keepSite(1, QStringLiteral("NORTH"));
        test::keepSite(2, QStringLiteral("SOUTH"));
        for (const QString& code : Codes) {
            // A code the company already has keeps its row and name; only a missing code is added.
            Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) SELECT ?, ? WHERE NOT EXISTS "
                                     "(SELECT 1 FROM Ac_Mst WHERE Ac_Code = ?)"),
                      {code, QStringLiteral("LEDGER ") + code, code});
            for (int branch : {1, 2}) {
                // Deleting first leaves exactly one Ac_Sub row per code and branch, the row that
                // Oracle::openings sums.
                Cn().exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ? AND As_Branch = ?"), {code, branch});
                // Each side's opening is Decimal(n) with n drawn from 0 to 5000, independently per
                // branch.
                Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_Branch, As_OpBalDr, As_OpBalCr) VALUES (?, ?, ?, ?)"),
                          {code, branch, QVariant::fromValue(Decimal(between(0, 5000))), QVariant::fromValue(Decimal(between(0, 5000)))});
            }
        }
    }

    // Both ends are included. A new distribution is made on each call, but every draw comes from
    // the one seeded rng, so the whole run follows the seed.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    // Any of the six codes, each equally likely.
    const QString& anyCode() { return Codes[between(0, int(Codes.size()) - 1)]; }
    // Mostly inside the year, its first and last days often, a few outside.
    QDate anyDate()
    {
        // Ten equal cases. One in ten gives the first day and one in ten the last. One in ten
        // gives 1 to 3 days before the year and one in ten 1 to 3 days after it. Six in ten give
        // any day from YearFrom through YearTo.
        switch (between(0, 9)) {
        case 0: return YearFrom;
        case 1: return YearTo;
        case 2: return YearFrom.addDays(-between(1, 3));
        case 3: return YearTo.addDays(between(1, 3));
        default: return YearFrom.addDays(between(0, int(YearFrom.daysTo(YearTo))));
        }
    }
    // One in four asks for every branch; otherwise branch 1 or 2.
    int anyBranch() { return between(0, 3) == 0 ? Acc::AllBranches : between(1, 2); }
    // The raw value is a multiple of 100, from 100 to 99999900. With 1234500 raw being 123.45, as
    // the merge posting notes, that is 0.01 to 9999.99.
    Decimal anyAmount() { return Decimal::fromRaw(qint64(between(1, 999999)) * 100); }  // whole paise, as a save takes them

    // Draws every figure of a posting. The site may be 0, 1 or 2, and the branch is stored as the
    // text "1" or "2".
    void fill(AccTran& t)
    {
        t.TrnDate = anyDate();
        t.TrnDCode = anyCode();
        t.TrnCCode = anyCode();
        t.TrnAmt = anyAmount();
        t.TrnBrCd = QString::number(between(1, 2));
        t.TrnSite = between(0, 2);
        t.TrnUser = 1;
    }

    // A new cash voucher under the next document number. SaveRecAndPmt(true) runs inside a write
    // transaction that is committed.
    void postVoucher()
    {
        WriteTransaction tx(Cn());
        AccTran t;
        fill(t);
        t.TrnTrnNo = ++lastDocument;
        t.SaveRecAndPmt(true);
        tx.commit();
    }
    // A cash voucher posted again with other figures under its own number.
    void repostVoucher()
    {
        // One of the first 21 RCPM postings, by offset. An offset past the last gives no row and
        // an invalid QVariant.
        const QVariant ref = Cn().scalar(QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst WHERE Trn_TrnType = 'RCPM' "
                                                        "ORDER BY Trn_RefNo LIMIT 1 OFFSET ?"),
                                         {between(0, 20)});
        // With no such posting to pick, a new voucher is posted instead, so the step still writes.
        if (!ref.isValid())
            return postVoucher();
        WriteTransaction tx(Cn());
        AccTran t;
        // fill draws new figures after GetRecAndPmt, and the reference number is set explicitly
        // afterwards. SaveRecAndPmt(false) then writes under the posting's own number.
        t.GetRecAndPmt(ref.toInt());
        fill(t);
        t.TrnRefNo = ref.toInt();
        t.SaveRecAndPmt(false);
        tx.commit();
    }
    // With addNew, a bill under the next document number. Without it, the highest SLS document is
    // posted again. With no bill yet, MAX gives NULL, read as 0, and nothing is written.
    void postBill(bool addNew)
    {
        AccTran t;
        fill(t);
        const int no = addNew ? ++lastDocument : Cn().scalar(QStringLiteral("SELECT MAX(Trn_TrnNo) FROM Trn_Mst WHERE Trn_TrnType = 'SLS'")).toInt();
        if (no == 0)
            return;
        t.TrnTrnNo = no;
        t.PostSales(addNew, anyAmount(), anyAmount(), no, anyCode(), anyCode(), anyAmount(), QString(), Decimal());
    }
    void deleteDocument()
    {
        // A document from among the 11 latest postings. finish() closes the read before DelTrans
        // writes on the same connection.
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Trn_TrnNo, Trn_TrnType FROM Trn_Mst ORDER BY Trn_RefNo DESC LIMIT 1 OFFSET ?"),
                                {between(0, 10)});
        if (!q.next())
            return;
        const int no = q.value(0).toInt();
        const QString type = q.value(1).toString();
        q.finish();
        AccTran().DelTrans(no, type);
    }
    // One ledger, a window of 0 to 60 days from a random date, and one of the first three Side
    // values. The postings ChoosePostings returns are deleted.
    void transactionDeletion()
    {
        DeletionCondition cond;
        cond.acCode = anyCode();
        cond.from = anyDate();
        cond.to = cond.from.addDays(between(0, 60));
        cond.side = DeletionCondition::Side(between(0, 2));
        DeletePostings(Cn(), ChoosePostings(Cn(), cond));
    }
    // A global entry with option E and 1 to 3 nos. When Post returns true, half of the time it is
    // deleted again, with a yes queued on the test prompt before DeleteGbl runs.
    void globalEntry()
    {
        GblTrn g;
        g.GtDCode = anyCode();
        g.GtCCode = anyCode();
        g.GtAmt = anyAmount();
        g.GtDate = anyDate();
        g.GtBranch = between(1, 2);
        g.GtSite = between(0, 2);
        g.GtOption = QStringLiteral("E");
        g.GtNos = between(1, 3);
        // Passed by reference to Post and not read afterwards.
        int available = 0;
        if (g.Post(true, false, YearTo, available) && between(0, 1) == 0) {
            prompt().yesNoAnswers.push_back(true);
            g.DeleteGbl(g.GtRefNo);
        }
    }
    // A posting written again over another's number: on SQLite by its three
    // REPLACE forms (the replaced row's delete is implicit), on PostgreSQL by
    // an upsert.
    void replaceRow()
    {
        // Two postings in reference order from an offset of up to 20. refs[0] is the row written
        // over, and refs[1] is used only by the UPDATE OR REPLACE form.
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst ORDER BY Trn_RefNo LIMIT 2 OFFSET ?"),
                                {between(0, 20)});
        std::vector<int> refs;
        while (q.next())
            refs.push_back(q.value(0).toInt());
        q.finish();
        // With fewer than two postings to take, a voucher is posted instead.
        if (refs.size() < 2)
            return postVoucher();
        // The values carry refs[0]'s number, so the insert meets an existing key and becomes a
        // replacement rather than a new row.
        const QVariantList values{refs[0], anyDate(), anyCode(), anyCode(), anyAmount().toDb(),
                                  QString::number(between(1, 2)), between(0, 2)};
        const QString columns = QStringLiteral("(Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd, Trn_Site) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?)");
        // PostgreSQL's upsert updates the existing row in place, an UPDATE the triggers see as
        // one.
        if (Cn().backend() == Backend::PostgreSQL) {
            Cn().exec(QStringLiteral("INSERT INTO Trn_Mst ") + columns
                          + QStringLiteral(" ON CONFLICT (Trn_RefNo) DO UPDATE SET Trn_Date = EXCLUDED.Trn_Date, "
                                           "Trn_DCode = EXCLUDED.Trn_DCode, Trn_CCode = EXCLUDED.Trn_CCode, "
                                           "Trn_Amt = EXCLUDED.Trn_Amt, Trn_BrCd = EXCLUDED.Trn_BrCd, "
                                           "Trn_Site = EXCLUDED.Trn_Site"),
                      values);
            return;
        }
        switch (between(0, 2)) {
        case 0: Cn().exec(QStringLiteral("INSERT OR REPLACE INTO Trn_Mst ") + columns, values); return;
        case 1: Cn().exec(QStringLiteral("REPLACE INTO Trn_Mst ") + columns, values); return;
        default:
            // refs[1] is renumbered to refs[0]. The row that held refs[0] goes by the conflict's
            // implicit delete, which no DELETE statement names, and refs[1]'s figures stay as they
            // were under the new number.
            Cn().exec(QStringLiteral("UPDATE OR REPLACE Trn_Mst SET Trn_RefNo = ? WHERE Trn_RefNo = ?"), {refs[0], refs[1]});
        }
    }
    // A posting moved to another day of its month, its figures kept: only
    // the month's running figures change.
    void moveWithinMonth()
    {
        // Postings without a date are passed over, since a day is needed. One of the first 21 is
        // taken.
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Trn_RefNo, Trn_Date FROM Trn_Mst WHERE Trn_Date IS NOT NULL "
                                               "ORDER BY Trn_RefNo LIMIT 1 OFFSET ?"),
                                {between(0, 20)});
        if (!q.next())
            return postVoucher();
        const int ref = q.value(0).toInt();
        const QDate day = toDate(q.value(1));
        q.finish();
        // Same year and month, any day from the 1st to the month's length; it may be the posting's
        // own day.
        Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Date = ? WHERE Trn_RefNo = ?"),
                  {QDate(day.year(), day.month(), between(1, day.daysInMonth())), ref});
    }
    // deleteDocumentsBeyond with a random flag, and a cut 0 to 20 days after YearFrom or before
    // YearTo, committed in one write transaction.
    void splitFinishing()
    {
        WriteTransaction tx(Cn());
        deleteDocumentsBeyond(Cn(), between(0, 1) == 0, between(0, 1) == 0 ? YearFrom.addDays(between(0, 20))
                                                                             : YearTo.addDays(-between(0, 20)));
        tx.commit();
    }

    // One writer chosen at random.
    void randomWrite(int step)
    {
        // The step's number goes into the trace, so a failure names which write came before it.
        SCOPED_TRACE(step);
        // 33 equal cases. A voucher is posted on 14 of them. Deletions, re-posts and new bills get
        // 3 each; replacements and moves 2 each; the rest 1. Split finishing runs on only a
        // quarter of its one case, 1 draw in 132.
        switch (between(0, 32)) {
        case 0: return transactionDeletion();
        case 1: return globalEntry();
        // The old and new codes are drawn independently and may be the same code.
        case 2: return RewriteLedgerCode(Cn(), anyCode(), anyCode());
        case 3: MergeLedgers(anyCode(), anyCode(), between(0, 1) == 0); return;
        case 4: if (between(0, 3) == 0) splitFinishing(); return;
        case 5: case 6: case 7: return deleteDocument();
        case 8: case 9: case 10: return repostVoucher();
        case 11: case 12: case 13: return postBill(true);
        case 14: return postBill(false);
        case 15: case 16: return replaceRow();
        case 17: case 18: return moveWithinMonth();
        default: return postVoucher();
        }
    }

    // daytotals::check must report no difference. The seed is appended so that a failure can be
    // replayed.
    void expectConsistent(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(describe(daytotals::check(Cn())), "none") << "seed " << seed;
    }

    // A period: the year, whole months (as the books ask), a month's first
    // day to any day, or any two days.
    std::pair<QDate, QDate> anyPeriod(int i)
    {
        // YearFrom is 1 April, so adding 0 to 11 months gives a first of a month from April
        // through March.
        const auto monthStart = [this] { return YearFrom.addMonths(between(0, 11)); };
        // Case 0 is the year, 1 is whole months, 2 is a month's first day to up to 40 days on, and
        // 3 to 5 are any two days. Half the periods are therefore of the last kind.
        switch (i % 6) {
        case 0: return {YearFrom, YearTo};
        case 1: {
            const QDate from = monthStart();
            // One to three whole months. E.g. from 2025-05-01 with 2 months: 2025-07-01 less a day
            // gives 2025-06-30.
            return {from, from.addMonths(between(1, 3)).addDays(-1)};
        }
        case 2: {
            const QDate from = monthStart();
            // Up to 40 days, so the period may run into the next month.
            return {from, from.addDays(between(0, 40))};
        }
        default: {
            QDate from = anyDate(), to = anyDate();
            // Swapped so that from is not after to; the two may be the same day.
            if (to < from)
                std::swap(from, to);
            return {from, to};
        }
        }
    }

    // Every balance query against the direct sums, for random ledgers,
    // periods, branches and sites, the year's ends among them.
    void expectBalancesAgree()
    {
        // Thirty rounds, and the index picks the kind of period, so each kind comes round five
        // times.
        for (int i = 0; i < 30; ++i) {
            const QString code = anyCode();
            const int branch = anyBranch(), site = between(0, 2);
            const auto [from, to] = anyPeriod(i);
            SCOPED_TRACE(QStringLiteral("%1 %2..%3 branch %4 site %5 seed %6").arg(code, from.toString(Qt::ISODate),
                to.toString(Qt::ISODate)).arg(branch).arg(site).arg(seed).toStdString());
            const auto op = Oracle::openings(code, branch);

            Decimal dr, cr;
            {
                // The site for GetOpBal comes from this choice, not from an argument, and the
                // scope holds the choice only around that call.
                ScopedSiteChoice chosen(site);
                Acc::GetOpBal(code, from, to, branch, dr, cr);
            }
            // The opening the query must give: the Ac_Sub openings plus every posting of the
            // branch and site up to the day before from.
            const auto before = Oracle::postings(code, {}, from.addDays(-1), branch, site);
            EXPECT_EQ(dr, op.first + before.first);
            EXPECT_EQ(cr, op.second + before.second);

            // The closing balance over the period is compared with every site's postings, debits
            // less credits, without the openings.
            const auto within = Oracle::postings(code, from, to, branch, 0);
            EXPECT_EQ(Acc::GetClBal(code, from, to, branch), within.first - within.second);
            // As on `to`: the openings plus every posting through `to`, net of credits.
            const auto upTo = Oracle::postings(code, {}, to, branch, 0);
            EXPECT_EQ(Acc::GetClBalAsOn(code, to, branch), op.first + upTo.first - op.second - upTo.second);

            // A code missing from the map is compared as a default LedgerBalance, so every figure
            // the oracle gives for it must then be zero.
            const auto all = Acc::GetPeriodBalances(from, to, branch, site);
            const auto b = all.count(code) ? all.at(code) : LedgerBalance{};
            const auto inPeriod = Oracle::postings(code, from, to, branch, site);
            EXPECT_EQ(b.opBalDr, op.first + before.first);
            EXPECT_EQ(b.opBalCr, op.second + before.second);
            EXPECT_EQ(b.periodDr, inPeriod.first);
            EXPECT_EQ(b.periodCr, inPeriod.second);
        }
    }

    // Opens Cn() on the fixture's company again, after a close for a restore or an upgrade.
    void reopen() { Cn().open(settings, company); }

    unsigned seed = 0;
    std::mt19937 rng;
    // Document numbers handed out by postVoucher and postBill(true), counted from 1 in this test
    // rather than read from the company.
    int lastDocument = 0;
};

// Drops the totals' triggers, as a company from before them had none.
void dropTriggers()
{
    // SQLite has three triggers (insert, delete, update). PostgreSQL has a fourth for TRUNCATE,
    // its names in lower case, and its DROP TRIGGER must name the table.
    if (Cn().backend() == Backend::SQLite) {
        for (const char* t : {"Trn_DayTot_Ins", "Trn_DayTot_Del", "Trn_DayTot_Upd"})
            Cn().exec(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(t)));
    } else {
        for (const char* t : {"trn_daytot_ins", "trn_daytot_del", "trn_daytot_upd", "trn_daytot_trunc"})
            Cn().exec(QStringLiteral("DROP TRIGGER %1 ON Trn_Mst").arg(QLatin1String(t)));
    }
}

}  // namespace

// 240 random writes. At step 60 a backup is made, at 120 the company is cleared, and at 180 the
// step-60 backup is restored over it. The books are then checked, and merged with another company.
TEST_F(LedgerDayTotalsTest, EveryWriterInRandomOrderKeepsTheTotalsExact)
{
    const QString backupFile = QDir(home->path()).filePath(QStringLiteral("testco.bak"));
    constexpr int Steps = 240;
    for (int step = 0; step < Steps; ++step) {
        randomWrite(step);
        // The totals are checked before the backup, so the restore at step 180 is expected to
        // bring back totals that were already exact.
        if (step == Steps / 4) {
            expectConsistent("before the backup");
            backup::backupDatabase(settings, company, backupFile);
        }
        if (step == Steps / 2) {
            // A new company is emptied of its postings in one transaction.
            expectConsistent("before the clearing");
            // Once this clearing has run, Trn_DayTot is expected to hold no rows.
            finishNewCompany(Cn(), QStringLiteral("TESTCO"), true, {QStringLiteral("NEW CO"), {}, YearFrom, YearTo});
            EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_DayTot")).toInt(), 0);
        }
        if (step == 3 * Steps / 4) {
            // The restored company's totals are the backup's, and its triggers
            // go on keeping them.
            Cn().close();
            // The connection is closed before the restore and reopened after it.
            backup::restoreDatabase(settings, company, backupFile);
            reopen();
            expectConsistent("after the restore");
            // The clearing left no day totals, so any rows here came back with the restore.
            EXPECT_GT(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_DayTot")).toInt(), 0);
        }
    }
    expectConsistent("after every writer");
    expectBalancesAgree();

    // Merged with another company: the new company's totals are its postings'.
    makeCompany(QStringLiteral("OTHER"));
    {
        Connection o(QStringLiteral("other"));
        o.open(settings, QStringLiteral("OTHER"));
        // Raw 1234500 is 123.45, so the raw unit is a ten-thousandth; 500 raw is 0.05.
        post(o, 1, YearFrom, Codes[0], Codes[1], 1234500);  // 123.45: a posting keeps whole paise
        post(o, 2, YearTo, Codes[1], Codes[0], 500);
    }
    // Only the merged company's totals are checked: MRG is opened and held to the same checks as
    // before.
    ASSERT_TRUE(MergeCompanies({{company, QStringLiteral("OTHER")}, company, QStringLiteral("MRG"), YearFrom, YearTo}))
        << prompt().lastText().toStdString();
    Cn().close();
    Cn().open(settings, QStringLiteral("MRG"));
    expectConsistent("in the merged company");
    expectBalancesAgree();
}

// A posting counts in the running figures of its month on its day and every
// later day of the month; saved, changed, backdated, moved to another day or
// month or deleted, the running figures of both its ledgers stay the sums
// made here of the postings up to each day, and every reading of a period
// with edges around the postings, and on every day of their months, agrees
// with the postings themselves.
TEST_F(LedgerDayTotalsTest, EachPostingCountsOnEveryLaterDayOfItsMonth)
{
    // Every posting here debits 13200002 and credits 13700001. Each posting thus adds one side to
    // each ledger, and one expected list serves both.
    const QString debit = Codes[2], credit = Codes[0];
    // Mirrors this test's rows of Trn_Mst: day and raw amount, keyed by reference number.
    std::map<int, std::pair<QDate, qint64>> posted;  // by reference number: day, amount
    // "day|amount|sides" for every day from a ledger's first posting day in
    // a month to the month's end.
    const auto expected = [&] {
        std::map<QDate, std::pair<qint64, int>> running;
        for (const auto& [ref, p] : posted) {
            const QDate& day = p.first;
            for (QDate d = day; d.month() == day.month(); d = d.addDays(1)) {
                running[d].first += p.second;
                ++running[d].second;
            }
        }
        QStringList out;
        for (const auto& [d, f] : running)
            out << QStringLiteral("%1|%2|%3").arg(d.toString(Qt::ISODate)).arg(f.first).arg(f.second);
        return out;
    };
    // The same from the month rows' running figures (the month's own on its
    // last day), for the days with a posting side up to them.
    const auto stored = [&](const QString& code, const char* figure) {
        QStringList out;
        for (const QString& month : rows(Cn(), QStringLiteral("SELECT Mt_Date FROM Trn_MonTot WHERE Mt_Code = ? "
                                                              "ORDER BY Mt_Date"), {code})) {
            // Only the first ten characters are read, the ISO day, whatever the back end returns
            // after them.
            const QDate first = QDate::fromString(month.left(10), Qt::ISODate);
            for (QDate d = first; d.month() == first.month(); d = d.addDays(1)) {
                const int upTo = d.day() == d.daysInMonth() ? 31 : d.day();
                const QStringList f = rows(Cn(), QStringLiteral("SELECT %1, %2 FROM Trn_MonTot WHERE Mt_Code = ? AND Mt_Date = ?")
                                                     .arg(daytotals::monthUpToDay(Cn().backend(), figure, upTo),
                                                          daytotals::monthUpToDay(Cn().backend(), "Count", upTo)),
                                           {code, first});
                if (f.size() == 1 && !f[0].endsWith(QStringLiteral("|0")))
                    out << d.toString(Qt::ISODate) + u'|' + f[0];
            }
        }
        return out;
    };
    // Month ends, a month's last two days into the next, whole months around the postings, a
    // single day, and periods across the leap day of 2028.
    const std::pair<QDate, QDate> periods[] = {
        {{2025, 5, 1}, {2025, 5, 31}}, {{2025, 5, 15}, {2025, 5, 29}}, {{2025, 5, 30}, {2025, 6, 1}},
        {{2025, 4, 30}, {2025, 6, 30}}, {{2025, 5, 2}, {2025, 6, 29}}, {{2025, 6, 30}, {2025, 6, 30}},
        {{2028, 2, 28}, {2028, 3, 1}}, {{2025, 5, 31}, {2028, 2, 28}},
    };
    const auto expectAgreed = [&](const char* when) {
        SCOPED_TRACE(when);
        expectConsistent(when);
        EXPECT_EQ(stored(debit, "Dr"), expected());
        EXPECT_EQ(stored(credit, "Cr"), expected());
        // Besides the periods above, an edge on every day of the postings'
        // months: the 1st, the 31st and a leap day among them.
        std::vector<std::pair<QDate, QDate>> edges(std::begin(periods), std::end(periods));
        // For each day d of May 2025 and February 2028: d to the next month's first, the previous
        // month's first to d, and d to d plus d mod 9 days. E.g. 2028-02-29 gives 29 mod 9 = 2, so
        // the period runs to 2028-03-02.
        for (const QDate& month : {QDate(2025, 5, 1), QDate(2028, 2, 1)})
            for (QDate d = month; d.month() == month.month(); d = d.addDays(1)) {
                edges.push_back({d, month.addMonths(1)});
                edges.push_back({month.addMonths(-1), d});
                edges.push_back({d, d.addDays(d.day() % 9)});
            }
        for (const auto& [from, to] : edges) {
            SCOPED_TRACE(QStringLiteral("%1..%2").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)).toStdString());
            // Branch 1, every site.
            const auto all = Acc::GetPeriodBalances(from, to, 1);
            for (const QString& code : {debit, credit}) {
                const auto before = Oracle::postings(code, {}, from.addDays(-1), 1, 0);
                const auto within = Oracle::postings(code, from, to, 1, 0);
                const auto b = all.count(code) ? all.at(code) : LedgerBalance{};
                // The opening is compared net, debits less credits, against Ac_Sub's branch-1
                // openings plus the earlier postings.
                EXPECT_EQ(b.opBalDr - b.opBalCr, Oracle::openings(code, 1).first - Oracle::openings(code, 1).second
                                                     + before.first - before.second);
                EXPECT_EQ(b.periodDr, within.first);
                EXPECT_EQ(b.periodCr, within.second);
            }
        }
    };
    // Each amount equals its day's number: 29 on 29 May, 31 on 31 May, 1 on 1 June, 229 on 29
    // February 2028.
    for (const auto& [ref, day, amount] : {std::tuple{1, QDate(2025, 5, 29), 29}, std::tuple{2, QDate(2025, 5, 31), 31},
                                           std::tuple{3, QDate(2025, 6, 1), 1}, std::tuple{4, QDate(2028, 2, 29), 229}}) {
        post(Cn(), ref, day, debit, credit, amount);
        posted[ref] = {day, amount};
    }
    // The first three days of the debit ledger, worked in `expected`'s comment: two postings, 29
    // then 31, reach 60 with two sides on the 31st.
    EXPECT_EQ(stored(debit, "Dr").mid(0, 3),
              (QStringList{QStringLiteral("2025-05-29|29|1"), QStringLiteral("2025-05-30|29|1"),
                           QStringLiteral("2025-05-31|60|2")}));
    expectAgreed("as posted");

    // An invalid day deletes the posting. A reference not yet posted is posted new. Otherwise the
    // date and amount are both rewritten by one UPDATE.
    struct Case {
        const char* what;
        int ref;
        QDate day;  // invalid: deleted
        int amount;
    } cases[] = {
        {"moved to another day of its month", 2, {2025, 5, 30}, 31},
        {"backdated to the previous month", 1, {2025, 4, 30}, 29},
        {"its amount changed", 2, {2025, 5, 30}, 7},
        {"moved to a month's first day", 3, {2025, 5, 1}, 1},
        {"moved to the next month", 3, {2025, 6, 30}, 1},
        {"a leap day's posting deleted", 4, {}, 0},
        {"saved on a month's first day", 5, {2025, 6, 1}, 5},
        {"the month's only posting deleted", 1, {}, 0},
    };
    // The cases run in order, each on what the last left. Ref 3 goes to 1 May and then to 30 June,
    // and ref 1, alone in April by then, is deleted last.
    for (const Case& c : cases) {
        if (!c.day.isValid()) {
            Cn().exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo = ?"), {c.ref});
            posted.erase(c.ref);
        } else if (!posted.count(c.ref)) {
            post(Cn(), c.ref, c.day, debit, credit, c.amount);
            posted[c.ref] = {c.day, c.amount};
        } else {
            Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Date = ?, Trn_Amt = ? WHERE Trn_RefNo = ?"),
                      {c.day, c.amount, c.ref});
            posted[c.ref] = {c.day, c.amount};
        }
        expectAgreed(c.what);
    }
}

TEST_F(LedgerDayTotalsTest, TheCheckNamesTheFirstLedgerAndDayThatDifferAndTheRebuildMendsIt)
{
    // Refs 2 and 3 share a day and ledgers. Their day row is 900 + 100 = 1000 with a count of 2,
    // and 13700001's month rows are May 1000 with 2 sides and June 700 with 1.
    post(Cn(), 1, QDate(2025, 6, 1), Codes[1], Codes[0], 700);
    post(Cn(), 2, QDate(2025, 5, 3), Codes[2], Codes[0], 900);
    post(Cn(), 3, QDate(2025, 5, 3), Codes[2], Codes[0], 100);
    expectConsistent("as posted");
    EXPECT_EQ(rows(Cn(), QStringLiteral("SELECT Dt_Code, Dt_Date, Dt_BrCd, Dt_Site, Dt_Dr, Dt_Cr, Dt_Count FROM Trn_DayTot "
                                  "WHERE Dt_Code = '13200002'")),
              QStringList{QStringLiteral("13200002|2025-05-03|1|0|1000|0|2")});
    EXPECT_EQ(rows(Cn(), QStringLiteral("SELECT Mt_Code, Mt_Date, Mt_BrCd, Mt_Site, Mt_Dr, Mt_Cr, Mt_Count FROM Trn_MonTot "
                                  "WHERE Mt_Code = '13700001' ORDER BY Mt_Date")),
              (QStringList{QStringLiteral("13700001|2025-05-01|1|0|0|1000|2"),
                           QStringLiteral("13700001|2025-06-01|1|0|0|700|1")}));

    // `damage` is the SQL that breaks the totals, and `first` is what the check must name as the
    // first difference.
    struct Case {
        const char* what;
        const char* damage;
        const char* first;
    } cases[] = {
        {"a wrong sum", "UPDATE Trn_DayTot SET Dt_Cr = Dt_Cr + 1 WHERE Dt_Code = '13700001' AND Dt_Date = '2025-06-01'",
         "Trn_DayTot 13700001 2025-06-01 branch '1' site 0"},
        {"a missing day", "DELETE FROM Trn_DayTot WHERE Dt_Code = '13200002'",
         "Trn_DayTot 13200002 2025-05-03 branch '1' site 0"},
        {"a day without postings", "INSERT INTO Trn_DayTot VALUES ('13200001', '2025-04-02', '1', 0, 0, 0, 0)",
         "Trn_DayTot 13200001 2025-04-02 branch '1' site 0"},
        {"a wrong month", "UPDATE Trn_MonTot SET Mt_Count = Mt_Count + 1 WHERE Mt_Code = '13200002'",
         "Trn_MonTot 13200002 2025-05-01 branch '1' site 0"},
        {"a month missing", "DELETE FROM Trn_MonTot WHERE Mt_Code = '13700001' AND Mt_Date = '2025-06-01'",
         "Trn_MonTot 13700001 2025-06-01 branch '1' site 0"},
        {"a wrong running figure", "UPDATE Trn_MonTot SET Mt_D20 = Mt_D20 + 1 WHERE Mt_Code = '13200002'",
         "Trn_MonTot 13200002 2025-05-01 branch '1' site 0"},
        {"a running figure missing on the 1st", "UPDATE Trn_MonTot SET Mt_C01 = 0 WHERE Mt_Code = '13700001' "
         "AND Mt_Date = '2025-06-01'", "Trn_MonTot 13700001 2025-06-01 branch '1' site 0"},
        {"a running count on the 30th", "UPDATE Trn_MonTot SET Mt_N30 = 0 WHERE Mt_Code = '13700001' "
         "AND Mt_Date = '2025-06-01'", "Trn_MonTot 13700001 2025-06-01 branch '1' site 0"},
        {"a running figure before the month's first posting", "UPDATE Trn_MonTot SET Mt_N02 = 1 WHERE Mt_Code = '13200002'",
         "Trn_MonTot 13200002 2025-05-01 branch '1' site 0"},
    };
    // Each case is rebuilt before the next, so every damage lands on exact totals and no earlier
    // one masks it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // withRunningFigures turns names like Mt_D20 into this back end's name; damage texts
        // without them run as written.
        Cn().exec(withRunningFigures(c.damage));
        EXPECT_EQ(describe(daytotals::check(Cn())), c.first);
        daytotals::rebuild(Cn());
        expectConsistent("rebuilt");
    }
    // On PostgreSQL the running figures are one list, Mt_Run. An element set to NULL is named by
    // the check, and cutting the list to 89 elements or writing a 91st are both refused with
    // DbError, leaving the totals as rebuilt.
    if (Cn().backend() == Backend::PostgreSQL) {
        // The running figures' list: an element without a value is found,
        // a list of another length refused.
        Cn().exec(QStringLiteral("UPDATE Trn_MonTot SET Mt_Run[20] = NULL WHERE Mt_Code = '13200002'"));
        EXPECT_EQ(describe(daytotals::check(Cn())), "Trn_MonTot 13200002 2025-05-01 branch '1' site 0");
        daytotals::rebuild(Cn());
        EXPECT_THROW(Cn().exec(QStringLiteral("UPDATE Trn_MonTot SET Mt_Run = Mt_Run[1:89] WHERE Mt_Code = '13200002'")),
                     DbError);
        EXPECT_THROW(Cn().exec(QStringLiteral("UPDATE Trn_MonTot SET Mt_Run[91] = 0 WHERE Mt_Code = '13200002'")), DbError);
        expectConsistent("refused");
    }
}

TEST_F(LedgerDayTotalsTest, ACompanyFromBeforeTheTotalsIsUpgradedWithItsFiguresUnchanged)
{
    // Sixty random writes give the company postings whose balances are recorded before each step
    // back.
    for (int step = 0; step < 60; ++step)
        randomWrite(step);
    const std::pair<QDate, QDate> periods[] = {
        {YearFrom, YearTo}, {QDate(2025, 10, 1), QDate(2025, 10, 31)}, {QDate(2025, 10, 15), QDate(2026, 2, 10)}};

    // As the company was before any totals, before the month totals, before
    // the running totals of the months (with week totals then, and a date
    // index of the day totals), and with the running totals in rows a day
    // of their own: those tables and the triggers gone or as they were, an
    // older version recorded.
    const struct {
        // `what` names the state; `dropped` lists the tables removed; `version` is what
        // Schema_Info records, the data version the upgrade starts from.
        const char* what;
        std::vector<const char*> dropped;
        int version;
    } before[] = {
        {"no totals", {"Trn_DayTot", "Trn_MonTot"}, 22},
        {"no month totals", {"Trn_MonTot"}, 22},
        {"week totals, no running totals", {}, 36},
        {"running totals in rows a day", {}, 40},
        {"running totals in columns of the month rows", {}, 41},
    };
    // A totals table as older releases kept it: a key and three figures,
    // keyed by the day first or by the ledger first.
    const auto createOldTotals = [](const char* table, const char* prefix, bool dayFirst) {
        // The key is the day then the ledger for dayFirst, otherwise the ledger then the day. E.g.
        // ("Trn_MtdTot", "Md", true) gives PRIMARY KEY (Md_Date, Md_Code, Md_BrCd, Md_Site). The
        // inner arg fills the prefix before the key list goes in as %3.
        Cn().exec(QStringLiteral("CREATE TABLE %1 (%2_Code VARCHAR(8) NOT NULL, %2_Date DATE NOT NULL, "
                                 "%2_BrCd VARCHAR(4) NOT NULL, %2_Site INTEGER NOT NULL, %2_Dr BIGINT NOT NULL, "
                                 "%2_Cr BIGINT NOT NULL, %2_Count INTEGER NOT NULL, PRIMARY KEY (%3, %2_BrCd, %2_Site))")
                      .arg(QLatin1String(table), QLatin1String(prefix),
                           QLatin1String(dayFirst ? "%1_Date, %1_Code" : "%1_Code, %1_Date").arg(QLatin1String(prefix))));
    };
    // The cases run on one company, each over the company the last upgraded, and the balances are
    // read afresh before each.
    for (const auto& [what, dropped, version] : before) {
        SCOPED_TRACE(what);
        std::vector<std::map<QString, LedgerBalance>> figures;
        // Recorded over every branch, before anything is dropped.
        for (auto [from, to] : periods)
            figures.push_back(Acc::GetPeriodBalances(from, to, Acc::AllBranches));
        // Every case drops the triggers, so every upgrade must bring them back; the posting at the
        // end shows they are back.
        dropTriggers();
        for (const char* table : dropped)
            Cn().exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
        if (version == 41) {
            // PostgreSQL: the running figures as the columns SQLite keeps,
            // in place of their list (SQLite's are already so).
            if (Cn().backend() == Backend::PostgreSQL) {
                QStringList columns;
                // Thirty days of three figures each. The three-argument monthUpToDay gives the
                // back end's name for reading a figure, and the two-argument one the column name
                // it is copied under.
                for (int day = 1; day <= 30; ++day)
                    for (const char* figure : {"Dr", "Cr", "Count"})
                        columns << QStringLiteral("%1 AS %2").arg(daytotals::monthUpToDay(Cn().backend(), figure, day),
                                                                  daytotals::monthUpToDay(figure, day));
                // CREATE TABLE AS copies no key, so the key is added after the rename.
                Cn().exec(QStringLiteral("CREATE TABLE Old_MonTot AS SELECT Mt_Code, Mt_Date, Mt_BrCd, Mt_Site, Mt_Dr, "
                                         "Mt_Cr, Mt_Count, %1 FROM Trn_MonTot")
                              .arg(columns.join(QStringLiteral(", "))));
                Cn().exec(QStringLiteral("DROP TABLE Trn_MonTot"));
                Cn().exec(QStringLiteral("ALTER TABLE Old_MonTot RENAME TO Trn_MonTot"));
                Cn().exec(QStringLiteral("ALTER TABLE Trn_MonTot ADD PRIMARY KEY (Mt_Code, Mt_Date, Mt_BrCd, Mt_Site)"));
            }
        } else if (dropped.empty()) {
            // The month totals without their running figures.
            Cn().exec(QStringLiteral("CREATE TABLE Old_MonTot AS SELECT Mt_Code, Mt_Date, Mt_BrCd, Mt_Site, Mt_Dr, Mt_Cr, "
                                     "Mt_Count FROM Trn_MonTot"));
            Cn().exec(QStringLiteral("DROP TABLE Trn_MonTot"));
            createOldTotals("Trn_MonTot", "Mt", false);
            Cn().exec(QStringLiteral("INSERT INTO Trn_MonTot SELECT * FROM Old_MonTot"));
            Cn().exec(QStringLiteral("DROP TABLE Old_MonTot"));
        }
        // Version 36 gets a week totals table with one row and a date-first index of the day
        // totals. The upgrade is expected to drop both.
        if (version == 36) {
            createOldTotals("Trn_WkTot", "Wt", false);
            Cn().exec(QStringLiteral("INSERT INTO Trn_WkTot VALUES ('13200001', '2025-05-08', '1', 0, 1, 0, 1)"));
            Cn().exec(QStringLiteral("CREATE INDEX Trn_DayTot_ByDate ON Trn_DayTot (Dt_Date, Dt_Code, Dt_BrCd, Dt_Site, "
                                     "Dt_Dr, Dt_Cr, Dt_Count)"));
        }
        // Version 40 gets the per-day running totals as a day-first table with one row. That table
        // is expected gone after the upgrade.
        if (version == 40) {
            createOldTotals("Trn_MtdTot", "Md", true);
            Cn().exec(QStringLiteral("INSERT INTO Trn_MtdTot VALUES ('13200001', '2025-05-08', '1', 0, 1, 0, 1)"));
        }
        // The version is recorded and the connection reopened before the upgrade is run by hand
        // below.
        Cn().exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = ?"), {version});
        Cn().close();
        reopen();
        QStringList steps;
        int total = 0;
        // The progress callback must count 1, 2, 3 in order; the last total it reports must equal
        // the number of steps it reported.
        schema::upgradeIfNeeded(Cn(), schema::Kind::CompanyBooks, [&](int step, int steps_, const QString& what) {
            EXPECT_EQ(step, steps.size() + 1);
            total = steps_;
            steps << what;
        });
        EXPECT_EQ(steps.size(), total);
        // Only PostgreSQL from version 41 has the running figures rewritten into one list, and
        // only once.
        EXPECT_EQ(steps.filter(QStringLiteral("one list a month")).size(),
                  version == 41 && Cn().backend() == Backend::PostgreSQL ? 1 : 0)
            << "the running figures' list written under a step of its own";
        EXPECT_TRUE(daytotals::tableExists(Cn()));
        expectConsistent("after the upgrade");
        // The upgraded company's month totals and running figures are a
        // fresh company's.
        const QString months = QStringLiteral("SELECT * FROM Trn_MonTot ORDER BY Mt_Code, Mt_Date, Mt_BrCd, Mt_Site");
        const QStringList upgraded = rows(Cn(), months);
        EXPECT_FALSE(upgraded.isEmpty());
        // Rebuilding must change nothing: the month rows the upgrade wrote are the ones a rebuild
        // writes.
        daytotals::rebuild(Cn());
        EXPECT_EQ(rows(Cn(), months), upgraded);
        // PostgreSQL's pg_class holds the names in lower case.
        const QString gone = Cn().backend() == Backend::SQLite
            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('Trn_WkTot', 'Trn_DayTot_ByDate', 'Trn_MtdTot')")
            : QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relname IN ('trn_wktot', 'trn_daytot_bydate', 'trn_mtdtot')");
        EXPECT_EQ(Cn().scalar(gone).toInt(), 0)
            << "the week totals, the day totals' date index and the running totals in rows a day are dropped";
        if (Cn().backend() == Backend::PostgreSQL) {
            // The running figures' list right after the whole figures, no
            // column of theirs left, not even a dropped one.
            EXPECT_EQ(rows(Cn(), QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = 'trn_montot'::regclass "
                                                "AND attnum > 0 ORDER BY attnum")),
                      QStringList({"mt_code", "mt_date", "mt_brcd", "mt_site", "mt_dr", "mt_cr", "mt_count", "mt_run"}));
        }
        // The same number of ledgers, and each one's four figures, as before the step back.
        for (size_t i = 0; i < figures.size(); ++i) {
            const auto now = Acc::GetPeriodBalances(periods[i].first, periods[i].second, Acc::AllBranches);
            ASSERT_EQ(now.size(), figures[i].size());
            for (const auto& [code, b] : figures[i]) {
                SCOPED_TRACE(code.toStdString());
                EXPECT_EQ(now.at(code).opBalDr, b.opBalDr);
                EXPECT_EQ(now.at(code).opBalCr, b.opBalCr);
                EXPECT_EQ(now.at(code).periodDr, b.periodDr);
                EXPECT_EQ(now.at(code).periodCr, b.periodCr);
            }
        }
        // A posting after the upgrade must keep the totals exact, which needs the triggers the
        // upgrade made again.
        postVoucher();  // the triggers are back
        expectConsistent("after a posting");
    }
}

// A posting whose date text carries a time (as an UPDATE typed into the SQL
// console may leave it on SQLite) counts in its day, its week and its month
// alike, so a period of one day finds it as the month does; a company whose
// day totals were kept under such a text has them merged into the day's row
// by the upgrade.
TEST_F(LedgerDayTotalsTest, APostingDatedWithATimeCountsInItsDayWeekAndMonthAlike)
{
    // On SQLite a date is text and may carry a time; PostgreSQL does not let it.
    if (Cn().backend() != Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL keeps dates as days";
    const QString cash = Codes[0], sales = Codes[4];
    // Raw 1234570000 is 123,457.00, by the comment's reading of ten-thousandths.
    post(Cn(), 1, QDate(2025, 10, 9), cash, sales, 1234570000);  // 123,457.00
    post(Cn(), 2, QDate(2025, 10, 9), cash, sales, 10000);
    post(Cn(), 3, QDate(2025, 10, 10), cash, sales, 5000);
    // Written straight into Trn_Mst with a time, with the triggers live.
    Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Date = '2025-10-09 10:00:00' WHERE Trn_RefNo = 1"));

    const auto expectCounted = [&](const char* when) {
        SCOPED_TRACE(when);
        expectConsistent(when);
        // The day alone: 1234570000 + 10000 = 1234580000. Its week, its month and the days from it
        // to the year's end add the 10th's 5000, giving 1234585000.
        const struct {
            const char* what;
            QDate from, to;
            qint64 debits;
        } periods[] = {
            {"the day alone", {2025, 10, 9}, {2025, 10, 9}, 1234580000},
            {"its week", {2025, 10, 8}, {2025, 10, 14}, 1234585000},
            {"its month", {2025, 10, 1}, {2025, 10, 31}, 1234585000},
            {"the year up to the day", YearFrom, {2025, 10, 9}, 1234580000},
            {"from the day to the year's end", {2025, 10, 9}, YearTo, 1234585000},
            {"the day after", {2025, 10, 10}, {2025, 10, 10}, 5000},
        };
        for (const auto& p : periods) {
            SCOPED_TRACE(p.what);
            const Decimal want = Decimal::fromRaw(p.debits);
            EXPECT_EQ(Acc::GetPeriodBalances(p.from, p.to, 1).at(cash).periodDr, want);
            EXPECT_EQ(Acc::GetClBal(cash, p.from, p.to, 1), want);
            EXPECT_EQ(-Acc::GetClBal(sales, p.from, p.to, 1), want);
        }
        // The closing balance as on the 9th, less cash's net branch-1 opening, leaves that day's
        // debits, 1234580000, since cash has no credits here.
        EXPECT_EQ(Acc::GetClBalAsOn(cash, QDate(2025, 10, 9), 1) - Oracle::openings(cash, 1).first
                      + Oracle::openings(cash, 1).second,
                  Decimal::fromRaw(1234580000));
    };
    expectCounted("as written");

    // The day totals as the triggers kept them before: under the date's
    // whole text, the month and the week under its day.
    dropTriggers();
    Cn().exec(QStringLiteral("DELETE FROM Trn_DayTot"));
    Cn().exec(QStringLiteral(
        "INSERT INTO Trn_DayTot SELECT c, d, b, s, SUM(dr), SUM(cr), SUM(n) FROM ("
        "SELECT Trn_DCode AS c, Trn_Date AS d, Trn_BrCd AS b, COALESCE(Trn_Site, 0) AS s, Trn_Amt AS dr, 0 AS cr, 1 AS n "
        "FROM Trn_Mst UNION ALL SELECT Trn_CCode, Trn_Date, Trn_BrCd, COALESCE(Trn_Site, 0), 0, Trn_Amt, 1 FROM Trn_Mst) x "
        "GROUP BY c, d, b, s"));
    ASSERT_EQ(rows(Cn(), QStringLiteral("SELECT Dt_Date FROM Trn_DayTot WHERE Dt_Code = ? ORDER BY Dt_Date"), {cash}),
              (QStringList{QStringLiteral("2025-10-09"), QStringLiteral("2025-10-09 10:00:00"),
                           QStringLiteral("2025-10-10")}));
    // One version below schema::Version, so that upgradeIfNeeded has a step to run.
    Cn().exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = ?"), {schema::Version - 1});
    Cn().close();
    reopen();
    schema::upgradeIfNeeded(Cn(), schema::Kind::CompanyBooks);
    // The two rows of the 9th are now one: 1234570000 + 10000 = 1234580000 with a count of 2.
    EXPECT_EQ(rows(Cn(), QStringLiteral("SELECT Dt_Date, Dt_Dr, Dt_Count FROM Trn_DayTot WHERE Dt_Code = ? ORDER BY Dt_Date"),
                   {cash}),
              (QStringList{QStringLiteral("2025-10-09|1234580000|2"), QStringLiteral("2025-10-10|5000|1")}));
    expectCounted("upgraded");
    // The time here is in the T form; its posting is then deleted, and the counts must come back
    // to those before it.
    post(Cn(), 4, QDate(2025, 10, 9), cash, sales, 1);
    Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Date = '2025-10-09T23:59:59' WHERE Trn_RefNo = 4"));
    Cn().exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo = 4"));
    expectCounted("after a posting moved to a time and deleted");
}

// Every list of postings that asks for a day or a period finds a posting
// whose date text carries a time on its day, as the totals count it: the
// books' postings, the branch check, the contra search, the postings chosen
// for deletion and the global entry's posting days.
TEST_F(LedgerDayTotalsTest, EveryListOfADaysPostingsFindsAPostingDatedWithATime)
{
    if (Cn().backend() != Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL keeps dates as days";
    const QString cash = Codes[0], sales = Codes[4];
    const QDate day(2025, 10, 9);
    // Postings on the 8th, 9th, 9th and 10th for 100, 200, 300 and 400.
    post(Cn(), 1, day.addDays(-1), cash, sales, 100);
    post(Cn(), 2, day, cash, sales, 200);
    post(Cn(), 3, day, cash, sales, 300);
    post(Cn(), 4, day.addDays(1), cash, sales, 400);
    // A contra of the login's branch and books, later given a time.
    Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Type = ?, Trn_BrCd = ?, Trn_Fs = ? WHERE Trn_RefNo = 3"),
              {QString::fromLatin1(kinds::Contra.letter), QString::number(BranchCode), TrnFs});
    // Ref 3 is given its time after being made a contra, so each list below must find it on the
    // 9th by its date text.
    Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Date = '2025-10-09 10:00:00' WHERE Trn_RefNo = 3"));

    // Joins the refNo of each found item with commas, for any list whose items have refNo.
    const auto refNos = [](const auto& found) {
        QStringList out;
        for (const auto& f : found)
            out << QString::number(f.refNo);
        return out.join(u',');
    };
    QStringList days;
    // From the 8th to the 9th. The 9th's two postings, one dated with a time, are to give the day
    // once.
    for (const QDate& d : GblTrn::PostingDays(Cn(), day.addDays(-1), day))
        days << d.toString(Qt::ISODate);
    // The lists are taken before any comparison. The expected refs are 2 and 3 on the day, 1 to 3
    // from the day before, ref 3 alone as the contra, and the 8th and 9th as posting days.
    const struct {
        const char* what;
        QString found, expected;
    } lists[] = {
        {"the day's postings", refNos(books::periodPostings(day, day, 1)), QStringLiteral("2,3")},
        {"the postings up to the day", refNos(books::periodPostings(day.addDays(-1), day, 1)), QStringLiteral("1,2,3")},
        {"the contras of the day", refNos(SearchContras(Cn(), day)), QStringLiteral("3")},
        {"the postings chosen for deletion",
         refNos(ChoosePostings(Cn(), {cash, day, day, DeletionCondition::Side::All, {}, {}})), QStringLiteral("2,3")},
        {"the global entry's posting days", days.join(u','), QStringLiteral("2025-10-08,2025-10-09")},
    };
    for (const auto& l : lists)
        EXPECT_EQ(l.found, l.expected) << l.what;

    // With ref 2 gone, only ref 3, the posting dated with a time, is left on the day, so the
    // branch check must find that one.
    Cn().exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo = 2"));
    EXPECT_TRUE(books::anyPosting(day, day, 1)) << "a posting of the day found for the branch check";
    expectConsistent("after the lists");
}
