#include "TypedStatement.h"
#include "Database.h"
#include "LibpqConnection.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <memory>
#include <poll.h>
#include <sqlite3.h>
#include <cstddef>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>

namespace kovra {

namespace {

// Keeps `row` unless the rows kept are as many, or as large, as asked for:
// false (and cut set) when the statement is to stop there.
bool keep(TypedRows& out, QStringList&& row, int maxRows, qint64 maxSize)
{
    qint64 size = 0;
    for (const QString& v : row)
        size += v.size();
    if ((maxRows > 0 && out.rows.size() >= maxRows) || (maxSize > 0 && out.size + size > maxSize)) {
        out.cut = true;
        return false;
    }
    out.size += size;
    out.rows << std::move(row);
    return true;
}

TypedRows runOnSqlite(Connection& c, const QString& sql, int maxRows, qint64 maxSize)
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
        if (!keep(out, std::move(row), maxRows, maxSize))
            break;
    }
    return out;
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Reads what is left of the statement's answer, so the connection is free again.
void drain(PGconn* pg)
{
    while (PGresult* rest = PQgetResult(pg))
        PQclear(rest);
}

DbError failure(PGresult* r)
{
    return DbError(QString::fromUtf8(PQresultErrorMessage(r)).trimmed(),
                   QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)));
}

// A cancel goes to the server on a line of its own, and libpq then waits for
// the server to close that line, with no bound: on a line gone silent the
// wait never ends. It is sent from a thread of its own, which owns the
// request and ends whenever that line does; nobody waits for it.
void sendCancelAside(std::shared_ptr<PGcancel> cancel)
{
    std::thread([cancel = std::move(cancel)] {
        char error[256];
        PQcancel(cancel.get(), error, sizeof error);
    }).detach();
}

std::shared_ptr<PGcancel> cancelOf(PGconn* pg)
{
    PGcancel* cancel = pg ? PQgetCancel(pg) : nullptr;
    return cancel ? std::shared_ptr<PGcancel>(cancel, &PQfreeCancel) : nullptr;
}

TypedRows runOnPostgres(Connection& c, const QString& sql, int maxRows, qint64 maxSize)
{
    PGconn* pg = libpqConnection(c.handle());
    if (!pg)
        throw DbError(QStringLiteral("Not connected to the database"));
    const QByteArray text = sql.toUtf8();
    // Row by row, so that no more rows than are kept are ever held.
    if (!PQsendQueryParams(pg, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        throw DbError(QString::fromUtf8(PQerrorMessage(pg)).trimmed());
    PQsetSingleRowMode(pg);
    TypedRows out;
    // The bytes of the row still coming in, counted as they come: a row
    // whose values pass the size left cannot be kept (a character comes in
    // as three bytes at most, beside the row's own framing), and one value
    // of hundreds of megabytes is stopped long before all of it is in. Over
    // TCP the line's own count is exact; on a local socket what waits on it
    // before each read is counted, which libpq may read past.
    const int socket = PQsocket(pg);
    const auto lineBytes = [socket]() -> qint64 {
        tcp_info info{};
        socklen_t size = sizeof info;
        if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0
            || size < socklen_t(offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received))
            return -1;
        return qint64(info.tcpi_bytes_received);
    };
    qint64 rowStart = lineBytes(), rowBytes = 0;
    const auto tooWide = [&](qint64 bytes) { return maxSize > 0 && bytes > 3 * (maxSize - out.size) + 65536; };
    // Enough: the server stops the statement, and its answer (the
    // cancellation) is read and put aside. A row the server is sending
    // already, which a cancel does not stop, is cut off with the line, and
    // the connection with it.
    const auto stop = [&](bool cutLine) {
        out.cut = true;
        if (auto cancel = cancelOf(pg))
            sendCancelAside(std::move(cancel));
        if (cutLine) {
            ::shutdown(socket, SHUT_RDWR);
            PQconsumeInput(pg);
        }
        drain(pg);
    };
    for (;;) {
        while (maxSize > 0 && PQisBusy(pg)) {
            pollfd ready{socket, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0)
                continue;
            int waiting = 0;
            ::ioctl(socket, FIONREAD, &waiting);
            if (!PQconsumeInput(pg))
                break;  // the line broke: PQgetResult says so
            const qint64 line = lineBytes();
            rowBytes = rowStart >= 0 && line >= 0 ? line - rowStart : rowBytes + std::max(0, waiting);
            if (tooWide(rowBytes)) {
                stop(true);
                return out;
            }
        }
        Result r(PQgetResult(pg), &PQclear);
        if (!r)
            return out;
        switch (PQresultStatus(r.get())) {
        case PGRES_SINGLE_TUPLE:
            rowStart = lineBytes();
            rowBytes = 0;
            if (out.columns.isEmpty())
                for (int col = 0; col < PQnfields(r.get()); ++col)
                    out.columns << QString::fromUtf8(PQfname(r.get(), col));
            {
                qint64 bytes = 0;
                for (int col = 0; col < PQnfields(r.get()); ++col)
                    bytes += PQgetlength(r.get(), 0, col);
                QStringList values;
                // A row too wide to keep is not turned into text at all.
                if (!(maxRows > 0 && out.rows.size() >= maxRows) && !tooWide(bytes))
                    for (int col = 0; col < PQnfields(r.get()); ++col)
                        values << QString::fromUtf8(PQgetvalue(r.get(), 0, col), PQgetlength(r.get(), 0, col));
                if (tooWide(bytes) || !keep(out, std::move(values), maxRows, maxSize)) {
                    r.reset();
                    stop(false);
                    return out;
                }
            }
            break;
        case PGRES_TUPLES_OK:
            // The end of the rows; it alone names the columns of a statement without any.
            if (out.columns.isEmpty())
                for (int col = 0; col < PQnfields(r.get()); ++col)
                    out.columns << QString::fromUtf8(PQfname(r.get(), col));
            break;
        case PGRES_COMMAND_OK:
        case PGRES_EMPTY_QUERY:
            break;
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
            r.reset();
            drain(pg);
            throw DbError(QStringLiteral("COPY to or from the program is not available"));
        }
        default: {
            const DbError e = failure(r.get());
            r.reset();
            drain(pg);
            throw e;
        }
        }
    }
}

class PostgresCancel : public StatementCancel {
public:
    PostgresCancel(std::shared_ptr<PGcancel> cancel, int socket) : cancel_(std::move(cancel)), socket_(socket) {}
    // The line is closed first: the statement's reader ends at once, whether
    // or not the server ever answers the cancel (a line gone silent carries
    // no answer). The cancel then stops the statement on the server, when
    // the server can be reached.
    void cancel() override
    {
        ::shutdown(socket_, SHUT_RDWR);
        sendCancelAside(cancel_);
    }

private:
    std::shared_ptr<PGcancel> cancel_;
    int socket_;
};

class SqliteCancel : public StatementCancel {
public:
    explicit SqliteCancel(sqlite3* db) : db_(db) {}
    void cancel() override { sqlite3_interrupt(db_); }

private:
    sqlite3* db_;
};

}  // namespace

TypedRows runTypedStatement(Connection& c, const QString& sql, int maxRows, qint64 maxSize)
{
    c.ensureConnected();
    return c.backend() == Backend::SQLite ? runOnSqlite(c, sql, maxRows, maxSize) : runOnPostgres(c, sql, maxRows, maxSize);
}

std::shared_ptr<StatementCancel> StatementCancel::of(Connection& c)
{
    if (c.backend() == Backend::PostgreSQL) {
        PGconn* pg = libpqConnection(c.handle());
        auto cancel = cancelOf(pg);
        if (!cancel)
            throw DbError(QStringLiteral("Not connected to the database"));
        return std::make_shared<PostgresCancel>(std::move(cancel), PQsocket(pg));
    }
    const QVariant v = c.handle().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0 || !*static_cast<sqlite3* const*>(v.data()))
        throw DbError(QStringLiteral("Not connected to the database"));
    return std::make_shared<SqliteCancel>(*static_cast<sqlite3* const*>(v.data()));
}

}  // namespace kovra
