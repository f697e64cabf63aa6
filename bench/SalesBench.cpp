// One sales bill of 3 or 30 lines through the sales screen's save routine
// (SaveSalesBill: number drawn under the lock, header, lines, filler lines
// and posting in one durable transaction), in a generated company with its
// sales bills (about 100,000 for 1,000,000 postings). Half the bills go to a
// client, half are cash sales; every fourth is a tax invoice.
//
//   KOVRA_BENCH_COMPANY=BENCH1000000 kovra-bench-sales [--home DIR] [benchmark flags]
//
// The company is generated first when it does not exist (BenchCompany.h).
// The bills and postings written are deleted again at the end.

#include "BenchCompany.h"
#include "Latency.h"
#include "SalesBill.h"

#include <QCoreApplication>

using namespace kovra;

namespace {

void BM_SalesBillSave(benchmark::State& state)
{
    const int lines = int(state.range(0)), day = int(state.range(1));
    const QString client = Cn().scalar(QStringLiteral("SELECT MIN(Cl_AcCode) FROM Client_Mst")).toString();
    Sales record;
    bench::timed(
        state, [](int) {},
        [&](int i) {
            SalesBillInput in;
            in.typedType = QStringLiteral("B");
            in.tin = i % 4 == 0 ? QStringLiteral("TIN") : QString();
            in.date = QDate(2026, 3, day);
            in.clientAcCode = i % 2 ? client : QString();
            in.clientName = i % 2 ? QStringLiteral("PARTY") : QStringLiteral("CASH");
            Decimal gross, tax;
            for (int l = 1; l <= lines; ++l) {
                SalesBillLine line;
                line.slNo = l;
                line.itCd = 1 + (i * 3 + l) % 500;
                line.itemCode = QString::number(10000 + line.itCd);
                line.name = QStringLiteral("ITEM");
                line.rate = Decimal(105);
                line.qty = Decimal(1 + l);
                line.taxPer = Decimal(5);
                line.gross = Decimal(100 * (1 + l));
                line.tax = Decimal(5 * (1 + l));
                gross += line.gross;
                tax += line.tax;
                in.lines.push_back(line);
            }
            in.gross = in.gross4 = gross;
            in.taxAmount = in.ipt4 = tax;
            in.netTotal = gross + tax;
            if (!SaveSalesBill(Cn(), record, in).saved)
                state.SkipWithError("the save was refused");
        });
}

// Lines and the day of March: the month's first day keeps the most running
// totals of the month.
BENCHMARK(BM_SalesBillSave)->ArgNames({"lines", "day"})->Args({3, 31})->Args({30, 1})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

qint64 largest(const char* sql) { return Cn().scalar(QLatin1String(sql)).toLongLong(); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString homeDir;
    if (const int rc = bench::readBenchmarkCommandLine(argc, argv, homeDir); rc >= 0)
        return rc;
    try {
        bench::ToolHome home(homeDir);
        bench::openBenchCompany(QDate(2025, 4, 1));
        benchmark::AddCustomContext("sales bills",
                                    Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")).toString().toStdString());
        const qint64 postingsBefore = largest("SELECT COALESCE(MAX(Trn_RefNo), 0) FROM Trn_Mst");
        const qint64 billsBefore = largest("SELECT COALESCE(MAX(St_Refno), 0) FROM Sls_Trn");
        const qint64 linesBefore = largest("SELECT COALESCE(MAX(ss_index), 0) FROM Sls_Sub");
        benchmark::RunSpecifiedBenchmarks();

        WriteTransaction tx(Cn());
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_RefNo > ?"), {postingsBefore});
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo > ?"), {postingsBefore});
        Cn().exec(QStringLiteral("DELETE FROM Trn_Nos WHERE Trn_RefNo > ?"), {postingsBefore});
        Cn().exec(QStringLiteral("DELETE FROM Sls_Sub WHERE ss_index > ?"), {linesBefore});
        Cn().exec(QStringLiteral("DELETE FROM Sls_Trn WHERE St_Refno > ?"), {billsBefore});
        tx.commit();
        Cn().close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
