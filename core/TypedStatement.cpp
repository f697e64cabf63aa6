#include "TypedStatement.h"
#include "Database.h"
#include "LibpqConnection.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <memory>

namespace kovra {

namespace {

TypedRows runOnSqlite(Connection& c, const QString& sql)
{
    QSqlQuery q = c.exec(sql);
    TypedRows out;
    const QSqlRecord rec = q.record();
    for (int col = 0; col < rec.count(); ++col)
        out.columns << rec.fieldName(col);
    while (q.next()) {
        QStringList row;
        for (int col = 0; col < rec.count(); ++col)
            row << q.value(col).toString();
        out.rows << row;
    }
    return out;
}

TypedRows runOnPostgres(Connection& c, const QString& sql)
{
    PGconn* pg = libpqConnection(c.handle());
    if (!pg)
        throw DbError(QStringLiteral("Not connected to the database"));
    const QByteArray text = sql.toUtf8();
    std::unique_ptr<PGresult, decltype(&PQclear)> r(
        PQexecParams(pg, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0), &PQclear);
    if (!r)
        throw DbError(QString::fromUtf8(PQerrorMessage(pg)).trimmed());
    TypedRows out;
    switch (PQresultStatus(r.get())) {
    case PGRES_TUPLES_OK:
        for (int col = 0; col < PQnfields(r.get()); ++col)
            out.columns << QString::fromUtf8(PQfname(r.get(), col));
        for (int row = 0; row < PQntuples(r.get()); ++row) {
            QStringList values;
            for (int col = 0; col < PQnfields(r.get()); ++col)
                values << QString::fromUtf8(PQgetvalue(r.get(), row, col));
            out.rows << values;
        }
        return out;
    case PGRES_COMMAND_OK:
    case PGRES_EMPTY_QUERY:
        return out;
    case PGRES_COPY_OUT:
    case PGRES_COPY_IN:
    case PGRES_COPY_BOTH: {
        // Copies to or from the program are not offered: end the copy and
        // read the server's answer so the connection is free again.
        if (PQresultStatus(r.get()) == PGRES_COPY_OUT) {
            char* buffer = nullptr;
            while (PQgetCopyData(pg, &buffer, 0) > 0)
                PQfreemem(buffer);
        } else {
            PQputCopyEnd(pg, "not accepted");
        }
        while (PGresult* rest = PQgetResult(pg))
            PQclear(rest);
        throw DbError(QStringLiteral("COPY to or from the program is not available"));
    }
    default:
        throw DbError(QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed(),
                      QString::fromLatin1(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE)));
    }
}

}  // namespace

TypedRows runTypedStatement(Connection& c, const QString& sql)
{
    c.ensureConnected();
    return c.backend() == Backend::SQLite ? runOnSqlite(c, sql) : runOnPostgres(c, sql);
}

}  // namespace kovra
