#pragma once
// A bill's figures worked out in one place from its lines and its footer's
// charges, for each kind of bill (sales, purchase, damage): what the screens
// show at every key and once more at Save, and what the engine checks before
// it stores a bill (and what an audit checks of a stored one).
//
// The screens hand their lines and boxes to reckonBill and show what comes
// back; a save stores those figures, so the header, the posting and the
// print agree with the lines. billDoesNotFollow answers why a header (about
// to be stored, or stored) does not follow from its lines and charges.

#include "BillEntry.h"
#include "Decimal.h"
#include "FigureFault.h"
#include "FigureRefusal.h"
#include "SalesArithmetic.h"

#include <QString>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

enum class BillKind { Sales, Purchase, Damage };

// One line's gross, tax and total from its rate, quantity, tax percent and
// discount as the kind works them out, each figure taken as it is stored
// (cut to paise): the rate, quantity, tax percent and discount.
// `rule`: how a sales or damage line's tax is taken (sales::LineRule).
sales::LineAmounts reckonLine(BillKind kind, Decimal rate, Decimal qty, Decimal taxPer, Decimal disAmt,
                              sales::LineRule rule = sales::LineRule::WholeTotal);

// A line's discount amount from its discount percent as the kind works it
// out: a sales or damage line's unit discount is the percent of its rate
// without tax, rounded to paise, times the quantity; a purchase line's is
// its rate x percent / 100 x quantity; cut to paise. The cells' figures as
// they stand.
Decimal lineDiscountFromPercent(BillKind kind, Decimal rate, Decimal taxPer, Decimal disPer, Decimal qty);

// A line's discount percent as it is shown and stored beside the line's
// discount amount: as it stands when it gives that amount (as the kind
// works a percent out), else the percent the amount gives, worked back to
// the places the line's percent keeps (none beside an amount of 0). A
// percent past its limit stands, to be refused.
Decimal percentBesideLineDiscount(BillKind kind, const BillLineValues& line);

// The footer's charges as the boxes hold them.
struct BillCharges {
    // The cess worked out from its percent; none: `cess` as it stands (a
    // purchase carries none at all).
    std::optional<Decimal> cessPer;
    Decimal cess;
    // A percent above 0 makes the discount that percent of the bill before
    // its discount, cut to paise (so a printed bill's figures add up to its
    // net); otherwise `discount` stands as typed.
    Decimal disPer, discount;
    Decimal coolie, freight;  // sales: added to the net
    Decimal otherAdd;         // purchase: added to the net; sales and damage keep it beside the net
    Decimal unloading;        // purchase: taken off the net
    Decimal downPayment;      // purchase: paid at once, the rest is credit
};

struct BillFigures {
    std::vector<sales::LineAmounts> lines;  // in the order given
    sales::BillTotals totals;               // gross, tax, the sum of the line totals, the buckets
    Decimal cess, discount;
    Decimal exactNet;  // the net to the paisa
    Decimal net;       // as stored: sales and damage rounded to whole rupees, purchase exact
    Decimal roundOff;  // net - exactNet
    Decimal credit;    // purchase: net - down payment
    // A bill whose lines hold a figure (a line without quantity or rate
    // leaves a bill with nothing to save).
    bool hasFigures() const { return !totals.gross.isZero() || !totals.tax.isZero(); }
};

// The bill's figures from its lines (rate, qty, taxPer and disAmt are read)
// and charges. std::overflow_error when a figure does not fit.
BillFigures reckonBill(BillKind kind, const std::vector<BillLineValues>& lines, const BillCharges& charges,
                       sales::LineRule rule = sales::LineRule::WholeTotal);

// A header's figures that are not in BillAmounts.
struct BillExtras {
    Decimal commPer;                      // sales and damage: the commission percent
    Decimal coolie, freight;              // sales
    Decimal unloading, downPayment, credit;  // purchase
};

// The charges a header holds (its cess and discount as they stand).
BillCharges chargesOf(const BillAmounts& header, const BillExtras& extras);

// Why a bill's header (stored, or about to be) does not follow from its
// lines and charges as the screens work them out: a line whose gross or tax
// is not its rate x quantity, a header sum that is not its lines' sum, a
// discount that is not its percent of the bill, a net (or a purchase's
// credit) that is not worked out from them, or a net below zero. None when
// every figure follows. Lines and header are taken as stored.
std::optional<QString> billDoesNotFollow(BillKind kind, const std::vector<BillLineValues>& lines, const BillAmounts& header,
                                         const BillExtras& extras, sales::LineRule rule = sales::LineRule::WholeTotal);

// A footer box of a bill of one kind with its limit and the figure a save
// stores from it (none: the cess percent, stored as the cess it gives).
// The screens take their boxes' limits from this table, refusing a figure
// as it is typed, and the saves refuse by it, in the same words.
struct FooterLimit {
    const char* box;
    FigureLimit limit;
    Decimal (*stored)(const BillAmounts&, const BillExtras&) = nullptr;
};
std::vector<FooterLimit> footerLimits(BillKind kind);


// The limit of a line's tax percent or discount percent cell, as the grid
// takes a typed figure and a save stores it.
FigureLimit lineTaxPercentLimit();
FigureLimit lineDiscountPercentLimit();

// A line's figure with its limit, as its cell takes it and every save of a
// bill refuses a line that breaks it. The table holds every line figure a
// bill stores as typed, in the order a refusal looks at them.
struct LineLimit {
    FigureLimit limit;
    Decimal BillLineValues::*figure;
};
std::vector<LineLimit> lineLimits();

// What a screen says for a bill with nothing to save (no figure on any of
// its lines, or no number or date), and so what the engine says for a bill
// of nothing: the sales and damage screens' words, or the purchase's
// (PurchaseInvalidData).
inline const char* const BillInvalidData = "Cannot Save !.... Invalid Data...             ";
QString invalidDataText(BillKind kind);

// Why a bill may not be stored at all, whatever its sums: no line, a bill
// whose lines hold no figure (one line of 0.00), a line figure below zero
// (the grid types none) or with more decimals than its column keeps (a
// rate, percent or discount two, a quantity three), a tax or discount
// percent above 100, a purchase line without a rate (its item's purchase
// rate and cost would become 0), a line whose discount is more than its
// value (its gross below zero), a footer figure beyond its limit
// (footerLimits: every figure to the paisa, none below zero but the other
// addition or deduction, a percent at most 100), or a down payment above
// the net. None when it may.
std::optional<QString> billRefused(BillKind kind, const std::vector<BillLineValues>& lines, const BillAmounts& header,
                                   const BillExtras& extras);

// The same for the stored bill `refNo` of the kind ("Sls_Trn", "Prh_Trn" or
// "Dmg_Trn" and their lines); none also when there is no such bill. A sales
// bill or damage entry stored by an earlier release follows when its lines'
// tax is the exact tax cut on its own (sales::LineRule::CutTax).
std::optional<QString> storedBillDoesNotFollow(Connection& c, BillKind kind, int refNo);

// The refusal a save throws (DbError) for a bill that does not follow, and
// the screens' message for a discount above the bill.
QString billDoesNotAddUpText(const QString& why);
inline const char* const DiscountAboveBill = "The discount is more than the bill";

}  // namespace kovra
