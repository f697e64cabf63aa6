#pragma once
// The pay register (every employee of a salary type with the movements of his
// ledger in a period, his opening and closing balance and his days of
// attendance) and the site job register (days and attendance amount by
// site), as rows for the screens' grids, and their print through the
// workstation's "Rep_Crys" rows and the layouts "RepPayReg" and
// "RepSiteJobReg".

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kovra::payroll {

struct PayRegisterRow {
    QString name, accCode;
    Decimal opening;  // debit positive
    Decimal days, credits, debits;
    Decimal net() const { return credits - debits; }
    Decimal closing() const { return opening - net(); }
};

struct PayRegister {
    std::vector<PayRegisterRow> rows;  // the employees shown, by name
    PayRegisterRow total;              // every employee of the type, shown or not
};

// Employees of the salary type (active or not) for the period, branch 1, all
// sites. An employee is shown when -opening + credits + debits + days > 0.
PayRegister payRegister(const QString& salType, const QDate& from, const QDate& to);

struct SiteJobRow {
    QString name;
    Decimal days, amount;
    // amount / days; none when the days add up to 0.
    std::optional<Decimal> perDay() const;
};

struct SiteJobRegister {
    std::vector<SiteJobRow> rows;  // sites with an amount above 0, by name
    Decimal days, amount;          // totals of the rows shown
};

SiteJobRegister siteJobRegister(const QDate& from, const QDate& to);

// The print: this workstation's "Rep_Crys" rows replaced by the grid's rows
// (each its column texts: serial, name, then the number columns), stopping
// at the first row whose name is empty. Numbers are stored whole as plain
// text with two decimals, their grouping commas dropped; an empty cell is
// stored as Null.
void writeRegisterRows(const QList<QStringList>& gridRows);

// The heading of a print: "<title> From <from> to  <to>".
QString registerHeading(const QString& title, const QString& from, const QString& to);

// Registers "RepPayReg" and "RepSiteJobReg".
void registerLayouts();

}  // namespace kovra::payroll
