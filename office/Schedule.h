#pragma once
// The schedule "Schedule": dated entries with particulars, a reminder date
// and time, a number of times, a frequency, a status and a sound. The rows are
// kept and listed here; nothing acts on the reminders.

#include "ListQuery.h"

#include <QDate>
#include <QString>

namespace kovra {
class Connection;
}

namespace kovra::office {

struct ScheduleEntry {
    qint64 RefNo = 0;
    QDate Date;
    QString Time;  // 'HH:mm:ss'
    QDate ReminderDt;
    QString ReminderTime;
    qint64 NoOfTimes = 0;
    qint64 Frequency = 0;
    QString Particulars, Status, PlaySound;
};

// The number the next entry would get now (a preview; the save draws its own).
qint64 NextScheduleRefNo(Connection& c);

// Adds the entry under a RefNo drawn inside the transaction and writes it
// back into `entry`. Throws DbError.
void AddSchedule(Connection& c, ScheduleEntry& entry);

// Replaces the row entry.RefNo (deleted, then inserted under the same
// number) in one transaction; false when there is no such row (nothing
// written). Throws DbError, the old row kept.
bool ChangeSchedule(Connection& c, const ScheduleEntry& entry);

// Deletes the row; false when there was none. Throws DbError.
bool DeleteSchedule(Connection& c, qint64 refNo);

// The row `refNo`; false when there is none.
bool GetSchedule(Connection& c, qint64 refNo, ScheduleEntry& out);

// The pick list: particulars beginning with the typed text, the date as
// dd/MM/yyyy, the number.
ListQuery ScheduleListQuery(Connection& c, const QString& typed);

}  // namespace kovra::office
