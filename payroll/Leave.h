#pragma once
// Leave sheets: per date and site, the days of leave monthly employees take
// and what each costs them (basic / PayMonthDays x days). "Leave_Trn" holds
// one row per sheet, "Leave_Sub" its rows; the monthly pay-slip run deducts
// the amounts.

#include "Decimal.h"
#include "SheetSave.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kovra {

class Connection;

// basic / PayMonthDays x days, exact, cut once to paise. An amount above
// what the books take throws std::overflow_error.
Decimal LeaveAmount(Decimal basic, Decimal days);

// One row of a sheet, as the grid holds it.
struct LeaveLine {
    QString empAccCode;
    Decimal leave, basic;
    QString salType, narration;
    QString name = {};  // the employee as the grid shows it, for a refusal naming it
};

class Leave {
public:
    // Reads and writes on `c`, the program's own connection when none.
    explicit Leave(Connection* c = nullptr) : c_(c) {}

    // The sheet ("Leave_Trn").
    int LvtRefNo = 0, LvtSite = 0, LvtBranch = 0;
    QDate LvtDate, LvtEntryDate;
    // A row ("Leave_Sub").
    int LvsRefNo = 0, LvsSlNo = 0, LvsSite = 0, LvsBranch = 0, LvsIndex = 0;
    Decimal LvsLeave, LvsBasic, LvsAmt;
    QDate LvsDate;
    QString LvsEmpAccCode, LvsSalType, LvsNarration;

    // Inserts the sheet under the next free number (drawn under the
    // transaction's lock; run it inside a WriteTransaction), or rewrites the
    // sheet LvtRefNo.
    void SaveLeave_Trn(bool addNew);
    void SaveLeave_Sub();
    // Loads the sheet LvtRefNo; false (nothing changed) when it is not on file.
    bool GetLeave_Trn();

    // The whole save in one transaction: a new sheet gets its number, a
    // modified one loses its old rows; the rows, numbered 1 upward, carry
    // the sheet's number, date and site and their amount. Nothing is written
    // when a step fails (DbError passes on). Returns the sheet number.
    // A modified sheet is held to `opened` (DbError when it changed since).
    // Another sheet of the date and site is refused inside the save, under
    // the key's lock (DbError with SheetTaken's words), and so is a sheet
    // without a site (NoSiteText), nothing written.
    int SaveSheet(bool addNew, const std::vector<LeaveLine>& lines, const OpenedDocument& opened = {});
    // Where the sheets are kept.
    static constexpr payroll::SheetTables Sheet{"Leave sheet", "Leave_Trn", "Lvt_RefNo", "Leave_Sub", "Lvs_RefNo"};
    static void DeleteSheet(int refNo, const OpenedDocument& opened = {});
    // The sheet of a date and site, or 0.
    static int SheetOf(const QDate& date, int site);
    // Whether a sheet other than `ownRefNo` (0: a new sheet) holds the date
    // and site; never when the sheet `ownRefNo` is stored under them already
    // (KeyHeldByAnother), so one of two sheets a company kept of one day and
    // site is saved again as it is.
    static bool SheetHeldByAnother(Connection& c, const QDate& date, int site, int ownRefNo);
    // What the clerk is told of a sheet without a site, by the window and the save.
    static const QString NoSiteText;
    // What the clerk is told when another sheet holds a sheet's date and
    // site (`siteName` as the site box shows it): one sheet a date and site,
    // refused at Save and inside the save.
    static QString SheetTaken(const QDate& date, const QString& siteName);

    // Makes the books' report work table "Rep_Ledger" when the database
    // lacks it; a database that has it is left as it is.
    static void CreateTables();

private:
    Connection& cn() const;
    Connection* c_;
};

}  // namespace kovra
