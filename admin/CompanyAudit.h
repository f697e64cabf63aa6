#pragma once
// The audit of a company's stored figures: every figure that is worked out
// from others checked against what it is made of, from the database alone.
//
// It finds, each breach naming its document:
// - a line (of a bill, note, journal, global entry, pay-slip run, salary
//   payment, ...) whose document is not stored;
// - a posting of no stored document (of no kind, of an unknown kind, or
//   whose document is gone), and a document whose postings do not add up to
//   what its stored figures call for (a voucher's amount, a bill's net, a
//   pay-slip run's lines, ...);
// - a posting without its narration or its row in the number table, a
//   narration without its posting, a posting without a debit, a credit or
//   an amount, or on a ledger not in the chart; debits that differ from
//   credits;
// - a ledger, item, employee, site, designation, section, category, bank
//   branch or item category code held by a row when no such record is there;
// - a ledger day, week or month total that differs from its postings;
// - a sales, purchase or damage bill whose header totals do not follow from
//   its lines and charges as the screens work them out;
// - an employee whose salary balance differs from the opening balance plus
//   the effect of every saved salary line;
// - a number repeated in a number series;
// - a value no save stores (core/TakenValues.h): a figure above the books'
//   limit or with more decimals than its column keeps, a number beyond its
//   column's range, and on SQLite a value of another type, a date in
//   another form or a text longer than its column.
//
// The tests run it on every test's company when the test ends
// (tests/support), and the load checker runs it first (bench/LoadTool). It
// reads with set-based statements, a handful and one for each of the
// program's tables, whatever the size of the company; it writes nothing.

#include "Database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kovra::audit {

struct Breach {
    QString document;  // "sales bill 3", "posting 17", "employee 2", "Trn_DayTot"
    QString fault;
    QString text() const { return document + QStringLiteral(": ") + fault; }
};

// What the audit leaves out. A test's company holds only the ledgers its
// test needs (the saves post to the settings' heads whether the chart has
// them or not), so the end-of-test audit leaves the chart out; the load
// checker, whose companies are whole, checks it.
struct Scope {
    bool chart = true;  // a posting on a ledger not in the chart is a breach
    // A code held (core/CodeColumns.h) that no record has: a bill's party, a
    // payroll line's employee, a line's item, a site, a designation, a bank
    // branch, an item's category.
    bool references = true;
};

std::vector<Breach> auditCompany(Connection& c, const Scope& scope = {});

// The bills a split's later company keeps from before its year without
// their postings, as the split means it to (its stock counts from them):
// those dated before the year, in books that hold no posting before it. The
// audit names them here and does not count them as breaches.
std::vector<Breach> keptFromBeforeTheYear(Connection& c);

// Every breach as its text, one a line.
QStringList texts(const std::vector<Breach>& breaches);

// A number series the program draws as "largest plus one": the audit finds a
// number repeated in it (per group, when one is named); a caller that knows
// no document was ever deleted may also look for gaps.
struct NumberSeries {
    const char* what;    // "sales bill numbers of series"
    const char* table;
    const char* column;
    const char* group;   // nullptr: one series for the whole table
};
const std::vector<NumberSeries>& numberSeries();

}  // namespace kovra::audit
