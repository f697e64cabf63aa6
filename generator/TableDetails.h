#pragma once
// What the generator keeps in the company database: the work table
// "Simple_Code" (the recorded input boxes of a screen) and the view
// "TableDetails" (one row per column of every table and view, with the type
// names and stored lengths the generated texts are written from).

#include <QList>
#include <QString>
#include <QStringList>

namespace kovra {
class Connection;
}

namespace kovra::generator {

// Drops "Simple_Code" and "TableDetails" and makes them again; each of the
// four statements runs on its own and a failing one is passed over, so a
// database without the objects gets them and one with them gets them empty.
void CreateGeneratorObjects(Connection& c);

// One row of "TableDetails". Names are spelled as the schema files spell them
// (a server that folds unquoted names to lower case gets them back as written);
// a name the schema files do not know keeps the catalogue's spelling.
struct ColumnDetail {
    QString table;
    QString field;
    QString typeName;
    int dataLen = 0;
    // A BIGINT column the schema files mark "-- whole number" (kilometres,
    // counts): it holds whole numbers, not ten-thousandths of a rupee.
    bool wholeNumber = false;
};

// The rows of one table (matched without regard to letter case), ordered by
// column name and then type name as the class generator lists them.
QList<ColumnDetail> tableColumns(Connection& c, const QString& table);
// The first row for a column name, preferring the row of `table` itself;
// A row with an empty `field` when no table has that column.
ColumnDetail columnByName(Connection& c, const QString& table, const QString& field);
// The catalogue's own name of a table (or view), or "" when the catalogue has none.
QString catalogueTableName(Connection& c, const QString& table);
// The columns of a table in table order, spelled as above; empty when the table is unknown.
QStringList columnsInTableOrder(Connection& c, const QString& table);

// The spelling the schema files give a table or column name, or `name` itself.
QString schemaSpelling(const QString& name);

}  // namespace kovra::generator
