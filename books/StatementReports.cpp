/*
 * Output paths of two screens: final accounts (a four-column, two-sided grid) and receipts and
 * payments (the Trial grid). For each screen the grid rows go into a work table, which is read
 * back and shown with a layout registered by name. A separate writer makes a text print. Both text
 * prints go to the file "RptTrial.txt", so each run replaces the other's print.
 */
#include "StatementReports.h"

#include "CashBookPrint.h"
#include "Database.h"
#include "PrintAmount.h"
#include "ReceiptsPayments.h"
#include "ReportPresenter.h"
#include "ReportValues.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "TwoAmountPrint.h"

namespace kovra::books {

using namespace report;

// ---- final accounts ------------------------------------------------------

const WorkTable& repPandLTable()
{
    static const WorkTable t{QStringLiteral("Rep_PandL"), QStringLiteral("Rp_Host"), QStringLiteral("Rp_index")};
    return t;
}

QList<QVariantList> finalStatementRows(const BookGrid& grid)
{
    QList<QVariantList> out;
    // Skips heading row 0 and the last row; a grid with fewer than three rows gives no rows. The
    // text print below keeps the last row.
    for (int r = 1; r <= grid.rows() - 2; ++r)
        out.append({grid.text(r, 0).trimmed(), grid.text(r, 1).trimmed(), grid.text(r, 2).trimmed(),
                    grid.text(r, 3).trimmed()});
    return out;
}

void writeRepPandL(const QList<QVariantList>& rows)
{
    writeWorkRows(Cn(), repPandLTable(),
                  {QStringLiteral("Rp_1"), QStringLiteral("Rp_2"), QStringLiteral("Rp_3"), QStringLiteral("Rp_4")}, rows);
}

void showFinalStatementReport(const BookGrid& grid, const QString& caption)
{
    // The work table must be written before it is read back for the report.
    writeRepPandL(finalStatementRows(grid));
    showReport(QStringLiteral("RepPandl"), readWorkTable(Cn(), repPandLTable()), bookValues(caption));
}

Layout pandlLayout()
{
    Layout l;
    l.name = QStringLiteral("RepPandl");
    // Two sides across the 10466 twips between the margins.
    const int nameWidth = 3400, amountWidth = 1700;
    // The vertical rule at 5200 parts the sides. The left amount ends at 5150, before the rule,
    // and the right amount ends at 10466, the right margin.
    const int leftName = 0, leftAmount = 3450, rightName = 5283, rightAmount = 8766;
    l.pageHeader.height = 1100;
    l.pageHeader.items = {
        value("CompanyName", 0, 0, 10466, Align::Center).bolded().sized(13),
        value("RepHead", 0, 380, 7800).bolded(),
        pageText("Page %1 of %2", 7866, 380, 2600, Align::Right),
        line(0, 720, 10466, 720),
        line(5200, 720, 5200, 1100),
    };
    l.detail.height = 255;
    l.detail.items = {
        field("Rp_1", leftName, 0, nameWidth).sized(9),
        field("Rp_2", leftAmount, 0, amountWidth, Align::Right).sized(9),
        field("Rp_3", rightName, 0, nameWidth).sized(9),
        field("Rp_4", rightAmount, 0, amountWidth, Align::Right).sized(9),
    };
    return l;
}

void writeFinalStatementText(const BookGrid& grid, const QString& title)
{
    TextReport out(QStringLiteral("RptTrial.txt"));
    // The width, title and column heads are set before the first line is printed.
    RptWidth = 74;
    RptTitle = title.trimmed();
    RptColHead = u'|' + FixWidth(QStringLiteral("Expence"), 25) + u'|' + FixWidth(QStringLiteral("Amount"), 12) + u'|'
                 + FixWidth(QStringLiteral("Income"), 25) + u'|' + FixWidth(QStringLiteral("Amount"), 12) + u'|';
    // Every row from 1 to the last, the empty one included; amounts are never cut.
    for (int r = 1; r < grid.rows(); ++r)
        out.RptPrintLine(u'|' + FixWidth(grid.text(r, 0).trimmed(), 25) + u'|' + PrintAmount(grid.text(r, 1).trimmed(), 12)
                         + u'|' + FixWidth(grid.text(r, 2).trimmed(), 25) + u'|'
                         + PrintAmount(grid.text(r, 3).trimmed(), 12) + u'|');
    // The final call with true ends the print before the file is closed.
    out.RptPrintLine(QString(), true);
    out.close();
}

QString exportFinalStatement(const BookGrid& grid, const QString& caption)
{
    // Reuses the cash book export with grid columns 0 to 3.
    return exportCashBook(grid, caption, {0, 1, 2, 3});
}

// ---- receipts and payments ----------------------------------------------

QList<RepLedgerRow> receiptsPaymentsRows(const BookGrid& grid)
{
    // This Trial is used only for its column numbers, which its member initialisers already hold.
    const Trial c;
    QList<RepLedgerRow> out;
    // Every row from 1 on is kept, the difference and total lines included. The date and group
    // stay empty.
    for (int r = 1; r < grid.rows(); ++r) {
        RepLedgerRow row;
        row.slNo = grid.text(r, c.colSlNo).trimmed();
        row.name = grid.text(r, c.colParticulars).trimmed();
        row.crAmt = grid.text(r, c.colCredit).trimmed();
        row.drAmt = grid.text(r, c.colDebit).trimmed();
        row.clAmt = grid.text(r, c.colClBal).trimmed();
        out.append(row);
    }
    return out;
}

void showReceiptsPaymentsReport(const BookGrid& grid, const QString& caption)
{
    writeRepLedger(receiptsPaymentsRows(grid));
    showReport(QStringLiteral("RepTrial"), readWorkTable(Cn(), repLedgerTable()), bookValues(caption));
}

Layout receiptsPaymentsLayout()
{
    Layout l;
    l.name = QStringLiteral("RepTrial");
    // Credit (receipts) is printed before Debit (payments), the same order as the grid's columns.
    const int slNo = 0, particulars = 900, credit = 6566, debit = 8666, amountWidth = 1800;
    l.pageHeader.height = 1400;
    l.pageHeader.items = {
        value("CompanyName", 0, 0, 10466, Align::Center).bolded().sized(13),
        value("CompanyAdd1", 0, 300, 10466, Align::Center),
        value("RepHead", 0, 620, 7800).bolded(),
        pageText("Page %1 of %2", 7866, 620, 2600, Align::Right),
        text("Sl No", slNo, 1000, 850).bolded(),
        text("Particulars", particulars, 1000, 5500).bolded(),
        text("Credit", credit, 1000, amountWidth, Align::Right).bolded(),
        text("Debit", debit, 1000, amountWidth, Align::Right).bolded(),
        line(0, 1320, 10466, 1320),
    };
    l.detail.height = 255;
    l.detail.items = {
        field("Rl_SlNo", slNo, 0, 850).sized(9),
        field("Rl_Name", particulars, 0, 5600).sized(9),
        field("Rl_CrAmt", credit, 0, amountWidth, Align::Right).sized(9),
        field("Rl_DrAmt", debit, 0, amountWidth, Align::Right).sized(9),
    };
    l.pageFooter.height = 300;
    l.pageFooter.items = {value("Print date", 0, 40, 3000).sized(8)};
    return l;
}

void writeReceiptsPaymentsText(const BookGrid& grid, const QString& title)
{
    const Trial c;
    // The slip, particulars, credit and debit columns come from Trial's column numbers, so the
    // print follows the grid if those numbers change.
    writeTwoAmountPrint(QStringLiteral("RptTrial.txt"), title,
                        {QStringLiteral("        Debit|"), 8, QStringLiteral("Credit|")},
                        twoAmountLines(grid, c.colSlNo, c.colParticulars, c.colCredit, c.colDebit),
                        AccountAmounts::Both);
}

void registerStatementLayouts()
{
    registerLayout(QStringLiteral("RepPandl"), pandlLayout);
    registerLayout(QStringLiteral("RepTrial"), receiptsPaymentsLayout);
}

}  // namespace kovra::books
