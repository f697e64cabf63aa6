#pragma once
// Keyboard-first entry. Screens are driven from the keyboard: Enter and Down
// arrow move to the next field, Up arrow to the previous one, and fields drop
// the characters they may not hold.
//
// Key codes are the PC virtual-key codes the screens are written against
// (13 Enter, 38 Up, 40 Down, 46 Delete, 65..90 letters, 96..105 number pad,
// 107 and 109 number-pad plus and minus, 189 minus, 190 point, 191 slash);
// KeyCodeOf turns a Qt key event into that code. A key filter works on the
// typed character code (KeyAscii) and returns the code to keep or 0 to drop it.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace kovra {

namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Escape = 27, Space = 32;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46;
constexpr int F1 = 112;
constexpr int NumPad0 = 96, Add = 107, Subtract = 109, Decimal = 110;
constexpr int Minus = 189, Period = 190, Slash = 191;
}  // namespace vk

// The virtual-key code of a key event (0 when it has none).
int KeyCodeOf(const QKeyEvent* e);
// The character code a key press types: 13 Enter, 8 Backspace, 27 Esc, else
// the first character of its text; 0 when it types nothing.
int KeyAsciiOf(const QKeyEvent* e);

// Enter or Down: formats `amountBox` (when given) with digit grouping and
// moves the focus to `next`; Up moves it to `previous`. A frame as target
// leaves the focus where it is.
void MoveFocus(QWidget* next, int keyCode, QWidget* previous, QLineEdit* amountBox = nullptr);

// The character a key code types: digits (main row and number pad) always;
// with allowLetters capitals, "-", "/" and the blank; without, ".".
QString KeyToChar(int keyCode, bool allowLetters);
QString KeyToLetter(int keyCode);
// True when the key press types into a cell or box: a character (a digit,
// a letter, a point, a sign, the blank, a number-pad key), Backspace or
// Delete, with neither Ctrl nor Alt held. A modifier alone (Alt on its way
// to Alt+S), a function key, Tab, Esc, Enter, a move (the arrows, Home, End,
// the page keys) and any key held with Ctrl or Alt (a shortcut) type
// nothing: a grid's "first key replaces the figure" rule leaves the figure
// shown for them.
bool KeyTypes(const QKeyEvent* e);
bool IsPrintableKey(int keyCode);

int UCaseKey(int& keyAscii);
int NumericKeyFilter(int keyAscii, bool = false, bool = false);
int AlphaKeyFilter(int keyAscii);
// Keeps the key when it is the first letter (any case) of one of the first
// eleven choices; otherwise 0.
int MatchHotKey(int keyAscii, const QStringList& choices);
// Digits, Backspace, Esc and Enter; "." while `box` has none; "-" when allowMinus.
int NumericKeyFilter2(int keyAscii, const QLineEdit* box, bool allowMinus);

// A control's text in capitals (line edits and editable combo boxes).
void UpperText(QWidget* box);
// Every text box and combo box of the window emptied (masked boxes are left alone).
void ClearTextBoxes(QWidget* window);
// Every text box and combo box of the window in capitals, trimmed.
void UpperAllTextBoxes(QWidget* window);
// The window centred over its parent, or over the screen when it has none.
void CenterForm(QWidget* window);
// Closes the window when the key is Esc.
void UnloadOnEsc(QWidget* window, int keyCode);
// The pale entry colour (RGB 254, 240, 222) as the box's background.
void SetEntryBackColor(QWidget* box);

// One event filter per window that carries the keyboard rules of its fields:
// Enter and Down go to a field's next field, Up to its previous one, and a
// field's key filter decides each typed character (0 drops it, another code
// replaces it).
class KeyNavigator : public QObject {
    Q_OBJECT
public:
    using KeyFilter = std::function<int(int keyAscii)>;

    explicit KeyNavigator(QWidget* window);

    // Each field's next is the field after it, its previous the one before.
    void chain(const QList<QWidget*>& fields);
    void setLinks(QWidget* field, QWidget* next, QWidget* previous, QLineEdit* amountBox = nullptr);
    void setKeyFilter(QWidget* field, KeyFilter filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Links {
        QPointer<QWidget> next, previous;
        QPointer<QLineEdit> amountBox;
        bool moves = false;
    };
    void watch(QWidget* field);
    QHash<QObject*, Links> links_;
    QHash<QObject*, KeyFilter> filters_;
    bool resending_ = false;
};

}  // namespace kovra
