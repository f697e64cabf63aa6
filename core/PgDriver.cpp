/*
 * A Qt SQL driver that only holds a libpq connection the program made itself. adopt hands the
 * connection over and finishes the one before it. isOpen asks libpq whether the line still stands,
 * and handle gives the pointer out for the program's own statements. Opening through Qt is refused
 * with an error, and so is every query through Qt's result, so nothing reaches the server except
 * through the program.
 */
#include "PgDriver.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlResult>
#include <libpq-fe.h>
#include <mutex>

namespace kovra {

namespace {

// What a query made on the driver directly meets: statements go through the
// program's connection (Connection::exec), whose answer is awaited.
class NoStatement : public QSqlResult {
public:
    explicit NoStatement(const QSqlDriver* driver) : QSqlResult(driver) {}

protected:
    QVariant data(int) override { return {}; }
    bool isNull(int) override { return true; }
    bool reset(const QString&) override
    {
        // Every statement Qt tries to prepare or run fails here with a StatementError.
        setLastError(QSqlError(QStringLiteral("Statements go through the program's connection"), {},
                               QSqlError::StatementError));
        return false;
    }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return -1; }
};

}  // namespace

const QString PgDriver::Name = QStringLiteral("KOVRA_PG");

void PgDriver::registerOnce()
{
    static std::once_flag once;
    // call_once keeps repeated calls from registering a second creator under the same name.
    std::call_once(once, [] { QSqlDatabase::registerSqlDriver(Name, new QSqlDriverCreator<PgDriver>()); });
}

PgDriver::PgDriver(QObject* parent) : QSqlDriver(parent) {}

PgDriver::~PgDriver()
{
    adopt(nullptr);
}

void PgDriver::adopt(pg_conn* pg)
{
    // Adopting the pointer already held does not finish it, so it stays usable.
    if (pg_ && pg_ != pg)
        PQfinish(pg_);
    pg_ = pg;
    setOpen(pg_ != nullptr);
    setOpenError(false);
}

bool PgDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case QuerySize:
    case BLOB:
    case Unicode:
        return true;
    default:
        return false;
    }
}

bool PgDriver::isOpen() const
{
    // setOpen only marks that a connection is held. A line that libpq reports broken reads as
    // closed here.
    return pg_ && PQstatus(pg_) == CONNECTION_OK;
}

bool PgDriver::open(const QString&, const QString&, const QString&, const QString&, int, const QString&)
{
    setLastError(QSqlError(QStringLiteral("The program opens its PostgreSQL connections itself"), {},
                           QSqlError::ConnectionError));
    setOpenError(true);
    return false;
}

void PgDriver::close()
{
    adopt(nullptr);
}

QSqlResult* PgDriver::createResult() const
{
    return new NoStatement(this);
}

QVariant PgDriver::handle() const
{
    // The pointer is wrapped as a void pointer, and a caller casts it back to the pg_conn it
    // adopted.
    return QVariant::fromValue(static_cast<void*>(pg_));
}

}  // namespace kovra
