/*
 * Checks the key-code translation, key filters, focus navigation, bulk text-box edits and the grid
 * routines that treat row 0 as a heading row. The helpers build the widgets: box adds a named
 * QLineEdit to a parent's layout, showActive shows a window and waits until it is active, grid
 * fills a three-column table through SetFlexRows and SetFlexText, and row reads one row back
 * through FlexText. kFour holds four filled data rows and kEmpty an empty row, and both serve as
 * expected values. The tests that send key events through QTest call showActive first, so the keys
 * reach the focused field.
 */
#include "GridRoutines.h"
#include "NumberEntry.h"
#include "KeyHandling.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace kovra;

namespace {

// The parent must already have a layout, because the box is added through parent->layout(); each
// caller sets a QVBoxLayout first. The parent owns the new box.
QLineEdit* box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(e);
    return e;
}

// On failure, ASSERT_TRUE returns from this helper only, so the calling test carries on and
// reports its own failures.
void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// A grid of `rows` rows (heading included) with the heading "Sl", "Name", "Amount".
std::unique_ptr<QTableWidget> grid(int rows, const QList<QStringList>& filled = {})
{
    auto g = std::make_unique<QTableWidget>();
    g->setColumnCount(3);
    g->setHorizontalHeaderLabels({"Sl", "Name", "Amount"});
    // SetFlexRows counts the heading, so grid(3) gives a table with two rows, as
    // RowZeroIsTheHeadingRow checks. filled[r] is written to flex row r + 1.
    SetFlexRows(g.get(), rows);
    for (int r = 0; r < filled.size(); ++r)
        for (int c = 0; c < filled[r].size(); ++c)
            SetFlexText(g.get(), r + 1, c, filled[r][c]);
    return g;
}

QStringList row(const QTableWidget* g, int r)
{
    QStringList out;
    // For row 0 this returns the heading labels, because FlexText reads row 0 as the heading.
    for (int c = 0; c < FlexCols(g); ++c)
        out << FlexText(g, r, c);
    return out;
}

const QList<QStringList> kFour = {{"1", "A", "10"}, {"2", "B", "20"}, {"3", "C", "30"}, {"4", "D", "40"}};
const QStringList kEmpty = {"", "", ""};

}  // namespace

TEST(KeyCodes, KeyEventsGiveTheirPcKeyCodes)
{
    // The code follows the physical key. Shift+A still gives 65 while its character is 'A', and
    // the number pad changes the code (7 gives 55, keypad 7 gives 103) but not the character.
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        int code;
        int ascii;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", 13, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 13},
        {Qt::Key_Down, Qt::NoModifier, "", 40, 0},
        {Qt::Key_Up, Qt::NoModifier, "", 38, 0},
        {Qt::Key_Delete, Qt::NoModifier, "", 46, 0},
        {Qt::Key_F1, Qt::NoModifier, "", 112, 0},
        {Qt::Key_A, Qt::NoModifier, "a", 65, 'a'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, 'A'},
        {Qt::Key_7, Qt::NoModifier, "7", 55, '7'},
        {Qt::Key_7, Qt::KeypadModifier, "7", 103, '7'},
        {Qt::Key_Plus, Qt::KeypadModifier, "+", 107, '+'},
        {Qt::Key_Minus, Qt::KeypadModifier, "-", 109, '-'},
        {Qt::Key_Minus, Qt::NoModifier, "-", 189, '-'},
        {Qt::Key_Underscore, Qt::ShiftModifier, "_", 189, '_'},
        {Qt::Key_Period, Qt::NoModifier, ".", 190, '.'},
        {Qt::Key_Period, Qt::KeypadModifier, ".", 110, '.'},
        {Qt::Key_Slash, Qt::NoModifier, "/", 191, '/'},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 8},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 27},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        // Streaming c.key names the failing case in the failure message.
        EXPECT_EQ(KeyCodeOf(&e), c.code) << c.key;
        EXPECT_EQ(KeyAsciiOf(&e), c.ascii) << c.key;
    }
}

TEST(KeyCodes, KeyToCharWithAndWithoutLetters)
{
    // With letters allowed, digits (48–57 and keypad 96–105), letters, space, 189 and 191 give
    // their characters. Without letters only the digits and a point from 190 or keypad 110 come
    // through. 109, Enter and Down give nothing in either mode.
    struct Case {
        int code;
        QString withLetters, withoutLetters;
    } cases[] = {
        {48, "0", "0"}, {57, "9", "9"}, {96, "0", "0"}, {103, "7", "7"}, {105, "9", "9"},
        {65, "A", ""},  {90, "Z", ""},  {189, "-", ""}, {191, "/", ""},  {32, " ", ""},
        {190, "", "."}, {110, "", "."}, {109, "", ""},  {13, "", ""},    {40, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyToChar(c.code, true), c.withLetters) << c.code;
        EXPECT_EQ(KeyToChar(c.code, false), c.withoutLetters) << c.code;
    }
    EXPECT_EQ(KeyToLetter(66), "B");
    EXPECT_EQ(KeyToLetter(50), "");
    // 190 counts as printable but keypad 110 and 188 do not, although 110 gives "." in KeyToChar.
    for (int code : {65, 90, 48, 57, 96, 105, 189, 190, 32, 191})
        EXPECT_TRUE(IsPrintableKey(code)) << code;
    for (int code : {13, 40, 110, 109, 188})
        EXPECT_FALSE(IsPrintableKey(code)) << code;
}

TEST(KeyFilters, KeepOnlyTheCharactersAFieldHolds)
{
    for (int k : std::initializer_list<int>{'0', '9', '.', 8})
        EXPECT_EQ(NumericKeyFilter(k), k);
    for (int k : std::initializer_list<int>{'a', '-', ' ', 13, ','})
        EXPECT_EQ(NumericKeyFilter(k), 0) << k;
    for (int k : std::initializer_list<int>{'a', 'Z', ' ', '.', 8})
        EXPECT_EQ(AlphaKeyFilter(k), k);
    for (int k : std::initializer_list<int>{'1', '-', '\'', 13})
        EXPECT_EQ(AlphaKeyFilter(k), 0) << k;

    // MatchHotKey returns the key when its letter matches an entry in either case, and 0
    // otherwise.
    const QStringList yn = {"Y", "N"};
    for (int k : std::initializer_list<int>{'y', 'Y', 'n', 'N'})
        EXPECT_EQ(MatchHotKey(k, yn), k);  // a lower-case key stays lower case
    for (int k : std::initializer_list<int>{'x', '1', ' ', 13})
        EXPECT_EQ(MatchHotKey(k, yn), 0) << k;
    EXPECT_EQ(MatchHotKey('m', {"", "Add", "Modify", "Delete"}), 'm');  // empty entries are passed over

    // UCaseKey changes its argument in place as well as returning the upper-case key; a digit
    // comes back unchanged.
    int k = 'q';
    EXPECT_EQ(UCaseKey(k), 'Q');
    EXPECT_EQ(k, 'Q');
    k = '5';
    EXPECT_EQ(UCaseKey(k), '5');

    // The point is taken only while the box has no point yet. The minus is taken only when the
    // third argument is true. Digits and the keys 8, 27 and 13 always pass.
    QLineEdit amount;
    EXPECT_EQ(NumericKeyFilter2('.', &amount, false), '.');
    amount.setText("12.5");
    EXPECT_EQ(NumericKeyFilter2('.', &amount, false), 0);
    EXPECT_EQ(NumericKeyFilter2('-', &amount, false), 0);
    EXPECT_EQ(NumericKeyFilter2('-', &amount, true), '-');
    for (int key : std::initializer_list<int>{'3', 8, 27, 13})
        EXPECT_EQ(NumericKeyFilter2(key, &amount, false), key);
}

TEST(KeyFilters, NumberTextKeepsWhatAFigureMayHold)
{
    // Digits are kept, along with the first point, a leading minus and commas before the point.
    // "1.2,3" drops the comma after the point, "1-2" drops an inner minus, and blanks are trimmed.
    struct Case { const char* in; const char* kept; } cases[] = {
        {"2.5.", "2.5"}, {"12abc.5.6", "12.56"}, {"1e3", "13"}, {"-12.50", "-12.50"}, {"1-2", "12"},
        {"2,34,567.89", "2,34,567.89"}, {"1.2,3", "1.23"}, {" 7 ", "7"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(QString::fromLatin1(c.in)), QString::fromLatin1(c.kept)) << c.in;
}

TEST(KeyFilters, NumberBoxesAndCellsRefuseLettersAndASecondPoint)
{
    QWidget w;
    w.setLayout(new QVBoxLayout);
    QLineEdit* amount = box(&w, "TxtAmount");
    // Typed keys are filtered: "2.5.x7e1" loses the second point, the x and the e, which leaves
    // "2.571".
    SetNumberBox(amount);
    showActive(w);
    QTest::keyClicks(amount, "2.5.x7e1");
    EXPECT_EQ(amount->text(), "2.571");
    // A paste is taken when, without blanks and digit-group commas, it is
    // one number; anything else leaves the box as it was.
    amount->setFocus();
    amount->clear();
    amount->insert("1,500.50");
    EXPECT_EQ(amount->text(), "1,500.50");
    // Each refused paste is tried on the box holding "1,500.50" and must leave it unchanged.
    for (const char* pasted : {"Rs. 1,500", "12abc", "1.2.3", "Inv. 45 amt 1200", "9x"}) {
        amount->insert(pasted);
        EXPECT_EQ(amount->text(), "1,500.50") << pasted;
    }
    // " 9 " is trimmed to "9" and inserted after the first character, and the cursor ends just
    // after it at position 2.
    amount->setCursorPosition(1);
    amount->insert(" 9 ");
    EXPECT_EQ(amount->text(), "19,500.50");
    EXPECT_EQ(amount->cursorPosition(), 2);
    // What the screen writes there (grouped, negative) stays as written.
    amount->setText("-2,34,567.89");
    EXPECT_EQ(amount->text(), "-2,34,567.89");

    // An editor shared by several columns filters only while told to.
    bool amountColumn = false;
    QLineEdit* editor = box(&w, "MedFlex");
    // The predicate is asked at each edit; while it returns false the editor takes any text.
    SetNumberBox(editor, [&] { return amountColumn; });
    editor->insert("CASH 1.2.3");
    EXPECT_EQ(editor->text(), "CASH 1.2.3");
    amountColumn = true;
    editor->clear();
    editor->insert("CASH 1.2.3");
    EXPECT_EQ(editor->text(), "1.23");

    // The grids' number cells: digits and one point.
    struct Case { const char* text; int key; const char* after; } cases[] = {
        {"2.5", vk::Period, "2.5"}, {"2.5", vk::Decimal, "2.5"}, {"2", vk::Period, "2."},
        {"2.5", '7', "2.57"},       {"", 'A', ""},               {"12", vk::Minus, "12"},
        {"", vk::NumPad0 + 4, "4"}, {"3", vk::Return, "3"},
    };
    // A point (vk::Period or vk::Decimal) is refused once the text has one. Letters and minus are
    // refused, NumPad0 + 4 adds "4", and Return leaves the text as it is.
    for (const Case& c : cases)
        EXPECT_EQ(TypeNumberKey(QString::fromLatin1(c.text), c.key), QString::fromLatin1(c.after))
            << c.text << " + " << c.key;
}

TEST(KeyNavigator, EnterAndDownGoForwardUpGoesBack)
{
    test::TestHome home;
    QWidget w;
    w.setLayout(new QVBoxLayout);
    QLineEdit* a = box(&w, "TxtA");
    QLineEdit* amt = box(&w, "TxtAmount");
    QLineEdit* c = box(&w, "TxtC");
    auto* fra = new QGroupBox(&w);
    fra->setObjectName("FraList");
    w.layout()->addWidget(fra);
    // chain sets the default forward and back order; setLinks then overrides it for single fields.
    KeyNavigator nav(&w);
    nav.chain({a, amt, c});
    nav.setLinks(amt, c, a, amt);  // the amount box is formatted on its way out
    // c's forward link is the group box, which Return does not move into, as the check below
    // shows.
    nav.setLinks(c, fra, amt);
    showActive(w);

    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), amt);
    // The text comes out grouped as 12,34,567.89 with two decimals; the third decimal does not
    // round it up to 567.90.
    QTest::keyClicks(amt, "1234567.899");
    QTest::keyClick(amt, Qt::Key_Down);
    EXPECT_EQ(amt->text(), "12,34,567.89");
    EXPECT_EQ(QApplication::focusWidget(), c);
    QTest::keyClick(c, Qt::Key_Return);  // the next field is a frame: the focus stays
    EXPECT_EQ(QApplication::focusWidget(), c);
    QTest::keyClick(c, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), amt);
    QTest::keyClick(amt, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), a);
    QTest::keyClick(a, Qt::Key_Up);  // no previous field: nothing moves
    EXPECT_EQ(QApplication::focusWidget(), a);
}

TEST(KeyNavigator, KeyFiltersDropOrReplaceTypedCharacters)
{
    QWidget w;
    w.setLayout(new QVBoxLayout);
    QLineEdit* name = box(&w, "TxtName");
    QLineEdit* qty = box(&w, "TxtQty");
    QLineEdit* yn = box(&w, "TxtYN");
    KeyNavigator nav(&w);
    // Each filter returns the key to insert, or 0 to drop it.
    nav.setKeyFilter(name, [](int k) { return UCaseKey(k); });
    nav.setKeyFilter(qty, [](int k) { return NumericKeyFilter(k); });
    nav.setKeyFilter(yn, [](int k) { return MatchHotKey(k, {"Y", "N"}); });
    showActive(w);

    QTest::keyClicks(name, "ram kumar 2");
    EXPECT_EQ(name->text(), "RAM KUMAR 2");
    QTest::keyClicks(qty, "12a-.5x");
    EXPECT_EQ(qty->text(), "12.5");
    QTest::keyClick(qty, Qt::Key_Backspace);  // Backspace is kept
    EXPECT_EQ(qty->text(), "12.");
    QTest::keyClicks(yn, "xy1");
    EXPECT_EQ(yn->text(), "y");
}

TEST(KeyHandling, ClearAndUpperTextBoxesLeaveOtherControlsAlone)
{
    QWidget w;
    w.setLayout(new QVBoxLayout);
    QLineEdit* name = box(&w, "TxtName");
    name->setText("  ram kumar ");
    QLineEdit* date = box(&w, "MedDate");
    date->setInputMask("99/99/9999");
    date->setText("15/06/2026");
    auto* editable = new QComboBox(&w);
    editable->setEditable(true);
    editable->setEditText("abc");
    auto* list = new QComboBox(&w);
    list->addItems({"Y", "N"});
    list->setCurrentIndex(1);
    auto* nar = new QPlainTextEdit("first line", &w);
    auto* spin = new QSpinBox(&w);
    spin->setValue(7);

    // Line edits, editable combo boxes and plain-text edits are trimmed and upper-cased: "  ram
    // kumar " becomes "RAM KUMAR".
    UpperAllTextBoxes(&w);
    EXPECT_EQ(name->text(), "RAM KUMAR");
    EXPECT_EQ(editable->currentText(), "ABC");
    EXPECT_EQ(nar->toPlainText(), "FIRST LINE");

    // The same three kinds are emptied. The masked date box, the fixed-list combo and the spin box
    // keep their values.
    ClearTextBoxes(&w);
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(editable->currentText(), "");
    EXPECT_EQ(nar->toPlainText(), "");
    EXPECT_EQ(date->text(), "15/06/2026");
    EXPECT_EQ(list->currentText(), "N");
    EXPECT_EQ(spin->value(), 7);

    QLineEdit lower;
    lower.setText("abc");
    UpperText(&lower);
    EXPECT_EQ(lower.text(), "ABC");
}

TEST(GridRoutines, RowZeroIsTheHeadingRow)
{
    // FlexRows counts the heading, while rowCount counts only the two data rows.
    auto g = grid(3, kFour.mid(0, 2));
    EXPECT_EQ(FlexRows(g.get()), 3);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(row(g.get(), 0), QStringList({"Sl", "Name", "Amount"}));
    EXPECT_EQ(row(g.get(), 2), QStringList({"2", "B", "20"}));
    EXPECT_EQ(FlexText(g.get(), 3, 0), "");  // outside the grid reads empty

    // ClearFlex sets the row count (heading included) and empties every data row, whether the grid
    // shrinks or grows.
    ClearFlex(g.get(), 2);
    EXPECT_EQ(FlexRows(g.get()), 2);
    EXPECT_EQ(row(g.get(), 0), QStringList({"Sl", "Name", "Amount"}));
    EXPECT_EQ(row(g.get(), 1), kEmpty);
    ClearFlex(g.get(), 5);
    EXPECT_EQ(FlexRows(g.get()), 5);
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(row(g.get(), r), kEmpty);

    auto h = grid(5, kFour);
    // Rows 2 through 3 inclusive are emptied; the rows around them stay.
    FlexClearRows(h.get(), 2, 3);
    EXPECT_EQ(row(h.get(), 1), kFour[0]);
    EXPECT_EQ(row(h.get(), 2), kEmpty);
    EXPECT_EQ(row(h.get(), 3), kEmpty);
    EXPECT_EQ(row(h.get(), 4), kFour[3]);
}

TEST(GridRoutines, FlexDeleteRowMovesRowsUpAndKeepsTheRowCount)
{
    struct Case {
        const char* name;
        int rows, del;
        bool keepNumbers;
        QList<QStringList> want;  // rows 1 .. rows-1 after the delete
    } cases[] = {
        {"renumbered", 5, 2, false, {{"1", "A", "10"}, {"2", "C", "30"}, {"3", "D", "40"}, kEmpty}},
        {"numbers kept", 5, 2, true, {{"1", "A", "10"}, {"3", "C", "30"}, {"4", "D", "40"}, kEmpty}},
        {"blank rows below stay blank", 7, 1, false,
         {{"1", "B", "20"}, {"2", "C", "30"}, {"3", "D", "40"}, kEmpty, kEmpty, kEmpty}},
        {"last row emptied", 5, 4, false, {kFour[0], kFour[1], kFour[2], kEmpty}},
        {"heading row untouched", 5, 0, false, kFour},
        // A line without a serial number (added in Modify) moves up with the
        // others and is numbered; nothing below it is lost.
        {"a line without a serial moves", 6, 1, false,
         {{"1", "B", "20"}, {"2", "", "30"}, {"3", "D", "40"}, {"4", "E", "50"}, kEmpty}},
    };
    for (const Case& c : cases) {
        auto g = grid(c.rows, kFour);
        // For the six-row case, row 3 loses its serial and name, and a fifth row "E", "50" is
        // written below the filled ones.
        if (c.rows == 6) {
            SetFlexText(g.get(), 3, 0, QString());  // row 3's serial lost, its name emptied
            SetFlexText(g.get(), 3, 1, QString());
            for (const auto& [col, text] : {std::pair{0, ""}, {1, "E"}, {2, "50"}})
                SetFlexText(g.get(), 5, col, QString::fromLatin1(text));
        }
        // The serial column is renumbered from 1 unless keepNumbers is set. The row count is
        // unchanged, so the freed row at the bottom is left empty.
        EXPECT_EQ(FlexDeleteRow(c.del, g.get(), c.keepNumbers), 0);
        EXPECT_EQ(FlexRows(g.get()), c.rows) << c.name;
        for (int r = 1; r < c.rows; ++r)
            EXPECT_EQ(row(g.get(), r), c.want[r - 1]) << c.name << " row " << r;
    }
}

TEST(GridRoutines, CellEditsInsertsAndDeletes)
{
    auto g = grid(5, kFour);
    // FlexBackspace drops the cell's last character: "A" becomes "" and "10" becomes "1".
    FlexBackspace(g.get(), 1, 1);
    EXPECT_EQ(FlexText(g.get(), 1, 1), "");
    FlexBackspace(g.get(), 1, 2);
    EXPECT_EQ(FlexText(g.get(), 1, 2), "1");

    // The check covers only row 2, which must come out unchanged.
    FlexJoinCells(g.get(), 1, 2, 1);
    EXPECT_EQ(row(g.get(), 2), kFour[1]);

    auto ins = grid(5, kFour);  // the last row is filled: a row is added first
    FlexInsertRow(ins.get(), 2);
    EXPECT_EQ(FlexRows(ins.get()), 6);
    EXPECT_EQ(row(ins.get(), 2), kEmpty);
    EXPECT_EQ(row(ins.get(), 3), kFour[1]);
    EXPECT_EQ(row(ins.get(), 5), kFour[3]);

    auto d2 = grid(5, {{"1", " A ", "10"}, {"2", " B ", "20"}, {"3", " C ", "30"}});
    // FlexDeleteRow2 removes the row and trims the cells that move up, but it does not renumber
    // serials: "2" stays "2".
    FlexDeleteRow2(d2.get(), 1);
    EXPECT_EQ(FlexRows(d2.get()), 4);
    EXPECT_EQ(row(d2.get(), 1), QStringList({"2", "B", "20"}));
    EXPECT_EQ(row(d2.get(), 2), QStringList({"3", "C", "30"}));
    auto one = grid(2, {kFour[0]});
    FlexDeleteRow2(one.get(), 1);
    // On a grid with a single data row, neither delete removes the row; it is left empty and
    // FlexRows stays 2.
    FlexDeleteRow3(one.get(), 1);
    EXPECT_EQ(FlexRows(one.get()), 2);
    EXPECT_EQ(row(one.get(), 1), kEmpty);
    auto d3 = grid(5, kFour);
    FlexDeleteRow3(d3.get(), 4);
    EXPECT_EQ(FlexRows(d3.get()), 4);
    EXPECT_EQ(row(d3.get(), 3), kFour[2]);

    auto num = grid(3);
    // Table row 0 is flex row 1, so the keys land in FlexText(num, 1, 2).
    num->setCurrentCell(0, 2);
    for (int code : {49, 37, 190, 101})  // 1, Left (ignored), ".", number-pad 5
        FlexNumericKey(num.get(), code);
    EXPECT_EQ(FlexText(num.get(), 1, 2), "1.5");
}

TEST(GridRoutines, CopyAndSwapRowsBetweenGrids)
{
    test::TestHome home;
    auto a = grid(3, kFour.mid(0, 2));
    auto b = grid(3, kFour.mid(2, 2));
    // The rows are exchanged between the two grids: a's row 1 gets D and b's row 2 gets A.
    SwapFlexRows(a.get(), 1, b.get(), 2);
    EXPECT_EQ(row(a.get(), 1), kFour[3]);
    EXPECT_EQ(row(b.get(), 2), kFour[0]);
    CopyFlexRow(a.get(), 2, b.get(), 1);
    EXPECT_EQ(row(b.get(), 1), kFour[1]);
    EXPECT_TRUE(home.prompt().messages.empty());

    QTableWidget narrow(1, 2);
    // narrow has two columns against a's three. The mismatch is reported through the prompt, but
    // the columns that fit are still copied.
    CopyFlexRow(a.get(), 2, &narrow, 1);
    EXPECT_EQ(home.prompt().lastText(), "Column Numbers are Not Equal");
    EXPECT_EQ(FlexText(&narrow, 1, 1), "B");  // copied all the same

    auto s = grid(1);
    // Each pair gives a heading and a width; 3600 becomes a column width of 240, a ratio of 15 to
    // 1.
    SetupFlexHeader(s.get(), 4, {{"Date", 1350}, {"Particulars", 3600}});
    EXPECT_EQ(FlexCols(s.get()), 2);
    EXPECT_EQ(FlexRows(s.get()), 4);
    EXPECT_EQ(FlexText(s.get(), 0, 1), "Particulars");
    EXPECT_EQ(s->columnWidth(1), 240);
}
