#pragma once
// A document screen's save token: drawn for the document in hand and kept
// until a save of it is confirmed, stored in the save's own transaction
// (Connection::carryToken). When a save's commit is cut off with the
// connection, the answer belongs to this document: its screen refuses to
// save it again while the answer is not known, and tells the answer itself
// as soon as the server gives it (at the clerk's next Save, or by itself a
// moment later), so no other read on the connection can take it away.
//
// A screen keeps one as a member and runs its Save through it:
//     saveToken_.save([this] { save(); });
// `showSaved` is what the screen does after a save that went through (the
// document shown as saved, the screen ready for the next).
//
// A save still in doubt when its window closes (or the program ends) is kept
// on this workstation for the company (OwedAnswers.h), under the kind of
// window that made it. The next window of that kind asks for its answer when
// it is first shown and at each Save, and tells it with the document's
// number; while it is not known, Save is refused in those words, and once
// it is known the clerk reads it before that window saves anything.

#include "Database.h"

#include <QDateTime>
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

    // One Save of the document: refused while an earlier save's answer is
    // owed (admitSave), else `step` runs carrying the token. `step` shows its
    // own errors; the screen is shown as saved after them when the save
    // found the document stored already.
    void save(const std::function<void()>& step);

    // Inside a save that went in: the screen has told the clerk the number
    // the document was saved under, so it is not told again.
    void numberTold();

    // True while a save of this document is in doubt.
    bool inDoubt() const;
    QString value() const { return token_; }

    // The kind of window the document belongs to: the screen's property
    // "saveKind" where two windows store the same documents, else the
    // screen's object name.
    QString kind() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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

    void poll();
    void tell(const SaveAnswer& answer);
    void showSaved();
    // The saves of this kind of window kept from an earlier window or run
    // (not this document's) asked for their answers; each answer is told,
    // and a "not known yet" too when `tellWaiting`.
    struct Owed {
        bool told = false;     // an answer was told
        bool waiting = false;  // one is still not known
    };
    Owed askOwed(bool tellWaiting);
    void askOwedAtOpening();

    QObject* screen_;
    Connection& c_;
    std::function<void()> showSaved_;
    QString token_;
    QTimer timer_;
    bool telling_ = false;
    bool shown_ = false;
};

// At the login into a company: every save made from this workstation into it
// whose answer is still owed is asked for, and each answer told by the
// document's number (or that it is not known yet).
void tellOwedAnswers(Connection& c);

// Removes the save tokens no answer can still be owed for: those stored more
// than a week before `now`. An answer is owed only while a program that
// lost a save's reply is still asking, which ends as soon as the server
// answers it; a week leaves room for a server out of reach over a long
// holiday and for workstation clocks that disagree. Run at each login into a
// company; a login that may not delete (the reading login) leaves them.
void pruneSaveTokens(Connection& c, const QDateTime& now);

}  // namespace kovra
