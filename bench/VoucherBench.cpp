// A cash voucher saved through the cash screen's Save, in a company of
// generated postings (offscreen, with messages answered by a script):
//
// - BM_CashScreenSave: the whole of Save as the clerk waits for it: the
//   checks, the voucher row and its posting in one durable transaction, the
//   entry cleared and the screen back in Add with the cash balance shown again;
// - BM_CashVoucherWrite: the write step alone, the voucher with its posting
//   (VoucherRecord::saveWithPosting, which Save calls);
// - BM_CashScreenAdd: the screen's return to Add, which ends every Save.
//
//   KOVRA_BENCH_COMPANY=BENCH kovra-bench-voucher [--home DIR] [benchmark flags]
//
// The company must have been generated (kovra-gen, bench/run.sh); the back
// end comes from the connection settings. The vouchers and postings written are
// deleted again at the end.

#include "BenchCompany.h"
#include "FrmRecAndPmt.h"
#include "GridRoutines.h"
#include "Latency.h"
#include "LoginState.h"
#include "Seams.h"
#include "TextFormat.h"
#include "VoucherRecord.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace kovra;

namespace {

ConnectionSettings gSettings;
QString gCompany;
const QString kParty = QStringLiteral("13200001");
const QDate kDay(2026, 3, 31);  // the last day of the generated year

using bench::timed;

void BM_CashScreenSave(benchmark::State& state)
{
    auto prompt = std::make_shared<ScriptedPrompt>();
    seams::setPrompt(prompt);
    FrmRecAndPmt screen;
    screen.show();
    auto* grid = screen.findChild<QTableWidget*>(QStringLiteral("MsfRP"));
    auto* save = screen.findChild<QPushButton*>(QStringLiteral("CmdSave"));
    timed(
        state,
        [&](int i) {
        prompt->messages.clear();
        SetFlexText(grid, 1, RecPayScreen::ColDate, kDay.toString(QStringLiteral("dd/MM/yyyy")));
        SetFlexText(grid, 1, RecPayScreen::ColLedger, QStringLiteral("PARTY"));
        SetFlexText(grid, 1, RecPayScreen::ColAcCode, kParty);
        SetFlexText(grid, 1, i % 2 ? RecPayScreen::ColPayment : RecPayScreen::ColReceipt,
                    FormatAmount(Decimal(100 + i % 900)));
        },
        [&](int) { save->click(); });
    if (prompt->lastText() != u"Saved Succesfully")
        state.SkipWithError(("the save said: " + prompt->lastText()).toStdString().c_str());
    screen.close();
}

// What Save spends on its return to Add: the company settings read again and
// the cash balance (the ledger with the most postings) summed again.
void BM_CashScreenAdd(benchmark::State& state)
{
    FrmRecAndPmt screen;
    screen.show();
    auto* add = screen.findChild<QPushButton*>(QStringLiteral("CmdAdd"));
    timed(state, [](int) {}, [&](int) { add->click(); });
    screen.close();
}

void BM_CashVoucherWrite(benchmark::State& state)
{
    timed(state, [](int) {}, [](int i) {
        Recpay voucher;
        voucher.RpAmt = Decimal(100 + i % 900);
        voucher.RpDate = kDay;
        voucher.RpDCode = kParty;
        voucher.RpCCode = CashAcCode;
        voucher.RpSite = 1;
        voucher.RpBranch = BranchCode;
        AccTran posting;
        posting.TrnDCode = voucher.RpDCode;
        posting.TrnCCode = voucher.RpCCode;
        posting.TrnAmt = voucher.RpAmt;
        posting.TrnDate = kDay;
        posting.TrnType = QStringLiteral("C");
        posting.TrnFS = TrnFs;
        posting.TrnBrCd = QStringLiteral("1");
        posting.TrsNarr1 = QStringLiteral("RECEIVED WITH THANKS");
        voucher.saveWithPosting(posting, true);
    });
}

BENCHMARK(BM_CashScreenSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_CashScreenAdd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CashVoucherWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

qint64 largest(const char* sql) { return Cn().scalar(QLatin1String(sql)).toLongLong(); }

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString homeDir;
    if (const int rc = bench::readBenchmarkCommandLine(argc, argv, homeDir); rc >= 0)
        return rc;
    try {
        bench::ToolHome home(homeDir);
        gSettings = ConnectionSettings::load();
        gCompany = bench::ensureBenchCompany(gSettings, QDate(2025, 4, 1));
        Cn().open(gSettings, gCompany);
        InitGlobals();
        LoadAccSetup();
        FinYearFrom = QDate(2025, 4, 1);
        FinYearTo = QDate(2026, 3, 31);
        AudLockDate = QDate();
        const qint64 postingsBefore = largest("SELECT COALESCE(MAX(Trn_RefNo), 0) FROM Trn_Mst");
        const qint64 vouchersBefore = largest("SELECT COALESCE(MAX(Rp_RefNo), 0) FROM RecPay_Trn");
        benchmark::AddCustomContext("backend", gSettings.backend == Backend::PostgreSQL ? "PostgreSQL" : "SQLite");
        benchmark::AddCustomContext("company", gCompany.toStdString());
        benchmark::AddCustomContext("postings",
                                    Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toString().toStdString());
        benchmark::RunSpecifiedBenchmarks();

        WriteTransaction tx(Cn());
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_RefNo > ?"), {postingsBefore});
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo > ?"), {postingsBefore});
        Cn().exec(QStringLiteral("DELETE FROM RecPay_Trn WHERE Rp_RefNo > ?"), {vouchersBefore});
        tx.commit();
        Cn().close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
