// One workstation for the billing concurrency test. It opens the company
// named on its command line and saves a stream of documents of one kind,
// each in its own transaction, printing "<reference> <series> <number>"
// after each commit. Its workstation name comes from KOVRA_HOST.
//
//   kovra_billing_worker --backend sqlite|postgres --data DIR [--pg-host H --pg-port P --pg-user U --prefix X]
//                        --company CODE --kind sales|damage|purchase|salesbill|purchasebill --count N [--reverse 1] [--rewrite 1]
//
// "salesbill" saves whole bills as the sales screen does (lines, filler
// lines and posting in one transaction), tax invoices and bills in turn.
// "purchasebill" saves whole purchase bills of items 1, 2 and 3 as the
// purchase screen does (lines, the items' rates, postings), the lines in
// the opposite order with --reverse; with --rewrite the first bill is
// saved and then modified over and over, as its screen's Modify does.

#include "Damage.h"
#include "Purchase.h"
#include "PurchaseBill.h"
#include "Sales.h"
#include "SalesBill.h"
#include "Seams.h"
#include "WorkerArgs.h"

#include <QCoreApplication>
#include <QMap>
#include <cstdio>
#include <stdexcept>

using namespace kovra;

namespace {
constexpr int LinesPerBill = 3;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QMap<QString, QString> arg = test::workerOptions(app.arguments());
    const ConnectionSettings s = test::workerSettings(arg);
    const QString kind = arg.value(QStringLiteral("kind"));
    const int count = arg.value(QStringLiteral("count")).toInt();

    try {
        Cn().open(s, arg.value(QStringLiteral("company")));
        const QString host = seams::workstation().hostName();
        Sales sales;
        Damage damage;
        for (int i = 0; i < count; ++i) {
            // Every line names its workstation and document, so the test can
            // tell whether it sits under its own header.
            const QString tag = host + u'/' + QString::number(i);
            int ref = 0;
            QString series, number;
            if (kind == u"purchasebill") {
                static int firstRefNo = 0;
                PurchaseBillInput in;
                in.modify = arg.value(QStringLiteral("rewrite")) == u"1" && firstRefNo != 0;
                in.loadedRefNo = in.modify ? firstRefNo : 0;
                in.billNo = QString::number(in.modify ? 1 : i + 1);
                in.supplierName = tag;
                in.clientAcCode = QStringLiteral("20300001");
                in.date = QDate(2026, 4, 1);
                for (int l = 1; l <= LinesPerBill; ++l) {
                    PurchaseBillLine line;
                    line.slNo = l;
                    line.itCd = arg.value(QStringLiteral("reverse")) == u"1" ? LinesPerBill + 1 - l : l;
                    line.name = tag;
                    line.qty = Decimal(1);
                    line.rate = line.gross = Decimal(10 + i);
                    in.lines.push_back(line);
                }
                in.gross = in.gross0 = in.netTotal = in.creditAmount = Decimal((10 + i) * LinesPerBill);
                Purchase bill;
                const PurchaseBillSaved saved = SavePurchaseBill(Cn(), bill, in);
                if (!saved.refusal.isEmpty())
                    throw std::runtime_error(saved.refusal.toStdString());
                if (firstRefNo == 0)
                    firstRefNo = saved.refNo;
                std::printf("%d F %s\n", saved.refNo, qPrintable(in.billNo));
                std::fflush(stdout);
                continue;
            }
            if (kind == u"salesbill") {
                SalesBillInput in;
                in.typedType = QStringLiteral("B");
                in.tin = i % 2 ? QString() : QStringLiteral("TIN");
                in.date = QDate(2026, 4, 1);
                in.clientName = tag;
                in.clientAcCode = QStringLiteral("20300001");
                for (int l = 1; l <= LinesPerBill; ++l) {
                    SalesBillLine line;
                    line.slNo = l;
                    line.itemCode = QString::number(l);
                    line.itCd = l;
                    line.name = tag;
                    line.rate = Decimal(10);
                    line.qty = Decimal(1);
                    line.gross = Decimal(10);
                    in.lines.push_back(line);
                }
                in.gross = in.gross0 = in.netTotal = Decimal(10 * LinesPerBill);
                const SalesBillSaved saved = SaveSalesBill(Cn(), sales, in);
                std::printf("%d %s %s\n", saved.refNo, qPrintable(saved.series), qPrintable(saved.billNo));
                std::fflush(stdout);
                continue;
            }
            WriteTransaction tx(Cn());
            if (kind == u"sales") {
                series = i % 2 ? QStringLiteral("B") : QStringLiteral("A");
                number = QString::number(nextSalesBillNo(Cn(), series));
                sales.StRefno = 0;
                sales.StFs = sales.SsFs = series;
                sales.StInvNo = sales.SsInvNo = number;
                sales.StSupName = tag;
                sales.StDate = QDate(2026, 4, 1);
                ref = sales.SaveSalesTrn();
                for (int l = 1; l <= LinesPerBill; ++l) {
                    sales.SsSlNo = l;
                    sales.SsItCd = l;
                    sales.SsName = tag;
                    sales.SaveSalesSub();
                }
            } else if (kind == u"damage") {
                series = i % 2 ? QStringLiteral("B") : QStringLiteral("E");
                number = QString::number(nextDamageNo(Cn(), series));
                damage.DtRefno = 0;
                damage.DtFs = damage.DsFs = series;
                damage.DtInvNo = damage.DsInvNo = number;
                damage.DtSupName = tag;
                damage.DtDate = QDate(2026, 4, 1);
                ref = damage.SaveDamageTrn();
                for (int l = 1; l <= LinesPerBill; ++l) {
                    damage.DsSlNo = l;
                    damage.DsItCd = l;
                    damage.DsName = tag;
                    damage.SaveDamageSub();
                }
            } else {
                Purchase p;
                series = QStringLiteral("F");
                number = QString::number(proposedPurchaseBillNo(Cn()));
                p.PrhFs = p.PrsFs = series;
                p.PrhInvNo = p.PrsInvNo = number;
                p.PrhSupName = tag;
                p.PrhDate = QDate(2026, 4, 1);
                p.SavePrhTrn(true);
                for (int l = 1; l <= LinesPerBill; ++l) {
                    p.PrsSlNo = l;
                    p.PrsItCd = l;
                    p.PrsName = tag;
                    p.SavePrhSub();
                }
                ref = p.PrhRefNo;
            }
            tx.commit();
            std::printf("%d %s %s\n", ref, qPrintable(series), qPrintable(number));
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
