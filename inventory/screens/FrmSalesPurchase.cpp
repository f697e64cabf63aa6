/*
 * Builds two trade-register windows on TradeRegisterWindow: a comparison that writes either an
 * all-parties report or one client's report, and a summary written for the period and
 * ComputerName. In the comparison window a PickedCode ties the client box to Client_Mst, and a
 * PickList fed by GetQuery lists the clients; a pick stores the client and runs that client's
 * report at once. run checks the period first and only then lets the client box decide which
 * report is written. Each report reads the period from the date boxes and hands its writer to
 * showReport.
 */
#include "FrmSalesPurchase.h"

#include "Database.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "MasterScreenParts.h"
#include "SalesPurchaseComparison.h"
#include "SalesPurchaseSummary.h"
#include "Seams.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace kovra {

// ---------------- FrmSalesAndPurchaseComparison ----------------

FrmSalesAndPurchaseComparison::FrmSalesAndPurchaseComparison(QWidget* parent)
    : TradeRegisterWindow(QStringLiteral("FrmSalesAndPurchaseComparison"), QStringLiteral("Sales Purchase Comparision"),
                          parent)
{
    txtClient_ = new QLineEdit(frame_);
    txtClient_->setObjectName(QStringLiteral("TxtClient"));
    txtClient_->setMaxLength(200);
    txtClient_->setMinimumWidth(twipsToPixels(2415));
    addField(QStringLiteral("Client Name"), txtClient_, "LblClient");
    txtClient_->installEventFilter(this);
    // Names typed in the box are looked up in Cl_Name, and the code kept for the client is
    // Cl_AcCode.
    client_ = PickedCode(txtClient_, PickedCode::namedIn(QStringLiteral("Client_Mst"), QStringLiteral("Cl_AcCode"),
                                                         QStringLiteral("Cl_Name")));

    fraList_ = new PickList(QString(), *this, this);
    fraList_->stayInFirstColumn = true;
    connect(fraList_, &PickList::picked, this, &FrmSalesAndPurchaseComparison::clientPicked);
    // However the list closes, focus goes back to the From date.
    connect(fraList_, &PickList::closed, this, [this] { medFromDate()->setFocus(); });
    finish(medFromDate());
    // The client box follows the To date in tab order.
    setTabOrder(medToDate(), txtClient_);
    // Fixed, and wide enough for the widened client list at its place.
    setFixedSize(QSize(twipsToPixels(960 + 6815 + 120), twipsToPixels(3825)).expandedTo(minimumSizeHint()));
}

ListQuery FrmSalesAndPurchaseComparison::GetQuery()
{
    // Only the name shows; the account code is the third column.
    SetListWidths(fraList_->grid(), {5750, 0, 0});
    // The text typed in the list narrows it by a prefix of Cl_Name.
    return PrefixList(QStringLiteral("SELECT Cl_Name AS \"CLIENT NAME\", Cl_City AS \"CITY\", Cl_AcCode FROM Client_Mst"),
                      QStringLiteral("Cl_Name"), fraList_->searchText);
}

bool FrmSalesAndPurchaseComparison::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the client box runs no report: it moves to the From date with the cursor at the
    // start, and the key is consumed so the base filter never sees it.
    if (watched == txtClient_ && event->type() == QEvent::KeyPress
        && KeyCodeOf(static_cast<QKeyEvent*>(event)) == vk::Return) {
        medFromDate()->setFocus();
        medFromDate()->setCursorPosition(0);
        return true;
    }
    return TradeRegisterWindow::eventFilter(watched, event);
}

void FrmSalesAndPurchaseComparison::listKey()
{
    // Twips: left 960, top 240, width 6815, height 3255; the same 960 and 6815 make up the window
    // width in the constructor (960 + 6815 + 120).
    OpenPickListAt(fraList_, 960, 240, 6815, 3255);
}

void FrmSalesAndPurchaseComparison::clientPicked(int row)
{
    // A row the list does not hold is ignored, so the client and the report stay as they were.
    if (!fraList_->isListed(row))
        return;
    // Column 2 is Cl_AcCode, trimmed before it becomes the code; column 0 is the name shown in the
    // box.
    client_.pick(fraList_->cell(row, 2).trimmed(), fraList_->cell(row, 0));
    ShowSalesAndPurchaseComparision();
    fraList_->hide();
}

void FrmSalesAndPurchaseComparison::run()
{
    QDate from, to;
    // An invalid period stops here, before the client box is looked up.
    if (!period(from, to))
        return;
    // A name typed over the client picked is the client it names; one that
    // no client has opens the list, never a report of the client picked before.
    switch (client_.settle()) {
    case PickedCode::Taken::Blank:
        ShowReport();
        break;
    case PickedCode::Taken::NotFound:
        listKey();
        break;
    default:
        // For any other result, an empty box still gets the all-parties report.
        if (txtClient_->text().trimmed().isEmpty())
            ShowReport();
        else
            ShowSalesAndPurchaseComparision();
    }
}

void FrmSalesAndPurchaseComparison::ShowReport()
{
    showPeriodReport(&WriteSalesPurchaseComparison);
}

void FrmSalesAndPurchaseComparison::ShowSalesAndPurchaseComparision()
{
    QDate from, to;
    if (!period(from, to))
        return;
    // The period is read again because a pick calls this directly, without going through run; the
    // client's code goes to the writer as text.
    showReport([&] { WriteClientSalesPurchaseComparison(Cn(), from, to, client_.code().toString()); });
}

// ---------------- FrmSalesAndPurchaseSummary ----------------

FrmSalesAndPurchaseSummary::FrmSalesAndPurchaseSummary(QWidget* parent)
    : TradeRegisterWindow(QStringLiteral("FrmSalesAndPurchaseSummary"), QStringLiteral("Sales Purchase Summery"), parent)
{
    finish(medFromDate());
    // Fixed, as the other trade registers; the layout alone would cut the caption.
    setFixedSize(QSize(twipsToPixels(5325), twipsToPixels(3285)).expandedTo(minimumSizeHint()));
}

void FrmSalesAndPurchaseSummary::ShowReport()
{
    QDate from, to;
    period(from, to);
    showReport([&] { WriteSalesPurchaseSummary(Cn(), from, to, ComputerName); });
}

}  // namespace kovra
