#include "ClerkWalk.h"

#include "CompanyAudit.h"
#include "Database.h"
#include "Decimal.h"
#include "FigureCap.h"
#include "FrmMdi.h"
#include "FrmViewReport.h"
#include "OtherWorkstation.h"
#include "ScreenDriver.h"
#include "Seams.h"
#include "ShownWatch.h"
#include "WalkEngineProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <iterator>
#include <set>

namespace kovra::test {

QString checkName(Check c)
{
    switch (c) {
    case Check::Shown: return QStringLiteral("1 stored = shown");
    case Check::Unseen: return QStringLiteral("2 nothing unseen changed");
    case Check::Rule: return QStringLiteral("3 worked-out figure follows its rule");
    case Check::Refused: return QStringLiteral("4 no stored figure its box refuses");
    case Check::Audit: return QStringLiteral("5 company audit");
    case Check::RefusedChanged: return QStringLiteral("refused, yet something changed");
    case Check::Columns: return QStringLiteral("7 every changed column accounted for");
    case Check::Postings: return QStringLiteral("8 postings follow the document");
    case Check::Elsewhere: return QStringLiteral("9 another workstation's change kept");
    case Check::TypedOver: return QStringLiteral("10 no record but the one the key box names deleted");
    case Check::Taken: return QStringLiteral("11 a key taken meanwhile stored once");
    case Check::Dropped: return QStringLiteral("12 nothing stored on a record deleted or moved meanwhile");
    case Check::Floor: return QStringLiteral("done steps at a writing window's floor");
    }
    return {};
}

// ---- the registry of descriptions ----

namespace {

std::map<QString, std::vector<WalkDescription>>& registry()
{
    static std::map<QString, std::vector<WalkDescription>> r;
    return r;
}

}  // namespace

bool registerWalks(const QString& subsystem, std::vector<WalkDescription> descriptions)
{
    auto& list = registry()[subsystem];
    for (auto& d : descriptions)
        list.push_back(std::move(d));
    return true;
}

const std::vector<WalkDescription>& walksOf(const QString& subsystem)
{
    static const std::vector<WalkDescription> none;
    const auto it = registry().find(subsystem);
    return it == registry().end() ? none : it->second;
}

QStringList walkSubsystems()
{
    QStringList out;
    for (const auto& [name, list] : registry())
        out << name;
    return out;
}

const WalkDescription* walkOf(const QString& window)
{
    for (const auto& [name, list] : registry())
        for (const auto& d : list)
            if (d.window == window)
                return &d;
    return nullptr;
}

// ---- steps ----

namespace {

const QList<std::pair<const char*, Qt::Key>> kKeys{
    {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"Backtab", Qt::Key_Backtab}, {"Up", Qt::Key_Up},
    {"Down", Qt::Key_Down},    {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},    {"Esc", Qt::Key_Escape},
    {"F1", Qt::Key_F1},        {"Space", Qt::Key_Space}, {"Delete", Qt::Key_Delete}, {"F8", Qt::Key_F8},
};

Qt::Key keyNamed(const QString& name)
{
    for (const auto& [n, k] : kKeys)
        if (name == QLatin1String(n))
            return k;
    return Qt::Key_unknown;
}

const char* const kKinds[] = {"type", "rush", "key", "click", "press", "pick", "answer", "elsewhere", "restart"};

}  // namespace

QString Step::line() const
{
    QString out = QString::fromLatin1(kKinds[kind]);
    if (!target.isEmpty())
        out += u' ' + target;
    if (!text.isEmpty() || kind == Type || kind == Rush)
        out += u' ' + text;
    return out;
}

QList<Step> parseSteps(const QString& lines)
{
    QList<Step> out;
    for (QString l : lines.split(QRegularExpression(QStringLiteral("[;\n]")), Qt::SkipEmptyParts)) {
        l = l.trimmed();
        if (l.isEmpty())
            continue;
        const QString word = l.section(u' ', 0, 0);
        const QString rest = l.section(u' ', 1);
        Step s;
        for (int k = 0; k < int(std::size(kKinds)); ++k)
            if (word == QLatin1String(kKinds[k]))
                s.kind = Step::Kind(k);
        switch (s.kind) {
        case Step::Type:
            s.target = rest.section(u' ', 0, 0);
            s.text = rest.section(u' ', 1);
            break;
        case Step::Rush:
            s.text = rest;
            break;
        case Step::Press:
        case Step::Elsewhere:
            s.target = rest.section(u' ', 0, 0);
            s.text = rest.section(u' ', 1);
            break;
        case Step::Answer:
            s.text = rest;
            break;
        default:
            s.target = rest;
        }
        out << s;
    }
    return out;
}

QString stepLines(const QList<Step>& steps)
{
    QStringList out;
    for (int i = 0; i < steps.size(); ++i)
        out << QStringLiteral("  %1. %2").arg(i + 1, 3).arg(steps[i].line());
    return out.join(u'\n');
}

// ---- the database ----

// Tables of the program's own keeping, which any step may write: the log of
// what the clerk did, the save tokens, the running totals (the audit checks
// them against the postings), the number series and the saves' lock rows.
bool bookkeepingTable(const QString& table)
{
    static const QRegularExpression re(QStringLiteral("^(activity_trn|login_trn|save_token|kovra_lock|trn_daytot|trn_montot|"
                                                      "trn_nos|cebp_nos|rep_.*|temp_.*|schema.*|.*tot)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(table).hasMatch();
}

namespace {

// A value as the walk compares it: dates as yyyy-MM-dd, numbers without
// group commas and trailing zeros, text trimmed in capitals.
QString normal(const QString& raw)
{
    QString t = raw.trimmed();
    // A date or time box left blank shows only its mask's separators.
    static const QRegularExpression maskOnly(QStringLiteral("^[/:.\\s-]*$"));
    if (maskOnly.match(t).hasMatch())
        return {};
    static const QRegularExpression dmy(QStringLiteral("^(\\d\\d)[/-](\\d\\d)[/-](\\d{4})$"));
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})-(\\d\\d)-(\\d\\d)(T.*)?$"));
    if (auto m = dmy.match(t); m.hasMatch())
        return QStringLiteral("%1-%2-%3").arg(m.captured(3), m.captured(2), m.captured(1));
    if (auto m = ymd.match(t); m.hasMatch())
        return QStringLiteral("%1-%2-%3").arg(m.captured(1), m.captured(2), m.captured(3));
    QString n = t;
    n.remove(u',');
    if (!n.isEmpty() && n != u"-" && n != u"." && n.contains(QRegularExpression(QStringLiteral("^-?\\d*\\.?\\d*$")))) {
        if (auto d = Decimal::parse(n))
            return d->toString();
    }
    return t.toUpper();
}

// A time of day as hh:mm:ss, blank parts 0; the text itself when it is none.
QString timeText(const QString& raw)
{
    const QString t = raw.trimmed().section(u'.', 0, 0).section(u'T', -1);
    const QStringList parts = t.split(u':');
    int hms[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool ok = parts[i].trimmed().isEmpty();
        if (!ok)
            hms[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return t.toUpper();
    }
    const QTime time(hms[0], hms[1], hms[2]);
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : t.toUpper();
}

QString storedText(const QVariant& v, Shown kind)
{
    if (kind == Shown::Time)
        return v.isNull() ? QString() : timeText(v.toString());
    if (v.isNull())
        return kind == Shown::Text || kind == Shown::Date || kind == Shown::Time ? QString() : QStringLiteral("0");
    switch (kind) {
    case Shown::Amount:
    case Shown::Quantity:
    case Shown::Rate:
        return Decimal::fromDb(v).toString();
    case Shown::Date:
        return toDate(v).toString(QStringLiteral("yyyy-MM-dd"));
    case Shown::Rounded:
        return normal(v.toString());
    default:
        return normal(v.toString());
    }
}

QString shownValue(const QString& text, Shown kind)
{
    if (kind == Shown::Rounded) {
        const auto d = Decimal::parse(QString(text).remove(u',').trimmed());
        return d ? d->round(0, Rounding::HalfEven).toString() : QStringLiteral("0");
    }
    if (kind == Shown::Time) {
        static const QRegularExpression maskOnly(QStringLiteral("^[:.\\s]*$"));
        return maskOnly.match(text).hasMatch() ? QString() : timeText(text);
    }
    const QString n = normal(text);
    if (kind != Shown::Text && kind != Shown::Date && kind != Shown::Time && n.isEmpty())
        return QStringLiteral("0");
    return n;
}

// A stored value is what its box showed; a box shown blank may store the
// value the description names for none given.
bool showsAsStored(const ShownColumn& f, const QString& stored, const QString& shown)
{
    return stored == shown || (shown.isEmpty() && !f.blank.isEmpty() && stored == shownValue(f.blank, f.kind));
}

QString rowText(const QSqlQuery& q, int from)
{
    QStringList f;
    const int n = q.record().count();
    for (int i = from; i < n; ++i)
        f << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
    return f.join(u'|');
}

}  // namespace

QStringList companyTables()
{
    QStringList out;
    const QString sql = Cn().backend() == Backend::SQLite
                            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
                            : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                             "current_schema() AND table_type = 'BASE TABLE'");
    QSqlQuery q = Cn().exec(sql);
    while (q.next())
        out << q.value(0).toString();
    out.sort(Qt::CaseInsensitive);
    return out;
}

Snapshot snapshotTables(const QStringList& tables, const QMap<QString, QString>& owners)
{
    Snapshot out;
    for (const QString& t : tables) {
        QString owner;
        for (auto it = owners.begin(); it != owners.end(); ++it)
            if (it.key().compare(t, Qt::CaseInsensitive) == 0)
                owner = it.value();
        TableRows rows;
        QSqlQuery q = Cn().exec(owner.isEmpty() ? QStringLiteral("SELECT * FROM %1").arg(t)
                                                : QStringLiteral("SELECT (%1), %2.* FROM %2").arg(owner, t));
        const int from = owner.isEmpty() ? 0 : 1;
        const QSqlRecord rec = q.record();
        for (int i = from; i < rec.count(); ++i)
            rows.columns << rec.fieldName(i);
        while (q.next()) {
            QVariantList v;
            for (int i = from; i < rec.count(); ++i)
                v << q.value(i);
            rows.values << v;
            rows.text << rowText(q, from);
            if (!owner.isEmpty())
                rows.owners << normal(q.value(0).toString());
        }
        out[t.toLower()] = std::move(rows);
    }
    return out;
}

namespace {

// The rows of `before` and `after` that differ: (table, row text, owner).
struct Changed {
    QString table, row, owner;
    bool added;
    QVariantList values = {};
};
std::vector<Changed> changes(const Snapshot& before, const Snapshot& after)
{
    std::vector<Changed> out;
    for (const auto& [table, a] : after) {
        const auto it = before.find(table);
        if (it == before.end())
            continue;
        const TableRows& b = it->second;
        if (a.text == b.text)
            continue;
        std::multiset<QString> was(b.text.begin(), b.text.end());
        std::multiset<QString> now(a.text.begin(), a.text.end());
        for (int i = 0; i < b.text.size(); ++i)
            if (auto f = now.find(b.text[i]); f != now.end())
                now.erase(f);
            else
                out.push_back({table, b.text[i], b.owners.value(i), false, b.values.value(i)});
        for (int i = 0; i < a.text.size(); ++i)
            if (auto f = was.find(a.text[i]); f != was.end())
                was.erase(f);
            else
                out.push_back({table, a.text[i], a.owners.value(i), true, a.values.value(i)});
    }
    return out;
}

void putBackOnce(const Snapshot& to);

}  // namespace

void putBack(const Snapshot& to)
{
    // Twice: the postings' triggers move the running totals put back before them.
    for (int pass = 0; pass < 2; ++pass)
        putBackOnce(to);
}

namespace {

void putBackOnce(const Snapshot& to)
{
    const Snapshot now = snapshotTables([&] {
        QStringList t;
        for (const auto& [name, rows] : to)
            t << name;
        return t;
    }());
    // Put back as another workstation would: not the window's own write.
    const shown::OtherWriter other(Cn());
    WriteTransaction tx(Cn());
    for (const auto& [table, rows] : to) {
        if (now.at(table).text == rows.text)
            continue;
        Cn().exec(QStringLiteral("DELETE FROM %1").arg(table));
        if (rows.values.isEmpty())
            continue;
        QStringList marks;
        for (int i = 0; i < rows.columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, rows.columns.join(u','), marks.join(u','));
        for (const QVariantList& v : rows.values)
            Cn().exec(sql, v);
    }
    tx.commit();
}

}  // namespace

// ---- one pass ----

namespace {

// Moves whenever a row of the company may have been written, by this
// connection or another: SQLite's changes on this connection and its data
// version (another's commits); PostgreSQL's write-ahead log position. A step
// that leaves it where it was wrote nothing, and the walk need not read
// every table again.
QString changeMark()
{
    QSqlQuery q = Cn().exec(Cn().backend() == Backend::SQLite
                                ? QStringLiteral("SELECT total_changes()")
                                : QStringLiteral("SELECT pg_current_wal_insert_lsn()::text"));
    QString mark = q.next() ? q.value(0).toString() : QString();
    if (Cn().backend() == Backend::SQLite) {
        QSqlQuery v = Cn().exec(QStringLiteral("PRAGMA data_version"));
        mark += u'/' + (v.next() ? v.value(0).toString() : QString());
    }
    return mark;
}

}  // namespace

namespace {

QString fieldName(const ShownColumn& f)
{
    return f.col >= 0 ? QStringLiteral("%1[0,%2]").arg(f.widget).arg(f.col) : f.widget;
}

}  // namespace

namespace {

// What a window says when it did what was asked, and when it refused.
const QRegularExpression& saysDone()
{
    // "could not be saved", "Nothing was saved." tell a refusal, and so does
    // a message that ends so whatever it says first ("MEENA AGENCIES was
    // deleted on another workstation: nothing was saved.").
    static const QRegularExpression re(QStringLiteral("^(?!.*nothing (of this )?was )(?:.*(succes|(?<!not |not be )"
                                                      "(saved|deleted|modified|updated))|ok$)"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}
const QRegularExpression& saysRefused()
{
    static const QRegularExpression re(
        QStringLiteral("invalid|^enter|select|not |cannot|can't|already|exceed|must|no record|wrong|refused|too large|processed up to|"
                       "nothing (of this )?was "),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

}  // namespace

class ClerkWalk::Run {
public:
    Run(ClerkWalk& walk, quint64 seed)
        : w_(walk), d_(walk.d_), rng_(seed), probe_(walk.d_, walk.second_, walk.prompt_, walk.tables_)
    {
    }

    WalkPass go(const QList<Step>& fixed, int randomSteps, int checkSteps = 0);

private:
    // The window's widgets a step may reach.
    QList<QWidget*> boxes() const;
    QList<QTableWidget*> grids() const;
    QList<QAbstractButton*> buttons() const;
    QTableWidget* openList() const;
    QWidget* named(const QString& name) const;
    QWidget* target(const QString& name, QRect* cell) const;

    Step draw();
    QString drawText();
    QList<Step> drawTask();
    // What a task's text becomes once its alternatives and placeholders
    // are drawn; steered (`toward`), toward a box, its value and sound values.
    struct Toward {
        QString box;    // a box, or a grid
        int col = -1;   // the grid's column
        QString value;  // the box's value of its fixed set, if any
        // A change of a stored record: the value typed into the box is one
        // other than the box shows when the step comes (`@other`).
        bool change = false;
    };
    QList<Step> drawn(QString text, const QString& line, const Toward* toward);
    // A task that types a box (a value, a grid's column) the walk has not
    // yet typed and saved in a mode, in that mode; none when every one is
    // covered or tried enough.
    QList<Step> coverTask(const WalkPass& pass, QString* what);
    // `renames`: for each key box, a stored record opened and renamed to a
    // key no record holds, saved (drawn by the coverage tasks alone).
    QList<WalkDescription::Task> ownTasks(QList<WalkDescription::Task>* checks = nullptr,
                                          QList<WalkDescription::Task>* renames = nullptr) const;
    // A drawn `type BOX @other(a~b~c)` made a value the box does not show.
    Step otherThanShown(Step s);
    QString freshKey();
    QString freshKeyFor(const QString& box);
    Shown keyKind(const QString& box) const;
    QStringList weighted(const QStringList& entries, const std::function<QString(const QString&)>& nameOf = {}) const;
    void perform(const Step& s);
    void typeKeys(QWidget* into, const QString& text);
    void focusInside();
    void tidy();
    void notePickedRow();
    void notePickedCell(const QString& text);

    // What the window shows: its key, its boxes, its lines.
    struct View {
        QString key;
        QMap<QString, QString> fields;  // widget -> shown value (normal)
        QMap<QString, QString> follows; // widget -> what the box it follows showed
        QList<QStringList> lines;       // per grid row: line key, then each line field
        QSet<QString> blankFigures;     // figure boxes showing nothing at all
    };
    View view() const;
    QString widgetText(const QString& name) const;
    // The stored document the view shows; of several alike, the one whose
    // id is a cell of the list row picked (`picked`).
    QString showsStored(const View& v, const QStringList& picked = {}) const;
    // Of the documents `ids` that show alike, the one whose stored lines
    // are the lines the view shows (empty: none, or several).
    QString linesShowing(const QStringList& ids, const View& v) const;
    QList<QStringList> storedLines(const QString& doc) const;
    bool showsNothing(const View& v) const;
    QStringList idsUnder(const QString& key) const;
    QStringList chosen(const View& v) const;
    QString idSql() const { return d_.id.isEmpty() ? d_.keySql : d_.id; }

    std::optional<WalkBreach> check(const Snapshot& before, const Snapshot& after, const View& shown,
                                    const QStringList& said, WalkPass& pass, bool silentSave);
    std::optional<WalkBreach> shownStored(const std::vector<Changed>& ch, const View& shown, bool saidDone);
    // `holding`: per stand-in, the ids of the rows that hold its condition.
    std::optional<QString> standInFor(const QSqlQuery& row, const std::vector<Changed>& ch, const View& shown,
                                      const std::vector<std::set<QString>>& holding) const;
    std::optional<WalkBreach> storedSomewhere(const View& shown);
    std::optional<WalkBreach> linesAsShown(const std::vector<Changed>& ch, const View& shown);
    std::optional<WalkBreach> linesMoved(const std::vector<Changed>& ch, const Snapshot& after) const;
    std::optional<WalkBreach> openedAsStored(const View& now) const;
    QString ownerOf(const QString& table) const;
    QStringList storedShowing(const View& v) const;
    bool savesButton(const QString& name) const;
    bool skipped(Check c, WalkPass& pass);
    std::optional<WalkBreach> columnsAccounted(const std::vector<Changed>& ch, const Snapshot& after, WalkPass& pass);
    bool shownColumn(const QString& table, const QString& column) const;
    bool ruledColumn(const QString& table, const QString& column) const;
    std::set<size_t> carriedOn(const std::vector<Changed>& ch, const Snapshot& before) const;

    // Another workstation's change to the document shown, made by a step
    // "elsewhere" and not yet seen by the window (read again, or another
    // document loaded).
    struct OtherChange {
        QString doc;           // the document's id, normal
        bool deleted = false;  // the document deleted; else one column changed
        QString what;          // as the report tells it
        bool line = false;     // a column of one of its lines
    };
    QString elsewhere(const Step& s);
    QString shownDocument() const;
    bool storedId(const QString& id) const;
    std::optional<WalkBreach> otherKept(const std::vector<Changed>& ch, const Snapshot& before, const QStringList& said,
                                        bool picked, WalkPass& pass);
    std::optional<WalkBreach> typedOver(const std::vector<Changed>& ch, const Snapshot& before, const View& shown);
    // A key the window took, stored meanwhile by another workstation.
    struct TakenKey {
        QString ids;          // the description's SQL listing the records under the key, "?" for each box
        QVariantList binds;   // the key as the window showed it
        QStringList others;   // the ids of the record the other workstation stored
        QString what;         // as the report tells it
    };
    QString takeKey(const Step& s);
    QString boundSql(const QString& sql, QVariantList* binds) const;
    QStringList idsOfKey(Connection& c, const TakenKey& k) const;
    std::optional<WalkBreach> takenKept(const std::vector<Changed>& ch, const QStringList& said, WalkPass& pass);
    // A record the window picked, deleted or moved on another workstation:
    // its code, which no record may have for a row to hold it.
    struct DroppedRecord {
        QVariant code;
        QStringList holders;  // "Table.Column"
        QString exists;       // SQL counting the records under the code
        QString what;         // as the report tells it
    };
    QString dropPicked(const Step& s);
    std::optional<WalkBreach> droppedKept(const std::vector<Changed>& ch, const Snapshot& after, const QStringList& said,
                                          WalkPass& pass);
    bool whole(Connection& c) const;
    std::optional<WalkBreach> rulesBreak(Connection& c) const;
    std::optional<WalkBreach> postingsFollow(Connection& c) const;
    bool stepOn(Check c) const;
    QStringList storedKeys() const;

    ClerkWalk& w_;
    const WalkDescription& d_;
    QRandomGenerator rng_;
    WalkEngineProbe probe_;  // the other workstation's saves with no window in front
    QPointer<QWidget> screen_;
    QString loaded_;  // the id of the document the window loaded, normal; empty: none
    QString loadedKey_;  // the key the window showed when it loaded it
    bool answer_ = true;
    QStringList idsBefore_;  // the documents under the key shown, before the step
    QStringList pickedIds_;  // the cells of the list row picked in this step, and the ids they name
    QStringList pickedCells_;  // the cells of that row alone
    QStringList chosenIds_;  // the documents the condition shown chose, before the step
    int pressesInStep_ = 0;  // buttons a rushed text pressed (its blanks and its Enter on a button)
    bool savePressed_ = false;  // the step pressed a button that saves
    // What the window showed when a rushed text's Enter fired (the text
    // typed, no button pressed by it yet): the step's action is that Enter.
    std::optional<View> beforeEnter_;
    // What the window showed at the first message after a question the
    // step asked (a Save whose box's pending Enter asks, and whose Yes
    // fills other boxes): the answer's work is done, the save's message
    // shows over what it stored. Taken while the key stays as it was.
    std::optional<View> afterAnswer_;
    // What the window showed as a save button fired (its last pressed
    // signal before the step's first message): a box typed and not entered
    // is taken by then as Enter takes it (a pending date filling its month
    // and year, a reading working out its cost), so the save goes on with
    // that.
    std::optional<View> atPress_;
    QList<Step> queued_;     // the rest of the task drawn
    bool checkPhase_ = false;  // the walk's last steps: another workstation's, the key box typed over
    std::optional<OtherChange> other_;
    std::optional<TakenKey> taken_;
    QList<DroppedRecord> dropped_;
    QStringList typedSinceSave_;  // the described boxes typed into since the last save
    // The document as stored when the window last read or wrote it (loaded,
    // picked or saved): a change counts a box for coverage only when the
    // save stored another value than this one (a value typed over itself
    // reaches nothing a save could lose).
    std::optional<View> storedView_;
    bool differsFromStored(const QString& box, const View& saved) const;
    QString listFor_;  // the box the focus was in when the list open now opened
    bool deleting_ = false;  // the last button pressed was a Delete: its list picks what to delete
    QList<int> onceTaken_;  // the tasks to be taken once, taken
    QList<int> lastOnceTaken_;  // and those of the last steps
    QString typedBox(const Step& s) const;
    QString focusBox() const;
    void noteBoxes(WalkPass& pass) const;
    int fresh_ = 0;          // new keys drawn so far
    QMap<QString, int> coverTries_;  // the tasks drawn so far for each box not covered
};

QWidget* ClerkWalk::Run::named(const QString& name) const
{
    if (!screen_)
        return nullptr;
    for (QWidget* w : screen_->findChildren<QWidget*>(name))
        if (w->isVisible() || qobject_cast<QTableWidget*>(w))
            return w;
    return screen_->findChild<QWidget*>(name);
}

QList<QWidget*> ClerkWalk::Run::boxes() const
{
    QList<QWidget*> out;
    if (!screen_)
        return out;
    for (QWidget* w : screen_->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->objectName().isEmpty())
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!e->isReadOnly())
                out << w;
        } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            out << w;
        }
    }
    return out;
}

QList<QTableWidget*> ClerkWalk::Run::grids() const
{
    QList<QTableWidget*> out;
    if (!screen_)
        return out;
    for (QTableWidget* g : screen_->findChildren<QTableWidget*>())
        if (g->isVisible() && g->isEnabled() && !g->objectName().isEmpty() && g->rowCount() > 0)
            out << g;
    return out;
}

QList<QAbstractButton*> ClerkWalk::Run::buttons() const
{
    static const QRegularExpression closes(QStringLiteral("close|exit|quit|cancel"), QRegularExpression::CaseInsensitiveOption);
    QList<QAbstractButton*> out;
    if (!screen_)
        return out;
    // A greyed button is pressed too: a click that does nothing is a step.
    for (QAbstractButton* b : screen_->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->objectName().isEmpty() &&
            !QString(b->text()).remove(u'&').contains(closes) && !b->objectName().contains(closes))
            out << b;
    return out;
}

QTableWidget* ClerkWalk::Run::openList() const
{
    if (!screen_)
        return nullptr;
    for (QTableWidget* g : screen_->findChildren<QTableWidget*>())
        if (g->objectName() == u"MsfList" && g->isVisible() && g->rowCount() > 0)
            return g;
    return nullptr;
}

QWidget* ClerkWalk::Run::target(const QString& name, QRect* cell) const
{
    static const QRegularExpression gridCell(QStringLiteral("^(\\w+)\\[(\\d+),(\\d+)\\]$"));
    if (auto m = gridCell.match(name); m.hasMatch()) {
        auto* g = qobject_cast<QTableWidget*>(named(m.captured(1)));
        const int r = m.captured(2).toInt(), c = m.captured(3).toInt();
        if (!g || !g->isVisible() || r >= g->rowCount() || c >= g->columnCount() || g->isColumnHidden(c))
            return nullptr;
        *cell = g->visualRect(g->model()->index(r, c));
        if (!g->viewport()->rect().intersects(*cell))
            return nullptr;
        return g->viewport();
    }
    QWidget* w = named(name);
    return w && w->isVisible() && w->isEnabled() ? w : nullptr;
}

QString ClerkWalk::Run::drawText()
{
    static const char* const digits[] = {"250", "12620", "1500", "45", "3000", "12400", "7"};
    static const char* const decimals[] = {"50.009", "5.009", "12.345", "0.001"};
    static const char* const letters[] = {"ABC", "XY Z", "KUMAR "};
    static const char* const dates[] = {"15062026", "01011980", "31022026", "99999999", "15/06/2026", "01042026"};
    static const char* const names[] = {"RAV", "STATE BANK", "CANARA", "HDFC BANK", "T2", "MEENA", "TOOLS", "CASH"};
    if (!d_.texts.isEmpty() && rng_.bounded(qMax(1, d_.textsOneIn)) == 0)
        return d_.texts[rng_.bounded(int(d_.texts.size()))];
    switch (rng_.bounded(5)) {
    case 0: return QString::fromLatin1(digits[rng_.bounded(int(std::size(digits)))]);
    case 1: return QString::fromLatin1(decimals[rng_.bounded(int(std::size(decimals)))]);
    case 2: return QString::fromLatin1(letters[rng_.bounded(int(std::size(letters)))]);
    case 3: return QString::fromLatin1(dates[rng_.bounded(int(std::size(dates)))]);
    default: return QString::fromLatin1(names[rng_.bounded(int(std::size(names)))]);
    }
}

// `entries` each as often as the description's weight for its name asks.
QStringList ClerkWalk::Run::weighted(const QStringList& entries, const std::function<QString(const QString&)>& nameOf) const
{
    if (d_.weights.isEmpty())
        return entries;
    QStringList out;
    for (const QString& e : entries)
        for (int n = d_.weights.value(nameOf ? nameOf(e) : e, 1); n > 0; --n)
            out << e;
    return out;
}

Step ClerkWalk::Run::draw()
{
    if (queued_.isEmpty() && rng_.bounded(qMax(1, d_.tasksOneIn)) == 0)
        queued_ = drawTask();
    if (!queued_.isEmpty())
        return otherThanShown(queued_.takeFirst());
    Step s;
    // Now and then, while a document is shown, another workstation changes it.
    if (checkPhase_ && w_.second_ && !d_.table.isEmpty() && !loaded_.isEmpty() && stepOn(Check::Elsewhere) && rng_.bounded(40) == 0) {
        s.kind = Step::Elsewhere;
        s.target = rng_.bounded(4) == 0 ? QStringLiteral("delete") : QStringLiteral("change");
        s.text = QString::number(rng_.bounded(1000));
        return s;
    }
    // The usual mix of steps out of 100, each kind's share multiplied by the
    // description's weight for it.
    static const std::pair<const char*, int> kinds[] = {{"type", 22}, {"rush", 16}, {"key", 16},  {"click", 6},
                                                        {"pick", 10}, {"press", 26}, {"answer", 4}};
    int total = 0;
    for (const auto& [name, share] : kinds)
        total += share * d_.weights.value(QString::fromLatin1(name), 1);
    int r = int(rng_.bounded(qMax(1, total)));
    QString kind = QStringLiteral("answer");
    for (const auto& [name, share] : kinds) {
        const int n = share * d_.weights.value(QString::fromLatin1(name), 1);
        if (r < n) {
            kind = QString::fromLatin1(name);
            break;
        }
        r -= n;
    }
    const auto anyBox = [&]() -> QString {
        QStringList t;
        for (QWidget* b : boxes())
            t << b->objectName();
        for (QTableWidget* g : grids()) {
            if (g->objectName() == u"MsfList")
                continue;
            for (int row = 0; row < qMin(3, g->rowCount()); ++row)
                for (int c = 0; c < g->columnCount(); ++c)
                    if (!g->isColumnHidden(c))
                        t << QStringLiteral("%1[%2,%3]").arg(g->objectName()).arg(row).arg(c);
        }
        t = weighted(t, [](const QString& e) { return e.section(u'[', 0, 0); });
        return t.isEmpty() ? QStringLiteral("-") : t[rng_.bounded(int(t.size()))];
    };
    if (kind == u"type") {
        s.kind = Step::Type;
        s.target = rng_.bounded(2) ? QStringLiteral("-") : anyBox();
        s.text = drawText();
    } else if (kind == u"rush") {
        s.kind = Step::Rush;
        s.text = drawText();
    } else if (kind == u"key") {
        s.kind = Step::Key;
        static const QStringList keys{QStringLiteral("Enter"), QStringLiteral("Enter"), QStringLiteral("Enter"),
                                      QStringLiteral("Enter"), QStringLiteral("Tab"),   QStringLiteral("Tab"),
                                      QStringLiteral("Up"),    QStringLiteral("Down"),  QStringLiteral("Left"),
                                      QStringLiteral("Right"), QStringLiteral("Esc"),   QStringLiteral("Esc"),
                                      QStringLiteral("F1"),    QStringLiteral("Space"), QStringLiteral("Backtab")};
        // A key the usual mix leaves out (F8) is taken as often as the window's weight for it says.
        QStringList k = weighted(keys);
        for (const auto& [name, key] : kKeys)
            if (!keys.contains(QLatin1String(name)))
                for (int n = d_.weights.value(QLatin1String(name), 0); n > 0; --n)
                    k << QLatin1String(name);
        s.target = k[rng_.bounded(int(k.size()))];
    } else if (kind == u"click") {
        s.kind = Step::Click;
        s.target = anyBox();
    } else if (kind == u"pick") {
        if (QTableWidget* l = openList()) {
            s.kind = Step::Pick;
            s.target = QString::number(rng_.bounded(qMax(1, l->rowCount())));
        } else {
            s.kind = Step::Key;
            s.target = QStringLiteral("F1");
        }
    } else if (kind == u"press") {
        const QList<QAbstractButton*> b = buttons();
        if (b.isEmpty()) {
            s.kind = Step::Key;
            s.target = QStringLiteral("Enter");
        } else {
            // Save is pressed three times as often as any other button: the
            // walk is after what the window stores.
            QStringList names;
            for (QAbstractButton* one : b) {
                names << one->objectName();
                if (one->objectName().contains(QLatin1String("Save"), Qt::CaseInsensitive))
                    names << one->objectName() << one->objectName();
            }
            names = weighted(names);
            s.kind = Step::Press;
            s.target = names[rng_.bounded(int(names.size()))];
            static const char* const how[] = {"click", "click", "alt", "alt", "enter", "space"};
            s.text = QString::fromLatin1(how[rng_.bounded(int(std::size(how)))]);
        }
    } else {
        s.kind = Step::Answer;
        s.text = rng_.bounded(2) ? QStringLiteral("yes") : QStringLiteral("no");
    }
    return s;
}

// A key no stored document holds yet: letters, a blank and digits, so that
// a box taking only letters or only digits keeps a new one too.
QString ClerkWalk::Run::freshKey()
{
    static const char* const names[] = {"SRI", "NEW", "GOPAL", "LAKSHMI", "RAO", "VENKAT"};
    const int n = fresh_++;
    return QStringLiteral("%1 %2%3 %4")
        .arg(QString::fromLatin1(names[rng_.bounded(int(std::size(names)))]))
        .arg(QChar(u'A' + (n / 26) % 26))
        .arg(QChar(u'A' + n % 26))
        .arg(700 + n);
}

// The kind of value a key box takes: a date (a date box: its mask or its
// description), a whole number (a box whose validator refuses letters), or
// a name.
Shown ClerkWalk::Run::keyKind(const QString& box) const
{
    for (const ShownColumn& f : d_.fields)
        if (f.widget == box && f.col < 0 && (f.kind == Shown::Date || f.kind == Shown::Whole))
            return f.kind;
    if (auto* e = qobject_cast<QLineEdit*>(named(box))) {
        if (e->inputMask().contains(u'/'))
            return Shown::Date;
        if (const QValidator* v = e->validator()) {
            QString probe = QStringLiteral("NEW");
            int at = 0;
            if (v->validate(probe, at) == QValidator::Invalid)
                return Shown::Whole;
        }
    }
    return Shown::Text;
}

// A key of the box's own kind that no stored record holds: a date of the
// year after the stored ones' days (as the clerk types it), a number, or a
// name (freshKey).
QString ClerkWalk::Run::freshKeyFor(const QString& box)
{
    const Shown kind = keyKind(box);
    if (kind == Shown::Text)
        return freshKey();
    const QStringList stored = storedKeys();
    const int n = fresh_++;
    if (kind == Shown::Date) {
        for (QDate day = QDate(2026, 7, 1).addDays(3 * n);; day = day.addDays(1))
            if (const QString t = day.toString(QStringLiteral("ddMMyyyy")); !stored.contains(t))
                return t;
    }
    for (int number = 7000 + n;; number += 100)
        if (!stored.contains(QString::number(number)))
            return QString::number(number);
}

// A task's `type BOX @other(a~b~c)`, as the step comes: the first of the
// values whose text the box does not show now, else the value shown made
// another of its kind (a figure one on, a date a day on, another of a fixed
// set, a text's last letter changed). The step is kept as typed, so a
// report replays it as it stands.
Step ClerkWalk::Run::otherThanShown(Step s)
{
    if (s.kind != Step::Type || !s.text.startsWith(QLatin1String("@other(")) || !s.text.endsWith(u')'))
        return s;
    const QStringList values = s.text.mid(7, s.text.size() - 8).split(u'~');
    const ShownColumn* f = nullptr;
    for (const ShownColumn& c : d_.fields)
        if (c.widget == s.target && c.col < 0)
            f = &c;
    const Shown kind = f ? f->kind : keyKind(s.target);
    // A date as the clerk types it (ddmmyyyy) compared as the box shows it.
    const auto asShown = [&](const QString& t) {
        static const QRegularExpression typedDate(QStringLiteral("^(\\d\\d)(\\d\\d)(\\d{4})$"));
        if (const auto m = typedDate.match(t.trimmed()); kind == Shown::Date && m.hasMatch())
            return normal(QStringLiteral("%1/%2/%3").arg(m.captured(1), m.captured(2), m.captured(3)));
        return normal(t);
    };
    const QString shown = widgetText(s.target);
    for (const QString& v : values)
        if (asShown(v) != normal(shown)) {
            s.text = v;
            return s;
        }
    if (f && !f->values.isEmpty()) {
        for (const QString& v : f->values)
            if (normal(v) != normal(shown)) {
                s.text = v;
                return s;
            }
    }
    if (kind == Shown::Date) {
        const QDate day = QDate::fromString(normal(shown), QStringLiteral("yyyy-MM-dd"));
        s.text = (day.isValid() ? day.addDays(1) : QDate(2026, 6, 16)).toString(QStringLiteral("ddMMyyyy"));
    } else if (const auto n = Decimal::parse(normal(shown)); n && kind != Shown::Text) {
        s.text = (*n + Decimal(1)).toString();
    } else if (static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$")); digits.match(shown.trimmed()).hasMatch()) {
        // A number kept as text (a year): the next one, as long as it was.
        s.text = QString::number(shown.trimmed().toLongLong() + 1).rightJustified(int(shown.trimmed().size()), u'0');
    } else if (kind != Shown::Text) {
        s.text = QStringLiteral("1");
    } else {
        QString t = shown.trimmed().toUpper();
        if (t.isEmpty())
            t = QStringLiteral("Z");
        else
            t[t.size() - 1] = t.back() == u'Z' ? u'Y' : u'Z';
        s.text = t;
    }
    return s;
}

// The walk's own tasks for a window that shows a document: a new one with
// its key and boxes filled (and one to four lines of its grid), a stored
// one picked and one box changed, a deletion. Its buttons are found by
// their names; a box or button the window does not have is a step that
// does nothing.
QList<WalkDescription::Task> ClerkWalk::Run::ownTasks(QList<WalkDescription::Task>* checks, QList<WalkDescription::Task>* renames) const
{
    QList<WalkDescription::Task> none;
    QList<WalkDescription::Task>& check = checks ? *checks : none;
    QList<WalkDescription::Task> out;
    if (!screen_)
        return out;
    const auto button = [&](const char* pattern) {
        const QRegularExpression re(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption);
        for (QAbstractButton* b : screen_->findChildren<QAbstractButton*>())
            if (b->isVisible() && re.match(b->objectName()).hasMatch())
                return b->objectName();
        return QString();
    };
    const QString add = button("^cmd(add|new)$"), modify = button("^cmd(modify|edit|change)$"),
                  remove = button("^cmd(delete|del)$"), save = button("^cmd(save|update|updt|ok|apply|confirm)$");
    // The seed steps again, from a new document: a save that works.
    if (d_.ownTasks && !d_.seedSteps.isEmpty())
        out << WalkDescription::Task{(add.isEmpty() ? QStringLiteral("key Esc; ") : QStringLiteral("press %1 click; ").arg(add)) +
                                     (d_.seedAgain.isEmpty() ? d_.seedSteps : d_.seedAgain)};
    // A key that must be unique, taken by the window (typed and entered)
    // and stored meanwhile by another workstation, then saved: once, at the
    // first draws of the last steps. The description's own steps, or the
    // walk's new record with the key entered (below).
    const auto taken = [&](const QString& steps, const QString& line) {
        WalkDescription::Task task{steps, line};
        task.last = true;
        task.once = true;
        check << task;
    };
    const bool takes = w_.second_ && stepOn(Check::Taken);
    for (int i = 0; takes && i < d_.unique.size(); ++i)
        if (!d_.unique[i].steps.isEmpty())
            taken(QString(d_.unique[i].steps).replace(QLatin1String("elsewhere take"), QStringLiteral("elsewhere take %1").arg(i)), {});
    if (save.isEmpty() || d_.table.isEmpty())
        return out;
    const auto value = [](Shown kind) {
        switch (kind) {
        // One time in four (or so) what the walk types anywhere: letters,
        // too many decimals, a bad date.
        case Shown::Amount: return QStringLiteral("{250|1500|12.5|3000|45.75|@any|@any}");
        case Shown::Quantity: return QStringLiteral("{3|2.5|10|1.25|@any}");
        case Shown::Rate: return QStringLiteral("{45|12.75|100|8.5|@any}");
        case Shown::Whole: return QStringLiteral("{7|12|250|3|@any}");
        case Shown::Date: return QStringLiteral("{15062026|20062026|01072026|15/06/2026|@any}");
        case Shown::Time: return QStringLiteral("{1030|0945|14:15|@any}");
        default: return QStringLiteral("{@text|@text|GOPAL|MAIN ROAD|9845012345|@any}");
        }
    };
    // A box of a fixed set of values takes one of them.
    const auto valueOf = [&](const ShownColumn& f) {
        return f.values.isEmpty() ? value(f.kind) : u'{' + f.values.join(u'|') + u'}';
    };
    // A box the clerk types into: not a figure the window works out.
    const auto typable = [&](const ShownColumn& f) {
        QWidget* w = named(f.widget);
        auto* e = qobject_cast<QLineEdit*>(w);
        return f.col < 0 && !d_.key.contains(f.widget) && !ruledColumn(d_.table.toLower(), f.sql) &&
               ((e && !e->isReadOnly()) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w));
    };
    const QString saveIt = QStringLiteral("press %1 {click|click|alt|space}").arg(save);
    // A new one.
    QStringList steps{QStringLiteral("answer {yes|no}")};
    if (!add.isEmpty())
        steps << QStringLiteral("press %1 {click|alt}").arg(add);
    for (const QString& k : d_.key)
        steps << QStringLiteral("type %1 @key(%1)").arg(k);
    for (const ShownColumn& f : d_.fields)
        if (typable(f))
            steps << QStringLiteral("type %1 %2").arg(f.widget, valueOf(f));
    QString line;
    if (!d_.grid.isEmpty()) {
        QStringList cells;
        for (const ShownColumn& f : d_.lineFields)
            if (f.col >= 0)
                cells << QStringLiteral("type %1[@row,%2] %3; key Enter").arg(d_.grid).arg(f.col).arg(valueOf(f));
        line = cells.join(QStringLiteral("; "));
        if (!line.isEmpty())
            steps << QStringLiteral("@lines");
    }
    steps << saveIt;
    if (d_.ownTasks)
        out << WalkDescription::Task{steps.join(QStringLiteral("; ")), line};
    // A stored one picked, one box changed.
    const QString open = modify.isEmpty() ? (d_.key.isEmpty() ? QString() : QStringLiteral("click %1; key F1").arg(d_.key.first()))
                                          : QStringLiteral("press %1 {click|alt}").arg(modify);
    QStringList change;
    for (const ShownColumn& f : d_.fields)
        if (typable(f))
            change << QStringLiteral("type %1 %2").arg(f.widget, valueOf(f));
    // A record whose one box is its key (a category's name) is changed by
    // a new name typed over it.
    if (auto* e = d_.key.size() == 1 ? qobject_cast<QLineEdit*>(named(d_.key.first())) : nullptr;
        change.isEmpty() && e && !e->isReadOnly() && !d_.keyProposed)
        change << QStringLiteral("type %1 @key(%1)").arg(d_.key.first());
    if (d_.ownTasks && !open.isEmpty() && !change.isEmpty()) {
        out << WalkDescription::Task{QStringLiteral("answer yes; %1; pick {0|1|2}; {%2}; %3").arg(open, change.join(u'|'), saveIt)};
        // Once, at the first draws: the first two records of the list (the
        // company's own, not the walk's) changed and saved, before any task
        // deletes one.
        WalkDescription::Task stored{QStringLiteral("answer yes; %1; pick 0; {%2}; %3; %1; pick 1; {%2}; %3")
                                         .arg(open, change.join(u'|'), saveIt)};
        stored.once = true;
        out << stored;
    }
    // Each key box renamed: a stored record opened, a key no record holds
    // typed over its own (entered or not), saved. A change reaches a key box
    // only so: its own key typed back reaches nothing a save could lose.
    if (renames && !open.isEmpty() && !d_.keyProposed)
        for (const QString& k : d_.key)
            if (auto* e = qobject_cast<QLineEdit*>(named(k)); e && !e->isReadOnly())
                *renames << WalkDescription::Task{
                    QStringLiteral("answer yes; %1; pick {0|1|2}; type %2 @key(%2); {|key Enter; }%3").arg(open, k, saveIt)};
    // Another workstation changes or deletes the document opened (or the
    // settings shown), then the clerk saves or deletes it.
    if (w_.second_ && stepOn(Check::Elsewhere)) {
        const QString opened = open.isEmpty() ? QString() : open + QStringLiteral("; pick {0|1|2}; ");
        check << WalkDescription::Task{QStringLiteral("answer yes; %1elsewhere {change|change|change|delete} @n; {%2|}; %3")
                                           .arg(opened, change.join(u'|'), saveIt)};
        // Once, at the first draws of the last steps: a save over another
        // workstation's change, whatever the draws after.
        WalkDescription::Task over{QStringLiteral("answer yes; %1elsewhere change @n; {%2|}; %3").arg(opened, change.join(u'|'), saveIt)};
        over.last = true;
        over.once = true;
        check << over;
        if (!remove.isEmpty() && !open.isEmpty())
            check << WalkDescription::Task{QStringLiteral("answer yes; %1elsewhere {change|delete} @n; press %2 {click|alt}; answer yes")
                                             .arg(opened, remove)};
    }
    // The key box typed over to name another record, stored or not, then
    // Delete or Save.
    // A key box that proposes a new document's key names the one loaded all the same.
    // The box takes a key of its own kind: another stored record's (two
    // draws in three) or one no record has, a date in a date box, a number
    // in a number box. A window whose Delete opens a list has the record
    // picked from that list one time in three, its key then typed over.
    if (d_.key.size() == 1 && !open.isEmpty() && stepOn(Check::TypedOver)) {
        const QString opened = remove.isEmpty() ? QStringLiteral("%1; pick {0|1|2}").arg(open)
                                                : QStringLiteral("{%1; pick {0|1|2}|%1; pick {0|1|2}|press %2 {click|alt}; pick {0|1|2}}")
                                                      .arg(open, remove);
        const QString typeOver = QStringLiteral("answer yes; %1; click %2; key SelectAll; type - {@stored|@stored|@key(%2)}; {|key Enter; }")
                                     .arg(opened, d_.key.first());
        check << WalkDescription::Task{typeOver + (remove.isEmpty() ? QStringLiteral("press %1 {click|alt}").arg(save)
                                                                    : QStringLiteral("{press %1 {click|alt}; press %2 {click|alt}|press %1 "
                                                                                     "{click|alt}|press %2 {click|alt}}").arg(remove, save))};
        // Once, at the first draws of the last steps: the typed-over key and
        // Delete (Save where there is none), whatever the draws after.
        WalkDescription::Task once{typeOver + QStringLiteral("press %1 {click|alt}").arg(remove.isEmpty() ? save : remove)};
        once.last = true;
        once.once = true;
        check << once;
    }
    for (int i = 0; takes && i < d_.unique.size(); ++i)
        if (d_.unique[i].steps.isEmpty()) {
            QStringList t = steps;
            int at = 0;
            for (int j = 0; j < t.size(); ++j)
                if (t[j].startsWith(QLatin1String("type ")) && t[j].contains(QLatin1String("@key(")))
                    at = j + 1;
            t.insert(at, QStringLiteral("key Enter; elsewhere take %1").arg(i));
            t[0] = QStringLiteral("answer yes");
            taken(t.join(QStringLiteral("; ")), line);
        }
    // A deletion: of the one picked from the list Delete opens, or of the one loaded.
    if (d_.ownTasks && !remove.isEmpty())
        out << WalkDescription::Task{open.isEmpty() ? QStringLiteral("answer yes; press %1 {click|alt}; pick {0|1|2}").arg(remove)
                                                    : QStringLiteral("answer yes; {%1; pick {0|1|2}; |}press %2 {click|alt}; pick {0|1|2}")
                                                          .arg(open, remove)};
    return out;
}

// One of the description's tasks or the walk's own, its alternatives drawn.
QList<Step> ClerkWalk::Run::drawTask()
{
    QList<WalkDescription::Task> all, checks;
    for (const WalkDescription::Task& t : d_.tasks)
        (t.last ? checks : all) << t;
    all += ownTasks(&checks);
    // The tasks of another workstation and the key box typed over take the
    // walk's last steps, after the window's own.
    if (checkPhase_ && !checks.isEmpty())
        all = checks;
    if (all.isEmpty())
        return {};
    // A task to be taken once (the boxes no other task types) is taken at
    // the walk's first draws, in its order, and not drawn again; one of the
    // last steps (a save over another workstation's change) at their first
    // draws.
    int pick = -1;
    QList<int>& taken = checkPhase_ ? lastOnceTaken_ : onceTaken_;
    for (int i = 0; i < all.size() && pick < 0; ++i)
        if (all[i].once && all[i].last == checkPhase_ && !taken.contains(i))
            pick = i;
    if (pick >= 0) {
        taken << pick;
    } else {
        QList<int> pool;
        for (int i = 0; i < all.size(); ++i)
            if (!all[i].once)
                pool << i;
        if (pool.isEmpty())
            return {};
        pick = pool[rng_.bounded(int(pool.size()))];
    }
    return drawn(all[pick].steps, all[pick].line, nullptr);
}

namespace {

// Whether steps (drawn or not) type into `box` (or click it to type), or
// into a cell of the grid `box`'s column `col` (any cell of it, when `col`
// is -1).
bool typesInto(const QString& text, const QString& box, int col)
{
    const QString b = QRegularExpression::escape(box);
    const QRegularExpression re(col >= 0 ? QStringLiteral("\\b%1\\[[^\\],]*,%2\\]").arg(b).arg(col)
                                         : QStringLiteral("\\b(?:type|click) %1(?![\\w\\[])").arg(b));
    return re.match(text).hasMatch();
}

}  // namespace

QList<Step> ClerkWalk::Run::drawn(QString text, const QString& line, const Toward* toward)
{
    if (text.contains(QLatin1String("@lines"))) {
        // Now and then a row is left empty between two lines.
        QStringList lines;
        for (int n = 0, row = 0, count = 1 + int(rng_.bounded(4)); n < count; ++n, ++row) {
            row += n > 0 && rng_.bounded(4) == 0;
            lines << QString(line).replace(QLatin1String("@row"), QString::number(row));
        }
        text.replace(QLatin1String("@lines"), lines.join(QStringLiteral("; ")));
    }
    // Innermost alternatives first, each drawn anew. Steered: of the
    // alternatives, those that type the box (its column), its value after
    // it, Yes to a question, and no text drawn at random where another
    // stands beside it.
    const auto keep = [](QStringList& one, const std::function<bool(const QString&)>& good) {
        QStringList kept;
        for (const QString& a : one)
            if (good(a))
                kept << a;
        if (!kept.isEmpty())
            one = kept;
    };
    static const QRegularExpression alternatives(QStringLiteral("\\{([^{}]*)\\}"));
    for (QRegularExpressionMatch m = alternatives.match(text); m.hasMatch(); m = alternatives.match(text)) {
        QStringList one = m.captured(1).split(u'|');
        if (toward) {
            const QString before = text.left(m.capturedStart());
            keep(one, [](const QString& a) { return !a.contains(QLatin1String("@any")); });
            if (before.endsWith(QLatin1String("answer ")))
                keep(one, [](const QString& a) { return a == u"yes"; });
            if (!toward->value.isEmpty() && before.endsWith(QStringLiteral("type %1 ").arg(toward->box)))
                keep(one, [&](const QString& a) { return a.compare(toward->value, Qt::CaseInsensitive) == 0; });
            keep(one, [&](const QString& a) { return typesInto(a, toward->box, toward->col); });
            if (toward->col >= 0)
                keep(one, [&](const QString& a) { return typesInto(a, toward->box, -1); });
            // On a change, the value drawn stands first and the others after
            // it, the one typed being the first the box does not show then.
            if (toward->change && toward->value.isEmpty() && toward->col < 0 && before.endsWith(QStringLiteral("type %1 ").arg(toward->box))) {
                const QString first = one.takeAt(rng_.bounded(int(one.size())));
                one.prepend(first);
                text.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("@other(%1)").arg(one.join(u'~')));
                continue;
            }
        }
        text.replace(m.capturedStart(), m.capturedLength(), one[rng_.bounded(int(one.size()))]);
    }
    // A value typed as it stands, on a change: another one when the box
    // shows it already.
    if (toward && toward->change && toward->value.isEmpty() && toward->col < 0) {
        const QRegularExpression literal(QStringLiteral("(\\btype %1 )(?!@other\\()([^;{}]+)").arg(QRegularExpression::escape(toward->box)));
        for (QRegularExpressionMatch m = literal.match(text); m.hasMatch(); m = literal.match(text, m.capturedEnd(1)))
            text.replace(m.capturedStart(2), m.capturedLength(2), QStringLiteral("@other(%1)").arg(m.captured(2).trimmed()));
    }
    while (text.contains(QLatin1String("@n")))
        text.replace(text.indexOf(QLatin1String("@n")), 2, QString::number(rng_.bounded(1000)));
    if (text.contains(QLatin1String("@stored"))) {
        const QStringList keys = storedKeys();
        while (text.contains(QLatin1String("@stored")))
            text.replace(text.indexOf(QLatin1String("@stored")), 7,
                         keys.isEmpty() ? freshKeyFor(d_.key.value(0)) : keys[rng_.bounded(int(keys.size()))]);
    }
    static const QRegularExpression keyOf(QStringLiteral("@key\\((\\w+)\\)"));
    for (QRegularExpressionMatch m = keyOf.match(text); m.hasMatch(); m = keyOf.match(text))
        text.replace(m.capturedStart(), m.capturedLength(), freshKeyFor(m.captured(1)));
    while (text.contains(QLatin1String("@key")))
        text.replace(text.indexOf(QLatin1String("@key")), 4, freshKey());
    while (text.contains(QLatin1String("@any")))
        text.replace(text.indexOf(QLatin1String("@any")), 4, drawText());
    while (text.contains(QLatin1String("@text")))
        text.replace(text.indexOf(QLatin1String("@text")), 5,
                     d_.texts.isEmpty() ? QStringLiteral("KUMAR") : d_.texts[rng_.bounded(int(d_.texts.size()))]);
    return parseSteps(text);
}

// A box the walk has not typed and then saved in a mode (its value of a
// fixed set, a grid's column), left to the end of the walk: one of the
// clerk's tasks that types it (the description's or the walk's own), its
// alternatives steered to type that box and that value, taken from a task
// of that mode where there is one (a new record's for "on Add", a stored
// one's picked for "on a change"). Each box a few times at most.
QList<Step> ClerkWalk::Run::coverTask(const WalkPass& pass, QString* what)
{
    constexpr int kTries = 3;
    static const QRegularExpression cell(QStringLiteral("^(\\w+)\\[(\\d+)\\]$"));
    static const QRegularExpression adds(QStringLiteral("press Cmd(?:Add|New)\\b|@key\\("), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression opens(QStringLiteral("press Cmd(?:Modify|Edit|Change)\\b|\\bpick\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<WalkDescription::Task> tasks, renames;
    for (const WalkDescription::Task& t : d_.tasks)
        if (!t.last)
            tasks << t;
    tasks += ownTasks(nullptr, &renames);
    // A key box's rename is a change, whatever its new key looks like.
    const int firstRename = int(tasks.size());
    tasks += renames;
    for (const QString& entry : uncovered(pass)) {
        int& tries = coverTries_[entry];
        if (tries >= kTries)
            continue;
        ++tries;
        const QString mode = entry.section(u' ', 1);
        const QString shown = entry.section(u' ', 0, 0);
        Toward toward{shown.section(u'=', 0, 0), -1, shown.contains(u'=') ? shown.section(u'=', 1) : QString(), mode == u"on a change"};
        if (const auto m = cell.match(toward.box); m.hasMatch())
            toward = {m.captured(1), m.captured(2).toInt(), {}, toward.change};
        QList<int> typing, inMode;
        for (int i = 0; i < tasks.size(); ++i) {
            const QString& t = tasks[i].steps;
            if (t.contains(QLatin1String("elsewhere")) || t.contains(QLatin1String("restart")) ||
                !(typesInto(t, toward.box, toward.col) || (toward.col >= 0 && typesInto(t, toward.box, -1)) ||
                  (toward.col >= 0 && typesInto(tasks[i].line, toward.box, -1))))
                continue;
            typing << i;
            const bool renaming = i >= firstRename;
            const bool add = !renaming && t.contains(adds), open = renaming || (t.contains(opens) && !add);
            if ((mode == u"on Add" && add) || (mode == u"on a change" && open))
                inMode << i;
        }
        // A key box on a change is reached by its rename alone: another
        // task that types over it (a Delete's typed-over key) saves no
        // change, and the supplier's name at 920001 drew only those.
        if (toward.change && d_.key.contains(toward.box)) {
            QList<int> renamed;
            for (const int i : inMode)
                if (i >= firstRename)
                    renamed << i;
            if (!renamed.isEmpty())
                inMode = renamed;
        }
        const QList<int>& from = inMode.isEmpty() ? typing : inMode;
        if (from.isEmpty()) {
            tries = kTries;
            continue;
        }
        const WalkDescription::Task& t = tasks[from[rng_.bounded(int(from.size()))]];
        *what = entry;
        return drawn(t.steps, t.line, &toward);
    }
    return {};
}

void ClerkWalk::Run::focusInside()
{
    QWidget* f = QApplication::focusWidget();
    if (f && screen_ && (f == screen_ || screen_->isAncestorOf(f)))
        return;
    if (screen_) {
        QApplication::setActiveWindow(screen_->window());
        const QList<QWidget*> b = boxes();
        if (!b.isEmpty())
            b.first()->setFocus(Qt::OtherFocusReason);
        else
            screen_->setFocus(Qt::OtherFocusReason);
    }
}

namespace {

// Whether a button shows the click Qt animates for its own shortcut (Esc
// on a window's Close): down at once, clicked a tenth of a second later by
// a timer.
bool clickUnderWay()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (const QAbstractButton* b : top->findChildren<QAbstractButton*>())
            if (b->isDown())
                return true;
    return false;
}

// The event loop runs between a clerk's keystrokes and clicks: what one
// posted (a zero-delay timer putting the cursor back in a box refused, a
// queued signal, the click a shortcut animates) is done before the next
// arrives, not after the step. Left to the loop, that click fell in
// whichever later step the tenth of a second ran out in, by the machine's
// load: Esc closed the window some steps on, or at once, run to run.
void betweenKeys()
{
    QCoreApplication::processEvents();
    for (QDeadlineTimer limit(2000); clickUnderWay() && !limit.hasExpired();)
        QTest::qWait(10);
}

}  // namespace

void ClerkWalk::Run::typeKeys(QWidget* into, const QString& text)
{
    for (const QChar c : text) {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClicks(f ? f : into, QString(c));
        betweenKeys();
        if (!screen_)
            return;
    }
}

void ClerkWalk::Run::perform(const Step& s)
{
    w_.prompt_.yesNoAnswers.clear();
    for (int i = 0; i < 4; ++i)
        w_.prompt_.yesNoAnswers.push_back(answer_);
    switch (s.kind) {
    case Step::Answer:
        answer_ = s.text == u"yes";
        return;
    case Step::Type:
    case Step::Click: {
        if (s.target != u"-") {
            QRect cell;
            QWidget* t = target(s.target, &cell);
            if (!t)
                return;
            QApplication::setActiveWindow(t->window());
            QTest::mouseClick(t, Qt::LeftButton, {}, cell.isValid() ? cell.center() : QPoint(qMin(5, t->width() / 2), t->height() / 2));
            betweenKeys();
        } else {
            focusInside();
        }
        if (s.kind == Step::Type && screen_) {
            if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()); e && s.target != u"-")
                e->selectAll();
            typeKeys(screen_, s.text);
        }
        return;
    }
    case Step::Rush: {
        focusInside();
        const size_t shown = w_.prompt_.messages.size();
        for (const QChar c : s.text) {
            QWidget* f = QApplication::focusWidget();
            if (!f || !screen_)
                return;
            if (w_.prompt_.messages.size() > shown)
                return;  // the rest went to the message box, and Enter closed it
            pressesInStep_ += c == u' ' && qobject_cast<QAbstractButton*>(f);
            QTest::keyClicks(f, QString(c));
            betweenKeys();
        }
        if (QWidget* f = QApplication::focusWidget(); f && w_.prompt_.messages.size() == shown) {
            if (openList())
                pickedCells_.clear();  // Enter picks the row the text found
            notePickedRow();
            if (pressesInStep_ == 0) {
                beforeEnter_ = view();
                atPress_.reset();  // a press before the Enter is not the step's action
                idsBefore_ += idsUnder(beforeEnter_->key);
            }
            pressesInStep_ += qobject_cast<QAbstractButton*>(f) != nullptr;
            QTest::keyClick(f, Qt::Key_Return);
        }
        return;
    }
    case Step::Key: {
        focusInside();
        QWidget* f = QApplication::focusWidget();
        // A box's whole text selected, as a clerk does (Ctrl+A) to type it
        // anew: a task's key, the random steps leave it out.
        if (f && s.target == u"SelectAll") {
            if (auto* e = qobject_cast<QLineEdit*>(f))
                e->selectAll();
            else if (auto* p = qobject_cast<QPlainTextEdit*>(f))
                p->selectAll();
            else if (auto* t = qobject_cast<QTextEdit*>(f))
                t->selectAll();
        } else if (f && keyNamed(s.target) != Qt::Key_unknown) {
            QTest::keyClick(f, keyNamed(s.target));
            betweenKeys();
        }
        return;
    }
    case Step::Pick: {
        QTableWidget* l = openList();
        if (!l)
            return;
        l->setFocus();
        const int row = qMin(s.target.toInt(), l->rowCount() - 1);
        // The row picked is shown: a pick that deletes (Delete's list) acts on it.
        // It alone names the document loaded, not the row current before it.
        pickedCells_.clear();
        for (int c = 0; c < l->columnCount(); ++c)
            if (const QTableWidgetItem* i = l->item(row, c); i && !i->text().trimmed().isEmpty())
                notePickedCell(i->text());
        l->setCurrentCell(row, 0);
        betweenKeys();
        QTest::keyClick(l, Qt::Key_Return);
        return;
    }
    case Step::Press: {
        auto* b = qobject_cast<QAbstractButton*>(named(s.target));
        if (!b || !b->isVisible())
            return;
        if (s.text == u"alt") {
            // The main window's own route: its event filter presses the
            // child window's mnemonic button.
            const QString caption = b->text();
            const int amp = caption.indexOf(u'&');
            if (amp < 0 || amp + 1 >= caption.size())
                return;
            focusInside();
            QWidget* f = QApplication::focusWidget();
            const QChar letter = caption.at(amp + 1).toUpper();
            QTest::keyClick(f ? f : screen_.data(), Qt::Key(letter.unicode()), Qt::AltModifier);
        } else if (s.text == u"enter" || s.text == u"space") {
            QApplication::setActiveWindow(b->window());
            b->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() == b)
                QTest::keyClick(b, s.text == u"enter" ? Qt::Key_Return : Qt::Key_Space);
        } else {
            QApplication::setActiveWindow(b->window());
            QTest::mouseClick(b, Qt::LeftButton);
        }
        return;
    }
    }
}

// A list open shows its current row: Enter or Space picks it (and in
// Delete's list deletes it), so the document it names is one shown.
void ClerkWalk::Run::notePickedCell(const QString& text)
{
    pickedCells_ << normal(text);
    pickedIds_ << normal(text) << idsUnder(normal(text));
}

void ClerkWalk::Run::notePickedRow()
{
    QTableWidget* l = openList();
    // A list of documents the cursor is in (a voucher window's search
    // results) shows its current row too: Enter or Delete there opens or
    // deletes the document it names, whatever list is open beside it. A
    // grid the description compares is the document itself, no list.
    if (auto* g = qobject_cast<QTableWidget*>(QApplication::focusWidget());
        g && g != l && g->objectName() != u"MsfList" && screen_ && screen_->isAncestorOf(g)) {
        bool compared = g->objectName() == d_.grid;
        for (const QList<ShownColumn>* shown : {&d_.fields, &d_.lineFields})
            for (const ShownColumn& f : *shown)
                compared = compared || (f.col >= 0 && f.widget == g->objectName());
        if (!compared && g->currentRow() >= 0)
            l = g;
    }
    if (l)
        for (int c = 0; c < l->columnCount(); ++c)
            if (const QTableWidgetItem* i = l->item(qMax(0, l->currentRow()), c); i && !i->text().trimmed().isEmpty())
                notePickedCell(i->text());
}

// Closes what a step opened beside the window: a report viewer, another
// child window, a dialog left open.
void ClerkWalk::Run::tidy()
{
    betweenKeys();
    if (FrmViewReport* viewer = FrmViewReport::current())
        delete viewer;
    if (FrmMdi* mdi = FrmMdi::instance()) {
        for (QMdiSubWindow* sub : mdi->area()->subWindowList())
            if (!screen_ || sub->widget() != screen_.data())
                sub->close();
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<QDialog*>(top); dlg && dlg->isVisible())
            dlg->reject();
    QCoreApplication::processEvents();
}

QString ClerkWalk::Run::widgetText(const QString& name) const
{
    QWidget* w = named(name);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return {};
}

ClerkWalk::Run::View ClerkWalk::Run::view() const
{
    View v;
    if (!screen_)
        return v;
    QStringList key;
    for (const QString& k : d_.key)
        key << normal(widgetText(k));
    if (!QString(key.join(QString())).isEmpty())
        v.key = key.join(u'|');
    auto* editor = d_.editor.isEmpty() ? nullptr : qobject_cast<QLineEdit*>(named(d_.editor));
    const auto cellOf = [&](QTableWidget* g, int r, int c) {
        if (!g || r >= g->rowCount() || c >= g->columnCount())
            return QString();
        if (editor && editor->isVisible() && g->currentRow() == r && g->currentColumn() == c)
            return editor->text();
        const QTableWidgetItem* i = g->item(r, c);
        return i ? i->text() : QString();
    };
    for (const ShownColumn& f : d_.fields) {
        QString text = f.col >= 0 ? cellOf(qobject_cast<QTableWidget*>(named(f.widget)), 0, f.col) : widgetText(f.widget);
        // A box the save fills from another when left blank shows that one's
        // (a date box left blank shows its mask's separators alone).
        if (!f.blankTakes.isEmpty() && (text.trimmed().isEmpty() || (f.kind == Shown::Date && normal(text).isEmpty())))
            text = widgetText(f.blankTakes);
        v.fields[fieldName(f)] = shownValue(text, f.kind);
        if (f.kind != Shown::Text && f.kind != Shown::Date && f.kind != Shown::Time && normal(text).isEmpty())
            v.blankFigures.insert(fieldName(f));
        if (!f.followsBox.isEmpty())
            v.follows[fieldName(f)] = shownValue(widgetText(f.followsBox), f.kind);
    }
    if (auto* g = qobject_cast<QTableWidget*>(named(d_.grid))) {
        const auto cellText = [&](int r, int c) { return cellOf(g, r, c); };
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList line{d_.lineKeyCol >= 0 ? normal(cellText(r, d_.lineKeyCol)) : QString()};
            bool any = false;
            for (int i = 0; i < d_.lineFields.size(); ++i) {
                const ShownColumn& f = d_.lineFields[i];
                const QString t = f.col >= 0 ? cellText(r, f.col) : widgetText(f.widget);
                if (d_.lineNeeds.isEmpty() ? f.col >= 0 : d_.lineNeeds.contains(i))
                    any = any || !t.trimmed().isEmpty();
                line << shownValue(t, f.kind);
            }
            if (any)
                v.lines << line;
        }
    }
    return v;
}

// The id of the stored document the window shows whole (its key, when it
// has one, and every field); empty when none.
QString ClerkWalk::Run::linesShowing(const QStringList& ids, const View& v) const
{
    if (ids.size() < 2 || d_.lineTable.isEmpty() || d_.lineOrder.isEmpty() || d_.lineFields.isEmpty() ||
        ownerOf(d_.lineTable).isEmpty() || v.lines.isEmpty())
        return {};
    QList<QStringList> shown;
    for (const QStringList& l : v.lines)
        shown << l.mid(1);
    QStringList same;
    for (const QString& id : ids)
        if (storedLines(id) == shown)
            same << id;
    return same.size() == 1 ? same.first() : QString();
}

QString ClerkWalk::Run::showsStored(const View& v, const QStringList& picked) const
{
    const QStringList ids = storedShowing(v);
    if (ids.size() > 1 && !picked.isEmpty()) {
        QStringList named;
        for (const QString& id : ids)
            if (picked.contains(id))
                named << id;
        if (named.size() == 1)
            return named.first();
    }
    return ids.size() == 1 ? ids.first() : QString();
}

// The ids of the stored documents the view shows whole (under its key,
// every field as shown).
QStringList ClerkWalk::Run::storedShowing(const View& v) const
{
    QStringList ids;
    if ((!d_.key.isEmpty() && v.key.isEmpty()) || d_.table.isEmpty() || d_.fields.isEmpty())
        return ids;
    QStringList cols{idSql(), d_.keySql.isEmpty() ? QStringLiteral("''") : d_.keySql};
    for (const ShownColumn& f : d_.fields)
        cols << f.sql;
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1 FROM %2").arg(cols.join(u','), d_.table));
    while (q.next()) {
        if (!d_.key.isEmpty() && normal(q.value(1).toString()) != v.key)
            continue;
        // A form whose every figure box is blank (as Add leaves it) shows no
        // stored figure, though each blank reads as 0: a day stored at 0 is
        // not the one shown by an empty form under its date. (One blank box
        // among figures shown is a stored 0 the window shows so: a voucher's
        // quantity.)
        bool same = true, figures = false, allBlank = true;
        for (int i = 0; i < d_.fields.size(); ++i) {
            const ShownColumn& f = d_.fields[i];
            if (f.kind != Shown::Text && f.kind != Shown::Date && f.kind != Shown::Time) {
                figures = true;
                allBlank = allBlank && v.blankFigures.contains(fieldName(f)) && f.blank.isEmpty() && !q.value(i + 2).isNull();
            }
            same = same && showsAsStored(f, storedText(q.value(i + 2), f.kind), v.fields.value(fieldName(f)));
        }
        same = same && !(figures && allBlank);
        if (same)
            ids << normal(q.value(0).toString());
    }
    return ids;
}

// The owner expression the description names for `table` (any letter case).
QString ClerkWalk::Run::ownerOf(const QString& table) const
{
    for (auto it = d_.writes.begin(); it != d_.writes.end(); ++it)
        if (it.key().compare(table, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

bool ClerkWalk::Run::savesButton(const QString& name) const
{
    return d_.saves.isEmpty() ? name.contains(QLatin1String("Save"), Qt::CaseInsensitive) : d_.saves.contains(name);
}

// True when the window shows no document: its key (or every field) empty.
bool ClerkWalk::Run::showsNothing(const View& v) const
{
    if (!d_.key.isEmpty())
        return v.key.isEmpty();
    for (const QString& f : v.fields)
        if (!f.isEmpty() && f != u"0")
            return false;
    return true;
}

// The ids of the stored documents under `key`.
QStringList ClerkWalk::Run::idsUnder(const QString& key) const
{
    QStringList out;
    if (key.isEmpty() || d_.table.isEmpty() || d_.keySql.isEmpty())
        return out;
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1, %2 FROM %3").arg(idSql(), d_.keySql, d_.table));
    while (q.next())
        if (normal(q.value(1).toString()) == key)
            out << normal(q.value(0).toString());
    return out;
}

// The ids of the documents the condition shown in `v` chooses now.
QStringList ClerkWalk::Run::chosen(const View& v) const
{
    QStringList out;
    if (d_.chooses.isEmpty())
        return out;
    QString sql = d_.chooses;
    for (const ShownColumn& f : d_.fields) {
        const QString shown = v.fields.value(fieldName(f));
        QString literal = QStringLiteral("NULL");
        switch (f.kind) {
        case Shown::Text:
            literal = u'\'' + QString(shown).replace(u'\'', QStringLiteral("''")) + u'\'';
            break;
        case Shown::Date:
            if (QDate::fromString(shown, QStringLiteral("yyyy-MM-dd")).isValid())
                literal = u'\'' + shown + u'\'';
            break;
        case Shown::Whole:
            literal = QString::number(shown.toLongLong());
            break;
        default:
            if (const auto d = Decimal::parse(shown))
                literal = QString::number(d->toDb().toLongLong());
        }
        sql.replace(u'{' + fieldName(f) + u'}', literal);
    }
    QSqlQuery q = Cn().exec(sql);
    while (q.next())
        out << normal(q.value(0).toString());
    return out;
}

bool ClerkWalk::Run::skipped(Check c, WalkPass& pass)
{
    // KOVRA_WALK_ALL_CHECKS=1: the known-open checks too, to see them fail.
    if (!d_.knownOpen.contains(c) || qEnvironmentVariableIntValue("KOVRA_WALK_ALL_CHECKS") == 1)
        return false;
    const QString note = QStringLiteral("known open, check %1 skipped: %2").arg(checkName(c), d_.knownOpen.value(c));
    if (!pass.notes.contains(note))
        pass.notes << note;
    return true;
}

// A new row of the document's table under the number a stand-in's box
// showed (not the key shown): empty when it holds what the description
// states, else that condition; none when the row is no stand-in.
std::optional<QString> ClerkWalk::Run::standInFor(const QSqlQuery& row, const std::vector<Changed>& ch, const View& shown,
                                                  const std::vector<std::set<QString>>& holding) const
{
    const QString id = normal(row.value(0).toString()), key = normal(row.value(1).toString());
    if (key.isEmpty() || key == shown.key)
        return std::nullopt;
    for (const Changed& c : ch)
        if (!c.added && c.table == d_.table.toLower() && c.owner == id)
            return std::nullopt;  // a row that stood before: rewritten, no stand-in
    for (int i = 0; i < d_.standIns.size(); ++i)
        if (normal(shown.fields.value(d_.standIns[i].box)) == key)
            return holding[i].count(id) ? QString() : d_.standIns[i].holds;
    return std::nullopt;
}

std::optional<WalkBreach> ClerkWalk::Run::shownStored(const std::vector<Changed>& ch, const View& shown, bool saidDone)
{
    // The document's row: each version written in this step shows what the
    // boxes showed; when nothing of it was written though the window said
    // it saved, the row stored under the key shown does.
    if (!d_.table.isEmpty() && !d_.fields.isEmpty()) {
        QStringList cols{idSql(), d_.keySql.isEmpty() ? QStringLiteral("''") : d_.keySql};
        for (const ShownColumn& f : d_.fields)
            cols << f.sql;
        for (const ShownColumn& f : d_.fields)
            cols << (f.followsSql.isEmpty() ? QStringLiteral("NULL") : f.followsSql);
        // Read before the rows below: one query at a time on the connection.
        std::vector<std::set<QString>> holding;
        for (const WalkDescription::StandIn& s : d_.standIns) {
            holding.emplace_back();
            QSqlQuery h = Cn().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(idSql(), d_.table, s.holds));
            while (h.next())
                holding.back().insert(normal(h.value(0).toString()));
        }
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1, %2.* FROM %2").arg(cols.join(u','), d_.table));
        const int own = int(cols.size());
        std::set<QString> written;
        for (const Changed& c : ch)
            if (c.added && c.table == d_.table.toLower())
                written.insert(c.row);
        while (q.next()) {
            const bool wasWritten = written.count(rowText(q, own)) > 0;
            // Said saved, yet nothing written: the document loaded (or the
            // one under the key shown; of several under it, the one loaded)
            // holds what the window showed.
            const QString id = normal(q.value(0).toString());
            const bool shownOne = shown.key.isEmpty() || (idsBefore_.size() > 1 && idsBefore_.contains(loaded_))
                                      ? id == loaded_ && !loaded_.isEmpty()
                                      : normal(q.value(1).toString()) == shown.key;
            if (!wasWritten && !(written.empty() && saidDone && shownOne && !d_.mayWriteNothing))
                continue;
            if (wasWritten)
                if (const auto standIn = standInFor(q, ch, shown, holding)) {
                    if (standIn->isEmpty())
                        continue;
                    return WalkBreach{Check::Shown, QStringLiteral("%1 row %2, added for \"%3\" as no stored one held it, does not "
                                                                   "hold %4").arg(d_.table, id, normal(q.value(1).toString()), *standIn)};
                }
            QStringList differ;
            for (int i = 0; i < d_.fields.size(); ++i) {
                const QString stored = storedText(q.value(i + 2), d_.fields[i].kind);
                const QString was = shown.fields.value(fieldName(d_.fields[i]));
                // A figure that followed another as shown may hold that one's figure worked out anew.
                const bool followed = !d_.fields[i].followsSql.isEmpty() &&
                                      was == shown.follows.value(fieldName(d_.fields[i])) &&
                                      stored == storedText(q.value(int(d_.fields.size()) + i + 2), d_.fields[i].kind);
                if (!followed && !showsAsStored(d_.fields[i], stored, was))
                    differ << QStringLiteral("%1 showed \"%2\", %3 holds \"%4\"").arg(fieldName(d_.fields[i]), was, d_.fields[i].sql, stored);
            }
            // A row written under the key shown holds that key.
            if (wasWritten && !d_.keyProposed && !shown.key.isEmpty() && !d_.keySql.isEmpty() &&
                normal(q.value(1).toString()) != shown.key)
                differ << QStringLiteral("the key showed \"%1\", %2 holds \"%3\"").arg(shown.key, d_.keySql, normal(q.value(1).toString()));
            if (!differ.isEmpty())
                return WalkBreach{Check::Shown, QStringLiteral("%1 row %2: %3").arg(d_.table, normal(q.value(0).toString()), differ.join(QStringLiteral("; ")))};

        }
    }
    // The lines: a line shown with its stored key shows what that line holds
    // now (unless the save replaced it), and every line written in this step
    // is one the window showed.
    if (!d_.lineTable.isEmpty() && !d_.lineFields.isEmpty()) {
        QStringList cols{d_.lineKeySql};
        for (const ShownColumn& f : d_.lineFields)
            cols << f.sql;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1, %2.* FROM %2%3")
                                    .arg(cols.join(u','), d_.lineTable,
                                         d_.lineWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + d_.lineWhere));
        const int own = int(cols.size());
        std::set<QString> written;
        for (const Changed& c : ch)
            if (c.added && c.table == d_.lineTable.toLower())
                written.insert(c.row);
        QMap<QString, QStringList> storedByKey;
        QList<QStringList> newLines;
        while (q.next()) {
            QStringList line;
            for (int i = 0; i < d_.lineFields.size(); ++i)
                line << storedText(q.value(i + 1), d_.lineFields[i].kind);
            const QString key = normal(q.value(0).toString());
            storedByKey[key] = line;
            if (written.count(rowText(q, own)))
                newLines << line;
        }
        QList<QStringList> unmatched = newLines;
        QStringList faults;
        for (const QStringList& shownLine : shown.lines) {
            const QStringList values = shownLine.mid(1);
            if (const auto at = std::find(unmatched.begin(), unmatched.end(), values); at != unmatched.end()) {
                unmatched.erase(at);
                continue;
            }
            const QString key = shownLine.first();
            if (!key.isEmpty() && key != u"0" && storedByKey.contains(key) && (saidDone || !written.empty()) &&
                storedByKey.value(key) != values)
                faults << QStringLiteral("line %1 showed [%2], holds [%3]").arg(key, values.join(u' '), storedByKey.value(key).join(u' '));
        }
        for (const QStringList& l : unmatched)
            faults << QStringLiteral("line [%1] written, not shown").arg(l.join(u' '));
        if (!faults.isEmpty())
            return WalkBreach{Check::Shown, QStringLiteral("%1: %2").arg(d_.lineTable, faults.join(QStringLiteral("; ")))};
    }
    return std::nullopt;
}

// A save that wrote nothing: the window shows a document stored as it
// shows it (or none at all).
std::optional<WalkBreach> ClerkWalk::Run::storedSomewhere(const View& shown)
{
    if (d_.table.isEmpty() || d_.fields.isEmpty() || showsNothing(shown) || !storedShowing(shown).isEmpty())
        return std::nullopt;
    QStringList fields;
    for (auto it = shown.fields.begin(); it != shown.fields.end(); ++it)
        fields << QStringLiteral("%1 \"%2\"").arg(it.key(), it.value());
    return WalkBreach{Check::Shown, QStringLiteral("nothing was written, and no stored %1 holds what the window showed: %2%3")
                                        .arg(d_.table, shown.key.isEmpty() ? QString() : QStringLiteral("key \"%1\", ").arg(shown.key),
                                             fields.join(QStringLiteral(", ")))};
}

namespace {

// A line's values as the report prints them.
QString lineText(const QStringList& l) { return u'[' + l.join(u' ') + u']'; }

// Orders a line's place: numbers as numbers, else as text.
bool placeBefore(const QString& a, const QString& b)
{
    bool na = false, nb = false;
    const double x = a.toDouble(&na), y = b.toDouble(&nb);
    return na && nb ? x < y : a < b;
}

}  // namespace

// The stored lines of document `doc` in their order, each its line fields.
QList<QStringList> ClerkWalk::Run::storedLines(const QString& doc) const
{
    const QString owner = ownerOf(d_.lineTable);
    QStringList cols{owner, d_.lineOrder};
    for (const ShownColumn& f : d_.lineFields)
        cols << f.sql;
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1 FROM %2%3").arg(cols.join(u','), d_.lineTable,
                                d_.lineWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + d_.lineWhere));
    QList<std::pair<QString, QStringList>> placed;
    while (q.next()) {
        if (owner != kWholeTable && normal(q.value(0).toString()) != doc)
            continue;
        QStringList line;
        for (int i = 0; i < d_.lineFields.size(); ++i)
            line << storedText(q.value(i + 2), d_.lineFields[i].kind);
        placed.push_back({q.value(1).toString().trimmed(), line});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return placeBefore(a.first, b.first); });
    QList<QStringList> stored;
    for (const auto& p : placed)
        stored << p.second;
    return stored;
}

// After a pick from a list of documents: the documents the row picked
// names (a cell that is a document's id, or the key of one), one of which
// the window shows as stored, box by box and line by line. A list opened
// from a line's cell or a box that is no key (an item, a party, a ledger
// picked into the document) opens none.
std::optional<WalkBreach> ClerkWalk::Run::openedAsStored(const View& now) const
{
    if (d_.table.isEmpty() || (d_.fields.isEmpty() && d_.lineFields.isEmpty()) || showsNothing(now))
        return std::nullopt;
    const QString from = listFor_.section(u'[', 0, 0);
    if (listFor_.contains(u'[') && from == d_.grid)
        return std::nullopt;
    for (const QList<ShownColumn>* shown : {&d_.fields, &d_.lineFields})
        for (const ShownColumn& f : *shown)
            if (f.widget == from && !d_.key.contains(from))
                return std::nullopt;
    // On a window with a key box, the documents named are those under the
    // key it shows: a row of another list (a category, a section) whose
    // number is a document's id opens none.
    const QStringList underKey = d_.key.isEmpty() ? QStringList() : idsUnder(now.key);
    QStringList named;
    for (const QString& id : pickedIds_)
        if (!named.contains(id) && (d_.key.isEmpty() ? storedId(id) : underKey.contains(id)))
            named << id;
    if (named.isEmpty())
        return std::nullopt;
    const bool lined = !d_.lineTable.isEmpty() && !d_.lineOrder.isEmpty() && !d_.lineFields.isEmpty() &&
                       !ownerOf(d_.lineTable).isEmpty() && ownerOf(d_.lineTable) != kWholeTable;
    // A line's cells the window fills afresh on opening are left out on
    // both sides.
    QList<int> afresh;
    for (int i = 0; i < d_.lineFields.size(); ++i)
        if (d_.openedAfresh.contains(QStringLiteral("%1[%2]").arg(d_.lineFields[i].widget).arg(d_.lineFields[i].col)))
            afresh.prepend(i);
    const auto compared = [&](QList<QStringList> lines) {
        for (QStringList& l : lines)
            for (int i : afresh)
                l.removeAt(i);
        return lines;
    };
    QList<QStringList> shownLines;
    for (const QStringList& l : now.lines)
        shownLines << l.mid(1);
    shownLines = compared(shownLines);
    const QStringList alike = storedShowing(now);
    for (const QString& id : named)
        if (alike.contains(id) && (!lined || compared(storedLines(id)) == shownLines))
            return std::nullopt;
    // The first document named, told apart from what the window shows.
    const QString id = named.first();
    QStringList apart;
    if (!d_.fields.isEmpty()) {
        QStringList cols{idSql(), d_.keySql.isEmpty() ? QStringLiteral("''") : d_.keySql};
        for (const ShownColumn& f : d_.fields)
            cols << f.sql;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1 FROM %2").arg(cols.join(u','), d_.table));
        while (q.next()) {
            if (normal(q.value(0).toString()) != id)
                continue;
            if (!d_.key.isEmpty() && normal(q.value(1).toString()) != now.key)
                apart << QStringLiteral("key shown \"%1\", stored \"%2\"").arg(now.key, normal(q.value(1).toString()));
            for (int i = 0; i < d_.fields.size(); ++i) {
                const ShownColumn& f = d_.fields[i];
                const QString stored = storedText(q.value(i + 2), f.kind), shown = now.fields.value(fieldName(f));
                if (!showsAsStored(f, stored, shown))
                    apart << QStringLiteral("%1 shown \"%2\", stored \"%3\"").arg(fieldName(f), shown, stored);
            }
            break;
        }
    }
    if (lined) {
        const QList<QStringList> stored = compared(storedLines(id));
        for (int i = 0; i < qMax(stored.size(), shownLines.size()); ++i)
            if (stored.value(i) != shownLines.value(i))
                apart << QStringLiteral("line %1 shown %2, stored %3")
                             .arg(i + 1)
                             .arg(i < shownLines.size() ? lineText(shownLines[i]) : QStringLiteral("none"),
                                  i < stored.size() ? lineText(stored[i]) : QStringLiteral("none"));
    }
    if (apart.isEmpty())
        apart << QStringLiteral("shown alike to another document, not to it");
    return WalkBreach{Check::Shown, QStringLiteral("window %1: the document %2 opened from the list shows apart from what is stored: %3")
                                        .arg(d_.window, id, apart.join(QStringLiteral("; ")))};
}

// The lines of the document a save wrote (the owner of the rows it wrote;
// when it wrote none, the one it shows) are the grid's lines as shown, in
// their order: none shown and not stored, none stored and not shown, no
// empty one stored between them.
std::optional<WalkBreach> ClerkWalk::Run::linesAsShown(const std::vector<Changed>& ch, const View& shown)
{
    if (d_.lineTable.isEmpty() || d_.lineOrder.isEmpty() || d_.lineFields.isEmpty())
        return std::nullopt;
    const QString owner = ownerOf(d_.lineTable);
    if (owner.isEmpty())
        return std::nullopt;  // check 7 names the table without an owner
    const QString lines = d_.lineTable.toLower(), head = d_.table.toLower();
    QStringList docs;
    for (const Changed& c : ch)
        if (c.added && (c.table == lines || c.table == head) && !docs.contains(c.owner))
            docs << c.owner;
    bool wrote = !docs.isEmpty();
    for (const Changed& c : ch)
        wrote = wrote || c.table == lines;
    if (docs.isEmpty()) {
        // Nothing of a document written (or its lines only removed): the
        // one the window shows.
        const QStringList under = idsUnder(shown.key);
        if (owner == kWholeTable)
            docs << QStringLiteral("*");
        else if (!loaded_.isEmpty() && (shown.key.isEmpty() || under.contains(loaded_)))
            docs << loaded_;
        else if (under.size() == 1)
            docs << under.first();
        else if (under.isEmpty() && !shown.key.isEmpty() && !shown.lines.isEmpty())
            return WalkBreach{Check::Shown, QStringLiteral("%1: the grid showed %2 lines under \"%3\", and no document is stored under it")
                                                .arg(d_.lineTable).arg(shown.lines.size()).arg(shown.key)};
    }
    if (docs.isEmpty())
        return std::nullopt;
    QList<QStringList> shownLines;
    for (const QStringList& l : shown.lines)
        shownLines << l.mid(1);
    for (const QString& doc : docs) {
        const QList<QStringList> stored = storedLines(doc);
        if (stored == shownLines)
            continue;
        // The first place they part, and what each holds from there.
        int at = 0;
        while (at < stored.size() && at < shownLines.size() && stored[at] == shownLines[at])
            ++at;
        QString what;
        const auto empty = [](const QStringList& l) {
            return std::all_of(l.begin(), l.end(), [](const QString& v) { return v.isEmpty() || v == u"0"; });
        };
        if (at < stored.size() && empty(stored[at]) && at + 1 < stored.size())
            what = QStringLiteral("an empty line stored between lines, at line %1").arg(at + 1);
        else if (at >= stored.size())
            what = QStringLiteral("line %1 %2 shown, not stored").arg(at + 1).arg(lineText(shownLines[at]));
        else if (at >= shownLines.size())
            what = QStringLiteral("line %1 %2 stored, not shown").arg(at + 1).arg(lineText(stored[at]));
        else if (!shownLines.contains(stored[at]))
            what = QStringLiteral("line %1 shown %2, stored %3").arg(at + 1).arg(lineText(shownLines[at]), lineText(stored[at]));
        else
            what = QStringLiteral("line %1 %2 shown, not stored there").arg(at + 1).arg(lineText(shownLines[at]));
        QStringList s, g;
        for (const QStringList& l : shownLines)
            s << lineText(l);
        for (const QStringList& l : stored)
            g << lineText(l);
        return WalkBreach{Check::Shown, QStringLiteral("%1 of document %2%3: %4 (shown: %5; stored: %6)")
                                            .arg(d_.lineTable, doc, wrote ? QString() : QStringLiteral(", nothing of it written"), what,
                                                 s.isEmpty() ? QStringLiteral("none") : s.join(u' '),
                                                 g.isEmpty() ? QStringLiteral("none") : g.join(u' '))};
    }
    return std::nullopt;
}

// Every document's postings are the ones its stored rows call for: the
// same ledgers on the same sides, amounts and days, none missing, none
// more.
std::optional<WalkBreach> ClerkWalk::Run::postingsFollow(Connection& c) const
{
    for (const PostingRule& r : d_.postings) {
        // Per document, its postings as text, each once per time it stands.
        const auto read = [&c](const QString& sql) {
            std::map<QString, std::multiset<QString>> out;
            QSqlQuery q = c.exec(sql);
            while (q.next()) {
                const QString date = storedText(q.value(1), Shown::Date);
                out[normal(q.value(0).toString())].insert(QStringLiteral("%1 Dr %2 Cr %3 %4")
                                                              .arg(date, normal(q.value(2).toString()), normal(q.value(3).toString()),
                                                                   storedText(q.value(4), Shown::Amount)));
            }
            return out;
        };
        const auto expected = read(r.expected), posted = read(r.posted);
        std::set<QString> docs;
        for (const auto& [doc, rows] : expected)
            docs.insert(doc);
        for (const auto& [doc, rows] : posted)
            docs.insert(doc);
        for (const QString& doc : docs) {
            const auto e = expected.find(doc), p = posted.find(doc);
            const std::multiset<QString> none;
            const std::multiset<QString>& want = e == expected.end() ? none : e->second;
            const std::multiset<QString>& have = p == posted.end() ? none : p->second;
            if (want == have)
                continue;
            QStringList missing, extra;
            std::set_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(missing));
            std::set_difference(have.begin(), have.end(), want.begin(), want.end(), std::back_inserter(extra));
            QStringList parts;
            if (!missing.isEmpty())
                parts << QStringLiteral("called for, not posted: ") + missing.join(QStringLiteral(", "));
            if (!extra.isEmpty())
                parts << QStringLiteral("posted, not called for: ") + extra.join(QStringLiteral(", "));
            return WalkBreach{Check::Postings, QStringLiteral("%1: document %2: %3").arg(r.what, doc, parts.join(QStringLiteral("; ")))};
        }
    }
    return std::nullopt;
}

std::optional<WalkBreach> ClerkWalk::Run::check(const Snapshot& before, const Snapshot& after, const View& shown,
                                                 const QStringList& said, WalkPass& pass, bool silentSave)
{
    const QRegularExpression& success = saysDone();
    const QRegularExpression& refusal = saysRefused();
    bool saidDone = false, saidRefused = false, saidDeleted = false;
    for (const QString& t : said) {
        // A delete asked about (and answered) is no save: nothing to compare.
        saidDeleted = saidDeleted || t.contains(QStringLiteral("delet"), Qt::CaseInsensitive);
        if (t.contains(success)) {
            saidDone = true;
            saidDeleted = saidDeleted || t.contains(QStringLiteral("delet"), Qt::CaseInsensitive);
        } else if (t.contains(refusal)) {
            saidRefused = true;
        }
    }
    std::vector<Changed> ch;
    for (const Changed& c : changes(before, after))
        if (!bookkeepingTable(c.table))
            ch.push_back(c);
    if (!d_.showsOnly.isEmpty())
        silentSave = false;
    if (ch.empty() && !saidDone && !silentSave)
        return std::nullopt;
    // A rushed text that pressed a button twice (a blank, then Enter) may
    // have saved, silently, and then been refused the same save again: the
    // checks below judge what it wrote.
    if (saidRefused && !saidDone && !ch.empty() && pressesInStep_ < 2 && !skipped(Check::RefusedChanged, pass)) {
        ++pass.refused;
        return WalkBreach{Check::RefusedChanged, QStringLiteral("the window said \"%1\" and %2 %3 changed")
                                                     .arg(said.join(QStringLiteral(" / ")), ch.front().table, ch.front().row)};
    }
    if (!ch.empty() || saidDone)
        ++pass.done;

    // 10: a Delete or Save after the key box was typed over.
    if (stepOn(Check::TypedOver))
        if (auto b = typedOver(ch, before, shown))
            return b;
    // 2: nothing unseen changed.
    if (!skipped(Check::Unseen, pass)) {
        // The documents under the key shown, as they stood before the step
        // (after it, a row written over holds the new key).
        QStringList shownIds = idsBefore_;
        shownIds += pickedIds_;
        shownIds += chosenIds_;
        const std::set<size_t> carried = carriedOn(ch, before);
        // A window that names no document (a journal of lines, a contra)
        // writes one at a time: every row a step changed belongs to one.
        const bool oneDocument = d_.table.isEmpty() && d_.chooses.isEmpty();
        QString firstOwner;
        for (size_t i = 0; i < ch.size(); ++i) {
            const Changed& c = ch[i];
            if (carried.count(i))
                continue;
            QString why;
            if (!d_.showsOnly.isEmpty())
                why = QStringLiteral("a window that only shows changed it");
            else {
                QString owner;
                bool writes = false;
                for (auto it = d_.writes.begin(); it != d_.writes.end(); ++it)
                    if (it.key().toLower() == c.table) {
                        writes = true;
                        owner = it.value();
                    }
                const auto newDocument = [&] {
                    if (!c.added)
                        return false;
                    for (const Changed& o : ch)
                        if (!o.added && o.table == c.table && o.owner == c.owner)
                            return false;
                    return true;
                };
                if (!writes)
                    why = QStringLiteral("the window does not write this table");
                else if (oneDocument) {
                    if (!owner.isEmpty() && owner != kWholeTable) {
                        if (firstOwner.isEmpty())
                            firstOwner = c.owner;
                        else if (c.owner != firstOwner)
                            why = QStringLiteral("it belongs to document %1, and the step also changed document %2")
                                      .arg(c.owner, firstOwner);
                    }
                } else if (!owner.isEmpty() && owner != kWholeTable && c.owner != loaded_ && !shownIds.contains(c.owner) && !newDocument())
                    why = QStringLiteral("it belongs to document %1; the window %2").arg(c.owner,
                        shown.key.isEmpty() && loaded_.isEmpty() ? QStringLiteral("loaded and showed no document")
                        : QStringLiteral("had loaded \"%1\" and showed \"%2\"").arg(loaded_, shown.key));
            }
            if (!why.isEmpty())
                return WalkBreach{Check::Unseen, QStringLiteral("%1 row %2 %3: %4")
                                                     .arg(c.table, c.row, c.added ? QStringLiteral("written") : QStringLiteral("gone"), why)};
        }
    }
    // 2 and 3: a row of another table moved for the document's lines is a
    // line's own, at that line's figures.
    if (!d_.lineMoves.isEmpty())
        if (auto b = linesMoved(ch, after))
            if (!skipped(b->check, pass))
                return b;
    // What the condition shown chose is gone.
    if (!d_.chooses.isEmpty() && saidDone && !skipped(Check::Rule, pass))
        if (const QStringList left = chosen(shown); !left.isEmpty())
            return WalkBreach{Check::Rule, QStringLiteral("the documents the condition shown chose are gone: %1 left")
                                               .arg(left.join(QStringLiteral(", ")))};
    // 1: stored = shown.
    if (!saidDeleted && !skipped(Check::Shown, pass)) {
        // A row of another document the save carried a figure on into (a
        // later payment's balance before) is none the window wrote.
        std::vector<Changed> written;
        const std::set<size_t> carried = carriedOn(ch, before);
        for (size_t i = 0; i < ch.size(); ++i)
            if (!carried.count(i))
                written.push_back(ch[i]);
        if (auto b = shownStored(written, shown, saidDone || silentSave))
            return b;
        if (ch.empty() && !d_.mayWriteNothing)
            if (auto b = storedSomewhere(shown))
                return WalkBreach{b->check, (saidDone ? QStringLiteral("the window said \"%1\"; ").arg(said.join(QStringLiteral(" / ")))
                                                      : QStringLiteral("a save pressed said nothing; ")) + b->text};
        if (auto b = linesAsShown(written, shown))
            return b;
        if (d_.keyMoves && !loaded_.isEmpty() && !shown.key.isEmpty() && shown.key != loaded_) {
            bool loadedTouched = false, writtenUnderShown = false;
            for (const Changed& c : ch) {
                loadedTouched = loadedTouched || c.owner == loaded_;
                writtenUnderShown = writtenUnderShown || (c.added && c.owner == shown.key);
            }
            if (writtenUnderShown && !loadedTouched && !idsUnder(loaded_).isEmpty())
                return WalkBreach{Check::Shown, QStringLiteral("the document loaded, \"%1\", keeps what the window saved under "
                                                               "\"%2\": stored under both").arg(loaded_, shown.key)};
        }
    }
    // 8: the postings follow the documents.
    if (!skipped(Check::Postings, pass))
        if (auto b = postingsFollow(Cn()))
            return b;
    // 7: every changed column accounted for.
    if (!skipped(Check::Columns, pass))
        if (auto b = columnsAccounted(ch, after, pass))
            return b;
    // 3: the worked-out figures.
    if (!skipped(Check::Rule, pass))
        if (auto b = rulesBreak(Cn()))
            return b;
    // 4: no stored figure its box refuses.
    if (!skipped(Check::Refused, pass))
        for (const StoredFigure& f : d_.figures) {
            QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(f.column, f.table));
            while (q.next()) {
                const Decimal v = Decimal::fromDb(q.value(0));
                const QString text = v.toString();
                if (TooManyDecimals(text, f.places) || AboveCap(v))
                    return WalkBreach{Check::Refused, QStringLiteral("%1.%2 holds %3, which its box refuses (%4 decimals)")
                                                          .arg(f.table, f.column, text).arg(f.places)};
            }
        }
    // 5: the company audit.
    if (!skipped(Check::Audit, pass)) {
        audit::Scope scope;
        scope.chart = false;
        scope.references = true;
        const QStringList breaches = audit::texts(audit::auditCompany(Cn(), scope));
        if (!breaches.isEmpty())
            return WalkBreach{Check::Audit, breaches.join(QStringLiteral("; "))};
    }
    return std::nullopt;
}

namespace {

// The tables a shown column's SQL reads: its own, and each after FROM or JOIN.
QStringList readTables(const QString& sql, const QString& own)
{
    QStringList out{own.toLower()};
    static const QRegularExpression from(QStringLiteral("\\b(?:FROM|JOIN)\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    for (auto it = from.globalMatch(sql); it.hasNext();)
        out << it.next().captured(1).toLower();
    return out;
}

// True when `sql` names `column` as a word of its own.
bool namesColumn(const QString& sql, const QString& column)
{
    return QRegularExpression(QStringLiteral("(^|[^\\w])%1($|[^\\w])").arg(QRegularExpression::escape(column)),
                              QRegularExpression::CaseInsensitiveOption)
        .match(sql)
        .hasMatch();
}

// The entries of a table in a description's map by table (any letter case).
QStringList listedFor(const QMap<QString, QStringList>& map, const QString& table)
{
    QStringList out;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it.key().compare(table, Qt::CaseInsensitive) == 0)
            out += it.value();
    return out;
}

}  // namespace

bool ClerkWalk::Run::shownColumn(const QString& table, const QString& column) const
{
    const auto in = [&](const QString& sql, const QString& own) {
        return !sql.isEmpty() && !own.isEmpty() && readTables(sql, own).contains(table) && namesColumn(sql, column);
    };
    // The key is compared with the row written under it (check 1); the
    // owner of a row, with the document loaded or shown (check 2).
    if ((!d_.keyProposed && in(d_.keySql, d_.table)) || in(d_.id, d_.table))
        return true;
    for (auto it = d_.writes.begin(); it != d_.writes.end(); ++it)
        if (it.key().compare(table, Qt::CaseInsensitive) == 0 && in(it.value(), it.key()))
            return true;
    for (const ShownColumn& f : d_.fields)
        if (in(f.sql, d_.table))
            return true;
    if (!d_.lineFields.isEmpty())
        for (const ShownColumn& f : d_.lineFields)
            if (in(f.sql, d_.lineTable))
                return true;
    // A line's place is compared with the grid's order of lines (check 1).
    return in(d_.lineOrder, d_.lineTable);
}

bool ClerkWalk::Run::ruledColumn(const QString& table, const QString& column) const
{
    for (const FigureRule& r : d_.rules)
        for (const QString& c : r.columns)
            if (c.compare(table + u'.' + column, Qt::CaseInsensitive) == 0)
                return true;
    for (const PostingRule& r : d_.postings)
        for (const QString& c : r.columns)
            if (c.compare(table + u'.' + column, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// Each row a step wrote is paired with the row it replaced (the same
// document and first column, the fewest columns apart); the columns that
// differ, or every column a new row fills, must each be shown, worked out
// by a rule, carried on, kept or defaulted as the description says.
std::optional<WalkBreach> ClerkWalk::Run::columnsAccounted(const std::vector<Changed>& ch, const Snapshot& after, WalkPass& pass)
{
    if (!d_.showsOnly.isEmpty())
        return std::nullopt;  // check 2 says a window that only shows changed it
    // Each fault once: what it is (table.column, why) and the value seen.
    QStringList faults, kinds;
    const auto fault = [&](const QString& kind, const QString& value = {}) {
        if (kinds.contains(kind))
            return;
        kinds << kind;
        faults << (value.isEmpty() ? kind : QStringLiteral("%1 (%2)").arg(kind, value));
    };
    // Every table a step changed names the owner of its rows.
    for (const Changed& c : ch)
        if (!d_.writes.isEmpty())
            for (auto it = d_.writes.begin(); it != d_.writes.end(); ++it)
                if (it.key().toLower() == c.table && it.value().isEmpty())
                    fault(QStringLiteral("%1: a row changed, and the description names no owner of its rows").arg(c.table));
    std::set<size_t> used;
    for (size_t a = 0; a < ch.size(); ++a) {
        const Changed& w = ch[a];
        if (!w.added)
            continue;
        const auto rows = after.find(w.table);
        if (rows == after.end())
            continue;
        const QStringList& columns = rows->second.columns;
        // The row it replaced.
        std::optional<size_t> was;
        int fewest = int(columns.size()) + 1;
        for (size_t g = 0; g < ch.size(); ++g) {
            const Changed& o = ch[g];
            if (o.added || used.count(g) || o.table != w.table || o.owner != w.owner || o.values.isEmpty() ||
                w.values.isEmpty() || o.values.first() != w.values.first())
                continue;
            int apart = 0;
            for (int i = 0; i < columns.size(); ++i)
                apart += o.values.value(i) != w.values.value(i);
            if (apart < fewest) {
                fewest = apart;
                was = g;
            }
        }
        if (was)
            used.insert(*was);
        const QString table = w.table;
        const QStringList kept = listedFor(d_.kept, table), defaulted = listedFor(d_.defaulted, table),
                          carried = listedFor(d_.carried, table);
        for (int i = 0; i < columns.size(); ++i) {
            const QString& column = columns[i];
            const QVariant now = w.values.value(i);
            if (was ? ch[*was].values.value(i) == now : now.isNull())
                continue;
            const auto listed = [&](const QStringList& l) {
                return std::any_of(l.begin(), l.end(), [&](const QString& e) {
                    return e.section(u'=', 0, 0).compare(column, Qt::CaseInsensitive) == 0;
                });
            };
            if (listed(carried))
                continue;
            if (was && listed(kept)) {
                fault(QStringLiteral("%1.%2: kept, yet changed").arg(table, column),
                      QStringLiteral("\"%1\" to \"%2\"").arg(ch[*was].values.value(i).toString(), now.toString()));
                continue;
            }
            if (shownColumn(table, column) || ruledColumn(table, column))
                continue;
            if (listed(defaulted)) {
                // Without a stated value: the program's own value that no
                // description can state, or a column taken at any value.
                if (!programsOwnValue(table, column) && !takenAtAnyValue().contains(d_.window) &&
                    std::none_of(defaulted.begin(), defaulted.end(), [&](const QString& e) {
                        return e.contains(u'=') && e.section(u'=', 0, 0).compare(column, Qt::CaseInsensitive) == 0;
                    })) {
                    fault(QStringLiteral("%1.%2: defaulted without a stated value, and neither a number the program draws, a "
                                         "user nor a host name").arg(table, column),
                          QStringLiteral("\"%1\"").arg(now.toString()));
                    continue;
                }
                for (const QString& e : defaulted)
                    if (e.contains(u'=') && e.section(u'=', 0, 0).compare(column, Qt::CaseInsensitive) == 0) {
                        const QString stated = shownValue(e.section(u'=', 1), Shown::Text);
                        const QString stored = now.isNull() ? QString() : normal(now.toString());
                        const bool none = stated.isEmpty() && (stored.isEmpty() || stored == u"0");
                        if (!none && stored != stated)
                            fault(QStringLiteral("%1.%2: not its stated value \"%3\"").arg(table, column, stated),
                                  QStringLiteral("holds \"%1\"").arg(stored));
                    }
                continue;
            }
            fault(QStringLiteral("%1.%2: %3, accounted for by nothing")
                      .arg(table, column, was ? QStringLiteral("changed") : QStringLiteral("written in a new row")),
                  QStringLiteral("\"%1\"").arg(now.toString()));
        }
    }
    if (faults.isEmpty())
        return std::nullopt;
    if (w_.gather_) {
        for (const QString& k : kinds)
            if (!pass.unaccounted.contains(k))
                pass.unaccounted << k;
        return std::nullopt;
    }
    return WalkBreach{Check::Columns, QStringLiteral("window %1: %2").arg(d_.window, faults.join(QStringLiteral("; ")))};
}

WalkPass ClerkWalk::Run::go(const QList<Step>& fixed, int randomSteps, int checkSteps)
{
    WalkPass pass;
    screen_ = w_.open_();
    if (!screen_) {
        pass.notes << QStringLiteral("the window did not open");
        return pass;
    }
    tidy();
    QStringList tables = w_.tables_;
    // Modal dialogs a step opens are closed, never waited on.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&pass] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            pass.notes << QStringLiteral("a dialog was closed: ") + modal->metaObject()->className();
            if (auto* dlg = qobject_cast<QDialog*>(modal))
                dlg->reject();
            else
                modal->close();
        }
    });
    closer.start();
    // The other workstation's saves with no window in front run once, as
    // the window's own steps end, before the last steps start anew.
    const QList<Step> probes = checkSteps > 0 ? probe_.steps(stepOn(Check::Taken), stepOn(Check::Refused)) : QList<Step>();
    const int total = int(fixed.size()) + randomSteps + int(probes.size()) + checkSteps;
    Snapshot before;
    QString mark;
    bool haveBefore = false;
    bool covering = false;
    for (int i = 0;; ++i) {
        // After the walk's own steps, the boxes it has not yet typed and
        // saved in a mode are each given a task that does (a walk drawn
        // from a seed, not a list replayed), a few tries a box.
        if (i >= total) {
            if (randomSteps == 0 || i >= total + qMax(randomSteps, 100))
                break;
            if (queued_.isEmpty()) {
                QString what;
                queued_ = coverTask(pass, &what);
                if (queued_.isEmpty())
                    break;
                pass.trace << QStringLiteral("(a task for %1, not yet typed and saved)").arg(what);
                // From the company as the walk found it: stored records to
                // change, whatever the last steps deleted.
                if (!covering) {
                    covering = true;
                    queued_.prepend(Step{Step::Restart});
                }
            }
        }
        // A window a step closed (a blank typed on its Close button) is
        // opened again, as the clerk would from the menu; one closed but
        // kept hidden would take every later step unseen.
        if (!screen_ || !screen_->isVisible()) {
            if (screen_) {
                w_.closeAll_();
                QCoreApplication::processEvents();
            }
            screen_ = w_.open_();
            if (!screen_)
                break;
            loaded_.clear();
            other_.reset();
            taken_.reset();
        }
        // The last steps, another workstation's and the key box typed over,
        // start from the company as the walk found it: stored records it
        // did not add, whatever the first steps deleted.
        if (i == int(fixed.size()) + randomSteps && checkSteps > 0) {
            checkPhase_ = true;
            queued_ = probes;
            queued_ << Step{Step::Restart};
        }
        const Step s = i < fixed.size() ? fixed[i] : draw();
        pass.steps << s;
        const View shown = view();
        idsBefore_ = idsUnder(shown.key);
        chosenIds_ = chosen(shown);
        pickedIds_.clear();
        pickedCells_.clear();
        pressesInStep_ = 0;
        savePressed_ = false;
        beforeEnter_.reset();
        afterAnswer_.reset();
        atPress_.reset();
        if (s.kind == Step::Press)
            deleting_ = s.target.contains(QLatin1String("Delete"), Qt::CaseInsensitive) || s.target == d_.deleteMode;
        if (s.kind == Step::Press && savesButton(s.target))
            if (auto* b = qobject_cast<QAbstractButton*>(named(s.target)); b && b->isVisible() && b->isEnabled())
                savePressed_ = true;
        if (auto* m = d_.deleteMode.isEmpty() ? nullptr : qobject_cast<QAbstractButton*>(named(d_.deleteMode)); m &&
            m->styleSheet().contains(QLatin1String("background")))
            savePressed_ = false;
        notePickedRow();
        // The rows as the last step left them, unless something wrote since.
        if (const QString m = changeMark(); m != mark || !haveBefore) {
            before = snapshotTables(tables, d_.writes);
            mark = m;
            haveBefore = true;
        }
        // Text rushed into an open list ends with Enter on the row it finds: a pick.
        const bool picks = s.kind == Step::Pick || (s.kind == Step::Rush && openList());
        // Space or Delete in a box types into it, as a typed text does.
        const bool types = s.kind == Step::Type || s.kind == Step::Rush || s.kind == Step::Answer ||
                           (s.kind == Step::Key && (s.target == u"Space" || s.target == u"Delete") &&
                            qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        const size_t said0 = w_.prompt_.messages.size();
        if (s.kind == Step::Restart) {
            w_.restoreStart();
            screen_ = w_.open_();
            if (!screen_)
                break;
            tidy();
            loaded_.clear();
            other_.reset();
            taken_.reset();
            dropped_.clear();
            deleting_ = false;
            typedSinceSave_.clear();
            storedView_.reset();
            pass.trace << s.line();
            // A window whose documents its seed steps alone make (the
            // company keeps none of them) makes them again, so that
            // another workstation has one to change.
            if (checkPhase_ && !d_.seedSteps.isEmpty() && !d_.table.isEmpty() &&
                Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d_.table)).toLongLong() == 0)
                queued_ = parseSteps(d_.seedSteps) + queued_;
            before = snapshotTables(tables, d_.writes);
            mark = changeMark();
            continue;
        }
        // Another workstation's step: its change is the start the window's
        // next steps are judged from.
        const WalkEngineProbe::Bind bind = [this](const QString& sql, QVariantList* b) { return boundSql(sql, b); };
        if (WalkEngineProbe::handles(s)) {
            const WalkEngineProbe::Outcome o = probe_.run(s, bind, before);
            pass.probed += !o.what.isEmpty() && !o.breach;
            pass.trace << QStringLiteral("%1  %2").arg(s.line(), o.what.isEmpty() ? QStringLiteral("(nothing run elsewhere)") : o.what);
            if (o.breach) {
                pass.breach = o.breach;
                break;
            }
            // No key the window saved or opened stands (it deleted them
            // all): taken again once the company is put back.
            for (int q = 0; o.what.isEmpty() && q < queued_.size(); ++q)
                if (queued_[q].kind == Step::Restart) {
                    queued_.insert(q + 1, s);
                    break;
                }
            before = snapshotTables(tables, d_.writes);
            mark = changeMark();
            continue;
        }
        if (s.kind == Step::Elsewhere && (s.target == u"drop" || s.target == u"move")) {
            const QString what = stepOn(Check::Dropped) ? dropPicked(s) : QString();
            pass.dropped += !what.isEmpty();
            pass.trace << QStringLiteral("%1  %2").arg(s.line(), what.isEmpty() ? QStringLiteral("(nothing deleted or moved elsewhere)") : what);
            before = snapshotTables(tables, d_.writes);
            mark = changeMark();
            continue;
        }
        if (s.kind == Step::Elsewhere) {
            const bool take = s.target == u"take";
            const QString what = !stepOn(take ? Check::Taken : Check::Elsewhere) ? QString() : take ? takeKey(s) : elsewhere(s);
            (take ? pass.taken : pass.elsewhere) += !what.isEmpty();
            pass.trace << QStringLiteral("%1  %2").arg(s.line(), what.isEmpty() ? QStringLiteral("(nothing changed elsewhere)") : what);
            before = snapshotTables(tables, d_.writes);
            mark = changeMark();
            continue;
        }
        noteBoxes(pass);
        // The box the step types into (or fills from the list open: a pick
        // is how the clerk fills it), and a masked box's text before it.
        // Enter or Space on an open list picks its row, as a pick does.
        const bool fills = picks || (s.kind == Step::Key && (s.target == u"Enter" || s.target == u"Space") && openList());
        if (!openList())
            listFor_ = focusBox();
        const QString typedInto = fills ? listFor_ : typedBox(s);
        const auto* masked = qobject_cast<QLineEdit*>(typedInto.isEmpty() ? nullptr : named(typedInto));
        if (masked && masked->inputMask().isEmpty())
            masked = nullptr;
        const QString maskedBefore = masked ? masked->text() : QString();
        try {
            // Every question and message of the step watched: the window as
            // it shows after an answer is what the action goes on with.
            const std::shared_ptr<Prompt> scripted = seams::sharedPrompt();
            bool asked = false;
            seams::setPrompt(std::make_shared<WatchingPrompt>(
                *scripted,
                [&](const QString&) {
                    if (asked && !afterAnswer_)
                        afterAnswer_ = view();
                },
                [&](const QString&) { asked = true; }));
            struct PutBack {
                std::shared_ptr<Prompt> p;
                ~PutBack() { seams::setPrompt(p); }
            } putBack{scripted};
            probe_.beforeStep(bind);
            // Each save button's press seen as it fires, after what was
            // typed and not entered is taken.
            std::vector<QMetaObject::Connection> pressWatch;
            if (screen_)
                for (QAbstractButton* b : screen_->findChildren<QAbstractButton*>())
                    if (savesButton(b->objectName()))
                        pressWatch.push_back(QObject::connect(b, &QAbstractButton::pressed, b, [this, said0] {
                            // The last press before the step said anything:
                            // a mouse press signals once as it goes down and
                            // again once the typing is taken, as the button
                            // fires; one after the save's message may find
                            // the window cleared for the next document.
                            if (!afterAnswer_ && w_.prompt_.messages.size() == said0)
                                atPress_ = view();
                        }));
            struct Unwatch {
                std::vector<QMetaObject::Connection>& c;
                ~Unwatch()
                {
                    for (const QMetaObject::Connection& x : c)
                        QObject::disconnect(x);
                }
            } unwatch{pressWatch};
            perform(s);
        } catch (const std::exception& e) {
            pass.breach = WalkBreach{Check::Audit, QStringLiteral("the step threw: %1").arg(QString::fromUtf8(e.what()))};
            break;
        }
        tidy();
        // Typed: a masked box (a date) only when the typing changed its
        // text; a pick only when it filled the box, not when it loaded
        // another document.
        if (!typedInto.isEmpty() && !typedSinceSave_.contains(typedInto) &&
            (!masked || (named(typedInto) == masked && masked->text() != maskedBefore)) &&
            (!fills || view().key == shown.key))
            typedSinceSave_ << typedInto;
        QStringList said;
        for (size_t m = said0; m < w_.prompt_.messages.size(); ++m)
            said << w_.prompt_.messages[m].text;
        // Nothing written (most steps): the rows are those before the step.
        const QString markAfter = changeMark();
        const Snapshot after = markAfter == mark ? before : snapshotTables(tables, d_.writes);
        if (markAfter != mark)
            probe_.afterWrite();
        {
            QStringList changed;
            for (const Changed& c : changes(before, after))
                if (!changed.contains(c.table))
                    changed << c.table;
            pass.trace << QStringLiteral("%1%2%3%4").arg(s.line(), loaded_.isEmpty() ? QString() : QStringLiteral("  [loaded %1]").arg(loaded_),
                                                       said.isEmpty() ? QString() : QStringLiteral("  said: ") + said.join(QStringLiteral(" / ")),
                                                       changed.isEmpty() ? QString() : QStringLiteral("  changed: ") + changed.join(u' '));
            if (qEnvironmentVariableIntValue("KOVRA_WALK_VERBOSE") >= 2)
                pass.trace.last() += QStringLiteral("  shown before: %1 {%2} %3, focus now %4")
                                         .arg(shown.key, QStringList(shown.fields.values()).join(u','),
                                              [&] {
                                                  QStringList l;
                                                  for (const QStringList& x : shown.lines)
                                                      l << x.join(u' ');
                                                  return l.join(u'/');
                                              }(),
                                              QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        // A save pressed that said nothing and changed what the window shows
        // (its boxes emptied, another document shown, as after a save) is
        // checked as one that said it saved: what is stored is what the
        // window showed. One that left the window as it was did nothing.
        bool silentSave = false;
        if (savePressed_ && said.isEmpty()) {
            const View now = view();
            silentSave = now.key != shown.key || now.fields != shown.fields || now.lines != shown.lines;
        }
        const bool pickedNow = picks || ((s.kind == Step::Rush || (s.kind == Step::Key && (s.target == u"Enter" || s.target == u"Space"))) &&
                                         !pickedCells_.isEmpty());
        if (other_) {
            std::vector<Changed> ch;
            for (const Changed& c : changes(before, after))
                if (!bookkeepingTable(c.table))
                    ch.push_back(c);
            if (auto b = otherKept(ch, before, said, pickedNow, pass)) {
                pass.breach = b;
                break;
            }
        }
        if (taken_) {
            std::vector<Changed> ch;
            for (const Changed& c : changes(before, after))
                if (!bookkeepingTable(c.table))
                    ch.push_back(c);
            if (auto b = takenKept(ch, said, pass)) {
                pass.breach = b;
                break;
            }
        }
        if (!dropped_.isEmpty()) {
            std::vector<Changed> ch;
            for (const Changed& c : changes(before, after))
                if (!bookkeepingTable(c.table))
                    ch.push_back(c);
            if (auto b = droppedKept(ch, after, said, pass)) {
                pass.breach = b;
                break;
            }
        }
        // A rushed text is judged as the window showed it when its Enter
        // fired: a cell or box that saves on Enter stores the text typed.
        // A question answered in the step is judged as the window showed
        // after the answer, when it still showed the same document.
        // A save pressed is judged as the window showed when it fired: what
        // was typed and not entered taken first, as the save takes it.
        const View& typedFired = beforeEnter_ ? *beforeEnter_ : shown;
        const View& fired = atPress_ && atPress_->key == typedFired.key ? *atPress_ : typedFired;
        if (auto b = check(before, after, afterAnswer_ && afterAnswer_->key == fired.key ? *afterAnswer_ : fired, said, pass,
                           silentSave)) {
            pass.breach = b;
            break;
        }
        // The boxes typed since the last save reached a stored column when
        // this step wrote the document.
        {
            // A change rewrites a stored record's rows; an Add writes rows
            // of a record none stood for before. A change may rewrite only
            // rows the record keeps in another table it writes (a voucher's
            // narration in its posting's): rows of it both gone and written,
            // none of the record's own table written.
            bool ownAdded = false, ownGone = false, sideAdded = false, sideGone = false;
            for (const Changed& c : changes(before, after)) {
                const bool own = c.table == d_.table.toLower() || c.table == d_.lineTable.toLower();
                bool side = false;
                if (!own && !bookkeepingTable(c.table))
                    for (auto it = d_.writes.begin(); it != d_.writes.end() && !side; ++it)
                        side = c.table == it.key().toLower() && !d_.carried.contains(it.key());
                if (own)
                    (c.added ? ownAdded : ownGone) = true;
                else if (side)
                    (c.added ? sideAdded : sideGone) = true;
            }
            const bool sideOnly = !ownAdded && sideAdded && sideGone;
            if (ownAdded || sideOnly) {
                const bool change = ownGone || sideOnly;
                const QString mode = change ? QStringLiteral("on a change") : QStringLiteral("on Add");
                if (!pass.modes.contains(mode))
                    pass.modes << mode;
                const View& saved = afterAnswer_ && afterAnswer_->key == fired.key ? *afterAnswer_ : fired;
                for (const QString& b : typedSinceSave_) {
                    if (change && !differsFromStored(b, saved))
                        continue;
                    QString entry = b;
                    for (const ShownColumn& f : d_.fields)
                        if (f.widget == b && f.col < 0 && !f.values.isEmpty()) {
                            const QString v = saved.fields.value(fieldName(f));
                            entry = f.values.contains(v, Qt::CaseInsensitive) ? b + u'=' + v.toUpper() : QString();
                        }
                    if (!entry.isEmpty() && !pass.boxesSaved.contains(entry + u' ' + mode))
                        pass.boxesSaved << entry + u' ' + mode;
                }
                typedSinceSave_.clear();
                storedView_ = saved;
            }
        }
        bool wroteNothing = true;
        for (const Changed& c : changes(before, after))
            wroteNothing = wroteNothing && bookkeepingTable(c.table);
        before = after;
        mark = markAfter;
        // The window loads a document when a step changes what it shows: a
        // step that leaves the view as it was (a Save refused) loaded
        // nothing, though a name typed there may be another's; nor does a
        // step it refused, whatever the refusal emptied.
        bool refused = false;
        for (const QString& t : said)
            refused = refused || (t.contains(saysRefused()) && !t.contains(saysDone()));
        // A rushed text whose blank pressed a button that opened a list has
        // its Enter pick from that list too.
        // Enter or Space on an open list, or on a list of documents the
        // cursor is in, picks its row too: the document it opens is loaded
        // though the window showed one alike before.
        const bool picked = pickedNow;
        const View now = picked || !types ? view() : shown;
        const QString loadedBefore = loaded_;
        if (picked || (!refused && (now.key != shown.key || now.fields != shown.fields || now.lines != shown.lines))) {
            // Of documents that show alike, the one whose stored lines the
            // grid shows; else a pick that changed the grid's lines alone (an
            // employee or an item picked into a line) loads no other
            // document, though the row picked may hold another's number.
            const QStringList alike = storedShowing(now);
            const QString byLines = linesShowing(alike, now);
            const bool intoLine = picked && !loaded_.isEmpty() && now.key == shown.key && now.fields == shown.fields &&
                                  alike.contains(loaded_);
            if (showsNothing(now))
                loaded_.clear(), storedView_.reset();
            // A document of lines whose key changed and whose lines are
            // gone shows the new key's document, none stored yet (the day
            // entered loads that day's lines, here none).
            else if (d_.keyMoves && !d_.lineFields.isEmpty() && now.key != shown.key && now.lines.isEmpty() &&
                     !shown.lines.isEmpty() && idsUnder(now.key).isEmpty())
                loaded_.clear();
            else if (!byLines.isEmpty())
                loaded_ = byLines, loadedKey_ = now.key, storedView_ = now;
            else if (intoLine)
                ;
            // A window without a key box (a voucher) keeps the document it
            // loaded while its boxes are changed, though they come to show
            // another one alike: only a list row naming another loads it.
            else if (const QString id = showsStored(now, picked ? pickedCells_ : QStringList());
                     !id.isEmpty() && (!d_.key.isEmpty() || loaded_.isEmpty() || (picked && pickedIds_.contains(id))))
                loaded_ = id, loadedKey_ = now.key, storedView_ = now;
            else if (d_.fields.isEmpty() && !d_.lineFields.isEmpty() && !now.lines.isEmpty() &&
                     idsUnder(now.key).contains(now.key))
                loaded_ = now.key, loadedKey_ = now.key, storedView_ = now;  // a document of lines, loaded by its key
        }
        // A document opened from a list of documents (its row picked, by
        // Modify, View, F1 in the key box or the search's list) shows what
        // is stored, before anything is typed over it: a box or a line shown
        // otherwise is saved so, or refused, by the next Save.
        // A pick that changed nothing (Space on a list that opens on Enter
        // alone) opened nothing; a pick from Delete's list shows what it
        // deletes as the window chooses (its row alone, the boxes cleared).
        if (picked && !deleting_ && !refused && wroteNothing && (now.key != shown.key || now.fields != shown.fields || now.lines != shown.lines) &&
            stepOn(Check::Shown) && !skipped(Check::Shown, pass))
            if (auto b = openedAsStored(now)) {
                pass.breach = b;
                break;
            }
        if (loaded_ != loadedBefore && !loaded_.isEmpty())
            probe_.opened(bind);
        // Another workstation's change is seen once the window loads again:
        // a pick, another document or none, or the document read anew.
        bool readAgain = false;
        if (other_ && !other_->deleted && (now.key != shown.key || now.fields != shown.fields || now.lines != shown.lines) &&
            storedShowing(now).contains(other_->doc)) {
            QList<QStringList> lines;
            for (const QStringList& x : now.lines)
                lines << x.mid(1);
            readAgain = !other_->line || storedLines(other_->doc) == lines;
        }
        if (other_ && (!pickedCells_.isEmpty() || loaded_ != loadedBefore || showsNothing(now) || readAgain))
            other_.reset();
        // The key taken stands until the window reads the other's record
        // (picked from a list, or shown as stored, lines and all, by this
        // step) or shows none. A pick into a line (an employee) reads no
        // record, though the walk takes the sheet shown by its key alone
        // for the other's.
        if (taken_) {
            bool read = showsNothing(now);
            // A list opened from a line's cell or a box other than the key
            // (an employee, a site) names no record of the window's own,
            // whatever numbers its row holds.
            bool fromField = listFor_.contains(u'[');
            for (const ShownColumn& f : d_.fields)
                fromField = fromField || (f.widget == listFor_ && !d_.key.contains(listFor_));
            const bool changed = now.key != shown.key || now.fields != shown.fields || now.lines != shown.lines;
            QList<QStringList> lines;
            for (const QStringList& x : now.lines)
                lines << x.mid(1);
            for (const QString& id : taken_->others)
                read = read || (!fromField && pickedIds_.contains(id)) ||
                       (changed && storedShowing(now).contains(id) && (d_.lineFields.isEmpty() || storedLines(id) == lines));
            if (read) {
                pass.trace << QStringLiteral("  (the key taken elsewhere is no longer held: the window read the other's record or shows none)");
                taken_.reset();
            }
        }
    }
    closer.stop();
    w_.closeAll_();
    closeEverything();
    return pass;
}

// The changes in `ch` that are a row of a table the description names in
// `carried` changed in those columns alone (the row gone and the row written
// alike apart from them, under one owner).
std::set<size_t> ClerkWalk::Run::carriedOn(const std::vector<Changed>& ch, const Snapshot& before) const
{
    std::set<size_t> out;
    for (auto it = d_.carried.begin(); it != d_.carried.end(); ++it) {
        const QString table = it.key().toLower();
        const auto rows = before.find(table);
        if (rows == before.end())
            continue;
        QList<int> skip;
        for (const QString& column : it.value())
            for (int i = 0; i < rows->second.columns.size(); ++i)
                if (rows->second.columns[i].compare(column, Qt::CaseInsensitive) == 0)
                    skip << i;
        const auto rest = [&](const Changed& c) {
            QStringList f = c.row.split(u'|');
            for (const int i : skip)
                if (i < f.size())
                    f[i].clear();
            return c.owner + u'#' + f.join(u'|');
        };
        for (size_t g = 0; g < ch.size(); ++g) {
            if (ch[g].table != table || ch[g].added || out.count(g))
                continue;
            for (size_t w = 0; w < ch.size(); ++w)
                if (ch[w].table == table && ch[w].added && !out.count(w) && rest(ch[w]) == rest(ch[g])) {
                    out.insert(g);
                    out.insert(w);
                    break;
                }
        }
    }
    return out;
}

std::optional<WalkBreach> ClerkWalk::Run::rulesBreak(Connection& c) const
{
    for (const FigureRule& r : d_.rules) {
        QString sql = r.sql;
        sql.replace(QRegularExpression(QStringLiteral("year_of\\(([^)]*)\\)")),
                    c.backend() == Backend::SQLite ? QStringLiteral("CAST(strftime('%Y', \\1) AS INTEGER)")
                                                   : QStringLiteral("CAST(EXTRACT(YEAR FROM \\1) AS INTEGER)"));
        sql.replace(QRegularExpression(QStringLiteral("month_of\\(([^)]*)\\)")),
                    c.backend() == Backend::SQLite ? QStringLiteral("CAST(strftime('%m', \\1) AS INTEGER)")
                                                   : QStringLiteral("CAST(EXTRACT(MONTH FROM \\1) AS INTEGER)"));
        QSqlQuery q = c.exec(sql);
        if (q.next())
            return WalkBreach{Check::Rule, QStringLiteral("%1: breaks it: %2").arg(r.what, rowText(q, 0))};
    }
    return std::nullopt;
}

// ---- another workstation, and the key box typed over ----

namespace {

// The windows whose step of another workstation or typed-over key box is
// known to breach on today's code, and how: the walk leaves that step out
// for them until the window is mended.
struct KnownBreach {
    const char* window;
    Check check;
    const char* what;
};
// None now: the windows the first walks named (quotation, income-tax slab,
// payroll general setup, messages, service calls, account class) were
// mended; so were the attendance's day taken meanwhile (a second sheet of
// one day), by checking the day inside the save, and its stored sheet's
// date typed over, which Save refuses rather than move the sheet off the
// day it was entered.
const KnownBreach kKnownBreaches[] = {
    {nullptr, Check::Elsewhere, nullptr},
};

// A column of a description's SQL that is a plain column name.
bool plainColumn(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("^\\w+$"));
    return re.match(sql).hasMatch();
}

// Another workstation's value for a stored one: a figure a unit (a paisa,
// a day) on, a text's last letter changed, as long as it was.
QVariant otherValue(const QVariant& was, Shown kind)
{
    if (kind == Shown::Time) {
        const QTime t = was.typeId() == QMetaType::QTime ? was.toTime() : QTime::fromString(timeText(was.toString()), QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            return {};
        const QTime later = t.addSecs(60);
        return was.typeId() == QMetaType::QTime ? QVariant(later) : QVariant(later.toString(QStringLiteral("HH:mm:ss")));
    }
    if (kind == Shown::Date || was.typeId() == QMetaType::QDate || was.typeId() == QMetaType::QDateTime) {
        const QDate d = toDate(was);
        return d.isValid() ? QVariant(d.addDays(1)) : QVariant();
    }
    const bool number = was.typeId() == QMetaType::Int || was.typeId() == QMetaType::LongLong ||
                        was.typeId() == QMetaType::UInt || was.typeId() == QMetaType::ULongLong ||
                        was.typeId() == QMetaType::Double;
    if (number || kind == Shown::Amount || kind == Shown::Quantity || kind == Shown::Rate || kind == Shown::Whole ||
        kind == Shown::Rounded) {
        bool ok = false;
        const qlonglong n = was.isNull() ? 0 : was.toLongLong(&ok);
        if (!was.isNull() && !ok)
            return {};
        return QVariant(n + (kind == Shown::Whole || kind == Shown::Rounded ? 1 : 100));
    }
    QString t = was.toString();
    if (t.isEmpty())
        return QStringLiteral("Z");
    t[t.size() - 1] = t.back() == u'Z' ? u'Y' : u'Z';
    return t;
}

}  // namespace

bool knownToBreach(const QString& window, Check c)
{
    if (qEnvironmentVariableIntValue("KOVRA_WALK_ALL_CHECKS") == 1)
        return false;
    for (const KnownBreach& k : kKnownBreaches)
        if (k.window && k.check == c && window == QLatin1String(k.window))
            return true;
    return false;
}

bool ClerkWalk::Run::stepOn(Check c) const { return !knownToBreach(d_.window, c) && !d_.knownOpen.contains(c); }

bool ClerkWalk::Run::storedId(const QString& id) const
{
    if (id.isEmpty() || d_.table.isEmpty())
        return false;
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1 FROM %2").arg(idSql(), d_.table));
    while (q.next())
        if (normal(q.value(0).toString()) == id)
            return true;
    return false;
}

// The document the window shows as stored: the one it loaded, else the one
// alone stored as it shows it (a row of settings shown at opening).
QString ClerkWalk::Run::shownDocument() const
{
    if (d_.table.isEmpty() || !screen_)
        return {};
    if (!loaded_.isEmpty())
        return storedId(loaded_) ? loaded_ : QString();
    const QStringList ids = storedShowing(view());
    return ids.size() == 1 ? ids.first() : QString();
}

// The keys stored under the window's key box, in their order.
QStringList ClerkWalk::Run::storedKeys() const
{
    QStringList out;
    if (d_.table.isEmpty() || d_.keySql.isEmpty())
        return out;
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1 FROM %2").arg(d_.keySql, d_.table));
    // A date as the clerk types it into a date box.
    const bool date = !d_.key.isEmpty() && keyKind(d_.key.first()) == Shown::Date;
    while (q.next())
        if (const QString k = q.value(0).toString().trimmed(); !k.isEmpty())
            out << (date ? toDate(q.value(0)).toString(QStringLiteral("ddMMyyyy")) : k);
    out.sort();
    return out;
}

// The company as `c` sees it stays whole: its rules, postings and audit hold.
bool ClerkWalk::Run::whole(Connection& c) const
{
    if (rulesBreak(c) || postingsFollow(c))
        return false;
    audit::Scope scope;
    scope.chart = false;
    scope.references = true;
    return audit::auditCompany(c, scope).empty();
}

// `sql` with each "{Box}" a bound "?", its value what the box shows
// (a date box's date, a figure box's figure in ten-thousandths, a whole
// number as one, else the text trimmed); empty when a box shows nothing.
QString ClerkWalk::Run::boundSql(const QString& sql, QVariantList* binds) const
{
    static const QRegularExpression box(QStringLiteral("\\{(\\w+)\\}"));
    QString out = sql;
    for (QRegularExpressionMatch m = box.match(out); m.hasMatch(); m = box.match(out)) {
        const QString name = m.captured(1), text = widgetText(name).trimmed();
        Shown kind = Shown::Text;
        for (const ShownColumn& f : d_.fields)
            if (f.widget == name && f.col < 0)
                kind = f.kind;
        QVariant value;
        switch (kind) {
        case Shown::Date:
            value = QDate::fromString(normal(text), QStringLiteral("yyyy-MM-dd"));
            break;
        case Shown::Amount:
        case Shown::Quantity:
        case Shown::Rate:
            if (const auto d = Decimal::parse(QString(text).remove(u',')))
                value = d->toDb();
            break;
        case Shown::Whole:
        case Shown::Rounded: {
            bool ok = false;
            const qlonglong n = text.toLongLong(&ok);
            if (ok)
                value = n;
            break;
        }
        default:
            if (!text.isEmpty())
                value = text;
        }
        if (!value.isValid() || (value.typeId() == QMetaType::QDate && !value.toDate().isValid()))
            return {};
        *binds << value;
        out.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("?"));
    }
    return out;
}

QStringList ClerkWalk::Run::idsOfKey(Connection& c, const TakenKey& k) const
{
    QStringList out;
    QSqlQuery q = c.exec(k.ids, k.binds);
    while (q.next())
        out << normal(q.value(0).toString());
    return out;
}

// Another workstation stores a record of the key the window shows (one
// of the description's keys that must be unique, the N-th first), when no
// stored record holds it yet and the company stays whole. Returns what was
// done, empty when nothing could be.
QString ClerkWalk::Run::takeKey(const Step& s)
{
    Connection* c = w_.second_;
    if (!c || d_.unique.isEmpty() || !screen_)
        return {};
    const int n = qMax(0, s.text.toInt());
    for (int i = 0; i < d_.unique.size(); ++i) {
        const WalkDescription::UniqueKey& u = d_.unique[(n + i) % d_.unique.size()];
        TakenKey k;
        k.ids = boundSql(u.ids, &k.binds);
        if (k.ids.isEmpty() || !idsOfKey(*c, k).isEmpty())
            continue;  // the window shows no key, or one stored already
        try {
            WriteTransaction tx(*c);
            if (u.storeBy)
                u.storeBy(*c, k.binds);
            for (const QString& statement : u.storeBy ? QStringList() : u.store.split(u';', Qt::SkipEmptyParts)) {
                QVariantList binds;
                const QString sql = boundSql(statement, &binds);
                if (sql.isEmpty())
                    throw std::runtime_error("no key shown");
                c->exec(sql, binds);
            }
            k.others = idsOfKey(*c, k);
            if (k.others.size() != 1 || !whole(*c))
                continue;
            tx.commit();
        } catch (const std::exception&) {
            continue;
        }
        QStringList shown;
        for (const QVariant& b : k.binds)
            shown << normal(b.toString());
        k.what = QStringLiteral("%1 \"%2\" stored elsewhere as %3 %4").arg(u.what, shown.join(u'|'), d_.table, k.others.first());
        taken_ = k;
        return k.what;
    }
    return {};
}

// After another workstation stored the key the window took, a step writes
// none of that record's rows and stores no second record under the key;
// a refusal in words that leaves everything as it was is counted. A Delete
// of the record the key names is no save: the key is free again.
std::optional<WalkBreach> ClerkWalk::Run::takenKept(const std::vector<Changed>& ch, const QStringList& said, WalkPass& pass)
{
    const TakenKey k = *taken_;
    if (!idsOfKey(Cn(), k).contains(k.others.first())) {
        pass.trace << QStringLiteral("  (the record stored elsewhere under the key taken is gone)");
        taken_.reset();
        return std::nullopt;
    }
    QStringList rows;
    for (const Changed& c : ch)
        if (c.added && k.others.contains(c.owner))
            rows << QStringLiteral("%1 row %2 written").arg(c.table, c.row);
    const QString saidText = said.isEmpty() ? QStringLiteral("nothing") : u'"' + said.join(QStringLiteral(" / ")) + u'"';
    if (!rows.isEmpty())
        return WalkBreach{Check::Taken, QStringLiteral("window %1: %2; the window wrote over it (said %3): %4")
                                            .arg(d_.window, k.what, saidText, rows.join(QStringLiteral("; ")))};
    if (const QStringList now = idsOfKey(Cn(), k); now.size() > 1)
        return WalkBreach{Check::Taken, QStringLiteral("window %1: %2; the window stored another under the same key (said %3): %4")
                                            .arg(d_.window, k.what, saidText, now.join(QStringLiteral(", ")))};
    bool refused = false;
    for (const QString& t : said)
        refused = refused || (t.contains(saysRefused()) && !t.contains(saysDone()));
    if (refused && ch.empty())
        ++pass.refusedTaken;
    return std::nullopt;
}

// Another workstation deletes the record one of the window's picked
// records shows (the N-th of the description's, else the next; of a grid's
// column, the first line's that names one), or moves it to another code,
// on the second connection, when no record keeps the code and the company
// stays whole. Returns what was done, empty when nothing could be.
QString ClerkWalk::Run::dropPicked(const Step& s)
{
    Connection* c = w_.second_;
    if (!c || d_.picked.isEmpty())
        return {};
    const bool move = s.target == u"move";
    const int n = qMax(0, s.text.toInt());
    for (int k = 0; k < d_.picked.size(); ++k) {
        const WalkDescription::PickedRecord& r = d_.picked[(n + k) % d_.picked.size()];
        const auto& how = move ? r.move : r.drop;
        if (!how)
            continue;
        QStringList shown;
        if (r.col < 0)
            shown << widgetText(r.widget);
        else if (auto* g = qobject_cast<QTableWidget*>(named(r.widget)))
            for (int row = 0; row < g->rowCount(); ++row)
                if (const QTableWidgetItem* i = g->item(row, r.col))
                    shown << i->text();
        for (const QString& text : shown) {
            if (text.trimmed().isEmpty())
                continue;
            QVariant code;
            if (QSqlQuery q = c->exec(r.code, {text.trimmed()}); q.next())
                code = q.value(0);
            if (!code.isValid() || code.isNull())
                continue;
            try {
                WriteTransaction tx(*c);
                QString what;
                {
                    OtherWorkstation other(*c);
                    what = how(*c, code);
                }
                if (!what.isEmpty() && c->scalar(r.exists, {code}).toLongLong() == 0 && whole(*c)) {
                    tx.commit();
                    dropped_ << DroppedRecord{code, r.holders, r.exists,
                                              QStringLiteral("%1 %2 (%3) %4 elsewhere").arg(r.what, text.trimmed(), code.toString(), what)};
                    return dropped_.last().what;
                }
            } catch (const std::exception&) {
            }
        }
    }
    return {};
}

// While no record has the code of a record the window picked and another
// workstation deleted or moved, no row a step writes holds it: the save is
// refused in words (counted), or it is a breach naming the rows.
std::optional<WalkBreach> ClerkWalk::Run::droppedKept(const std::vector<Changed>& ch, const Snapshot& after, const QStringList& said,
                                                      WalkPass& pass)
{
    bool open = false;
    for (const DroppedRecord& r : dropped_) {
        if (Cn().scalar(r.exists, {r.code}).toLongLong() != 0)
            continue;  // a record has the code again
        open = true;
        const QString code = normal(r.code.toString());
        QStringList rows;
        for (const Changed& c : ch) {
            const auto t = after.find(c.table);
            if (!c.added || t == after.end())
                continue;
            for (const QString& h : r.holders) {
                if (h.section(u'.', 0, 0).toLower() != c.table)
                    continue;
                const QString column = h.section(u'.', 1);
                for (int i = 0; i < t->second.columns.size(); ++i)
                    if (t->second.columns[i].compare(column, Qt::CaseInsensitive) == 0 && normal(c.values.value(i).toString()) == code)
                        rows << QStringLiteral("%1 row %2 holds it in %3").arg(c.table, c.row, column);
            }
        }
        if (!rows.isEmpty())
            return WalkBreach{Check::Dropped, QStringLiteral("window %1: %2; the window stored on a code no record has (said %3): %4")
                                                  .arg(d_.window, r.what,
                                                       said.isEmpty() ? QStringLiteral("nothing") : u'"' + said.join(QStringLiteral(" / ")) + u'"',
                                                       rows.join(QStringLiteral("; ")))};
    }
    bool refused = false;
    for (const QString& t : said)
        refused = refused || (t.contains(saysRefused()) && !t.contains(saysDone()));
    if (open && refused && ch.empty())
        ++pass.refusedDropped;
    return std::nullopt;
}

// Another workstation deletes the document shown, or changes one stored
// column of its rows (a box or a line's cell the window shows), through the
// second connection, as a clerk there would: the company stays whole (its
// rules, postings and audit hold) or the change is not made. Returns what
// was done, empty when nothing could be.
QString ClerkWalk::Run::elsewhere(const Step& s)
{
    Connection* c = w_.second_;
    const QString doc = shownDocument();
    if (!c || doc.isEmpty())
        return {};
    const auto whole = [&] { return this->whole(*c); };
    // The raw values of `expr` over `table` that stand for the document.
    const auto rawOf = [&](const QString& table, const QString& expr, const QString& where = {}) {
        QVariantList out;
        QSqlQuery q = c->exec(QStringLiteral("SELECT DISTINCT %1 FROM %2%3").arg(expr, table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
        while (q.next())
            if (normal(q.value(0).toString()) == doc)
                out << q.value(0);
        return out;
    };
    // A row of settings (its id a constant) is changed, never deleted.
    static const QRegularExpression constant(QStringLiteral("^\\d+$"));
    if (s.target == u"delete" && ownerOf(d_.table) != kWholeTable && !constant.match(idSql()).hasMatch()) {
        try {
            WriteTransaction tx(*c);
            // A table goes before those its owner is read from (a posting's
            // narration is the document's through its posting).
            QStringList left;
            for (auto it = d_.writes.begin(); it != d_.writes.end(); ++it)
                if (!it.value().isEmpty() && it.value() != kWholeTable)
                    left << it.key();
            int gone = 0;
            while (!left.isEmpty()) {
                QString next = left.first();
                for (const QString& t : left)
                    if (std::none_of(left.begin(), left.end(), [&](const QString& o) {
                            return o != t && readTables(d_.writes.value(o), o).contains(t.toLower());
                        })) {
                        next = t;
                        break;
                    }
                left.removeOne(next);
                for (const QVariant& raw : rawOf(next, d_.writes.value(next)))
                    gone += int(c->affected(QStringLiteral("DELETE FROM %1 WHERE (%2) = ?").arg(next, d_.writes.value(next)), {raw}));
            }
            if (gone > 0 && whole()) {
                tx.commit();
                other_ = OtherChange{doc, true, QStringLiteral("deleted %1 %2 elsewhere").arg(d_.table, doc)};
                return other_->what;
            }
        } catch (const std::exception&) {
        }
    }
    // The columns another workstation may change: those the window shows
    // as a plain column, no key, owner, order or rule's input among them.
    QStringList excluded{d_.keySql, idSql(), d_.lineKeySql, d_.lineOrder, d_.lineWhere, d_.chooses};
    for (const FigureRule& r : d_.rules)
        excluded << r.sql << r.columns;
    for (const PostingRule& r : d_.postings)
        excluded << r.expected;
    for (auto it = d_.writes.begin(); it != d_.writes.end(); ++it)
        excluded << it.value();
    const auto open = [&](const QString& column) {
        return std::none_of(excluded.begin(), excluded.end(), [&](const QString& sql) { return namesColumn(sql, column); });
    };
    struct Target {
        QString table, column, owner;
        Shown kind;
        bool line;
        QVariant key, order, was;
        QStringList with = {};  // "Table.Column"s given the same value (WalkDescription::together)
    };
    // A box that shows two columns (a cheque number kept on the posting
    // and on its narration) shows them as one: one alone is not changed.
    const auto alone = [&](const ShownColumn& f, const QList<ShownColumn>& all) {
        return std::count_if(all.begin(), all.end(), [&](const ShownColumn& o) { return o.widget == f.widget && o.col == f.col; }) == 1;
    };
    std::vector<Target> targets;
    for (const ShownColumn& f : d_.fields)
        if (plainColumn(f.sql) && open(f.sql) && alone(f, d_.fields))
            for (const QVariant& key : rawOf(d_.table, idSql())) {
                QSqlQuery q = c->exec(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) = ?").arg(f.sql, d_.table, idSql()), {key});
                if (q.next())
                    targets.push_back({d_.table, f.sql, idSql(), f.kind, false, key, {}, q.value(0)});
            }
    const QString lineOwner = d_.lineTable.isEmpty() ? QString() : ownerOf(d_.lineTable);
    if (!lineOwner.isEmpty() && lineOwner != kWholeTable && !d_.lineOrder.isEmpty())
        for (const ShownColumn& f : d_.lineFields)
            if (plainColumn(f.sql) && open(f.sql) && alone(f, d_.lineFields))
                for (const QVariant& key : rawOf(d_.lineTable, lineOwner)) {
                    QSqlQuery q = c->exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE (%4) = ?%5 ORDER BY %2")
                                              .arg(f.sql, d_.lineOrder, d_.lineTable, lineOwner,
                                                   d_.lineWhere.isEmpty() ? QString() : QStringLiteral(" AND ") + d_.lineWhere),
                                          {key});
                    while (q.next())
                        targets.push_back({d_.lineTable, f.sql, lineOwner, f.kind, true, key, q.value(1), q.value(0)});
                }
    // A column another workstation's save changes with others: in every
    // row of the document, the others with it.
    const auto ownerIn = [&](const QString& table) { return table.compare(d_.table, Qt::CaseInsensitive) == 0 ? idSql() : ownerOf(table); };
    for (auto it = d_.together.begin(); it != d_.together.end(); ++it) {
        const QString table = it.key().section(u'.', 0, 0), column = it.key().section(u'.', 1);
        const QString owner = ownerIn(table);
        if (owner.isEmpty() || owner == kWholeTable)
            continue;
        Shown kind = Shown::Text;
        for (const QList<ShownColumn>* list : {&d_.fields, &d_.lineFields})
            for (const ShownColumn& f : *list)
                if (namesColumn(f.sql, column))
                    kind = f.kind;
        for (const QVariant& key : rawOf(table, owner)) {
            QSqlQuery q = c->exec(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE (%3) = ?").arg(column, table, owner), {key});
            if (q.next())
                targets.push_back({table, column, owner, kind, false, key, {}, q.value(0), it.value()});
        }
    }
    const int n = s.text.toInt();
    for (size_t k = 0; k < targets.size(); ++k) {
        const Target& t = targets[(size_t(qMax(0, n)) + k) % targets.size()];
        const QVariant now = otherValue(t.was, t.kind);
        if (!now.isValid())
            continue;
        try {
            WriteTransaction tx(*c);
            QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%3) = ?").arg(t.table, t.column, t.owner);
            QVariantList binds{now, t.key};
            if (t.line) {
                sql += QStringLiteral(" AND %1 = ?").arg(d_.lineOrder);
                binds << t.order;
            }
            bool changed = c->affected(sql, binds) > 0;
            for (const QString& other : t.with) {
                const QString table = other.section(u'.', 0, 0), owner = ownerIn(table);
                for (const QVariant& raw : owner.isEmpty() ? QVariantList() : rawOf(table, owner))
                    changed = c->affected(QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%3) = ?").arg(table, other.section(u'.', 1), owner),
                                          {now, raw}) > 0 && changed;
            }
            if (changed && whole()) {
                tx.commit();
                other_ = OtherChange{doc, false,
                                     QStringLiteral("%1.%2 of %3%4 set to \"%5\" elsewhere (was \"%6\")%7")
                                         .arg(t.table, t.column, doc,
                                              t.line ? QStringLiteral(" line ") + t.order.toString() : QString(),
                                              now.toString(), t.was.toString(),
                                              t.with.isEmpty() ? QString() : QStringLiteral(", with ") + t.with.join(QStringLiteral(", "))),
                                     t.line};
                return other_->what;
            }
        } catch (const std::exception&) {
        }
    }
    return {};
}

// While another workstation's change to the document stands unseen, a step
// writes none of the document's rows (nor brings a deleted one back), and
// says nothing was done when it did nothing.
std::optional<WalkBreach> ClerkWalk::Run::otherKept(const std::vector<Changed>& ch, const Snapshot& before,
                                                    const QStringList& said, bool picked, WalkPass& pass)
{
    if (!other_)
        return std::nullopt;
    const OtherChange o = *other_;
    // A list row picked opens it afresh: what it shows now is read anew.
    if (picked && !pickedCells_.isEmpty() && pickedIds_.contains(o.doc))
        return std::nullopt;
    const std::set<size_t> carried = carriedOn(ch, before);
    // A table that is one document as a whole: its rows' owner reads "*".
    // Its own rows are told apart by their id, when that is a column of
    // theirs: a setup's Add stores a row under an id of its own beside the
    // row the other workstation changed, no write over it; the row changed
    // rewritten, or gone with the table written anew, still is.
    const QString table = d_.table.toLower();
    int idAt = -1;
    if (const auto rows = before.find(table); rows != before.end() && plainColumn(idSql()))
        for (int k = 0; k < rows->second.columns.size() && idAt < 0; ++k)
            if (rows->second.columns[k].compare(idSql(), Qt::CaseInsensitive) == 0)
                idAt = k;
    QStringList rows;
    for (size_t i = 0; i < ch.size(); ++i) {
        const Changed& c = ch[i];
        if (carried.count(i))
            continue;
        const bool ofDoc = c.owner == o.doc ||
                           (c.owner == u"*" && ((c.table == table && (idAt < 0 || normal(c.values.value(idAt).toString()) == o.doc)) ||
                                                c.table == d_.lineTable.toLower()));
        if (ofDoc && (!o.deleted || c.added))
            rows << QStringLiteral("%1 row %2 %3").arg(c.table, c.row, c.added ? QStringLiteral("written") : QStringLiteral("gone"));
    }
    bool done = false, refused = false;
    for (const QString& t : said) {
        done = done || t.contains(saysDone());
        refused = refused || (t.contains(saysRefused()) && !t.contains(saysDone()));
    }
    const QString saidText = said.isEmpty() ? QStringLiteral("nothing") : u'"' + said.join(QStringLiteral(" / ")) + u'"';
    if (!rows.isEmpty())
        return WalkBreach{Check::Elsewhere, QStringLiteral("window %1: %2; the window wrote over it (said %3): %4")
                                                .arg(d_.window, o.what, saidText, rows.join(QStringLiteral("; ")))};
    if (done && ch.empty())
        return WalkBreach{Check::Elsewhere, QStringLiteral("window %1: %2; the window said %3 and wrote nothing")
                                                .arg(d_.window, o.what, saidText)};
    if (refused && ch.empty())
        ++pass.refusedElsewhere;
    return std::nullopt;
}

// The rows of another table a step moved for the document's lines
// (`WalkDescription::lineMoves`): each stood before and is named by a line of
// a document the step wrote (or the one loaded or shown), and every column
// of the move that changed holds what the last such line gives.
std::optional<WalkBreach> ClerkWalk::Run::linesMoved(const std::vector<Changed>& ch, const Snapshot& after) const
{
    const QString lineOwner = ownerOf(d_.lineTable);
    if (d_.lineTable.isEmpty() || lineOwner.isEmpty())
        return std::nullopt;
    // The documents whose lines the step wrote name the lines that moved
    // the rows; only when it wrote none, the one loaded or shown. (A new
    // bill saved while an older one is still taken as loaded moves its items
    // to its own lines, not to the older bill's.)
    QStringList docs;
    for (const Changed& c : ch)
        if (c.table == d_.lineTable.toLower())
            docs << c.owner;
    if (docs.isEmpty()) {
        docs = idsBefore_;
        if (!loaded_.isEmpty())
            docs << loaded_;
        for (const Changed& c : ch)
            if (c.table == d_.table.toLower())
                docs << c.owner;
    }
    docs.removeDuplicates();
    for (const WalkDescription::LineMoves& m : d_.lineMoves) {
        const auto rows = after.find(m.table.toLower());
        if (rows == after.end())
            continue;
        const auto at = [&](const QString& column) {
            for (int i = 0; i < rows->second.columns.size(); ++i)
                if (rows->second.columns[i].compare(column, Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        const int keyAt = at(m.key);
        std::map<QString, QVariantList> gone, written;
        for (const Changed& c : ch)
            if (c.table == m.table.toLower() && keyAt >= 0)
                (c.added ? written : gone)[normal(c.values.value(keyAt).toString())] = c.values;
        QStringList moved;
        for (const auto& [key, now] : written)
            if (gone.count(key))
                moved << key;
        if (moved.isEmpty())
            continue;
        // The last line of each document naming each key: its figures.
        QStringList exprs{lineOwner, m.lineKey};
        for (auto it = m.columns.begin(); it != m.columns.end(); ++it)
            exprs << it.value();
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1 FROM %2%3%4")
                                    .arg(exprs.join(u','), d_.lineTable,
                                         d_.lineWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + d_.lineWhere,
                                         d_.lineOrder.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + d_.lineOrder));
        std::map<QString, QVariantList> lastLine;  // key -> the figures of the last line of a document of the step naming it
        while (q.next())
            if (docs.contains(normal(q.value(0).toString()))) {
                QVariantList figures;
                for (int i = 2; i < exprs.size(); ++i)
                    figures << q.value(i);
                lastLine[normal(q.value(1).toString())] = figures;
            }
        for (const QString& key : moved) {
            const QVariantList& now = written.at(key);
            const QVariantList& was = gone.at(key);
            const auto line = lastLine.find(key);
            if (line == lastLine.end())
                return WalkBreach{Check::Unseen, QStringLiteral("%1 row %2 moved, and no line of the documents the step wrote (%3) names it")
                                                     .arg(m.table, key, docs.join(QStringLiteral(", ")))};
            QStringList off;
            int i = 0;
            for (auto it = m.columns.begin(); it != m.columns.end(); ++it, ++i) {
                const int c = at(it.key());
                if (c < 0 || normal(now.value(c).toString()) == normal(was.value(c).toString()))
                    continue;
                const double stored = now.value(c).toDouble(), wanted = line->second.value(i).toDouble();
                if (std::abs(stored - wanted) >= 1)
                    off << QStringLiteral("%1 holds %2, its line gives %3 (%4)")
                               .arg(it.key(), now.value(c).toString(), QString::number(wanted, 'f', 2), it.value());
            }
            if (!off.isEmpty())
                return WalkBreach{Check::Rule, QStringLiteral("%1 row %2, moved for a line: %3").arg(m.table, key, off.join(QStringLiteral("; ")))};
        }
    }
    return std::nullopt;
}

// After the key box was typed over to name another record than the one
// loaded (and nothing loaded it since), a step does not delete the one
// loaded.
std::optional<WalkBreach> ClerkWalk::Run::typedOver(const std::vector<Changed>& ch, const Snapshot& before, const View& shown)
{
    // The key shown is not the one the document was loaded under, nor one
    // it is stored under (a key that names it too); and the document stood
    // before the step (one deleted meanwhile is check 9's).
    if (d_.key.isEmpty() || d_.table.isEmpty() || loaded_.isEmpty() || shown.key.isEmpty() ||
        shown.key == loadedKey_ || idsBefore_.contains(loaded_) || pickedIds_.contains(loaded_) ||
        chosenIds_.contains(loaded_))
        return std::nullopt;
    {
        const auto rows = before.find(d_.table.toLower());
        if (rows == before.end() || !rows->second.owners.contains(loaded_))
            return std::nullopt;
    }
    const std::set<size_t> carried = carriedOn(ch, before);
    bool touched = false;
    for (size_t i = 0; i < ch.size(); ++i)
        touched = touched || (!carried.count(i) && ch[i].owner == loaded_);
    if (!touched)
        return std::nullopt;
    // A save may write it: the key typed over renames the record opened
    // (a master's name is one of its boxes), which checks 1 and 3 judge.
    if (!storedId(loaded_))
        return WalkBreach{Check::TypedOver, QStringLiteral("window %1: deleted \"%2\", the record loaded, while its key box named \"%3\"")
                                                .arg(d_.window, loaded_, shown.key)};
    return std::nullopt;
}

// The described box (or grid column, "Grid[c]") a typing step types into:
// the box it names, else the one with the focus.
QString ClerkWalk::Run::typedBox(const Step& s) const
{
    if (s.kind != Step::Type && s.kind != Step::Rush)
        return {};
    static const QRegularExpression gridCell(QStringLiteral("^(\\w+)\\[\\d+,(\\d+)\\]$"));
    if (s.kind == Step::Type && s.target != u"-") {
        if (auto m = gridCell.match(s.target); m.hasMatch())
            return QStringLiteral("%1[%2]").arg(m.captured(1), m.captured(2));
        // A box not shown (the purchase's narration before its question is
        // answered Yes) takes no click, and its keys land in another; a box
        // read-only (the member's present address once it is the permanent
        // one) takes none: neither was typed.
        if (QWidget* w = named(s.target); w && !w->isVisible())
            return {};
        if (auto* e = qobject_cast<QLineEdit*>(named(s.target)); e && e->isReadOnly())
            return {};
        return s.target;
    }
    return focusBox();
}

// The box (or grid column) the focus is in.
QString ClerkWalk::Run::focusBox() const
{
    QString name;
    if (QWidget* f = QApplication::focusWidget(); f && screen_ && screen_->isAncestorOf(f)) {
        for (QWidget* w = f; w && w != screen_; w = w->parentWidget()) {
            if (auto* g = qobject_cast<QTableWidget*>(w); g && !g->objectName().isEmpty()) {
                name = QStringLiteral("%1[%2]").arg(g->objectName()).arg(g->currentColumn());
                break;
            }
            if (!w->objectName().isEmpty() && w->objectName() != d_.editor) {
                name = w->objectName();
                break;
            }
        }
        // The cell editor types into the current cell of the grid it
        // stands over: the description's grid, else the one its boxes name.
        if (f->objectName() == d_.editor) {
            QString grid = d_.grid;
            for (const ShownColumn& c : d_.fields)
                if (grid.isEmpty() && c.col >= 0)
                    grid = c.widget;
            if (auto* g = grid.isEmpty() ? nullptr : qobject_cast<QTableWidget*>(named(grid)))
                name = QStringLiteral("%1[%2]").arg(grid).arg(g->currentColumn());
        }
    }
    return name;
}

// Whether the save stored, in the box (or grid column, "Grid[c]") `box`,
// another value than the document held when the window read or last wrote
// it. Unknown (nothing read since the start, a box the view does not hold):
// it differs.
bool ClerkWalk::Run::differsFromStored(const QString& box, const View& saved) const
{
    if (!storedView_)
        return true;
    static const QRegularExpression cell(QStringLiteral("^(\\w+)\\[(\\d+)\\]$"));
    const auto m = cell.match(box);
    for (const ShownColumn& f : d_.fields)
        if (m.hasMatch() ? f.widget == m.captured(1) && f.col == m.captured(2).toInt() : f.widget == box && f.col < 0) {
            const QString name = fieldName(f);
            return !storedView_->fields.contains(name) || storedView_->fields.value(name) != saved.fields.value(name);
        }
    if (!m.hasMatch())
        return true;
    for (int i = 0; i < d_.lineFields.size(); ++i)
        if (d_.lineFields[i].widget == m.captured(1) && d_.lineFields[i].col == m.captured(2).toInt()) {
            const auto column = [i](const View& v) {
                QStringList out;
                for (const QStringList& line : v.lines)
                    out << line.value(i + 1);
                return out;
            };
            return column(*storedView_) != column(saved);
        }
    return true;
}

// The described boxes and grid columns the window shows that take typing.
void ClerkWalk::Run::noteBoxes(WalkPass& pass) const
{
    const auto add = [&](const QString& b) {
        if (!pass.boxes.contains(b))
            pass.boxes << b;
    };
    for (const QList<ShownColumn>* list : {&d_.fields, &d_.lineFields})
        for (const ShownColumn& f : *list) {
            if (f.sql.isEmpty() || ruledColumn(list == &d_.fields ? d_.table.toLower() : d_.lineTable.toLower(), f.sql))
                continue;
            QWidget* w = named(f.widget);
            if (!w || !w->isVisible() || !w->isEnabled())
                continue;
            if (f.col >= 0) {
                auto* g = qobject_cast<QTableWidget*>(w);
                if (g && f.col < g->columnCount() && !g->isColumnHidden(f.col))
                    add(QStringLiteral("%1[%2]").arg(f.widget).arg(f.col));
            } else if (auto* e = qobject_cast<QLineEdit*>(w); (e && !e->isReadOnly()) || qobject_cast<QPlainTextEdit*>(w) ||
                                                               qobject_cast<QTextEdit*>(w)) {
                if (f.values.isEmpty())
                    add(f.widget);
                for (const QString& v : f.values)
                    add(f.widget + u'=' + v.toUpper());
            }
        }
}

QStringList uncovered(const WalkPass& pass)
{
    static const QStringList modes{QStringLiteral("on Add"), QStringLiteral("on a change")};
    QStringList out;
    for (const QString& b : pass.boxes) {
        const auto saved = [&](const QString& mode) { return pass.boxesSaved.contains(b + u' ' + mode); };
        // A grid's column counts in either mode: the walk's change of a
        // stored record types a box, a line only where a task types it.
        if (!saved(modes[0]) && !saved(modes[1]))
            out << b;
        else if (pass.modes.size() == 2 && !b.contains(u'['))
            for (const QString& mode : modes)
                if (!saved(mode))
                    out << b + u' ' + mode;
    }
    return out;
}

// ---- the walk ----

namespace {

// The files this workstation keeps in its own folder (its settings, the
// saves whose answer is owed), as they stand.
std::map<QString, QByteArray> workstationFiles()
{
    std::map<QString, QByteArray> out;
    const QDir home(seams::paths().home());
    for (const QFileInfo& f : home.entryInfoList(QDir::Files | QDir::Hidden))
        if (QFile file(f.absoluteFilePath()); f.size() < (1 << 20) && file.open(QIODevice::ReadOnly))
            out[f.fileName()] = file.readAll();
    return out;
}

void putBackFiles(const std::map<QString, QByteArray>& to)
{
    const QDir home(seams::paths().home());
    const std::map<QString, QByteArray> now = workstationFiles();
    for (const auto& [name, bytes] : now)
        if (!to.count(name))
            QFile::remove(home.filePath(name));
    for (const auto& [name, bytes] : to)
        if (const auto it = now.find(name); it == now.end() || it->second != bytes)
            if (QFile file(home.filePath(name)); file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(bytes);
}

}  // namespace

void closeEverything()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (FrmViewReport* viewer = FrmViewReport::current())
        delete viewer;
    FrmMdi* mdi = FrmMdi::instance();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != mdi && top->isVisible()) {
            if (auto* dlg = qobject_cast<QDialog*>(top))
                dlg->reject();
            else
                top->close();
        }
    if (mdi) {
        mdi->area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A window that refused (a figure it will not store, a question
        // answered No) is taken down without its close: left open, the
        // next walk's open would find it and every later close hear it.
        for (QMdiSubWindow* sub : mdi->area()->subWindowList()) {
            std::printf("%s: left open (%s) after its walk, taken down\n",
                        qPrintable(sub->widget() ? sub->widget()->objectName() : sub->objectName()),
                        sub->isVisible() ? "it would not close" : "closed and kept hidden");
            delete sub;
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (mdi) {
        QApplication::setActiveWindow(mdi);
        mdi->setFocus(Qt::OtherFocusReason);
    }
}

ClerkWalk::ClerkWalk(WalkDescription description, ScriptedPrompt& prompt, std::function<QWidget*()> open,
                     std::function<void()> closeAll)
    : d_(std::move(description)), prompt_(prompt), open_(std::move(open)), closeAll_(std::move(closeAll))
{
    for (const QString& sql : d_.seedSql)
        Cn().exec(sql);
    tables_ = companyTables();
    start_ = snapshotTables(tables_);
    login_ = loginState();
    user_ = CurrentUser();
    files_ = workstationFiles();
}

void ClerkWalk::restoreStart()
{
    closeAll_();
    closeEverything();
    putBack(start_);
    loginState() = login_;
    CurrentUser() = user_;
    putBackFiles(files_);
    prompt_.messages.clear();
    prompt_.yesNoAnswers.clear();
    prompt_.inputAnswers.clear();
    prompt_.fileAnswers.clear();
    prompt_.colorAnswers.clear();
}

WalkPass ClerkWalk::go(const QList<Step>& fixed, quint64 seed, int randomSteps)
{
    restoreStart();
    Run run(*this, seed);
    // After the random steps, a quarter as many again: another
    // workstation's changes and the key box typed over.
    WalkPass pass = run.go(fixed, randomSteps, randomSteps / 4);
    return pass;
}

WalkPass ClerkWalk::walk(quint64 seed, int steps) { return go(parseSteps(d_.seedSteps), seed, steps); }

WalkPass ClerkWalk::replay(const QList<Step>& steps) { return go(steps, 0, 0); }

QList<Step> ClerkWalk::shrink(const QList<Step>& failing, Check check)
{
    const auto fails = [&](const QList<Step>& s) {
        const WalkPass p = replay(s);
        return p.breach && p.breach->check == check;
    };
    QList<Step> cur = failing;
    int n = 2;
    int tries = 0;
    while (cur.size() >= 2 && tries < 400) {
        const int chunk = int((cur.size() + n - 1) / n);
        bool reduced = false;
        for (int i = 0; i < n && !reduced; ++i) {
            QList<Step> without = cur.mid(0, i * chunk) + cur.mid((i + 1) * chunk);
            if (without.isEmpty() || without.size() == cur.size())
                continue;
            ++tries;
            if (fails(without)) {
                cur = without;
                n = qMax(n - 1, 2);
                reduced = true;
            }
        }
        if (!reduced) {
            if (n >= cur.size())
                break;
            n = qMin(int(cur.size()), 2 * n);
        }
    }
    // A breach found on the last step of the cut list: nothing after it.
    return cur;
}

// The columns a save fills with a value of the program's own that no
// description can state beforehand: a number it draws, the user logged in, the
// workstation's host name. Every other `defaulted` entry states its value.
const QStringList& programsOwnValues()
{
    static const QStringList list{
        // Numbers drawn: postings, lines, trips, quotations, address-book
        // entries and their common ids, a member's sponsor rows.
        QStringLiteral("Trn_Mst.Trn_RefNo"), QStringLiteral("CeBp_Trn.Cp_RefNo"), QStringLiteral("sls_sub.ss_index"),
        QStringLiteral("Vehicle_Trn.Vt_RefNo"), QStringLiteral("Qtn_Trn.Qt_No"), QStringLiteral("Contacts.Id"),
        QStringLiteral("Contacts.CommonId"), QStringLiteral("Mbr_Spn.Msp_Code"),
        // The user logged in.
        QStringLiteral("Trn_Mst.Trn_User"),
        // The workstation's host name.
        QStringLiteral("sls_trn.St_HostName"), QStringLiteral("prh_trn.Prh_HostName"), QStringLiteral("dmg_trn.Dt_HostName"),
    };
    return list;
}

const QMap<QString, QString>& takenAtAnyValue()
{
    static const QMap<QString, QString> list{
        {QStringLiteral("FrmColorSetup"), QStringLiteral("the colours are picked in the colour dialog, which the walk closes "
                                                         "unseen; a save writes each area's colours as the window holds them")},
        {QStringLiteral("FrmWorkingDay"), QStringLiteral("a month's days are written for the box entered alone, while a box "
                                                         "typed and not entered shows what is not stored: no box is compared "
                                                         "with its row")},
    };
    return list;
}

bool programsOwnValue(const QString& table, const QString& column)
{
    return programsOwnValues().contains(table + u'.' + column, Qt::CaseInsensitive);
}

QStringList bareDefaulted(const WalkDescription& d)
{
    QStringList out;
    for (auto it = d.defaulted.begin(); it != d.defaulted.end(); ++it)
        for (const QString& e : it.value())
            if (!e.contains(u'=') && !programsOwnValue(it.key(), e))
                out << it.key() + u'.' + e;
    return out;
}

bool writingWindow(const WalkDescription& d)
{
    return d.leftOut.isEmpty() && d.showsOnly.isEmpty() && !d.writes.isEmpty();
}

QString underFloor(const WalkDescription& d, const WalkPass& pass)
{
    if (!writingWindow(d) || pass.breach || pass.done >= kDoneFloor)
        return {};
    if (d.knownOpen.contains(Check::Floor) && qEnvironmentVariableIntValue("KOVRA_WALK_ALL_CHECKS") != 1) {
        std::printf("%s: known open, under its floor (%d done steps): %s\n", qPrintable(d.window), pass.done,
                    qPrintable(d.knownOpen.value(Check::Floor)));
        return {};
    }
    return QStringLiteral("window %1 finished %2 done steps in %3 steps, under its floor of %4: the walk reaches too "
                          "little of what it stores")
        .arg(d.window)
        .arg(pass.done)
        .arg(pass.steps.size())
        .arg(kDoneFloor);
}

quint64 ClerkWalk::seedFromEnvironment(quint64 fallback)
{
    bool ok = false;
    const quint64 s = qEnvironmentVariable("KOVRA_SEED").toULongLong(&ok);
    return ok ? s : fallback;
}

int ClerkWalk::stepsFromEnvironment(int fallback)
{
    bool ok = false;
    const int s = qEnvironmentVariable("KOVRA_WALK_STEPS").toInt(&ok);
    return ok && s > 0 ? s : fallback;
}

QString ClerkWalk::report(quint64 seed, const WalkPass& pass, const QList<Step>& shrunk) const
{
    QString out = QStringLiteral("window %1, seed %2 (KOVRA_SEED=%2 repeats it), breach after step %3:\n  check %4: %5\n"
                                 "every step:\n%6\nshortest list that still breaks it (%7 steps):\n%8")
                      .arg(d_.window)
                      .arg(seed)
                      .arg(pass.steps.size())
                      .arg(pass.breach ? checkName(pass.breach->check) : QString(), pass.breach ? pass.breach->text : QString(),
                           stepLines(pass.steps))
                      .arg(shrunk.size())
                      .arg(stepLines(shrunk));
    if (!pass.notes.isEmpty())
        out += QStringLiteral("\nnotes:\n  ") + pass.notes.join(QStringLiteral("\n  "));
    return out;
}

}  // namespace kovra::test
