// The developer command: a company opened from the connection settings, a
// registered screen made without showing it, the answers from the command.

#include "Database.h"
#include "DeveloperCommand.h"
#include "GeneratorFixture.h"
#include "ScreenRegistry.h"

#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>

using namespace kovra;
using namespace kovra::generator;

namespace {

// Provides a company with an Emp_Gen table (a numeric key, a text name and a blob) and a
// registered screen FrmCommandFixture holding the line edits TxtCode and TxtName.
class DeveloperCommandTest : public test::GeneratorTest {
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        if (IsSkipped())
            return;
        settings.save();  // the command reads the connection settings
        createTable(QStringLiteral("Emp_Gen"), {{QStringLiteral("Emp_Code"), QStringLiteral("NUMERIC(18,0)")},
                                                {QStringLiteral("Emp_Name"), QStringLiteral("VARCHAR(30)")},
                                                {QStringLiteral("Emp_Photo"), QStringLiteral("BLOB")}});
        // With the test's connection closed, the command can reach the company only through the
        // saved settings.
        Cn().close();
        // The factory builds the widget when the command asks for the screen, without showing it.
        ScreenRegistry::add(QStringLiteral("FrmCommandFixture"), [] {
            auto* s = new QWidget;
            s->setObjectName(QStringLiteral("FrmCommandFixture"));
            (new QLineEdit(s))->setObjectName(QStringLiteral("TxtCode"));
            (new QLineEdit(s))->setObjectName(QStringLiteral("TxtName"));
            return s;
        });
    }
    // Registers --company with a value, then the developer options. The program name is prepended
    // because the parser takes the first argument as the program. Returns an empty optional when
    // no generator option is given.
    std::optional<DeveloperRequest> parse(QStringList args)
    {
        QCommandLineParser p;
        p.addOption({QStringLiteral("company"), QString(), QStringLiteral("code")});
        addDeveloperOptions(p);
        args.prepend(QStringLiteral("kovra"));
        EXPECT_TRUE(p.parse(args)) << p.errorText().toStdString();
        return developerRequest(p);
    }
};

TEST_F(DeveloperCommandTest, WritesTheSourceClassAndDescriptionIntoTheFolder)
{
    // A screen-source run names the screen, table, object, key column, name column and output
    // folder.
    const auto source = parse({"--generate-screen-source", "FrmCommandFixture", "--company", company, "--table", "Emp_Gen",
                               "--object", "Emp", "--key-column", "Emp_Code", "--name-column", "Emp_Name", "--output",
                               output.path()});
    ASSERT_TRUE(source);
    // The command returns 0 on success and 1 on refusal.
    EXPECT_EQ(runDeveloperCommand(*source), 0);
    const auto form = parse({"--generate-form-file", "FrmEmpNew", "--company", company, "--table", "Emp_Gen", "--output",
                             output.path()});
    ASSERT_TRUE(form);
    EXPECT_EQ(runDeveloperCommand(*form), 0);
    // The screen-source run writes two .Vlm files, one named for the table and one for the screen.
    // The form run writes the .frm file. The list is sorted by name.
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Emp_Gen.Vlm", "FrmCommandFixture.Vlm", "FrmEmpNew.frm"}));
    // The lookup query is built from the name column and table, with the two spaces before "where"
    // as written.
    EXPECT_TRUE(QString::fromUtf8(fileBytes(QStringLiteral("FrmCommandFixture.Vlm")))
                    .contains(QLatin1String("GetQuery = \"select Emp_Name from Emp_Gen  where Emp_Name like '\"")));

    // Without the generator's options the program starts as usual.
    EXPECT_FALSE(parse({"--company", company}));
}

TEST_F(DeveloperCommandTest, RefusesAnUnknownCompanyOrScreen)
{
    const auto noCompany = parse({"--generate-form-file", "FrmEmpNew", "--company", "NOSUCHCO", "--table", "Emp_Gen",
                                  "--output", output.path()});
    // An unknown company code is refused with 1.
    EXPECT_EQ(runDeveloperCommand(*noCompany), 1);
    const auto noScreen = parse({"--generate-screen-source", "FrmNoSuchScreen", "--company", company, "--table", "Emp_Gen",
                                 "--key-column", "Emp_Code", "--name-column", "Emp_Name", "--output", output.path()});
    // An unregistered screen name is refused as well.
    EXPECT_EQ(runDeveloperCommand(*noScreen), 1);
    // A table the company does not have is refused by both, writing nothing.
    const auto noTable = parse({"--generate-screen-source", "FrmCommandFixture", "--company", company, "--table",
                                "No_Such_Table", "--key-column", "Emp_Code", "--name-column", "Emp_Name", "--output",
                                output.path()});
    EXPECT_EQ(runDeveloperCommand(*noTable), 1);
    const auto noTableForm = parse({"--generate-form-file", "FrmEmpNew", "--company", company, "--table", "No_Such_Table",
                                    "--output", output.path()});
    EXPECT_EQ(runDeveloperCommand(*noTableForm), 1);
    // A key the class cannot carry as a member ends the command with a failure, not "Success".
    for (const char* key : {"NA", "Emp_Photo"}) {
        const auto noKey = parse({"--generate-screen-source", "FrmCommandFixture", "--company", company, "--table",
                                  "Emp_Gen", "--object", "Emp", "--key-column", key, "--name-column", "Emp_Name",
                                  "--output", output.path()});
        EXPECT_EQ(runDeveloperCommand(*noKey), 1) << key;
    }
    // None of the refused runs leaves a file in the folder.
    EXPECT_TRUE(QDir(output.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
