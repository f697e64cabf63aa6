#pragma once
// The values a restore, merge, split or company made from another takes
// into the program's own tables, held to what the program's own saves
// store: each column's rule is read from the type the program gave it in
// the database it made (not from the file), so a figure is a whole number
// of ten-thousandths within the books' limit and of no more decimals than
// its column keeps, a number fits its column, a date is in the program's
// form, a text fits its width and a required value is there. A value no save stores would read wrong in every book, or stop
// the next document from being drawn a number, so the file is refused
// whole, naming the table, the row's key and the column.

#include "Database.h"
#include "Decimal.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kovra::backup {

struct ColumnRule {
    // Figure: BIGINT ten-thousandths (amounts, rates, quantities, and the
    // whole numbers kept beside them), at most the books' limit either side.
    enum Kind { Figure, Integer, SmallInt, Date, Text, Other };
    QString name;
    Kind kind = Other;
    int width = 0;          // Text: the most characters it holds (0: any)
    bool required = false;  // NOT NULL
    // Figure: the decimals the program keeps in it, as its saves store
    // them (an amount two, a quantity three); all the ten-thousandths hold
    // where the program keeps more than one kind of figure or works it out.
    int places = Decimal::Scale;
};

struct TableRules {
    QString table;
    std::vector<ColumnRule> columns;
    std::vector<int> key;  // the columns of its primary key (empty: none)
    const ColumnRule* column(const QString& name) const;
};

// The rules of the program's table `table` in `c`, a database the program
// made ("main" on SQLite): each column's kind, width and need from the type
// the program gave it, and a figure's places from the program's own table
// of the figures it keeps to fewer decimals than the ten-thousandths.
TableRules tableRules(Connection& c, const QString& table);

// Why `value` (COPY's text form; nullopt a NULL) is no value of the column
// a save stores, as the end of a sentence naming it; none when it is.
std::optional<QString> textFault(const ColumnRule& r, const std::optional<QByteArray>& value);

// A value given as text as a refusal shows it (a figure as the books show it).
QString shownText(const ColumnRule& r, const QByteArray& value);
// The refusal of the value `shown` (nullopt: empty) of column `column` of
// table `table`, in the row named by `row` (keyText), for `why`.
QString valueRefusal(const QString& table, const QString& row, const QString& column,
                     const std::optional<QString>& shown, const QString& why);
// A row named by the values of its key columns ("Trn_RefNo 1"), or by its
// place among the table's rows when the table has no key.
QString keyText(const TableRules& t, const std::vector<QString>& keyValues, qint64 place);

// Cuts toward zero, as today's saves cut a worked-out figure, every figure
// of table `table` of the company open on `c` that holds more decimals than
// its column keeps, to those it keeps: what an earlier release stored
// (schema::FiguresKeptToPlaces), so the books add up the figures they
// always showed. The number of rows changed.
int cutToKeptPlaces(Connection& c, const QString& table);
// The rules `t` as they take the rows of a company or a file of data
// version `version`: one from before schema::FiguresKeptToPlaces has its
// figures taken with all the decimals they hold, to be cut after
// (cutToKeptPlaces) as the step up to this release cuts them.
TableRules rulesOfVersion(TableRules t, int version);
// The same for every table of the company; true when a posting changed
// (its ledgers' totals then need working out again).
bool cutToKeptPlaces(Connection& c);

// SQLite: refuses (DbError, valueRefusal) the first row of table `t` of
// database "src" that lacks a value in a column `t` requires, before its
// rows are copied; `read` gives for each column of `t` taken the column of
// the file's table it is read from (by name in lower case).
void sqliteRefuseMissing(Connection& c, const TableRules& t, const QString& srcTable,
                         const QHash<QString, QString>& read);
// The first row of `t` (a table of the company open on `c`) holding a
// value no save stores, as valueRefusal says it; none when every row holds
// what a save stores. SQLite keeps any value in any column, so there each
// value's storage class, form, range and width is checked; a server's own
// column types hold those, so there a figure's books' limit and decimals.
std::optional<QString> firstValueFault(Connection& c, const TableRules& t);
// SQLite: refuses (DbError, valueRefusal) the first row of `t` in "main",
// as its rows were stored, holding a value no save stores.
void sqliteRefuseValues(Connection& c, const TableRules& t);

}  // namespace kovra::backup
