#include "PendingEntry.h"

#include "PickList.h"
#include "Seams.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <memory>

namespace kovra {

namespace {

// Passes everything on to the prompt in place and counts the messages said,
// so a take knows whether the screen refused what was typed.
class Listening final : public Prompt {
public:
    explicit Listening(std::shared_ptr<Prompt> outer) : outer_(std::move(outer)) {}
    int said = 0;

    void message(const QString& text, const QString& title, MsgIcon icon) override
    {
        ++said;
        outer_->message(text, title, icon);
    }
    bool askYesNo(const QString& text, const QString& title, bool defaultYes) override
    {
        return outer_->askYesNo(text, title, defaultYes);
    }
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 bool secret) override
    {
        return outer_->input(prompt, title, defaultText, secret);
    }
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        return outer_->openFileName(caption, dir, filter);
    }
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        return outer_->saveFileName(caption, dir, filter);
    }
    std::optional<QColor> chooseColor(const QColor& initial) override { return outer_->chooseColor(initial); }

private:
    std::shared_ptr<Prompt> outer_;
};

bool leftByTheClerk(Qt::FocusReason r)
{
    return r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
}

// Keeps the focus events from the buttons while a take moves the focus
// about: a screen that acts when its button takes the focus must not act
// then.
class ButtonFocusMuffle final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        return (t == QEvent::FocusIn || t == QEvent::FocusOut) && qobject_cast<QAbstractButton*>(watched);
    }
};

// A button's caption as read, without its Alt+letter mark.
QString plainCaption(const QAbstractButton* b)
{
    QString caption = b->text();
    caption.remove(u'&');
    return caption.trimmed();
}

// Buttons that leave the window without acting on what was typed, and a
// button without a caption (one only there to answer Esc).
bool leaves(const QAbstractButton* b)
{
    const QString caption = plainCaption(b);
    return caption.isEmpty() || caption.compare(u"Close", Qt::CaseInsensitive) == 0 ||
           caption.compare(u"Cancel", Qt::CaseInsensitive) == 0 || caption.compare(u"Exit", Qt::CaseInsensitive) == 0;
}

// Part of a dialog, a pick list, a combo or spin box, or a grid's cell
// editor: never a box or button of the window's own.
bool partOfAnother(const QWidget* w, const QWidget* window)
{
    if (w->window() != window->window())
        return true;  // a dialog of the window's own
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const PickList*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

}  // namespace

PendingEntry::PendingEntry(QWidget* window) : QObject(window) {}

void PendingEntry::add(Source s)
{
    if (s.widget)
        s.widget->installEventFilter(this);
    sources_.push_back(std::move(s));
}

void PendingEntry::editor(QLineEdit* editor, std::function<void()> enter)
{
    QPointer<QLineEdit> e(editor);
    add({editor, [e] { return e && e->isVisible() && e->isModified(); }, std::move(enter), [e] {
             if (e)
                 e->setModified(false);
         }});
}

void PendingEntry::box(QLineEdit* box, std::function<void()> take)
{
    QPointer<QLineEdit> b(box);
    add({box, [b] { return b && b->isModified(); }, std::move(take), [b] {
             if (b)
                 b->setModified(false);
         }});
}

void PendingEntry::source(QWidget* watched, std::function<bool()> pending, std::function<void()> take)
{
    add({watched, std::move(pending), std::move(take), {}});
}

void PendingEntry::guard(std::initializer_list<QAbstractButton*> actions)
{
    for (QAbstractButton* b : actions) {
        if (!b)
            continue;
        b->installEventFilter(this);
        actions_.emplace_back(b);
        // Any other press (the main window's Alt+letter, the screen's own
        // code) comes as click(): taken here, before the button fires.
        connect(b, &QAbstractButton::pressed, this, [this, b] { pressedElsewise(b); });
    }
}

void PendingEntry::pressedElsewise(QAbstractButton* button)
{
    if (physical_ == button) {  // the mouse or Space: taken when the button fires
        physical_ = nullptr;
        return;
    }
    if (clicking_)
        return;
    // A take moves on no further than Enter's checks and figures: a button
    // that Enter would press there waits for the action the clerk chose.
    const bool refused = !taking_ && !settle(button);
    if (!taking_ && !refused)
        return;
    // click() goes on to released and clicked once this returns: the button
    // says nothing until it has.
    button->blockSignals(true);
    QMetaObject::invokeMethod(
        button, [b = QPointer<QAbstractButton>(button)] {
            if (b)
                b->blockSignals(false);
        },
        Qt::QueuedConnection);
    if (refused && refused_ && refused_->isVisible())
        refused_->setFocus(Qt::OtherFocusReason);
}

PendingEntry* PendingEntry::of(QWidget* window)
{
    for (QObject* c : window->children())
        if (auto* p = qobject_cast<PendingEntry*>(c))
            return p;
    return new PendingEntry(window);
}

bool PendingEntry::acts(const QAbstractButton* button, const QWidget* window)
{
    return qobject_cast<const QPushButton*>(button) && !leaves(button) && !partOfAnother(button, window);
}

bool PendingEntry::ownBox(const QWidget* box, const QWidget* window)
{
    return !partOfAnother(box, window);
}

namespace {

// The PendingEntry that keeps the whole window `w` is in, if any.
PendingEntry* wholeWindowOf(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        auto* pending = w->findChild<PendingEntry*>(QString(), Qt::FindDirectChildrenOnly);
        if (pending && pending->guardsWholeWindow())
            return pending;
    }
    return nullptr;
}

// One filter of the kind over the whole program, made when first asked for.
template <class Filter>
void watchTheProgram()
{
    static Filter* watcher = nullptr;
    if (!watcher) {
        watcher = new Filter;
        qApp->installEventFilter(watcher);
    }
}

// Guards the buttons and boxes a window adds once it is open (a report's
// outputs, a frame built on demand) as guardWindow guarded those it had:
// each is polished before it first shows.
class LaterControls final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish || !(qobject_cast<QPushButton*>(watched) || qobject_cast<QLineEdit*>(watched)))
            return false;
        if (PendingEntry* pending = wholeWindowOf(static_cast<QWidget*>(watched)->parentWidget()))
            pending->guardWindow();
        return false;
    }
};

// A function key acts without a button (F8 to the totals and Save, F2 a
// question, F1 a pick list): what was typed anywhere in the window is
// taken first, as for a button; refused, the key does nothing.
class ActingKeys final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A shortcut of the window's own on such a key.
        if (event->type() == QEvent::Shortcut) {
            auto* shortcut = qobject_cast<QShortcut*>(watched);
            const QKeySequence keys = static_cast<QShortcutEvent*>(event)->key();
            if (!shortcut || keys.isEmpty() || !PendingEntry::actingKey(keys[0].key()))
                return false;
            PendingEntry* pending = wholeWindowOf(shortcut->parentWidget());
            return pending && !pending->settle();
        }
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
            !PendingEntry::actingKey(static_cast<QKeyEvent*>(event)->key()))
            return false;
        auto* w = static_cast<QWidget*>(watched);
        // Once a press: not again as the key goes on to the parents.
        const QWidget* focus = QApplication::focusWidget();
        if (focus && focus != w && w->isAncestorOf(focus))
            return false;
        PendingEntry* pending = wholeWindowOf(w);
        return pending && !pending->settle();
    }
};

}  // namespace

bool PendingEntry::startsAgain(const QAbstractButton* button)
{
    const QString caption = plainCaption(button);
    for (const char* again : {"Add", "Modify", "Edit"})
        if (caption.compare(QLatin1String(again), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool PendingEntry::deletes(const QAbstractButton* button)
{
    return plainCaption(button).compare(u"Delete", Qt::CaseInsensitive) == 0;
}

bool PendingEntry::refusedAsTyped(const Source& s) const
{
    if (!refused_ || s.widget != refused_ || s.namesDocument)
        return false;
    const auto* box = qobject_cast<const QLineEdit*>(s.widget.data());
    return !box || box->text() == refusedText_;
}

bool PendingEntry::actingKey(int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F12; }

void PendingEntry::guardWindow()
{
    wholeWindow_ = true;
    watchTheProgram<LaterControls>();
    watchTheProgram<ActingKeys>();
    auto* window = static_cast<QWidget*>(parent());
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (!guards(b) && acts(b, window))
            guard({b});
    // What the window named itself (a cell editor, a date taken its own way) stays as named.
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (!takes(box) && ownBox(box, window))
            enterBox(box);
}

bool PendingEntry::guards(const QAbstractButton* button) const
{
    for (const auto& b : actions_)
        if (b == button)
            return true;
    return false;
}

bool PendingEntry::takes(const QWidget* widget) const
{
    for (const Source& s : sources_)
        if (s.widget == widget)
            return true;
    return false;
}

void PendingEntry::enterBox(QLineEdit* box) { keyBox(box, {}, {}); }

void PendingEntry::keyBox(QLineEdit* box, std::function<bool()> namesAnother, QString refusal,
                          std::function<bool()> namesShown)
{
    QPointer<QLineEdit> b(box);
    const bool namesDocument = bool(namesAnother);
    enterBoxes_.insert(box);
    connect(box, &QObject::destroyed, this, [this](QObject* gone) { enterBoxes_.remove(gone); });
    add({box, [b] { return b && b->isModified(); },
         [this, b, namesAnother = std::move(namesAnother), refusal = std::move(refusal),
          namesShown = std::move(namesShown)] {
             if (!b)
                 return;
             // Loading the document shown again would put its stored values
             // over what the clerk typed on it, and the action would write those.
             if (namesShown && namesShown()) {
                 b->setModified(false);
                 return;
             }
             if (!namesAnother || !namesAnother()) {
                 enterInto(b);
                 return;
             }
             // Loading what the box names now would put another document
             // under the action the clerk chose for the one shown.
             seams::prompt().message(refusal);
             b->setFocus(Qt::OtherFocusReason);
         },
         [b] {
             if (b)
                 b->setModified(false);
         },
         false, namesDocument});
}

void PendingEntry::enterInto(QLineEdit* entered)
{
    const QPointer<QLineEdit> box(entered);
    auto* window = static_cast<QWidget*>(parent());
    const QPointer<QWidget> focus = QApplication::focusWidget();
    std::vector<QPointer<PickList>> lists;  // the lists shown before the take
    for (PickList* l : window->findChildren<PickList*>())
        if (l->isVisible())
            lists.emplace_back(l);
    auto* listening = dynamic_cast<Listening*>(seams::sharedPrompt().get());
    const int said = listening ? listening->said : 0;
    ButtonFocusMuffle muffle;
    qApp->installEventFilter(&muffle);
    passing_ = box;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(entered, &press);
    if (box) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(entered, &release);
    }
    passing_ = nullptr;
    // Where Enter moves on (the next box, a list to choose from) is not taken.
    for (PickList* l : window->findChildren<PickList*>())
        if (l->isVisible() && std::find(lists.begin(), lists.end(), l) == lists.end())
            l->hide();
    // Refused, the focus stays where the window put it, on what to mend.
    const bool refused = listening && listening->said > said;
    if (!refused && focus && focus->isVisible() && QApplication::focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
    qApp->removeEventFilter(&muffle);
}

bool PendingEntry::clerksEnter(QLineEdit* box, QKeyEvent* event)
{
    const std::shared_ptr<Prompt> outer = seams::sharedPrompt();
    auto listening = std::make_shared<Listening>(outer);
    seams::setPrompt(listening);
    const std::unique_ptr<QKeyEvent> again(event->clone());
    QPointer<QLineEdit> b(box);
    passing_ = box;
    QCoreApplication::sendEvent(box, again.get());
    passing_ = nullptr;
    if (seams::sharedPrompt() == listening)
        seams::setPrompt(outer);
    if (b && listening->said == 0)
        b->setModified(false);
    return true;
}

bool PendingEntry::takeOne(const Source& s)
{
    if (!s.pending || !s.pending())
        return true;
    const std::shared_ptr<Prompt> outer = seams::sharedPrompt();
    auto listening = std::make_shared<Listening>(outer);
    seams::setPrompt(listening);
    taking_ = true;
    try {
        s.take();
    } catch (...) {
        taking_ = false;
        if (seams::sharedPrompt() == listening)
            seams::setPrompt(outer);
        throw;
    }
    taking_ = false;
    // Put back only our own replacement: a prompt installed meanwhile stays.
    if (seams::sharedPrompt() == listening)
        seams::setPrompt(outer);
    if (listening->said > 0) {
        refused_ = s.widget;
        const auto* box = qobject_cast<const QLineEdit*>(s.widget.data());
        refusedText_ = box ? box->text() : QString();
        return false;
    }
    if (s.taken)
        s.taken();
    return true;
}

void PendingEntry::forget(const Source& s)
{
    if (s.pending && s.pending() && s.taken)
        s.taken();
}

bool PendingEntry::settle(const QAbstractButton* action)
{
    if (taking_)
        return true;
    const bool afresh = action && startsAgain(action);
    const bool deleting = action && deletes(action);
    for (const Source& s : sources_) {
        if (afresh || (deleting && refusedAsTyped(s)))
            forget(s);
        else if (!takeOne(s))
            return false;
    }
    return true;
}

bool PendingEntry::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && !taking_ && !passing_ && enterBoxes_.contains(watched)) {
        auto* e = static_cast<QKeyEvent*>(event);
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier))
            return clerksEnter(static_cast<QLineEdit*>(watched), e);
    }
    if (type == QEvent::FocusOut && !taking_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (!leftByTheClerk(reason))
            return false;
        QPointer<QWidget> target = QApplication::focusWidget();
        // A click on an action button takes everything when the button fires.
        for (const auto& b : actions_)
            if (b && b == target)
                return false;
        for (const Source& s : sources_) {
            if (s.widget != watched || !s.onLeave)
                continue;
            if (takeOne(s) && target && QApplication::focusWidget() != target && target->isVisible())
                target->setFocus(reason);
            break;
        }
        return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->isEnabled())
        return false;
    // A press of its own says pressed at once, with a repaint in between;
    // its release ends it.
    if (type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease)
        physical_ = nullptr;
    bool fires = false;
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        physical_ = button;
        break;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        fires = m->button() == Qt::LeftButton && button->isDown() && button->rect().contains(m->position().toPoint());
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        fires = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (key == Qt::Key_Space)
            physical_ = button;
        break;
    }
    case QEvent::KeyRelease:
        fires = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && button->isDown();
        break;
    case QEvent::Shortcut:
        fires = true;
        break;
    default:
        break;
    }
    if (!fires || taking_)
        return false;
    bool any = false;
    for (const Source& s : sources_)
        any = any || (s.pending && s.pending());
    if (!any)
        return false;
    // Taking the typing may move the focus (Enter moves on), which would
    // let the pressed button go unclicked: the button is released here and
    // clicked once everything was taken; refused, the screen said why and
    // the button does not fire.
    button->setDown(false);
    if (settle(button)) {
        clicking_ = true;
        button->click();
        clicking_ = false;
    } else if (refused_ && refused_->isVisible() && QApplication::focusWidget() == button) {
        refused_->setFocus(Qt::OtherFocusReason);  // back to what was refused, to be mended
    }
    return true;
}

}  // namespace kovra
