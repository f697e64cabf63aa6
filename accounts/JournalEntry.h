#pragma once
// The journal as its entry grid holds it, and what the journal screens compute
// from that grid without any widget: the balance checks, the ledgers already
// in use, the lone account, the save of a whole journal and its loading back.
//
// A journal has one date and up to nine lines; each line names a ledger and
// carries a debit or a credit amount. One ledger stands alone on its side
// (the lone account) against one or more on the other; a journal with two or
// more amounts on both sides is refused.

#include "Database.h"
#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kovra {

class AccTran;

// One line of the entry grid: the texts of its cells as the clerk sees them
// (amounts as grouped amount text).
struct JournalLine {
    QString name;    // Ledger Name
    QString debit;   // Debit
    QString credit;  // Credit
    QString code;    // AcCode
    bool operator==(const JournalLine&) const = default;
};

// The nine line rows of the entry grid, indexed by grid row (1 to 9); index 0,
// the heading row, stays empty.
constexpr int JournalLineRows = 9;
using JournalLines = std::array<JournalLine, JournalLineRows + 1>;

// The amount of a grid cell, read whole (ReadWholeFigure): 0 for a text
// that is no amount ("1e15", "NaN") or above the books' limit.
Decimal CellAmount(const QString& text);

// The balance check of the journal screen.
struct JournalBalance {
    bool manyAgainstMany = false;  // two or more amounts on both sides
    int loneRow = 0;               // the lone account's row as last found
    Decimal debitShortfall;        // what the debit side lacks to balance
    Decimal creditShortfall;       // what the credit side lacks
    QString side;                  // "Dr" or "Cr" with a shortfall, else empty
    bool balanced = false;         // equal totals other than 0, one account alone on its side
};
// Counts and sums the amounts of all nine rows. The lone row becomes the
// first credit row when two or more rows are debited, the first debit row
// when two or more are credited, row 1 when the counts are equal, and stays
// `loneRow` otherwise; many against many leaves it as it was.
JournalBalance CalcDrCr(const JournalLines& lines, int loneRow);

// The balance rule of the older journal screen, where row 1 is always the
// lone account. Writes "0" into row 1's other amount cell and, while one side
// is still empty, moves every later line to the side opposite row 1.
struct RowOneBalance {
    Decimal result;       // the difference cut to paise; 0 when the other side exceeds row 1's
    bool balanced = false;
    bool rowOneDebited = false;
    int overRow = 0;      // the last line summed, when the other side exceeds row 1's; else 0
    Decimal debitTotal, creditTotal;
};
RowOneBalance ValidateAmt(JournalLines& lines);

// The ledger names already in the grid, trimmed, so that the ledger list
// offers each ledger once per journal.
QStringList FilterDupe(const JournalLines& lines);

// The lone account as a save takes it from its row: debited when the row's
// Debit is above 0, else credited when its Credit is; nullopt when neither.
struct LoneAccount {
    int row = 0;
    QString code;
    Decimal total;
    bool debited = false;
};
std::optional<LoneAccount> FindLone(const JournalLines& lines, int row);

// The first row without a ledger when a line (a ledger or an amount) still
// stands on it or below it, so saving would drop that line; 0 when none.
int MissingLedgerRow(const JournalLines& lines);

// Before the older screen saves: true when a line other than row 1 carries an
// amount on row 1's side, which that screen would store as 0.
bool LineOnLoneSide(const JournalLines& lines, const LoneAccount& lone);

// What a journal carries besides its lines: the narration lines and numbers
// of its postings.
struct JournalDetails {
    QString nar1, nar2, nar3, nar4;
    QString billNo, vchNo, chqNo;
    Decimal qty;
};

// Fills a posting of the journal from its date, ledgers, amount and details,
// with the user, book flag and branch of the login state. The source number,
// site and quantity are left as the object holds them.
void FillPosting(AccTran& p, const QDate& date, const QString& dCode, const QString& cCode, Decimal amount,
                 const JournalDetails& d);

struct JournalToSave {
    QDate date;
    LoneAccount lone;
    JournalLines lines;
    JournalDetails details;
    // The older screen leaves the narration columns of the journal rows empty
    // (the narrations reach only the postings).
    bool narrationsInRows = true;
};

// Why a journal may not be stored as it stands: a line's amount cell that is
// no amount, below zero, past the paisa or above the books' limit, a line
// without an amount or on the lone account's side, a lone account whose row
// does not carry the header's total, or debits and credits that differ
// (header = lines). The journal window's words where it has them ("Invalid
// Transaction", "Incorrect Entry"); none when it may be stored.
std::optional<QString> journalRefused(const JournalToSave& journal);

// Writes a whole journal in one transaction: the header, one line row per
// grid row down to the last ledger, and one "J"/"JRNL" posting per line but
// the lone account's own, each pairing the lone account with the line's
// ledger. journalNo 0 draws a new number; otherwise that journal's lines and
// postings are replaced and its header rewritten, under the journal's lock,
// and refused when it is no longer the `opened` one (the old lines' delete
// and the new ones' insert of two saves would otherwise interleave). Returns
// the journal number. Throws DbError (nothing written) on a failing statement
// or a refusal (journalRefused: nothing written).
int SaveJournalEntry(Connection& c, const JournalToSave& journal, int journalNo, const OpenedDocument& opened = {});

// A journal read back into the grid's shape.
struct LoadedJournal {
    bool found = false;      // the header exists
    bool hasLines = false;   // and it has line rows
    QDate date;
    int loneRow = 1;
    QString loneCode;
    JournalLines lines;
};
// Reads journal `journalNo`: the header's lone account on its row (Jt_Narr2,
// row 1 when that holds no number above 0), the other lines on the rows of
// their order, each on the side opposite the lone account. With
// `loneOnRowOne` (the older screen) the lone account goes to row 1 and the
// other lines follow from row 2 in their order.
LoadedJournal GetCompoundEntry(Connection& c, int journalNo, bool loneOnRowOne = false);

}  // namespace kovra
