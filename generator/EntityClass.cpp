/*
 * Maps database column types to what a generated class holds, then writes that class's whole text
 * from a table's column list. supportedType decides whether each column is carried and how.
 * coveredColumns keeps the carried columns, and EntityClassText loops over those to write property
 * pairs and the Get and Save field lines. Amount columns are scaled by 10,000 on the way in and
 * out. A key answer of "NA" drops the Get function and the key-based branch of Save.
 */
#include "EntityClass.h"
#include "GeneratedText.h"
#include "NamingRules.h"

namespace kovra::generator {

// Matches exact lowercase names only, so "INT" or "varchar" gets nullptr and the column is left
// out; the types are statics so the returned pointers stay valid for the program's run.
const SupportedType* supportedType(const QString& typeName)
{
    static const SupportedType kFloat{QStringLiteral("Double"), QStringLiteral("Val")};
    static const SupportedType kText{QStringLiteral("String"), QStringLiteral("trim")};
    // INTEGER is 32 bits wide here: keys above 32,767 need the class's long type.
    static const SupportedType kInt{QStringLiteral("Long"), QStringLiteral("val")};
    static const SupportedType kDate{QStringLiteral("Date"), QString()};
    static const SupportedType kNumeric{QStringLiteral("Long"), QStringLiteral("Val")};
    // The only entry with tenThousandths set, reached through "bigint".
    static const SupportedType kAmount{QStringLiteral("Double"), QStringLiteral("Val"), true};
    if (typeName == u"float")
        return &kFloat;
    if (typeName == u"bigint")
        return &kAmount;
    if (typeName == u"nvarchar")
        return &kText;
    if (typeName == u"int")
        return &kInt;
    if (typeName == u"datetime")
        return &kDate;
    if (typeName == u"numeric")
        return &kNumeric;
    return nullptr;
}

const SupportedType* supportedType(const ColumnDetail& column)
{
    static const SupportedType kWhole{QStringLiteral("Long"), QStringLiteral("val")};
    // The wholeNumber flag overrides the type name: a bigint column marked whole gets kWhole, a
    // Long with no scaling, instead of kAmount.
    return column.wholeNumber ? &kWhole : supportedType(column.typeName);
}

// The answer is trimmed first, so " na " also means no key.
bool isNoKey(const QString& keyColumn) { return keyColumn.trimmed().compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0; }

QList<ColumnDetail> coveredColumns(const QList<ColumnDetail>& columns)
{
    QList<ColumnDetail> covered;
    // Keeps the input order, which every later loop over covered columns inherits.
    for (const ColumnDetail& c : columns)
        if (supportedType(c))
            covered.append(c);
    return covered;
}

QString EntityClassText(const QString& table, const QString& keyColumn, const QList<ColumnDetail>& columns)
{
    const QString keyProperty = propertyName(keyColumn);
    const QList<ColumnDetail> covered = coveredColumns(columns);
    TextLines t;
    t << QStringLiteral("Option Explicit");
    // Every column writes a blank line, carried or not, so an unsupported column leaves only a
    // blank where its member would stand.
    for (const ColumnDetail& c : columns) {
        if (const SupportedType* type = supportedType(c))
            t << QStringLiteral("Private mvar%1 As %2").arg(propertyName(c.field), type->classType);
        t.blank();
    }
    for (const ColumnDetail& c : covered) {
        const QString property = propertyName(c.field);
        const QString type = supportedType(c)->classType;
        t << QStringLiteral("Public Property Let %1(ByVal vData As %2)").arg(property, type)
          << QStringLiteral("    mvar%1 = vData").arg(property) << QStringLiteral("End Property");
        t.blank();
        t << QStringLiteral("Public Property Get %1() As %2").arg(property, type)
          << QStringLiteral("    %1 = mvar%1").arg(property) << QStringLiteral("End Property");
        t.blank();
    }
    t.blank();

    const bool hasKey = !isNoKey(keyColumn);
    // Written once and used both in Get and, with four more spaces, in Save's modify branch.
    const QString whereKey = QStringLiteral("    S1 = \"Select * from %1 Where %2=\" & %3").arg(table, keyColumn, keyProperty);
    if (hasKey) {
        t << QStringLiteral("Public Function Get%1()").arg(table) << QStringLiteral("    Dim S1 As String")
          << QStringLiteral("    Dim R1 As New ADODB.Recordset") << whereKey
          << QStringLiteral("    R1.Open S1, con, adOpenDynamic, adLockOptimistic") << QStringLiteral("    If Not R1.EOF Then");
        // For an amount column Total this writes `Total = R1("Total") / 10000`, so a stored 125000
        // loads as 12.5.
        for (const ColumnDetail& c : covered)
            t << QStringLiteral("        %1 = R1(\"%2\")").arg(propertyName(c.field), c.field)
                     + (supportedType(c)->tenThousandths ? QStringLiteral(" / 10000") : QString());
        t << QStringLiteral("    End If") << QStringLiteral("    R1.Close") << QStringLiteral("End Function");
        t.blank(2);
    }

    t << QStringLiteral("Public Function Save%1(AddNew As Boolean)").arg(table) << QStringLiteral("    Dim S1 As String")
      << QStringLiteral("    Dim R1 As New ADODB.Recordset");
    if (hasKey) {
        // On add, the key property becomes the column's largest value plus one before the
        // recordset is reopened on the whole table, so the field loop below writes it whenever the
        // key column is covered.
        t << QStringLiteral("    If AddNew = True Then")
          << QStringLiteral("        S1 = \"Select Max(%1) from %2\"").arg(keyColumn, table)
          << QStringLiteral("        R1.Open S1, con, adOpenDynamic, adLockPessimistic")
          << QStringLiteral("        If Not R1.EOF Then")
          << QStringLiteral("            %1 = Val(retfield(R1(0))) + 1").arg(keyProperty) << QStringLiteral("        End If")
          << QStringLiteral("        R1.Close") << QStringLiteral("        S1 = \"Select * from %1\"").arg(table)
          << QStringLiteral("    Else") << QStringLiteral("    ") + whereKey << QStringLiteral("    End If");
    } else {
        // Without a key, Save always opens the whole table.
        t << QStringLiteral("    S1 = \"Select * from %1\"").arg(table);
    }
    t << QStringLiteral("    R1.Open S1, con, adOpenDynamic, adLockOptimistic") << QStringLiteral("    If AddNew = True Then")
      << QStringLiteral("        R1.AddNew") << QStringLiteral("    End If");
    for (const ColumnDetail& c : covered) {
        const QString property = propertyName(c.field);
        // For an amount property Total of 12.5 this writes `Round(Total * 10000)`, storing 125000.
        t << QStringLiteral("    R1(\"%1\") = %2")
                 .arg(c.field, supportedType(c)->tenThousandths ? QStringLiteral("Round(%1 * 10000)").arg(property)
                                                                         : property);
    }
    t << QStringLiteral("    R1.Update") << QStringLiteral("    R1.Close") << QStringLiteral("    MsgBox \"Saved Succesfully\"")
      << QStringLiteral("End Function");
    return t.text();
}

}  // namespace kovra::generator
