/*
 * Reads, saves, deletes and lists rows of the four employee code lists through the single table
 * kLists, picked by a postfix. Each method resolves the postfix with listOf, builds its column
 * names from the list's prefix, and works on the object's Code, Name and SortIndex. Save and
 * Delete lock the list's table inside a WriteTransaction, so the name test or the in-use test sees
 * the same rows as the write that follows it. Refusals reach the clerk through seams::prompt only
 * after the transaction has ended.
 */
#include "EmpDsgCtgSecSit.h"
#include "NameAtSave.h"

#include "CodeColumns.h"
#include "DataAccess.h"
#include "Database.h"
#include "Seams.h"
#include "EmployeeList.h"

namespace kovra {

namespace {

const CodeList kLists[] = {
    {"DSG", "Emp_Dsg", "Ed", "EMPLOYEE DESIGNATION", "Emp_DsgCode"},
    {"CTG", "Emp_Ctg", "Ec", "EMPLOYEE CATEGORY ", "Emp_CtgCode"},
    {"SEC", "Emp_Sec", "Es", "EMPLOYEE WORKING SECTION", "Emp_SecCode"},
    {"SITE", "Emp_Site", "Et", "EMPLOYEE SITE", "Emp_SitCode"},
};

// Unlike codeListFor, an unknown postfix here throws DbError rather than yielding nullptr.
const CodeList& listOf(const QString& postFix)
{
    const CodeList* l = codeListFor(postFix);
    if (!l)
        throw DbError(QStringLiteral("No such list: %1").arg(postFix));
    return *l;
}

QString table(const CodeList& l) { return QString::fromLatin1(l.table); }

// The kind of code a list keeps, as the one list of code columns names it.
Coded codedOf(const CodeList& l)
{
    // A table matching none of these three owners is taken to be the site list by elimination.
    for (const Coded kind : {Coded::Designation, Coded::Section, Coded::Category})
        if (QLatin1String(ownerOf(kind).table) == QLatin1String(l.table))
            return kind;
    return Coded::EmployeeSite;
}

// Some row holds the code: an employee, or a salary line of a category.
bool inUse(Connection& c, const CodeList& l, int code)
{
    // Any column of the mapped kind that holds the code counts as a use.
    return columnHolding(c, codedOf(l), code).has_value();
}

// Every list shows these same words, including designations, categories and sections.
const QString kInUse = QStringLiteral("Cannot Delete The Site");

}  // namespace

QString CodeList::column(const char* suffix) const
{
    // For example, prefix "Ed" with suffix "Code" gives "Ed_Code".
    return QString::fromLatin1(prefix) + u'_' + QString::fromLatin1(suffix);
}

const CodeList* codeListFor(const QString& postFix)
{
    // For example, " dsg " matches "DSG".
    const QString p = postFix.trimmed().toUpper();
    for (const CodeList& l : kLists)
        if (p == QLatin1String(l.postFix))
            return &l;
    return nullptr;
}

bool EmpDsgCtgSecSit::Get(const QString& postFix)
{
    const CodeList& l = listOf(postFix);
    RecordSet r;
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table(l), l.column("Code")), {Code}))
        return false;
    Code = int(r.number(l.column("Code")));
    Name = r.text(l.column("Name"));
    SortIndex = int(r.number(l.column("SortIndex")));  // Null reads as 0
    return true;
}

bool EmpDsgCtgSecSit::Save(const QString& postFix, bool addNew)
{
    const CodeList& l = listOf(postFix);
    const QString code = l.column("Code"), name = l.column("Name"), sortIndex = l.column("SortIndex");
    // Names are kept in capitals, so the table's unique key is blind to case.
    const QString typed = Name.trimmed().toUpper();
    Connection& c = Cn();
    QString refusal;
    int newCode = Code;
    {
        WriteTransaction tx(c);
        tx.lock(table(l));
        // When editing, the row's own code is excluded, so saving an unchanged name is not refused
        // as a duplicate.
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE ").arg(table(l)) + c.dialect().equalsNoCase(name);
        QVariantList binds{typed};
        if (!addNew) {
            sql += QStringLiteral(" AND %1 <> ?").arg(code);
            binds << Code;
        }
        // The checks run in order: empty name, then NameFormRefusal's words, then a duplicate
        // name, then the write; the first refusal stops the rest.
        if (typed.isEmpty()) {
            refusal = QStringLiteral("Enter the Name");
        } else if (refusal = NameFormRefusal(c, table(l), name, code, typed, addNew ? QVariant() : QVariant(Code));
                   !refusal.isEmpty()) {
        } else if (c.scalar(sql, binds).isValid()) {
            refusal = QStringLiteral("Name Already Exists");
        } else if (addNew) {
            // Above every code a row holds: a new entry never takes over the
            // employees or lines of one deleted before it.
            newCode = int(GetNextNo(c, largestNumberHeldQuery(codedOf(l)), {}, table(l)));
            c.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)").arg(table(l), code, name, sortIndex),
                   {newCode, typed, SortIndex});
        } else if (c.affected(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                                  .arg(table(l), name, sortIndex, code),
                              {typed, SortIndex, Code})
                   == 0) {
            refusal = QStringLiteral("Record Not Found for Updation");
        }
        // Without a refusal the transaction commits; with one it is never committed.
        if (refusal.isEmpty())
            tx.commit();
    }
    if (!refusal.isEmpty()) {
        seams::prompt().message(refusal);
        return false;
    }
    // Code and the capitalised name are copied back only after a commit, so a refused save leaves
    // the object as it was typed.
    Code = newCode;
    Name = typed;
    seams::prompt().message(QStringLiteral("Saved Succesfully"));
    return true;
}

bool EmpDsgCtgSecSit::DelEmpDsgCtgSecSit(const QString& pstFix)
{
    // This check runs outside any transaction; Delete repeats it under the table's lock before
    // removing anything.
    if (!inUse(Cn(), listOf(pstFix), Code))
        return true;
    seams::prompt().message(kInUse);
    return false;
}

bool EmpDsgCtgSecSit::Delete(const QString& postFix)
{
    const CodeList& l = listOf(postFix);
    Connection& c = Cn();
    bool used = false;
    {
        WriteTransaction tx(c);
        tx.lock(table(l));
        // The in-use test and the delete share the lock, so no employee can take the code between
        // them.
        used = inUse(c, l, Code);
        if (!used) {
            c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table(l), l.column("Code")), {Code});
            tx.commit();
        }
    }
    if (used)
        seams::prompt().message(kInUse);
    return !used;
}

void EmpDsgCtgSecSit::WriteReport(const QString& postFix, const QString& heading, bool byName)
{
    const CodeList& l = listOf(postFix);
    const QString name = l.column("Name"), sortIndex = l.column("SortIndex");
    // Rows without a sort index come first on both back ends; ties keep the code order.
    const QString order = byName ? name : QStringLiteral("COALESCE(%1, 0)").arg(sortIndex);
    // The file is, for example, "DSG.Vlm", with columns of widths 50 and 10; the code breaks ties
    // in either order.
    writeNumberedList(QString::fromLatin1(l.postFix) + QStringLiteral(".Vlm"), heading + QStringLiteral(" DETAILS"),
                      {{heading, 50}, {QStringLiteral("Sort Index"), 10}},
                      QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4, %5")
                          .arg(name, sortIndex, table(l), order, l.column("Code")));
}

}  // namespace kovra
