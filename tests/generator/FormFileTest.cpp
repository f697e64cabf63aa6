// The screen-description file of a new screen for a table: its blocks, the
// layout cursor that runs on between screens, and what is refused.

#include "Database.h"
#include "FormFile.h"
#include "GeneratorFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace kovra;
using namespace kovra::generator;

namespace {

// Makes Emp_Gen with four columns of different types, and Gen_Wide with fifteen VARCHAR(10)
// columns, enough to fill a second column of the layout.
class FormFileTest : public test::GeneratorTest {
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        if (IsSkipped())
            return;
        createTable(QStringLiteral("Emp_Gen"), {{QStringLiteral("Emp_JoinDate"), QStringLiteral("DATE")},
                                                {QStringLiteral("Emp_Name"), QStringLiteral("VARCHAR(30)")},
                                                {QStringLiteral("Emp_Age"), QStringLiteral("INTEGER")},
                                                {QStringLiteral("Emp_Basic"), QStringLiteral("BIGINT")}});
        QList<QPair<QString, QString>> wide;
        // The number is padded to two digits: 1 gives "Wd_C01", 15 gives "Wd_C15".
        for (int i = 1; i <= 15; ++i)
            wide.append({QStringLiteral("Wd_C%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("VARCHAR(10)")});
        createTable(QStringLiteral("Gen_Wide"), wide);
    }
    // The property lines of one block ("Begin <kind> <name> " up to its own "End").
    QStringList block(const QString& text, const QString& name)
    {
        // The generated text separates lines with CRLF.
        QStringList lines = text.split(QStringLiteral("\r\n")), out;
        // A depth of -1 means the block is not found yet. At 0 the loop is on the wanted block's
        // own lines, and above 0 inside a block nested in it.
        int depth = -1;
        for (const QString& line : lines) {
            // Lines at depth 0 are kept as key=value with the padding around the first '='
            // removed, so "Height = 375" becomes "Height=375". Any later '=' stays in the value.
            const QString t = line.trimmed();
            // The name is the third word of the Begin line, e.g. LblMedJoinDate in "Begin VB.Label
            // LblMedJoinDate".
            if (depth < 0 && t.startsWith(QLatin1String("Begin ")) && t.section(u' ', 2, 2) == name)
                depth = 0;
            else if (depth >= 0) {
                if (t.startsWith(QLatin1String("Begin")))
                    ++depth;
                else if (t == u"End" || t == u"EndProperty") {
                    // At depth 0 the End closes the wanted block, so the scan stops there.
                    if (depth == 0)
                        break;
                    --depth;
                } else if (depth == 0)
                    out.append(t.section(u'=', 0, 0).trimmed() + u'=' + t.section(u'=', 1).trimmed());
            }
        }
        // An unknown name gives an empty list.
        return out;
    }
};

TEST_F(FormFileTest, AScreenForATableMatchesItsGoldenFile)
{
    // GenerateFormFile returns the text it wrote, or an empty string when it refuses.
    const QString text = GenerateFormFile(Cn(), QStringLiteral("FrmEmpGen"), QStringLiteral("Emp_Gen"), output.path());
    ASSERT_FALSE(text.isEmpty());
    // The file holds exactly the returned text in UTF-8.
    EXPECT_EQ(fileBytes(QStringLiteral("FrmEmpGen.frm")), text.toUtf8());
    test::expectGolden(fileBytes(QStringLiteral("FrmEmpGen.frm")), QStringLiteral("FrmEmpGen.frm"));
    // The int column's type name is shown, then the run's closing message.
    EXPECT_EQ(home->prompt().texts(), (QStringList{"int", "success"}));

    // Emp_JoinDate: a date box behind the first column's label.
    EXPECT_EQ(block(text, QStringLiteral("LblMedJoinDate")),
              (QStringList{"AutoSize=-1", "BackStyle=0", "Caption=\"JoinDate\"", "Height=375", "Left=240", "TabIndex=5",
                           "Top=960", "Width=1500"}));
    const QStringList date = block(text, QStringLiteral("MedJoinDate"));
    // The input stands 1600 to the right of its label: 240 + 1600 = 1840.
    EXPECT_EQ(date.mid(0, 5), (QStringList{"Height=375", "Left=1840", "TabIndex=0", "Top=960", "Width=1500"}));
    // nvarchar(30) is stored as 60 bytes: 30 characters; int keeps its 4; an
    // amount box takes the largest figure the books take, 99999999999.99.
    EXPECT_TRUE(block(text, QStringLiteral("TxtName")).contains(QStringLiteral("MaxLength=30")));
    EXPECT_TRUE(block(text, QStringLiteral("TxtAge")).contains(QStringLiteral("MaxLength=4")));
    // 14 is the length of 99999999999.99: eleven digits, the point and two decimals.
    EXPECT_TRUE(block(text, QStringLiteral("TxtBasic")).contains(QStringLiteral("MaxLength=14")));
    // Inputs at tab index 0, labels counting on from the number of columns.
    EXPECT_TRUE(block(text, QStringLiteral("TxtBasic")).contains(QStringLiteral("TabIndex=0")));
    // Four columns put the labels at tab indexes 5 to 8, and Emp_Basic's label is the fourth, 8.
    EXPECT_TRUE(block(text, QStringLiteral("LblTxtBasic")).contains(QStringLiteral("TabIndex=8")));
    // Rows are 500 apart, so the fourth row stands at 960 + 3 × 500 = 2460.
    EXPECT_TRUE(block(text, QStringLiteral("LblTxtBasic")).contains(QStringLiteral("Top=2460")));
}

TEST_F(FormFileTest, TheFifteenthColumnOpensTheSecondColumn)
{
    const QString text = GenerateFormFile(Cn(), QStringLiteral("FrmWide"), QStringLiteral("Gen_Wide"), output.path());
    test::expectGolden(text.toUtf8(), QStringLiteral("FrmWide.frm"));
    const QStringList label14 = block(text, QStringLiteral("LblTxtC14"));
    EXPECT_TRUE(label14.contains(QStringLiteral("Left=240")));
    // The fourteenth row stands at 960 + 13 × 500 = 7460, the last in the first column.
    EXPECT_TRUE(label14.contains(QStringLiteral("Top=7460")));
    const QStringList label15 = block(text, QStringLiteral("LblTxtC15"));
    // The fifteenth moves to Left 7000 and back to Top 960, and its input to 7000 + 1600 = 8600.
    EXPECT_TRUE(label15.contains(QStringLiteral("Left=7000")));
    EXPECT_TRUE(label15.contains(QStringLiteral("Top=960")));
    EXPECT_TRUE(block(text, QStringLiteral("TxtC15")).contains(QStringLiteral("Left=8600")));
}

TEST_F(FormFileTest, TheLayoutCursorRunsOnIntoTheNextScreen)
{
    // LayoutCursor() keeps its position after a run, so the next screen goes on from there.
    GenerateFormFile(Cn(), QStringLiteral("FrmFirst"), QStringLiteral("Emp_Gen"), output.path());
    // Four inputs from Top 960: the next one would stand at 2960.
    EXPECT_EQ(LayoutCursor().top, 2960);
    const QString second = GenerateFormFile(Cn(), QStringLiteral("FrmSecond"), QStringLiteral("Emp_Gen"), output.path());
    // The second screen starts where the first left off.
    EXPECT_TRUE(block(second, QStringLiteral("LblMedJoinDate")).contains(QStringLiteral("Top=2960")));
    // After a table of fifteen columns the next screen starts in the second column.
    GenerateFormFile(Cn(), QStringLiteral("FrmWide"), QStringLiteral("Gen_Wide"), output.path());
    const QString third = GenerateFormFile(Cn(), QStringLiteral("FrmThird"), QStringLiteral("Emp_Gen"), output.path());
    EXPECT_TRUE(block(third, QStringLiteral("LblMedJoinDate")).contains(QStringLiteral("Left=7000")));
    // After Wide's fifteenth column at 960 in the second column, the next row is at 960 + 500 =
    // 1460.
    EXPECT_TRUE(block(third, QStringLiteral("LblMedJoinDate")).contains(QStringLiteral("Top=1460")));
}

TEST_F(FormFileTest, AnEarlierFileIsReplacedWhole)
{
    QFile old(out(QStringLiteral("FrmEmpGen.frm")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is much longer than the new text, so any leftover tail would show in the byte
    // comparison.
    old.write(QByteArray(20000, 'x'));
    old.close();
    const QString text = GenerateFormFile(Cn(), QStringLiteral("FrmEmpGen"), QStringLiteral("Emp_Gen"), output.path());
    EXPECT_EQ(fileBytes(QStringLiteral("FrmEmpGen.frm")), text.toUtf8());
    // The folder holds only the new file.
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files), QStringList{"FrmEmpGen.frm"});
}

TEST_F(FormFileTest, NothingIsWrittenForAMissingTableOrARefusedRun)
{
    // Creating the data folder makes its case a refusal of that folder itself, not of a missing
    // path.
    QDir().mkpath(seams::paths().dataFolder());
    struct Case {
        const char* what;
        QString screen, table, folder;
    };
    const Case cases[] = {
        {"a missing table", QStringLiteral("FrmNone"), QStringLiteral("No_Such_Table"), output.path()},
        {"the data folder", QStringLiteral("FrmEmpGen"), QStringLiteral("Emp_Gen"), seams::paths().dataFolder()},
        {"a folder inside the program's", QStringLiteral("FrmEmpGen"), QStringLiteral("Emp_Gen"),
         QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("generated"))},
        {"a screen name that is a path", QStringLiteral("../FrmEmpGen"), QStringLiteral("Emp_Gen"), output.path()},
        {"a table name with SQL in it", QStringLiteral("FrmEmpGen"), QStringLiteral("Emp_Gen WHERE 1=1"), output.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(GenerateFormFile(Cn(), c.screen, c.table, c.folder).isEmpty());
        EXPECT_FALSE(QFile::exists(QDir(c.folder).filePath(c.screen + QStringLiteral(".frm"))));
        // A refused run never shows the closing success message.
        EXPECT_FALSE(home->prompt().texts().contains(QStringLiteral("success")));
    }
    EXPECT_TRUE(QDir(output.path()).entryList(QDir::Files).isEmpty());
    // The refused run inside the program's folder does not create that folder.
    EXPECT_FALSE(QDir(QCoreApplication::applicationDirPath()).exists(QStringLiteral("generated")));
}

TEST_F(FormFileTest, ScreenSkeletonBlockMatchesItsGoldenText)
{
    const QString text = ScreenSkeletonBlock();
    // The block opens with a CRLF and the frame's Begin line, and has no line ending after its
    // last line.
    EXPECT_TRUE(text.startsWith(QLatin1String("\r\n   Begin VB.Frame Frame1 ")));
    EXPECT_FALSE(text.endsWith(QLatin1String("\r\n")));
    test::expectGolden(text.toUtf8(), QStringLiteral("ScreenSkeletonBlock.txt"));
}

}  // namespace
