#pragma once
// What the bill screens hand to their saves and get back from their loads,
// where the kinds of bill agree: a grid line's values, the header boxes of
// the sales and damage screens, and their loaded header. Each kind adds its
// own fields in a struct of its own (SalesBillInput, DamageInput, ...).

#include "BillRecord.h"
#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>

class QSqlQuery;

namespace kovra {

// One grid line with an item, its cells read as values.
struct BillLineValues {
    int slNo = 0;
    QString name;
    int itCd = 0;  // Itm_Code; 0 for a name typed without the item list
    Decimal rate, qty, taxPer, disPer, disAmt, gross, tax;
    // The clerk typed the discount percent (not taken with the item, loaded
    // or worked back from an amount): a purchase carries only such a
    // percent to its item.
    bool percentTyped = false;
};

// A stored line read from `q`: its columns from `first` on are the line
// number, name, item code, rate, quantity, tax percent, discount percent,
// discount, value and tax.
BillLineValues readBillLine(const QSqlQuery& q, int first = 0);

// The amount boxes every bill screen has: totals, discount and the tax buckets.
struct BillAmounts {
    Decimal gross, taxAmount, cess, disPer, discount, otherAdd, netTotal;
    Decimal gross4, gross12, gross1, gross0, ipt4, ipt12, ipt1;
};

// The header boxes of a sales bill or a damage entry as a save takes them.
struct BillHeaderInput : BillAmounts {
    QChar mode = QLatin1Char('A');  // "A" a new document, "M" the loaded one rewritten
    QString typedType;              // the series box
    // The document chosen from the list (mode "M"), and as it was stored then.
    int loadedRefNo = 0;
    OpenedDocument opened;
    QString loadedSeries;
    QString loadedPFlag;

    QDate date;
    Decimal commPer;
    QString clientAcCode;
    int clientCode = 0;
    QString clientName, place;
    int staff1Code = 0, staff2Code = 0;
    QString staff1AcCode, staff2AcCode;
};

// What a save of a sales bill or damage entry writes under: the reference
// it rewrites (0 for a new document), its series, number and print flag.
struct DocumentNumbering {
    int refNo = 0;
    QString series, number, pFlag;
};
// A new document (addNew) takes `newSeries`, the next number of that series
// in `t` (drawn under the lock of the caller's transaction) and the flag "N";
// a modified one keeps the loaded reference, series, `loadedNumber` and flag.
DocumentNumbering documentNumbering(Connection& c, const BillTable& t, const BillHeaderInput& in, bool addNew,
                                    const QString& newSeries, const QString& loadedNumber);

// A saved sales bill's or damage entry's header as its screen loads it.
struct LoadedBillHeader : BillAmounts {
    int refNo = 0;
    QString series, number, pFlag;
    QDate date;
    Decimal comPer;
    int clientCode = 0;
    QString clientAcCode, clientName, place, staff1AcCode, staff2AcCode;
};

// Reads the header refNo of the table `t` into `h` and returns the query on
// its row; `extraColumns` (header fields without the prefix) are selected
// after the shared ones, from column LoadedHeaderColumns on. The query's
// isValid() is false when there is no such header.
inline constexpr int LoadedHeaderColumns = 26;
QSqlQuery readLoadedHeader(Connection& c, const BillTable& t, int refNo, LoadedBillHeader& h,
                           std::initializer_list<const char*> extraColumns = {});

}  // namespace kovra
