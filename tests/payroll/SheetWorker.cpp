// One workstation saving new attendance sheets, leave sheets and muster days,
// for the test of workstations saving at once. Every line it writes names the
// workstation, and a sheet of save n has n lines. Prints
// "<kind> <key> <lines>" after each commit.
//
//   kovra_sheet_worker --backend sqlite|postgres --data DIR [...] --company CODE --tag TAG --count N

#include "Attn.h"
#include "IoTrn.h"
#include "Leave.h"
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
            // One sheet a date (and site): each workstation's sheets on dates of its own.
            const QDate day = QDate(2026, 4, 1).addDays(n + 100 * tag.mid(2).toInt());
            Attn a;
            a.AttDate = a.AttEntryDate = day;
            a.AttBranch = 1;
            std::vector<AttnLine> attn(n, AttnLine{tag, Decimal(1), {}, {}, {}, Decimal(100), Decimal(4), "D", 0});
            std::printf("attn %d %d\n", a.SaveSheet(true, attn), n);

            Leave l;
            l.LvtDate = l.LvtEntryDate = day;
            l.LvtBranch = 1;
            l.LvtSite = 1;
            std::vector<LeaveLine> leave(n, LeaveLine{tag, Decimal(1), Decimal(2500), "M", {}});
            std::printf("leave %d %d\n", l.SaveSheet(true, leave), n);

            IoTrn io;
            std::vector<IoLine> rows;
            for (int i = 1; i <= n; ++i)
                rows.push_back(IoLine{tag, "09:00:00", "17:00:00", {}, i, 0, 0});
            if (const auto refused = io.SaveDay(0, day, day.toString(u"MMMM"), rows)) {
                std::fprintf(stderr, "refused: %s\n", qPrintable(*refused));
                return 1;
            }
            std::printf("io 0 %d\n", n);
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
