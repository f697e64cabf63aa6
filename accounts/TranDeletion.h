#pragma once
// Deleting the postings of one ledger in a date range at once, optionally on
// one side only and within amount bounds, together with the documents they
// came from. A cash or bank voucher, journal, global entry or compound entry
// goes as a whole document: its header, its lines and all its postings, so
// no posting is left without its document nor a document without its
// postings. A contra posting is a document of its own. A bill, pay-slip run
// or quotation work is never deleted here (it also moves stock or salaries):
// its chosen postings are kept with it and the document is named.
//
// The documents are read with the postings' list, at one moment; the deletion first
// takes every one's lock, in one order, and deletes each only when it is
// still as listed. One that another workstation changed (or deleted)
// meanwhile is kept and named.

#include "Database.h"
#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kovra {

struct DeletionCondition {
    enum class Side { All, Debit, Credit };
    QString acCode;
    QDate from, to;  // both included
    Side side = Side::All;
    Decimal amtFrom, amtTo;  // 0: no bound
};

// One chosen posting, its source document and that document as it was listed
// (for a kind that keeps its document: the posting itself).
struct ChosenPosting {
    int refNo = 0;
    int trnNo = 0;
    QString trnType;
    bool whole = false;      // its document goes whole
    bool ownScreen = false;  // its document is deleted only from its own screen: kept
    OpenedDocument listed;
};

// The locks of the documents whose postings name the ledger `code` on
// either side (a posting of no document: the posting's own), for a writer
// that changes them all to take first, in order, as saves take theirs.
QStringList DocumentLocksOfLedger(Connection& c, const QString& code);

// The postings the condition chooses, in number order, with their documents
// as they stood when the postings were listed: the list and the documents
// are read at one moment (ReadSnapshot), so a change committed in between
// counts as made after the listing. `listed`, when given, runs between the
// two reads (tests change a document there).
std::vector<ChosenPosting> ChoosePostings(Connection& c, const DeletionCondition& condition,
                                          const std::function<void()>& listed = {});

struct DeletionResult {
    int deleted = 0;   // chosen postings deleted
    QStringList kept;       // documents changed meanwhile, as the clerk knows them ("Journal 1")
    QStringList gone;       // documents deleted meanwhile on another workstation
    QStringList ownScreen;  // bills and pay-slip runs whose chosen postings were kept ("Sales bill 3")
    // "Success" when nothing was kept or gone; otherwise "3 deleted; Journal
    // 1 was changed on another workstation and was kept", "; Voucher 2 was
    // deleted on another workstation", and "; Sales bill 3 was kept: delete
    // it from its own screen".
    QString text() const;
};

// Deletes the chosen postings with their documents in one transaction;
// `progress` is told the count (from 1) before each document. Any failure
// rolls back the whole deletion and reaches the caller as DbError; one the
// server gives up for a deadlock runs again whole, a few times, first.
DeletionResult DeletePostings(Connection& c, const std::vector<ChosenPosting>& postings,
                              const std::function<void(int)>& progress = {});

}  // namespace kovra
