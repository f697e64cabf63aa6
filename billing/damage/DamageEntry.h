#pragma once
// A damage entry as the damage screen saves, loads and deletes it, without
// widgets: the screen copies its boxes and grid into a DamageInput, and
// SaveDamageEntry writes header and lines in one transaction, or nothing.
// A damage entry posts nothing and changes no stock.

#include "BillEntry.h"
#include "Damage.h"
#include "Decimal.h"
#include "ListQuery.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

// One grid line with an item, its cells read as values.
using DamageLine = BillLineValues;

// The series box (typedType) reads "E", "B" or nothing.
struct DamageInput : BillHeaderInput {
    QString loadedNumber;  // the number of the entry chosen from the list
    QString clientDistrict;
    std::vector<DamageLine> lines;
};

struct DamageSaved {
    bool saved = false;
    QString refusal;  // why nothing was written, when not saved
    int refNo = 0;
    QString series;
    QString number;
};

// The series a new entry takes: "E" when the box reads "E", else "B".
QString newDamageSeries(const QString& typedType);

// Writes the entry in one WriteTransaction on `c`: a new entry always under
// the next number of its series (drawn under the lock, whatever number the
// screen showed); a modified one keeps its reference, moves to the next
// number of the other series when the box changed the series, and has its
// lines replaced. A modify before an entry was chosen writes nothing; a
// database error rolls everything back and reaches the caller as DbError.
// `record` is the screen's Damage object.
DamageSaved SaveDamageEntry(Connection& c, Damage& record, const DamageInput& in);

// Deletes the entry refNo, header and lines, in one transaction.
void DeleteDamageEntry(Connection& c, int refNo, const OpenedDocument& opened = {});
// A damage entry (header, lines) as the screen opens it; its save and delete
// hold to it as the sales bill's do.
DocumentKind damageDocument();

// The refusal of a save with no entry to rewrite.
inline const char* const NoEntryChosen = "Invalid Bill No";

// A saved entry as the screen loads it.
struct LoadedDamage : LoadedBillHeader {
    std::vector<DamageLine> lines;  // in line order
};
std::optional<LoadedDamage> LoadDamageEntry(Connection& c, int refNo);

// The damage screen's pick lists, as SQL with bound values; the columns and
// their headings are the list's.
using DamageListSql = ListQuery;
enum class DamageList { Items = 0, Entries = 1, Clients = 3 };
// Items by name (byFirst) or by the rate's text; entries of every
// workstation by client name (byFirst, highest number first, then newest)
// or by number; clients of type "N" by name.
DamageListSql damageListQuery(Connection& c, DamageList kind, bool byFirst, const QString& typed);

}  // namespace kovra
