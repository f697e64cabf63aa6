/*
 * Translates Qt key events into the integer key codes of the vk names (and a few fixed numbers)
 * and into character codes, and filters those characters for numeric, alphabetic and hot-key
 * boxes. KeyNavigator is an event filter parented to the window. setLinks and chain record, for
 * each field, where Return or Down and Up move, and setKeyFilter records a character filter. Its
 * eventFilter tries the move first and then the filter, and resends a replaced character with
 * resending_ set, so the resent press passes untouched. The remaining helpers center, clear,
 * upper-case and colour the boxes of a window.
 */
#include "KeyHandling.h"
#include "TextFormat.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>

namespace kovra {

namespace {

// Shifted symbols of the main keyboard carry the code of their key (US layout).
int symbolKeyCode(int key)
{
    // Example: Key_Exclam gives 49, the code KeyCodeOf returns for the unshifted 1 key
    // (Qt::Key_1). The two symbols of one key share a code, and any key not listed gives 0.
    switch (key) {
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

bool isFrame(const QWidget* w)
{
    // Only a plain QFrame counts, not its subclasses, so a QLabel (itself a QFrame) can still take
    // focus.
    return qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QFrame::staticMetaObject;
}

// Line edits that are text boxes of their own: not the editor inside a combo
// or spin box, and not a masked (date) box.
QList<QLineEdit*> textBoxes(QWidget* window)
{
    QList<QLineEdit*> out;
    // findChildren searches the whole tree, so boxes inside group boxes are included.
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        QWidget* p = e->parentWidget();
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            continue;
        if (!e->inputMask().isEmpty())
            continue;
        out << e;
    }
    return out;
}

// Applies `change` to the text of every text box and editable combo box.
void forEachTextBox(QWidget* window, const std::function<QString(const QString&)>& change)
{
    if (!window)
        return;
    for (QLineEdit* e : textBoxes(window))
        e->setText(change(e->text()));
    for (QPlainTextEdit* e : window->findChildren<QPlainTextEdit*>())
        e->setPlainText(change(e->toPlainText()));
    for (QComboBox* c : window->findChildren<QComboBox*>())
        if (c->isEditable())
            c->setEditText(change(c->currentText()));
}

}  // namespace

// Digit and letter keys keep Qt's code, which is their ASCII code ('A' is 65). Shifted letters
// give the same code, because Qt reports the upper-case key.
int KeyCodeOf(const QKeyEvent* e)
{
    const int key = e->key();
    const bool pad = e->modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return pad ? vk::NumPad0 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vk::F1 + (key - Qt::Key_F1);
    // The pad's signs are checked before the main switch, so the pad's minus gives vk::Subtract
    // rather than the main keyboard's code.
    if (pad) {
        switch (key) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return vk::Add;
        case Qt::Key_Minus: return vk::Subtract;
        case Qt::Key_Period: case Qt::Key_Comma: return vk::Decimal;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    switch (key) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return vk::Delete;
    // Keys that are in neither list fall through to symbolKeyCode and give 0 when it knows them
    // neither.
    default: return symbolKeyCode(key);
    }
}

int KeyAsciiOf(const QKeyEvent* e)
{
    // These four keys get their vk code whatever text Qt reports; any other key gives the first
    // UTF-16 unit of its text, or 0 when it types nothing.
    switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vk::Tab;
    default: break;
    }
    const QString t = e->text();
    return t.isEmpty() ? 0 : t.at(0).unicode();
}

void MoveFocus(QWidget* next, int keyCode, QWidget* previous, QLineEdit* amountBox)
{
    // The amount box is formatted before focus leaves, and even when there is no `next`. Up moves
    // without formatting.
    if (keyCode == vk::Return || keyCode == vk::Down) {
        if (amountBox)
            amountBox->setText(FormatAmount(amountBox->text()));
        if (next && !isFrame(next))
            next->setFocus(Qt::OtherFocusReason);
    } else if (keyCode == vk::Up) {
        if (previous && !isFrame(previous))
            previous->setFocus(Qt::OtherFocusReason);
    }
}

QString KeyToChar(int keyCode, bool allowLetters)
{
    // Digits are always returned. Letters, minus, slash and space are returned only when
    // allowLetters is set, and that branch returns before the point check, so then a period gives
    // "".
    if (keyCode >= 48 && keyCode <= 57)
        return QString(QChar(keyCode));
    if (keyCode >= vk::NumPad0 && keyCode <= vk::NumPad0 + 9)
        return QString(QChar(keyCode - 48));
    if (allowLetters) {
        if (keyCode >= 65 && keyCode <= 90)
            return QString(QChar(keyCode));
        switch (keyCode) {
        case vk::Minus: return QStringLiteral("-");
        case vk::Slash: return QStringLiteral("/");
        case vk::Space: return QStringLiteral(" ");
        default: return {};
        }
    }
    if (keyCode == vk::Period || keyCode == vk::Decimal)
        return QStringLiteral(".");
    return {};
}

QString KeyToLetter(int keyCode)
{
    return keyCode >= 65 && keyCode <= 90 ? QString(QChar(keyCode)) : QString();
}

bool KeyTypes(const QKeyEvent* e)
{
    // Any chord with Control, Alt or Meta counts as a shortcut, never as typing.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int code = KeyCodeOf(e);
    if (code == vk::Back || code == vk::Delete || IsPrintableKey(code) || !KeyToChar(code, false).isEmpty())
        return true;
    if (code == vk::Add || code == vk::Subtract || code == 106 || code == 111)
        return true;  // the number pad's signs
    // Any other character the key types (a comma, a colon); Tab, Esc and
    // Enter carry control characters, a function key or a move none.
    const QString text = e->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

bool IsPrintableKey(int keyCode)
{
    return (keyCode >= 65 && keyCode <= 90) || (keyCode >= 48 && keyCode <= 57) ||
           (keyCode >= vk::NumPad0 && keyCode <= vk::NumPad0 + 9) || keyCode == vk::Minus ||
           keyCode == vk::Period || keyCode == vk::Space || keyCode == vk::Slash;
}

// Changes the caller's variable as well as returning it: 'a' (97) becomes 65, 'A'. Only ASCII
// letters are changed.
int UCaseKey(int& keyAscii)
{
    if (keyAscii >= 'a' && keyAscii <= 'z')
        keyAscii -= 32;
    return keyAscii;
}

// The two flags are not used. Digits, the point and Backspace pass; everything else becomes 0,
// which the navigator drops.
int NumericKeyFilter(int keyAscii, bool, bool)
{
    if (keyAscii == vk::Back || keyAscii == '.' || (keyAscii >= '0' && keyAscii <= '9'))
        return keyAscii;
    return 0;
}

int AlphaKeyFilter(int keyAscii)
{
    if (keyAscii == vk::Back || keyAscii == '.' || keyAscii == ' ')
        return keyAscii;
    if ((keyAscii >= 'a' && keyAscii <= 'z') || (keyAscii >= 'A' && keyAscii <= 'Z'))
        return keyAscii;
    return 0;
}

int MatchHotKey(int keyAscii, const QStringList& choices)
{
    const QChar key = QChar(keyAscii).toUpper();
    // Only the first eleven choices are checked. Example: choices "Yes" and "No" with key 'n'
    // return 'n', and with 'x' return 0.
    for (int i = 0; i <= 10 && i < choices.size(); ++i) {
        const QString& c = choices.at(i);
        if (!c.isEmpty() && c.at(0).toUpper() == key)
            return keyAscii;
    }
    return 0;
}

int NumericKeyFilter2(int keyAscii, const QLineEdit* box, bool allowMinus)
{
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == vk::Back || keyAscii == vk::Escape ||
        keyAscii == vk::Return)
        return keyAscii;
    // A second point is refused; with no box there is nothing to check, so the point passes.
    if (keyAscii == '.')
        return box && box->text().contains(u'.') ? 0 : keyAscii;
    if (keyAscii == '-')
        return allowMinus ? keyAscii : 0;
    return 0;
}

void UpperText(QWidget* box)
{
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setText(e->text().toUpper());
    else if (auto* c = qobject_cast<QComboBox*>(box); c && c->isEditable())
        c->setEditText(c->currentText().toUpper());
}

void ClearTextBoxes(QWidget* window)
{
    forEachTextBox(window, [](const QString&) { return QString(); });
}

void UpperAllTextBoxes(QWidget* window)
{
    // The texts are trimmed as well as upper-cased.
    forEachTextBox(window, [](const QString& t) { return t.toUpper().trimmed(); });
}

void CenterForm(QWidget* window)
{
    if (!window)
        return;
    QWidget* target = window;
    // An MDI child is moved by its subwindow frame, since that is what sits in the MDI area.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        target = sub;
    QRect area;
    // The parent's rect is in the parent's own coordinates, the ones move() uses for a child. A
    // top-level window uses its screen's free area, and with neither the window stays where it is.
    if (QWidget* p = target->parentWidget())
        area = p->rect();
    else if (QScreen* s = target->screen())
        area = s->availableGeometry();
    else
        return;
    target->move(area.center() - QPoint(target->width() / 2, target->height() / 2));
}

void UnloadOnEsc(QWidget* window, int keyCode)
{
    if (window && keyCode == vk::Escape)
        window->close();
}

void SetEntryBackColor(QWidget* box)
{
    if (!box)
        return;
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(254, 240, 222));
    box->setPalette(p);
}

// ---------------- KeyNavigator ----------------

KeyNavigator::KeyNavigator(QWidget* window) : QObject(window) {}

void KeyNavigator::watch(QWidget* field)
{
    // Removing first leaves a field that is passed to both setLinks and setKeyFilter with the
    // filter installed once.
    field->removeEventFilter(this);
    field->installEventFilter(this);
}

void KeyNavigator::chain(const QList<QWidget*>& fields)
{
    // The first field has no previous and the last has no next, so Return on the last field is not
    // taken unless it has an amount box.
    for (int i = 0; i < fields.size(); ++i)
        setLinks(fields[i], i + 1 < fields.size() ? fields[i + 1] : nullptr, i > 0 ? fields[i - 1] : nullptr);
}

void KeyNavigator::setLinks(QWidget* field, QWidget* next, QWidget* previous, QLineEdit* amountBox)
{
    if (!field)
        return;
    // operator[] creates the entry, and a later call for the same field replaces its links.
    Links& l = links_[field];
    l.next = next;
    l.previous = previous;
    l.amountBox = amountBox;
    l.moves = true;
    watch(field);
}

void KeyNavigator::setKeyFilter(QWidget* field, KeyFilter filter)
{
    if (!field)
        return;
    filters_[field] = std::move(filter);
    watch(field);
}

bool KeyNavigator::eventFilter(QObject* watched, QEvent* event)
{
    // While resending_ is set, the replaced press goes through to the field untouched.
    if (event->type() != QEvent::KeyPress || resending_)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);

    const auto link = links_.constFind(watched);
    if (link != links_.cend() && link->moves) {
        const int code = KeyCodeOf(e);
        const bool forward = code == vk::Return || code == vk::Down;
        // A move is taken only when it has a target; otherwise Return, Down or Up goes on to the
        // filter and the field.
        if ((forward && (link->next || link->amountBox)) || (code == vk::Up && link->previous)) {
            MoveFocus(link->next, code, link->previous, link->amountBox);
            return true;
        }
    }

    const auto filter = filters_.constFind(watched);
    if (filter == filters_.cend())
        return false;
    const int ascii = KeyAsciiOf(e);
    // Tab moves between fields and control chords (copy, paste) are shortcuts:
    // neither is typing.
    if (ascii == 0 || ascii == vk::Tab ||
        (ascii < 32 && ascii != vk::Back && ascii != vk::Return && ascii != vk::Escape))
        return false;
    // The filter's result decides: the same code lets the press through, 0 swallows it, and
    // another code is sent in its place. Example: 'a' turned into 'A' is sent as a press with text
    // "A" and the same key.
    const int keep = (*filter)(ascii);
    if (keep == ascii)
        return false;
    if (keep != 0) {
        QKeyEvent replaced(QEvent::KeyPress, e->key(), e->modifiers(), QString(QChar(keep)), e->isAutoRepeat());
        resending_ = true;
        // sendEvent is delivered before it returns, so resending_ can be cleared right after.
        QCoreApplication::sendEvent(watched, &replaced);
        resending_ = false;
    }
    return true;
}

}  // namespace kovra
