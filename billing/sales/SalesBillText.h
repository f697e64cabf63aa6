#pragma once
// The sales bill as fixed-width text for a dot-matrix printer: the tax
// invoice "Sales.txt" (79 columns, ruled line columns, the state's declaration)
// and the estimate "esti.txt" (the bills' short note). Both are made from what
// the sales screen shows: its boxes and its grid's cells as texts.

#include "BillText.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kovra::sales {

inline constexpr char TextInvoiceFile[] = "Sales.txt";
inline constexpr char EstimateFile[] = "esti.txt";

// One grid line as its cells read.
struct TextBillLine {
    QString slNo, itemCode, name, rate, bag, qty, taxPer, disAmt, gross, taxAmt, total;
};

struct TextInvoice {
    QString series;  // the form line: "FORM 8A" for "A", "FORM 8B" for "B", blank otherwise
    QString billNo;
    QString billDate;  // the date box's text
    QString clientName, place, clientAdd2, tin;
    std::vector<TextBillLine> lines;  // the grid's rows; the list ends at the first row without an item code
    // The footer boxes' texts.
    QString gross, taxAmount, cess, discount, coolie, freight, roundOff, netTotal;
};

// The lines of the tax invoice, with the open company's name, address and tax numbers.
QStringList textInvoiceLines(const TextInvoice& bill);

// The form line of the text invoice for a series.
QString invoiceFormLine(const QString& series);

// The footer boxes an estimate prints under its lines besides the discount.
struct EstimateCharges {
    QString cess, coolie, freight, roundOff;
};
// The estimate from the same screen values: the grid's lines, the "Total"
// box (the lines' totals) as the gross, the charges, the bill discount and the net.
billtext::Note estimateNote(const QString& billNo, const QDate& billDate, const std::vector<TextBillLine>& lines,
                            const QString& total, const QString& discount, const QString& netTotal,
                            const EstimateCharges& charges = {});

}  // namespace kovra::sales
