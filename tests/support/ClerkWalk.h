#pragma once
// The clerk's walk: a window opened as the program opens it, driven by
// seeded random steps a clerk can take (typing figures, too many decimals,
// letters, dates good and bad, names of other entries into boxes and grid
// cells; Enter, Tab, arrows, Esc, F1; clicks on boxes and cells; picks from
// the list; Add, Modify, Delete, Save by a click, by Alt+letter through the
// main window, by Enter or Space on the button; questions answered Yes and
// No; keys typed on while a message shows), and checked from the database
// after every step the window reports as done (a message of success, or the
// database changed):
//   1. what the window showed when the action fired is what is stored (a
//      rushed text's action is its Enter: the text typed is shown), and a
//      document opened from a list of documents shows what is stored, box
//      by box and line by line, before anything is typed;
//   2. nothing unseen changed: only the rows of the document loaded or shown;
//   3. every worked-out figure follows its rule from the stored inputs;
//   4. no stored figure is one its box refuses while typing (decimals);
//   5. the company's audit holds;
//   7. every column of every row the step changed is accounted for: shown,
//      worked out by a rule, or named by the description as kept or defaulted;
// and after a step reported as refused, nothing changed at all. A breach is
// told with the seed, the window and every step, then the shortest list of
// steps cut down from it that still breaks the same check.
//
// Steps are written one a line, as the report prints them:
//   type BOX TEXT      click into the box (or GRID[row,col]) and type; "-" is the focused widget
//   rush TEXT          typed at speed into the focused widget, then Enter; keys
//                      typed while a message shows go to the message
//   key NAME           Enter, Tab, Backtab, Up, Down, Left, Right, Esc, F1, F8, Space, Delete,
//                      SelectAll (the box's whole text, as Ctrl+A; in a task only)
//   click BOX          a mouse click on the box or GRID[row,col]
//   press BUTTON HOW   HOW: click, alt (its Alt+letter through the main window), enter, space
//   pick N             row N of the open list, then Enter
//   answer yes|no      how the next questions are answered
//   elsewhere change N another workstation changes one stored column of the
//                      document shown (the N-th of its rows' shown columns,
//                      header or line), through a second connection
//   elsewhere delete   another workstation deletes the document shown
//   elsewhere take N   another workstation stores a record of the key the
//                      window shows (the description's N-th key that must
//                      be unique, else the next)
//   elsewhere retake N another workstation's program saves a new record
//                      under a key the window saved (the N-th key that must
//                      be unique), with no window's checks in front of its
//                      save (WalkEngineProbe.h)
//   elsewhere limit N  another workstation's program saves a document
//                      holding a figure the window's boxes refuse (the
//                      description's N-th), no window in front
//   elsewhere drop N   another workstation deletes the record the N-th
//                      picked record of the description shows (a ledger
//                      picked into a line), when the company stays whole
//   elsewhere move N   the same record moved (a ledger to another group,
//                      its code rewritten everywhere)
//   restart            the company put back as the walk found it, the
//                      window opened anew (the walk's last steps start so,
//                      from stored records it did not add)
// While another workstation's change stands unseen, the window's next save
// or delete is refused in the clerk's words and the change kept (check 9);
// and a Delete or Save after the key box was typed over removes no record
// but the one the key box names (check 10); after another workstation
// stored the key the window took, its save stores no second record under
// it and writes none of the other's (check 11). The program's own save run
// elsewhere refuses, in words and with nothing written, a new record under
// a key the window saved (check 11) and a document holding a figure the
// window's boxes refuse (check 4): each is run once, as the window's own
// steps end. While a record the window picked is gone under its code
// (deleted or moved elsewhere after the pick), no row a step writes holds
// that code: the save is refused (check 12).

#include "LoginState.h"
#include "User.h"
#include "WalkDescription.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>

class QWidget;

namespace kovra {
class Connection;
class ScriptedPrompt;
}

namespace kovra::test {

struct Step {
    enum Kind { Type, Rush, Key, Click, Press, Pick, Answer, Elsewhere, Restart } kind = Key;
    QString target;  // box, GRID[r,c], button or key name
    QString text;    // typed text, the route of a press, yes/no
    QString line() const;
};
QList<Step> parseSteps(const QString& lines);  // one a line, or separated by ";"
QString stepLines(const QList<Step>& steps);

struct WalkBreach {
    Check check;
    QString text;
};

// What one pass over a step list gave.
struct WalkPass {
    QList<Step> steps;                 // every step taken (the generated ones included)
    std::optional<WalkBreach> breach;  // the first breach, after steps.size() steps
    int done = 0;                      // steps the window reported as done
    int refused = 0;                   // steps it refused
    int elsewhere = 0;                 // another workstation's changes made while a document was shown
    int refusedElsewhere = 0;          // saves or deletes refused over one
    int taken = 0;                     // keys the window took, stored meanwhile by another workstation
    int refusedTaken = 0;              // saves refused over one
    int probed = 0;                    // the program's saves run elsewhere with no window in front, each refused
    int dropped = 0;                   // records the window picked, deleted or moved meanwhile by another workstation
    int refusedDropped = 0;            // saves refused over one
    QStringList notes;                 // known-open checks skipped, dialogs closed
    QStringList trace;                 // each step, what the window said, the tables it changed
    QStringList unaccounted;           // "table.column: why" for each column no check accounted for
    // The boxes and grid columns ("Grid[c]") that show a stored column and
    // take typing, each value of a box's fixed set apart ("Box=C"); and
    // those typed and then saved, each with the mode of the save ("Box=C on
    // Add", "Box on a change": a stored record's rows rewritten).
    QStringList boxes, boxesSaved;
    // The modes the window saved in ("on Add", "on a change").
    QStringList modes;
};
// The boxes (and values) never typed and then saved in either mode ("Box"),
// and those saved in one mode alone where the window saved in both ("Box on
// a change"; a grid's column counts in either).
QStringList uncovered(const WalkPass& pass);

// A window that writes tables: the suite's walk takes it through at least
// `kDoneFloor` done steps (saves, modifications, deletions) on each back
// end; fewer, and the walk reaches too little of what it stores.
constexpr int kDoneFloor = 20;
bool writingWindow(const WalkDescription& d);
// Empty, or the failure naming the window that finished under its floor.
QString underFloor(const WalkDescription& d, const WalkPass& pass);

// A company's every table: its rows as text, and as values to put back.
struct TableRows {
    QStringList columns;
    QList<QVariantList> values;
    QStringList text;  // one row a line, in the values' order
    QStringList owners;  // the document each row belongs to, when the table has an owner
};
using Snapshot = std::map<QString, TableRows>;

class ClerkWalk {
public:
    // `open` shows a fresh instance of the window (nullptr when it cannot
    // be opened); `closeAll` closes whatever the walk left open.
    ClerkWalk(WalkDescription description, ScriptedPrompt& prompt, std::function<QWidget*()> open,
              std::function<void()> closeAll);

    // The seed steps, then `steps` random steps drawn from `seed`. The
    // database is put back as it was when the walk was made first.
    WalkPass walk(quint64 seed, int steps);
    // The same steps again from the same start.
    WalkPass replay(const QList<Step>& steps);
    // The shortest list cut from `failing` (delta debugging) that still
    // breaks `check`.
    QList<Step> shrink(const QList<Step>& failing, Check check);
    // The walk's seed and size from KOVRA_SEED and KOVRA_WALK_STEPS, or these.
    static quint64 seedFromEnvironment(quint64 fallback);
    static int stepsFromEnvironment(int fallback);
    // The whole report of a breach: seed, window, steps, the shrunk steps.
    QString report(quint64 seed, const WalkPass& pass, const QList<Step>& shrunk) const;

    const WalkDescription& description() const { return d_; }
    // Every column a step changed that the description does not account for
    // is gathered in `WalkPass::unaccounted` instead of stopping the walk.
    void gatherColumns(bool on) { gather_ = on; }
    // The second workstation: another connection to the same company, for
    // the steps "elsewhere" (none: those steps do nothing).
    void secondWorkstation(Connection* c) { second_ = c; }

private:
    class Run;
    WalkPass go(const QList<Step>& fixed, quint64 seed, int randomSteps);
    // Every pass starts clean, whatever the pass or walk before it left:
    // each window and dialog closed (one refusing to close taken down),
    // events posted delivered, the prompt's messages and queued answers
    // gone, the company, the program's settings and this workstation's
    // files as the walk found them.
    void restoreStart();

    WalkDescription d_;
    ScriptedPrompt& prompt_;
    std::function<QWidget*()> open_;
    std::function<void()> closeAll_;
    Snapshot start_;
    LoginState login_;
    User user_;
    std::map<QString, QByteArray> files_;  // the workstation's own files, by name
    QStringList tables_;
    bool gather_ = false;
    Connection* second_ = nullptr;
};

// Windows whose step of another workstation (check 9) or typed-over key box
// (check 10) is known to breach on today's code, each with the breach: the
// walk leaves just that step out for them (KOVRA_WALK_ALL_CHECKS=1 takes it).
bool knownToBreach(const QString& window, Check c);

// The columns a save fills with the program's own value no description can
// state (a number drawn, the user, the host name), as "Table.Column"; and the
// `defaulted` entries of `d` without a stated value that are none of them.
const QStringList& programsOwnValues();
bool programsOwnValue(const QString& table, const QString& column);
QStringList bareDefaulted(const WalkDescription& d);
// The windows whose descriptions still take a column at any value, and why.
const QMap<QString, QString>& takenAtAnyValue();

// Closes every child window of the main window and every dialog, taking
// down outright one that refuses to close, and delivers the events posted:
// nothing a walk opened can answer, or speak up in, the next one.
void closeEverything();

// Every table of the open company.
QStringList companyTables();
// A table of the program's own keeping (the log, the save tokens, the locks,
// the number series, the running totals), which any step may write.
bool bookkeepingTable(const QString& table);
// The rows of `tables` (owners by the description's `writes`).
Snapshot snapshotTables(const QStringList& tables, const QMap<QString, QString>& owners = {});
// Puts every table of `to` back as it holds there.
void putBack(const Snapshot& to);

}  // namespace kovra::test
