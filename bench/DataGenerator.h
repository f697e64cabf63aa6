#pragma once
// Fills a company with a realistic chart of accounts and a year of postings,
// on either back end, for the benchmarks (and, small, for a smoke test).
// The same seed gives the same company.

#include "Database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>

namespace kovra::bench {

struct GeneratorOptions {
    qint64 postings = 10000;       // about this many: a document's postings are never split
    QDate yearFrom{2025, 4, 1};    // the financial year that starts here, twelve months
    quint64 seed = 20250401;
    int rowsPerTransaction = 60000;  // postings written per commit
    int items = 2000;                // items in the item master (generateCompany)
    // generateCompany: the company's administrator, as the first run makes
    // one (every right); the password is the caller's, never built in.
    QString adminName = QStringLiteral("admin");
    QString adminPassword;
    std::function<void(qint64 done, qint64 total)> progress;
};

struct GeneratorResult {
    int ledgers = 0;                          // ledgers in the chart afterwards
    qint64 postings = 0;                      // postings written
    qint64 documents = 0;                     // documents they belong to
    std::map<QString, qint64> postingsByKind;  // by source kind code (Trn_TrnType)
};

// Adds about 2,000 ledgers under the standard heads (debtors, creditors,
// banks, employees, expenses, incomes, assets, liabilities) with their
// balances rows, for parties their "Client_Mst" rows and for employees their
// "Emp_Mst" rows (one in four weekly, the rest monthly), and, in an empty
// item master, `itemCount` items in five categories. Returns the number of
// ledgers in the chart afterwards.
int generateChart(Connection& c, quint64 seed, int itemCount = 2000);

// Adds about o.postings postings spread over the year, in documents of the
// usual kinds (cash and bank vouchers, journals, sales and purchase bills),
// numbered after the largest posting number drawn so far. Each sales and
// purchase document has its bill with three item lines, and every tenth
// purchase a damage entry of two lines.
GeneratorResult generatePostings(Connection& c, const GeneratorOptions& o);

// A year of attendance sheets from `yearFrom`: a sheet every day but Sunday
// with a line for every active employee, at five sites ("Site_Mst" rows are
// added when there are none). Returns the lines written.
qint64 generateAttendance(Connection& c, const QDate& yearFrom, quint64 seed);

// Creates company `code` afresh (an old one of that name is dropped) as the
// first run creates one, with the administrator of `o` and the financial year
// from `o.yearFrom`, fills it with all of the above, and lists it in the
// company list (made first, as the first run makes it, when there is none),
// so the program logs in to it. Throws std::invalid_argument for an
// administrator the first run would refuse (a password under 6 characters).
GeneratorResult generateCompany(const ConnectionSettings& s, const QString& code, const GeneratorOptions& o);

}  // namespace kovra::bench
