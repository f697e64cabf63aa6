#pragma once
// The program's own PostgreSQL driver for Qt SQL. It sends nothing on the
// line by itself: the connection is made by the program (Connection::open,
// under the answer wait) and handed to it, and every statement goes out
// through Connection::sendWithinWait, whose rows it carries. Qt's own
// PostgreSQL driver sent statements of its own as it connected (the server's
// version, its quoting, the encoding, the date style), outside any wait, so a
// server silent at one of them held the log-in and every reconnect for good.

#include <QSqlDriver>

struct pg_conn;

namespace kovra {

class PgDriver : public QSqlDriver {
public:
    // The name it is registered under (QSqlDatabase::addDatabase).
    static const QString Name;
    static void registerOnce();

    explicit PgDriver(QObject* parent = nullptr);
    ~PgDriver() override;

    // Takes `pg`, a connection made and ready (null: none), in place of the
    // one held, which is finished.
    void adopt(pg_conn* pg);
    pg_conn* connection() const { return pg_; }

    bool hasFeature(DriverFeature feature) const override;
    // Held and not broken: a line the server or the program ended is not open.
    bool isOpen() const override;
    // Refused: the program makes the connection itself (adopt).
    bool open(const QString& db, const QString& user, const QString& password, const QString& host, int port,
              const QString& options) override;
    void close() override;
    QSqlResult* createResult() const override;
    QVariant handle() const override;

private:
    pg_conn* pg_ = nullptr;
};

}  // namespace kovra
