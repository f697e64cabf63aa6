/*
 * Generates the code behind a laid-out data-entry screen. GenerateScreenSource checks the names
 * and the folder, asks for the key and name columns, and records the input boxes in "Simple_Code".
 * It then reads them back in tab order with each box's neighbours and writes the screen's event
 * code. When a table is given, it also writes the table's class and appends the screen's data
 * procedures. ScreenSourceText and ScreenProceduresText only build text from their arguments. The
 * pause between the two questions sits behind a replaceable function.
 */
#include "ScreenSource.h"
#include "Database.h"
#include "EntityClass.h"
#include "GeneratedText.h"
#include "NamingRules.h"
#include "Seams.h"
#include "TableDetails.h"

#include <QDir>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <optional>

namespace kovra::generator {

namespace {

std::function<void(int)>& questionPause()
{
    // A function-local static, so the one-second sleep exists before first use. setQuestionPause
    // replaces it for the rest of the run.
    static std::function<void(int)> pause = [](int ms) { QThread::msleep(ms); };
    return pause;
}

// The answer trimmed; nullopt when the box was cancelled or left empty, as
// no key or name column is then known.
std::optional<QString> ask(const QString& prompt)
{
    const std::optional<QString> answer = seams::prompt().input(prompt);
    if (!answer || answer->trimmed().isEmpty())
        return std::nullopt;
    return answer->trimmed();
}

bool hasColumn(const QList<ColumnDetail>& columns, const QString& name)
{
    // Names are compared without regard to case, so "emp_id" finds a column "Emp_ID".
    return std::any_of(columns.begin(), columns.end(),
                       [&](const ColumnDetail& c) { return c.field.compare(name, Qt::CaseInsensitive) == 0; });
}

// Why the answers cannot make a screen of the table; empty when they can.
// A table's key and name columns must be its own, and the key a member of
// its class: the screen's GetDetails sets the key and calls the class's Get,
// so without one ("NA", or a column of a type the class leaves out) the
// screen would name members the class does not have. Without a table they
// must at least be names the generated code can hold.
QString refusedColumns(const ScreenNames& names, const QList<ColumnDetail>& columns, bool withTable)
{
    // With a table, an answer that isNoKey accepts as no key is refused outright, because the
    // generated GetDetails needs a key.
    const bool keyed = !isNoKey(names.keyColumn);
    if (withTable) {
        if (!keyed)
            return QStringLiteral("The screen reads and saves a row of %1 by its key: name the key column (NA gives none).")
                .arg(names.table);
        // Presence is tested before type, so a missing column gets the "has no column" message
        // rather than the class-type one.
        if (!hasColumn(columns, names.keyColumn))
            return QStringLiteral("Table %1 has no column %2 (the key column)").arg(names.table, names.keyColumn);
        const bool keyCarried = std::any_of(columns.begin(), columns.end(), [&](const ColumnDetail& c) {
            // A column whose type supportedType gives nothing for is left out of the class, so it
            // can never be the key.
            return c.field.compare(names.keyColumn, Qt::CaseInsensitive) == 0 && supportedType(c);
        });
        if (!keyCarried)
            return QStringLiteral("Column %1 cannot be the key: no class type holds it").arg(names.keyColumn);
        if (!hasColumn(columns, names.nameColumn))
            return QStringLiteral("Table %1 has no column %2 (the name column)").arg(names.table, names.nameColumn);
        // The pick list searches the name column with LIKE and sorts by it;
        // "TableDetails" calls a binary column (BLOB, BYTEA) "image".
        const bool binaryName = std::any_of(columns.begin(), columns.end(), [&](const ColumnDetail& c) {
            return c.field.compare(names.nameColumn, Qt::CaseInsensitive) == 0 && c.typeName == u"image";
        });
        if (binaryName)
            return QStringLiteral("Column %1 cannot be the name column: it holds binary data, which the pick list "
                                  "cannot search or sort")
                .arg(names.nameColumn);
        return {};
    }
    // With a table, the names were not shape-checked above; they had to match one of its columns
    // instead. Without a table only their shape is checked, and a no-key answer skips even that
    // for the key. For example, key "NA" with name "Emp Name" is refused because of the space.
    if ((keyed && !isPlainIdentifier(names.keyColumn)) || !isPlainIdentifier(names.nameColumn))
        return QStringLiteral("Column names may hold only letters, digits and \"_\".");
    return {};
}

void keyDownProcedure(TextLines& t, const RecordedControl& c)
{
    // Focus moves along the recorded tab order: code 13 moves to next and 38 to previous. A box at
    // either end gets only the branch it has a neighbour for, and a lone box gets an empty Sub.
    t << QStringLiteral("Private Sub %1_KeyDown(KeyCode As Integer, Shift As Integer)").arg(c.name);
    // A date box first gets a block that, on 13 or 40, puts the cursor at the start and refocuses
    // itself. The If below still follows in the same Sub, so on 13 focus ends on the next box when
    // there is one.
    if (c.kind == ControlKind::MaskEdBox)
        t << QStringLiteral("    If KeyCode = 13 Or KeyCode = 40 Then") << QStringLiteral("        %1.SelStart = 0").arg(c.name)
          << QStringLiteral("        %1.SetFocus").arg(c.name) << QStringLiteral("    End If");
    if (!c.next.isEmpty() && !c.previous.isEmpty()) {
        t << QStringLiteral("    If KeyCode = 13 Then") << QStringLiteral("        %1.SetFocus").arg(c.next)
          << QStringLiteral("    ElseIf KeyCode = 38 Then") << QStringLiteral("        %1.SetFocus").arg(c.previous)
          << QStringLiteral("    End If");
    } else if (!c.next.isEmpty()) {
        t << QStringLiteral("    If KeyCode = 13 Then") << QStringLiteral("        %1.SetFocus").arg(c.next)
          << QStringLiteral("    End If");
    } else if (!c.previous.isEmpty()) {
        t << QStringLiteral("    If KeyCode = 38 Then") << QStringLiteral("        %1.SetFocus").arg(c.previous)
          << QStringLiteral("    End If");
    }
    t << QStringLiteral("End Sub");
}

}  // namespace

void setQuestionPause(std::function<void(int)> pause) { questionPause() = std::move(pause); }

// Builds the event code from the rows read back from "Simple_Code", in the order given.
QString ScreenSourceText(const QList<RecordedControl>& controls, const ScreenNames& names)
{
    TextLines t;
    // The key variable is the key column with every "_" removed (Emp_ID -> EmpID), which is the
    // same name GetDetails copies into the class's key.
    t << QStringLiteral("Dim CurrentControl As Integer") << QStringLiteral("Dim Codesearch As Boolean")
      << QStringLiteral("Dim Searchstring As String") << QStringLiteral("Dim Work As String")
      << QStringLiteral("Dim RefNo As Long") << QStringLiteral("Dim %1 As Long").arg(propertyName(names.keyColumn))
      << QStringLiteral("Option Explicit");

    // The validation and load lines are gathered during the single pass over the controls and
    // emitted after all event procedures, so Valid and Form_Load list the boxes in recorded order.
    TextLines valid, load;
    for (const RecordedControl& c : controls) {
        const bool masked = c.kind == ControlKind::MaskEdBox;
        t.blank(2);
        keyDownProcedure(t, c);
        t.blank(2);
        // A date box's KeyPress lets codes 37 to 40 through and otherwise selects one character. A
        // text box's KeyPress calls AlphaNumeric, with the other two filters written commented
        // out.
        if (masked)
            t << QStringLiteral("Private Sub %1_KeyPress(KeyAscii As Integer)").arg(c.name)
              << QStringLiteral("    If KeyAscii >= 37 And KeyAscii <= 40 Then") << QStringLiteral("        Exit Sub")
              << QStringLiteral("    Else") << QStringLiteral("        Screen.ActiveControl.SelLength = 1")
              << QStringLiteral("        Screen.ActiveControl.SetFocus") << QStringLiteral("    End If")
              << QStringLiteral("End Sub");
        t.blank(2);
        t << QStringLiteral("Private Sub %1_GotFocus()").arg(c.name) << QStringLiteral("    ChangeColor %1").arg(c.name)
          << QStringLiteral("End Sub");
        if (!masked)
            t << QStringLiteral("Private Sub %1_KeyPress(KeyAscii As Integer)").arg(c.name)
              << QStringLiteral("    KeyAscii = AlphaNumeric(KeyAscii)") << QStringLiteral("    'KeyAscii = AlphaOnly(KeyAscii)")
              << QStringLiteral("    'KeyAscii = NumberOnly(KeyAscii)") << QStringLiteral("End Sub");

        // Only the first failing box is reported; the chain opens with an If
        // only when a text box's test comes first.
        if (masked) {
            valid << QStringLiteral("    ElseIf Not IsDate(%1.Text) Then").arg(c.name)
                  << QStringLiteral("        %1.SetFocus").arg(c.name) << QStringLiteral("        Valid = False")
                  << QStringLiteral("        'MsgBox \"Enter \"");
            // Each date box is set to today's date on load, day first.
            load << QStringLiteral("    %1.Text = Format(Date, \"dd/MM/yyyy\")").arg(c.name);
        } else {
            valid << (valid.isEmpty() ? QStringLiteral("    If Trim(%1.Text) = \"\" Then") : QStringLiteral("    ElseIf Trim(%1.Text) = \"\" Then")).arg(c.name)
                  << QStringLiteral("        %1.SetFocus").arg(c.name) << QStringLiteral("        Valid = False")
                  << QStringLiteral("        MsgBox \"Enter \"");
        }
    }

    t.blank(2);
    t << QStringLiteral("Private Function Valid() As Boolean") << QStringLiteral("    Valid = True");
    t.append(valid);
    // End If is added only when some test was written; with no controls, Valid just returns True.
    if (!valid.isEmpty())
        t << QStringLiteral("    End If");
    t << QStringLiteral("End Function");

    t.blank(2);
    // Form_Load starts the screen in add mode (Work "A").
    t << QStringLiteral("Private Sub Form_Load()") << QStringLiteral("    Paintcontrols Me") << QStringLiteral("    Work = \"A\"");
    t.append(load);
    t << QStringLiteral("End Sub");

    const QString key = propertyName(names.keyColumn);
    t.blank(2);
    t << QStringLiteral("Private Sub MsfList_GotFocus()") << QStringLiteral("    FraList.Left = 1500")
      << QStringLiteral("    FraList.Top = 1000") << QStringLiteral("End Sub");
    t.blank(2);
    // Code 27 hides the list. Code 13, with more than one column and CurrentControl 1, takes
    // column 1 of the chosen row as the key and loads the row with GetDetails. Any other key goes
    // to FlexSearch to extend Searchstring.
    t << QStringLiteral("Private Sub MsfList_KeyDown(KeyCode As Integer, Shift As Integer)")
      << QStringLiteral("    If KeyCode = 27 Then") << QStringLiteral("        FraList.Visible = False")
      << QStringLiteral("        Exit Sub") << QStringLiteral("    ElseIf KeyCode = 13 And MsfList.Cols > 1 Then")
      << QStringLiteral("        If CurrentControl = 1 Then")
      << QStringLiteral("            %1 = Val(MsfList.TextMatrix(MsfList.Row, 1))").arg(key)
      << QStringLiteral("            GetDetails") << QStringLiteral("        ElseIf CurrentControl = 2 Then")
      << QStringLiteral("        End If") << QStringLiteral("        FraList.Visible = False") << QStringLiteral("        Exit Sub")
      << QStringLiteral("    Else") << QStringLiteral("        FlexSearch KeyCode, False, Searchstring, Me, MsfList")
      << QStringLiteral("    End If") << QStringLiteral("End Sub");
    t.blank(2);
    t << QStringLiteral("Private Sub MSFLIST_EnterCell()") << QStringLiteral("    MsfList.Col = 0") << QStringLiteral("End Sub");
    t.blank(2);
    // A double click runs the same path as code 13.
    t << QStringLiteral("Private Sub MsfList_DblClick()") << QStringLiteral("    MsfList_KeyDown 13, 0") << QStringLiteral("End Sub");
    t.blank(2);
    // For CurrentControl 1 the query selects names starting with Searchstring. For example, "Ra"
    // on table Emp_Mst with name column Emp_Name gives: select Emp_Name from Emp_Mst  where
    // Emp_Name like 'Ra%' order by Emp_Name.
    t << QStringLiteral("Public Function GetQuery() As String") << QStringLiteral("    If CurrentControl = 1 Then")
      << QStringLiteral("        GetQuery = \"select %1 from %2  where %1 like '\" & Trim(Searchstring) & \"%' order by %1\"")
             .arg(names.nameColumn, names.table)
      << QStringLiteral("        MsfList.ColWidth(0) = 4000") << QStringLiteral("        MsfList.ColWidth(1) = 0")
      << QStringLiteral("    End If") << QStringLiteral("End Function");
    return t.text();
}

// Builds the procedures that use the table's class. The text opens with blank lines because it is
// appended behind the event code.
QString ScreenProceduresText(const ScreenNames& names, const QList<ColumnDetail>& covered)
{
    // With objectName "Emp" and table "Emp_Mst", GetDetails declares "Dim ObjEmp As New EmpMst"
    // and then calls ObjEmp.GetEmp_Mst, keeping the "_".
    const QString object = QStringLiteral("Obj") + names.objectName;
    const QString className = propertyName(names.table);
    const QString key = propertyName(names.keyColumn);
    TextLines t;
    t.blank(2);
    t << QStringLiteral("Private Sub ShowList()") << QStringLiteral("    FlexSearch 46, False, Searchstring, Me, MsfList")
      << QStringLiteral("    FraList.Visible = True") << QStringLiteral("    MsfList.SetFocus") << QStringLiteral("End Sub");
    t.blank(2);
    t << QStringLiteral("Private Sub GetDetails()") << QStringLiteral("    Dim %1 As New %2").arg(object, className)
      << QStringLiteral("    %1.%2 = %2").arg(object, key) << QStringLiteral("    %1.Get%2").arg(object, names.table);
    for (const ColumnDetail& col : covered)
        t << QStringLiteral("    %1.Text = %2.%3").arg(inputControlName(col.field), object, propertyName(col.field));
    t << QStringLiteral("End Sub");
    t.blank(2);
    // Add clears the screen and focuses TxtName, a box name fixed in the text whatever the table's
    // columns are.
    t << QStringLiteral("Private Sub CmdAdd_Click()") << QStringLiteral("    CurrentControl = 1") << QStringLiteral("    Work = \"A\"")
      << QStringLiteral("    Clear Me") << QStringLiteral("    FraList.Visible = False") << QStringLiteral("    TxtName.SetFocus")
      << QStringLiteral("End Sub");
    t.blank(2);
    // Modify sets CurrentControl 1, so picking a row in the list loads it through GetDetails.
    t << QStringLiteral("Private Sub CmdModify_Click()") << QStringLiteral("    Work = \"M\"") << QStringLiteral("    Clear Me")
      << QStringLiteral("    CurrentControl = 1") << QStringLiteral("    ShowList") << QStringLiteral("End Sub");
    t.blank(2);
    t << QStringLiteral("Private Sub CmdDelete_Click()") << QStringLiteral("    Work = \"D\"") << QStringLiteral("    Clear Me")
      << QStringLiteral("    CurrentControl = 99") << QStringLiteral("    ShowList") << QStringLiteral("End Sub");
    t.blank(2);
    t << QStringLiteral("Private Sub CmdClose_Click()") << QStringLiteral("    Unload Me") << QStringLiteral("End Sub");
    t.blank(2);
    // Save stops when Valid fails and then copies each box into a fresh object.
    t << QStringLiteral("Private Sub CmdSave_Click()") << QStringLiteral("    If Valid = False Then Exit Sub")
      << QStringLiteral("    Dim %1 As New %2").arg(object, className);
    for (const ColumnDetail& col : covered) {
        const QString& column = col.field;
        const QString control = inputControlName(column) + QStringLiteral(".Text");
        // The result of supportedType is dereferenced without a check, so every column in covered
        // must have a supported type. With conversion C, Emp_Age gives ObjEmp.EmpAge =
        // C(TxtAge.Text); with no conversion, the box text is assigned as it is.
        const QString conversion = supportedType(col)->conversion;
        t << QStringLiteral("    %1.%2 = %3").arg(object, propertyName(column),
                                                   conversion.isEmpty() ? control : conversion + u'(' + control + u')');
    }
    // Save<table> gets True in add mode and False in modify mode. Afterwards the screen is cleared
    // and that mode's button handler runs again, so the user can go on in the same mode.
    t << QStringLiteral("    If Work = \"A\" Then") << QStringLiteral("        %1.Save%2 True").arg(object, names.table)
      << QStringLiteral("    ElseIf Work = \"M\" Then") << QStringLiteral("        %1.Save%2 False").arg(object, names.table)
      << QStringLiteral("    End If") << QStringLiteral("    Clear Me") << QStringLiteral("    If Work = \"M\" Then")
      << QStringLiteral("        CmdModify_Click") << QStringLiteral("    ElseIf Work = \"A\" Then")
      << QStringLiteral("        CmdAdd_Click") << QStringLiteral("    ElseIf Work = \"V\" Then")
      << QStringLiteral("        CmdView_Click") << QStringLiteral("    End If") << QStringLiteral("End Sub");
    t.blank(2);
    t << QStringLiteral("Private Sub CmdView_Click()") << QStringLiteral("    FrmViewReport.Show") << QStringLiteral("End Sub");
    t.blank(2);
    t << QStringLiteral("Private Sub Form_Unload(Cancel As Integer)") << QStringLiteral("    ChangeColor Nothing, Nothing, True")
      << QStringLiteral("End Sub");
    return t.text();
}

bool GenerateScreenSource(Connection& c, const QString& screenName, const QList<ScreenControl>& controls,
                          const QString& objectName, const QString& tableName, const QString& outputFolder)
{
    Prompt& prompt = seams::prompt();
    const QString table = tableName.trimmed();
    // A blank table name passes this check. The screen source is then written alone and the run
    // ends before the class file.
    if (!isPlainIdentifier(screenName) || (!table.isEmpty() && !isPlainIdentifier(table))) {
        prompt.message(QStringLiteral("Screen and table names may hold only letters, digits and \"_\"."));
        return false;
    }
    // The object name becomes a variable of the generated code ("Obj" + name).
    if (!objectName.isEmpty() && !isPlainIdentifier(objectName)) {
        prompt.message(QStringLiteral("The object name may hold only letters, digits and \"_\"."));
        return false;
    }
    if (const QString refused = refusedOutputFolder(outputFolder); !refused.isEmpty()) {
        prompt.message(refused);
        return false;
    }
    // The folder is created before the table and column checks, so a run refused below can still
    // leave it behind.
    QDir().mkpath(outputFolder);

    // Called before the catalogue lookup and before any use of "Simple_Code" below.
    CreateGeneratorObjects(c);
    // An empty result from catalogueTableName means the catalogue does not list the table.
    if (!table.isEmpty() && catalogueTableName(c, table).isEmpty()) {
        prompt.message(QStringLiteral("Table ") + tableName + QStringLiteral(" not found"));
        return false;
    }
    ScreenNames names;
    // A cancelled or blank answer to either question stops the run before "Simple_Code" is
    // touched.
    const std::optional<QString> key = ask(QStringLiteral("Enter Primary Key Fileld Of the Database ") + tableName);
    if (!key) {
        prompt.message(QStringLiteral("No key column given: nothing was generated."));
        return false;
    }
    questionPause()(1000);
    const std::optional<QString> name = ask(QStringLiteral("Enter Name Fileld Of the Database ") + tableName);
    if (!name) {
        prompt.message(QStringLiteral("No name column given: nothing was generated."));
        return false;
    }
    names.keyColumn = *key;
    names.nameColumn = *name;
    names.table = tableName;
    names.objectName = objectName;
    // Without a table there is no column list, and refusedColumns checks only the shapes of the
    // names.
    const QList<ColumnDetail> columns = table.isEmpty() ? QList<ColumnDetail>{} : tableColumns(c, tableName);
    if (const QString refused = refusedColumns(names, columns, !table.isEmpty()); !refused.isEmpty()) {
        prompt.message(refused);
        return false;
    }

    {
        // The old rows are deleted and the new ones inserted under one WriteTransaction, which is
        // committed only after the last insert.
        WriteTransaction tx(c);
        c.exec(QStringLiteral("DELETE FROM Simple_Code"));
        // A control array is recorded once, by its first element.
        QString last;
        for (const ScreenControl& ctl : controls) {
            // Only a name equal to the one just recorded is skipped, so a control array's elements
            // must be adjacent in controls. For example, TxtA, TxtA, MedB records TxtA once.
            if (ctl.name == last)
                continue;
            // Ctrl_Name holds the kind and Ctrl_Caption holds the control's name; the read-back
            // below uses the same mapping.
            c.exec(QStringLiteral("INSERT INTO Simple_Code (Ctrl_Name, Ctrl_Caption, Ctrl_Index) VALUES (?, ?, ?)"),
                   {ctl.kind == ControlKind::MaskEdBox ? QStringLiteral("MaskEdBox") : QStringLiteral("TextBox"), ctl.name,
                    ctl.tabIndex});
            last = ctl.name;
        }
        tx.commit();
    }

    QList<RecordedControl> recorded;
    {
        // Sorting by Ctrl_Index puts the boxes in tab order, whatever order controls had.
        QSqlQuery q = c.exec(QStringLiteral("SELECT Ctrl_Name, Ctrl_Caption, Ctrl_Index FROM Simple_Code ORDER BY Ctrl_Index"));
        while (q.next())
            recorded.append({q.value(0).toString() == u"MaskEdBox" ? ControlKind::MaskEdBox : ControlKind::TextBox,
                             q.value(1).toString(), q.value(2).toInt(), {}, {}});
    }
    // Neighbours are found at exactly one tab index above and below. With indexes 1, 2 and 4, box
    // 2 gets no next and box 4 gets no previous.
    auto captionAt = [&](int index) {
        const QVariant v = c.scalar(QStringLiteral("SELECT Ctrl_Caption FROM Simple_Code WHERE Ctrl_Index = ?"), {index});
        return v.isValid() ? v.toString() : QString();
    };
    for (RecordedControl& r : recorded) {
        r.next = captionAt(r.index + 1);
        r.previous = captionAt(r.index - 1);
    }

    const QString screenFile = QDir(outputFolder).filePath(screenName + QStringLiteral(".Vlm"));
    QString screenText;
    // When there are recorded boxes, the event code replaces the screen file whole.
    if (!recorded.isEmpty()) {
        screenText = ScreenSourceText(recorded, names);
        if (!writeWholeFile(screenFile, screenText)) {
            prompt.message(QStringLiteral("Cannot write ") + screenFile);
            return false;
        }
    } else {
        // No input boxes: the procedures go behind whatever the file holds.
        screenText = readWholeFile(screenFile);
    }
    // A blank table ends the run here with true but without the "Success" message.
    if (table.isEmpty())
        return true;

    const QString classFile = QDir(outputFolder).filePath(tableName + QStringLiteral(".Vlm"));
    // The class text is given every column; the ones without a supported type are reported after
    // both files are written.
    if (!writeWholeFile(classFile, EntityClassText(tableName, names.keyColumn, columns))) {
        prompt.message(QStringLiteral("Cannot write ") + classFile);
        return false;
    }
    // The screen file is written a second time, with the procedures behind its text. If this write
    // fails, the version written above stays in place.
    if (!writeWholeFile(screenFile, screenText + ScreenProceduresText(names, coveredColumns(columns)))) {
        prompt.message(QStringLiteral("Cannot write ") + screenFile);
        return false;
    }
    // A column the class cannot carry is left out of it, and said so.
    for (const ColumnDetail& col : columns)
        if (!supportedType(col))
            prompt.message(QStringLiteral("Column %1 (%2) is left out of the class: no class type holds it")
                               .arg(col.field, col.typeName));
    prompt.message(QStringLiteral("Success"));
    return true;
}

}  // namespace kovra::generator
