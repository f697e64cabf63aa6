#pragma once
// The muster roll: one "IO_Trn" row per day and one "IO_Sub" line per
// employee with the times in and out ('HH:mm:ss'). The attendance register
// reads the lines by the employee's name.

#include "SheetSave.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

// One "IO_Sub" line.
struct IoSubRow {
    int refNo = 0;
    QString site;
    QDate date;
    QString code;  // the employee's name as the grid shows it
    int slNo = 0;
    int empCode = 0;  // Emp_Refno
    QTime inTime, outTime;
    int empLeave = 0;
    QString month;  // the day's full month name
};

// The table routines. The inserts draw the next key under the transaction's
// lock (run them inside a WriteTransaction); sp_insert_IO_Sub puts the line
// under `day`, the day the same save inserted.
int sp_insert_IO_Trn(Connection& c, const QString& site, const QDate& date);
void sp_update_IO_Trn(Connection& c, int refNo, const QString& site, const QDate& date);
void Sp_delete_IO_Trn(Connection& c, int refNo);
void sp_insert_IO_Sub(Connection& c, int day, const IoSubRow& row);
void sp_update_IO_Sub(Connection& c, const IoSubRow& row);
void Sp_delete_IO_Sub(Connection& c, int refNo);

// A time typed into the grid ("9:05", "09:05:30"); nullopt when it does not read as one.
std::optional<QTime> readTime(const QString& text);

// One row of the grid as typed; `gridRow` is the grid's row it stands on,
// as a refusal names it (0: the line's place among the lines).
struct IoLine {
    QString code, inTime, outTime, site;
    int slNo = 0, empCode = 0, empLeave = 0;
    int gridRow = 0;
};

// A day with its lines, as loaded.
struct IoDay {
    int refNo = 0;
    QDate date;
    std::vector<IoLine> lines;
};

class IoTrn {
public:
    // A line.
    QString IsMonth;
    int IsEmpLeave = 0, IsEmpCode = 0, IsSlno = 0;
    QTime IsOutTime, IsInTime;
    QString IsCode;
    QDate IsDate;
    QString IsSite;
    int IsRefno = 0;
    // The day.
    QDate ItDate;
    QString ItSite;
    int ItRefNo = 0;

    // Inserts the day when ItRefNo is 0 (its new key is remembered for the
    // lines that follow), otherwise rewrites it; then ItRefNo is 0.
    void SaveIoTrn();
    // Inserts the line under IsRefno, or under the day this object inserted
    // last when IsRefno is 0; logs "In Out" (a new day's line) or "Edit In
    // Out" with IsRefno; then IsRefno is 0.
    void SaveIoSub();

    // Saves a day: every check first (row 1 must name an employee; each
    // saved row's times must read as times), then in one transaction the old
    // lines of a modified day deleted, the day written, the lines inserted
    // up to the first row without a name. Returns the message that refused
    // the save, or nullopt once committed. A refused or failed save leaves
    // the day as it was (DbError passes on).
    // A modified day is held to `opened` (a day changed or deleted elsewhere
    // since is refused with DbError). One day a date: a date another day
    // has is refused, in words that say which date.
    std::optional<QString> SaveDay(int refNo, const QDate& date, const QString& month, const std::vector<IoLine>& rows,
                                   const OpenedDocument& opened = {});
    // The day and its lines, removed together, held to `opened`.
    static void DeleteDay(int refNo, const OpenedDocument& opened = {});
    // The day of `date`, 0 when it has none.
    static int DayOfDate(const QDate& date);
    // The refusal of a second day on `date`.
    static QString DateTaken(const QDate& date);
    static constexpr payroll::SheetTables Day{"Muster day", "IO_Trn", "It_Refno", "IO_Sub", "Is_Refno"};
    // The day with its lines by line number; nullopt when it is not on file.
    static std::optional<IoDay> LoadDay(int refNo);
    // Writes "Atten.txt", the lines of a date by name; false (no file) when
    // the date has none.
    static bool WriteDayReport(const QDate& date);

    static const QString InvalidData;  // "Cannot Save !.... Invalid Data...             "

private:
    int inserted_ = 0;
};

}  // namespace kovra
