#pragma once
// The purchase bill as a fixed-width text file for a dot-matrix printer, in
// the reports folder: "PrhBill.txt", a titled cash or credit bill under the
// company's letterhead, or "PrhBill1.txt", the values alone, placed for
// pre-printed stationery. Single-byte text; the expanded print of the net
// total and the reverse feed at the top are the printer's own codes.
//
// A register or a screen that reprints a saved bill calls
//     const QString path = writePurchaseBill(Cn(), refNo, PurchasePrint::Bill);
//     if (!path.isEmpty()) ScreenRegistry::openViewer(QStringLiteral("FrmViewReport"));

#include "Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kovra {

class Connection;
struct LoadedPurchaseBill;

enum class PurchasePrint { Bill, Preprint };

// What the two layouts print, as the screen holds it.
struct PurchaseBillText {
    QString billNo;        // the number the bill was looked up by (the letterhead bill's "Bill No")
    QString billNoBox;     // the bill number box (the pre-printed bill's number)
    QString supplier, site, vehNo;
    QString add1, add2, city;
    QDate date;
    struct Line {
        QString name;
        Decimal rate, qty, gross;
    };
    std::vector<Line> lines;  // up to the first line without a name
    Decimal totalQty, gross, unloading, downPayment, netTotal;
    QString netInWords;    // AmountInWords of the net total
};

// The text of a loaded bill (its own number as both numbers).
PurchaseBillText purchaseBillText(const LoadedPurchaseBill& bill);

// Writes the layout into its file in the reports folder, sets RptFile and
// RptWidth (79) and returns the path. Throws PrintFileError.
QString writePurchaseBillText(const PurchaseBillText& bill, PurchasePrint layout);

// Loads the saved bill `refNo` and writes it; empty when there is no such bill.
QString writePurchaseBill(Connection& c, int refNo, PurchasePrint layout);

}  // namespace kovra
