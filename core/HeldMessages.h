#pragma once
// Ask before, tell after. A save that calls routines which speak to the user
// (a ledger's save says "Record Not Found for Updation", asks about a group
// change) runs them inside its own transaction; while a HeldMessages lives,
// their messages wait and are shown when it ends, after the transaction has
// committed or rolled back, and their questions get the answers the caller
// asked for before the transaction began.

#include "Seams.h"

#include <QHash>
#include <memory>
#include <vector>

namespace kovra {

class HeldMessages {
public:
    // `answers`: question text -> the answer already given. A question not
    // listed gets its default button, without being shown.
    explicit HeldMessages(QHash<QString, bool> answers = {});
    ~HeldMessages();  // shows what was held
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // Shows the held messages now and stops holding.
    void release();

private:
    class Holding;
    std::shared_ptr<Prompt> outer_;
    std::shared_ptr<Holding> holding_;
};

}  // namespace kovra
