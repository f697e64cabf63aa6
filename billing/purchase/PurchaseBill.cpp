#include "PurchaseBill.h"

#include "HeldReferences.h"

#include "FigureCap.h"
#include "ExactFigure.h"

#include "AccTran.h"
#include "BillFigures.h"
#include "Database.h"
#include "DamageArithmetic.h"
#include "SalesBill.h"
#include "LoginState.h"
#include "ItemMaster.h"
#include "PostedDocument.h"

#include <QSqlQuery>
#include <algorithm>
#include <stdexcept>

namespace kovra {

namespace purchase {

namespace {
const Decimal Hundred(100);

// The figure, or 0 when it would not fit an amount.
template <class T, class F> T orZero(F f)
{
    try {
        return f();
    } catch (const std::exception&) {
        return T{};
    }
}
}  // namespace

LineAmounts lineAmounts(Decimal rate, Decimal qty, Decimal taxPer, Decimal disAmt)
{
    return orZero<LineAmounts>([&] {
        LineAmounts out;
        out.gross = rate.cut(2).multiply(qty.cut(QuantityPlaces), Rounding::TowardZero).cut(2) - disAmt.cut(2);
        // Cut at the fourth place, so the tax and the total shown (cut to
        // paise) are those of the exact figure.
        out.tax = ExactFigure({out.gross, taxPer.cut(2)}, {Hundred}, 4, Rounding::TowardZero);
        out.total = out.gross + out.tax;
        return out;
    });
}

Decimal discountFromPercent(Decimal rate, Decimal disPer, Decimal qty)
{
    return orZero<Decimal>([&] { return ExactFigure({rate, disPer, qty}, {Hundred}, 4, Rounding::HalfEven); });
}

Decimal percentFromDiscount(Decimal disAmt, Decimal rate, Decimal qty)
{
    return orZero<Decimal>([&] {
        if (rate.isZero() || qty.isZero())
            return Decimal();
        // To the places the line stores, so the percent shown is the one
        // stored (1.4999 shown beside a stored 1.49 before).
        return ExactFigure({disAmt, Hundred}, {rate.cut(2), qty.cut(QuantityPlaces)}, AmountPlaces, Rounding::HalfUp);
    });
}

Decimal percentBesideDiscount(Decimal disPer, Decimal disAmt, Decimal rate, Decimal qty)
{
    if (discountFromPercent(rate.cut(2), disPer, qty.cut(QuantityPlaces)).cut(2) == disAmt.cut(2))
        return disPer;
    return percentFromDiscount(disAmt, rate, qty);
}

// The purchase bill shares the damage entry's buckets: 4, 12.5, 1 and 0 percent.
int bucketOf(Decimal taxPer) { return sales::bucketOf(taxPer, damage::bucketRates()); }

BillTotals billTotals(const std::vector<LineCells>& rows)
{
    return orZero<BillTotals>([&] { return sales::billTotals(rows, damage::bucketRates()); });
}

Decimal beforeDiscount(const Charges& c)
{
    return orZero<Decimal>([&] { return c.gross + c.tax + c.otherAdd + c.cess - c.unloading; });
}

Decimal netTotal(const Charges& c)
{
    return orZero<Decimal>([&] { return c.gross + c.tax + c.otherAdd + c.cess - c.unloading - c.discount; });
}

Decimal billDiscount(const Charges& c, Decimal percent)
{
    return orZero<Decimal>([&] { return sales::billDiscount(c.gross + c.tax + c.otherAdd + c.cess - c.unloading, percent); });
}

Decimal creditAmount(Decimal net, Decimal downPayment)
{
    return orZero<Decimal>([&] { return net - downPayment; });
}

}  // namespace purchase

namespace {

// The postings' narration column holds this much of the item list.
constexpr int NarrationWidth = 255;

QString text(const QSqlQuery& q, int i) { return q.value(i).toString().trimmed(); }
Decimal amount(const QSqlQuery& q, int i) { return Decimal::fromDb(q.value(i)); }

void fillHeader(Purchase& bill, const PurchaseBillInput& in, const QString& clientAcCode)
{
    bill.PrhVehNo = in.vehNo.trimmed();
    bill.PrhInvNo = in.billNo.trimmed();
    bill.PrhGross = in.gross;
    bill.PrhClAccd = clientAcCode;
    bill.PrhDisc = in.discount;
    bill.PrhOthAdd = in.otherAdd;
    bill.PrhNarr = in.narration.trimmed();
    bill.PrhFor = in.purchasedFor.trimmed();
    bill.PrhTax = Decimal();
    bill.PrhTaxAmt = in.taxAmount;
    bill.PrhTotal = in.netTotal;
    bill.PrhDate = in.date;
    bill.PrhSite = in.site;
    bill.PrhSupCode = 0;
    bill.PrhSupName = in.supplierName.trimmed();
    bill.PrhGross4 = in.gross4;
    bill.PrhGross12 = in.gross12;
    bill.PrhGross1 = in.gross1;
    bill.PrhGross0 = in.gross0;
    bill.PrhIpt4 = in.ipt4;
    bill.PrhIpt12 = in.ipt12;
    bill.PrhIpt1 = in.ipt1;
    bill.PrhCess = in.cess;
    bill.PrhDisPer = in.disPer;
    bill.PrhCash = in.downPayment;
    bill.PrhUnLdCh = in.unloading;
    bill.PrhCrAmt = in.creditAmount;
    // Filed in book "S" or "F": a bill whose type box was never passed is an "F" bill.
    bill.PrhFs = in.type.trimmed().toUpper() == u"S" ? QStringLiteral("S") : QStringLiteral("F");
}

// The header stored must follow from the lines (those up to the first
// without a name, as stored) and the charges stored beside it.
void refuseUnlessFollows(const PurchaseBillInput& in)
{
    const std::vector<BillLineValues> lines(in.lines.begin(), in.lines.end());
    BillExtras x;
    x.unloading = in.unloading;
    x.downPayment = in.downPayment;
    x.credit = in.creditAmount;
    if (const auto why = billRefused(BillKind::Purchase, lines, in, x))
        throw DbError(*why);
    if (const auto why = billDoesNotFollow(BillKind::Purchase, lines, in, x))
        throw DbError(billDoesNotAddUpText(*why));
}

}  // namespace

void updateItemFromPurchaseLine(Connection& c, const PurchaseBillLine& l)
{
    const Decimal rate = l.rate.cut(2), tax = l.taxPer.cut(2);
    const Decimal cost = ExactFigure({rate, Decimal(100) + tax}, {Decimal(100)}, 4, Rounding::HalfEven);
    if (l.percentTyped)
        c.exec(QStringLiteral("UPDATE Itm_Mst SET Itm_PrhDis = ? WHERE Itm_Code = ?"), {l.disPer.cut(2).toDb(), l.itCd});
    c.exec(QStringLiteral("UPDATE Itm_Mst SET Itm_PrhRate = ?, Itm_Tax = ?, Itm_PrhTotal = ? WHERE Itm_Code = ?"),
           {rate.toDb(), tax.toDb(), cost.toDb(), l.itCd});
}

std::optional<QString> supplierByName(Connection& c, const QString& name)
{
    const QString typed = name.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Cl_AcCode FROM Client_Mst WHERE Cl_Type = 'N' AND ")
                             + c.dialect().equalsNoCase(QStringLiteral("Cl_Name")) + QStringLiteral(" LIMIT 2"),
                         {typed});
    if (!q.next())
        return std::nullopt;
    const QString code = text(q, 0);
    if (q.next())
        return std::nullopt;  // two parties of one name: which one is not for us to guess
    return code;
}

DocumentKind purchaseBillDocument()
{
    return postedDocument(QStringLiteral("Purchase bill"), QStringLiteral("SELECT * FROM Prh_Trn WHERE Prh_refno = ?"),
                          {QStringLiteral("SELECT * FROM Prh_Sub WHERE Prs_Refno = ?")},
                          QLatin1String(kinds::Purchase.code));
}

namespace {

// A line's percent is stored only beside the discount it gives, worked out
// again from the amount as the grid works it when an amount is typed: else a
// percent left beside another amount (15 % beside 0.00) is stored and becomes
// the item's purchase discount. A percent beyond its limit stays, to be
// refused; none is worked back beyond it (a discount above its line gives no
// percent: the line is refused as such).
PurchaseBillInput withPercentsBesideDiscounts(const PurchaseBillInput& given)
{
    PurchaseBillInput in = given;
    for (PurchaseBillLine& l : in.lines) {
        const Decimal percent = percentBesideLineDiscount(BillKind::Purchase, l);
        if (percent != l.disPer && !lineDiscountPercentLimit().fault(percent)) {
            l.disPer = percent;
            l.percentTyped = false;
        }
    }
    return in;
}

// The bill's refusal before anything is written (empty when it goes on) and
// the supplier's ledger code; a bill that does not follow from its lines is
// refused by DbError.
std::pair<QString, QString> checkedBill(Connection& c, const PurchaseBillInput& in)
{
    if (in.modify && in.loadedRefNo == 0)
        return {QString::fromLatin1(PurchaseNoBill), {}};
    if (in.billNo.trimmed().isEmpty() || in.supplierName.trimmed().isEmpty() || !in.date.isValid())
        return {QString::fromLatin1(PurchaseInvalidData), {}};
    refuseUnlessFollows(in);
    QString clientAcCode = in.clientAcCode.trimmed();
    if (clientAcCode.isEmpty()) {
        const auto found = supplierByName(c, in.supplierName);
        if (!found)
            return {QString::fromLatin1(PurchaseInvalidData), {}};
        clientAcCode = *found;
    }
    return {QString(), clientAcCode};
}

}  // namespace

void RefusePurchaseBill(Connection& c, const PurchaseBillInput& given)
{
    const PurchaseBillInput in = withPercentsBesideDiscounts(given);
    if (const QString refusal = checkedBill(c, in).first; !refusal.isEmpty())
        throw DbError(refusal);
    // The save compares again under the bill's lock.
    if (in.modify && in.opened.isOpen())
        in.opened.refuseUnlessUnchanged(c);
}

PurchaseBillSaved SavePurchaseBill(Connection& c, Purchase& bill, const PurchaseBillInput& given)
{
    const PurchaseBillInput in = withPercentsBesideDiscounts(given);
    PurchaseBillSaved out;
    const std::pair<QString, QString> checked = checkedBill(c, in);
    if (!checked.first.isEmpty()) {
        out.refusal = checked.first;
        return out;
    }
    const QString& clientAcCode = checked.second;

    // Every line given (each has an item: refuseUnlessFollows saw to it).
    std::vector<const PurchaseBillLine*> lines;
    for (const PurchaseBillLine& l : in.lines)
        lines.push_back(&l);
    // The items' rows in order of their codes (an item on two lines keeps
    // the later line's figures), so that two purchases of the same items
    // never wait for each other's rows in a circle.
    std::vector<const PurchaseBillLine*> items = lines;
    std::stable_sort(items.begin(), items.end(),
                     [](const PurchaseBillLine* a, const PurchaseBillLine* b) { return a->itCd < b->itCd; });

    return retryWriteConflicts(c, [&] {
        out.totalQty = Decimal();
        WriteTransaction tx(c);
        if (in.modify)
            holdDocument(c, purchaseBillDocument(), in.loadedRefNo, in.opened);
        fillHeader(bill, in, clientAcCode);
        bill.PrhRefNo = in.modify ? in.loadedRefNo : 0;
        bill.PrsRefno = bill.PrhRefNo;
        bill.SavePrhTrn(!in.modify);
        nameDocumentWrite(c, purchaseBillDocument(), bill.PrhInvNo);
        const int refNo = bill.PrhRefNo;

        // Each item's lock first: an item opened on the item screen sees its
        // rates changed by this purchase as a change made elsewhere.
        for (const PurchaseBillLine* l : items) {
            if (l->itCd == 0)
                continue;  // a name typed without the item list
            lockDocument(c, itemDocument(), l->itCd);
            updateItemFromPurchaseLine(c, *l);
        }
        QStringList names;
        for (const PurchaseBillLine* line : lines) {
            const PurchaseBillLine& l = *line;
            names << l.name.trimmed();
            bill.PrsInvNo = bill.PrhInvNo;
            bill.PrsSlNo = int(names.size());  // 1 .. n in the order given
            bill.PrsName = l.name.trimmed();
            bill.PrsRate = l.rate.cut(2);
            bill.PrsQty = l.qty.cut(QuantityPlaces);
            out.totalQty += bill.PrsQty;
            bill.PrsTotal = l.gross.cut(2);
            bill.PrsItCd = l.itCd;
            bill.PrsDate = in.date;
            bill.PrsFs = bill.PrhFs;
            bill.PrsTaxPer = l.taxPer.cut(2);
            bill.PrsTax = l.tax.cut(2);
            bill.PrsDis = l.disPer.cut(2);
            bill.PrsDisAmt = l.disAmt.cut(2);
            bill.SavePrhSub();
        }

        // The items, the site and the supplier picked are there, held
        // against their Delete until the commit.
        std::vector<Reference> refs{{Referenced::Site, in.site, in.siteText},
                                    {Referenced::Ledger, clientAcCode, in.supplierName}};
        for (const PurchaseBillLine* l : lines)
            refs.push_back({Referenced::Item, l->itCd, l->name});
        holdReferences(c, std::move(refs));

        AccTran post(c);
        post.TrnDate = in.date;
        post.TrnAmt = Decimal();
        post.TrnBillNo = bill.PrhInvNo;
        post.TrnVchNo.clear();
        post.TrnFS = TrnFs;
        post.TrnUser = CurUserId;
        post.TrnBrCd = QString::number(BranchCode);
        post.TrnSite = in.site;
        post.TrnTrnNo = refNo;
        post.TrsNarr1 = QStringLiteral("(No.") + bill.PrhInvNo + QStringLiteral(") ") + in.siteText.toLower();
        post.TrsNarr2 = names.join(QStringLiteral(" ,")).left(NarrationWidth);
        post.TrsNarr3.clear();
        post.TrsNarr4.clear();
        post.TrnChqNo.clear();
        post.PostPrh(!in.modify, in.downPayment, in.netTotal, refNo, clientAcCode, in.unloading, in.purchasedFor.trimmed());
        tx.commit();
        PurchasePaymentStored(in.downPayment);

        out.saved = true;
        out.refNo = refNo;
        return out;
    });
}

std::optional<LoadedPurchaseBill> LoadPurchaseBill(Connection& c, int refNo)
{
    QSqlQuery h = c.exec(
        QStringLiteral("SELECT Prh_refno, Prh_Inv_No, Prh_Fs, Prh_VehNo, Prh_ClientName, Prh_Narr, Prh_ClAcCd, "
                       "Prh_PrhFor, Prh_date, Prh_Site, Prh_Gross, Prh_Disc, Prh_OthAdd, prh_taxamt, Prh_NetAmt, "
                       "Prh_cess, prh_Discper, Prh_Cash, Prh_Credit, Prh_UnLdCh, Prh_Gross4, Prh_Gross12, Prh_Gross1, "
                       "Prh_Gross0, Prh_ipt4, Prh_ipt12, Prh_ipt1 FROM Prh_Trn WHERE Prh_refno = ?"),
        {refNo});
    if (!h.next())
        return std::nullopt;
    LoadedPurchaseBill b;
    b.refNo = h.value(0).toInt();
    b.billNo = text(h, 1);
    b.type = text(h, 2);
    b.vehNo = text(h, 3);
    b.supplierName = text(h, 4);
    b.narration = text(h, 5);
    b.clientAcCode = text(h, 6);
    b.purchasedFor = text(h, 7);
    b.date = toDate(h.value(8));
    b.site = h.value(9).toInt();
    Decimal* const amounts[] = {&b.gross, &b.discount, &b.otherAdd, &b.taxAmount, &b.netTotal, &b.cess,
                                &b.disPer, &b.downPayment, &b.creditAmount, &b.unloading, &b.gross4, &b.gross12,
                                &b.gross1, &b.gross0, &b.ipt4, &b.ipt12, &b.ipt1};
    for (int i = 0; i < int(std::size(amounts)); ++i)
        *amounts[i] = amount(h, 10 + i);

    const auto lookUp = [&c](const char* sql, const QVariant& key) {
        const QVariant v = c.scalar(QString::fromLatin1(sql), {key});
        return v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
    };
    // The down payment's posting: the supplier debited, the paying account credited.
    QSqlQuery p = c.exec(QStringLiteral("SELECT Trn_CCode FROM Trn_Mst WHERE Trn_TrnNo = ? AND trim(Trn_TrnType) = 'PRH' "
                                        "AND Trn_DCode = ? ORDER BY Trn_RefNo LIMIT 1"),
                         {b.refNo, b.clientAcCode});
    b.payAcCode = p.next() ? text(p, 0) : QString();
    b.siteName = lookUp("SELECT St_Name FROM Site_Mst WHERE St_Refno = ?", b.site);
    b.payAcName = lookUp("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?", b.payAcCode);
    b.purchasedForName = lookUp("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?", b.purchasedFor);
    QSqlQuery a = c.exec(QStringLiteral("SELECT Cl_Add1, Cl_Add2, Cl_City, Cl_District FROM Client_Mst WHERE Cl_AcCode = ?"),
                         {b.clientAcCode});
    if (a.next()) {
        b.add1 = text(a, 0);
        b.add2 = text(a, 1);
        b.city = text(a, 2);
        b.district = text(a, 3);
    }

    QSqlQuery l = c.exec(QStringLiteral("SELECT Prs_SlNo, Prs_ItName, Prs_ItCd, Prs_Rate, Prs_qty, Prs_TaxPer, Prs_Dis, "
                                        "Prs_DisAmt, Prs_Gross, Prs_tax FROM Prh_Sub WHERE Prs_Refno = ? ORDER BY Prs_SlNo"),
                         {b.refNo});
    while (l.next()) {
        const PurchaseBillLine line = readBillLine(l);
        b.totalQty += line.qty;
        b.lines.push_back(line);
    }
    if (!b.lines.empty()) {
        QSqlQuery s = c.exec(QStringLiteral("SELECT St_ClientName, St_ClientCity FROM Sls_Trn WHERE St_VehNo = ? "
                                            "AND St_Date = ? ORDER BY St_Refno LIMIT 1"),
                             {b.vehNo, b.date});
        b.salesClient = s.next() ? text(s, 0) + QStringLiteral("   ") + text(s, 1) : QStringLiteral("   ");
    }
    return b;
}

std::optional<int> purchaseRefByBillNo(Connection& c, const QString& billNo)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT MIN(Prh_refno) FROM Prh_Trn WHERE Prh_Inv_No = ?"), {billNo.trimmed()});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::optional<PurchaseItem> purchaseItemByCode(Connection& c, int itmCode)
{
    QSqlQuery q = c.exec(QStringLiteral("SELECT Itm_Code, Itm_Name, Itm_PrhRate, Itm_Tax, Itm_PrhDis FROM Itm_Mst "
                                        "WHERE Itm_Code = ?"),
                         {itmCode});
    if (!q.next())
        return std::nullopt;
    PurchaseItem it;
    it.code = q.value(0).toInt();
    it.name = text(q, 1);
    it.prhRate = amount(q, 2);
    it.tax = amount(q, 3);
    it.prhDiscount = amount(q, 4);
    return it;
}

PurchaseListSql purchaseListQuery(Connection& c, PurchaseList kind, bool byFirst, const QString& typed)
{
    const auto sqlAmountText = listAmountSql;
    const Dialect d = c.dialect();
    const QString prefix = LikePrefix(typed.trimmed());
    switch (kind) {
    case PurchaseList::Items:
        return {QStringLiteral("SELECT Itm_UsCd AS \"CODE\", Itm_Name AS \"Item Name\", %1 AS \"Rate\", Itm_Code, "
                               "%2 AS \"Sls Rate\", Itm_Tax, Itm_PrhDis FROM Itm_Mst WHERE %3 ORDER BY Itm_Name")
                    .arg(sqlAmountText(QStringLiteral("Itm_PrhRate")), sqlAmountText(QStringLiteral("Itm_Rate")),
                         d.likeNoCase(QStringLiteral("Itm_Name"))),
                {prefix}};
    case PurchaseList::Bills:
        return {QStringLiteral("SELECT Prh_ClientName AS \"CLIENT NAME\", Prh_Inv_No AS \"BILL NO\", %1 AS \"Date\", "
                               "Prh_refno, Prh_Site AS \"SITE NAME\", %2 AS \"NetAmt\" FROM Prh_Trn WHERE %3 ORDER BY %4")
                    .arg(listDateSql(QStringLiteral("Prh_date")), sqlAmountText(QStringLiteral("Prh_NetAmt")),
                         d.likeNoCase(byFirst ? QStringLiteral("Prh_ClientName") : QStringLiteral("Prh_Inv_No")),
                         byFirst ? QStringLiteral("Prh_date DESC, Prh_refno DESC")
                                 : QStringLiteral("Prh_Inv_No DESC, Prh_refno DESC")),
                {prefix}};
    case PurchaseList::Sites:
        return {QStringLiteral("SELECT St_Name AS \"SITE NAME\", St_Refno FROM Site_Mst WHERE %1 ORDER BY St_Name")
                    .arg(d.likeNoCase(QStringLiteral("St_Name"))),
                {prefix}};
    case PurchaseList::Suppliers:
        return {QStringLiteral("SELECT Cl_Name AS \"CLIENT NAME\", Cl_City AS \"CITY\", Cl_AcCode FROM Client_Mst "
                               "WHERE Cl_Type = 'N' AND %1 ORDER BY Cl_Name")
                    .arg(d.likeNoCase(QStringLiteral("Cl_Name"))),
                {prefix}};
    case PurchaseList::Vehicles:
        return {QStringLiteral("SELECT Vm_Name AS \"Vehicle Name\", Vm_RegNo AS \"Reg No\" FROM Vehicle_Mst WHERE %1 "
                               "ORDER BY Vm_Name")
                    .arg(d.likeNoCase(QStringLiteral("Vm_Name"))),
                {prefix}};
    case PurchaseList::PayAccount:
    case PurchaseList::PurchasedFor:
        // The account lists search with the text as typed, blanks included.
        return {QStringLiteral("SELECT Ac_Name AS \"Ledger Account\", Ac_Code AS \"Code\" FROM Ac_Mst WHERE %1 "
                               "AND Ac_Fs = 'F' ORDER BY Ac_Name")
                    .arg(d.likeNoCase(QStringLiteral("Ac_Name"))),
                {LikePrefix(typed)}};
    }
    return {};
}

}  // namespace kovra
