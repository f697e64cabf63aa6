#pragma once
// The outputs of the final accounts and of the receipts and payments account.
//
// Final accounts: "Rep_PandL" holds each workstation's statement lines
// (Rp_1 to Rp_4 the four cells of a grid row, trimmed; Rp_index from 1),
// the printed layout "RepPandl" lists them under the company's name and the
// caption; "RptTrial.txt" is their 74-column text print (lines of 79), the
// spreadsheet is the cash book's workbook with the four columns.
//
// Receipts and payments: "Rep_Ledger" rows (serial, particulars, credit,
// debit) under the layout "RepTrial"; the text print is the balance
// statements' two-amount print, both amounts of a detailed line printed.

#include "BookGrid.h"
#include "RepLedger.h"
#include "ReportLayout.h"
#include "ReportRows.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace kovra::books {

// ---- final accounts ----
const report::WorkTable& repPandLTable();
// Grid rows 1 to the row count minus 2 (every line with the totals, not the
// empty last row), each as its four trimmed cells.
QList<QVariantList> finalStatementRows(const BookGrid& grid);
// Replaces this workstation's rows of "Rep_PandL" in one transaction. Throws DbError.
void writeRepPandL(const QList<QVariantList>& rows);
// Writes the rows, then shows "RepPandl" (throws DbError, ReportError).
void showFinalStatementReport(const BookGrid& grid, const QString& caption);
report::Layout pandlLayout();
// "RptTrial.txt" of a statement (throws PrintFileError).
void writeFinalStatementText(const BookGrid& grid, const QString& title);
// The statement in "CashBookRpt"; the workbook's path or "" (message shown).
QString exportFinalStatement(const BookGrid& grid, const QString& caption);

// ---- receipts and payments ----
QList<RepLedgerRow> receiptsPaymentsRows(const BookGrid& grid);
// Writes the rows, then shows "RepTrial" (throws DbError, ReportError).
void showReceiptsPaymentsReport(const BookGrid& grid, const QString& caption);
report::Layout receiptsPaymentsLayout();
// "RptTrial.txt" of the account (throws PrintFileError).
void writeReceiptsPaymentsText(const BookGrid& grid, const QString& title);

// Registers "RepPandl" and "RepTrial".
void registerStatementLayouts();

}  // namespace kovra::books
