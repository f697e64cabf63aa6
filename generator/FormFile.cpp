/*
 * Builds a form description for a table's data-entry screen and saves it as the screen name plus
 * ".frm". Block writes the nested Begin/End, property and font lines, indenting three spaces per
 * level, and the helpers build buttons, frames and labelled input boxes on top of it. Two
 * function-level statics persist between calls: LayoutCursor, which InputBlock moves down as it
 * places each box, and LabelTabCounter, which numbers the labels. GenerateFormFile checks the
 * names and the folder and reads the table's columns. It then joins the header, the main frame,
 * the heading, one input per column, the button frame and the closing attributes, and writes the
 * file.
 */
#include "FormFile.h"
#include "Database.h"
#include "FigureCap.h"
#include "GeneratedText.h"
#include "NamingRules.h"
#include "Seams.h"
#include "TableDetails.h"
#include "TextFormat.h"

#include <QDir>
#include <QFile>

namespace kovra::generator {

namespace {

// One block of the description format: "Begin <kind> <name>", its
// properties aligned as the format writes them, nested blocks, "End".
class Block {
public:
    // Begin and end are not paired by Block itself; a caller may leave a block open and close it
    // later with a new Block at the same depth.
    Block(TextLines& t, int depth) : t_(t), depth_(depth) {}
    // Depth 2 gives six spaces.
    QString pad() const { return QString(3 * depth_, u' '); }
    void begin(const QString& kind, const QString& name) { t_ << pad() + QStringLiteral("Begin ") + kind + u' ' + name + u' '; }
    // The name is padded to 16 characters, so at depth 1 a Height of 455 becomes six spaces,
    // "Height", ten spaces, "=   455".
    void prop(const QString& name, const QString& value) { t_ << pad() + QStringLiteral("   ") + name.leftJustified(16) + QStringLiteral("=   ") + value; }
    void prop(const QString& name, int value) { prop(name, QString::number(value)); }
    void text(const QString& name, const QString& value) { prop(name, u'"' + value + u'"'); }
    // The font's properties nest one level deeper; a non-empty fontClass follows "BeginProperty
    // Font " on the same line.
    void font(const QString& name, const QString& size, int weight, const QString& fontClass = {})
    {
        const QString inner = pad() + QStringLiteral("   ");
        t_ << inner + QStringLiteral("BeginProperty Font ") + (fontClass.isEmpty() ? QString() : fontClass + u' ');
        Block f(t_, depth_ + 1);
        f.text(QStringLiteral("Name"), name);
        f.prop(QStringLiteral("Size"), size);
        f.prop(QStringLiteral("Charset"), 0);
        f.prop(QStringLiteral("Weight"), weight);
        f.prop(QStringLiteral("Underline"), 0);
        f.prop(QStringLiteral("Italic"), 0);
        f.prop(QStringLiteral("Strikethrough"), 0);
        t_ << inner + QStringLiteral("EndProperty");
    }
    void end() { t_ << pad() + QStringLiteral("End"); }
private:
    TextLines& t_;
    int depth_;
};

const QString kBack = QStringLiteral("&H4B6A89");
const QString kButtonBack = QStringLiteral("&H5184A2");
const QString kSansSerif = QStringLiteral("MS Sans Serif");

// A command button of the standard layout.
void button(TextLines& t, int depth, const QString& name, const QString& caption, int left, int tabIndex, int width)
{
    Block b(t, depth);
    b.begin(QStringLiteral("VB.CommandButton"), name);
    b.prop(QStringLiteral("BackColor"), kButtonBack);
    b.text(QStringLiteral("Caption"), caption);
    b.font(kSansSerif, QStringLiteral("8.25"), 700);
    b.prop(QStringLiteral("Height"), 455);
    b.prop(QStringLiteral("Left"), left);
    b.prop(QStringLiteral("Style"), 1);
    b.prop(QStringLiteral("TabIndex"), tabIndex);
    // Every button shares this top and a height of 455 within its frame; only left, tab index and
    // width vary.
    b.prop(QStringLiteral("Top"), 240);
    b.prop(QStringLiteral("Width"), width);
    b.end();
}

// The main frame with its rule line under the heading (left open), and the
// frame the buttons stand in (left open).
void openMainFrame(TextLines& t, int depth, const QString& name, int tabIndex, const QString& lineName)
{
    // The frame is left open while its rule line, one level deeper, is closed; the caller must end
    // the frame at the same depth.
    Block frame(t, depth);
    frame.begin(QStringLiteral("VB.Frame"), name);
    frame.prop(QStringLiteral("Appearance"), 0);
    frame.prop(QStringLiteral("BackColor"), kBack);
    frame.prop(QStringLiteral("ForeColor"), QStringLiteral("&H80000008"));
    frame.prop(QStringLiteral("Height"), 8535);
    frame.prop(QStringLiteral("Left"), 0);
    frame.prop(QStringLiteral("TabIndex"), tabIndex);
    frame.prop(QStringLiteral("Top"), 0);
    frame.prop(QStringLiteral("Width"), 11175);
    Block line(t, depth + 1);
    line.begin(QStringLiteral("VB.Line"), lineName);
    line.prop(QStringLiteral("BorderColor"), QStringLiteral("&H80000005"));
    line.prop(QStringLiteral("X1"), 0);
    line.prop(QStringLiteral("X2"), 11160);
    line.prop(QStringLiteral("Y1"), 720);
    line.prop(QStringLiteral("Y2"), 720);
    line.end();
}

void openButtonFrame(TextLines& t, int depth, const QString& name, int tabIndex)
{
    // Also left open for the caller's buttons and closing End.
    Block frame(t, depth);
    frame.begin(QStringLiteral("VB.Frame"), name);
    frame.prop(QStringLiteral("BackColor"), kBack);
    frame.prop(QStringLiteral("Height"), 855);
    frame.prop(QStringLiteral("Left"), -120);
    frame.prop(QStringLiteral("TabIndex"), tabIndex);
    frame.prop(QStringLiteral("Top"), 8400);
    frame.prop(QStringLiteral("Width"), 11295);
}

// A number box takes every figure the books take, typed without commas
// ("99999999999.99").
int figureLength() { return int(FormatAmount(MaxFigure(), true).size()); }

// The label in front of an input box, captioned with the box's name part.
void inputLabel(TextLines& t, int tabIndex, int left, int top, int width, int height, const QString& controlName)
{
    // Labels always sit at depth 1, directly inside the form block.
    Block b(t, 1);
    b.begin(QStringLiteral("VB.Label"), QStringLiteral("Lbl") + controlName);
    b.prop(QStringLiteral("AutoSize"), -1);
    b.prop(QStringLiteral("BackStyle"), 0);
    b.text(QStringLiteral("Caption"), dropControlPrefix(controlName));
    b.font(kSansSerif, QStringLiteral("12"), 600);
    b.prop(QStringLiteral("Height"), height);
    b.prop(QStringLiteral("Left"), left);
    // The tab order comes from the shared counter's current value, which GenerateFormFile raises
    // once per column.
    b.prop(QStringLiteral("TabIndex"), LabelTabCounter());
    b.prop(QStringLiteral("Top"), top);
    b.prop(QStringLiteral("Width"), width);
    b.end();
}

}  // namespace

LayoutCursorState& LayoutCursor()
{
    // One cursor for the whole run, shared by every InputBlock call; it is never reset here.
    static LayoutCursorState cursor;
    return cursor;
}

int& LabelTabCounter()
{
    static int counter = 0;
    return counter;
}

// The box sits to the right of its label with the same width: label left 240 and width 1500 put
// the box at 1840.
QString TextInputBlock(int tabIndex, int left, int top, int width, int height, const QString& controlName, int maxLength)
{
    TextLines t;
    inputLabel(t, tabIndex, left, top, width, height, controlName);
    Block b(t, 1);
    b.begin(QStringLiteral("VB.TextBox"), controlName);
    b.prop(QStringLiteral("Appearance"), 0);
    b.font(kSansSerif, QStringLiteral("10"), 500);
    b.prop(QStringLiteral("Height"), height);
    b.prop(QStringLiteral("Left"), left + width + 100);
    b.prop(QStringLiteral("MaxLength"), maxLength);
    b.prop(QStringLiteral("TabIndex"), tabIndex);
    b.prop(QStringLiteral("Top"), top);
    b.prop(QStringLiteral("Width"), width);
    b.end();
    return t.text();
}

// The trailing length is ignored; MaxLength is fixed at 10, the length of a dd/MM/yyyy date.
QString DateInputBlock(int tabIndex, int left, int top, int width, int height, const QString& controlName, int)
{
    TextLines t;
    inputLabel(t, tabIndex, left, top, width, height, controlName);
    Block b(t, 1);
    b.begin(QStringLiteral("MSMask.MaskEdBox"), controlName);
    b.prop(QStringLiteral("Height"), height);
    b.prop(QStringLiteral("Left"), left + width + 100);
    b.prop(QStringLiteral("TabIndex"), tabIndex);
    b.prop(QStringLiteral("Top"), top);
    b.prop(QStringLiteral("Width"), width);
    b.prop(QStringLiteral("_ExtentX"), 2143);
    b.prop(QStringLiteral("_ExtentY"), 661);
    b.prop(QStringLiteral("_Version"), 393216);
    b.prop(QStringLiteral("Appearance"), 0);
    b.prop(QStringLiteral("BackColor"), 12640511);
    b.prop(QStringLiteral("MaxLength"), 10);
    b.font(kSansSerif, QStringLiteral("9.75"), 700, QStringLiteral("{0BE35203-8F91-11CE-9DE3-00AA004BB851}"));
    b.text(QStringLiteral("Format"), QStringLiteral("dd/MM/yyyy"));
    b.text(QStringLiteral("Mask"), QStringLiteral(" ##/##/####"));
    b.text(QStringLiteral("PromptChar"), QStringLiteral("_"));
    b.end();
    return t.text();
}

QString InputBlock(const QString& columnName, const QString& typeName, int length, int columnIndex, int tabIndex)
{
    // A zero field takes the first column's start (240, 960); column index 14 moves the layout to
    // left 7000 and top 960 again, and each box moves the cursor down 500, so index 13 sits at 960
    // + 13 × 500 = 7460.
    LayoutCursorState& cursor = LayoutCursor();
    if (cursor.left == 0)
        cursor.left = 240;
    if (cursor.top == 0)
        cursor.top = 960;
    if (columnIndex == 14) {
        // The second column of the layout.
        cursor.left = 7000;
        cursor.top = 960;
    }
    if (typeName == u"nvarchar")
        length = (length + 1) / 2;  // the stored length counts bytes
    else if (typeName == u"float" || typeName == u"bigint" || typeName == u"decimal" || typeName == u"numeric")
        length = figureLength();
    else if (typeName == u"datetime")
        length = 10;
    else
        seams::prompt().message(typeName, QStringLiteral("Column ") + columnName);  // its stored length is kept

    // Dates get a "Med"-named masked box and all else a "Txt"-named text box, each 1500 by 375.
    const QString block = typeName == u"datetime"
                              ? DateInputBlock(tabIndex, cursor.left, cursor.top, 1500, 375, QStringLiteral("Med") + columnName)
                              : TextInputBlock(tabIndex, cursor.left, cursor.top, 1500, 375, QStringLiteral("Txt") + columnName, length);
    cursor.top += 500;
    return block;
}

QString ScreenSkeletonBlock()
{
    // Every button here gets tab index 5 and width 1455; the heading's caption is left empty.
    TextLines t;
    // Frame1 and Frame2 stay open: the fragment goes into a screen that closes them.
    openMainFrame(t, 1, QStringLiteral("Frame1"), 6, QStringLiteral("Line2"));
    openButtonFrame(t, 2, QStringLiteral("Frame2"), 0);
    Block head(t, 3);
    head.begin(QStringLiteral("VB.Label"), QStringLiteral("LblHead"));
    head.prop(QStringLiteral("Alignment"), 2);
    head.prop(QStringLiteral("BackColor"), kBack);
    head.text(QStringLiteral("Caption"), QString());
    head.font(QStringLiteral("Arial Black"), QStringLiteral("15.75"), 400);
    head.prop(QStringLiteral("ForeColor"), QStringLiteral("&H80FFFF"));
    head.prop(QStringLiteral("Height"), 495);
    head.prop(QStringLiteral("Left"), 0);
    head.prop(QStringLiteral("TabIndex"), 7);
    head.prop(QStringLiteral("Top"), 120);
    head.prop(QStringLiteral("Width"), 10935);
    head.end();
    const struct {
        const char* name;
        const char* caption;
        int left;
    } buttons[] = {{"CmdAdd", "&Add", 1000},   {"CmdModify", "&Modify", 2000}, {"CmdView", "&View", 3000},
                   {"CmdPrint", "&Print", 4000}, {"CmdSave", "&Save", 5000},   {"CmdClose", "&Close", 7000}};
    for (const auto& b : buttons)
        button(t, 3, QString::fromLatin1(b.name), QString::fromLatin1(b.caption), b.left, 5, 1455);
    // Each line behind a line break rather than ahead of one.
    QString text = t.text();
    text.chop(2);
    return QStringLiteral("\r\n") + text;
}

// Returns the written text, or an empty string after a message when a name, the folder, the table
// or the write is refused.
QString GenerateFormFile(Connection& c, const QString& screenName, const QString& tableName, const QString& outputFolder)
{
    Prompt& prompt = seams::prompt();
    // Names are checked before they go into the file path and the text.
    if (!isPlainIdentifier(screenName) || !isPlainIdentifier(tableName)) {
        prompt.message(QStringLiteral("Screen and table names may hold only letters, digits and \"_\"."));
        return {};
    }
    if (const QString refused = refusedOutputFolder(outputFolder); !refused.isEmpty()) {
        prompt.message(refused);
        return {};
    }
    CreateGeneratorObjects(c);
    const QStringList columns = columnsInTableOrder(c, tableName);
    // An empty column list is taken as a missing table.
    if (columns.isEmpty()) {
        prompt.message(QStringLiteral("Table ") + tableName + QStringLiteral(" not found"));
        return {};
    }

    TextLines t;
    t << QStringLiteral("VERSION 5.00")
      << QStringLiteral("Object = \"{0ECD9B60-23AA-11D0-B351-00A0C9055D8E}#6.0#0\"; \"MSHFLXGD.OCX\"")
      << QStringLiteral("Object = \"{C932BA88-4374-101B-A56C-00AA003668DC}#1.1#0\"; \"MSMASK32.OCX\"");
    Block form(t, 0);
    form.begin(QStringLiteral("VB.Form"), screenName);
    form.prop(QStringLiteral("BackColor"), kBack);
    form.prop(QStringLiteral("BorderStyle"), 1);
    form.text(QStringLiteral("Caption"), screenName);
    form.prop(QStringLiteral("ClientHeight"), 9435);
    form.prop(QStringLiteral("ClientLeft"), 45);
    form.prop(QStringLiteral("ClientTop"), 435);
    form.prop(QStringLiteral("ClientWidth"), 11640);
    form.text(QStringLiteral("LinkTopic"), screenName);
    form.prop(QStringLiteral("MaxButton"), 0);
    form.prop(QStringLiteral("MDIChild"), 0);
    form.prop(QStringLiteral("MinButton"), 0);
    form.prop(QStringLiteral("ScaleHeight"), 9435);
    form.prop(QStringLiteral("ScaleWidth"), 11640);

    openMainFrame(t, 1, QStringLiteral("FraMain"), 300, QStringLiteral("FraMainLine"));
    // The main frame is closed at once, so the heading and the inputs sit in the form beside it,
    // not inside it.
    Block(t, 1).end();

    Block head(t, 1);
    head.begin(QStringLiteral("VB.Label"), QStringLiteral("LblHead"));
    head.prop(QStringLiteral("Alignment"), 2);
    head.prop(QStringLiteral("BackStyle"), 0);
    head.text(QStringLiteral("Caption"), QStringLiteral("Heading"));
    head.font(kSansSerif, QStringLiteral("18"), 700);
    head.prop(QStringLiteral("Height"), 500);
    head.prop(QStringLiteral("Left"), 100);
    head.prop(QStringLiteral("TabIndex"), 301);
    head.prop(QStringLiteral("Top"), 240);
    head.prop(QStringLiteral("Width"), 5000);
    head.end();

    QString text = t.text();
    // The counter starts at the column count and rises before each column, so with 5 columns the
    // labels take 6 to 10.
    LabelTabCounter() = int(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        ++LabelTabCounter();
        const ColumnDetail detail = columnByName(c, tableName, columns[i]);
        // A skipped column still advances the counter and the index i, so the second layout column
        // still begins at the fifteenth listed column.
        if (detail.field.isEmpty())
            continue;
        // Every input box gets tab index 0; only the labels carry an order.
        text += InputBlock(fieldSuffix(detail.field), detail.typeName, detail.dataLen, i, 0);
    }

    TextLines tail;
    // The buttons inside take tab indexes 303 to 309, each 1000 wide, starting at left 100 and
    // moving 1000 apart.
    openButtonFrame(tail, 1, QStringLiteral("FraCmd"), 302);
    const struct {
        const char* name;
        const char* caption;
        int left, tabIndex;
    } buttons[] = {{"CmdAdd", "&Add", 100, 303},     {"CmdModify", "&Modify", 1100, 304}, {"CmdDelete", "&Delete", 2100, 305},
                   {"CmdView", "&View", 3100, 306},  {"CmdPrint", "&Print", 4100, 307},   {"CmdSave", "&Save", 5100, 308},
                   {"CmdClose", "&Close", 6100, 309}};
    for (const auto& b : buttons)
        button(tail, 2, QString::fromLatin1(b.name), QString::fromLatin1(b.caption), b.left, b.tabIndex, 1000);
    Block(tail, 1).end();  // the button frame
    Block(tail, 0).end();  // the screen block
    // The attributes follow the closed form block.
    tail << QStringLiteral("Attribute VB_Name = \"%1\"").arg(screenName)
         << QStringLiteral("Attribute VB_GlobalNameSpace = False") << QStringLiteral("Attribute VB_Creatable = False")
         << QStringLiteral("Attribute VB_PredeclaredId = True") << QStringLiteral("Attribute VB_Exposed = False");
    text += tail.text();

    // The folder and its missing parents are made first; a failure here shows up as the write
    // failure below.
    QDir().mkpath(outputFolder);
    const QString path = QDir(outputFolder).filePath(screenName + QStringLiteral(".frm"));
    if (!writeWholeFile(path, text)) {
        prompt.message(QStringLiteral("Cannot write ") + path);
        return {};
    }
    // Success is also reported through the prompt before the text is returned.
    prompt.message(QStringLiteral("success"));
    return text;
}

}  // namespace kovra::generator
