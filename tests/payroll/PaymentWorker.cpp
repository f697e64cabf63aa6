// One workstation saving new pay runs, salary payments and advance entries,
// for the test of workstations saving at once. Every line it writes names the
// workstation, and the save n has n lines.
//
//   kovra_payment_worker --backend sqlite|postgres --data DIR [...] --company CODE --tag TAG --count N

#include "Advance.h"
#include "Database.h"
#include "Payment.h"
#include "Salary.h"
#include "Seams.h"
#include "WorkerArgs.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kovra;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QMap<QString, QString> arg = test::workerOptions(app.arguments());
    const QString tag = arg.value(QStringLiteral("tag"));
    const int count = arg.value(QStringLiteral("count")).toInt();
    seams::setPrompt(std::make_shared<ScriptedPrompt>());
    try {
        Cn().open(test::workerSettings(arg), arg.value(QStringLiteral("company")));
        for (int n = 1; n <= count; ++n) {
            const QDate day = QDate(2024, 12, 1).addDays(n);
            {
                // A pay run and its records, as one save.
                WriteTransaction tx(Cn());
                Payment p;
                p.PtMonth = p.PsMonth = QStringLiteral("December");
                p.PtYear = p.PsYear = QStringLiteral("2024");
                p.SavePayTrn();
                for (int i = 1; i <= n; ++i) {
                    p.PsPRefNo = i;
                    p.PsCode = tag;
                    p.PsBasic = Decimal(1000);
                    p.SavePaySub();
                }
                tx.commit();
            }
            std::vector<SalaryLine> paid(n);
            std::vector<AdvanceLine> advances(n);
            for (int i = 0; i < n; ++i) {
                paid[i].code = advances[i].code = tag;
                paid[i].paid = advances[i].salAdv = Decimal(100);
            }
            Salary s;
            if (!s.SavePayment(0, day, QStringLiteral("2024"), QStringLiteral("December"), paid))
                return 1;
            Advance a;
            if (!a.SaveEntry(0, day, QStringLiteral("December"), QStringLiteral("2024"), advances))
                return 1;
            std::printf("saved %d\n", n);
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
