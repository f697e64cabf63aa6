#include "SaveToken.h"
#include "OwedAnswers.h"
#include "Seams.h"

#include <QEvent>
#include <QUuid>

namespace kovra {

namespace {

QString newToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// How long the server keeps a save's token (pruneSaveTokens).
constexpr int TokenKeptDays = 7;

// A kept save asked for its answer: the words for the clerk, and whether the
// answer is still to come. One the server may have cleared the token of
// already (a day is left for workstation clocks that disagree) can no longer
// be answered from it, and is dropped with a warning to look the document up.
struct OwedReply {
    QString text;
    bool waiting = false;
};

OwedReply ask(Connection& c, const OwedAnswer& owed)
{
    const qint64 days = owed.at.isValid() ? owed.at.secsTo(QDateTime::currentDateTime()) / 86400 : 0;
    if (days >= TokenKeptDays - 1) {
        owed_answers::forget(c, owed.token);
        const bool deletes = owed.name.deletes;
        return {QStringLiteral("Whether %1 was %2 can no longer be told: the %3 was cut off %4 days ago, and the "
                               "server keeps what that answer comes from for a week only. Look it up before you %3 "
                               "it again.")
                    .arg(owed.name.what.isEmpty() ? QStringLiteral("the document") : owed.name.what,
                         deletes ? QStringLiteral("deleted") : QStringLiteral("saved"),
                         deletes ? QStringLiteral("delete") : QStringLiteral("save"))
                    .arg(days)};
    }
    const SaveAnswer answer = c.askOwed(owed.token, owed.name);
    return {answer.text, answer.outcome == SaveOutcome::Unknown};
}

void show(const OwedReply& reply)
{
    seams::prompt().message(reply.text, {}, reply.waiting ? MsgIcon::Warning : MsgIcon::Information);
}

}  // namespace

SaveToken::SaveToken(QObject* screen, std::function<void()> showSaved, Connection& c)
    : QObject(screen), screen_(screen), c_(c), showSaved_(std::move(showSaved)), token_(newToken())
{
    timer_.setInterval(2000);
    connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    if (screen_)
        screen_->installEventFilter(this);
}

bool SaveToken::inDoubt() const { return c_.inDoubt(token_); }

QString SaveToken::kind() const
{
    if (!screen_)
        return {};
    const QString set = screen_->property("saveKind").toString();
    if (!set.isEmpty())
        return set;
    return screen_->objectName().isEmpty() ? QString::fromLatin1(screen_->metaObject()->className())
                                           : screen_->objectName();
}

bool SaveToken::admitSave()
{
    if (inDoubt()) {
        const SaveAnswer answer = c_.askSave(token_);
        tell(answer);
        return false;
    }
    // An earlier window's save of this kind in doubt: most likely the clerk
    // is typing that document again, so nothing is saved before its answer
    // is known and read.
    const Owed owed = askOwed(true);
    return !owed.told && !owed.waiting;
}

SaveToken::Owed SaveToken::askOwed(bool tellWaiting)
{
    Owed out;
    if (!c_.isOpen())
        return out;
    const bool wasTelling = telling_;
    telling_ = true;
    for (const OwedAnswer& owed : owed_answers::list(c_, kind())) {
        if (owed.token == token_)
            continue;  // this document's own, asked as such
        const OwedReply reply = ask(c_, owed);
        (reply.waiting ? out.waiting : out.told) = true;
        if (!reply.waiting || tellWaiting)
            show(reply);
    }
    telling_ = wasTelling;
    if (out.waiting)
        timer_.start();
    return out;
}

// The window is on the screen before the question is asked, so the answer
// is read over the window it is about.
bool SaveToken::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == screen_ && event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        QTimer::singleShot(0, this, [this] { askOwedAtOpening(); });
    }
    return QObject::eventFilter(watched, event);
}

void SaveToken::askOwedAtOpening()
{
    if (telling_ || c_.inTransaction())
        return;
    askOwed(true);
}

void SaveToken::save(const std::function<void()>& step)
{
    if (!admitSave())
        return;
    const Carry carrying(*this);
    step();
}

void SaveToken::tell(const SaveAnswer& answer)
{
    if (answer.outcome == SaveOutcome::None)
        return;
    if (answer.outcome == SaveOutcome::Saved)
        token_ = newToken();
    telling_ = true;
    seams::prompt().message(answer.text, {}, answer.outcome == SaveOutcome::Unknown ? MsgIcon::Warning
                                                                                     : MsgIcon::Information);
    if (answer.outcome == SaveOutcome::Saved)
        showSaved();
    telling_ = false;
}

// The screen shown as saved; what it reads to get ready for the next
// document may fail on its own, which is told, not thrown out of a click or
// a timer.
void SaveToken::showSaved()
{
    if (!showSaved_)
        return;
    try {
        showSaved_();
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

// The answer once the server gives it, without waiting for the clerk's next
// Save: this document's, and those of earlier windows of this kind. Quiet
// while an answer is still unknown, and while a save or a message of this
// screen is under way.
void SaveToken::poll()
{
    if (telling_ || c_.inTransaction())
        return;
    bool waiting = false;
    if (inDoubt()) {
        const SaveAnswer answer = c_.askSave(token_);
        if (answer.outcome == SaveOutcome::Unknown)
            waiting = true;
        else
            tell(answer);
    }
    if (askOwed(false).waiting)
        waiting = true;
    if (!waiting)
        timer_.stop();
}

void SaveToken::numberTold() { c_.takeSavedAsText(token_); }

SaveToken::Carry::Carry(SaveToken& t) : t_(t) { t_.c_.carryToken(t_.token_, t_.kind()); }

SaveToken::Carry::~Carry()
{
    t_.c_.dropToken();
    if (t_.inDoubt()) {
        t_.timer_.start();
        return;
    }
    if (!t_.c_.tokenSaved(t_.token_))
        return;
    // Told "not saved" under a number another save has taken since: the
    // clerk reads the number it went in under.
    const QString savedAs = t_.c_.takeSavedAsText(t_.token_);
    if (!savedAs.isEmpty())
        seams::prompt().message(savedAs, {}, MsgIcon::Information);
    const bool foundEarlier = t_.c_.tokenFoundEarlier(t_.token_);
    t_.token_ = newToken();
    // A save refused because this document's earlier save went in after all:
    // the clerk was told so, and the screen shows it as saved.
    if (foundEarlier)
        t_.showSaved();
}

void tellOwedAnswers(Connection& c)
{
    for (const OwedAnswer& owed : owed_answers::list(c))
        show(ask(c, owed));
}

void pruneSaveTokens(Connection& c, const QDateTime& now)
{
    try {
        c.exec(QStringLiteral("DELETE FROM Save_Token WHERE St_Time < ?"), {dbDateTime(now.addDays(-7))});
    } catch (const DbError&) {
        // Kept for the next login; nothing depends on their going now.
    }
}

}  // namespace kovra
