#pragma once
// The four code lists that classify employees: designations ("DSG"),
// categories ("CTG"), sections ("SEC") and sites ("SITE"). Each is a table of
// code, name (capitals, unique) and an optional sort index; "Emp_Mst" holds
// the codes. One class reads and writes a row of any of them.

#include <QString>

namespace kovra {

// One list: its table, its column prefix, the heading its screen shows and
// the employee column that uses its codes.
struct CodeList {
    const char* postFix;
    const char* table;
    const char* prefix;  // "Ed" makes Ed_Code, Ed_Name, Ed_SortIndex
    const char* heading;
    const char* employeeColumn;

    QString column(const char* suffix) const;  // "Code", "Name", "SortIndex"
};

// The list of a PostFix (trimmed, any case); nullptr for another text.
const CodeList* codeListFor(const QString& postFix);

class EmpDsgCtgSecSit {
public:
    int SortIndex = 0;
    int Code = 0;
    QString Name;

    // Loads the row of Code of the list; false when there is none (nothing changes).
    bool Get(const QString& postFix);
    // Inserts (Code becomes the next code) or updates the row of Code, in one
    // transaction with the test for another row of the same name (any case),
    // which refuses with "Name Already Exists". Shows "Saved Succesfully"
    // once committed; false when nothing was saved.
    bool Save(const QString& postFix, bool addNew);

    // True when no employee uses Code; otherwise shows "Cannot Delete The
    // Site" (the words of every list). Deletes nothing.
    bool DelEmpDsgCtgSecSit(const QString& pstFix);
    // Deletes the row of Code when, in the same transaction, no employee uses
    // it; a code taken into use meanwhile is refused as above.
    bool Delete(const QString& postFix);

    // The list's rows as its text report: "<PostFix>.Vlm" in the reports
    // folder, ordered by name or by sort index (rows without one first).
    static void WriteReport(const QString& postFix, const QString& heading, bool byName);

    bool GetEmp_Dsg() { return Get(QStringLiteral("DSG")); }
    bool SaveEmp_Dsg(bool addNew) { return Save(QStringLiteral("DSG"), addNew); }
    bool GetEmp_Ctg() { return Get(QStringLiteral("CTG")); }
    bool SaveEmp_Ctg(bool addNew) { return Save(QStringLiteral("CTG"), addNew); }
    bool GetEmp_Sec() { return Get(QStringLiteral("SEC")); }
    bool SaveEmp_Sec(bool addNew) { return Save(QStringLiteral("SEC"), addNew); }
    bool GetEmp_Site() { return Get(QStringLiteral("SITE")); }
    bool SaveEmp_Site(bool addNew) { return Save(QStringLiteral("SITE"), addNew); }
};

}  // namespace kovra
