/*
 * Keeps the daily muster roll: an IO_Trn row per date and IO_Sub lines with each employee's in and
 * out time. SaveDay checks the lines, locks the date, refuses a date another day already has, then
 * writes the header through SaveIoTrn and the lines through SaveIoSub, which pass a new day's key
 * between them in inserted_, and holds every employee named until the commit. LoadDay reads a day
 * back, DeleteDay leaves the work to the sheet routines, and WriteDayReport prints one date's
 * lines.
 */
#include "IoTrn.h"

#include "HeldReferences.h"
#include "NameAtSave.h"

#include "DataAccess.h"
#include "Database.h"
#include "TableRows.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "User.h"

namespace kovra {

const QString IoTrn::InvalidData = QStringLiteral("Cannot Save !.... Invalid Data...             ");

namespace {

// Times are stored as 24-hour text with seconds: 9:05 becomes "09:05:00".
QString timeText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

int sp_insert_IO_Trn(Connection& c, const QString& site, const QDate& date)
{
    // No transaction here: SaveDay calls this inside its own, under the date's lock.
    const int key = int(GetNextNo(c, QStringLiteral("SELECT MAX(It_Refno) FROM IO_Trn")));
    c.exec(QStringLiteral("INSERT INTO IO_Trn (It_Refno, It_Site, It_Date) VALUES (?, ?, ?)"), {key, site, date});
    return key;
}

void sp_update_IO_Trn(Connection& c, int refNo, const QString& site, const QDate& date)
{
    payroll::updateOpened(c, QStringLiteral("UPDATE IO_Trn SET It_Site = ?, It_Date = ? WHERE It_Refno = ?"), {site, date, refNo});
}

void Sp_delete_IO_Trn(Connection& c, int refNo)
{
    c.exec(QStringLiteral("DELETE FROM IO_Trn WHERE It_Refno = ?"), {refNo});
}

void sp_update_IO_Sub(Connection& c, const IoSubRow& r)
{
    // Always an insert: SaveDay removes an edited day's lines before writing them again, so lines
    // are never changed in place.
    c.exec(QStringLiteral("INSERT INTO IO_Sub (Is_Refno, Is_site, Is_Date, Is_Code, Is_Slno, Is_EmpCode, Is_InTime, "
                          "IS_OutTime, Is_EmpLeave, Is_Month) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {r.refNo, r.site, r.date, r.code, r.slNo, r.empCode, timeText(r.inTime), timeText(r.outTime), r.empLeave,
            r.month});
}

void sp_insert_IO_Sub(Connection& c, int day, const IoSubRow& row)
{
    // The line takes the day's key, whatever row.refNo held.
    IoSubRow r = row;
    r.refNo = day;
    sp_update_IO_Sub(c, r);
}

void Sp_delete_IO_Sub(Connection& c, int refNo)
{
    c.exec(QStringLiteral("DELETE FROM IO_Sub WHERE Is_Refno = ?"), {refNo});
}

std::optional<QTime> readTime(const QString& text)
{
    const QString t = text.trimmed();
    // Seconds are optional: "7:30" fails "H:m:s", then reads as 07:30:00 by "H:m"; "25:00" fails
    // both and gives nullopt.
    for (const char* format : {"H:m:s", "H:m"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

void IoTrn::SaveIoTrn()
{
    Connection& c = Cn();
    if (ItRefNo == 0)
        inserted_ = sp_insert_IO_Trn(c, ItSite, ItDate);
    else
        sp_update_IO_Trn(c, ItRefNo, ItSite, ItDate);
    ItRefNo = 0;
}

void IoTrn::SaveIoSub()
{
    Connection& c = Cn();
    const IoSubRow row{IsRefno, IsSite, IsDate, IsCode, IsSlno, IsEmpCode, IsInTime, IsOutTime, IsEmpLeave, IsMonth};
    if (IsRefno == 0)
        sp_insert_IO_Sub(c, inserted_, row);
    else
        sp_update_IO_Sub(c, row);
    CurrentUser().UserActivity(IsRefno == 0 ? QStringLiteral("In Out") : QStringLiteral("Edit In Out"), IsRefno);
    IsRefno = 0;
}

int IoTrn::DayOfDate(const QDate& date)
{
    // The lowest-keyed day with that date, or 0 when no day has it.
    return Cn().scalar(QStringLiteral("SELECT It_Refno FROM IO_Trn WHERE It_Date = ? ORDER BY It_Refno LIMIT 1"), {date})
        .toInt();
}

QString IoTrn::DateTaken(const QDate& date)
{
    return QStringLiteral("%1 already has its muster roll: open that date to change it.")
        .arg(date.toString(QStringLiteral("dd/MM/yyyy")));
}

std::optional<QString> IoTrn::SaveDay(int refNo, const QDate& date, const QString& month, const std::vector<IoLine>& rows,
                                      const OpenedDocument& opened)
{
    // The first line must have a code; lines after the first blank code are dropped by the break
    // below, so times.size() counts the lines saved.
    if (rows.empty() || rows.front().code.trimmed().isEmpty())
        return InvalidData;
    struct Times {
        QTime in, out;
    };
    std::vector<Times> times;
    for (const IoLine& l : rows) {
        if (l.code.trimmed().isEmpty())
            break;
        const auto in = readTime(l.inTime), out = readTime(l.outTime);
        if (!in || !out)
            return QStringLiteral("Invalid Time in Row %1").arg(l.gridRow > 0 ? l.gridRow : int(times.size()) + 1);
        times.push_back({*in, *out});
    }

    Connection& c = Cn();
    // Every time is checked before the transaction opens, so bad input writes nothing and takes no
    // lock.
    WriteTransaction tx(c);
    if (refNo != 0)
        holdDocument(c, payroll::sheetDocument(Day), refNo, opened);
    // Two saves of one date, here and on another workstation, one after the
    // other: the second finds the first's day. A day saved again keeps its
    // date, even one a company held twice before.
    tx.lock(QStringLiteral("muster date ") + date.toString(Qt::ISODate));
    // Another day with this date, the edited one excepted, returns the refusal; the transaction
    // ends uncommitted.
    if (KeyHeldByAnother(c, QStringLiteral("IO_Trn"), QStringLiteral("It_Refno"), QStringLiteral("It_Date = ?"), {date},
                         refNo != 0 ? QVariant(refNo) : QVariant()))
        return DateTaken(date);
    // An edited day's lines are removed and written afresh from `rows`.
    if (refNo != 0)
        Sp_delete_IO_Sub(c, refNo);
    ItSite = QStringLiteral("1");
    ItDate = date;
    ItRefNo = refNo;
    SaveIoTrn();
    for (size_t i = 0; i < times.size(); ++i) {
        const IoLine& l = rows[i];
        IsRefno = refNo;
        IsSite = l.site.trimmed();
        IsDate = date;
        IsMonth = month.trimmed();
        IsSlno = l.slNo;
        IsCode = l.code.trimmed();
        IsInTime = times[i].in;
        IsOutTime = times[i].out;
        IsEmpCode = l.empCode;
        IsEmpLeave = l.empLeave;
        SaveIoSub();
    }
    // Every line's employee is there, held against its Delete until the commit.
    std::vector<Reference> refs;
    for (size_t i = 0; i < times.size(); ++i)
        refs.push_back({Referenced::Employee, rows[i].empCode, rows[i].code});
    holdReferences(c, std::move(refs));
    tx.commit();
    return std::nullopt;
}

void IoTrn::DeleteDay(int refNo, const OpenedDocument& opened) { payroll::deleteSheet(refNo, Day, opened); }

std::optional<IoDay> IoTrn::LoadDay(int refNo)
{
    RecordSet r;
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM IO_Trn WHERE It_Refno = ?"), {refNo}))
        return std::nullopt;
    IoDay day;
    day.refNo = refNo;
    day.date = r.date(QStringLiteral("It_Date"));
    // r is reused for the lines; a day with none comes back with an empty list.
    if (r.open(Cn(), QStringLiteral("SELECT * FROM IO_Sub WHERE Is_Refno = ? ORDER BY Is_Slno"), {refNo})) {
        for (; !r.eof(); r.moveNext()) {
            IoLine l;
            l.code = r.text(QStringLiteral("Is_Code")).trimmed();
            l.inTime = r.text(QStringLiteral("Is_InTime"));
            l.outTime = r.text(QStringLiteral("IS_OutTime"));
            l.empCode = int(r.number(QStringLiteral("Is_EmpCode")));
            l.site = r.text(QStringLiteral("Is_site")).trimmed();
            l.empLeave = int(r.number(QStringLiteral("Is_EmpLeave")));
            // Renumbered from 1 in Is_Slno order, closing any gaps in the stored numbers.
            l.slNo = int(day.lines.size()) + 1;
            day.lines.push_back(l);
        }
    }
    return day;
}

bool IoTrn::WriteDayReport(const QDate& date)
{
    RecordSet r;
    // False, with no file written, when no line has this date; lines are grouped by code, then by
    // day and serial.
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM IO_Sub WHERE IS_Date = ? ORDER BY Is_Code, Is_Refno, Is_Slno"), {date}))
        return false;
    TextReport rpt(QStringLiteral("Atten.txt"));
    rpt.writeLine(QString(QChar(27)) + QChar(18));
    rpt.writeLine(CenterText(QStringLiteral("In-Out Time Wntry On ") + date.toString(QStringLiteral("MM/dd/yyyy")), 80));
    rpt.writeLine(QString());
    const auto line = [](const QString& no, const QString& name, const QString& in, const QString& out) {
        // Widths 4 + 1 + 30 + 1 + 15 + 5 + 15 = 71 columns.
        return FixWidth(no, 4, true) + u' ' + FixWidth(name, 30) + u' ' + FixWidth(in, 15, true) + QStringLiteral("     ")
               + FixWidth(out, 15);
    };
    rpt.writeLine(FixWidth(QStringLiteral("SlNo"), 4) + u' ' + FixWidth(QStringLiteral("Employee Name"), 30) + u' '
                  + FixWidth(QStringLiteral("In Time"), 15, true) + QStringLiteral("     ")
                  + FixWidth(QStringLiteral("Out Time"), 15));
    rpt.writeLine(DashLine(80));
    rpt.writeLine(QString());
    int n = 0;
    for (; !r.eof(); r.moveNext())
        rpt.writeLine(line(QString::number(++n), r.text(QStringLiteral("Is_Code")).trimmed(),
                           r.text(QStringLiteral("Is_InTime")), r.text(QStringLiteral("IS_OutTime"))));
    rpt.writeLine(DashLine(80));
    rpt.close();
    return true;
}

}  // namespace kovra
