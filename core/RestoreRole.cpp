#include "RestoreRole.h"
#include "Database.h"
#include "DbBackup.h"

#include <QSqlQuery>
#include <QStringList>
#include <QThread>

namespace kovra::restore_role {

namespace {

// The role's attributes and memberships, the databases in which it owns or
// holds a right to anything, outside one it is loading now (a restore of
// an earlier release on another workstation), a line each, and its own
// settings.
const char* const kRoleCheck =
    "SELECT quote_ident(CAST(? AS TEXT)), quote_ident(session_user), r.oid IS NOT NULL, r.rolname = session_user, "
    "r.rolcanlogin, r.rolsuper, r.rolcreatedb, r.rolcreaterole, r.rolreplication, r.rolbypassrls, "
    "(SELECT string_agg(quote_ident(g.rolname), chr(10) ORDER BY g.rolname) FROM pg_auth_members m "
    " JOIN pg_roles g ON g.oid = m.roleid WHERE m.member = r.oid), "
    "r.oid IS NOT NULL AND pg_has_role(session_user, r.oid, 'USAGE'), "
    "(SELECT string_agg(DISTINCT w.name, chr(10)) FROM (SELECT CASE WHEN s.dbid <> 0 THEN "
    "  (SELECT datname FROM pg_database WHERE oid = s.dbid) WHEN s.classid = 'pg_database'::regclass THEN "
    "  (SELECT datname FROM pg_database WHERE oid = s.objid) ELSE 'pg_global' END AS name FROM pg_shdepend s "
    "  WHERE s.refclassid = 'pg_authid'::regclass AND s.refobjid = r.oid AND s.deptype IN ('o', 'a')) w "
    " WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.usesysid = r.oid AND a.datname = w.name)), "
    "EXISTS (SELECT 1 FROM pg_db_role_setting WHERE setrole = r.oid) "
    "FROM (SELECT 1) one LEFT JOIN pg_roles r ON r.rolname = CAST(? AS TEXT)";

// Said only of what a restore itself checks and refuses on.
const char* const kUntil = "Until then no company can be restored on this server.";

QString missingText(const QString& role, const QString& login)
{
    return QStringLiteral("Kovra's restore login is the role %1, which may reach nothing of its own, and the server "
                          "has no such role. As the server's "
                          "superuser run:\nCREATE ROLE %1 LOGIN;\nGRANT %1 TO %2;\n"
                          "and let it log in as %2 does (a password in RestorePassword in the [Connection] settings "
                          "or in the password file, or the server's peer or trust rule). RestoreRole names another "
                          "role. %3")
        .arg(role, login, QLatin1String(kUntil));
}

// Whether the server lets the role log in: a connection refused for want of
// the right to connect to the maintenance database came past the login.
QString loginFault(const ConnectionSettings& s)
{
    Connection probe(QStringLiteral("restore-login"));
    try {
        probe.open(loginOf(s), QStringLiteral("master"));
    } catch (const DbError& e) {
        if (!e.loginFailed() && e.text().contains(QLatin1String("permission denied for database")))
            return {};
        return e.text().trimmed();
    }
    return {};
}

}  // namespace

ConnectionSettings loginOf(const ConnectionSettings& s)
{
    ConnectionSettings as = s;
    as.user = s.restoreRole.trimmed();
    as.password = s.restorePassword;
    return as;
}

QString problem(Connection& c, bool holdings)
{
    if (c.backend() != Backend::PostgreSQL)
        return {};
    const QString setting = c.settings().restoreRole.trimmed();
    if (setting.isEmpty())
        return QStringLiteral("Kovra's restore login, a role that may reach nothing of its own, is named by "
                              "RestoreRole in the [Connection] settings, and RestoreRole is empty. Set it to that "
                              "role's name (kovra_restore, unless the server's administrator made another). %1")
            .arg(QLatin1String(kUntil));
    QSqlQuery q = c.exec(QString::fromLatin1(kRoleCheck), {setting, setting});
    q.next();
    const QString role = q.value(0).toString(), login = q.value(1).toString();
    if (!q.value(2).toBool())
        return missingText(role, login);
    if (q.value(3).toBool())
        return QStringLiteral("Kovra's restore login is the role %1, but %1 is the program's own login. Name a role of "
                              "its own in RestoreRole in the [Connection] settings. %2")
            .arg(role, QLatin1String(kUntil));
    QStringList faults, mends;
    if (!q.value(4).toBool()) {
        faults << QStringLiteral("cannot log in");
        mends << QStringLiteral("ALTER ROLE %1 LOGIN;").arg(role);
    }
    const struct {
        int column;
        const char* fault;
        const char* mend;
    } attributes[] = {
        {5, "is a superuser", "ALTER ROLE %1 NOSUPERUSER;"},
        {6, "may create databases", "ALTER ROLE %1 NOCREATEDB;"},
        {7, "may make roles", "ALTER ROLE %1 NOCREATEROLE;"},
        {8, "may start replication", "ALTER ROLE %1 NOREPLICATION;"},
        {9, "passes row security", "ALTER ROLE %1 NOBYPASSRLS;"},
    };
    for (const auto& a : attributes)
        if (q.value(a.column).toBool()) {
            faults << QLatin1String(a.fault);
            mends << QString::fromLatin1(a.mend).arg(role);
        }
    const QStringList roles = q.value(10).toString().split(u'\n', Qt::SkipEmptyParts);
    if (!roles.isEmpty()) {
        faults << QStringLiteral("is a member of %1, whose rights it would carry")
                      .arg(roles.join(QStringLiteral(", ")));
        for (const QString& r : roles)
            mends << QStringLiteral("REVOKE %1 FROM %2;").arg(r, role);
    }
    if (!q.value(11).toBool()) {
        faults << QStringLiteral("is not a role %1 is a member of").arg(login);
        mends << QStringLiteral("GRANT %1 TO %2;").arg(role, login);
    }
    // Every fault so far, the role's own settings and a login refused stop
    // each restore, which checks them itself.
    bool stops = !faults.isEmpty() || q.value(13).toBool();
    QStringList held = holdings ? q.value(12).toString().split(u'\n', Qt::SkipEmptyParts) : QStringList();
    if (!held.isEmpty()) {
        // A restore of an earlier release hands the role its database for
        // the load and takes it back at once: what it holds still a moment
        // later is held at rest.
        QThread::msleep(1000);
        QSqlQuery again = c.exec(QString::fromLatin1(kRoleCheck), {setting, setting});
        held = again.next() ? again.value(12).toString().split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }
    // What the role holds stops no restore. A working copy a restore cut
    // short left it is dropped by the next restore of its company; the rest
    // is for the server's administrator to take from it.
    QStringList kept, left;
    for (const QString& db : held) {
        const QString shown = c.scalar(QStringLiteral("SELECT quote_ident(?)"), {db}).toString();
        if (const QString company = backup::companyOfLeftCopy(c, db); !company.isEmpty())
            left << QStringLiteral("A restore of %1 cut short left its working copy %2 on the server, still held by %3; "
                                   "the next restore of %1 removes it.")
                        .arg(company, shown, role);
        else
            kept << shown;
    }
    if (!kept.isEmpty()) {
        faults << QStringLiteral("owns or holds rights in %1").arg(kept.join(QStringLiteral(", ")));
        mends << QStringLiteral("in each of those databases: REASSIGN OWNED BY %1 TO %2; DROP OWNED BY %1;")
                     .arg(role, login);
    }
    if (q.value(13).toBool()) {
        faults << QStringLiteral("has settings of its own, which every session of it would run under");
        mends << QStringLiteral("ALTER ROLE %1 RESET ALL;").arg(role);
    }
    QStringList words;
    if (!faults.isEmpty())
        words << QStringLiteral("Kovra's restore login is the role %1, which must reach nothing of its own; but %1 "
                                "%2. As the server's superuser run:\n%3")
                     .arg(role, faults.join(QStringLiteral("; ")), mends.join(u'\n'));
    if (!stops) {
        if (const QString refused = loginFault(c.settings()); !refused.isEmpty()) {
            words << QStringLiteral("Kovra's restore login is the role %1, and the server did not let it in: %2\n"
                                    "Let it log in as %3 does: give it a password (as "
                                    "the server's superuser: ALTER ROLE %1 PASSWORD '...';) and put it in "
                                    "RestorePassword in the [Connection] settings or in the password file, or let it in "
                                    "by the server's peer or trust rule.")
                         .arg(role, refused, login);
            stops = true;
        }
    }
    if (stops)
        words << QLatin1String(kUntil);
    words << left;
    if (!stops && !words.isEmpty())
        words << QStringLiteral("Restores go through meanwhile.");
    return words.join(u'\n');
}

}  // namespace kovra::restore_role
