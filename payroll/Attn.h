#pragma once
// Attendance and overtime sheets: one "Attn_Trn" row per day's sheet and one
// "Attn_Sub" line per employee, with the days credited, the overtime hours
// added and deducted, the site, the basic pay and wages per hour used and the
// line's amount. The pay-slip run and the registers read the lines.

#include "Decimal.h"
#include "SheetSave.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kovra {

class Connection;

// A line's amount: basic x days for a weekly employee (type exactly "W"),
// otherwise basic / PayMonthDays x days; plus added x rate, less deducted x
// rate. basic x days / PayMonthDays exact, cut once at four places; the
// amount cut to paise, as the grid shows it and the line stores it. An
// amount above what the books take throws std::overflow_error.
Decimal CalcNetAmt(Decimal basic, Decimal days, Decimal added, Decimal deducted, Decimal rate, const QString& salType);

// One employee line of a sheet, as the grid holds it.
struct AttnLine {
    QString empAccCode;
    Decimal attendance, addHr, dedHr, wph, basic, amt;
    QString salType;
    int site = 0;
    QString name = {};  // the employee as the grid shows it, for a refusal naming it
};

class Attn {
public:
    // Reads and writes on `c`, the program's own connection when none.
    explicit Attn(Connection* c = nullptr) : c_(c) {}

    // A line ("Attn_Sub").
    Decimal AtsWph, AtsDedHr, AtsAddHr;
    QString AtsSalType;
    int AtsSlNo = 0;
    Decimal AtsAmt, AtsAttendance, AtsBasic;
    int AtsBranch = 0;
    QDate AtsDate;
    QString AtsEmpAccCode;
    int AtsIndex = 0, AtsRefNo = 0, AtsSite = 0;
    // Inserts the line from the properties.
    void SaveAttn_Sub();

    // The sheet ("Attn_Trn").
    int AttBranch = 0;
    QDate AttDate, AttEntryDate;
    int AttRefNo = 0, AttSite = 0;
    // Loads the sheet AttRefNo; false (nothing changed) when it is not on file.
    bool GetAttn_Trn();
    // Inserts the sheet under the next free number (drawn under the
    // transaction's lock, so the caller runs it inside a WriteTransaction),
    // or rewrites the sheet AttRefNo.
    void SaveAttn_Trn(bool addNew);

    // The whole save of a sheet in one transaction: a new sheet gets its
    // number; a modified one loses its old lines; then the lines, numbered 1
    // upward, carry the sheet's number and date. Nothing is written when any
    // step fails (DbError passes to the caller). Returns the sheet number.
    // A modified sheet is held to `opened` (DbError when it changed since).
    // Another sheet of the date and site is refused inside the save, under
    // the date's lock (DbError with DateTaken's words), nothing written.
    int SaveSheet(bool addNew, const std::vector<AttnLine>& lines, const OpenedDocument& opened = {});

    // Where the sheets are kept.
    static constexpr payroll::SheetTables Sheet{"Attendance sheet", "Attn_Trn", "Att_RefNo", "Attn_Sub", "Ats_RefNo"};
    // Removes a sheet and its lines together, held to `opened` likewise.
    static void DeleteSheet(int refNo, const OpenedDocument& opened = {});
    // The sheet of a date created by the entry screen (site 0), or 0.
    static int SheetOfDate(const QDate& date);
    // Whether a sheet other than `ownRefNo` (0: a new sheet) holds the date
    // and site; never when the sheet `ownRefNo` is stored under them already
    // (KeyHeldByAnother), so one of two sheets a company kept of one day is
    // saved again as it is.
    static bool DateHeldByAnother(Connection& c, const QDate& date, int site, int ownRefNo);
    // What the clerk is told when another sheet holds a sheet's date: one
    // sheet a date (and site), refused on Enter, at Save and inside the save.
    static QString DateTaken(const QDate& date);

private:
    Connection& cn() const;
    Connection* c_;
};

}  // namespace kovra
