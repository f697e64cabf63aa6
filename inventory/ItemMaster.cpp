/*
 * Keeps the items of Itm_Mst. SaveItm first tests each figure against its box's limit and the
 * purchase total. Then, under one locked transaction, it checks the opened row, the name and the
 * user code, files the item under a category and writes it through sp_insert_Itm_Mst or
 * sp_update_Itm_Mst. After that it fills an empty user code and stores the purchase total.
 * kColumns and rowValues fix the column order that both procedures bind by. GetItm reads a row
 * back, DeleteItem removes one, and the helpers build the pick-list query, the proposed user code
 * and the Material.txt report.
 */
#include "ItemMaster.h"
#include "NameAtSave.h"
#include "CodeColumns.h"

#include "HeldReferences.h"
#include "ExactFigure.h"
#include "PrintAmount.h"

#include "CatMst.h"
#include "DataAccess.h"
#include "Database.h"
#include "FigureCap.h"
#include "FigureRefusal.h"
#include "MasterList.h"
#include "Seams.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <optional>
#include <stdexcept>

namespace kovra {

namespace {

// This is the name of category 1. It is used both when that category is created for an empty
// Cat_Mst and when an item with no category is filed under it.
const QString kAllItems = QStringLiteral("ALL ITEMS");

// The values after the key, in the order of the columns below.
QVariantList rowValues(const ItemMaster& i)
{
    const auto d = [](Decimal v) { return QVariant::fromValue(v); };
    return {i.ItmUsCd.trimmed(), i.ItmName.trimmed(), d(i.ItmPrhRate), d(i.ItmRate), d(i.ItmTax), i.ItmUnit,
            int(i.ItmEoq), int(i.ItmEol), d(i.itmPrhDis), d(i.ItmSlsDis), i.ItmCatCode, d(i.ItmOpStk),
            d(i.ItmCuStk), int(i.ItmUpDt), i.ItmAc};
}

// Must stay in step with rowValues, fifteen names for fifteen values: insert and update both bind
// by position, so a column added to only one of them would shift every value after it.
const QStringList kColumns{"Itm_UsCd", "Itm_Name", "Itm_PrhRate", "Itm_Rate", "Itm_Tax", "Itm_Unit", "Itm_EoQ",
                           "Itm_Eol", "Itm_PrhDis", "Itm_SlsDis", "Itm_CatCd", "Itm_OpStk", "Itm_CuStk", "Itm_UpDt",
                           "Itm_AcCode"};

// The largest user code made of digits only, or nothing.
std::optional<qint64> largestNumericCode(Connection& c)
{
    std::optional<qint64> largest;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Itm_UsCd FROM Itm_Mst WHERE Itm_UsCd <> ''"));
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        // Only ASCII digits count, since isDigit alone also accepts digits of other scripts.
        // Example: the codes "10001", "A12" and " 77 " give 10001, with the last one read as 77
        // after trimming. A run of digits too long for qint64 leaves ok false and is skipped.
        bool digits = !code.isEmpty();
        for (QChar ch : code)
            digits = digits && ch.isDigit() && ch.unicode() < 128;
        bool ok = false;
        const qint64 n = digits ? code.toLongLong(&ok) : 0;
        if (ok && (!largest || n > *largest))
            largest = n;
    }
    return largest;
}

}  // namespace

std::optional<Decimal> ItemMaster::PrhTotal() const
{
    // Example: rate 99.99 with tax 5 gives 99.99 x 105 / 100 = 104.9895, which rounds half up to
    // 105, and rate 250 with tax 12 gives exactly 280. An overflow inside ExactFigure and a total
    // above the cap both end as nullopt, which SaveItm turns into its invalid-data refusal.
    try {
        const Decimal total = ExactFigure({ItmPrhRate, Decimal(100) + ItmTax}, {Decimal(100)}, 0, Rounding::HalfUp);
        if (!AboveCap(total))
            return total;
    } catch (const std::overflow_error&) {
    }
    return std::nullopt;
}

std::vector<ItemFigure> itemFigures()
{
    // SaveItm checks the figures in this order and reports only the first one refused, so a bad
    // purchase rate is named before a bad tax.
    return {{"TxtPrhRate", {"PRH.RATE", LineRatePlaces}, &ItemMaster::ItmPrhRate},
            {"TxtRate", {"SALE RATE", LineRatePlaces}, &ItemMaster::ItmRate},
            {"TxtTax", PercentLimit("TAX %"), &ItemMaster::ItmTax},
            {"TxtPrhDis", PercentLimit("DISCOUNT PRH %"), &ItemMaster::itmPrhDis},
            {"TxtSlsDis", PercentLimit("DISC.SALE %"), &ItemMaster::ItmSlsDis},
            {"TxtOpStk", {"OPENING STOCK", QuantityPlaces, true}, &ItemMaster::ItmOpStk},
            {"txtCurStk", {"CURUENT STOCK", QuantityPlaces, true}, &ItemMaster::ItmCuStk}};
}

bool ItemMaster::SaveItm(bool announce)
{
    refusal_.clear();
    savedCode_ = 0;
    Connection& c = Cn();
    for (const ItemFigure& f : itemFigures())
        if (const auto refused = figureRefused(f.limit, this->*f.figure)) {
            refusal_ = *refused;
            break;
        }
    // The total is computed from the figures alone, before any lock is taken. It is written only
    // when the save reaches its last step.
    const std::optional<Decimal> total = PrhTotal();
    if (refusal_.isEmpty() && !total)
        refusal_ = QStringLiteral("Cannot Save !.... Invalid Data...             ");
    if (refusal_.isEmpty()) {
        WriteTransaction tx(c);
        // One item save at a time, so the checks still hold at the insert.
        tx.lock(QStringLiteral("next:itm_mst"));
        // A rewrite compares the stored row with Opened, the state the screen read, before the
        // name or code is looked at. A new item has no row to compare.
        if (ItmCode != 0)
            holdDocument(c, itemDocument(), ItmCode, Opened);
        nameDocumentWrite(c, itemDocument(), ItmName.trimmed());
        const QString name = ItmName.trimmed();
        const QString userCode = ItmUsCd.trimmed();
        // An empty trimmed name is refused with the same words as a duplicate one.
        if (name.isEmpty() || ItemNameTaken(c, name, ItmCode)) {
            refusal_ = QStringLiteral("Item Name Already Exists");
        } else if (refusal_ = NameFormRefusal(c, QStringLiteral("Itm_Mst"), QStringLiteral("Itm_Name"),
                                              QStringLiteral("Itm_Code"), name, ItmCode != 0 ? QVariant(ItmCode) : QVariant());
                   !refusal_.isEmpty()) {
        } else if (!userCode.isEmpty() && ItemCodeTaken(c, userCode, ItmCode)) {
            refusal_ = QStringLiteral("Item Code Already Exists");
        } else {
            // An empty category table means category 1 does not exist either. It is created as ALL
            // ITEMS under code 1, so the default filing below names a real row.
            if (!c.scalar(QStringLiteral("SELECT 1 FROM Cat_Mst LIMIT 1")).isValid()) {
                CatMst all;
                all.CtCode = 1;
                all.CtName = kAllItems;
                all.SaveCategory(true);
            }
            if (ItmCatCode == 0) {
                ItmCatCode = 1;
                ItmCatNam = kAllItems;
            }
            // The category picked is there, held against its Delete until the commit.
            holdReferences(c, {{Referenced::ItemCategory, ItmCatCode, ItmCatNam}});
            // A new item takes the code the insert draws, while a rewrite keeps ItmCode. Zero rows
            // rewritten means the row is gone, and then no commit is reached.
            if (ItmCode == 0) {
                savedCode_ = sp_insert_Itm_Mst(c, *this);
            } else if (sp_update_Itm_Mst(c, *this) == 0) {
                refusal_ = QStringLiteral("No Record Found");
            } else {
                savedCode_ = ItmCode;
            }
            if (refusal_.isEmpty() && userCode.isEmpty()) {
                // An item always keeps a code, a new one and one whose code
                // box was emptied alike: its own code becomes its user code,
                // unless another item already holds that text: then the next
                // free number.
                QString own = QString::number(savedCode_);
                // Example: the item is saved as code 57, another item already has user code "57",
                // and the largest all-digit user code is 10012, so the item gets "10013". The
                // search runs under the save's lock.
                if (ItemCodeTaken(c, own, savedCode_))
                    own = QString::number(largestNumericCode(c).value_or(0) + 1);
                c.exec(QStringLiteral("UPDATE Itm_Mst SET Itm_UsCd = ? WHERE Itm_Code = ?"), {own, savedCode_});
            }
            if (refusal_.isEmpty()) {
                // Itm_PrhTotal is not among kColumns, so it is written here by item code, once the
                // row exists and has its user code.
                c.exec(QStringLiteral("UPDATE Itm_Mst SET Itm_PrhTotal = ? WHERE Itm_Code = ?"), {QVariant::fromValue(*total), savedCode_});
                tx.commit();
            }
        }
    }
    // Every refusal arrives here with nothing committed. savedCode_ is reset so a caller is not
    // handed a code for an item that was not written.
    if (!refusal_.isEmpty()) {
        savedCode_ = 0;
        if (announce)
            seams::prompt().message(refusal_);
        return false;
    }
    // Clearing ItmCode and Opened makes the next SaveItm on this object insert a new item, while
    // savedCode() still names the one just written.
    ItmCode = 0;
    Opened = {};
    return true;
}

bool GetItm(Connection& c, qint32 code, ItemMaster& i)
{
    RecordSet r;
    if (!r.open(c, QStringLiteral("SELECT * FROM Itm_Mst WHERE Itm_Code = ?"), {code}))
        return false;
    i.ItmCode = qint32(r.number(QStringLiteral("Itm_Code")));
    i.ItmUsCd = r.text(QStringLiteral("Itm_UsCd"));
    i.ItmName = r.text(QStringLiteral("Itm_Name"));
    i.ItmPrhRate = r.amount(QStringLiteral("Itm_PrhRate"));
    i.ItmRate = r.amount(QStringLiteral("Itm_Rate"));
    i.ItmTax = r.amount(QStringLiteral("Itm_Tax"));
    i.ItmUnit = r.text(QStringLiteral("Itm_Unit"));
    i.ItmEoq = qint16(r.number(QStringLiteral("Itm_EoQ")));
    i.ItmEol = qint16(r.number(QStringLiteral("Itm_Eol")));
    i.itmPrhDis = r.amount(QStringLiteral("Itm_PrhDis"));
    i.ItmSlsDis = r.amount(QStringLiteral("Itm_SlsDis"));
    i.ItmCatCode = qint32(r.number(QStringLiteral("Itm_CatCd")));
    i.ItmOpStk = r.amount(QStringLiteral("Itm_OpStk"));
    i.ItmCuStk = r.amount(QStringLiteral("Itm_CuStk"));
    i.ItmUpDt = qint16(r.number(QStringLiteral("Itm_UpDt")));
    i.ItmAc = r.text(QStringLiteral("Itm_AcCode"));
    return true;
}

qint32 sp_insert_Itm_Mst(Connection& c, const ItemMaster& item)
{
    WriteTransaction tx(c);
    const qint32 code = qint32(GetNextNo(c, largestNumberHeldQuery(Coded::Item), {}, QStringLiteral("Itm_Mst")));
    // With fifteen columns this reads INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, ..., Itm_AcCode)
    // VALUES (?, ?, ...) with sixteen markers, bound to the drawn code followed by rowValues in
    // the same order.
    c.exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, %1) VALUES (?%2)")
               .arg(kColumns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(kColumns.size())),
           QVariantList{code} + rowValues(item));
    tx.commit();
    return code;
}

qint64 sp_update_Itm_Mst(Connection& c, const ItemMaster& item)
{
    // Joining with " = ?, " and then adding the final " = ?" gives Itm_UsCd = ?, Itm_Name = ?,
    // ..., Itm_AcCode = ?. The item code is bound last, for the WHERE.
    return c.affected(QStringLiteral("UPDATE Itm_Mst SET %1 = ? WHERE Itm_Code = ?").arg(kColumns.join(QStringLiteral(" = ?, "))),
                      rowValues(item) + QVariantList{item.ItmCode});
}

qint64 sp_delete_Itm_Mst(Connection& c, qint32 code)
{
    return c.affected(QStringLiteral("DELETE FROM Itm_Mst WHERE Itm_Code = ?"), {code});
}

DocumentKind itemDocument()
{
    return {QStringLiteral("Item"), {{QStringLiteral("SELECT * FROM Itm_Mst WHERE Itm_Code = ?"), {}}}};
}

qint64 DeleteItem(Connection& c, qint32 code, const OpenedDocument& opened)
{
    WriteTransaction tx(c);
    holdDocument(c, itemDocument(), code, opened, DocumentAction::Delete);
    // Asked under the item's own lock, which every save naming the item holds
    // shared until its commit: a line stored meanwhile is seen here, and none
    // can be stored between this answer and the delete. An item gone from
    // under its lines would leave bills, notes and kits naming no item.
    if (columnHolding(c, Coded::Item, code))
        throw DbError(QString::fromLatin1(ItemInUseText));
    const qint64 n = sp_delete_Itm_Mst(c, code);
    tx.commit();
    return n;
}

bool ItemNameTaken(Connection& c, const QString& name, qint32 exceptCode)
{
    return NameTaken(c, QStringLiteral("Itm_Mst"), QStringLiteral("Itm_Name"), QStringLiteral("Itm_Code"), name, exceptCode);
}

bool ItemCodeTaken(Connection& c, const QString& userCode, qint32 exceptCode)
{
    return NameTaken(c, QStringLiteral("Itm_Mst"), QStringLiteral("Itm_UsCd"), QStringLiteral("Itm_Code"), userCode,
                     exceptCode);
}

QString ProposedUserCode(Connection& c)
{
    // Example: a largest all-digit code of 10005 gives "10006". No such code, or a largest of 0,
    // makes next 1 and so gives the starting "10001".
    const qint64 next = largestNumericCode(c).value_or(0) + 1;
    return QString::number(next == 1 ? 10001 : next);
}

SqlQuery ItemListQuery(Connection& c, const QString& typed, bool byName)
{
    // The typed text is trimmed and its LIKE wildcards are escaped, so a typed % or _ matches
    // itself. The appended % makes this a prefix search, with case folded by the dialect.
    const QString column = byName ? QStringLiteral("Itm_Name") : QStringLiteral("Itm_UsCd");
    return {QStringLiteral("SELECT Itm_Name AS \"ITEM NAME\", Itm_UsCd AS \"CODE\", Itm_Code FROM Itm_Mst WHERE ")
                + c.dialect().likeNoCase(column) + QStringLiteral(" ORDER BY ") + column,
            {Dialect::escapeLike(typed.trimmed()) + u'%'}};
}

void RoundPurchaseTotals(Connection& c)
{
    // Whole rupees of the stored ten-thousandths, halves away from zero.
    c.exec(QStringLiteral("UPDATE Itm_Mst SET Itm_PrhTotal = CASE WHEN Itm_PrhTotal >= 0 "
                          "THEN ((Itm_PrhTotal + 5000) / 10000) * 10000 "
                          "ELSE -(((-Itm_PrhTotal + 5000) / 10000) * 10000) END "
                          "WHERE Itm_PrhTotal IS NOT NULL"));
}

void TouchItemStocks(Connection& c)
{
    c.exec(QStringLiteral("UPDATE Itm_Mst SET Itm_CuStk = Itm_CuStk"));
}

void WriteItemList(Connection& c)
{
    TextReport rpt(QStringLiteral("Material.txt"));
    RptWidth = 78;
    RptTitle = CenterText(QStringLiteral("Item Details                 "), 78);
    // The widths 4 + 50 + 10 + 4 + 10 come to 78, the report width set above.
    RptColHead = FixWidth(QStringLiteral("SlNo"), 4) + FixWidth(QStringLiteral("Name"), 50)
                 + FixWidth(QStringLiteral("P.Rate"), 10, true) + FixWidth(QStringLiteral("Qty"), 4, true)
                 + FixWidth(QStringLiteral("Total"), 10, true);
    rpt.RptPrintLine(QString());
    Decimal grand;
    RecordSet r;
    if (r.open(c, QStringLiteral("SELECT Itm_Name, Itm_PrhRate, Itm_CuStk FROM Itm_Mst ORDER BY Itm_Name"))) {
        for (int n = 1; !r.eof(); r.moveNext(), ++n) {
            const Decimal rate = r.amount(QStringLiteral("Itm_PrhRate"));
            const Decimal qty = r.amount(QStringLiteral("Itm_CuStk"));
            // Each line's value is its stock times its purchase rate. The grand total adds up
            // these line values.
            const Decimal value = qty.multiply(rate);
            grand += value;
            rpt.RptPrintLine(FixWidth(QString::number(n), 4) + FixWidth(r.text(QStringLiteral("Itm_Name")), 50)
                             + PrintFigure(rate, 10) + PrintFigure(qty.toString(), 4)
                             + PrintFigure(value, 10));
        }
    }
    rpt.RptPrintLine(DashLine(78));
    rpt.RptPrintLine(PrintAmount(grand, 78));
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

}  // namespace kovra
