#pragma once
// A company's books split at a date into two new companies: two complete
// copies of its database, the first with the year from the company's start
// to the split date and the letterhead mark "MAX", the second from the day
// after to the company's year end with the mark "MIN". Each copy drops the
// transactions outside its year at the first login into it (SplitFinishing.h).

#include <QDate>
#include <QString>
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

// Backs the company up once and loads the backup as both new companies, each
// with its year, audit lock and mark. Refuses, before anything is copied, a
// company that is not in the company list (listedCompanyOrSay) and a code that names an existing
// database ("First Company Name Already Exists"); a failure after the first
// copy drops what was made. `progress` hears 10 before the backup and 50
// between the copies. True when both copies stand.
bool SplitCompany(const SplitRequest& r, const std::function<void(int)>& progress = {});

}  // namespace kovra
