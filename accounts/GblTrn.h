#pragma once
// A global entry: one pair of ledgers posted once on each day that already
// has postings, from the entry's start date to the end of the financial year.
// "Gbl_Trn" holds one header row per entry (numbered largest-plus-one);
// every posting carries the entry's number with the kind code "GLBL".
// "Gbl_Sub" holds lines of an entry; nothing adds them yet, but the deletions
// remove them with their header.
//
// Either the same amount goes to every day ("Per Entry", option "E"), or one
// amount is spread over the days ("Per Year", option "Y"): whole rupees a day
// and what is left over on the first day.

#include "Database.h"
#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kovra {

// A Per Year amount over `days` days: whole rupees a day (rounded down) and
// the rest, which the first day takes besides its share. days must be above 0.
struct DailySplit {
    Decimal daily;
    Decimal remainder;
};
DailySplit SplitPerYear(Decimal amount, int days);

class GblTrn {
public:
    explicit GblTrn(Connection& c = Cn());

    // The header.
    QString GtOption;  // "E" Per Entry, "Y" Per Year, empty when neither
    int GtBranch = 0;
    int GtSite = 0;
    Decimal GtAmt;
    QString GtCCode;
    QDate GtDate;
    QString GtDCode;
    QString GtNarr1;
    int GtNos = 0;     // days posted
    int GtRefNo = 0;   // the entry number

    // One line.
    int GsSlNo = 0;
    int GsBranch = 0;
    int GsSite = 0;
    Decimal GsAmt;
    QString GsCCode;
    QDate GsDate;
    QString GsDCode;
    QString GsNarr1;
    QString GsNarr2;
    int GsRefNo = 0;

    // Loads the header numbered GtRefNo; nothing changes when there is none.
    void GetGbl_Trn();
    // Writes the header. addNew numbers it anew (largest plus one, drawn under
    // the table's lock) and leaves the number in GtRefNo; otherwise rewrites
    // the header numbered GtRefNo and throws DbError when it is gone.
    void SaveGbl_Trn(bool addNew);

    // Loads the first line of entry GsRefNo; nothing changes when there is none.
    void GetGbl_Sub();
    // addNew adds a line; otherwise rewrites line GsSlNo of entry GsRefNo.
    void SaveGbl_Sub(bool addNew);

    // Asks "Delete the   Entry (Y/N)" (No by default); on Yes deletes the
    // entry's postings, lines and header in one transaction and returns true.
    // Held to `opened` (see holdDocument): refused when another workstation
    // changed the entry since it was opened.
    bool DeleteGbl(int trnNo, const OpenedDocument& opened = {});
    // The posting number of the first posting of entry refNo, 0 when it has none.
    int GetTrn_MstRefNo(int refNo);

    // Saves the entry in the properties with its postings in one
    // transaction. A changed entry (addNew false) is held to `opened` (see
    // holdDocument), then first loses its postings.
    // The posting days are the distinct dates of "Trn_Mst" from GtDate to
    // `yearEnd`, earliest first. A GtNos of 0 or less becomes their number;
    // a larger GtNos than there are days, or Per Year without any day, saves
    // nothing and returns false. `available` receives the number of days.
    // The header's GtOption records the spread its postings were made with
    // ("Y" for Per Year; Per Entry keeps "E" or empty), so that it always
    // tells what the postings add up to.
    bool Post(bool addNew, bool perYear, const QDate& yearEnd, int& available, const OpenedDocument& opened = {});

    // The rows an entry is made of: header, lines and postings.
    static DocumentKind document();
    // Entry refNo as stored now, read before the screen shows it.
    static OpenedDocument open(Connection& c, int refNo);

    // The distinct posting dates from `from` to `to`, both included, earliest first.
    static QList<QDate> PostingDays(Connection& c, const QDate& from, const QDate& to);
    // Removes the header and lines of entry refNo, leaving its postings.
    static void DeleteEntryRows(Connection& c, int refNo);

private:
    Connection* c_;
};

}  // namespace kovra
