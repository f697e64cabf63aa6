#pragma once
// The command line of a worker process that plays one more workstation in
// a test: the test passes the back end's settings and the company; the
// worker reads them back (and its own options) as "--name value" pairs, and
// tells the test what became of its saves on its output.

#include "Database.h"

#include <QMap>
#include <QStringList>
#include <cstdio>

namespace kovra::test {

inline QStringList workerConnectionArgs(const ConnectionSettings& s, const QString& company)
{
    return {QStringLiteral("--backend"), s.backend == Backend::PostgreSQL ? QStringLiteral("postgres") : QStringLiteral("sqlite"),
            QStringLiteral("--data"),    s.dataFolder,
            QStringLiteral("--pg-host"), s.host,
            QStringLiteral("--pg-port"), QString::number(s.port),
            QStringLiteral("--pg-user"), s.user,
            QStringLiteral("--prefix"),  s.dbPrefix,
            QStringLiteral("--company"), company};
}

// "--name value" pairs as name -> value.
inline QMap<QString, QString> workerOptions(const QStringList& args)
{
    QMap<QString, QString> arg;
    for (int i = 1; i + 1 < args.size(); i += 2)
        arg[args[i].mid(2)] = args[i + 1];
    return arg;
}

inline ConnectionSettings workerSettings(const QMap<QString, QString>& arg)
{
    ConnectionSettings s;
    s.backend = arg.value(QStringLiteral("backend")) == u"postgres" ? Backend::PostgreSQL : Backend::SQLite;
    s.dataFolder = arg.value(QStringLiteral("data"));
    s.host = arg.value(QStringLiteral("pg-host"));
    s.port = arg.value(QStringLiteral("pg-port")).toInt();
    s.user = arg.value(QStringLiteral("pg-user"));
    s.password.clear();
    s.dbPrefix = arg.value(QStringLiteral("prefix"));
    if (arg.contains(QStringLiteral("answer-wait")))
        s.answerWait = arg.value(QStringLiteral("answer-wait")).toInt();
    return s;
}

// A save done: one line "saved" on the output, which the test counts.
inline void tellSaved()
{
    std::printf("saved\n");
    std::fflush(stdout);
}

// A save the server refused in its own words: the error and its state on
// the error output; the worker ends with the code returned.
inline int tellFailed(const DbError& e)
{
    std::fprintf(stderr, "%s [%s]\n", qPrintable(e.text()), qPrintable(e.sqlState()));
    return 3;
}

}  // namespace kovra::test
