/*
 * Reads and writes the WRK_DYS rows that give each month's working days. The insert and update
 * routines run on a connection the caller passes in. setWorkingDays and SaveWordDays each open a
 * write transaction on Cn() and commit it only after every step has run.
 */
#include "WorkDays.h"

#include "DataAccess.h"
#include "Database.h"
#include "OpenedDocument.h"
#include "User.h"

namespace kovra {

void sp_insert_WRK_DYS(Connection& c, int month, const QString& desc, int days)
{
    c.exec(QStringLiteral("INSERT INTO WRK_DYS (WRK_MONTH, WRK_DESC, WRK_DAYS) VALUES (?, ?, ?)"), {month, desc, days});
}

void sp_update_WRK_DYS(Connection& c, int month, const QString& desc, int days)
{
    c.exec(QStringLiteral("UPDATE WRK_DYS SET WRK_DESC = ?, WRK_DAYS = ? WHERE WRK_MONTH = ?"), {desc, days, month});
}

std::map<int, int> workingDaysByMonth()
{
    std::map<int, int> out;
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT WRK_MONTH, WRK_DAYS FROM WRK_DYS ORDER BY WRK_MONTH"));
    while (q.next())
        out[q.value(0).toInt()] = q.value(1).toInt();
    return out;
}

DocumentKind workingDaysKind()
{
    return recordKind(QStringLiteral("Working days of"), QStringLiteral("WRK_DYS"), QStringLiteral("WRK_MONTH"));
}

bool setWorkingDays(int month, int days, const OpenedDocument& opened)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // The hold runs inside the transaction and before the update, so a row changed or deleted
    // since `opened` is refused before anything is written.
    holdDocument(c, workingDaysKind(), month, opened);
    // A month with no row updates nothing, so this returns false while the transaction still
    // commits.
    const bool stored = c.affected(QStringLiteral("UPDATE WRK_DYS SET WRK_DAYS = ? WHERE WRK_MONTH = ?"), {days, month}) > 0;
    tx.commit();
    return stored;
}


void WorkDays::SaveWordDays()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    if (WrkMon != 0)
        sp_update_WRK_DYS(c, WrkMon, WrkDesc, WrkDays);
    else
        sp_insert_WRK_DYS(c, WrkMon, WrkDesc, WrkDays);
    // The log entry uses the same WrkMon test as the branch above, so the activity name always
    // matches the routine that ran.
    CurrentUser().UserActivity(WrkMon != 0 ? QStringLiteral("Edit Work Days") : QStringLiteral("Add Work Days"), WrkMon);
    tx.commit();
}

}  // namespace kovra
