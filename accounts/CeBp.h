#pragma once
// Compound entries: many lines against one posting head on one date. Each
// line is a row of "CeBp_Trn" and one posting between the line's ledger and
// the posting head (kind "H", "CEBP"). The head is debited for a line with a
// credit amount and credited otherwise. Lines saved together form a group
// whose number is the line number of its first line; every posting of the
// group carries that number. The lines of one head and date are shown
// together; a save or a delete acts on exactly the lines shown.
//
// Line numbers come from "Cebp_Nos": one row per number drawn, with the
// workstation that drew it.

#include "Database.h"
#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kovra {

// Draws the next line number for this workstation: the largest number in
// "Cebp_Nos" (or in "CeBp_Trn", when a line there is larger) plus one, 1 on
// empty tables, recorded with the workstation's host name. Runs inside the
// caller's transaction when one is open, whose lock then holds until it ends.
void sp_insert_Cebp_Nos(Connection& c);

// One line.
class CeBp {
public:
    explicit CeBp(Connection& c = Cn());

    QString CpChqNo;
    QString CpVchNo;
    QString CpBillNo;
    Decimal CpQty;
    QString CpPostHead;
    int CpSite = 0;
    QString CpType;
    int CpTrnRefNo = 0;  // the group number
    int CpIndex = 0;     // the row of the entry grid, from 1
    int CpBrCd = 0;
    QString CpNarr;
    Decimal CpDeBit;
    Decimal CpCredit;
    QString CpDHead;
    QString CpDCode;
    QDate CpDate;
    QString CpCHead;
    QString CpCCode;
    int CpRefNo = 0;     // the line number

    // Draws a line number, writes the line and its posting in one
    // transaction (joining the caller's). fkey is the group number: 0 starts
    // a new group, numbered by this line. Throws DbError when the drawn
    // number cannot be read back; nothing is then written.
    void SaveCebp(int& fkey);

private:
    Connection* c_;
};

// One row of the entry grid, as the clerk fills it.
struct CompoundLine {
    QString acCode, acName;
    Decimal credit, debit, qty;
    QString billNo, vchNo, chqNo, narr;
};

// The entry a screen loaded for change: its head and date as loaded, the
// numbers of the lines it showed, and the entry as stored when it was read.
// Nothing loaded: no lines.
struct ShownCompoundEntry {
    QString head;
    QDate date;
    std::vector<int> lines;
    OpenedDocument opened;

    bool loaded() const { return !lines.empty(); }
};

// Saves the rows as one group against the posting head on `date`, in one
// transaction. With nothing `shown` the rows are new lines beside any the
// head has that day. Otherwise they replace exactly the lines shown (by
// their numbers, with their postings), under the lock of the entry shown,
// refused (DbError) when that entry is no longer as it was read; a head or
// date other than the one shown moves the entry there, refused (DbError)
// when the head already has lines on that date. Returns the group number
// (0 when there were no rows).
int SaveCompoundEntry(Connection& c, const QString& postHead, const QString& postHeadName, const QDate& date,
                      const std::vector<CompoundLine>& rows, const ShownCompoundEntry& shown = {});

// Deletes exactly the lines shown with the postings of their groups, in one
// transaction, refused likewise.
void DeleteCompoundEntry(Connection& c, const ShownCompoundEntry& shown);

// The lines of a head on `date` with their postings, keyed by the head, as
// the screen opens them. Every writer of an entry (its screen, transaction
// deletion, a ledger's code rewrite) takes this document's lock.
DocumentKind compoundEntryDocument(const QDate& date);

// The entry a group of lines (numbered by its first line, as its postings
// are) belongs to; nullopt when the group has no line under a head.
struct CompoundEntryKey {
    QDate date;
    QString head;
};
std::optional<CompoundEntryKey> compoundEntryOfGroup(Connection& c, int group);

// The lines of the head and date in `branch`, in grid order.
std::vector<CeBp> CompoundEntryLines(Connection& c, const QString& postHead, const QDate& date, int branch);

// What a screen shows of the head's lines of `date` in `branch`: `lines` in
// grid order, and the entry with their numbers as read first (a change made
// after it counts); nothing loaded when there are none. `number` names the
// entry in messages.
ShownCompoundEntry showCompoundEntry(Connection& c, const QString& postHead, const QDate& date, int branch,
                                     const QString& number, std::vector<CeBp>& lines);

}  // namespace kovra
