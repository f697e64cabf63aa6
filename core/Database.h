#pragma once
// The database layer: named connections from the settings, one code
// path over two back ends (SQLite embedded, PostgreSQL server), with the few
// real differences kept in the dialect helper and the server routines below.

#include "Decimal.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <stdexcept>

struct pg_conn;  // libpq's connection (PGconn)

namespace kovra {

enum class Backend { SQLite, PostgreSQL };

class DbError : public std::runtime_error {
public:
    DbError(const QString& message, QString sqlState = {}, bool loginFailed = false)
        : std::runtime_error(message.toStdString()), text_(message), sqlState_(std::move(sqlState)),
          loginFailed_(loginFailed) {}
    QString text() const { return text_; }
    QString sqlState() const { return sqlState_; }
    bool loginFailed() const { return loginFailed_; }
private:
    QString text_, sqlState_;
    bool loginFailed_;
};

// Where the databases are. Read from the settings file, group "Connection";
// the environment variables KOVRA_BACKEND, KOVRA_PG_HOST, KOVRA_PG_PORT,
// KOVRA_PG_USER and KOVRA_DB_PREFIX override it (the test command uses them).
struct ConnectionSettings {
    Backend backend = Backend::SQLite;
    QString dataFolder;                 // SQLite: one file per database
    QString host;                       // PostgreSQL: host name or socket folder
    int port = 5432;
    QString user = QStringLiteral("sa");
    QString password;                   // empty: PostgreSQL's password file
    // PostgreSQL: the login that may only read, under which the SQL console's
    // Show runs what is typed into it; its password as for `user`.
    QString readerUser = QStringLiteral("kovra_reader");
    QString readerPassword;
    // PostgreSQL: the login a restore loads a backup file as, a role of the
    // program's own with no right beyond the database being restored
    // (RestoreRole.h); its password as for `user`.
    QString restoreRole = QStringLiteral("kovra_restore");
    QString restorePassword;
    // The longest a statement of the SQL console's Show may run, in seconds.
    int showTimeLimit = 60;
    // PostgreSQL: the longest the program waits for the server's answer to
    // any statement, in seconds: a save's, its BEGIN and COMMIT included,
    // and every read before and after it. A line that stays silent that
    // long is cut by the program: before the COMMIT nothing was saved, and a
    // save cut at its COMMIT is answered as one cut off at its commit.
    // SQLite: the longest a save waits for another's write to end.
    int answerWait = 30;
    bool readOnly = false;              // SQLite: the file is opened read-only
    // SQLite: a file name given to ATTACH may be a URI ("file:...?mode=ro"),
    // so a file the program only reads is attached read-only.
    bool uriFileNames = false;
    QString maintenanceDb = QStringLiteral("postgres");
    QString dbPrefix;                   // PostgreSQL database names are prefix + code

    static ConnectionSettings load();
    void save() const;

    // Database names are company codes and fixed names: letters, digits, "-" and "_".
    static bool isValidName(const QString& name);
    // The file (SQLite) or server database name (PostgreSQL) of a database; throws on a bad name.
    QString physicalName(const QString& logical) const;
};

class Dialect {
public:
    explicit Dialect(Backend b) : b_(b) {}
    // "<column> LIKE ? ESCAPE '\'" compared without regard to letter case; bind escapeLike(text) + "%".
    QString likeNoCase(const QString& column) const;
    static QString escapeLike(const QString& text);
    // Case-insensitive equality on both back ends.
    QString equalsNoCase(const QString& column) const;
    // A DATE column as 'dd/MM/yyyy' text, alike on both back ends.
    QString dateDmy(const QString& column) const;
private:
    Backend b_;
};

// What a write transaction stores, as Connection::nameWrite was told.
struct WriteName {
    QString what;  // empty: not named
    bool deletes = false;
};

// How a save whose commit was cut off with the connection ended, as far as
// the server has told: the answer and its text in the clerk's words.
enum class SaveOutcome { None, Unknown, Saved, NotSaved };
struct SaveAnswer {
    SaveOutcome outcome = SaveOutcome::None;  // None: no save of this token is in doubt
    QString text;
};

class Connection {
public:
    explicit Connection(const QString& purpose = QStringLiteral("conn"));
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens `database` ("master" is the server itself: PostgreSQL's
    // maintenance database, an in-memory database on SQLite). Throws DbError.
    void open(const ConnectionSettings& s, const QString& database);
    void close();
    // Opened by the program and not closed by it since. A connection the
    // server dropped is still open in this sense: the next statement run
    // outside a transaction opens it again with the same settings.
    bool isOpen() const;
    // Makes the connection usable for the next statement: one the server
    // dropped is opened again, unless a transaction was open on it (that
    // transaction is gone, and what follows in it must not be written on a
    // new connection). Throws DbError in the clerk's words when the server
    // does not answer, when the transaction was lost, or to tell how a save
    // cut off at its commit ended.
    void ensureConnected();

    Backend backend() const { return settings_.backend; }
    const ConnectionSettings& settings() const { return settings_; }
    QString database() const { return database_; }
    Dialect dialect() const { return Dialect(settings_.backend); }
    QSqlDatabase handle() const;

    // Runs one statement with bound values; throws DbError on failure.
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {});
    // Runs several statements without values (schema scripts).
    void execScript(const QString& script);
    // The first column of the first row, or an invalid QVariant when no row came back.
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    qint64 affected(const QString& sql, const QVariantList& binds = {});

    bool inTransaction() const { return depth_ > 0; }
    // Inside a write transaction: names what it stores as the clerk knows it
    // ("Voucher 12") and whether it deletes it. The first name given holds.
    // A named write stores a save token with it (table "Save_Token", unique
    // key) in its own transaction, so that a commit cut off with the
    // connection is answered from the token, by name. A save while another
    // one's answer is still owed to nobody in particular hears that answer
    // first, and is refused.
    void nameWrite(const QString& what, bool deletes = false);

    // The token the next named write stores: the document's own, drawn by
    // its screen and kept until a save of it is confirmed (SaveToken.h).
    // Without one, each named write draws a token of its own. A token is
    // stored once: saved again, the unique key refuses it and the save
    // throws DbError saying that the earlier save went in (tokenSaved()).
    // With the `kind` of window that carries it, a save of it cut off at its
    // commit without an answer is kept on this workstation beyond the window
    // and the program's run, until its answer is told (OwedAnswers.h).
    void carryToken(const QString& token, const QString& kind = {});
    void dropToken();
    // True once a write carrying `token` was committed (or found committed).
    bool tokenSaved(const QString& token) const { return !token.isEmpty() && token == savedToken_; }
    // True when a save carrying `token` was refused because an earlier save of it went in.
    bool tokenFoundEarlier(const QString& token) const { return !token.isEmpty() && token == foundEarlier_; }
    // The answer for a save carrying `token` whose commit was cut off: asks
    // the server (a new connection when the old one is gone) and answers
    // from the token's row, never from transaction numbers. Unknown while
    // the server does not answer or the old session is still finishing.
    // Reads nothing else, so no other statement can take the answer away.
    SaveAnswer askSave(const QString& token);
    bool inDoubt(const QString& token) const { return unsettled_.contains(token); }
    // True while a named write no screen carries a token for was cut off at
    // its commit and how it ended is not known yet.
    bool writeInDoubt() const;
    // askSave for a save kept from an earlier window or run (OwedAnswers.h):
    // its answer once the server gives it, the question then dropped.
    SaveAnswer askOwed(const QString& token, const WriteName& name);
    // Once a save carrying `token` went in: when the clerk was told that an
    // earlier save of it was not saved under another name (its number was
    // taken meanwhile), the words that name the one it was saved under;
    // otherwise empty. Told once.
    QString takeSavedAsText(const QString& token);

    // Before a read or a write over a large share of the company (a
    // register of a year, a long ledger or book, a report's work table
    // filled): on SQLite the connection reads the file through a map from
    // then on, so a page costs no system call, and keeps a page cache of
    // 64 MiB (2 MiB otherwise), so a work table's fill keeps its pages.
    // Opening a company and the short reads of entry screens, balances and
    // statements do without: every page the map touches, and its
    // neighbours, counts in the program's memory (a large company's first
    // trial balance took 109 MB with them, 30 MB without). longRead and
    // readRawRows ask for it themselves. Nothing to do on PostgreSQL.
    void prepareLongWork();

    // Converts a value for binding: Decimal -> BIGINT ten-thousandths, QDate -> 'yyyy-MM-dd'.
    static QVariant bindable(const QVariant& v);

    // PostgreSQL: ends the copy a "COPY ... FROM STDIN" sent through exec
    // began, its rows sent with libpq (RawRowWriter), and awaits the
    // server's answer as every statement's is; with `failure`, the server
    // ends it as failed. Throws DbError.
    void endCopy(const QString& failure = {});

    // A check the next write transaction begun on this connection runs
    // first, inside it, and that refuses it by throwing DbError (the
    // transaction then rolled back). A screen holds the record it opened so
    // while it calls a writer that begins its own transaction: the check and
    // the write it guards are one transaction. Run once; dropped unrun by
    // holdOnBegin({}).
    void holdOnBegin(std::function<void(Connection&)> check) { onBegin_ = std::move(check); }
    bool holdOnBeginPending() const { return bool(onBegin_); }

private:
    friend class WriteTransaction;
    friend class ReadSnapshot;
    QSqlQuery sendWithinWait(const QString& sql, const QVariantList& binds);
    bool loneChange(const QString& sql) const;
    QString noAnswerText(const QString& sql) const;
    bool awaitAnswer(int socket, const std::function<bool(int ms)>& answered);
    // Ends the outermost transaction unstored (a read's or a write's) and
    // leaves its depth; an error on a line already gone is no news.
    void rollBackOutermost();
    friend QSqlQuery longRead(Connection& c, const QString& sql, const QVariantList& binds);
    QSqlQuery runStatement(const QString& sql, const QVariantList& binds, bool forwardOnly);
    bool handleOpen() const;
    bool droppedWhileIdle();
    bool reconnect();
    ::pg_conn* connectWithinWait();
    [[noreturn]] void cutOff(::pg_conn* pg, const QString& sql);
    void endCutSession();
    void prepareSession();
    void storeToken(const QString& token);
    SaveOutcome tokenOutcome(const QString& token);
    void settleCutCommit(const QString& token, const WriteName& name);
    void settleStrayAnswers();
    // Throws the words for a write in doubt no screen carries (writeInDoubt).
    void tellStrayInDoubt() const;

    QString name_;
    QString database_;
    ConnectionSettings settings_;
    bool inUse_ = false;         // opened by open(), not yet closed by close()
    bool awaiting_ = false;      // a statement's answer is awaited (windows are drawn meanwhile)
    bool silentOpening_ = false;  // the last reconnect failed because the server stayed silent past the wait
    int cutSession_ = 0;         // the server's process of the line last cut by the wait, until ended
    QElapsedTimer sinceCut_;
    int depth_ = 0;
    bool doomed_ = false;
    QStringList sharedLocks_;  // the shared locks the open transaction holds
    bool lockTableSeen_ = false;  // the database has the locks' table (never forgotten: it is not dropped)
    bool longWork_ = false;       // prepareLongWork() ran since the opening
    WriteName writeName_;      // the open transaction's
    QString carried_;          // the document's token the next named write stores
    QString carriedKind_;      // the kind of window that carries it
    QString savedToken_;       // the last carried token a commit stored
    QString foundEarlier_;     // the last token a save found stored already
    QString savedName_;        // what the last carried save that went in stored
    std::function<void(Connection&)> onBegin_;  // holdOnBegin's check, not run yet
    QHash<QString, QString> toldNotSaved_;  // carried tokens told "not saved", with the name told
    // Saves cut off at their commit whose answer is not known yet, by token;
    // `carried` tells whether a screen holds the token and asks for it.
    struct Unsettled {
        WriteName name;
        bool carried = false;
        bool ended = false;  // kept by a run of the program that ended before the answer came
    };
    QHash<QString, Unsettled> unsettled_;
};

// One write transaction with a scope guard: rolled back unless commit() is
// reached. Nested guards join the outer transaction; an inner one that ends
// without commit dooms the whole. On SQLite the write lock is taken at BEGIN
// (BEGIN IMMEDIATE); on PostgreSQL lock() takes a lock per name held to the
// transaction's end (a row lock that only the program's login can take), so
// "largest plus one" is drawn by one writer at a time.
class WriteTransaction {
public:
    explicit WriteTransaction(Connection& c);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void lock(const QString& name);
    // Many locks, taken in the one order every writer of several documents
    // takes them (by key), before anything is written: two such writers never
    // each hold what the other waits for.
    void lockInOrder(const QStringList& names);
    // The same lock shared: holders of the shared lock do not wait for each
    // other, only for (and keep out) a holder of lock(name). Taken once per
    // transaction however often it is asked for.
    void lockShared(const QString& name);
    void commit();
    Connection& connection() { return c_; }
    // True when this guard began the transaction: its commit() really stores.
    bool outermost() const { return outer_; }
    // An inner guard ended without commit (a writer that refused): the
    // whole is to be rolled back.
    bool doomed() const { return c_.doomed_; }

private:
    void rollBackOuter();
    Connection& c_;
    bool outer_;
    bool done_ = false;
};

// Reads that must see the database as it stood at one moment (a list and
// the rows it names): one read-only transaction at REPEATABLE READ on
// PostgreSQL, one read transaction on SQLite (WAL keeps its snapshot while
// others write). Inside a transaction it reads in that one. Nothing may be
// written while it lives.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Connection& c);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Connection& c_;
    bool outer_;
};

// Runs `save`, one whole write transaction of its own, again when the server
// aborts it for a deadlock or a serialization failure (SQLSTATE 40P01,
// 40001), up to five times in all, before the caller sees the error. Nothing
// of an aborted try is kept, so the save starts afresh from its input. Inside
// an open transaction it runs once: only the outermost save can start again.
bool isWriteConflict(const DbError& e);
template <typename Save>
auto retryWriteConflicts(Connection& c, Save&& save) -> decltype(save())
{
    for (int tries = 1;; ++tries) {
        try {
            return save();
        } catch (const DbError& e) {
            if (tries >= 5 || c.inTransaction() || !isWriteConflict(e))
                throw;
        }
    }
}

// The key of the lock WriteTransaction::lock takes for `name` on
// PostgreSQL, and the PL/pgSQL statements that take the lock of `key` as it
// does (for server-side code that must take the same lock).
qint64 lockKey(const QString& name);
QString serverLockStep(qint64 key);

// Value helpers at the database boundary.
QDate toDate(const QVariant& v);
QDateTime toDateTime(const QVariant& v);
QVariant dbDateTime(const QDateTime& dt);  // 'yyyy-MM-dd HH:mm:ss'

// True when the database `c` is connected to has a table of that name
// (letter case aside), asked as any statement is.
bool hasTable(Connection& c, const QString& table);

// `identifier` in double quotes, inner quotes doubled: a name spliced into a
// statement names exactly what it holds, whatever its letters.
QString quotedIdentifier(const QString& identifier);

// Server routines: the catalogue of databases and the server's own name.
//
// On PostgreSQL a database is the program's (a company, the company list,
// the template) only when the program's login owns it and it carries the
// program's mark, written by the program when it makes the database: a
// server may hold other firms' databases, and databases its login made by
// hand. Those are never listed, opened as a company, restored over, merged,
// split or given the program's tables. On SQLite the program's databases
// are the files of its own data folder.
namespace server {
QStringList listDatabases(const ConnectionSettings& s);  // upper-case logical names of the program's databases
bool databaseExists(const ConnectionSettings& s, const QString& name);  // a database of the program's
// True when the server has a database of that name, the program's or not.
bool nameTaken(const ConnectionSettings& s, const QString& name);
void createDatabase(const ConnectionSettings& s, const QString& name);  // empty database, marked
// Marks the database `physical` as the program's, or as one of a restore's
// working copies (DbBackup.h), which are never listed or opened as a
// company; `master` is a connection to the server's own database under the
// program's login, which owns it. (PostgreSQL.)
enum class DatabaseMark { Program, RestoreCopy, SetAside };
void markDatabase(Connection& master, const QString& physical, DatabaseMark mark = DatabaseMark::Program);
// True when the program's login (or the login `owner`, when given) owns
// `physical` and it carries `mark`. (PostgreSQL.)
bool carriesMark(Connection& master, const QString& physical, DatabaseMark mark, const QString& owner = {});
// True when the database `c` is connected to is the program's (always on SQLite).
bool isMarked(Connection& c);
// Marks the databases an earlier release made, which carry no mark: those
// of the prefix that the program's login owns and that hold the program's
// schema version table with the company list's or the books' tables.
void markEarlierDatabases(Connection& master);
void dropDatabase(const ConnectionSettings& s, const QString& name);
QString serverName(const ConnectionSettings& s);
}  // namespace server

// While the program waits for the server's answer to a statement, `shown` is
// called about every tenth of a second with the milliseconds waited so far,
// and with -1 once the wait has ended: the screens show that the program
// waits and keep its windows drawn (the person's keys and clicks wait). No
// statement runs on that connection meanwhile. Without it the program
// simply waits.
void setAnswerWaitShown(std::function<void(int waitedMs)> shown);

// The program-wide connections: `Cn` to the open company's database and
// `CnCompany` to the company list "Company".
Connection& Cn();
Connection& CnCompany();

}  // namespace kovra
