#pragma once
// A journal: its header "Jrnl_Trn" (one row per journal, numbered largest
// plus one) and its lines "Jrnl_Sub" (one row per grid line, the lone
// account's own row included). Each line but the lone account's own is posted
// with kind "J"/"JRNL" and the journal's number in Trn_TrnNo; that pair is how
// the screens, the books and the deletions find a journal's postings.
//
// The header names the lone account (the one ledger standing alone on its
// side) in Jt_Dcode when it is debited, in Jt_Ccode when it is credited, with
// the journal's total in Jt_Amt and the grid row it stood on in Jt_Narr2.

#include "Database.h"
#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>

namespace kovra {

class AccTran;

class JrnlTrn {
public:
    // Rows go to `c`, the open company's main connection unless a caller passes its own.
    explicit JrnlTrn(Connection& c = Cn());

    // "Jrnl_Sub": one line.
    int JsSlNo = 0;
    int JsBranch = 0;
    int JsSite = 0;
    Decimal JsAmt;
    QString JsCCode;
    QDate JsDate;
    QString JsDCode;
    QString JsNarr1;
    QString JsNarr2;
    int JsRefNo = 0;

    // Loads the Js fields but JsSlNo from the first line of journal JsRefNo.
    void GetJrnl_Sub();
    // Asks "Delete the  Journal  Entry (Y/N)" (No by default); on Yes deletes
    // the journal's postings, header and lines in one transaction and returns true.
    // Refused (DbError) when the journal is no longer the `opened` one.
    bool DeleteJrnl(int trnNo, const OpenedDocument& opened = {});
    // Inserts one line from the Js fields (codes trimmed).
    void SaveJrnl_Sub(bool addNew = true);
    // The posting number of one of the journal's postings (the lowest), 0 when it has none.
    int GetTrn_MstRefNo(int refNo);

    // "Jrnl_Trn": the header.
    int JtBranch = 0;
    int JtSite = 0;
    Decimal JtAmt;
    QString JtCCode;
    QDate JtDate;
    QString JtDCode;
    QString JtNarr1;
    QString JtNarr2;
    int JtRefNo = 0;

    // Loads the Jt fields from the header of journal JtRefNo.
    void GetJrnl_Trn();
    // addNew: inserts the header under the next number, drawn under the
    // table's lock inside the caller's transaction, and leaves it in JtRefNo.
    // Otherwise rewrites header JtRefNo; throws DbError when it no longer exists.
    // Shows nothing: the caller reports the save once its transaction commits.
    void SaveJrnl_Trn(bool addNew);

private:
    Connection* c_;
};

// A journal (header, lines, postings) as a screen opens it for Modify or Delete.
DocumentKind journalDocument();
OpenedDocument openJournal(Connection& c, int journalNo);
// The quick post of a journal's single posting `p` (a new posting number
// when addNew); a change under the lock of its journal (Trn_TrnNo), refused
// (DbError) when that is no longer the `opened` one.
void PostJournal(Connection& c, AccTran& p, bool addNew, const OpenedDocument& opened = {});

// Deletes a journal whole: its "JRNL" postings with their narrations, its
// header and its lines, in one transaction (joining the caller's), under the
// journal's lock; refused (DbError) when it is no longer the `opened` one.
// Asks nothing.
void RemoveJournal(Connection& c, int journalNo, const OpenedDocument& opened = {});
// Deletes only the journal's header and lines, leaving its postings alone.
void DeleteJournalRows(Connection& c, int journalNo);

}  // namespace kovra
