#include "SqlConsole.h"

#include <QLocale>
#include "Database.h"
#include "ReaderAccess.h"
#include "ShownWatch.h"
#include "TypedStatement.h"
#include "User.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QThread>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace kovra::sqlconsole {

namespace {

// The index just past the comment, quoted text or dollar-quoted text that
// starts at `i`, or `i` itself when none starts there.
qsizetype skipQuoted(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        // E'...' (PostgreSQL) takes backslash escapes: E'\'' is one quote.
        const bool escapes = c == u'\'' && i > 0 && (s[i - 1] == u'E' || s[i - 1] == u'e')
                             && (i < 2 || !(s[i - 2].isLetterOrNumber() || s[i - 2] == u'_'));
        // A doubled quote inside stays inside.
        qsizetype j = i + 1;
        while (j < n) {
            if (escapes && s[j] == u'\\') {
                j += 2;
                continue;
            }
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        const qsizetype end = s.indexOf(u'\n', i);
        return end < 0 ? n : end + 1;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        // PostgreSQL nests block comments.
        int depth = 0;
        for (qsizetype j = i; j + 1 < n; ++j) {
            if (s[j] == u'/' && s[j + 1] == u'*') {
                ++depth;
                ++j;
            } else if (s[j] == u'*' && s[j + 1] == u'/') {
                ++j;
                if (--depth == 0)
                    return j + 1;
            }
        }
        return n;
    }
    if (c == u'$') {
        // $tag$ ... $tag$ (PostgreSQL); a "$" that opens no tag is plain text.
        qsizetype j = i + 1;
        while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_'))
            ++j;
        if (j < n && s[j] == u'$' && (j == i + 1 || !s[i + 1].isDigit())) {
            const QString tag = s.mid(i, j - i + 1);
            const qsizetype end = s.indexOf(tag, j + 1);
            return end < 0 ? n : end + tag.size();
        }
    }
    return i;
}

bool isComment(const QString& s, qsizetype i) { return s[i] == u'-' || s[i] == u'/'; }

// The index of the ";" that ends the first statement, or the text's length.
qsizetype firstStatementEnd(const QString& sql)
{
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype next = skipQuoted(sql, i);
        if (next != i) {
            i = next;
            continue;
        }
        if (sql[i] == u';')
            return i;
        ++i;
    }
    return sql.size();
}

// The one statement of a typed text without its closing ";" and what
// follows it; refuses a text with a second statement.
QString oneStatement(const QString& sql)
{
    if (hasSecondStatement(sql))
        throw DbError(oneStatementText());
    return sql.left(firstStatementEnd(sql)).trimmed();
}

// "Show" looks and never changes: PostgreSQL runs the statement in a
// read-only transaction, SQLite with query_only set for it alone (over a
// file opened read-only), and both are rolled back (and query_only reset)
// whatever the statement did.
class LookOnly {
public:
    LookOnly(Connection& c, int timeLimitSeconds) : c_(c)
    {
        if (c_.inTransaction())
            throw DbError(QStringLiteral("Show cannot run inside another transaction"));
        if (c_.backend() == Backend::PostgreSQL) {
            c_.exec(QStringLiteral("BEGIN READ ONLY"));
            // The server stops the statement at the time limit even when the
            // program is gone, and it never queues for a lock for long.
            c_.exec(QStringLiteral("SET LOCAL statement_timeout = %1").arg(qint64(timeLimitSeconds) * 1000));
            c_.exec(QStringLiteral("SET LOCAL lock_timeout = 1000"));
            // A query before the statement fixes the snapshot, after which
            // the transaction can no longer be switched to read-write.
            c_.exec(QStringLiteral("SELECT 1"));
        } else {
            c_.exec(QStringLiteral("BEGIN"));
            c_.exec(QStringLiteral("PRAGMA query_only = 1"));
        }
    }
    ~LookOnly()
    {
        if (c_.backend() == Backend::SQLite)
            quietly(QStringLiteral("PRAGMA query_only = 0"));
        // The statement may have ended the transaction itself ("COMMIT").
        quietly(QStringLiteral("ROLLBACK"));
    }
    LookOnly(const LookOnly&) = delete;
    LookOnly& operator=(const LookOnly&) = delete;

private:
    void quietly(const QString& sql)
    {
        try {
            // A line Show closed (its limit, Cancel, a silent server) holds no
            // transaction to end: opening it again only to roll back would
            // wait a whole answer wait more on a line that may be down.
            if (c_.isOpen() && c_.handle().isOpen())
                c_.exec(sql);
        } catch (const DbError&) {
        }
    }
    Connection& c_;
};

// Which roles a reading login must not reach: a superuser, one that may
// make roles, start replication or pass row security, the program's own
// login, and the predefined roles (they read
// every database's tables, server files or settings, or signal sessions);
// pg_database_owner is only the owner of the database at hand.
const char* const kReaderCheck =
    "SELECT quote_ident(CAST(? AS TEXT)), r.rolname IS NOT NULL, r.rolname = session_user, r.rolcanlogin, "
    "r.rolcreaterole, has_table_privilege(r.oid, 'pg_catalog.pg_authid', 'SELECT'), "
    "(SELECT string_agg(quote_ident(g.rolname), chr(10) ORDER BY g.rolname) FROM pg_auth_members m "
    " JOIN pg_roles g ON g.oid = m.roleid WHERE m.member = r.oid AND EXISTS (SELECT 1 FROM pg_roles b "
    " WHERE pg_has_role(g.oid, b.oid, 'MEMBER') AND (b.rolsuper OR b.rolcreaterole OR b.rolname = session_user "
    " OR (b.rolname LIKE 'pg\\_%' AND b.rolname <> 'pg_database_owner')))), "
    "has_database_privilege(r.oid, current_database(), 'CONNECT'), quote_ident(session_user), r.rolsuper, "
    "r.rolreplication, r.rolbypassrls "
    "FROM (SELECT 1) one LEFT JOIN pg_roles r ON r.rolname = CAST(? AS TEXT)";

// Refuses, with how to mend it, a reading login that may do more than read
// the companies' tables. A company not yet opened to a sound login is
// opened to it here (its owner is this connection's login).
void checkReader(Connection& c, const QString& reader)
{
    QSqlQuery q = c.exec(QString::fromLatin1(kReaderCheck), {reader, reader});
    if (!q.next())
        throw DbError(readerMissingText(reader));
    const QString name = q.value(0).toString();
    if (!q.value(1).toBool())
        throw DbError(readerMissingText(name));
    const QString own = q.value(8).toString();
    const QString start = QStringLiteral("Show runs what is typed as the server login %1, which must read the "
                                         "companies' tables and nothing else; but %1 ")
                              .arg(name);
    if (q.value(2).toBool())
        throw DbError(start + QStringLiteral("is the program's own login. Name a login of its own in ReaderUser in the "
                                             "[Connection] settings. Nothing was run."));
    // A superuser stays one: its rights are the server's, not to be taken away for Show.
    if (q.value(9).toBool())
        throw DbError(start + QStringLiteral("is a superuser. Name another login, an ordinary one that may only read, in "
                                             "ReaderUser in the [Connection] settings. Nothing was run."));
    QStringList faults, mends;
    if (!q.value(3).toBool()) {
        faults << QStringLiteral("cannot log in");
        mends << QStringLiteral("ALTER ROLE %1 LOGIN;").arg(name);
    }
    if (q.value(4).toBool()) {
        faults << QStringLiteral("may make roles");
        mends << QStringLiteral("ALTER ROLE %1 NOCREATEROLE;").arg(name);
    }
    // A replication session reads every database's changes and keeps
    // slots past a rollback; a row-security bypass reads rows kept from it.
    if (q.value(10).toBool()) {
        faults << QStringLiteral("may start replication");
        mends << QStringLiteral("ALTER ROLE %1 NOREPLICATION;").arg(name);
    }
    if (q.value(11).toBool()) {
        faults << QStringLiteral("passes row security");
        mends << QStringLiteral("ALTER ROLE %1 NOBYPASSRLS;").arg(name);
    }
    const QStringList roles = q.value(6).toString().split(u'\n', Qt::SkipEmptyParts);
    if (!roles.isEmpty()) {
        faults << QStringLiteral("is a member of %1, which reads, writes or acts beyond the company or as %2")
                      .arg(roles.join(QStringLiteral(", ")), own);
        for (const QString& role : roles)
            mends << QStringLiteral("REVOKE %1 FROM %2;").arg(role, name);
    }
    if (q.value(5).toBool() && faults.isEmpty()) {
        faults << QStringLiteral("may read pg_authid, the server's passwords");
        mends << QStringLiteral("REVOKE SELECT ON pg_authid FROM %1; (in this company's database)").arg(name);
    }
    if (!faults.isEmpty())
        throw DbError(start + faults.join(QStringLiteral("; ")) + QStringLiteral(". As the server's superuser run:\n")
                      + mends.join(u'\n') + QStringLiteral("\nNothing was run."));
    if (!q.value(7).toBool())
        reader::grantReading(c, schema::Kind::CompanyBooks);
}

// Show's connection: SQLite opens the file read-only, so nothing it runs
// (an ATTACH among them) can create or change a file. PostgreSQL logs in as
// the reading login, which reads the companies' tables and nothing else
// (checked before every Show): every workstation's own login may signal,
// cancel or end the sessions of that login, and a statement could take the
// login's role back (set_config('role', ...)), so a role entered with SET
// ROLE would not hold. Throws DbError, having run nothing, when the server
// has no reading login or one that may do more.
ConnectionSettings showSettings(Connection& c)
{
    ConnectionSettings s = c.settings();
    s.readOnly = true;
    if (s.backend != Backend::PostgreSQL)
        return s;
    const QString reader = s.readerUser.trimmed();
    if (reader.isEmpty())
        throw DbError(readerMissingText(reader));
    checkReader(c, reader);
    s.user = reader;
    s.password = s.readerPassword;
    return s;
}

// The new value of a console step's activity row once it has run.
QString outcomeText(const DbError* refusal)
{
    if (!refusal)
        return QStringLiteral("Ran");
    return QStringLiteral("Refused: ") + refusal->text().section(u'\n', 0, 0);
}

// The activity row a console step writes before its statement runs. That
// row is the console's own record, not the clerk's work: when it cannot be
// written (the line to the server cut or silent), the statement is not run,
// and the clerk is told so rather than a guess about the row.
User::PendingActivity recordBeforeRunning(User& logger, const QString& action, const QString& sql)
{
    try {
        return logger.beginActivity(action, sql);
    } catch (const DbError& e) {
        throw DbError(notRunText(), e.sqlState());
    }
}

}  // namespace

QString notRunText()
{
    return QStringLiteral("The statement was not run, so nothing was changed: the program could not first record it "
                          "in the user actions log. Try again: the program connects to the database server again by "
                          "itself.");
}

QString readerMissingText(const QString& reader)
{
    if (reader.isEmpty())
        return QStringLiteral("Show runs what is typed as a server login that may only read the companies' tables, "
                              "named by ReaderUser in the [Connection] settings, and ReaderUser is empty. Set it to "
                              "that login's name (kovra_reader, unless the server's administrator made another). "
                              "Nothing was run.");
    return QStringLiteral("Show runs what is typed as the server login %1, which may only read the companies' tables, "
                          "and the server has no such login. As the server's superuser run:\n"
                          "CREATE ROLE %1 LOGIN;\n"
                          "with PASSWORD '...' when the server checks passwords (then ReaderPassword in the "
                          "[Connection] settings, or a line in the server's password file); Kovra lets it read "
                          "the companies' tables. ReaderUser in the [Connection] settings names another login. "
                          "Nothing was run.")
        .arg(reader);
}

bool hasSecondStatement(const QString& sql)
{
    for (qsizetype i = firstStatementEnd(sql) + 1; i < sql.size();) {
        const qsizetype next = skipQuoted(sql, i);
        if (next != i) {
            if (!isComment(sql, i))
                return true;
            i = next;
            continue;
        }
        if (sql[i] != u';' && !sql[i].isSpace())
            return true;
        ++i;
    }
    return false;
}

QString oneStatementText()
{
    return QStringLiteral("Only one statement can be run at a time");
}

void execute(Connection& c, const QString& sql, User& logger)
{
    const QString statement = oneStatement(sql);
    // Logged before it runs: the statement may end its own transaction or
    // connection, and the log row with it. The row says after it whether it ran.
    const User::PendingActivity row = recordBeforeRunning(logger, QStringLiteral("Setup Execute "), sql);
    try {
        // A typed statement is the administrator's own write, not a window's
        // of what it shows: a window holding a record it changes refuses its
        // own save afterwards, as it would another workstation's change.
        const shown::OtherWriter other(c);
        WriteTransaction tx(c);
        runTypedStatement(c, statement);
        tx.commit();
    } catch (const DbError& e) {
        logger.settleActivity(row, outcomeText(&e));
        throw;
    }
    logger.settleActivity(row, outcomeText(nullptr));
}

namespace {

// One Show's statement on a thread of its own, with its own connection
// (a connection belongs to the thread that opened it).
class ShowRun {
public:
    ShowRun(ConnectionSettings s, QString database, QString statement, int timeLimitSeconds, int maxRows, qint64 maxSize)
        : thread_([=, this] { run(s, database, statement, timeLimitSeconds, maxRows, maxSize); })
    {
    }
    ~ShowRun() { thread_.join(); }
    ShowRun(const ShowRun&) = delete;
    ShowRun& operator=(const ShowRun&) = delete;

    bool finished() const { return finished_; }
    // Any thread: stops the statement, or keeps it from starting.
    void cancel()
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        if (cancel_)
            cancel_->cancel();
    }
    // Once finished: the rows, or the failure.
    TypedRows rows() { return std::move(rows_); }
    const std::optional<DbError>& failure() const { return failure_; }

private:
    void run(const ConnectionSettings& s, const QString& database, const QString& statement, int timeLimitSeconds,
             int maxRows, qint64 maxSize)
    {
        try {
            Connection own(QStringLiteral("sqlshow"));
            open(own, s, database);
            {
                std::lock_guard lock(mutex_);
                if (cancelled_)
                    throw DbError(QStringLiteral("cancelled"));
                cancel_ = StatementCancel::of(own);
            }
            try {
                LookOnly guard(own, timeLimitSeconds);
                rows_ = runTypedStatement(own, statement, maxRows, maxSize);
            } catch (...) {
                forgetCancel();
                throw;
            }
            forgetCancel();
        } catch (const DbError& e) {
            failure_ = e;
        } catch (const std::exception& e) {
            failure_ = DbError(QString::fromLocal8Bit(e.what()));
        }
        finished_ = true;
    }
    // Before the connection closes: a cancel must not reach a closed one.
    void forgetCancel()
    {
        std::lock_guard lock(mutex_);
        cancel_.reset();
    }
    static void open(Connection& own, const ConnectionSettings& s, const QString& database)
    {
        try {
            own.open(s, database);
        } catch (const DbError& e) {
            if (!e.loginFailed() || s.backend != Backend::PostgreSQL)
                throw;
            throw DbError(e.text()
                              + QStringLiteral("\nThe server refused the reading login \"%1\" that Show runs under: fill "
                                               "ReaderPassword in the [Connection] settings, or give the login a line in "
                                               "the server's password file. Nothing was run.")
                                    .arg(s.user),
                          e.sqlState(), true);
        }
    }

    std::mutex mutex_;
    std::shared_ptr<StatementCancel> cancel_;
    bool cancelled_ = false;
    std::atomic<bool> finished_{false};
    TypedRows rows_;
    std::optional<DbError> failure_;
    std::thread thread_;  // last: starts once the rest is made
};

// How long past Show's limit the program waits for the server's own stop.
constexpr qint64 kServerStopGraceMs = 2000;

// Past the limit with no answer at all, not even the server's own stop: the
// line to the server is silent, so the statement's length is not known.
QString noAnswerText(int seconds)
{
    return QStringLiteral("The database server did not answer within Show's time limit of %1 seconds, so Show closed "
                          "its connection to it; nothing is shown. The line to the server may be down: try again in "
                          "a moment.")
        .arg(seconds);
}

QString timeLimitText(int seconds)
{
    return QStringLiteral("The statement ran longer than Show's time limit of %1 seconds and was stopped; nothing is "
                          "shown. ShowTimeLimit in the [Connection] settings sets the limit.")
        .arg(seconds);
}

}  // namespace

QString cancelledText()
{
    // Cancel closes Show's line before asking the server to stop, so whether
    // the server heard it is not known; its own timer ends the statement at
    // the limit either way.
    return QStringLiteral("Show was cancelled: nothing is shown. The statement stops at once, or at Show's time limit "
                          "at the latest.");
}

QString rowLimitText(int rows, qint64 size, qint64 cap)
{
    if (rows == 0)
        return QStringLiteral("Nothing is shown: the statement's first row alone is larger than Show's limit of %1 MB, "
                              "and the statement was stopped. Narrow it (fewer columns, substr) to see it.")
            .arg(QString::number(double(cap) / (1024 * 1024), 'f', 1));
    return QStringLiteral("Only the first %1 rows (%2 MB) are shown: the statement has more. Narrow it (WHERE, LIMIT) "
                          "to see the others.")
        .arg(rows)
        .arg(QString::number(double(size) / (1024 * 1024), 'f', 1));
}

QString shownCellText(const QString& value)
{
    if (value.size() <= kShownCellCharacters)
        return value;
    return value.left(kShownCellCharacters)
        + QStringLiteral("... (%1 characters in all)").arg(QLocale(QLocale::English).toString(value.size()));
}

std::unique_ptr<QStandardItemModel> show(Connection& c, const QString& sql, User& logger, const ShowOptions& options)
{
    const QString statement = oneStatement(sql);
    const ConnectionSettings s = showSettings(c);
    const int limit = options.timeLimitSeconds > 0 ? options.timeLimitSeconds : std::max(1, s.showTimeLimit);
    if (options.note)
        options.note->clear();
    // Logged before it runs, on the company's connection, which the
    // statement cannot reach.
    const User::PendingActivity row = recordBeforeRunning(logger, QStringLiteral("Setup Show "), sql);
    TypedRows result;
    std::atomic<bool> cancelled{false}, timedOut{false};
    try {
        // A connection of its own, closed after: settings ("PRAGMA
        // query_only", "case_sensitive_like") and session locks
        // ("pg_advisory_lock") outlive a rollback, and on the company's
        // connection they would stay with every later save and list.
        ShowRun run(s, c.database(), statement, limit, options.maxRows, options.maxSize);
        QElapsedTimer clock;
        clock.start();
        // The program stops it at the limit too: SQLite has no timer of its
        // own. A server's timer stops the statement at the limit and its
        // answer comes at once on a live line, so the program waits a moment
        // longer: a server still silent then is one whose line is down.
        const bool serverTimer = s.backend == Backend::PostgreSQL;
        const qint64 stopAt = qint64(limit) * 1000 + (serverTimer ? kServerStopGraceMs : 0);
        const auto finished = [&] {
            if (!run.finished() && !timedOut && clock.elapsed() >= stopAt) {
                timedOut = true;
                run.cancel();
            }
            return run.finished();
        };
        const auto cancel = [&] {
            cancelled = true;
            run.cancel();
        };
        if (options.wait)
            options.wait(finished, cancel);
        while (!finished())
            QThread::msleep(10);
        if (const std::optional<DbError>& e = run.failure()) {
            if (cancelled)
                throw DbError(cancelledText(), e->sqlState());
            // 57014: the server's own timer stopped it.
            if (e->sqlState() == u"57014" || (timedOut && !serverTimer))
                throw DbError(timeLimitText(limit), e->sqlState());
            if (timedOut)
                throw DbError(noAnswerText(limit), e->sqlState());
            throw *e;
        }
        result = run.rows();
    } catch (const DbError& e) {
        // Stopped at the limit (by the server's timer or the program's) or by
        // Cancel is not the database refusing it.
        const bool stopped = cancelled || timedOut || e.sqlState() == u"57014";
        logger.settleActivity(row, stopped ? QStringLiteral("Stopped: ") + e.text() : outcomeText(&e));
        throw;
    }
    // A statement stopped at a limit did not run to its end: logged so, with
    // what the clerk read.
    const QString cutText = result.cut ? rowLimitText(int(result.rows.size()), result.size, options.maxSize) : QString();
    logger.settleActivity(row, result.cut ? QStringLiteral("Stopped: ") + cutText : outcomeText(nullptr));
    if (result.cut && options.note)
        *options.note = cutText;
    auto model = std::make_unique<QStandardItemModel>();
    model->setColumnCount(result.columns.size());
    for (int col = 0; col < result.columns.size(); ++col)
        model->setHeaderData(col, Qt::Horizontal, result.columns[col]);
    for (const QStringList& values : std::as_const(result.rows)) {
        QList<QStandardItem*> items;
        for (const QString& v : values)
            items << new QStandardItem(shownCellText(v));
        model->appendRow(items);
    }
    return model;
}

}  // namespace kovra::sqlconsole
