// The source of a laid-out screen and its table's class: the recorded input
// boxes, the asked key and name columns, the two files and their texts.

#include "Database.h"
#include "EntityClass.h"
#include "GeneratorFixture.h"
#include "ScreenWalk.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <deque>
#include <memory>

using namespace kovra;
using namespace kovra::generator;

namespace {

// A screen laid out from a list of controls: "B" a button, "T" a text box,
// "D" a date box, "M" a box with another mask, "L" a label; each with its name.
std::unique_ptr<QWidget> screen(const QString& name, const QList<QPair<char, QString>>& controls)
{
    // Controls are created as children in list order. The recorded indexes count buttons and boxes
    // in that order but not labels: in the golden case, CmdAdd is 0, TxtCode 1 and TxtAge 5.
    auto s = std::make_unique<QWidget>();
    s->setObjectName(name);
    for (const auto& [kind, objectName] : controls) {
        QWidget* w = nullptr;
        if (kind == 'B')
            w = new QPushButton(s.get());
        else if (kind == 'L')
            w = new QLabel(s.get());
        else {
            auto* e = new QLineEdit(s.get());
            // Only the date mask makes a box that is recorded as a MaskEdBox. A box with any other
            // mask ("M") is passed over, as TxtPin is in the golden case.
            if (kind == 'D')
                e->setInputMask(QStringLiteral("99/99/9999"));
            if (kind == 'M')
                e->setInputMask(QStringLiteral("AAA-999"));
            w = e;
        }
        w->setObjectName(objectName);
    }
    return s;
}

class ScreenSourceTest : public test::GeneratorTest {
protected:
    // Emp_Gen has one column of each kind the cases need, including a BLOB photo that no class
    // type holds.
    void SetUp() override
    {
        GeneratorTest::SetUp();
        if (IsSkipped())
            return;
        createTable(QStringLiteral("Emp_Gen"), {{QStringLiteral("Emp_Code"), QStringLiteral("NUMERIC(18,0)")},
                                                {QStringLiteral("Emp_Name"), QStringLiteral("VARCHAR(30)")},
                                                {QStringLiteral("Emp_Photo"), QStringLiteral("BLOB")},
                                                {QStringLiteral("Emp_JoinDate"), QStringLiteral("DATE")},
                                                {QStringLiteral("Emp_Age"), QStringLiteral("INTEGER")},
                                                {QStringLiteral("Emp_Basic"), QStringLiteral("BIGINT")}});
    }
    // The two answers are taken in the order of the questions, key column first and name column
    // second. An empty table name is passed where only the screen matters.
    bool run(QWidget* s, const QString& table, const QString& key = QStringLiteral("Emp_Code"),
             const QString& name = QStringLiteral("Emp_Name"))
    {
        home->prompt().inputAnswers = {key, name};
        return GenerateScreenSource(s, QStringLiteral("Emp"), table, output.path());
    }
    QString text(const QString& file) const { return QString::fromUtf8(fileBytes(file)); }
    // "Simple_Code" as "<kind> <name> <index>" lines in index order.
    static QStringList recorded()
    {
        // Ctrl_Name holds the control kind and Ctrl_Caption its name. Sorting by Ctrl_Index puts
        // the lines in tab order.
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Ctrl_Name, Ctrl_Caption, Ctrl_Index FROM Simple_Code ORDER BY Ctrl_Index"));
        QStringList rows;
        while (q.next())
            rows.append(q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + QString::number(q.value(2).toInt()));
        return rows;
    }
};

TEST_F(ScreenSourceTest, ScreenAndClassFilesMatchTheirGoldenFiles)
{
    auto s = screen(QStringLiteral("FrmEmpGen"), {{'B', QStringLiteral("CmdAdd")},
                                                  {'L', QStringLiteral("LblTxtName")},
                                                  {'T', QStringLiteral("TxtCode")},
                                                  {'T', QStringLiteral("TxtName")},
                                                  {'D', QStringLiteral("MedJoinDate")},
                                                  {'M', QStringLiteral("TxtPin")},
                                                  {'T', QStringLiteral("TxtAge")},
                                                  {'T', QStringLiteral("TxtBasic")}});
    ASSERT_TRUE(run(s.get(), QStringLiteral("Emp_Gen")));

    // The questions, in order, and the closing message.
    const QStringList texts = home->prompt().texts();
    // Two questions, one note about a left-out column, and the closing message.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], QStringLiteral("Enter Primary Key Fileld Of the Database Emp_Gen"));
    EXPECT_EQ(texts[1], QStringLiteral("Enter Name Fileld Of the Database Emp_Gen"));
    // The photo has no class type: left out, and said so by name.
    EXPECT_EQ(texts[2], QStringLiteral("Column Emp_Photo (image) is left out of the class: no class type holds it"));
    EXPECT_EQ(texts[3], QStringLiteral("Success"));

    // The recorded boxes: the other mask and the label and button are passed over.
    EXPECT_EQ(recorded(), (QStringList{"TextBox TxtCode 1", "TextBox TxtName 2", "MaskEdBox MedJoinDate 3", "TextBox TxtAge 5",
                                 "TextBox TxtBasic 6"}));

    // Both files land in the output folder, one named after the screen and one after the table.
    test::expectGolden(fileBytes(QStringLiteral("FrmEmpGen.Vlm")), QStringLiteral("FrmEmpGen.Vlm"));
    test::expectGolden(fileBytes(QStringLiteral("Emp_Gen.Vlm")), QStringLiteral("Emp_Gen.Vlm"));
}

TEST_F(ScreenSourceTest, EnterAndUpGoToTheBoxesAtTheNeighbouringTabIndexes)
{
    // Each KeyDown procedure's first line is "Private Sub <box>_KeyDown" followed by this text.
    const QString header = QStringLiteral("(KeyCode As Integer, Shift As Integer)");
    // Three boxes at tab indexes 1, 2 and 3.
    auto three = screen(QStringLiteral("FrmKeys"), {{'B', QStringLiteral("CmdAdd")},
                                                    {'T', QStringLiteral("TxtA")},
                                                    {'T', QStringLiteral("TxtB")},
                                                    {'T', QStringLiteral("TxtC")}});
    ASSERT_TRUE(run(three.get(), QString()));
    const QString t = text(QStringLiteral("FrmKeys.Vlm"));
    // The first box has only the Enter branch and the last box only the Up branch; the middle box,
    // TxtB, has both.
    EXPECT_EQ(test::procedure(t, QStringLiteral("TxtA_KeyDown")),
              (QStringList{"Private Sub TxtA_KeyDown" + header, "    If KeyCode = 13 Then", "        TxtB.SetFocus", "    End If", "End Sub"}));
    EXPECT_EQ(test::procedure(t, QStringLiteral("TxtB_KeyDown")),
              (QStringList{"Private Sub TxtB_KeyDown" + header, "    If KeyCode = 13 Then", "        TxtC.SetFocus",
                           "    ElseIf KeyCode = 38 Then", "        TxtA.SetFocus", "    End If", "End Sub"}));
    EXPECT_EQ(test::procedure(t, QStringLiteral("TxtC_KeyDown")),
              (QStringList{"Private Sub TxtC_KeyDown" + header, "    If KeyCode = 38 Then", "        TxtB.SetFocus", "    End If", "End Sub"}));

    // Two boxes at 2 and 5: no neighbour at one more or one less, so both are empty.
    auto apart = screen(QStringLiteral("FrmApart"), {{'B', QStringLiteral("CmdAdd")},
                                                     {'B', QStringLiteral("CmdModify")},
                                                     {'T', QStringLiteral("TxtD")},
                                                     {'B', QStringLiteral("CmdSave")},
                                                     {'B', QStringLiteral("CmdView")},
                                                     {'T', QStringLiteral("TxtE")}});
    ASSERT_TRUE(run(apart.get(), QString()));
    EXPECT_EQ(recorded(), (QStringList{"TextBox TxtD 2", "TextBox TxtE 5"}));
    const QString u = text(QStringLiteral("FrmApart.Vlm"));
    EXPECT_EQ(test::procedure(u, QStringLiteral("TxtD_KeyDown")), (QStringList{"Private Sub TxtD_KeyDown" + header, "End Sub"}));
    EXPECT_EQ(test::procedure(u, QStringLiteral("TxtE_KeyDown")), (QStringList{"Private Sub TxtE_KeyDown" + header, "End Sub"}));
}

TEST_F(ScreenSourceTest, AControlArrayIsRecordedOnce)
{
    // Three boxes with the same name form one array. It is recorded once at the first index, 0,
    // and TxtName gets 3 because the array takes indexes 0 to 2.
    auto s = screen(QStringLiteral("FrmArray"), {{'T', QStringLiteral("TxtPhone")},
                                                 {'T', QStringLiteral("TxtPhone")},
                                                 {'T', QStringLiteral("TxtPhone")},
                                                 {'T', QStringLiteral("TxtName")}});
    ASSERT_TRUE(run(s.get(), QString()));
    EXPECT_EQ(recorded(), (QStringList{"TextBox TxtPhone 0", "TextBox TxtName 3"}));
    EXPECT_EQ(text(QStringLiteral("FrmArray.Vlm")).count(QStringLiteral("Private Sub TxtPhone_GotFocus()")), 1);
}

TEST_F(ScreenSourceTest, TheClassCoversSupportedColumnsInNameOrder)
{
    // The columns are created out of name order. The class must list Emp_Code before Emp_Name and
    // leave out Emp_Photo.
    createTable(QStringLiteral("Emp_Three"), {{QStringLiteral("Emp_Photo"), QStringLiteral("BLOB")},
                                              {QStringLiteral("Emp_Name"), QStringLiteral("VARCHAR(30)")},
                                              {QStringLiteral("Emp_Code"), QStringLiteral("NUMERIC(18,0)")}});
    auto s = screen(QStringLiteral("FrmThree"), {{'T', QStringLiteral("TxtName")}});
    ASSERT_TRUE(run(s.get(), QStringLiteral("Emp_Three")));
    const QString cls = text(QStringLiteral("Emp_Three.Vlm"));
    QStringList declared;
    for (const QString& line : cls.split(QStringLiteral("\r\n")))
        if (line.startsWith(QLatin1String("Private mvar")) || line.startsWith(QLatin1String("Public Property")))
            declared.append(line);
    // NUMERIC(18,0) becomes Long and VARCHAR becomes String. The members come first, then a Let
    // and a Get for each property.
    EXPECT_EQ(declared, (QStringList{"Private mvarEmpCode As Long", "Private mvarEmpName As String",
                                     "Public Property Let EmpCode(ByVal vData As Long)", "Public Property Get EmpCode() As Long",
                                     "Public Property Let EmpName(ByVal vData As String)",
                                     "Public Property Get EmpName() As String"}));
    EXPECT_FALSE(cls.contains(QLatin1String("Photo")));
    // The screen's assignments follow the class's order.
    const QStringList details = test::procedure(text(QStringLiteral("FrmThree.Vlm")), QStringLiteral("GetDetails"));
    EXPECT_EQ(details.mid(4, 2), (QStringList{"    TxtCode.Text = ObjEmp.EmpCode", "    TxtName.Text = ObjEmp.EmpName"}));
}

// Kilometres and counts are whole numbers in BIGINT columns: the class keeps
// them as they are stored; amounts are ten-thousandths of a rupee.
TEST_F(ScreenSourceTest, WholeNumberColumnsAreNoAmounts)
{
    // Vehicle_Trn and Schedule come from the company schema. CreateGeneratorObjects fills
    // TableDetails so that tableColumns can read their columns.
    CreateGeneratorObjects(Cn());
    struct Case {
        const char* table;
        const char* column;
        bool amount;
    } cases[] = {
        {"Vehicle_Trn", "Vt_KmStart", false}, {"Vehicle_Trn", "Vt_KmEnd", false}, {"Vehicle_Trn", "Vt_KmRun", false},
        {"Schedule", "NoOfTimes", false},     {"Schedule", "Frequency", false},   {"Vehicle_Trn", "Vt_RateKm", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.column);
        const QString table = QString::fromLatin1(k.table), column = QString::fromLatin1(k.column);
        const QString cls = EntityClassText(table, QStringLiteral("NA"), tableColumns(Cn(), table));
        // The property is the column without its underscores; for example, Vt_KmStart becomes
        // VtKmStart.
        const QString property = QString(column).remove(u'_');
        EXPECT_TRUE(cls.contains(QStringLiteral("Private mvar%1 As %2").arg(property, QLatin1String(k.amount ? "Double" : "Long"))));
        // An amount is saved as Round(value * 10000). A whole number is saved as it is, and the
        // trailing CRLF in the check keeps a longer expression from matching.
        EXPECT_EQ(cls.contains(QStringLiteral("R1(\"%1\") = Round(%2 * 10000)").arg(column, property)), k.amount);
        EXPECT_EQ(cls.contains(QStringLiteral("R1(\"%1\") = %2\r\n").arg(column, property)), !k.amount);
    }
}

TEST_F(ScreenSourceTest, AnEmptyTableNameWritesTheScreensFileOnly)
{
    auto s = screen(QStringLiteral("FrmOnly"), {{'T', QStringLiteral("TxtName")}});
    // A table name of only spaces counts as none: there is no class file, no save procedure and no
    // "Success".
    ASSERT_TRUE(run(s.get(), QStringLiteral("  ")));
    EXPECT_TRUE(exists(QStringLiteral("FrmOnly.Vlm")));
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files), QStringList{"FrmOnly.Vlm"});
    EXPECT_FALSE(text(QStringLiteral("FrmOnly.Vlm")).contains(QLatin1String("CmdSave_Click")));
    EXPECT_FALSE(home->prompt().texts().contains(QStringLiteral("Success")));
}

TEST_F(ScreenSourceTest, AScreenWithoutBoxesGetsTheProceduresBehindItsFile)
{
    // With no boxes, the file starts with two empty lines and then ShowList, and no Form_Load is
    // written.
    auto s = screen(QStringLiteral("FrmBare"), {{'B', QStringLiteral("CmdAdd")}});
    ASSERT_TRUE(run(s.get(), QStringLiteral("Emp_Gen")));
    EXPECT_TRUE(exists(QStringLiteral("Emp_Gen.Vlm")));
    const QString t = text(QStringLiteral("FrmBare.Vlm"));
    EXPECT_TRUE(t.startsWith(QLatin1String("\r\n\r\nPrivate Sub ShowList()\r\n")));
    EXPECT_FALSE(t.contains(QLatin1String("Form_Load")));
}

TEST_F(ScreenSourceTest, RefusedNamesAndFoldersWriteNothing)
{
    auto s = screen(QStringLiteral("FrmEmpGen"), {{'T', QStringLiteral("TxtName")}});
    struct Case {
        const char* what;
        QString table, folder;
    };
    const Case cases[] = {
        {"a table name with SQL in it", QStringLiteral("Emp_Gen; DROP TABLE Ac_Mst"), output.path()},
        {"the data folder", QStringLiteral("Emp_Gen"), seams::paths().dataFolder()},
        {"the program's folder", QStringLiteral("Emp_Gen"), QCoreApplication::applicationDirPath()},
    };
    // The data folder is created, so the refusal comes from which folder it is, not from its
    // absence.
    QDir().mkpath(seams::paths().dataFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the messages lets the size check count only this case's refusal.
        home->prompt().messages.clear();
        home->prompt().inputAnswers = {QStringLiteral("Emp_Code"), QStringLiteral("Emp_Name")};
        EXPECT_FALSE(GenerateScreenSource(s.get(), QStringLiteral("Emp"), c.table, c.folder));
        EXPECT_EQ(home->prompt().messages.size(), 1u);  // refused before any question
        EXPECT_FALSE(QFile::exists(QDir(c.folder).filePath(QStringLiteral("FrmEmpGen.Vlm"))));
    }
    // A screen name that climbs out of the folder is refused, and the output folder stays empty.
    auto badScreen = screen(QStringLiteral("Frm/../Evil"), {{'T', QStringLiteral("TxtName")}});
    EXPECT_FALSE(GenerateScreenSource(badScreen.get(), QStringLiteral("Emp"), QStringLiteral("Emp_Gen"), output.path()));
    EXPECT_TRUE(QDir(output.path()).entryList(QDir::Files).isEmpty());
    // Ac_Mst can still be counted, so the text after ";" in the first table name never ran.
    EXPECT_TRUE(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst")).isValid());
}

// What cannot make a screen of the table is refused with its reason before
// anything is written, and the run is no success.
TEST_F(ScreenSourceTest, RefusalsNameTheirReasonAndWriteNothing)
{
    auto s = screen(QStringLiteral("FrmEmpGen"), {{'T', QStringLiteral("TxtName")}});
    // An empty optional answer cancels its question, as the cases show.
    const std::optional<QString> cancel;
    struct Case {
        const char* what;
        QString table, object;
        std::deque<std::optional<QString>> answers;
        QString reason;
    };
    // "Emp_Nope" is a column that Emp_Gen lacks.
    const QString code = QStringLiteral("Emp_Code"), name = QStringLiteral("Emp_Name"), none = QStringLiteral("Emp_Nope");
    // Lower-case answers such as "na" and "emp_photo" are still matched to NA and Emp_Photo, while
    // the reason repeats the answer as it was typed.
    const Case cases[] = {
        {"a table that does not exist", QStringLiteral("No_Such_Table"), QStringLiteral("Emp"), {code, name},
         QStringLiteral("Table No_Such_Table not found")},
        {"the key question cancelled", QStringLiteral("Emp_Gen"), QStringLiteral("Emp"), {cancel, name},
         QStringLiteral("No key column given: nothing was generated.")},
        {"the name question cancelled", QStringLiteral("Emp_Gen"), QStringLiteral("Emp"), {code, cancel},
         QStringLiteral("No name column given: nothing was generated.")},
        {"an empty key answer", QStringLiteral("Emp_Gen"), QStringLiteral("Emp"), {QStringLiteral("  "), name},
         QStringLiteral("No key column given: nothing was generated.")},
        {"a key column the table lacks", QStringLiteral("Emp_Gen"), QStringLiteral("Emp"), {none, name},
         QStringLiteral("Table Emp_Gen has no column Emp_Nope (the key column)")},
        {"a name column the table lacks", QStringLiteral("Emp_Gen"), QStringLiteral("Emp"), {code, none},
         QStringLiteral("Table Emp_Gen has no column Emp_Nope (the name column)")},
        // The screen's GetDetails sets the key and calls the class's Get:
        // without a key member it named a property and a Get the class lacks.
        {"the key answer NA", QStringLiteral("Emp_Gen"), QStringLiteral("Emp"), {QStringLiteral("na"), name},
         QStringLiteral("The screen reads and saves a row of Emp_Gen by its key: name the key column (NA gives none).")},
        {"a key column of a type the class leaves out", QStringLiteral("Emp_Gen"), QStringLiteral("Emp"),
         {QStringLiteral("Emp_Photo"), name}, QStringLiteral("Column Emp_Photo cannot be the key: no class type holds it")},
        // The screen's pick list searches the name column with LIKE and sorts by
        // it: binary data can do neither.
        {"a binary name column", QStringLiteral("Emp_Gen"), QStringLiteral("Emp"), {code, QStringLiteral("emp_photo")},
         QStringLiteral("Column emp_photo cannot be the name column: it holds binary data, which the pick list cannot "
                        "search or sort")},
        {"an object name that is no identifier", QStringLiteral("Emp_Gen"), QStringLiteral("Bad Obj;"), {code, name},
         QStringLiteral("The object name may hold only letters, digits and \"_\".")},
        {"no table and a column name that is no identifier", QString(), QStringLiteral("Emp"),
         {QStringLiteral("Emp Code"), name}, QStringLiteral("Column names may hold only letters, digits and \"_\".")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home->prompt().messages.clear();
        // Each case brings its own answers. lastText is the refusal message, which must match its
        // reason exactly.
        home->prompt().inputAnswers = c.answers;
        EXPECT_FALSE(GenerateScreenSource(s.get(), c.object, c.table, output.path()));
        EXPECT_EQ(home->prompt().lastText(), c.reason);
        EXPECT_FALSE(home->prompt().texts().contains(QStringLiteral("Success")));
        // Every refusal comes before any file is written, so the output folder is still empty
        // after each case.
        EXPECT_TRUE(QDir(output.path()).entryList(QDir::Files).isEmpty());
    }
}

// A text column is no type the class carries: it is named, not dropped unseen.
TEST_F(ScreenSourceTest, AColumnOfATypeWithoutAClassTypeIsNamed)
{
    // The TEXT column Message has no class type and must be reported with its type name.
    createTable(QStringLiteral("Gen_Letter"), {{QStringLiteral("Let_Code"), QStringLiteral("INTEGER")},
                                               {QStringLiteral("Let_Name"), QStringLiteral("VARCHAR(30)")},
                                               {QStringLiteral("Message"), QStringLiteral("TEXT")}});
    auto s = screen(QStringLiteral("FrmLetter"), {{'T', QStringLiteral("TxtName")}});
    ASSERT_TRUE(run(s.get(), QStringLiteral("Gen_Letter"), QStringLiteral("Let_Code"), QStringLiteral("Let_Name")));
    // mid(2) skips the two questions, leaving the note and the closing message.
    EXPECT_EQ(home->prompt().texts().mid(2),
              (QStringList{"Column Message (text) is left out of the class: no class type holds it", "Success"}));
}

}  // namespace
