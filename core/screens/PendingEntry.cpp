#include "PendingEntry.h"

#include "Seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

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
    }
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
        return false;
    }
    if (s.taken)
        s.taken();
    return true;
}

bool PendingEntry::settle()
{
    if (taking_)
        return true;
    for (const Source& s : sources_)
        if (!takeOne(s))
            return false;
    return true;
}

bool PendingEntry::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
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
            if (s.widget != watched)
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
    bool fires = false;
    switch (type) {
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        fires = m->button() == Qt::LeftButton && button->isDown() && button->rect().contains(m->position().toPoint());
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        fires = key == Qt::Key_Return || key == Qt::Key_Enter;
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
    if (settle()) {
        button->click();
    } else if (refused_ && refused_->isVisible() && QApplication::focusWidget() == button) {
        refused_->setFocus(Qt::OtherFocusReason);  // back to what was refused, to be mended
    }
    return true;
}

}  // namespace kovra
