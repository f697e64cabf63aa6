#pragma once
// Compound entries: many lines against one posting head on one date. Each
// line is a row of "CeBp_Trn" and one posting between the line's ledger and
// the posting head (kind "H", "CEBP"). The head is debited for a line with a
// credit amount and credited otherwise. Lines saved together form a group
// whose number is the line number of its first line; every posting of the
// group carries that number. The lines of one head and date are shown,
// replaced and deleted together.
//
// Line numbers come from "Cebp_Nos": one row per number drawn, with the
// workstation that drew it.

#include "Database.h"
#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>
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

// Saves the rows as one group against the posting head on `date`, in one
// transaction; with `replace` the head's earlier lines and postings of that
// date go first. Returns the group number (0 when there were no rows).
// A replace runs under the lock of the head's entry of that date and is
// refused (DbError) when the entry is no longer the `opened` one.
// With `replace` and a `shownOn` date other than `date`, the entry shown
// (the head's lines of `shownOn`, held to `opened`) moves to `date`: its
// lines go in the same transaction, and the move is refused (DbError) when
// the head already has lines on `date`.
int SaveCompoundEntry(Connection& c, const QString& postHead, const QString& postHeadName, const QDate& date,
                      const std::vector<CompoundLine>& rows, bool replace, const OpenedDocument& opened = {},
                      const QDate& shownOn = {});

// Deletes every line of the head and date (any branch) with the postings of
// their groups, in one transaction, refused likewise.
void DeleteCompoundEntry(Connection& c, const QString& postHead, const QDate& date,
                         const OpenedDocument& opened = {});

// The lines of a head on `date` with their postings, keyed by the head, as
// the screen opens them.
DocumentKind compoundEntryDocument(const QDate& date);

// The lines of the head and date in `branch`, in grid order.
std::vector<CeBp> CompoundEntryLines(Connection& c, const QString& postHead, const QDate& date, int branch);

}  // namespace kovra
