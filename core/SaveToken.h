#pragma once
// A document screen's save token: drawn for the document in hand and kept
// until a save of it is confirmed, stored in the save's own transaction
// (Connection::carryToken). When a save's commit is cut off with the
// connection, the answer belongs to this document: its screen refuses to
// save it again while the answer is not known, and tells the answer itself
// as soon as the server gives it (at the clerk's next Save, or by itself a
// moment later), so no other read on the connection can take it away.
//
// A screen keeps one as a member and needs two lines at its Save:
//     if (!saveToken_.admitSave()) return;
//     const SaveToken::Carry carrying = saveToken_.carry();
// `showSaved` is what the screen does after a save that went through (the
// document shown as saved, the screen ready for the next).

#include "Database.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace kovra {

class SaveToken : public QObject {
public:
    explicit SaveToken(QObject* screen, std::function<void()> showSaved, Connection& c = Cn());

    // The first step of a Save: false when the document must not be saved
    // now. An earlier save of it cut off at its commit is asked about first:
    // not known yet, refused with those words; saved, told so and shown as
    // saved; not saved, told so (the next Save stores it once).
    bool admitSave();

    // While it lives, the save writes the document's token; once a save of it
    // is confirmed a new token is drawn for the next document.
    class Carry {
    public:
        explicit Carry(SaveToken& t);
        ~Carry();
        Carry(const Carry&) = delete;
        Carry& operator=(const Carry&) = delete;
    private:
        SaveToken& t_;
    };
    [[nodiscard]] Carry carry() { return Carry(*this); }

    // True while a save of this document is in doubt.
    bool inDoubt() const;
    QString value() const { return token_; }

private:
    void poll();
    void tell(const SaveAnswer& answer);

    Connection& c_;
    std::function<void()> showSaved_;
    QString token_;
    QTimer timer_;
    bool telling_ = false;
};

}  // namespace kovra
