/*
 * Stores, reads and lists the rows of the Schedule table. Each write runs in a WriteTransaction
 * that is committed only at its end, so an early return or a throw leaves nothing committed. A new
 * RefNo comes from GetNextNo over MAX(RefNo) inside the adding transaction, while
 * NextScheduleRefNo runs the same query outside one and only previews the number. A change deletes
 * and reinserts under the same RefNo, so an entry keeps its number.
 */
#include "Schedule.h"

#include "DataAccess.h"
#include "Database.h"

namespace kovra::office {

namespace {

const QString kNext = QStringLiteral("SELECT MAX(RefNo) FROM Schedule");

void insertEntry(Connection& c, const ScheduleEntry& e)
{
    // An invalid date is bound as a null value rather than as an invalid QDate. Times and texts
    // are bound as they stand.
    c.exec(QStringLiteral("INSERT INTO Schedule (RefNo, Date, Time, ReminderDt, ReminderTime, NoOfTimes, Frequency, "
                          "Particulars, Status, PlaySound) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {e.RefNo, e.Date.isValid() ? QVariant(e.Date) : QVariant(), e.Time,
            e.ReminderDt.isValid() ? QVariant(e.ReminderDt) : QVariant(), e.ReminderTime, e.NoOfTimes, e.Frequency,
            e.Particulars, e.Status, e.PlaySound});
}

}  // namespace

qint64 NextScheduleRefNo(Connection& c)
{
    return GetNextNo(c, kNext);
}

void AddSchedule(Connection& c, ScheduleEntry& e)
{
    WriteTransaction t(c);
    e.RefNo = GetNextNo(c, kNext);
    insertEntry(c, e);
    t.commit();
}

bool ChangeSchedule(Connection& c, const ScheduleEntry& e)
{
    WriteTransaction t(c);
    // The lock is taken before the delete, so the delete and the reinsert both happen under it.
    t.lock(QStringLiteral("Schedule"));
    // When no row matched, the function returns before commit and without inserting, so a missing
    // entry is never recreated by a change.
    if (c.affected(QStringLiteral("DELETE FROM Schedule WHERE RefNo = ?"), {e.RefNo}) == 0)
        return false;
    insertEntry(c, e);
    t.commit();
    return true;
}

bool DeleteSchedule(Connection& c, qint64 refNo)
{
    WriteTransaction t(c);
    const bool gone = c.affected(QStringLiteral("DELETE FROM Schedule WHERE RefNo = ?"), {refNo}) > 0;
    t.commit();
    return gone;
}

bool GetSchedule(Connection& c, qint64 refNo, ScheduleEntry& e)
{
    RecordSet r;
    // When there is no row, the function returns at once and `e` keeps every value it had.
    if (!r.open(c, QStringLiteral("SELECT * FROM Schedule WHERE RefNo = ?"), {refNo}))
        return false;
    e.RefNo = r.number(QStringLiteral("RefNo"));
    e.Date = r.date(QStringLiteral("Date"));
    e.Time = r.text(QStringLiteral("Time"));
    e.ReminderDt = r.date(QStringLiteral("ReminderDt"));
    e.ReminderTime = r.text(QStringLiteral("ReminderTime"));
    e.NoOfTimes = r.number(QStringLiteral("NoOfTimes"));
    e.Frequency = r.number(QStringLiteral("Frequency"));
    e.Particulars = r.text(QStringLiteral("Particulars"));
    e.Status = r.text(QStringLiteral("Status"));
    e.PlaySound = r.text(QStringLiteral("PlaySound"));
    return true;
}

ListQuery ScheduleListQuery(Connection& c, const QString& typed)
{
    const Dialect d = c.dialect();
    // The typed text is trimmed and used as a prefix pattern. Ties on Particulars are ordered by
    // RefNo, so equal names always list in the same order.
    return {QStringLiteral("SELECT Particulars AS \"PARTICULAR\", ") + d.dateDmy(QStringLiteral("Date")) +
                QStringLiteral(" AS \"Date\", RefNo FROM Schedule WHERE ") + d.likeNoCase(QStringLiteral("Particulars")) +
                QStringLiteral(" ORDER BY Particulars, RefNo"),
            {LikePrefix(typed.trimmed())}};
}

}  // namespace kovra::office
