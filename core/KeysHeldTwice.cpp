/*
 * Finds values of keys that no two records may share but that more than one stored record already
 * holds. find runs one grouped count per entry of kKeys and turns each group of more than one
 * record into a line. record writes these lines down through toldonce, takeUntold returns those
 * toldonce gives back, and notice puts such lines in one message for the administrator.
 */
#include "KeysHeldTwice.h"
#include "Database.h"
#include "ToldOnce.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kovra::heldtwice {

namespace {

// A key no two records may share. `key` groups the records as the save's
// check compares them; `shown` is what the administrator reads of the key,
// the values `words` takes in order (%1, %2, ...).
struct UniqueKey {
    const char* words;
    const char* records;
    const char* table;
    const char* key;
    const char* shown;
};

// Keys compare names trimmed and case-folded, so "Soap" and "soap " fall in one group, shown as
// their MIN. A job card number drops its leading zeros, so "007" and "7" meet. Sheets group on
// date and site, showing the site's name after " at site ".
const UniqueKey kKeys[] = {
    {"Ledger name \"%1\"", "ledgers", "Ac_Mst", "lower(trim(Ac_Name))", "MIN(trim(Ac_Name))"},
    {"Account class \"%1\"", "classes", "Class_Mst", "lower(trim(Cls_Name))", "MIN(trim(Cls_Name))"},
    {"Category \"%1\"", "categories", "Cat_Mst", "lower(trim(Cat_Name))", "MIN(trim(Cat_Name))"},
    {"Site \"%1\"", "sites", "Site_Mst", "lower(trim(St_Name))", "MIN(trim(St_Name))"},
    {"Bank name \"%1\"", "banks", "Bank_Mst", "lower(trim(Bm_Name))", "MIN(trim(Bm_Name))"},
    {"Bank code \"%1\"", "banks", "Bank_Mst", "lower(trim(Bm_UsCd))", "MIN(trim(Bm_UsCd))"},
    {"Branch display name \"%1\"", "branches", "Bank_Branch", "lower(trim(Bb_DispName))", "MIN(trim(Bb_DispName))"},
    {"IFS code \"%1\"", "branches", "Bank_Branch", "lower(trim(Bb_IFSC))", "MIN(trim(Bb_IFSC))"},
    {"Vehicle number \"%1\"", "vehicles", "Vehicle_Mst", "lower(trim(Vm_RegNo))", "MIN(trim(Vm_RegNo))"},
    {"Income-tax slab \"%1\"", "slabs", "Inc_Slab", "lower(trim(Inc_Slab))", "MIN(trim(Inc_Slab))"},
    {"Attendance of %1%2", "attendance sheets", "Attn_Trn", "Att_Date, Att_Site",
     "Att_Date, (SELECT ' at site ' || trim(St_Name) FROM Site_Mst WHERE St_Refno = Att_Site)"},
    {"Leave of %1%2", "leave sheets", "Leave_Trn", "Lvt_Date, Lvt_Site",
     "Lvt_Date, (SELECT ' at site ' || trim(St_Name) FROM Site_Mst WHERE St_Refno = Lvt_Site)"},
    {"Muster roll of %1", "muster rolls", "IO_Trn", "It_Date", "It_Date"},
    {"Item name \"%1\"", "items", "Itm_Mst", "lower(trim(Itm_Name))", "MIN(trim(Itm_Name))"},
    {"Pay slips of salary type %1 from %2 to %3", "pay-slip runs", "PaySlip_Trn",
     "Pst_SalType, Pst_FromDate, Pst_ToDate", "Pst_SalType, Pst_FromDate, Pst_ToDate"},
    {"Job card number \"%1\"", "service calls", "ServiceCall", "ltrim(trim(Sc_No), '0')", "MIN(trim(Sc_No))"},
};

const toldonce::Notes kNotes{"Key_Held_Twice", "Kh"};

// Dates are shown as day/month/year; every other value is shown as its text.
QString shownValue(const QVariant& v)
{
    if (const QDate d = toDate(v); d.isValid())
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();  // names come trimmed; a site's words keep their blank
}

}  // namespace

QStringList find(Connection& c)
{
    QStringList found;
    for (const UniqueKey& k : kKeys) {
        // Column 0 is the count, and the shown columns follow; ORDER BY 2 sorts the groups by the
        // first shown value.
        QSqlQuery q = c.exec(QStringLiteral("SELECT COUNT(*), %1 FROM %2 GROUP BY %3 HAVING COUNT(*) > 1 ORDER BY 2")
                                 .arg(QLatin1String(k.shown), QLatin1String(k.table), QLatin1String(k.key)));
        while (q.next()) {
            // A key left empty (NULL) is compared with nothing by the save.
            if (q.value(1).isNull())
                continue;
            QStringList shown;
            // Column 0 is skipped, and every entry of kKeys shows one to three values, matching
            // its %1 to %3.
            for (int i = 1; i < q.record().count(); ++i)
                shown << shownValue(q.value(i));
            // All at once: a name with a % in it is not read as a place.
            const QString words = QString::fromLatin1(k.words);
            const QString key = shown.size() == 1   ? words.arg(shown[0])
                                : shown.size() == 2 ? words.arg(shown[0], shown[1])
                                                    : words.arg(shown[0], shown[1], shown[2]);
            // For example, two ledgers named "Cash" give: Ledger name "Cash": 2 ledgers.
            found << key + QStringLiteral(": %1 ").arg(q.value(0).toLongLong()) + QLatin1String(k.records);
        }
    }
    return found;
}

void record(Connection& c) { toldonce::writeDown(c, kNotes, find(c)); }

QStringList takeUntold(Connection& c) { return toldonce::takeUntold(c, kNotes); }

// The keys are listed one per line between the two fixed paragraphs.
QString notice(const QStringList& keys)
{
    return QStringLiteral("Each of these names and numbers must name one record, and more than one record saved "
                          "before this release holds it:\n")
           + keys.join(u'\n')
           + QStringLiteral("\nAll of them are kept as they are. No new record may take one of these, nor may a "
                            "record be renamed to one: where they should be one record, give all but one of each "
                            "another name or number.");
}

}  // namespace kovra::heldtwice
