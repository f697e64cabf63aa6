#pragma once
// Where each record's code is stored outside the record's own table: a
// ledger's code in the postings, vouchers, bills and payroll lines, an item's
// in bill, note and kit lines, an employee's number in the payroll lines, a
// site's number in postings and sheets, and so on.
//
// One list serves everything that must find every use of a code: a ledger's
// move to another group and a merge rewrite the columns listed for a ledger,
// a Delete asks them whether the record is still in use, the company audit
// names a code held that no record has, and a new record's code is drawn
// above every code held anywhere, so that a new record never inherits the
// rows of one deleted before it. A column added to the schema that holds
// such a code belongs here (a test compares the list with the schema).

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

// The kinds of record whose codes other rows hold.
enum class Coded {
    Item,          // Itm_Mst.Itm_Code
    Site,          // Site_Mst.St_Refno, a site of the sites window
    Designation,   // the employee's four lists, Emp_Dsg.Ed_Code ...
    Section,       // Emp_Sec.Es_Code
    Category,      // Emp_Ctg.Ec_Code
    EmployeeSite,  // Emp_Site.Et_Code
    BankBranch,    // Bank_Branch.Bb_Code
    ItemCategory,  // Cat_Mst.Cat_Code
    Ledger,        // Ac_Mst.Ac_Code
    Employee,      // Emp_Mst.Emp_Refno
    // An employee by its ledger's code (Emp_Mst.Emp_AccCode), as the
    // attendance, leave and pay-slip lines name it. Such a column holds a
    // ledger's code too, and follows the ledger wherever it moves.
    EmployeeLedger,
};

// The record a kind of code names: its table and key column.
struct CodeOwner {
    Coded kind;
    const char* noun;   // "Ledger", "Item", ... as the clerk is told
    const char* table;
    const char* key;
    bool textKey;       // a text code (a ledger's); else a whole number
};
const CodeOwner& ownerOf(Coded kind);

// One column that holds a code of `kind`.
struct CodeColumn {
    Coded kind;
    const char* table;
    const char* column;
};

// Every column that holds a code, outside the record's own table and the
// rows that are its own parts (a ledger's openings and party row, an
// employee's personal details), grouped by table.
const std::vector<CodeColumn>& codeColumns();

// The rows that are a record's own parts under its code (a ledger's
// openings and party row, an employee's personal details): written, moved
// and deleted by the record's own save, so neither rewritten nor asked as
// uses, but a new code is drawn above them too.
const std::vector<CodeColumn>& ownPartColumns();

// The columns that hold a code of `kind`. For Coded::Ledger these are every
// column holding a ledger's code, the employees' ledger codes included: the
// ones a ledger's move rewrites.
std::vector<CodeColumn> columnsHolding(Coded kind);

// The first column (in the list's order) with a row holding `code`, or none.
// `code` as the record stores it; an empty text or 0 is no code.
std::optional<CodeColumn> columnHolding(Connection& c, Coded kind, const QVariant& code);

// A query of the largest number of `kind` held anywhere, the record's own
// table included (NULL with none), for GetNextNo: a number drawn above it
// names no row left by a record deleted before. For the whole-number kinds.
QString largestNumberHeldQuery(Coded kind);

// The largest ledger code held anywhere from `lowest` to `highest` (as text,
// both of one length), or an empty text: the codes of one group, for drawing
// the next. Each column is read by its index where it has one.
QString largestLedgerCodeHeld(Connection& c, const QString& lowest, const QString& highest);

// A code held that its record does not have: "Sls_Trn.St_ClAcCd" holds
// "26300001" in `rows` rows, and no ledger has it.
struct DanglingCode {
    Coded kind;
    QString column;  // "table.column"
    QString code;
    qint64 rows = 0;
};
// Every code held with no record of it, in one statement; `skipPostings`
// leaves out the postings' ledger codes (which the audit checks on its own).
std::vector<DanglingCode> danglingCodes(Connection& c, bool skipPostings);

}  // namespace kovra
