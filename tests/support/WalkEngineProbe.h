#pragma once
// The other workstation's saves with no window in front of them, for the
// clerk's walk (ClerkWalk.h). A window asks a name again at Save and
// refuses a figure as it is typed, so its clerk never reaches the checks
// inside the program's own save; another workstation's save reaches them
// all the same (a window that asked before the other stored, a program of
// another build). These steps run the program's own save routine on the
// walk's second connection (Cn() is that connection meanwhile), given what
// the window would refuse:
//   elsewhere retake N  a new record under the description's N-th key that
//                       must be unique (`unique`: its `saveBy`, else its
//                       `storeBy`), the key one the window saved earlier in
//                       the walk (else the stored key it shows): the save
//                       refuses it and writes nothing, or it breaks check 11
//                       (a second record under the key, or any row written);
//   elsewhere limit N   the description's N-th figure its boxes refuse
//                       (`limits`: a line without a rate, a tax percent
//                       above 100, a bill of nothing, a net payable not its
//                       pay record's): the save refuses the document and
//                       writes nothing, or it breaks check 4.
// A save that says it stored and wrote nothing breaks the same check: a
// refusal is told. The walk takes each step once, at the end of the
// window's own steps (before the last steps start anew, while the keys it
// saved stand; a retake that finds none, the window having deleted every
// record it saved or opened, is taken again once the company is put back),
// drawing nothing from its seed, so the steps after are drawn as they were.

#include "ClerkWalk.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace kovra {
class Connection;
class ScriptedPrompt;
}  // namespace kovra

namespace kovra::test {

class WalkEngineProbe {
public:
    // `sql` with each "{Box}" bound to what that box shows (as the walk
    // binds a key's SQL), its values in `binds`; empty when a box shows nothing.
    using Bind = std::function<QString(const QString& sql, QVariantList* binds)>;

    WalkEngineProbe(const WalkDescription& d, Connection* second, ScriptedPrompt& prompt, const QStringList& tables);

    // The steps taken at the end of the window's own steps (none without a
    // second workstation, or with check 11 or 4 left out for the window).
    QList<Step> steps(bool takenOn, bool refusedOn) const;
    static bool handles(const Step& s);

    // Before every step, the keys the window shows; after a step that
    // wrote, those of them now stored are keys the window saved. The key of
    // a record the window opened is noted too.
    void beforeStep(const Bind& bind);
    void afterWrite();
    void opened(const Bind& bind);

    struct Outcome {
        QString what;  // as the trace tells it; empty: nothing was run
        std::optional<WalkBreach> breach;
    };
    // `before`: the company's tables as they stand.
    Outcome run(const Step& s, const Bind& bind, const Snapshot& before);

private:
    Outcome retake(int n, const Bind& bind, const Snapshot& before);
    Outcome limit(int n, const Snapshot& before);
    // Runs `save` on the second workstation and judges it against `before`:
    // refused in words (a throw counts), nothing written.
    struct Judged {
        QString told;         // the refusal, or what the program said
        bool refused = false;
        QStringList written;  // "table: row" for each row added or gone
    };
    Judged judge(const std::function<QString(Connection&, bool* told)>& save, const Snapshot& before);
    QStringList idsUnder(const QString& sql, const QVariantList& binds) const;

    const WalkDescription& d_;
    Connection* second_;
    ScriptedPrompt& prompt_;
    QStringList tables_;
    // Per key of `unique`: what the window showed before the step, the
    // keys it saved in this walk and those of the records it opened, latest
    // last.
    QList<std::optional<QVariantList>> shown_;
    QList<QList<QVariantList>> saved_, seen_;
};

}  // namespace kovra::test
