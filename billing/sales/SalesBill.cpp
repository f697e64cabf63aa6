/*
 * Saves, deletes and loads sales bills, and answers the sales screen's lookups and pick lists
 * against Sls_Trn, Sls_Sub, Itm_Mst and Client_Mst. SaveSalesBill checks that the input adds up
 * before any write. It then opens a WriteTransaction, settles the series and number, and writes
 * the header through fillHeader and the record's SaveSalesTrn. Each line goes through sendLine,
 * filler lines pad the print, and the referenced ledgers and items are held. The accounts posting
 * runs through AccTran, and the transaction commits last, so an early return writes nothing.
 * DeleteSalesBill uses the same hold-then-write order inside one transaction.
 */
#include "SalesBill.h"

#include "HeldReferences.h"

#include "AccTran.h"
#include "BillFigures.h"
#include "Database.h"
#include "FigureCap.h"
#include "ListQuery.h"
#include "LoginState.h"
#include "PostedDocument.h"
#include "Seams.h"

#include <QSqlQuery>

namespace kovra {

namespace {

// Filler lines bring a bill of up to 12 lines to 13 printed rows.
constexpr int LastFillerRow = 12;

QString text(const QSqlQuery& q, int i) { return q.value(i).toString().trimmed(); }
// Amounts go through Decimal::fromDb, so database numbers become Decimals without a trip through
// double.
Decimal amount(const QSqlQuery& q, int i) { return Decimal::fromDb(q.value(i)); }

// Copies the typed header onto the screen's record. Fields the sales screen never takes (vehicle,
// second staff name and wages, tax, expense, commission amount, cash) are cleared or zeroed, so
// nothing from the record's previous bill is carried into this one.
void fillHeader(Sales& bill, const SalesBillInput& in, const QString& billNo, const QString& pFlag)
{
    bill.StInvNo = billNo;
    bill.StGross = in.gross;
    bill.StVehNo.clear();
    bill.StEmp2.clear();
    bill.StDisc = in.discount;
    bill.StOthAdd = in.otherAdd;
    bill.StTax = bill.StExp = bill.StComAmt = bill.StCash = bill.StEmp2Wages = Decimal();
    bill.StTaxAmt = in.taxAmount;
    // The bill's total and its credit amount are both the net total.
    bill.StTotal = bill.StCrAmt = in.netTotal;
    bill.StDate = in.date;
    bill.StSupCode = in.clientCode;
    bill.StSupName = in.clientName.trimmed();
    bill.StAdd1 = in.place.trimmed();
    bill.StSupTin = in.tin;
    bill.StGross4 = in.gross4;
    bill.StGross12 = in.gross12;
    bill.StGross1 = in.gross1;
    bill.StGross0 = in.gross0;
    bill.StIpt4 = in.ipt4;
    bill.StIpt12 = in.ipt12;
    bill.StIpt1 = in.ipt1;
    bill.StCess = in.cess;
    bill.StDisPer = in.disPer;
    bill.StComPer = in.commPer;
    bill.StEmp1Cd = in.staff1Code;
    bill.StEmp2Cd = in.staff2Code;
    bill.StEmp1 = in.place1.trimmed();
    bill.StEmp1AcCd = in.staff1AcCode.trimmed();
    bill.StEmp2AcCd = in.staff2AcCode.trimmed();
    bill.StClAccd = in.clientAcCode;
    bill.StEmp1Wages = in.coolie;
    bill.StFrightChar = in.freight;
    bill.StPFlag = pFlag;
}

// Writes one line through the record's SaveSalesSub. Rate, value, tax and discount are cut to
// paise and the quantity to QuantityPlaces, so the stored figures match what the grid shows.
void sendLine(Sales& bill, const SalesBillLine& line, int slNo, int refNo, const QString& billNo, const QDate& date)
{
    bill.SsRefno = refNo;
    bill.SsInvNo = billNo;
    bill.SsSlNo = slNo;
    bill.SsName = line.name.trimmed();
    bill.SsRate = line.rate.cut(2);
    bill.SsQty = line.qty.cut(QuantityPlaces);
    bill.SsTotal = line.gross.cut(2);
    bill.SsTax = line.tax.cut(2);
    bill.SsDisAmt = line.disAmt.cut(2);
    bill.SSBag = int(line.bag.cut(2).toUnits());
    bill.SsTaxPer = line.taxPer.cut(2);
    // The percent shown beside the line's discount, as the grid shows it.
    bill.SsDisPer = percentBesideLineDiscount(BillKind::Sales, line).cut(2);
    bill.SsItCd = line.itCd;
    bill.SsDate = date;
    // SaveSalesBill sets StFs before the line loop, so every line takes the bill's series.
    bill.SsFs = bill.StFs;
    bill.SaveSalesSub();
}

// The numbers are compared as integers through CAST, so "07" and "7" clash. The bill's own
// reference is left out, so a bill saved again under its own number is not refused.
bool numberTaken(Connection& c, const QString& series, const QString& billNo, int exceptRefNo)
{
    bool ok = false;
    const qint64 n = billNo.toLongLong(&ok);
    if (!ok)
        return false;  // not a number: the record refuses it with its own error
    return c.scalar(QStringLiteral("SELECT St_Refno FROM Sls_Trn WHERE St_Fs = ? AND CAST(St_InvNo AS BIGINT) = ? "
                                   "AND St_Refno <> ?"),
                    {series, n, exceptRefNo})
        .isValid();
}

// The header stored must follow from the lines and charges stored beside it.
void refuseUnlessFollows(const SalesBillInput& in)
{
    // The lines are copied down to BillLineValues, dropping the item code and bag, which the
    // checks do not read. billRefused runs before billDoesNotFollow. Each one throws DbError, and
    // this function is called before the transaction opens.
    BillExtras x;
    x.commPer = in.commPer;
    x.coolie = in.coolie;
    x.freight = in.freight;
    const std::vector<BillLineValues> lines(in.lines.begin(), in.lines.end());
    if (const auto why = billRefused(BillKind::Sales, lines, in, x))
        throw DbError(*why);
    if (const auto why = billDoesNotFollow(BillKind::Sales, lines, in, x))
        throw DbError(billDoesNotAddUpText(*why));
}

}  // namespace

// A typed "S" wins whatever the tax number is. Otherwise a tax number that is not blank after
// trimming gives "A". For example, typed "B" with a tax number of spaces gives "B".
QString newBillSeries(const QString& typedType, const QString& tin)
{
    if (typedType.trimmed() == u"S")
        return QStringLiteral("S");
    return tin.trimmed().isEmpty() ? QStringLiteral("B") : QStringLiteral("A");
}

SalesBillSaved SaveSalesBill(Connection& c, Sales& bill, const SalesBillInput& in)
{
    SalesBillSaved out;
    // Any mode other than 'M' is treated as a new bill.
    const bool addNew = in.mode != QLatin1Char('M');
    // A loadedRefNo of 0 means no bill was chosen from the list, so a modify is refused before any
    // check or transaction.
    if (!addNew && in.loadedRefNo == 0) {
        out.refusal = QString::fromLatin1(NoBillChosen);
        return out;
    }
    refuseUnlessFollows(in);
    const QString type = in.typedType.trimmed();

    WriteTransaction tx(c);
    // Only a modify holds the existing bill; holdDocument checks it against what the screen
    // opened.
    if (!addNew)
        holdDocument(c, salesBillDocument(), in.loadedRefNo, in.opened);
    // newBillSeries applies only to a new bill. A modify starts from the series and number
    // documentNumbering returns for the loaded bill.
    auto [refNo, series, billNo, pFlag] =
        documentNumbering(c, bill_tables::Sales, in, addNew, newBillSeries(type, in.tin), in.loadedBillNo);
    nameDocumentWrite(c, salesBillDocument(), billNo);
    if (!addNew) {
        // A modified tax invoice takes the number typed in the bill number box.
        if (type == u"A")
            billNo = in.billNoBox.trimmed();
        // Only a bill and a tax invoice trade places; an estimate stays one.
        if (type == u"B" && series == u"A") {
            series = QStringLiteral("B");
            billNo = QString::number(nextSalesBillNo(c, series));
        } else if (type == u"A" && series == u"B") {
            series = QStringLiteral("A");
            billNo = QString::number(nextSalesBillNo(c, series));
        } else if (numberTaken(c, series, billNo, refNo)) {
            out.refusal = QString::fromLatin1(BillNoTaken);
            return out;  // the guard rolls back; nothing was written
        }
        // The bill's old lines are removed so the loop below writes the full set afresh under the
        // same reference.
        sp_delete_Sls_Sub(c, refNo);
    }
    // The series must be set before fillHeader and sendLine, because sendLine copies StFs into
    // each line.
    bill.StFs = bill.SsFs = series;
    fillHeader(bill, in, billNo, pFlag);
    bill.StRefno = refNo;
    // The reference SaveSalesTrn returns is the one used for the lines, filler lines, references
    // and posting.
    refNo = bill.SaveSalesTrn();

    // The lines numbered 1 .. n in the order given, as the screen showed them.
    int lastSlNo = 0;
    for (const SalesBillLine& line : in.lines)
        sendLine(bill, line, ++lastSlNo, refNo, billNo, in.date);
    // Fillers run from n = lines to 12 inclusive. With 3 lines n goes 3..12, which is 10 fillers
    // and 13 rows. With 12 lines there is 1 filler. With 13 or more lines there are none.
    for (int n = lastSlNo; n <= LastFillerRow; ++n)
        insertSalesFillerLine(c, refNo);

    // The items and the client picked are there, held against their Delete
    // until the commit.
    std::vector<Reference> refs{{Referenced::Ledger, in.clientAcCode, in.clientName},
                                {Referenced::Ledger, in.staff1AcCode}, {Referenced::Ledger, in.staff2AcCode}};
    for (const SalesBillLine& line : in.lines)
        refs.push_back({Referenced::Item, line.itCd, line.name});
    holdReferences(c, std::move(refs));

    // The posting carries the bill number in its narration ("INV NO / 42, ") and the bill's
    // reference as TrnTrnNo.
    AccTran post(c);
    post.TrnDate = in.date;
    post.TrnAmt = Decimal();
    post.TrnBillNo = billNo;
    post.TrnVchNo.clear();
    post.TrnType = QStringLiteral("S");
    post.TrnFS = TrnFs;
    post.TrnUser = CurUserId;
    post.TrnBrCd = QString::number(BranchCode);
    post.TrsNarr1 = QStringLiteral("INV NO / ") + billNo + QStringLiteral(", ");
    post.TrsNarr2.clear();
    post.TrsNarr3.clear();
    post.TrsNarr4.clear();
    post.TrnChqNo.clear();
    post.TrnTrnNo = refNo;
    // A bill without a client is a cash sale: cash is debited, not an empty ledger.
    const bool cashSale = in.clientAcCode.trimmed().isEmpty();
    // For a cash sale the net total goes in the first amount argument; otherwise it goes in the
    // second, against the client's ledger. The staff amounts are zero.
    post.PostSales(addNew, cashSale ? in.netTotal : Decimal(), cashSale ? Decimal() : in.netTotal, refNo,
                   in.clientAcCode, in.staff1AcCode.trimmed(), Decimal(), in.staff2AcCode.trimmed(), Decimal());
    tx.commit();

    out.saved = true;
    out.refNo = refNo;
    out.series = series;
    out.billNo = billNo;
    return out;
}

DocumentKind salesBillDocument()
{
    // The blank rows that pad a printed bill are not compared: any
    // workstation removes them for every bill when it opens the sales screen
    // or closes a print, and that changes no bill a clerk has open.
    return postedDocument(QStringLiteral("Sales bill"), QStringLiteral("SELECT * FROM Sls_Trn WHERE St_Refno = ?"),
                          {QStringLiteral("SELECT * FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NOT NULL")},
                          QStringLiteral("SLS"));
}

// The bill is held for Delete before anything is removed. Postings, header and lines then go
// inside the one transaction, so a failure leaves the whole bill in place.
void DeleteSalesBill(Connection& c, int refNo, const OpenedDocument& opened)
{
    WriteTransaction tx(c);
    holdDocument(c, salesBillDocument(), refNo, opened, DocumentAction::Delete);
    AccTran(c).DelTrans(refNo, QStringLiteral("SLS"));
    c.exec(QStringLiteral("DELETE FROM Sls_Trn WHERE St_Refno = ?"), {refNo});
    sp_delete_Sls_Sub(c, refNo);
    tx.commit();
}

std::optional<LoadedSalesBill> LoadSalesBill(Connection& c, int refNo)
{
    LoadedSalesBill b;
    // The three extra columns come after the standard header columns, in this order, and are read
    // back at offsets 0, 1 and 2 from LoadedHeaderColumns. An invalid row means there is no such
    // bill.
    const QSqlQuery h = readLoadedHeader(c, bill_tables::Sales, refNo, b, {"FrightChar", "Emp1Wages", "Emp1"});
    if (!h.isValid())
        return std::nullopt;
    b.freight = amount(h, LoadedHeaderColumns);
    b.coolie = amount(h, LoadedHeaderColumns + 1);
    b.place1 = text(h, LoadedHeaderColumns + 2);

    // Lines with an item only: filler lines left behind never cut the bill short.
    QSqlQuery l = c.exec(QStringLiteral("SELECT s.Ss_SlNo, s.Ss_ItName, s.Ss_ItCd, s.Ss_Rate, s.Ss_Qty, s.Ss_Taxper, "
                                        "s.Ss_DisPer, s.Ss_Disamt, s.Ss_Gross, s.Ss_Tax, i.Itm_UsCd, s.ss_bag "
                                        "FROM Sls_Sub s LEFT JOIN Itm_Mst i ON i.Itm_Code = s.Ss_ItCd "
                                        "WHERE s.Ss_Refno = ? AND s.Ss_ItCd IS NOT NULL ORDER BY s.Ss_SlNo, s.ss_index"),
                         {refNo});
    // Lines are read in serial order, with ss_index breaking ties. Column 10 comes from a LEFT
    // JOIN, so an item missing from Itm_Mst gives an empty user code rather than dropping the
    // line.
    while (l.next()) {
        SalesBillLine line;
        static_cast<BillLineValues&>(line) = readBillLine(l);
        line.itemCode = text(l, 10);
        // The bag column is read as an integer, matching how sendLine stores it.
        line.bag = Decimal(l.value(11).toInt());
        b.lines.push_back(line);
    }
    return b;
}

ClientAddress clientAddress(Connection& c, const QString& acCode)
{
    ClientAddress a;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Cl_Add1, Cl_Add2, Cl_City, Cl_District, Cl_State, Cl_Tinno "
                                        "FROM Client_Mst WHERE Cl_AcCode = ?"),
                         {acCode.trimmed()});
    // Only the first matching client is read; an unknown code leaves every field empty.
    if (q.next()) {
        a.add1 = text(q, 0);
        a.add2 = text(q, 1);
        a.city = text(q, 2);
        a.district = text(q, 3);
        a.state = text(q, 4);
        a.tin = text(q, 5);
    }
    return a;
}

namespace {
// `where` is appended after a fixed SELECT and must hold exactly one placeholder, which is bound
// to `key`.
std::optional<SalesItem> readItem(Connection& c, const QString& where, const QVariant& key)
{
    QSqlQuery q = c.exec(QStringLiteral("SELECT Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_Tax, Itm_SlsDis FROM Itm_Mst "
                                        "WHERE ")
                             + where,
                         {key});
    if (!q.next())
        return std::nullopt;
    SalesItem it;
    it.code = q.value(0).toInt();
    it.userCode = text(q, 1);
    it.name = text(q, 2);
    it.rate = amount(q, 3);
    it.tax = amount(q, 4);
    it.salesDiscount = amount(q, 5);
    return it;
}
}  // namespace

std::optional<SalesItem> salesItemByUserCode(Connection& c, const QString& userCode)
{
    // The user code is matched case-insensitively through the dialect, after trimming.
    return readItem(c, c.dialect().equalsNoCase(QStringLiteral("Itm_UsCd")), userCode.trimmed());
}

std::optional<SalesItem> salesItemByCode(Connection& c, int itmCode)
{
    return readItem(c, QStringLiteral("Itm_Code = ?"), itmCode);
}

std::optional<Decimal> salesItemStock(Connection& c, const QString& userCode)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT Itm_CuStk FROM Itm_Mst WHERE ")
                                    + c.dialect().equalsNoCase(QStringLiteral("Itm_UsCd")),
                                {userCode.trimmed()});
    if (!v.isValid())
        return std::nullopt;
    return Decimal::fromDb(v);
}

std::optional<Decimal> previousSalesRate(Connection& c, const QString& clientAcCode, int itmCode, int exceptRefNo)
{
    // MAX over no rows gives NULL rather than no row, hence the isNull check.
    const QVariant latest = c.scalar(
        QStringLiteral("SELECT MAX(Ss_Refno) FROM Sls_Sub WHERE Ss_ClAcCd = ? AND Ss_Refno <> ?"),
        {clientAcCode.trimmed(), exceptRefNo});
    if (!latest.isValid() || latest.isNull())
        return std::nullopt;
    // Only the client's latest bill is searched. If that bill lacks the item, the result is none,
    // even when an earlier bill has it. A bill holding the item on several lines gives the rate of
    // its first line by ss_index.
    const QVariant rate = c.scalar(
        QStringLiteral("SELECT Ss_Rate FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd = ? ORDER BY ss_index LIMIT 1"),
        {latest.toInt(), itmCode});
    if (!rate.isValid() || rate.isNull())
        return std::nullopt;
    return Decimal::fromDb(rate);
}

std::optional<Decimal> daySalesOfWorkstation(Connection& c, const QDate& date)
{
    // SUM over no rows is NULL, which gives none. The workstation is matched by host name.
    const QVariant v = c.scalar(QStringLiteral("SELECT CAST(SUM(St_NetAmt) AS BIGINT) FROM Sls_Trn WHERE St_Date = ? AND St_HostName = ?"),
                                {date, seams::workstation().hostName()});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return Decimal::fromDb(v);
}

QString listAmountSql(const QString& column) { return SqlAmountText(column); }
QString listDateSql(const QString& column) { return SqlDateText(column); }

ListQuery saleItemListQuery(Connection& c, bool byFirst, const QString& typed, bool withUserCode)
{
    const QString rate = listAmountSql(QStringLiteral("Itm_Rate"));
    // One value is bound: the LIKE prefix of the typed text. It matches either the item name
    // (byFirst) or the rate's text with a backslash escape, so typing "10" lists rates such as
    // "10.00" and "105.00".
    return {QStringLiteral("SELECT Itm_Name AS \"Item Name\", %1 AS \"Rate\", Itm_Code, %2 AS \"Prh Rate\", "
                           "%3 AS \"Stock\"%4 FROM Itm_Mst WHERE %5 ORDER BY Itm_Name")
                .arg(rate, listAmountSql(QStringLiteral("Itm_PrhTotal")), listAmountSql(QStringLiteral("Itm_CuStk")),
                     withUserCode ? QStringLiteral(", Itm_UsCd AS \"Code\"") : QString(),
                     byFirst ? c.dialect().likeNoCase(QStringLiteral("Itm_Name"))
                             : rate + QStringLiteral(" LIKE ? ESCAPE '\\'")),
            {LikePrefix(typed.trimmed())}};
}

SalesListSql salesListQuery(Connection& c, SalesList kind, bool byFirst, const QString& typed, int userLevel)
{
    const Dialect d = c.dialect();
    const QString prefix = LikePrefix(typed.trimmed());
    switch (kind) {
    case SalesList::Items:
        return saleItemListQuery(c, byFirst, typed, true);
    case SalesList::Bills: {
        QString sql = QStringLiteral("SELECT St_InvNo AS \"BILL NO\", St_ClientName AS \"CLIENT NAME\", %1 AS \"Date\", "
                                     "St_Refno, St_ClientCity AS \"CITY\", %2 AS \"NetAmt\" FROM Sls_Trn WHERE %3")
                          .arg(listDateSql(QStringLiteral("St_Date")), listAmountSql(QStringLiteral("St_NetAmt")),
                               d.likeNoCase(byFirst ? QStringLiteral("St_InvNo") : QStringLiteral("St_ClientName")));
        QVariantList binds{prefix};
        // Users below level 99 see only bills made on this workstation.
        if (userLevel < 99) {
            sql += QStringLiteral(" AND St_HostName = ?");
            binds << seams::workstation().hostName();
        }
        sql += QStringLiteral(" ORDER BY St_Date DESC, CAST(St_InvNo AS BIGINT) DESC, St_Refno DESC");
        return {sql, binds};
    }
    case SalesList::Clients:
        return {QStringLiteral("SELECT Cl_Name AS \"CLIENT NAME\", Cl_Add1 AS \"Add1\", Cl_AcCode, Cl_Tinno AS \"Tin NO\" "
                               "FROM Client_Mst WHERE Cl_Type = 'N' AND %1 ORDER BY Cl_Name")
                    .arg(d.likeNoCase(QStringLiteral("Cl_Name"))),
                {prefix}};
    }
    // Reached for a kind outside the switch, such as 2, and returns an empty query.
    return {};
}

}  // namespace kovra
