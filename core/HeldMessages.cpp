/*
 * Holds back what routines say to the user while a HeldMessages lives. Holding takes the place of
 * the shared prompt, queues each message, answers yes/no questions from the given map or else
 * their default, and returns nothing for input, file and colour dialogs. release puts the outer
 * prompt back and replays the queued messages to it in order.
 */
#include "HeldMessages.h"

namespace kovra {

class HeldMessages::Holding final : public Prompt {
public:
    explicit Holding(QHash<QString, bool> answers) : answers_(std::move(answers)) {}

    struct Held {
        QString text, title;
        MsgIcon icon;
    };
    std::vector<Held> held;

    void message(const QString& text, const QString& title, MsgIcon icon) override { held.push_back({text, title, icon}); }
    bool askYesNo(const QString& text, const QString& title, bool defaultYes) override
    {
        return answers_.value(text, defaultYes);
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }


private:
    QHash<QString, bool> answers_;
};

HeldMessages::HeldMessages(QHash<QString, bool> answers)
    : outer_(seams::sharedPrompt()), holding_(std::make_shared<Holding>(std::move(answers)))
{
    seams::setPrompt(holding_);
}

HeldMessages::~HeldMessages()
{
    release();
}

void HeldMessages::release()
{
    if (!holding_)
        return;
    // Put back only our own replacement: a prompt installed meanwhile stays.
    if (seams::sharedPrompt() == holding_)
        seams::setPrompt(outer_);
    // The queue is taken and holding_ cleared before replaying, so a second release, such as the
    // destructor's, does nothing.
    const auto held = std::move(holding_->held);
    holding_.reset();
    for (const auto& m : held)
        outer_->message(m.text, m.title, m.icon);
}

}  // namespace kovra
