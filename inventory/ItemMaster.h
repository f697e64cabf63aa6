#pragma once
// An item: one row of "Itm_Mst" with its record class. The item screen fills
// every property; the purchase screen adds an item by its name alone.

#include "Decimal.h"
#include "FigureFault.h"
#include "OpenedDocument.h"

#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

// SQL with its bound values, for the pick lists that read items.
struct SqlQuery {
    QString sql;
    QVariantList binds;
};

class ItemMaster {
public:
    qint32 ItmCode = 0;  // 0: a new item
    QString ItmName;
    Decimal ItmRate;
    qint16 ItmEol = 0;
    QString ItmUnit;
    qint16 ItmEoq = 0;
    qint32 ItmCatCode = 0;
    Decimal ItmOpStk;
    Decimal ItmCuStk;
    qint16 ItmUpDt = 0;
    QString ItmAc;
    QString ItmCatNam;
    Decimal ItmPrhRate;
    Decimal ItmTax;
    Decimal itmPrhDis;
    Decimal ItmSlsDis;
    QString ItmUsCd;
    // The item as stored when the screen opened it (itemDocument): a rewrite
    // is refused once another workstation changed or deleted it.
    OpenedDocument Opened;

    // Checks the trimmed name and user code against the other items (compared
    // without regard to case), files an item without category under 1 "ALL
    // ITEMS" (created when there is no category), then inserts (ItmCode 0) or
    // rewrites the item and stores its purchase total, all in one
    // transaction. An item saved with an empty user code (new or rewritten) gets its own code as
    // user code. True when saved; a refusal is left in refusal() and, with
    // `announce`, shown once nothing is open. After a save ItmCode is 0 and
    // savedCode() tells which item was written; a refusal keeps ItmCode. A
    // figure its box would refuse (itemFigures) is refused, nothing written.
    bool SaveItm(bool announce = true);
    // The purchase rate with its tax as the item keeps it: rate x (100 +
    // tax) / 100, exact, to whole rupees (halves up); nullopt when it is above
    // what the books take, and then SaveItm refuses with the screens'
    // invalid-data text.
    std::optional<Decimal> PrhTotal() const;

    QString refusal() const { return refusal_; }
    qint32 savedCode() const { return savedCode_; }

private:
    QString refusal_;
    qint32 savedCode_ = 0;
};

// The item's figures, each by the box that takes it and named as the item
// window names it ("TAX %"): the box refuses a figure past its limit as it
// is typed and SaveItm refuses one handed in, in the same words, since a
// bill line takes the item's rates, tax and discounts as they are. The
// rates are a line's (two decimals, none below zero), the percents at most
// 100, the stocks of three decimals (a stock may be below zero); none
// above the books' limit.
struct ItemFigure {
    const char* box;
    FigureLimit limit;
    Decimal ItemMaster::*figure;
};
std::vector<ItemFigure> itemFigures();

// An item's row as a screen opens it for Modify or Delete.
DocumentKind itemDocument();
// Deletes item `code` under its lock; refused (DbError) when it is no longer
// the `opened` one, or with ItemInUseText while any bill, note, kit or
// allocation line still names it. The number of rows deleted.
inline constexpr char ItemInUseText[] = "Cannot Delete the Item...Transactions Exists";
qint64 DeleteItem(Connection& c, qint32 code, const OpenedDocument& opened);

// The item's stored values into `item` (the name included); false when the
// item is not there (then `item` is left as it was).
bool GetItm(Connection& c, qint32 code, ItemMaster& item);

// The procedures the record writes through: an insert under the next free
// Itm_Code (returned), a rewrite of the row of ItmCode (the number of rows
// rewritten), a delete by code (rows deleted).
qint32 sp_insert_Itm_Mst(Connection& c, const ItemMaster& item);
qint64 sp_update_Itm_Mst(Connection& c, const ItemMaster& item);
qint64 sp_delete_Itm_Mst(Connection& c, qint32 code);

// Another item than `exceptCode` (0: any item) has this name, or this user
// code; trimmed, without regard to case.
bool ItemNameTaken(Connection& c, const QString& name, qint32 exceptCode = 0);
bool ItemCodeTaken(Connection& c, const QString& userCode, qint32 exceptCode = 0);

// The user code offered for a new item: the largest all-digit user code plus
// one, 10001 when there is none.
QString ProposedUserCode(Connection& c);

// The item list by name prefix (byName) or by user-code prefix: columns
// "ITEM NAME", "CODE" and Itm_Code.
SqlQuery ItemListQuery(Connection& c, const QString& typed, bool byName);

// Every stored purchase total rounded to whole rupees (halves away from zero).
void RoundPurchaseTotals(Connection& c);
// Rewrites every item's current stock with itself, in one statement.
void TouchItemStocks(Connection& c);

// "Material.txt": every item by name with its purchase rate, stock and
// stock value, and the grand total. Sets RptFile.
void WriteItemList(Connection& c);

}  // namespace kovra
