#pragma once
// What a window tells the clerk's walk about itself (ClerkWalk.h): the boxes
// and grid cells that show stored columns, the key that names the document
// shown, the tables it writes and the figures it works out with their rule;
// or that it only shows. Each subsystem keeps the descriptions of its windows
// beside its screen tests (tests/<subsystem>/<Subsystem>Walk.cpp) and
// registers them here; a registered window without one fails the listing.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace kovra {
class Connection;
}

namespace kovra::test {

// How a shown value and its stored column are compared, and which stored
// figures a box refuses while it is typed into (decimals past its places).
enum class Shown {
    Text,      // trimmed, without regard to letter case
    Amount,    // BIGINT ten-thousandths, two decimals in a box
    Quantity,  // BIGINT ten-thousandths, three decimals
    Rate,      // BIGINT ten-thousandths, four decimals
    Whole,     // a whole number stored as it is
    Date,      // dd/mm/yyyy in a box, a DATE column
    Time,      // hh:mm[:ss] in a box ("9:5:" is 09:05:00), a TIME column
    Rounded,   // a figure typed, stored as a whole number rounded half to even (no figure: 0)
};

// A box (or a grid column, `col` >= 0) and the SQL expression of its stored
// value over the document's table (or its lines' table).
struct ShownColumn {
    QString widget;
    QString sql;
    Shown kind = Shown::Text;
    int col = -1;
    // What the save stores for the box left blank (the program's own value
    // for none given: an item's category, a date's "no date"), as the box
    // would show it; empty: a blank box stores nothing.
    QString blank = {};
    // A figure that follows another while the clerk typed none of its own
    // (a trip's income its run cost): while it showed what `followsBox`
    // showed, the save may store `followsSql` (that figure worked out anew
    // as the box is left) in place of what it showed.
    QString followsBox = {};
    QString followsSql = {};
    // A box whose blank the save fills from another box (a present address
    // left empty takes the permanent one's): left blank, it shows what the
    // box `blankTakes` shows, and is compared so.
    QString blankTakes = {};
    // The fixed set of values the box takes (C or D, Y or N): the walk's
    // coverage counts each of them typed and saved apart ("Box=C").
    QStringList values = {};
};

// A worked-out figure's rule: `sql` lists every stored row that breaks it
// (no rows: the rule holds).
struct FigureRule {
    QString what;  // "run = end - start"
    QString sql;
    // The stored columns the rule works out or holds to its inputs
    // ("Table.Column"): a column a step changed is accounted for by them.
    QStringList columns = {};
};

// A stored figure that a box keeps to `places` decimals.
struct StoredFigure {
    QString table, column;
    int places;
};

// The postings a document makes, as two lists of rows (document, date,
// debit ledger, credit ledger, amount): what its stored rows call for
// (`expected`: from which of its boxes or lines the ledgers, sides and
// amount come) and what the postings hold (`posted`). After every save the
// two agree for every document, posting for posting.
struct PostingRule {
    QString what;  // "the voucher posts its amount from its ledger to cash, on its day"
    QString expected;
    QString posted;
    // The stored columns the postings' rows take from the document
    // ("Table.Column"): a column a step changed is accounted for by them.
    QStringList columns = {};
};

// The owner of the rows of a table that is one document as a whole (a
// settings row, the menu's access levels): any row of it belongs to what
// the window shows.
inline const QString kWholeTable = QStringLiteral("'*'");

// The checks of the walk, by name.
// Floor: a writing window finished its floor of done steps (ClerkWalk.h).
// Elsewhere: another workstation's change to the document shown is kept
// (ClerkWalk.h); TypedOver: a Delete or Save removes no record but the one
// the key box names; Taken: a key another workstation stored meanwhile is
// not stored twice nor written over; Dropped: nothing is stored on the code
// of a record another workstation deleted or moved after the window picked it.
enum class Check {
    Shown = 1, Unseen = 2, Rule = 3, Refused = 4, Audit = 5, RefusedChanged = 6, Columns = 7, Postings = 8,
    Elsewhere = 9, TypedOver = 10, Taken = 11, Dropped = 12, Floor = 20
};
QString checkName(Check c);

struct WalkDescription {
    QString window;
    // Not empty: the window only shows (books, registers, lists), said why in
    // a few words; nothing it does may change a stored row.
    QString showsOnly;
    // Not empty: the window is left out of the walk, and why.
    QString leftOut;
    // Not empty: the window is opened as this menu item opens it (with the
    // item's presets: the list a shared master window keeps, ...).
    QString menuItem;

    // The document: its table, the boxes that name it (key) and the SQL
    // expression of that key over the table ("Bm_Name"; several key boxes
    // are joined with "|" and so are the expressions' values).
    QString table;
    QStringList key;
    QString keySql;
    // The row's identity (its stored number; keySql when empty): the walk
    // keeps the one the window loaded (the row whose every field it shows).
    QString id;
    // Boxes showing columns of the document's row; a field with `col` >= 0
    // is that column of the first row of the grid `widget` (one-line grids).
    QList<ShownColumn> fields;

    // The document's lines: a grid whose hidden column `lineKeyCol` holds
    // each stored line's key (`lineKeySql` over `lineTable`); `editor` is the
    // cell editor floating over the current cell, if any.
    QString grid, editor, lineTable, lineKeySql;
    int lineKeyCol = -1;
    QList<ShownColumn> lineFields;
    // Which rows of lineTable are lines (a condition; empty: every row), when
    // the table also keeps rows no grid shows (a printed form's blank rows).
    QString lineWhere;
    // The place of each line in its document (its serial, over lineTable):
    // with it, the lines a save stored for the document (writes[lineTable]
    // names it) are compared in this order with the grid's lines as shown,
    // row by row; a line shown and not stored, stored and not shown, or an
    // empty line stored between lines is a breach.
    QString lineOrder;
    // The line fields (indexes into lineFields) a grid row shows when it is
    // a line (a bill's item); empty: any cell of it.
    QList<int> lineNeeds;

    // Tables the window writes, each with the SQL expression giving the id
    // of the document a row belongs to (kWholeTable: the table is one
    // document; empty: not yet named, a breach once a row of it changes). A
    // row of any other table changed is a breach, and so is a row of these
    // that belongs to neither the document loaded nor the one shown by its
    // key, unless it is a new document's.
    QMap<QString, QString> writes;
    // Columns a save carries on into other documents' rows (a running
    // balance each later row keeps), by table: a row of another document
    // that changed in these columns alone is no breach.
    QMap<QString, QStringList> carried;
    // Columns another workstation's save changes together with others (a
    // figure with its postings' amount, a narration with its postings'),
    // "Table.Column" -> the "Table.Column"s given the same new value: the
    // walk's other workstation may so change a column that is a rule's or a
    // posting's input, in every row of the document (by the owners `writes`
    // names), those others with it.
    QMap<QString, QStringList> together;
    // A window that deletes what a condition it shows chooses (a ledger, a
    // range of days, ...): SQL listing the ids (as `writes` names them) of
    // the documents the condition chooses, each "{box}" in it the value that
    // box of `fields` shows, as an SQL literal (NULL for a date or figure
    // that is none). A step may remove those documents and no other; after
    // a step done, none of them is left.
    QString chooses;
    // Rows of another table a save moves for the document's lines (a
    // purchase sets the purchase rate, tax and cost of its lines' items):
    // a row of `table` that stood before a step and changed in it is one a
    // line of a document the step wrote names (`key` over the table equals
    // `lineKey` over lineTable), and each column of `columns` that changed
    // holds what the last such line (by lineOrder) gives: SQL over lineTable,
    // in the column's stored units, within one unit. The table is named in
    // `writes` and its columns in `carried` too.
    struct LineMoves {
        QString table, key, lineKey;
        QMap<QString, QString> columns;
    };
    QList<LineMoves> lineMoves;
    // A key changed after a load moves the document (or loads the other):
    // a save under the new key may not leave the loaded one as it was.
    bool keyMoves = false;
    // The key box shows a proposal for a new document the save may store
    // otherwise (the quotation's number, a bill's series' next number): it
    // is not compared with the row written. A document loaded shows its own
    // key there, and a Delete after that key was typed over is judged as on
    // any window (check 10).
    bool keyProposed = false;
    // A row the save adds under a number typed into another box when no
    // stored document holds it (a member's sponsor): a new row of `table`
    // whose key is what the box `box` showed is that stand-in, no document
    // the window showed, and holds `holds` (a condition over the table).
    struct StandIn {
        QString box, holds;
    };
    QList<StandIn> standIns;
    QList<FigureRule> rules;
    QList<StoredFigure> figures;
    // The postings each document of the window makes (check 8).
    QList<PostingRule> postings;
    // The buttons that save (empty: those whose name holds "Save"): a press
    // of one that says nothing is checked as a save is.
    QStringList saves;
    // The button whose lit colour shows the window in its mode of deletion,
    // where Save writes nothing and says nothing and clears what it showed
    // (the voucher windows): a press of Save then is no silent save.
    QString deleteMode;
    // A save said done may have written nothing at all (a statement typed
    // that matched no row): then no stored row is held to what it showed.
    bool mayWriteNothing = false;

    // Every column a step changes is accounted for (check 7): compared with
    // a box or cell shown (the columns `fields`, `lineFields` and the keys
    // name, over their table and the tables their SQL reads FROM), worked
    // out by a rule (`FigureRule::columns`), carried on (`carried`), or named
    // here, by table:
    // kept: a row the step rewrote keeps the column as it was (a new row
    // must account for it otherwise);
    QMap<QString, QStringList> kept;
    // defaulted: a row the step wrote holds the program's own value there,
    // "Column" (a number drawn, the user, the time) or "Column=value" (that
    // value, compared as the walk compares a box: "Column=" is empty or 0).
    QMap<QString, QStringList> defaulted;

    // The steps this window's clerk takes more often: a kind of step
    // ("type", "rush", "key", "click", "pick", "press", "answer"), a key, a
    // box, grid or button by name, and the factor its share is multiplied by
    // (0 leaves it out). A fault behind a few steps in a row on one box is
    // reached in a walk of a few thousand steps.
    QMap<QString, int> weights;
    // Texts this window's clerk types besides the walk's own (the codes and
    // names of its seed rows), drawn one time in `textsOneIn` (three unless
    // the window's documents take many of them in a row).
    QStringList texts;
    int textsOneIn = 3;

    // The clerk's tasks, drawn among the random steps (one draw in
    // `tasksOneIn`): each a list of steps as ClerkWalk.h writes them, where
    // "{a|b|c}" is one of a, b or c, drawn anew each time, and "@lines" is
    // `line` written one to four times. Besides these, a window showing a
    // document gets the walk's own (`ownTasks`): a new one with its boxes
    // filled, a stored one picked and one box changed, a deletion. A task
    // `once` is taken once, at the walk's first draws, and not drawn again.
    struct Task {
        QString steps;
        QString line = {};
        // Drawn in the walk's last steps alone, with the tasks of another
        // workstation and the key box typed over (a task of its own of
        // another workstation: the window's first steps stay as they were).
        bool last = false;
        // Taken once, at the walk's first draws (a last one at the first
        // draws of the last steps), and not drawn again.
        bool once = false;
    };
    QList<Task> tasks;
    int tasksOneIn = 2;
    bool ownTasks = true;

    // Steps run first, as part of the walk (a record to modify).
    QString seedSteps;
    // The walk's own task that runs the seed steps again after Add, where
    // they cannot save as they stand (a name they stored, which no second
    // record may take): the same steps with a new key. Empty: the seed
    // steps themselves.
    QString seedAgain;
    // SQL run before the walk (records other windows would make).
    QStringList seedSql;

    // A key that names one record alone (a name, a number, a day's sheet,
    // an employee's month). `store` is what another workstation runs to
    // store a record of the key the window shows (statements between ";"),
    // `ids` lists the ids (as `writes` names the table's owner) of the
    // records under it; in both, "{Box}" is bound to what that box shows
    // (a date box's date, a figure box's figure, else its text trimmed).
    // The step "elsewhere take" stores one after the window took the key
    // (Enter, a pick); the window's save is then refused in words, or it
    // is a breach (two records under one key, the other's written over).
    // `steps`: the task that takes the key, with "elsewhere take" where
    // the other workstation stores it, then saves; empty: the walk's own
    // new record, the key typed and entered, the rest filled, saved.
    // `storeBy`, when set, stores the record in place of `store`: the
    // program's own routine run on the other workstation's connection, for
    // a record whose rows are worked out (a run's lines and postings),
    // given the values `ids` is bound to, in their order.
    // `saveBy`: the program's own save of a new record under the key, given
    // those values, run on the other workstation's connection (Cn() is it
    // meanwhile) with no window's checks in front of it; it returns the
    // save's refusal in words, empty when the save said it stored the
    // record. The step "elsewhere retake" runs it over a key the window
    // saved (WalkEngineProbe.h): the save must refuse it, nothing written.
    // Without it, `storeBy` is run so, judged by what it wrote alone.
    struct UniqueKey {
        QString what;
        QString store;
        QString ids;
        QString steps = {};
        std::function<void(Connection&, const QVariantList&)> storeBy = {};
        std::function<QString(Connection&, const QVariantList&)> saveBy = {};
    };
    QList<UniqueKey> unique;

    // Figures the window's boxes refuse (a line without a rate, a tax
    // percent above 100, a bill of nothing, a net payable not its pay
    // record's, decimals beyond a box's places), each given to the
    // program's own save on the other workstation's connection (Cn() is it
    // meanwhile) in a document the window would refuse: the save returns
    // its refusal in words, empty when it said it stored the document. The
    // step "elsewhere limit N" runs the N-th: taken, it is a breach of
    // check 4 (WalkEngineProbe.h).
    struct EngineLimit {
        QString what;  // "a purchase line without a rate"
        std::function<QString(Connection&)> save;
    };
    QList<EngineLimit> limits;

    // Records the window picks into a box or a line's cell (a ledger, an
    // item, an employee), which another workstation may delete, or move (a
    // ledger to another group, its code rewritten), after the pick: the
    // steps "elsewhere drop N" and "elsewhere move N" do so to the record
    // the N-th of them shows, and while no record has its code, no row a
    // step writes may hold it (check 12): the save is refused, nothing
    // stored on a code no record has. `code`: SQL giving the record's code
    // from what the box or cell shows ("?"); `exists`: SQL counting the
    // records under a code ("?"); `holders`: the "Table.Column"s of the
    // tables the window writes that hold the code. `drop` and `move` run on
    // the other workstation's connection inside its transaction, given the
    // code, and say what they did (empty: nothing could be; a record that
    // does not move has no `move`); the walk commits only when the company
    // stays whole (a ledger with postings is not deleted).
    struct PickedRecord {
        QString what;
        QString widget;
        int col = -1;
        QString code, exists;
        QStringList holders;
        std::function<QString(Connection&, const QVariant&)> drop;
        std::function<QString(Connection&, const QVariant&)> move = {};
    };
    QList<PickedRecord> picked;

    // Checks left out for this window while another piece of work mends the
    // fault behind them: check -> the reason, printed with every walk.
    QMap<Check, QString> knownOpen;

    // The boxes and grid columns ("Grid[col]") a window fills afresh as it
    // opens a document, not from the stored row (the advance's salary
    // balance, the employee's as he stands now): a document opened from its
    // list is compared with what is stored without them.
    QStringList openedAfresh;
};

// The descriptions of one subsystem's windows, registered at start-up.
bool registerWalks(const QString& subsystem, std::vector<WalkDescription> descriptions);
// The columns each window writes with the program's own values (a number
// drawn, a site or branch, a flag, a copy of the document's date or number
// into its lines), by window and table: each description's `defaulted`.
using ProgramsOwn = std::map<QString, QMap<QString, QStringList>>;
inline std::vector<WalkDescription> withProgramsOwn(std::vector<WalkDescription> descriptions, const ProgramsOwn& own)
{
    for (WalkDescription& d : descriptions)
        if (const auto it = own.find(d.window); it != own.end())
            for (auto t = it->second.begin(); t != it->second.end(); ++t)
                d.defaulted[t.key()] += t.value();
    return descriptions;
}
const std::vector<WalkDescription>& walksOf(const QString& subsystem);
QStringList walkSubsystems();
const WalkDescription* walkOf(const QString& window);

}  // namespace kovra::test

namespace kovra::test {

// A window that only shows, in one line.
inline WalkDescription showsOnly(const char* window, const char* what)
{
    WalkDescription d;
    d.window = QString::fromLatin1(window);
    d.showsOnly = QString::fromLatin1(what);
    return d;
}

// A window left out of the walk, and why.
inline WalkDescription leftOut(const char* window, const char* why)
{
    WalkDescription d;
    d.window = QString::fromLatin1(window);
    d.leftOut = QString::fromLatin1(why);
    return d;
}

// A window that writes `tables`; the walk checks that it writes no other
// table, the figures' decimals and the audit. The owner of each table's
// rows is named after (a row of a table without one is a breach).
inline WalkDescription writes(const char* window, std::initializer_list<const char*> tables)
{
    WalkDescription d;
    d.window = QString::fromLatin1(window);
    for (const char* t : tables)
        d.writes.insert(QString::fromLatin1(t), QString());
    return d;
}

// A window writing one document of `table`: its key box and column, the
// row's id, and the table as the one it writes (a description naming more
// tables sets `writes` again).
inline WalkDescription document(const char* window, const char* table, const char* keyBox, const char* keySql,
                                const char* id)
{
    WalkDescription d;
    for (const auto& [member, text] : {std::pair{&WalkDescription::window, window}, {&WalkDescription::table, table},
                                       {&WalkDescription::keySql, keySql}, {&WalkDescription::id, id}})
        d.*member = QString::fromLatin1(text);
    d.key = {QString::fromLatin1(keyBox)};
    d.writes = {{d.table, d.id.isEmpty() ? d.keySql : d.id}};
    return d;
}

// A name that names one row of `table` alone, as `column` holds it in any
// capitals: another workstation stores a row of the name the box `box`
// shows under the next number `id` (a number), its other columns `columns`
// given `values` (SQL; none when empty).
inline WalkDescription::UniqueKey uniqueName(const char* what, const char* table, const char* id, const char* column,
                                             const char* box, const char* columns = "", const char* values = "")
{
    const QString t = QString::fromLatin1(table), i = QString::fromLatin1(id), c = QString::fromLatin1(column),
                  b = QString::fromLatin1(box);
    return {QString::fromLatin1(what),
            QStringLiteral("INSERT INTO %1 (%2, %3%4) VALUES ((SELECT COALESCE(MAX(%2), 0) + 1 FROM %1), {%5}%6)")
                .arg(t, i, c, *columns ? QStringLiteral(", ") + QString::fromLatin1(columns) : QString(), b,
                     *values ? QStringLiteral(", ") + QString::fromLatin1(values) : QString()),
            QStringLiteral("SELECT %1 FROM %2 WHERE UPPER(TRIM(%3)) = UPPER(CAST({%4} AS VARCHAR(200)))").arg(i, t, c, b)};
}

// A save's answer that tells a refusal only by saying it did not save:
// empty when it saved, else the words its window tells the clerk.
inline QString refusedUnless(bool saved, const char* words)
{
    return saved ? QString() : QString::fromLatin1(words);
}

// A window that shows one row of `table`, named by the box `keyBox`
// (`keySql` over the table) and stored as `id` (keySql when empty): each
// field a column of the row; it writes that row and no other. Its seed rows,
// the texts its clerk types, and Save and picks from its list a little more
// often than the usual mix.
inline WalkDescription rowWindow(const char* window, const char* table, const char* keyBox, const char* keySql,
                                 const char* id, QList<ShownColumn> fields, QStringList seedSql, QStringList texts = {})
{
    WalkDescription d = document(window, table, keyBox, keySql, id);
    d.fields = std::move(fields);
    d.weights = {{QStringLiteral("CmdSave"), 2}, {QStringLiteral("pick"), 2}};
    d.seedSql = std::move(seedSql);
    d.texts = std::move(texts);
    return d;
}

}  // namespace kovra::test
