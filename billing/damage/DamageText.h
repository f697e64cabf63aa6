#pragma once
// The damage entry's text print-outs for a dot-matrix printer: the damage
// note ("esti.txt", 58 columns) and the VAT tax invoice ("Damage.txt", 79
// columns, a page break after every 25 lines), both in the reports folder,
// written from the entry as the screen holds it just after its save.

#include "BillText.h"

namespace kovra {

// One grid line as the grid shows it (cell texts).
struct DamagePrintRow {
    QString slNo, name, rate, qty, taxPer, disAmt, gross, taxAmt, total;
};

struct DamagePrint {
    QString number;  // the saved number
    QDate date;      // the saved date
    QString dateBox; // the date box's text
    Decimal taxAmt, cess;  // from the saved header
    Decimal gross, discount, netTotal, roundOff;  // the boxes at their full value
    QString clientName, place;
    std::vector<DamagePrintRow> rows;  // up to the first row without an item name
};

QStringList damageNoteLines(const DamagePrint& p);
QStringList damageInvoiceLines(const DamagePrint& p);

// Write the note or the invoice to its file in the reports folder (replacing
// it) and set RptFile; return the path. Throw PrintFileError.
QString CreateDamage(const DamagePrint& p);
QString CreateBill(const DamagePrint& p);

inline const char* const DamageNoteFile = "esti.txt";
inline const char* const DamageInvoiceFile = "Damage.txt";

}  // namespace kovra
