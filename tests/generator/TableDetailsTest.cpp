// The generator's work objects: "Simple_Code" and "TableDetails" made at each
// run, and the catalogue rows with the old server's type names and lengths.

#include "Database.h"
#include "GeneratorFixture.h"
#include "TableDetails.h"

using namespace kovra;
using namespace kovra::generator;

namespace {

// Uses the generator fixture unchanged.
class TableDetailsTest : public test::GeneratorTest {};

TEST_F(TableDetailsTest, CreateGeneratorObjectsMakesAndRemakesBoth)
{
    // A new company has neither object: both are made without an error.
    EXPECT_NO_THROW(CreateGeneratorObjects(Cn()));
    // One row, so that the second call's emptying of Simple_Code can be seen.
    Cn().exec(QStringLiteral("INSERT INTO Simple_Code (Ctrl_Name, Ctrl_Caption, Ctrl_Index) VALUES (?, ?, ?)"),
              {QStringLiteral("TextBox"), QStringLiteral("TxtName"), 1});
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Simple_Code")).toInt(), 1);

    // Both there: replaced, and the work table empty again.
    EXPECT_NO_THROW(CreateGeneratorObjects(Cn()));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Simple_Code")).toInt(), 0);
    // After the remake, TableDetails is filled again from the catalogue, so it is not empty.
    EXPECT_GT(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM TableDetails")).toInt(), 0);
}

TEST_F(TableDetailsTest, RowsCarryTypeNamesLengthsAndSpelling)
{
    createTable(QStringLiteral("Gen_Types"), {{QStringLiteral("Gt_Name"), QStringLiteral("VARCHAR(30)")},
                                              {QStringLiteral("Gt_Code"), QStringLiteral("INTEGER")},
                                              {QStringLiteral("Gt_Amount"), QStringLiteral("BIGINT")},
                                              {QStringLiteral("Gt_Rate"), QStringLiteral("DOUBLE PRECISION")},
                                              {QStringLiteral("Gt_Qty"), QStringLiteral("NUMERIC(18,0)")},
                                              {QStringLiteral("Gt_Date"), QStringLiteral("DATE")},
                                              {QStringLiteral("Gt_Stamp"), QStringLiteral("TIMESTAMP")},
                                              {QStringLiteral("Gt_Photo"), QStringLiteral("BLOB")},
                                              {QStringLiteral("Gt_Note"), QStringLiteral("TEXT")}});
    // Must follow createTable, so that the rows made for TableDetails include Gen_Types.
    CreateGeneratorObjects(Cn());
    struct Expected {
        const char* field;
        const char* type;
        int len;
    };
    // One row a column, in column-name order.
    const Expected expected[] = {{"Gt_Amount", "bigint", 8},   {"Gt_Code", "int", 4},      {"Gt_Date", "datetime", 8},
                                 {"Gt_Name", "nvarchar", 60}, {"Gt_Note", "text", 0},     {"Gt_Photo", "image", 16},
                                 {"Gt_Qty", "numeric", 9},    {"Gt_Rate", "float", 8},    {"Gt_Stamp", "datetime", 8}};
    // The lower-case name still finds the table, and each row spells it as it was created,
    // "Gen_Types".
    const QList<ColumnDetail> rows = tableColumns(Cn(), QStringLiteral("gen_types"));
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].field);
        EXPECT_EQ(rows[i].table, QStringLiteral("Gen_Types"));
        EXPECT_EQ(rows[i].field, QString::fromLatin1(expected[i].field));
        EXPECT_EQ(rows[i].typeName, QString::fromLatin1(expected[i].type));
        EXPECT_EQ(rows[i].dataLen, expected[i].len);
    }
}

TEST_F(TableDetailsTest, SchemaTablesKeepTheSchemaFilesSpelling)
{
    // Unquoted in the schema, so PostgreSQL's catalogue has them in lower case.
    CreateGeneratorObjects(Cn());
    // An upper-case name also finds the table. The rows come in column-name order, spelled as in
    // the schema.
    const QList<ColumnDetail> rows = tableColumns(Cn(), QStringLiteral("FORM_MST"));
    QStringList fields;
    for (const ColumnDetail& r : rows) {
        EXPECT_EQ(r.table, QStringLiteral("Form_Mst"));
        fields.append(r.field);
    }
    EXPECT_EQ(fields, (QStringList{"Fm_AcceptInput", "Fm_CtrlName", "Fm_CtrlType", "Fm_DynamicIndex", "Fm_LblName", "Fm_Name"}));
    // columnsInTableOrder keeps the order in which the columns were created, unlike tableColumns,
    // which uses name order.
    EXPECT_EQ(columnsInTableOrder(Cn(), QStringLiteral("form_mst")),
              (QStringList{"Fm_Name", "Fm_CtrlType", "Fm_CtrlName", "Fm_LblName", "Fm_AcceptInput", "Fm_DynamicIndex"}));
    // An unknown table gives an empty list.
    EXPECT_TRUE(columnsInTableOrder(Cn(), QStringLiteral("No_Such_Table")).isEmpty());
    // A new company holds no layout rows.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Form_Mst")).toInt(), 0);
}

TEST_F(TableDetailsTest, ColumnLookUpPrefersTheTablesOwnRow)
{
    // Two tables share a column name with different types; Aa_First sorts before Zz_Second.
    createTable(QStringLiteral("Aa_First"), {{QStringLiteral("Shared_Col"), QStringLiteral("INTEGER")}});
    createTable(QStringLiteral("Zz_Second"), {{QStringLiteral("Shared_Col"), QStringLiteral("VARCHAR(10)")}});
    CreateGeneratorObjects(Cn());
    EXPECT_EQ(columnByName(Cn(), QStringLiteral("Zz_Second"), QStringLiteral("Shared_Col")).typeName, QStringLiteral("nvarchar"));
    EXPECT_EQ(columnByName(Cn(), QStringLiteral("Aa_First"), QStringLiteral("Shared_Col")).typeName, QStringLiteral("int"));
    // Another table: the first row found.
    EXPECT_EQ(columnByName(Cn(), QStringLiteral("Other"), QStringLiteral("Shared_Col")).table, QStringLiteral("Aa_First"));
    // A column that no table has comes back with an empty field name.
    EXPECT_TRUE(columnByName(Cn(), QStringLiteral("Aa_First"), QStringLiteral("Missing")).field.isEmpty());
}

}  // namespace
