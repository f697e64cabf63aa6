/*
 * Saves, deletes, loads and lists damage entries. SaveDamageEntry checks the mode and the figures
 * before any write. Then, in one WriteTransaction, it holds the loaded entry, settles its number
 * and replaces its lines, writes the header and lines through a Damage record, and holds the
 * entry's client, staff and items until commit. DeleteDamageEntry holds the entry for deletion
 * before removing the header and lines together. LoadDamageEntry reads an entry back in serial
 * order, and damageListQuery gives the SQL and its prefix for the pick lists.
 */
#include "DamageEntry.h"

#include "HeldReferences.h"

#include "FigureCap.h"
#include "BillFigures.h"

#include "Database.h"
#include "PostedDocument.h"
#include "SalesBill.h"

#include <QSqlQuery>

namespace kovra {

namespace {

// Fields the damage screen does not supply are zeroed or cleared on every save, so a Damage record
// reused across entries carries none of them over. The district goes into DtSupTin, which is
// printed but not stored.
void fillHeader(Damage& d, const DamageInput& in, const QString& number, const QString& pFlag)
{
    d.DtInvNo = number;
    d.DtGross = in.gross;
    d.DtDisc = in.discount;
    d.DtOthAdd = in.otherAdd;
    d.DtTaxAmt = in.taxAmount;
    d.DtTotal = in.netTotal;
    d.DtDate = in.date;
    d.DtClAccd = in.clientAcCode;
    d.DtCmpCd.clear();
    d.DtSupCode = in.clientCode;
    d.DtSupName = in.clientName.trimmed();
    d.DtAdd1 = in.place.trimmed();
    d.DtSupTin = in.clientDistrict.trimmed();
    d.DtGross4 = in.gross4;
    d.DtGross12 = in.gross12;
    d.DtGross1 = in.gross1;
    d.DtGross0 = in.gross0;
    d.DtIpt4 = in.ipt4;
    d.DtIpt12 = in.ipt12;
    d.DtIpt1 = in.ipt1;
    d.DtCess = in.cess;
    d.DtDisPer = in.disPer;
    d.DtComPer = in.commPer;
    d.DtEmp1Cd = in.staff1Code;
    d.DtEmp2Cd = in.staff2Code;
    d.DtEmp1AcCd = in.staff1AcCode.trimmed();
    d.DtEmp2AcCd = in.staff2AcCode.trimmed();
    d.DtTax = d.DtExp = d.DtComAmt = d.DtCash = d.DtCrAmt = Decimal();
    d.DtEmp1Wages = d.DtEmp2Wages = d.DtFrightChar = Decimal();
    d.DtVehNo.clear();
    d.DtEmp1.clear();
    d.DtEmp2.clear();
    d.DtPFlag = pFlag;
}

}  // namespace

// Only a trimmed "E" selects series E; anything else, empty or lowercase "e" included, gives B.
QString newDamageSeries(const QString& typedType)
{
    return typedType.trimmed() == u"E" ? QStringLiteral("E") : QStringLiteral("B");
}

DamageSaved SaveDamageEntry(Connection& c, Damage& record, const DamageInput& in)
{
    DamageSaved out;
    const bool addNew = in.mode == QLatin1Char('A');
    // Neither adding nor modifying a loaded entry: a refusal is returned without throwing and
    // before any write.
    if (!addNew && (in.mode != QLatin1Char('M') || in.loadedRefNo == 0)) {
        out.refusal = QString::fromLatin1(NoEntryChosen);
        return out;
    }
    BillExtras x;
    x.commPer = in.commPer;
    // Both checks run before the transaction, so a refused or inconsistent entry writes nothing
    // and throws DbError.
    if (const auto why = billRefused(BillKind::Damage, in.lines, in, x))
        throw DbError(*why);
    if (const auto why = billDoesNotFollow(BillKind::Damage, in.lines, in, {}))
        throw DbError(billDoesNotAddUpText(*why));
    const QString type = in.typedType.trimmed();

    WriteTransaction tx(c);
    if (!addNew)
        holdDocument(c, damageDocument(), in.loadedRefNo, in.opened);
    auto [refNo, series, number, pFlag] =
        documentNumbering(c, bill_tables::Damage, in, addNew, newDamageSeries(type), in.loadedNumber);
    nameDocumentWrite(c, damageDocument(), number);
    if (!addNew) {
        // Retyping a modified entry's type between B and E moves it to the other series, with a
        // fresh number drawn in this transaction; any other type keeps the series it had.
        if ((type == u"B" && series == u"E") || (type == u"E" && series == u"B")) {
            series = type;
            number = QString::number(nextDamageNo(c, series));
        }
        // The old lines go, and the lines in the input are written anew below.
        sp_delete_Dmg_Sub(c, refNo);
    }
    record.DtFs = record.DsFs = series;
    fillHeader(record, in, number, pFlag);
    record.DtRefno = refNo;
    // SaveDamageTrn inserts when refNo is 0 and rewrites the header otherwise. Its result is the
    // reference number the lines are written under.
    refNo = record.SaveDamageTrn();

    int slNo = 0;
    for (const DamageLine& line : in.lines) {
        // A new entry's lines use 0, so SaveDamageSub writes them under DtRefno; a modified
        // entry's lines name refNo directly. Either way they land under the same number.
        record.DsRefno = addNew ? 0 : refNo;
        record.DsFs = series;
        record.DsInvNo = number;
        record.DsSlNo = ++slNo;  // 1 .. n in the order given
        record.DsName = line.name.trimmed();
        // Amounts are cut to paise and the quantity to QuantityPlaces before being stored.
        record.DsRate = line.rate.cut(2);
        record.DsQty = line.qty.cut(QuantityPlaces);
        record.DsTotal = line.gross.cut(2);
        record.DsTax = line.tax.cut(2);
        record.DsDisAmt = line.disAmt.cut(2);
        record.DsTaxPer = line.taxPer.cut(2);
        // The percent shown beside the line's discount, as the grid shows it.
        record.DsDisPer = percentBesideLineDiscount(BillKind::Damage, line).cut(2);
        record.DsItCd = line.itCd;
        record.DsDate = in.date;
        record.SaveDamageSub();
    }
    // The client and staff picked and every item damaged are there, held
    // against their Delete until the commit.
    std::vector<Reference> refs{{Referenced::Ledger, in.clientAcCode, in.clientName},
                                {Referenced::Ledger, in.staff1AcCode}, {Referenced::Ledger, in.staff2AcCode}};
    for (const DamageLine& line : in.lines)
        refs.push_back({Referenced::Item, line.itCd, line.name});
    holdReferences(c, std::move(refs));
    tx.commit();

    // Set only after commit, so a thrown error never yields a result marked saved.
    out.saved = true;
    out.refNo = refNo;
    out.series = series;
    out.number = number;
    return out;
}

DocumentKind damageDocument()
{
    // The queries that read the held document back: the header row and its lines, by reference
    // number.
    return postedDocument(QStringLiteral("Damage entry"), QStringLiteral("SELECT * FROM Dmg_Trn WHERE Dt_Refno = ?"),
                          {QStringLiteral("SELECT * FROM Dmg_Sub WHERE Ds_Refno = ?")}, QString());
}

void DeleteDamageEntry(Connection& c, int refNo, const OpenedDocument& opened)
{
    WriteTransaction tx(c);
    // Held for deletion first; the header and its lines then go in the same transaction.
    holdDocument(c, damageDocument(), refNo, opened, DocumentAction::Delete);
    c.exec(QStringLiteral("DELETE FROM Dmg_Trn WHERE Dt_Refno = ?"), {refNo});
    sp_delete_Dmg_Sub(c, refNo);
    tx.commit();
}

std::optional<LoadedDamage> LoadDamageEntry(Connection& c, int refNo)
{
    LoadedDamage d;
    // A reference number with no valid header gives nullopt.
    if (!readLoadedHeader(c, bill_tables::Damage, refNo, d).isValid())
        return std::nullopt;
    // Ordered by Ds_Slno, which saving numbers 1 to n, so lines come back in the order they were
    // given.
    QSqlQuery l = c.exec(QStringLiteral("SELECT Ds_Slno, Ds_ItName, Ds_ItCd, Ds_Rate, Ds_qty, Ds_taxper, Ds_DisPer, "
                                        "Ds_Disamt, Ds_Gross, Ds_tax FROM Dmg_Sub WHERE Ds_Refno = ? ORDER BY Ds_Slno"),
                         {refNo});
    while (l.next())
        d.lines.push_back(readBillLine(l));
    return d;
}

DamageListSql damageListQuery(Connection& c, DamageList kind, bool byFirst, const QString& typed)
{
    const Dialect d = c.dialect();
    // The typed text is trimmed and made a LIKE prefix, bound as the one parameter of the Entries
    // and Clients queries.
    const QString prefix = LikePrefix(typed.trimmed());
    switch (kind) {
    case DamageList::Items:
        return saleItemListQuery(c, byFirst, typed, false);
    case DamageList::Entries:
        return {QStringLiteral("SELECT Dt_ClientName AS \"CLIENT NAME\", Dt_InvNo AS \"DAMAGE NO\", %1 AS \"Date\", "
                               "Dt_Refno, Dt_ClientCity AS \"CITY\", %2 AS \"NetAmt\" FROM Dmg_Trn WHERE %3 ORDER BY %4")
                    .arg(listDateSql(QStringLiteral("Dt_Date")), listAmountSql(QStringLiteral("Dt_NetAmt")),
                         d.likeNoCase(byFirst ? QStringLiteral("Dt_ClientName") : QStringLiteral("Dt_InvNo")),
                         // The entry's own number last: entries of one number
                         // and date (one in each series) list alike on both
                         // back ends, the later first.
                         byFirst ? QStringLiteral("CAST(Dt_InvNo AS BIGINT) DESC, Dt_Date DESC, Dt_Refno DESC")
                                 : QStringLiteral("Dt_InvNo DESC, Dt_Refno DESC")),
                {prefix}};
    // Only clients of type 'N', matched by name prefix.
    case DamageList::Clients:
        return {QStringLiteral("SELECT Cl_Name AS \"CLIENT NAME\", Cl_Add1 AS \"Add1\", Cl_AcCode FROM Client_Mst "
                               "WHERE Cl_Type = 'N' AND %1 ORDER BY Cl_Name")
                    .arg(d.likeNoCase(QStringLiteral("Cl_Name"))),
                {prefix}};
    }
    // Reached only for a value outside the enum; gives an empty result.
    return {};
}

}  // namespace kovra
