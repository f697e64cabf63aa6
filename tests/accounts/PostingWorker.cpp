// One workstation for the reliability tests. It opens the company named on
// its command line and posts a stream of documents through AccTran, printing
// "<document number> <first posting number>" after each commit. Its
// workstation name comes from KOVRA_HOST.
//
//   kovra_posting_worker --backend sqlite|postgres --data DIR [--pg-host H --pg-port P --pg-user U --prefix X]
//                        --company CODE --kind cash|sameday|bill|purge|change|compound --first N --count N
//
// "sameday" posts cash vouchers all on one day; "purge" deletes every posting
// of the party ledger in one transaction, printing the count before each;
// "change" saves a new cash voucher of the party and then changes the last
// few vouchers as the voucher screen does, `count` times, printing "saved"
// or the refusal's words after each. A refusal is one the clerk may be told
// (the voucher changed or deleted meanwhile); any other failure, or the
// server's own text, ends the worker with code 3. "compound" saves a new
// compound entry of the cash head on its own day (the day `first` days on)
// and then changes it as the screen does, `count` times, printing "saved"
// after each change; any failure ends it with code 3.

#include "AccTran.h"
#include "CeBp.h"
#include "TranDeletion.h"
#include "VoucherRecord.h"
#include "LoginState.h"
#include "Seams.h"
#include "WorkerArgs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <cstdio>

using namespace kovra;

namespace {

// A cash voucher of the party for `amount`, saved new or changed as opened.
void saveVoucher(int no, int amount, const OpenedDocument& opened = {})
{
    Recpay v;
    AccTran t;
    if (no != 0) {
        v.refNo = no;
        if (!v.load())
            return;
        t.TrnRefNo = v.postingRefNo(no);
    }
    v.amt = Decimal(amount);
    v.date = QDate(2026, 4, 1).addDays(amount % 300);
    v.dCode = CashAcCode;
    v.cCode = QStringLiteral("13200001");
    t.TrnDate = v.date;
    t.TrnDCode = v.dCode;
    t.TrnCCode = v.cCode;
    t.TrnAmt = v.amt;
    t.TrnFS = TrnFs;
    t.TrnBrCd = QStringLiteral("1");
    t.TrnUser = 1;
    v.saveWithPosting(t, no == 0, opened);
}

// The refusals a clerk may hear when another workstation got there first.
bool clerksRefusal(const DbError& e)
{
    return e.sqlState().isEmpty() && !e.text().contains(QLatin1String("ERROR"))
        && (e.text().contains(QLatin1String("no longer exists")) || e.text().contains(QLatin1String("changed on another")));
}

int changeVouchers(int cycles)
{
    QElapsedTimer clock;
    clock.start();
    for (int cycle = 0; cycle < cycles && clock.elapsed() < 90000; ++cycle) {
        saveVoucher(0, 100 + cycle);
        QList<int> last;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Rp_RefNo FROM RecPay_Trn ORDER BY Rp_RefNo DESC LIMIT 4"));
        while (q.next())
            last << q.value(0).toInt();
        for (int no : last) {
            try {
                saveVoucher(no, 1000 + cycle, Recpay().open(no));
                test::tellSaved();
            } catch (const DbError& e) {
                if (!clerksRefusal(e))
                    return test::tellFailed(e);
                std::printf("%s\n", qPrintable(e.text()));
                std::fflush(stdout);
            }
        }
    }
    return 0;
}

int compoundEntries(int first, int cycles)
{
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const QDate day = QDate(2026, 4, 1).addDays(first + cycle);
        auto rows = [](int amount) {
            std::vector<CompoundLine> r(2);
            r[0].acCode = QStringLiteral("13200001");
            r[0].credit = Decimal(amount);
            r[1].acCode = QStringLiteral("26300001");
            r[1].debit = Decimal(amount + 1);
            return r;
        };
        try {
            SaveCompoundEntry(Cn(), CashAcCode, QStringLiteral("CASH"), day, rows(100 + cycle));
            std::vector<CeBp> lines;
            const ShownCompoundEntry shown = showCompoundEntry(Cn(), CashAcCode, day, BranchCode, day.toString(), lines);
            SaveCompoundEntry(Cn(), CashAcCode, QStringLiteral("CASH"), day, rows(200 + cycle), shown);
            test::tellSaved();
        } catch (const DbError& e) {
            return test::tellFailed(e);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QMap<QString, QString> arg = test::workerOptions(app.arguments());
    const ConnectionSettings s = test::workerSettings(arg);
    const QString kind = arg.value(QStringLiteral("kind"));
    const bool bills = kind == u"bill";
    const int first = arg.value(QStringLiteral("first")).toInt();
    const int count = arg.value(QStringLiteral("count")).toInt();

    try {
        Cn().open(s, arg.value(QStringLiteral("company")));
        if (kind == u"purge") {
            DeletionCondition all{QStringLiteral("13200001"), QDate(2000, 1, 1), QDate(2100, 1, 1)};
            DeletePostings(Cn(), ChoosePostings(Cn(), all), [](int n) {
                std::printf("%d\n", n);
                std::fflush(stdout);
            });
            return 0;
        }
        if (kind == u"change")
            return changeVouchers(count);
        if (kind == u"compound")
            return compoundEntries(first, count);
        const QString host = seams::workstation().hostName();
        for (int no = first; no < first + count; ++no) {
            AccTran t;
            t.TrnDate = QDate(2026, 4, 1).addDays(kind == u"sameday" ? 0 : no % 365);
            t.TrnUser = 1;
            t.TrnFS = TrnFs;
            t.TrnBrCd = QStringLiteral("1");
            t.TrnTrnNo = no;
            t.TrsNarr1 = host + u' ' + QString::number(no);
            int firstPosting = 0;
            if (bills) {
                // Three postings (cash part, credit part, a salesman's
                // commission), with no transaction of the caller around them.
                t.PostSales(true, Decimal(300), Decimal(700), no, QStringLiteral("13200001"),
                            QStringLiteral("47100001"), Decimal(50), QString(), Decimal());
                firstPosting = t.TrnRefNo - 2;
            } else {
                // As the cash screen: the voucher's save inside its own transaction.
                WriteTransaction tx(Cn());
                t.TrnDCode = CashAcCode;
                t.TrnCCode = QStringLiteral("13200001");
                t.TrnAmt = Decimal(no);
                t.SaveRecAndPmt(true);
                firstPosting = t.TrnRefNo;
                tx.commit();
            }
            std::printf("%d %d\n", no, firstPosting);
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
