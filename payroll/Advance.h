#pragma once
// Salary advances: on a date, for a list of employees, the amount advanced,
// the description it was paid through, a D/C flag and a remark. One
// "Adv_Trn" header per entry, one "Adv_Sub" line per employee. The salary
// payment subtracts a month's advances from the month's net payable; nothing
// else changes (no posting, no employee balance).

#include "Decimal.h"
#include "SheetSave.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

struct AdvTrnRow {
    int refNo = 0;
    QString site;
    QDate date;
    QString month, pFlag;
};
struct AdvSubRow {
    int refNo = 0, pRefNo = 0;
    QString site;
    QDate date;
    QString code, acCd, crDr;
    Decimal salAdv, othLon;
    QString pFlag;
    int empCode = 0;
    Decimal empSal;
    QString month, year;
    int monthNo = 0;
    Decimal opSal;
    QString remark;
};

// The table routines, every value bound; as those of the salary payment
// (the insert of a header under the transaction's lock, the lines of a new
// entry under the header the same caller inserted).
int sp_insert_Adv_Trn(Connection& c, const AdvTrnRow& row);
void sp_update_Adv_Trn(Connection& c, const AdvTrnRow& row);
void Sp_delete_Adv_Trn(Connection& c, int refNo);
void sp_insert_Adv_Sub(Connection& c, int entry, const AdvSubRow& row);
void sp_update_Adv_Sub(Connection& c, const AdvSubRow& row);
void Sp_delete_Adv_Sub(Connection& c, int refNo);

// The employee's basic pay (Emp_Basic), 0 without a row.
Decimal employeeBasic(int empCode);

// One grid row of an advance entry, as saved and as loaded.
struct AdvanceLine {
    QString code;      // employee name
    QString acName;    // "Cash/Bank": the description's name (loaded from Desc_Mst)
    QString crDr;      // "D/C"
    Decimal salAdv;    // "Sal. Adv"
    QString remark;
    QString site;      // the employee's site name
    QString acCd;      // the description's Dm_Code
    int empCode = 0;
    Decimal empSal;    // the employee's basic pay
    Decimal opSal;     // the employee's salary balance (not loaded: 0)
};

struct AdvanceEntry {
    int refNo = 0;
    QDate date;
    QString month;
    QString year;  // the year its lines are set off against, as stored with them
    std::vector<AdvanceLine> lines;  // empty when the entry has none
};

class Advance {
public:
    // A line.
    Decimal AsOpSal;
    int AsMonthNo = 0;
    QString AsYear, AtMonth, AsMonth;
    Decimal AsEmpSal;
    int AsEmpCode = 0, AsPRefno = 0;
    QString AsRemark;
    Decimal AsOthLon, AsSaladv;
    QString AsCrDr, AsAcCd, AsCode;
    QDate AsDate;
    QString AsSite, AsPFlag;
    int AsRefNo = 0;
    // The header.
    QString AtPFlag;
    int AtRefNo = 0;
    QDate AtDate;
    QString AtSite;

    // Inserts the header when AtRefNo is 0 (its number is remembered for the
    // lines that follow), otherwise rewrites it; logs "Save Advance" or "Edit
    // Advance" with AtMonth; then AtRefNo is 0.
    void SaveAdvTrn();
    // Inserts the line under AsRefNo, or under the header this object
    // inserted last when AsRefNo is 0; then AsRefNo is 0.
    void SaveAdvSub();

    // Saves an entry in one transaction: a modified entry's old lines deleted
    // (refNo not 0), the header, the lines up to the first one without an
    // employee. Returns the entry's number; nullopt, writing nothing, when the
    // first line names no employee. The month and year are stored as
    // readPayPeriod reads them, the entry refused (DbError with its words,
    // nothing written) when they are none. A failure leaves nothing of the save.
    std::optional<int> SaveEntry(int refNo, const QDate& date, const QString& month, const QString& year,
                                 const std::vector<AdvanceLine>& lines, const OpenedDocument& opened = {});
    // Where the entries are kept.
    static constexpr payroll::SheetTables Entry{"Advance entry", "Adv_Trn", "At_Refno", "Adv_Sub", "As_Refno"};
    // The header and its lines removed together; a modified entry's save and
    // the delete are held to `opened` (DbError when it changed since).
    static void DeleteEntry(int refNo, const OpenedDocument& opened = {});
    // The entry with its lines by line number (each with its description's
    // name); nullopt when its header is not on file.
    static std::optional<AdvanceEntry> LoadEntry(int refNo);
    // Writes "Adv.txt", the month's lines by name; false (no file) when the
    // month has none. `date` is the title's date.
    static bool WriteReport(const QDate& date, const QString& year, const QString& month);

private:
    int inserted_ = 0;
};

}  // namespace kovra
