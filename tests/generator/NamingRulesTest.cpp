// The naming rules by which generated controls, properties and classes are
// named from column names.

#include "NamingRules.h"
#include "TestSupport.h"

using namespace kovra::generator;

namespace {

// One column name and the three results the naming routines must give for it.
struct NamingCase {
    const char* column;
    const char* fieldSuffix;
    const char* propertyName;
    const char* inputControl;
};

// The suffix is the text after the first "_". Med replaces Txt only when "date" appears after the
// suffix's first character: "JoinDate" gets Med, while "Date" and "DateOfBirth" get Txt.
const NamingCase kNaming[] = {
    {"Emp_Name", "Name", "EmpName", "TxtName"},
    {"Emp_Join_Date", "Join_Date", "EmpJoinDate", "MedJoin_Date"},
    {"Emp_JoinDate", "JoinDate", "EmpJoinDate", "MedJoinDate"},
    {"Trn_Date", "Date", "TrnDate", "TxtDate"},                  // "Date" at the first character
    {"Emp_DateOfBirth", "DateOfBirth", "EmpDateOfBirth", "TxtDateOfBirth"},
    {"Emp_BirthDate", "BirthDate", "EmpBirthDate", "MedBirthDate"},
    {"Emp_birthdate", "birthdate", "Empbirthdate", "Medbirthdate"},  // found in any letter case
    {"Code", "Code", "Code", "Code"},                              // no "_": unchanged
    {"_Lead", "Lead", "Lead", "TxtLead"},
};

TEST(NamingRules, TableOfCases)
{
    for (const NamingCase& c : kNaming) {
        SCOPED_TRACE(c.column);
        const QString column = QString::fromLatin1(c.column);
        // Three separate copies, since each routine changes the string it is given.
        QString a = column, b = column, d = column;
        EXPECT_EQ(FieldSuffix(a), QString::fromLatin1(c.fieldSuffix));
        EXPECT_EQ(PropertyName(b), QString::fromLatin1(c.propertyName));
        EXPECT_EQ(InputControlName(d), QString::fromLatin1(c.inputControl));
        // Each routine rewrites its argument to its result.
        EXPECT_EQ(a, QString::fromLatin1(c.fieldSuffix));
        EXPECT_EQ(b, QString::fromLatin1(c.propertyName));
        EXPECT_EQ(d, QString::fromLatin1(c.inputControl));
    }
}

TEST(NamingRules, DropControlPrefix)
{
    // Each case loses its three-letter prefix: "Lbl" alone leaves an empty string, and an empty
    // string stays empty.
    const std::pair<const char*, const char*> cases[] = {{"TxtName", "Name"}, {"MedJoinDate", "JoinDate"}, {"Lbl", ""}, {"", ""}};
    for (const auto& [text, expected] : cases) {
        QString t = QString::fromLatin1(text);
        EXPECT_EQ(DropControlPrefix(t), QString::fromLatin1(expected)) << text;
        EXPECT_EQ(t, QString::fromLatin1(expected));
    }
}

}  // namespace
