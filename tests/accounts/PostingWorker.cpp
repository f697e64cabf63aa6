// One workstation for the reliability tests. It opens the company named on
// its command line and posts a stream of documents through AccTran, printing
// "<document number> <first posting number>" after each commit. Its
// workstation name comes from KOVRA_HOST.
//
//   kovra_posting_worker --backend sqlite|postgres --data DIR [--pg-host H --pg-port P --pg-user U --prefix X]
//                        --company CODE --kind cash|sameday|bill|purge --first N --count N
//
// "sameday" posts cash vouchers all on one day; "purge" deletes every posting
// of the party ledger in one transaction, printing the count before each.

#include "AccTran.h"
#include "TranDeletion.h"
#include "LoginState.h"
#include "Seams.h"
#include "WorkerArgs.h"

#include <QCoreApplication>
#include <QMap>
#include <cstdio>

using namespace kovra;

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
