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
    if (answer.outcome == SaveOutcome::Saved && showSaved_)
        showSaved_();
    telling_ = false;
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
    const bool foundEarlier = t_.c_.tokenFoundEarlier(t_.token_);
    t_.token_ = newToken();
    // A save refused because this document's earlier save went in after all:
    // the clerk was told so, and the screen shows it as saved.
    if (foundEarlier && t_.showSaved_) {
        try {
            t_.showSaved_();
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
        }
    }
}

}  // namespace kovra
