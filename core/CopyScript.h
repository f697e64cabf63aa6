#pragma once
// The rows of a PostgreSQL backup read as data: the script pg_restore
// renders of a backup's table data (`--data-only --file`) holds, for each
// table, one line "COPY <schema>.<table> (<columns>) FROM stdin;", its rows
// in COPY's text form and an end line "\.". A restore reads those blocks
// itself and hands each row's values to the program's own tables; nothing
// of the script is ever sent to the server as a statement, so whatever the
// file's lines say, they can only be values.

#include "Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kovra::backup {

// One table's block: its schema, name and columns as the file names them
// (quotes taken off).
struct CopyBlock {
    QString schema, table;
    QStringList columns;
};

// One row's values, decoded from COPY's text form: nullopt is a NULL.
using CopyRow = std::vector<std::optional<QByteArray>>;

// Decodes one value of COPY's text form (a field between tabs): "\N" is a
// NULL, and backslash sequences stand for the characters they name. False
// when the value ends in a lone backslash.
bool decodeCopyValue(QByteArrayView field, std::optional<QByteArray>& out);

// Reads the identifier list of a COPY line's table or columns ("a, \"B c\"");
// DbError for anything else.
QStringList copyIdentifiers(const QString& text, QChar separator);

// Reads the script at `path`: begin() at each table's COPY line, row() for
// each of its rows (as many values as the block names columns), end() at
// its end line. Lines outside a block that are no COPY line (comments,
// session settings) are passed over. DbError naming the table and the
// row's line in the script for a row of another width, a value that cannot
// be read, a COPY line of another form, or a block without its end line.
void readCopyScript(const QString& path, const std::function<void(const CopyBlock&)>& begin,
                    const std::function<void(const CopyRow&)>& row, const std::function<void()>& end);

}  // namespace kovra::backup
