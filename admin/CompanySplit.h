#pragma once
// A company's books split at a date into two new companies: two complete
// copies of its database, the first with the year from the company's start
// to the split date and the letterhead mark "MAX", the second from the day
// after to the company's year end with the mark "MIN". Each copy drops the
// transactions outside its year at the first login into it (SplitFinishing.h).

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace kovra {

// The first day of the second company when the first ends on `upTo`: the day
// after, while `upTo` lies strictly inside the year; otherwise no date.
QDate proposeDateFrom(const QDate& yearFrom, const QDate& yearTo, const QDate& upTo);

// The financial year in the settings of company `code`; false when it cannot be read.
bool readFinancialYear(const QString& code, QDate& from, QDate& to);

struct SplitRequest {
    QString company;
    QDate yearFrom, yearTo;  // the company's own year
    QDate upTo;              // last day of the first copy
    QDate from;              // first day of the second copy
    QString firstCode, secondCode;
};

// Why no split can start on `from`: the documents that post on both sides
// of it, by name.
QString acrossTheSplitText(const QDate& from, const QStringList& documents);

// Backs the company up once and loads the backup as both new companies, each
// with its year, audit lock and mark; the earlier one's salary balances and
// current stock are worked out for the rows it keeps. Refuses, before
// anything is copied, a company that is not in the company list
// (listedCompanyOrSay), a code that names an existing database ("First
// Company Name Already Exists") and a company holding a document that posts
// on both sides of the split (acrossTheSplitText). `progress` hears 10
// before the backup, 50 between the copies and 90 once both stand aside,
// before they are put in place together (LoadNewCompaniesTogether): a split
// that fails or is cut short at any point leaves no company made, and runs
// again. True when both copies stand. `given` hears what the company
// lacked of a new company and both were given (LoadNewCompaniesTogether).
bool SplitCompany(const SplitRequest& r, const std::function<void(int)>& progress = {}, QString* given = nullptr);

}  // namespace kovra
