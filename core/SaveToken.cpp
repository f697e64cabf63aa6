#include "SaveToken.h"
#include "Seams.h"

#include <QUuid>

namespace kovra {

namespace {
QString newToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
}  // namespace

SaveToken::SaveToken(QObject* screen, std::function<void()> showSaved, Connection& c)
    : QObject(screen), c_(c), showSaved_(std::move(showSaved)), token_(newToken())
{
    timer_.setInterval(2000);
    connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
}

bool SaveToken::inDoubt() const { return c_.inDoubt(token_); }

bool SaveToken::admitSave()
{
    if (!inDoubt())
        return true;
    const SaveAnswer answer = c_.askSave(token_);
    tell(answer);
    return false;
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
    if (answer.outcome != SaveOutcome::Unknown)
        timer_.stop();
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
// Save. Quiet while the answer is still unknown, and while a save or a
// message of this screen is under way.
void SaveToken::poll()
{
    if (!inDoubt()) {
        timer_.stop();
        return;
    }
    if (telling_ || c_.inTransaction())
        return;
    const SaveAnswer answer = c_.askSave(token_);
    if (answer.outcome != SaveOutcome::Unknown)
        tell(answer);
}

void SaveToken::numberTold() { c_.takeSavedAsText(token_); }

SaveToken::Carry::Carry(SaveToken& t) : t_(t) { t_.c_.carryToken(t_.token_); }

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

void pruneSaveTokens(Connection& c, const QDateTime& now)
{
    try {
        c.exec(QStringLiteral("DELETE FROM Save_Token WHERE St_Time < ?"), {dbDateTime(now.addDays(-7))});
    } catch (const DbError&) {
        // Kept for the next login; nothing depends on their going now.
    }
}

}  // namespace kovra
