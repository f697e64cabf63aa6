#pragma once
// What the books read of the postings: the period's postings with their
// first narration line in one query, and the names of their ledgers in one
// more, in place of a name and a narration query per posting.

#include "Acc.h"
#include "Decimal.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <vector>

namespace kovra::books {

struct BookPosting {
    qint64 refNo = 0;
    QDate date;
    QString dCode, cCode;
    Decimal amount;
    QString billNo, vchNo;
    QString type;     // Trn_Type, the kind letter
    QString trnType;  // Trn_TrnType trimmed ("RCPM", "JRNL", ...)
    int trnNo = 0;
    QString narration;  // Trs_Narr1 as stored ("" when none)
};

// The postings dated from `from` to `to`, by date and then Trn_RefNo; brnchCd
// 1 the head office, -1 all branches, another number that branch; `ledger`,
// when not empty, keeps only the postings that debit or credit it; `site`,
// when above 0, only the postings of that site. Without `narrations` the
// narration stays empty and "Trn_Sub" is not read; without `documents` the
// bill and voucher numbers, kinds and document number stay empty (each
// column read costs on a ledger of several hundred thousand postings).
std::vector<BookPosting> periodPostings(const QDate& from, const QDate& to, int brnchCd,
                                        const QString& ledger = {}, int site = 0, bool narrations = true,
                                        bool documents = true);

// The same postings read one at a time as they come, none kept: the query
// runs when the reader is made (a failure throws then), and next() fills
// `p` with the next posting until there is none.
class PostingReader {
public:
    PostingReader(const QDate& from, const QDate& to, int brnchCd, const QString& ledger, int site, bool narrations,
                  bool documents, const LedgerSet& ledgers = {});
    bool next(BookPosting& p);

private:
    QSqlQuery q_;
    bool narrations_, documents_;
    QVariant lastDateValue_;
    QDate lastDate_;
};

// The number of postings of one ledger from `from` to `to`, from its day
// totals (a posting on both sides of it counts twice): for progress only.
int postingCount(const QString& ledger, const QDate& from, const QDate& to, int brnchCd, int site);

// The same for the postings that debit or credit a ledger of `ledgers`
// (every posting when the set is empty), without documents or site.
std::vector<BookPosting> periodPostings(const QDate& from, const QDate& to, int brnchCd, const LedgerSet& ledgers,
                                        bool narrations);
// Whether any posting is dated from `from` to `to` (for the branch selector).
bool anyPosting(const QDate& from, const QDate& to, int brnchCd);

// Ledger names by code (trimmed); a code with no ledger is missing.
using Names = QHash<QString, QString>;
Names namesOf(const std::vector<BookPosting>& postings);
// Every ledger's name.
Names chartNames();

// A ledger head, code and name trimmed.
struct LedgerHead {
    QString code, name;
};
// Every ledger head in one query, in name order without regard to case
// (the server's collation differs between back ends), ties by code.
std::vector<LedgerHead> ledgerHeadsByName();

}  // namespace kovra::books
