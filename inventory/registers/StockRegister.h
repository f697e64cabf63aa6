#pragma once
// The provision stock register ("Rawsto.txt"): per item of a category, or of
// every category but "ALL", the opening stock at the From date, the period's
// purchases, sales, store issues and issue returns, the closing stock and its
// value at the item's purchase total rate. Damage lines never count.
//
// The line tables are summed with one grouped query each for all items of
// the report: a line on the From date belongs to the period; "Other" counts
// book 'S' lines only, otherwise every other book letter (lines without a
// letter count in neither); a NULL opening stock or rate counts as 0. A
// failed query raises DbError, a failed write PrintFileError.

#include "Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>

namespace kovra {

class Connection;

struct StockRegisterRequest {
    QDate from, to;
    int categoryCode = 0;
    QString categoryName;  // "ALL" or "CONSOLIDATED" (letter case counts): every category
    bool other = false;     // "Other": book 'S' only
    bool zeroOnly = false;  // "ZEROONLY": items closing at exactly 0
    bool lessZero = false;  // "LESSZERO": items closing below 0 (unless ZEROONLY)
};

// An item's movements of one kind: before the From date and in the period.
struct StockMovement {
    Decimal before, period;
};
using StockMovements = QHash<qint64, StockMovement>;

// The quantities issued from the store and returned to it, by item, in the
// book the request chooses; `categoryCode` limits them to one category's
// items (0: every item).
StockMovements StoreIssueMovements(Connection& c, const StockRegisterRequest& r, int categoryCode);
StockMovements IssueReturnMovements(Connection& c, const StockRegisterRequest& r, int categoryCode);

// Each item's stock moved by the lines dated from `from` on, in either
// book, by item code: what purchases and issue returns bring in less what
// sales and store issues take out, as the register counts them.
QHash<qint64, Decimal> StockMovedFrom(Connection& c, const QDate& from);

// Writes the register. `categoryShown` is told each category's name as the
// consolidated report reaches it (the screen shows it in a message box).
void WriteStockRegister(Connection& c, const StockRegisterRequest& r,
                        const std::function<void(const QString&)>& categoryShown = {});

}  // namespace kovra
