// The sales screen's print-outs: the saved bill in its preview, and the bill
// on the screen as fixed-width text.
#include "FrmSales.h"

#include "BillGrid.h"
#include "Database.h"
#include "FrmViewReport.h"
#include "Launcher.h"
#include "RegSettings.h"
#include "SalesBillLayouts.h"
#include "Seams.h"
#include "TextReport.h"

#include <QLineEdit>

namespace kovra {

namespace {

// The bill is saved by now: a preview that cannot be shown is told, not thrown.
void showSaved(const Sales& bill, const QString& layoutName)
{
    try {
        sales::showSalesBill(Cn(), bill, layoutName);
    } catch (const std::exception& e) {
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
    }
}

}  // namespace

void FrmSales::createWindowsBill() { showSaved(record_, sales::invoiceLayoutFor(record_.StFs)); }

void FrmSales::createWindowsEstimate() { showSaved(record_, QString::fromLatin1(sales::EstimateLayout)); }

void FrmSales::ShowReportDetails(const QString& layoutName, report::ReportValues& values, const QString& heading)
{
    sales::ShowReportDetails(layoutName, values, heading);
}

std::vector<sales::TextBillLine> FrmSales::textLines() const
{
    std::vector<sales::TextBillLine> lines;
    for (const int r : lineRows(*grid_, columnsOf<FrmSales>()))
        lines.push_back({QString::number(lines.size() + 1), grid_->text(r, ColItemCode), grid_->text(r, ColItemName),
                         grid_->text(r, ColRate), grid_->text(r, ColBag), grid_->text(r, ColQty),
                         grid_->text(r, ColTaxPer), grid_->text(r, ColDisAmt), grid_->text(r, ColGross),
                         grid_->text(r, ColTaxAmt), grid_->text(r, ColTotal)});
    return lines;
}

void FrmSales::CreateBill()
{
    sales::TextInvoice bill;
    bill.series = record_.StFs;
    bill.billNo = record_.StInvNo;
    bill.billDate = boxText("MedBillDate");
    bill.clientName = boxText("TxtClientName");
    bill.place = boxText("TxtPlace");
    bill.clientAdd2 = ClientAdd2;
    bill.tin = boxText("TxtTin");
    bill.lines = textLines();
    bill.gross = boxText("TxtGross");
    bill.taxAmount = boxText("TxtTaxAmount");
    bill.cess = boxText("TxtCess");
    bill.discount = boxText("TxtDiscount");
    bill.coolie = boxText("TxtCoolie");
    bill.freight = boxText("TxtFright");
    bill.roundOff = boxText("TxtRountOff");
    bill.netTotal = boxText("TxtNetTotal");
    billtext::writeBillFile(QString::fromLatin1(sales::TextInvoiceFile), sales::textInvoiceLines(bill));
    RptWidth = 80;
    FrmViewReport::open();
}

void FrmSales::CreateEstimate()
{
    const QString path = billtext::writeBillFile(
        QString::fromLatin1(sales::EstimateFile),
        billtext::noteLines(sales::estimateNote(
            record_.StInvNo, record_.StDate, textLines(), boxText("TxtTotal"), boxText("TxtDiscount"), boxText("TxtNetTotal"),
            {boxText("TxtCess"), boxText("TxtCoolie"), boxText("TxtFright"), boxText("TxtRountOff")})));
    // The estimate goes to the workstation's own printing program when one is
    // set, started without a shell with the file as its one argument.
    const QString command =
        RegSettings::value(RegSettings::AccSetupKey + QStringLiteral("SalesBillCommand")).toString().trimmed();
    if (command.isEmpty()) {
        RptWidth = 80;
        FrmViewReport::open();
        return;
    }
    StartProgram(command, {path}, QStringLiteral("Cannot start ") + command);
}

}  // namespace kovra
