#pragma once
// The saves whose answer is owed, kept on this workstation beyond the window
// that made them and beyond the program's run: a screen's save cut off at its
// commit while the server was out of reach, with its token and the document
// it names, for the company it went to. The window of that kind asks for the
// answer at its next opening and at its next Save, and so does the login into
// the company, until the server answers (SaveToken.h).
//
// Kept in one small file in the per-user folder ("saves-owed.json"), not on
// the server, which may be the one out of reach: written whole and at once
// (a new file put in place of the old), readable by the user alone, changed
// under a lock file so that two programs of the same user lose nothing.

#include "Database.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace kovra {

struct OwedAnswer {
    QString kind;    // the kind of window that made the save ("FrmRecAndPmt")
    QString token;   // the save's token (table "Save_Token")
    WriteName name;  // what the save stored, as the clerk knows it ("Voucher 12")
    QDateTime at;    // when the save was cut off
};

namespace owed_answers {

// The questions owed for the company `c` is open on, from this workstation;
// of one kind of window, or of all when `kind` is empty. Oldest first.
std::vector<OwedAnswer> list(const Connection& c, const QString& kind = {});
void remember(const Connection& c, const OwedAnswer& owed);
// The answer was told: the question is dropped.
void forget(const Connection& c, const QString& token);
// True when this run of the program kept the question about `token`: one
// it did not keep was left by a run that ended before its answer came.
bool keptThisRun(const QString& token);

}  // namespace owed_answers
}  // namespace kovra
