#pragma once
// A sales bill as the sales screen saves, loads and deletes it, without
// widgets: the screen copies its boxes and grid into a SalesBillInput, and
// SaveSalesBill writes the whole bill in one transaction (series and number,
// header, lines, the filler lines of the printed bill, the posting), or
// nothing at all.

#include "BillEntry.h"
#include "Decimal.h"
#include "ListQuery.h"
#include "Sales.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

// One grid line with an item, its cells read as values.
struct SalesBillLine : BillLineValues {
    QString itemCode;  // the user code typed or picked
    Decimal bag;
};

// The type box (typedType) reads "B", "S", or "A" for a loaded tax invoice;
// an empty clientAcCode is a cash sale.
struct SalesBillInput : BillHeaderInput {
    QString tin;        // a tax number makes a new bill a tax invoice ("A")
    QString billNoBox;  // the bill number box
    QString loadedBillNo;  // the number of the bill chosen from the list
    Decimal coolie, freight;
    QString place1;
    std::vector<SalesBillLine> lines;
};

struct SalesBillSaved {
    bool saved = false;
    QString refusal;  // why nothing was written, when not saved
    int refNo = 0;
    QString series;
    QString billNo;
};

// The series a new bill takes: "S" for an estimate, "A" with a tax number, else "B".
QString newBillSeries(const QString& typedType, const QString& tin);

// Writes the bill in one WriteTransaction on `c`: a new bill under the next
// number of its series (drawn under the lock), a modified one over its old
// lines, with its filler lines up to row 12 and its posting (the net total
// debited to the client, or to cash when there is none, and credited to
// sales). A refusal (a modify before a bill was chosen, a tax invoice number
// its series already has) writes nothing; a database error rolls the whole
// bill back and reaches the caller as DbError. `bill` is the screen's record.
// A modified bill is written under the bill's lock, and refused (DbError)
// when it is no longer `in.opened`: two saves of one bill never mix lines.
SalesBillSaved SaveSalesBill(Connection& c, Sales& bill, const SalesBillInput& in);

// A sales bill (header, lines, postings) as the screen opens it.
DocumentKind salesBillDocument();

// Deletes the bill refNo in one transaction: its postings of kind "SLS", its
// header and every line, filler lines included; refused (DbError) when it is
// no longer the `opened` one.
void DeleteSalesBill(Connection& c, int refNo, const OpenedDocument& opened = {});

// The refusal texts.
inline const char* const NoBillChosen = "Invalid Bill No";
inline const char* const BillNoTaken = "Bill No Already Exists";

// A saved bill as the screen loads it for modifying or deleting.
struct LoadedSalesBill : LoadedBillHeader {
    Decimal freight, coolie;
    QString place1;
    std::vector<SalesBillLine> lines;  // only lines with an item, in line order
};
std::optional<LoadedSalesBill> LoadSalesBill(Connection& c, int refNo);

// A client's address fields and tax number ("Client_Mst"), empty when unknown.
struct ClientAddress {
    QString add1, add2, city, district, state, tin;
};
ClientAddress clientAddress(Connection& c, const QString& acCode);

// An item as the grid looks it up.
struct SalesItem {
    int code = 0;
    QString userCode, name;
    Decimal rate, tax, salesDiscount;
};
std::optional<SalesItem> salesItemByUserCode(Connection& c, const QString& userCode);
std::optional<SalesItem> salesItemByCode(Connection& c, int itmCode);
// The current stock of the item with this user code; none when there is no such item.
std::optional<Decimal> salesItemStock(Connection& c, const QString& userCode);

// The rate at which the client last bought the item: the item's line on the
// client's latest bill (by reference, any series), leaving out the bill
// `exceptRefNo` (the one being modified). None without such a line.
std::optional<Decimal> previousSalesRate(Connection& c, const QString& clientAcCode, int itmCode,
                                         int exceptRefNo = 0);

// The sum of the net totals of this workstation's bills of a date; none when
// there is no bill.
std::optional<Decimal> daySalesOfWorkstation(Connection& c, const QDate& date);

// Pick-list columns in SQL, the same on both back ends: an amount column as
// its text with two decimals ("105.00"), a date column as dd/MM/yyyy.
QString listAmountSql(const QString& column);
QString listDateSql(const QString& column);

// The sales screen's pick lists, as SQL with bound values; the columns
// and their headings are the list's.
using SalesListSql = ListQuery;
enum class SalesList { Items = 0, Bills = 1, Clients = 3 };
// Items by name (byFirst) or by the rate's text; bills by number (byFirst)
// or client name, newest first, every workstation's for a user of level 99
// and up, else this workstation's only; clients of type "N" by name.
SalesListSql salesListQuery(Connection& c, SalesList kind, bool byFirst, const QString& typed, int userLevel);
// The items list of the sales and damage screens: name, rate, code,
// purchase rate and stock (with `withUserCode` the user code "Code" after
// them), by name (byFirst) or by the rate's text.
ListQuery saleItemListQuery(Connection& c, bool byFirst, const QString& typed, bool withUserCode);

}  // namespace kovra
