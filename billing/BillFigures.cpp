#include "BillFigures.h"

#include "DamageArithmetic.h"
#include "DamageEntry.h"
#include "ExactFigure.h"
#include "FigureCap.h"
#include "FigureRefusal.h"
#include "PurchaseBill.h"
#include "SalesBill.h"
#include "TextFormat.h"

namespace kovra {

namespace {

const sales::BucketRates& bucketsOf(BillKind kind)
{
    return kind == BillKind::Sales ? sales::salesBucketRates() : damage::bucketRates();
}

// The net rounded to whole rupees as the net total box rounds it.
Decimal wholeRupees(Decimal net)
{
    const sales::RoundOff r = sales::roundNet(net);
    if (!r.changed)
        return net.cut(2);
    return Decimal::leadingNumber(r.netText);
}

QString money(Decimal d) { return FormatAmount(d); }

}  // namespace

sales::LineAmounts reckonLine(BillKind kind, Decimal rate, Decimal qty, Decimal taxPer, Decimal disAmt,
                              sales::LineRule rule)
{
    // Every figure as the line stores it, so a stored line works out as it
    // did on the screen: the quantity with the thousandths its column takes.
    rate = rate.cut(2);
    qty = qty.cut(QuantityPlaces);
    taxPer = taxPer.cut(2);
    disAmt = disAmt.cut(2);
    switch (kind) {
    case BillKind::Sales:
        return sales::lineAmounts(rate, qty, taxPer, disAmt, rule);
    case BillKind::Damage:
        return damage::lineAmounts(rate, qty, taxPer, disAmt, rule);
    case BillKind::Purchase: {
        const purchase::LineAmounts a = purchase::lineAmounts(rate, qty, taxPer, disAmt);
        return {a.gross, a.tax, a.total};
    }
    }
    return {};
}

Decimal lineDiscountFromPercent(BillKind kind, Decimal rate, Decimal taxPer, Decimal disPer, Decimal qty)
{
    // Cut to the paisa the line's figures and the save take of it, so the
    // amount shown is the one worked out and stored (a sales unit discount
    // x a quantity of three decimals holds parts of a paisa).
    if (kind == BillKind::Purchase)
        return purchase::discountFromPercent(rate, disPer, qty).cut(2);
    return sales::lineDiscount(rate, taxPer, disPer, qty).cut(2);
}

Decimal percentBesideLineDiscount(BillKind kind, const BillLineValues& l)
{
    const FigureLimit limit = lineDiscountPercentLimit();
    if (limit.fault(l.disPer))
        return l.disPer;
    if (kind == BillKind::Purchase)
        return purchase::percentBesideDiscount(l.disPer, l.disAmt, l.rate, l.qty);
    const Decimal rate = l.rate.cut(LineRatePlaces), qty = l.qty.cut(QuantityPlaces), taxPer = l.taxPer.cut(2);
    if (lineDiscountFromPercent(kind, rate, taxPer, l.disPer, qty) == l.disAmt.cut(2))
        return l.disPer;
    // A sales or damage line's unit discount is the percent of its rate
    // without tax: percent = discount / quantity x (100 + tax) / rate.
    if (rate.isZero() || qty.isZero())
        return {};
    try {
        return ExactFigure({l.disAmt.cut(2), Decimal(100) + taxPer}, {rate, qty}, limit.places, Rounding::HalfUp);
    } catch (const std::overflow_error&) {
        return {};
    }
}

BillFigures reckonBill(BillKind kind, const std::vector<BillLineValues>& lines, const BillCharges& ch, sales::LineRule rule)
{
    BillFigures f;
    std::vector<sales::LineCells> cells;
    for (const BillLineValues& l : lines) {
        const sales::LineAmounts a = reckonLine(kind, l.rate, l.qty, l.taxPer, l.disAmt, rule);
        f.lines.push_back(a);
        cells.push_back({a.gross, a.tax, a.total, l.taxPer.cut(2)});
    }
    f.totals = sales::billTotals(cells, bucketsOf(kind));
    const Decimal gross = f.totals.gross, tax = f.totals.tax;
    if (kind == BillKind::Purchase) {
        // A purchase carries no cess; its net is not rounded.
        purchase::Charges pc{gross, tax, ch.otherAdd, Decimal(), ch.unloading, Decimal()};
        f.discount = ch.disPer > Decimal() ? purchase::billDiscount(pc, ch.disPer).cut(2) : ch.discount;
        pc.discount = f.discount;
        // A discount from its percent may hold parts of a paisa; the net is
        // cut to paise as its box shows it.
        f.exactNet = f.net = purchase::netTotal(pc).cut(2);
        f.credit = purchase::creditAmount(f.net, ch.downPayment);
        return f;
    }
    f.cess = ch.cessPer ? ExactFigure({tax, *ch.cessPer}, {Decimal(100)}, 2, Rounding::TowardZero) : ch.cess;
    const Decimal coolie = kind == BillKind::Sales ? ch.coolie : Decimal();
    const Decimal freight = kind == BillKind::Sales ? ch.freight : Decimal();
    const sales::NetTotal n = sales::netTotal({gross, tax, Decimal(), coolie, freight, Decimal()});
    const Decimal before = n.beforeDiscount + f.cess;
    f.discount = ch.disPer > Decimal() ? sales::billDiscount(before, ch.disPer).cut(2) : ch.discount;
    f.exactNet = (before - f.discount).cut(2);
    f.net = wholeRupees(f.exactNet);
    f.roundOff = f.net - f.exactNet;
    return f;
}

BillCharges chargesOf(const BillAmounts& h, const BillExtras& x)
{
    BillCharges ch;
    ch.cess = h.cess;
    ch.disPer = h.disPer;
    ch.discount = h.discount;
    ch.coolie = x.coolie;
    ch.freight = x.freight;
    ch.otherAdd = h.otherAdd;
    ch.unloading = x.unloading;
    ch.downPayment = x.downPayment;
    return ch;
}

std::optional<QString> billDoesNotFollow(BillKind kind, const std::vector<BillLineValues>& lines, const BillAmounts& h,
                                         const BillExtras& x, sales::LineRule rule)
{
    for (const BillLineValues& l : lines) {
        const sales::LineAmounts a = reckonLine(kind, l.rate, l.qty, l.taxPer, l.disAmt, rule);
        if (a.gross.cut(2) != l.gross.cut(2) || a.tax.cut(2) != l.tax.cut(2))
            return QStringLiteral("line %1 (%2) holds gross %3 and tax %4, its rate and quantity give %5 and %6")
                .arg(l.slNo)
                .arg(l.name.trimmed(), money(l.gross), money(l.tax), money(a.gross), money(a.tax));
    }
    BillFigures f;
    try {
        f = reckonBill(kind, lines, chargesOf(h, x), rule);
    } catch (const std::overflow_error&) {
        return QStringLiteral("its figures are too large to add up");
    }
    const std::pair<const char*, std::pair<Decimal, Decimal>> sums[] = {
        {"Gross Total", {h.gross, f.totals.gross}},
        {"Tax Amt", {h.taxAmount, f.totals.tax}},
        {"4% gross", {h.gross4, f.totals.bucketGross[0]}},
        {"12.5% gross", {h.gross12, f.totals.bucketGross[1]}},
        {"1% gross", {h.gross1, f.totals.bucketGross[2]}},
        {"0% gross", {h.gross0, f.totals.bucketGross[3]}},
        {"4% tax", {h.ipt4, f.totals.bucketTax[0]}},
        {"12.5% tax", {h.ipt12, f.totals.bucketTax[1]}},
        {"1% tax", {h.ipt1, f.totals.bucketTax[2]}},
        {"Cess", {h.cess, f.cess}},
        {"Discount", {h.discount, f.discount}},
        {"Net Total", {h.netTotal, f.net}},
    };
    for (const auto& [name, figures] : sums)
        if (figures.first != figures.second)
            return QStringLiteral("%1 is %2 where its lines and charges give %3")
                .arg(QLatin1String(name), money(figures.first), money(figures.second));
    if (kind == BillKind::Purchase && x.credit != f.credit)
        return QStringLiteral("Credit Amt is %1 where the net less the down payment gives %2")
            .arg(money(x.credit), money(f.credit));
    if (h.netTotal.isNegative())
        return QString::fromLatin1(DiscountAboveBill);
    return std::nullopt;
}

QString invalidDataText(BillKind kind)
{
    return QString::fromLatin1(kind == BillKind::Purchase ? PurchaseInvalidData : BillInvalidData);
}

FigureLimit lineTaxPercentLimit() { return PercentLimit("tax percent"); }
FigureLimit lineDiscountPercentLimit() { return PercentLimit("discount percent"); }

std::vector<LineLimit> lineLimits()
{
    return {{{"rate", LineRatePlaces}, &BillLineValues::rate},
            {{"quantity", QuantityPlaces}, &BillLineValues::qty},
            {lineTaxPercentLimit(), &BillLineValues::taxPer},
            {lineDiscountPercentLimit(), &BillLineValues::disPer},
            {{"discount", AmountPlaces}, &BillLineValues::disAmt}};
}


std::vector<FooterLimit> footerLimits(BillKind kind)
{
    using A = const BillAmounts&;
    using X = const BillExtras&;
    // Every figure to the paisa (a percent to two places) as its box shows
    // it, none below zero but the other addition: its box is "Other
    // Add\Ded" on a sale or damage entry and "Add / Ded" on a purchase, a
    // deduction typed with a minus.
    std::vector<FooterLimit> limits = {
        {"TxtCess", {"Cess", AmountPlaces}, [](A h, X) { return h.cess; }},
        {"TxtDiscount", {"Discount", AmountPlaces}, [](A h, X) { return h.discount; }},
        {"TxtDisPer", PercentLimit("Disc(%)"), [](A h, X) { return h.disPer; }},
        {"TxtOtherAdd", {"Other Add", AmountPlaces, true}, [](A h, X) { return h.otherAdd; }},
        {"TxtCommPer", PercentLimit("Com. %"), [](A, X x) { return x.commPer; }}};
    if (kind == BillKind::Purchase) {
        limits.push_back({"TxtUnLdChar", {"UnLd Chr.", AmountPlaces}, [](A, X x) { return x.unloading; }});
        limits.push_back({"TxtDPayment", {"DownPmt", AmountPlaces}, [](A, X x) { return x.downPayment; }});
        return limits;
    }
    // The cess percent is stored as the cess it gives.
    limits.push_back({"TxtCessPer", PercentLimit("Cess %")});
    if (kind == BillKind::Sales) {
        limits.push_back({"TxtCoolie", {"Coolie", AmountPlaces}, [](A, X x) { return x.coolie; }});
        limits.push_back({"TxtFright", {"Freight", AmountPlaces}, [](A, X x) { return x.freight; }});
    }
    return limits;
}

std::optional<QString> billRefused(BillKind kind, const std::vector<BillLineValues>& lines, const BillAmounts& h,
                                   const BillExtras& x)
{
    if (lines.empty())
        return QStringLiteral("A bill needs at least one line with an item. Nothing was saved.");
    // Every figure as the screens take it: none below zero (the grid types
    // no minus), none with more decimals than its column keeps (the grid and
    // the boxes refuse a further digit), no percent above 100. A bill handed
    // in with one is refused whole, never stored cut.
    for (const BillLineValues& l : lines) {
        if (l.name.trimmed().isEmpty())
            return QStringLiteral("Line %1 has no item. Nothing was saved.").arg(l.slNo);
        for (const LineLimit& f : lineLimits())
            if (const auto fault = f.limit.fault(l.*f.figure))
                return lineFigureRefusal(l.slNo, l.name, f.limit, *fault) + QStringLiteral(" Nothing was saved.");
        // A purchase line sets its item's purchase rate and cost: a line
        // whose rate was deleted would make them 0.
        if (kind == BillKind::Purchase && l.rate.isZero())
            return QStringLiteral("Line %1 (%2) has no rate. Nothing was saved.").arg(l.slNo).arg(l.name.trimmed());
        // A discount above the line's value leaves a line below zero that
        // other lines may hide in the bill's net: the item would be stored
        // as sold or bought at less than nothing.
        // A line's value worked out within the books' limit, as the grid
        // refuses a line above it (a damage entry posts nothing whose own
        // cap would catch it).
        if (AboveCap(l.gross) || AboveCap(l.tax) || AboveCap(l.gross + l.tax))
            return nothingSaved(lineFigureRefusal(l.slNo, l.name, AmountLimit("value"), AboveBooksLimit()));
        if (l.gross.isNegative() || l.tax.isNegative())
            return QStringLiteral("Line %1 (%2): the discount is more than the line. Nothing was saved.")
                .arg(l.slNo)
                .arg(l.name.trimmed());
    }
    for (const FooterLimit& f : footerLimits(kind)) {
        if (!f.stored)
            continue;
        if (const auto fault = f.limit.fault(f.stored(h, x)))
            return figureRefusal(f.limit, *fault) + QStringLiteral(" Nothing was saved.");
    }
    for (const auto& [name, figure] : {std::pair{"Gross Total", h.gross}, std::pair{"Net Total", h.netTotal}})
        if (AboveCap(figure))
            return nothingSaved(figureRefusal(AmountLimit(name), AboveBooksLimit()));
    // A bill whose lines hold no figure (one line of 0.00) is the screens'
    // bill with nothing to save.
    try {
        if (!reckonBill(kind, lines, chargesOf(h, x)).hasFigures())
            return invalidDataText(kind);
    } catch (const std::overflow_error&) {
        // too large to add up: billDoesNotFollow says so
    }
    if (kind == BillKind::Purchase && x.downPayment > Decimal() && x.downPayment > h.netTotal)
        return QStringLiteral("The down payment %1 is more than the net total %2. Nothing was saved.")
            .arg(money(x.downPayment), money(h.netTotal));
    return std::nullopt;
}

namespace {
// A stored sales bill or damage entry follows under today's rule for a
// line's tax or under the earlier one (the reason given is today's).
std::optional<QString> storedDoesNotFollow(BillKind kind, const std::vector<BillLineValues>& lines, const BillAmounts& h,
                                           const BillExtras& x)
{
    auto why = billDoesNotFollow(kind, lines, h, x);
    if (why && !billDoesNotFollow(kind, lines, h, x, sales::LineRule::CutTax))
        return std::nullopt;
    return why;
}
}  // namespace

std::optional<QString> storedBillDoesNotFollow(Connection& c, BillKind kind, int refNo)
{
    switch (kind) {
    case BillKind::Sales: {
        const auto b = LoadSalesBill(c, refNo);
        if (!b)
            return std::nullopt;
        std::vector<BillLineValues> lines(b->lines.begin(), b->lines.end());
        BillExtras x;
        x.coolie = b->coolie;
        x.freight = b->freight;
        return storedDoesNotFollow(kind, lines, *b, x);
    }
    case BillKind::Damage: {
        const auto d = LoadDamageEntry(c, refNo);
        if (!d)
            return std::nullopt;
        return storedDoesNotFollow(kind, d->lines, *d, {});
    }
    case BillKind::Purchase: {
        const auto p = LoadPurchaseBill(c, refNo);
        if (!p)
            return std::nullopt;
        BillExtras x;
        x.unloading = p->unloading;
        x.downPayment = p->downPayment;
        x.credit = p->creditAmount;
        return billDoesNotFollow(kind, p->lines, *p, x);
    }
    }
    return std::nullopt;
}

QString billDoesNotAddUpText(const QString& why)
{
    if (why == QLatin1String(DiscountAboveBill))
        return why;
    return QStringLiteral("The bill does not add up: %1. Nothing was saved.").arg(why);
}

}  // namespace kovra
