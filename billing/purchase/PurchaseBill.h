#pragma once
// A purchase bill as the purchase screen works it out, saves, loads and lists
// it, without widgets.
//
// Arithmetic: a line's gross is rate x quantity cut to paise, less the line's
// discount amount; its tax is the gross times the tax percent (not cut); the
// bill's totals fall into the buckets of 4, 12.5, 1 and 0 percent; the net is
// gross + tax + other addition + cess - unloading charge - discount.
//
// Save: the screen copies its boxes and grid into a PurchaseBillInput and
// SavePurchaseBill writes header, lines, the items' purchase prices and the
// postings in one transaction, or nothing at all.

#include "BillEntry.h"
#include "Decimal.h"
#include "ListQuery.h"
#include "Purchase.h"
#include "SalesArithmetic.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

namespace purchase {

// A line's figures from its cells, each cell cut to paise first.
struct LineAmounts {
    Decimal gross;  // rate x qty cut to paise, less the discount amount
    Decimal tax;    // gross x tax percent / 100, not cut to paise
    Decimal total;  // gross + tax
};
// Figures too large for an amount give zeros.
LineAmounts lineAmounts(Decimal rate, Decimal qty, Decimal taxPer, Decimal disAmt);

// Enter in the discount percent: rate x percent / 100 x quantity.
Decimal discountFromPercent(Decimal rate, Decimal disPer, Decimal qty);
// Enter in the discount amount: amount / (rate x quantity) x 100, rounded to
// the two places a line stores; 0 when rate x quantity is 0 (the amount is
// then kept as it is).
Decimal percentFromDiscount(Decimal disAmt, Decimal rate, Decimal qty);
// The percent a line shows beside its discount amount: `disPer` as it
// stands when it gives that amount (a percent typed, or the item's, is
// never worked back into a near figure), else the amount's percent.
Decimal percentBesideDiscount(Decimal disPer, Decimal disAmt, Decimal rate, Decimal qty);

// The buckets "4%", "12.5%", "1%", "0%": lines of 4, 12.5, 1 and 0 percent.
// -1 for any other percent (the line counts in the bill's totals only).
using sales::BucketCount;
int bucketOf(Decimal taxPer);

// The bill totals from the grid rows (cells cut to paise), in these buckets;
// the net of the boxes is the sum of the line totals.
using sales::BillTotals;
using sales::LineCells;
BillTotals billTotals(const std::vector<LineCells>& rows);

// The footer's charges.
struct Charges {
    Decimal gross, tax, otherAdd, cess, unloading, discount;
};
// gross + tax + other + cess - unloading (the base of the discount percent).
Decimal beforeDiscount(const Charges& c);
// beforeDiscount - discount.
Decimal netTotal(const Charges& c);
// The bill discount from its percent, on the net before any bill discount,
// so Enter pressed twice gives the same discount. 0 for a percent of 0 or less.
Decimal billDiscount(const Charges& c, Decimal percent);
// What is left to pay after the down payment.
Decimal creditAmount(Decimal net, Decimal downPayment);
// Each of these gives 0 (all zeros for the totals) for figures too large for
// an amount, so typing never fails.

}  // namespace purchase

// One grid line with an item name, its cells read as values.
using PurchaseBillLine = BillLineValues;

struct PurchaseBillInput : BillAmounts {
    bool modify = false;  // rewrite the loaded bill
    int loadedRefNo = 0;  // the bill chosen from the list (modify)
    OpenedDocument opened;  // and as it was stored then
    QString billNo, type, vehNo, supplierName, narration;
    QString siteText;     // the site box, for the postings' narration
    QDate date;           // invalid: refused
    QString clientAcCode; // empty: taken from the supplier's name when exactly one supplier has it
    QString purchasedFor; // account code; empty posts to purchases
    int site = 0;
    Decimal downPayment, creditAmount, unloading;
    std::vector<PurchaseBillLine> lines;
};

struct PurchaseBillSaved {
    bool saved = false;
    QString refusal;  // why nothing was written, when not saved
    int refNo = 0;
    Decimal totalQty;
};

// The refusal texts.
inline const char* const PurchaseInvalidData = "Cannot Save !.... Invalid Data  or No...             ";
inline const char* const PurchaseNoBill = "Invalid Bill No";

// Writes the bill in one WriteTransaction on `c`: header (a new bill under
// the next reference, drawn under the lock; a modified one over its old
// lines), the lines up to the first without a name, each line's item
// purchase rate, discount, tax and cost, and the postings of kind "PRH" (the
// down payment paid from PurchasePayAcCode or cash, the net booked to the
// purchased-for account or purchases). A refusal writes nothing; a database
// error rolls the whole bill back and reaches the caller as DbError.
// A modified bill is written under the bill's lock and refused (DbError)
// when it is no longer `in.opened`.
PurchaseBillSaved SavePurchaseBill(Connection& c, Purchase& bill, const PurchaseBillInput& in);
// What SavePurchaseBill would refuse the bill for before it writes, thrown as
// DbError in its words (a bill opened for Modify and changed or deleted on
// another workstation since included); nothing thrown when it would write.
// For a window to ask first, before questions of its own.
void RefusePurchaseBill(Connection& c, const PurchaseBillInput& in);

// The item's purchase rate, tax and cost (rate with its tax) from a line
// just saved, and its purchase discount when the clerk typed the line's
// percent (one taken with the item, loaded, or worked back from an amount
// typed leaves the item's own). The sales rate and the stock stay as they are.
void updateItemFromPurchaseLine(Connection& c, const PurchaseBillLine& l);

// A purchase bill (header, lines, postings) as the screen opens it.
DocumentKind purchaseBillDocument();

// The supplier's ledger code for a name typed by hand: the one party of type
// "N" with that name; none when no party or several have it.
std::optional<QString> supplierByName(Connection& c, const QString& name);

// A saved bill as the screen loads it.
struct LoadedPurchaseBill : BillAmounts {
    int refNo = 0;
    QString billNo, type, vehNo, supplierName, narration, clientAcCode, purchasedFor;
    QDate date;
    int site = 0;
    Decimal downPayment, creditAmount, unloading;
    std::vector<PurchaseBillLine> lines;  // in line order
    Decimal totalQty;
    // Looked up: the paying account of the down payment (empty without one),
    // the names of site and accounts, the supplier's address.
    QString payAcCode, siteName, payAcName, purchasedForName;
    QString add1, add2, city, district;
    // A sales bill of the same vehicle and date: "client   city"; "   "
    // when none; empty for a bill without lines.
    QString salesClient;
};
std::optional<LoadedPurchaseBill> LoadPurchaseBill(Connection& c, int refNo);
// The reference of the bill with this number (the first saved when several
// have it); none when no bill has it.
std::optional<int> purchaseRefByBillNo(Connection& c, const QString& billNo);

// An item as a purchase line takes it.
struct PurchaseItem {
    int code = 0;
    QString name;
    Decimal prhRate, tax, prhDiscount;
};
std::optional<PurchaseItem> purchaseItemByCode(Connection& c, int itmCode);

// The purchase screen's pick lists, as SQL with bound values.
enum class PurchaseList { Items = 0, Bills = 1, Sites = 2, Suppliers = 3, Vehicles = 4, PayAccount = 5, PurchasedFor = 6 };
using PurchaseListSql = ListQuery;
// byFirst: the bill list by supplier name (else by bill number).
PurchaseListSql purchaseListQuery(Connection& c, PurchaseList kind, bool byFirst, const QString& typed);

}  // namespace kovra
