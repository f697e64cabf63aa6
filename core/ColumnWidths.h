#pragma once
// The widths of the schema's text columns and the check every bound value
// passes on its way to a database. A text holding a NUL character, or longer
// than the column it is written to, is refused the same way on both back ends
// before the database sees it (PostgreSQL would refuse it with its own words,
// SQLite would store it whole). Widths come from the VARCHAR(n) of the
// schema's files, the PostgreSQL-only column changes included.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovra::columns {

// The most characters `table`.`column` holds; 0 for a column without a width
// or one the schema does not know.
int width(const QString& table, const QString& column);

// The refusal's first line, the screens' invalid-data message. A text too
// long for its column is refused naming the box as the screens label it
// ("Narration holds at most 100 characters."); the column goes to the log.
QString invalidDataText();

// Checks the values bound to `sql`: texts written by an INSERT (VALUES or
// SELECT list) or an UPDATE's SET against their columns' widths, and every
// text for a NUL. Spaces beyond a width are cut, as PostgreSQL does. Throws
// DbError (SQLSTATE 22001 too long, 22021 NUL).
void checkBinds(const QString& sql, QVariantList& binds);
// The same for one row of `values` written to `columns` of `table`.
void checkRow(const QString& table, const QStringList& columns, QVariantList& values);

}  // namespace kovra::columns
