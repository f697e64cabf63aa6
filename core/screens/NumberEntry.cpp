#include "NumberEntry.h"

#include "DataAccess.h"
#include "Decimal.h"
#include "FigureCap.h"
#include "FigureFault.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "Seams.h"
#include "TextFormat.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <QValidator>
#include <utility>

namespace kovra {

namespace {

// Focus coming back from the screen's own message continues the typing;
// any other focus begins a new one.
bool FocusBeginsTyping(const QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// A character key held with Ctrl, Alt or Meta is a shortcut no window took
// (KeyTypes): it types nothing into a figure, as in the bill grids, though
// a line edit would take Alt+1 as "1". The box's own editing keys (paste,
// cut, copy, undo, redo, select all) keep working.
bool ShortcutIntoFigure(const QKeyEvent* e)
{
    const QString t = e->text();
    if (KeyTypes(e) || t.isEmpty() || !t.at(0).isPrint())
        return false;
    for (QKeySequence::StandardKey own : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Copy,
                                          QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        if (e->matches(own))
            return false;
    return true;
}

// Filters the text as it changes. A key adds one character at most and is
// cut as NumberText cuts it; a paste (more than one character at once into
// the box the clerk is in) is taken only when it is one number, otherwise
// the box keeps what it held.
class NumberValidator : public QValidator {
public:
    NumberValidator(QLineEdit* box, std::function<bool()> when, std::function<void()> typingBegins)
        : QValidator(box), box_(box), when_(std::move(when)), typingBegins_(std::move(typingBegins)),
          last_(box->text()), screens_(box->text())
    {
        box->installEventFilter(this);
        // The clerk's own change (a key, a paste, an undo), not the screen's.
        QObject::connect(box, &QLineEdit::textEdited, this, [this] {
            // A key whose character the box dropped still changed the text
            // (a figure typed over with letters is emptied); the line edit
            // forgets its own edits when the validator trims what it takes,
            // and what waits for Enter must know the clerk typed here.
            box_->setModified(true);
            if (when_ && !when_())
                return;  // no figure now (an editor in a column of dates or names)
            if (!keyDown_ && refusedFromMouse())
                return;
            clerks_ = true;
            screens_ = screensBefore_;
        });
    }
    QString refuse()
    {
        // Back to what the box held before the clerk began typing: what the
        // screen last put there, once the focus left the box and came back.
        const QString start = start_.typing() ? start_.textOr(box_->text()) : clerks_ ? screens_ : box_->text();
        restoring_ = true;
        box_->setText(start);
        restoring_ = false;
        start_.end();
        box_->setFocus();
        return start;
    }
    // The decimals the box's column keeps; a typed figure with more is refused.
    int places = AmountPlaces;
    // A whole-number box's column holds no figure beyond it; 0 for a box of
    // figures, which the books' cap bounds.
    qint64 largest = 0;
    // A box that refuses as typed what its column cannot keep
    // (SetFigureLimit): the figure's name, its sign and its most.
    QString limitName;
    bool mayBeNegative = true;
    std::optional<Decimal> most;
    // True when the box's figure is the clerk's (typed since the screen last
    // put a figure there, whatever the focus did since) and its column
    // cannot keep it: above the cap or what the column holds, or more
    // decimals than `places`.
    bool typedFigureRefused() const { return refused(box_->text(), clerks_ || start_.typing()); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_)
            return false;
        if (FocusBeginsTyping(event)) {
            start_.end();
            // Entered by a click, the box shows its figure selected, as Enter
            // leaves it, so the digits typed next replace the figure instead
            // of joining it where the caret fell ("50.00" and 90, "50.0090").
            clickedIn_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        } else if (event->type() == QEvent::MouseButtonPress && box_->hasFocus() && !clickedIn_) {
            // A click into the box the clerk is already in selects the figure
            // too, unless it stands selected whole: that second click places
            // the caret, for a change inside the figure.
            const QString text = box_->text();
            clickedIn_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !text.isEmpty() &&
                         box_->selectedText() != text;
        } else if (event->type() == QEvent::MouseButtonRelease && clickedIn_) {
            clickedIn_ = false;
            if (!box_->hasSelectedText() && (!when_ || when_()))
                box_->selectAll();
        } else if (event->type() == QEvent::KeyPress && ShortcutIntoFigure(static_cast<QKeyEvent*>(event))) {
            return true;
        } else if (event->type() == QEvent::KeyPress && edits(static_cast<QKeyEvent*>(event))) {
            // Keys typed into another box in between began a new typing here too.
            static const QLineEdit* lastTyped = nullptr;
            if (lastTyped != box_)
                start_.end();
            lastTyped = box_;
            const bool first = !start_.typing();
            // A new typing over a figure of the clerk's that the box refuses
            // (left by a take that only moved on) starts from what the
            // screen put there: a refusal never goes back to a refused figure.
            start_.key(first && clerks_ && refused(box_->text(), true) ? screens_ : box_->text());
            keyDown_ = true;
            if (first && typingBegins_)
                typingBegins_();
        } else if (event->type() == QEvent::KeyRelease) {
            keyDown_ = false;
            // Said once the key is done with, never from inside the box's
            // own handling of it.
            if (!refusedAsTyped_.isEmpty()) {
                const QString why = std::exchange(refusedAsTyped_, QString());
                seams::prompt().message(why);
                box_->setFocus();
            }
        }
        return false;
    }
    State validate(QString& input, int& pos) const override
    {
        // A text the screen put in (an editor moved to another cell): the
        // clerk's next key begins a new figure.
        if (!keyDown_ && !restoring_ && input != last_)
            start_.end();
        if (restoring_ || (when_ && !when_())) {
            taken(input);
            return Acceptable;
        }
        // What changed against the text last taken: the part between what
        // both share at the start and at the end.
        qsizetype head = 0, tail = 0;
        while (head < input.size() && head < last_.size() && input[head] == last_[head])
            ++head;
        while (tail < input.size() - head && tail < last_.size() - head
               && input[input.size() - 1 - tail] == last_[last_.size() - 1 - tail])
            ++tail;
        const QStringView added = QStringView(input).mid(head, input.size() - head - tail);
        if (added.size() > 1 && box_->hasFocus()) {
            const std::optional<QString> number = PastedNumber(added);
            if (!number)
                return Invalid;
            input = input.left(head) + *number + input.mid(input.size() - tail);
            pos = int(head + number->size());
        }
        const QString kept = NumberText(input);
        if (kept != input) {
            pos = int(NumberText(QStringView(input).left(pos)).size());
            input = kept;
        }
        // The clerk's key or paste that makes a figure the column cannot
        // keep changes nothing, and the clerk is told why.
        if (!limitName.isEmpty() && keyDown_ && box_->hasFocus() && input != last_) {
            if (const auto fault = TypedFigureFault(input, places, mayBeNegative, most)) {
                refusedAsTyped_ = QStringLiteral("%1 %2.").arg(limitName, *fault);
                return Invalid;
            }
        }
        taken(input);
        return Acceptable;
    }

private:
    // A figure the mouse put in with no key down (Paste from the box's
    // menu, text dropped on it, the selection a middle click pastes) is
    // refused as a typed one is: the box goes back to what it held, and the
    // clerk is told why once the mouse's own handling is done.
    bool refusedFromMouse()
    {
        if (limitName.isEmpty())
            return false;
        const auto fault = TypedFigureFault(box_->text(), places, mayBeNegative, most);
        if (!fault)
            return false;
        const bool clerks = clerksBefore_;
        const QString screens = screensBefore_;
        restoring_ = true;
        box_->setText(beforeChange_);
        restoring_ = false;
        clerks_ = clerks;
        screens_ = screens;
        QTimer::singleShot(0, box_, [box = box_, why = QStringLiteral("%1 %2.").arg(limitName, *fault)] {
            seams::prompt().message(why);
            box->setFocus();
        });
        return true;
    }
    bool refused(const QString& text, bool typed) const
    {
        return AmountTooLarge(text) || (largest > 0 && WholeNumberTooLarge(text, largest)) ||
               (typed && TooManyDecimals(text, places));
    }
    // The box takes `input`. Any change is the screen's until textEdited,
    // which follows for the clerk's own, says otherwise.
    void taken(const QString& input) const
    {
        if (input != last_ || restoring_) {
            beforeChange_ = last_;
            clerksBefore_ = clerks_;
            clerks_ = false;
            screensBefore_ = screens_;
            screens_ = input;
        }
        last_ = input;
    }
    // A key that types, pastes or deletes (not a move, Enter or a function key).
    static bool edits(const QKeyEvent* e)
    {
        if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || e->matches(QKeySequence::Paste) ||
            e->matches(QKeySequence::Cut))
            return true;
        const QString t = e->text();
        return !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
    QLineEdit* box_;
    std::function<bool()> when_;
    std::function<void()> typingBegins_;
    mutable QString last_;  // the text as last taken
    mutable TypingStart start_;
    bool keyDown_ = false;  // a key of the clerk's is being typed
    bool restoring_ = false;
    bool clickedIn_ = false;  // a click that selects the figure, not yet released
    mutable QString refusedAsTyped_;  // why the last key was refused, told at its release
    mutable bool clerks_ = false;  // the figure was changed by the clerk, not put there by the screen
    mutable QString screens_;      // the figure the screen last put there
    mutable QString screensBefore_;
    mutable QString beforeChange_;  // the text before the last change taken
    mutable bool clerksBefore_ = false;
};

NumberValidator* numberValidator(const QLineEdit* box)
{
    return dynamic_cast<NumberValidator*>(const_cast<QValidator*>(box->validator()));
}

}  // namespace

QString NumberText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool point = false;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || (c == u'-' && out.isEmpty()) || (c == u',' && !point)) {
            out += c;
        } else if (c == u'.' && !point) {
            point = true;
            out += c;
        }
    }
    return out;
}

std::optional<QString> PastedNumber(QStringView text)
{
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            t += c;
    QString bare = t;
    bare.remove(u',');
    if (!Decimal::read(bare).ok())
        return std::nullopt;
    return NumberText(t);
}

void SetNumberBox(QLineEdit* box, std::function<bool()> when, std::function<void()> typingBegins)
{
    if (!box)
        return;
    // Room for the largest figure the books take as the screens show it
    // (-9,999,99,99,999.99) and as it is typed (-99999999999.9999), so no
    // figure a box shows is ever cut.
    box->setMaxLength(int(FormatAmount(-MaxFigure()).size()));
    delete const_cast<QValidator*>(box->validator());
    box->setValidator(new NumberValidator(box, std::move(when), std::move(typingBegins)));
}

void SetFigurePlaces(QLineEdit* box, int places)
{
    if (NumberValidator* v = numberValidator(box))
        v->places = places;
}

void SetFigureLimit(QLineEdit* box, const QString& name, int places, bool mayBeNegative, std::optional<Decimal> most)
{
    NumberValidator* v = numberValidator(box);
    if (!v) {
        SetNumberBox(box);
        v = numberValidator(box);
    }
    v->limitName = name;
    v->places = places;
    v->mayBeNegative = mayBeNegative;
    v->most = most;
}

void SetFigureLimit(QLineEdit* box, const FigureLimit& limit)
{
    SetFigureLimit(box, QString::fromLatin1(limit.name), limit.places, limit.mayBeNegative, limit.most);
}

void SetWholeNumberBox(QLineEdit* box, qint64 largest)
{
    SetNumberBox(box);
    SetFigurePlaces(box, 0);
    if (NumberValidator* v = numberValidator(box))
        v->largest = largest;
}

bool TypedFigureRefused(const QLineEdit* box)
{
    const NumberValidator* v = numberValidator(box);
    return v ? v->typedFigureRefused() : AmountTooLarge(box->text());
}

QString RefuseTypedFigure(QLineEdit* box)
{
    auto* v = numberValidator(box);
    if (!v) {
        box->setFocus();
        return box->text();
    }
    return v->refuse();
}

bool RefuseTooLargeFigure(QLineEdit* box, const QString& message)
{
    if (!TypedFigureRefused(box))
        return false;
    RefuseTypedFigure(box);
    seams::prompt().message(message);
    box->setFocus();
    return true;
}

bool RefuseFiguresAboveCap(QWidget* screen, const QString& message, MsgIcon icon, const std::function<void()>& restored)
{
    QLineEdit *typed = nullptr, *first = nullptr;
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
        if (!numberValidator(box) || !TypedFigureRefused(box))
            continue;
        if (!first)
            first = box;
        const QString was = box->text();
        if (RefuseTypedFigure(box) != was && !typed)
            typed = box;
    }
    if (!first)
        return false;
    if (restored)
        restored();
    seams::prompt().message(message, {}, icon);
    (typed ? typed : first)->setFocus();
    return true;
}

CellTyping::CellTyping(QTableWidget* grid) : QObject(grid), grid_(grid)
{
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
        if (row != oldRow || col != oldCol)
            start_.end();
    });
}

bool CellTyping::key()
{
    const bool first = !start_.typing();
    start_.key(FlexText(grid_, grid_->currentRow() + 1, grid_->currentColumn()));
    return first;
}

bool CellTyping::figureRefused() const
{
    const int col = grid_->currentColumn();
    const QString text = FlexText(grid_, grid_->currentRow() + 1, col);
    return AmountTooLarge(text) || (start_.typing() && TooManyDecimals(text, places_.value(col, AmountPlaces)));
}

void CellTyping::refuse()
{
    const int row = grid_->currentRow() + 1, col = grid_->currentColumn();
    SetFlexText(grid_, row, col, start_.textOr(FlexText(grid_, row, col)));
    start_.end();
    grid_->setFocus();
}

bool CellTyping::refuseTooLarge(const std::function<void()>& say)
{
    if (!figureRefused())
        return false;
    refuse();
    say();
    grid_->setFocus();
    return true;
}

bool CellTyping::eventFilter(QObject* watched, QEvent* event)
{
    // A click on a cell, the current one too, begins a new figure there, as
    // a move by the keys does: the digits typed next replace the figure.
    if ((watched == grid_ && FocusBeginsTyping(event)) ||
        (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress))
        start_.end();
    return false;
}

bool NumberCellTakes(const QString& text, const QString& typed)
{
    const QString after = text + typed;
    return NumberText(after) == after;
}

QString TypeNumberKey(const QString& text, int keyCode)
{
    const QString typed = KeyToChar(keyCode, false);
    return NumberCellTakes(text, typed) ? text + typed : text;
}

}  // namespace kovra
