#include "ReaderAccess.h"
#include "Database.h"

#include <QSqlQuery>

namespace kovra::reader {

namespace {

// The reading login of `c`'s settings, when the server has it.
QString existingReader(Connection& c)
{
    const QString name = c.settings().readerUser.trimmed();
    if (name.isEmpty() || !c.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {name}).isValid())
        return {};
    return name;
}

}  // namespace

void grantReading(Connection& c, schema::Kind kind)
{
    if (c.backend() != Backend::PostgreSQL)
        return;
    const QString db = quotedIdentifier(c.scalar(QStringLiteral("SELECT current_database()")).toString());
    // Every login may connect to a new database and make temporary tables in
    // it; here only the owner may, and the reading login to a company.
    c.exec(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(db));
    // Functions are run by every login unless told otherwise: one made with
    // the console's Exec Query as SECURITY DEFINER would let the reading
    // login act as the program's. Only the owner runs them, those made
    // later included, unless a grant names another login.
    c.exec(QStringLiteral("REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC"));
    c.exec(QStringLiteral("ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC"));
    const QString name = existingReader(c);
    if (kind != schema::Kind::CompanyBooks || name.isEmpty())
        return;
    const QString login = quotedIdentifier(name);
    c.exec(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(db, login));
    c.exec(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(login));
    c.exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(login));
    // Tables the owner makes later (a schema step of a new release) are
    // readable from the start.
    c.exec(QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO %1").arg(login));
}

void grantEarlierDatabases(Connection& master)
{
    if (master.backend() != Backend::PostgreSQL)
        return;
    const ConnectionSettings s = master.settings();
    const QString name = existingReader(master);
    // A database still open to PUBLIC, or a company the reading login
    // cannot connect to, has not had its grants yet.
    QSqlQuery q = master.exec(
        QStringLiteral("SELECT d.datname, has_database_privilege('public', d.oid, 'CONNECT') "
                       "OR has_database_privilege('public', d.oid, 'TEMP'), %1 "
                       "FROM pg_database d WHERE NOT d.datistemplate AND d.datallowconn "
                       "AND d.datdba = (SELECT oid FROM pg_roles WHERE rolname = current_user) "
                       "AND d.datname LIKE ? ESCAPE '\\' ORDER BY d.datname")
            .arg(name.isEmpty() ? QStringLiteral("true") : QStringLiteral("has_database_privilege(CAST(? AS TEXT), d.oid, 'CONNECT')")),
        name.isEmpty() ? QVariantList{Dialect::escapeLike(s.dbPrefix) + u'%'}
                       : QVariantList{name, Dialect::escapeLike(s.dbPrefix) + u'%'});
    struct Pending {
        QString logical;
        schema::Kind kind;
    };
    std::vector<Pending> pending;
    // Only the program's own databases: one its login made by hand is not touched.
    const QStringList ours = server::listDatabases(s);
    while (q.next()) {
        const QString physical = q.value(0).toString();
        const QString logical = physical.mid(s.dbPrefix.size());
        if (!ConnectionSettings::isValidName(logical) || s.physicalName(logical) != physical
            || !ours.contains(logical.toUpper()))
            continue;
        const schema::Kind kind = logical.compare(QLatin1String("Company"), Qt::CaseInsensitive) == 0
                                      ? schema::Kind::CompanyList
                                      : schema::Kind::CompanyBooks;
        const bool openToPublic = q.value(1).toBool();
        const bool readerAdmitted = q.value(2).toBool();
        if (openToPublic || (kind == schema::Kind::CompanyBooks && !readerAdmitted))
            pending.push_back({logical, kind});
    }
    for (const Pending& p : pending) {
        Connection c(QStringLiteral("readergrants"));
        c.open(s, p.logical);
        grantReading(c, p.kind);
    }
}

}  // namespace kovra::reader
