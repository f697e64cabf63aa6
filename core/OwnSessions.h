#pragma once
// The server sessions this workstation's programs opened, kept so that a
// program killed in the middle of a save does not hold the next one up.
//
// A program killed while its transaction waits for the server (the line
// silent, the program then ended) leaves its session to the server: where
// the server hears nothing of the cut, that session keeps its transaction's
// locks until the server's idle timeout ends it, and the same clerk's first
// Save after starting again would wait on his own dead session. So each
// program notes the sessions it opens in a file of the data folder's
// "sessions" folder, locked for as long as the program runs; a program
// opening a connection ends the sessions noted in files no running program
// holds, each known by its process number and the moment it began (a number
// the server has since handed to another session is left alone).
//
// A company tool the program starts (pg_dump) opens a session of its own
// that the program cannot close. Stopped on a silent line, it leaves that
// session to the server "idle in transaction" with no end (the tool turns
// the server's idle timeout off in its own session), and the company is
// then in use for every restore. So each tool run's session carries a name
// of its own (its application_name: the tool, the run and this
// workstation), noted the same way for as long as the tool runs; a tool
// that was stopped leaves its note, and the next connection opened ends
// the session of that name.

#include "Database.h"

namespace kovra::own_sessions {

// Called once a PostgreSQL connection is open: ends the sessions programs
// that ended left behind on the same server, then notes this one. Does
// nothing on SQLite or without a data folder; a failure is left to the
// server's idle timeout, never the clerk's problem.
void noteAndEndLeftBehind(Connection& c);

// The session of one run of `tool` on the server of `s`, noted from here on.
class ToolSession {
public:
    ToolSession(const ConnectionSettings& s, const QString& tool);
    ~ToolSession();  // the note stays, for the next connection to end that session
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;
    // The application_name the tool's connection is to carry (PGAPPNAME).
    const QString& name() const { return name_; }
    // The tool ended by itself, and its session with it: the note goes.
    void ended();

private:
    QString name_;
    QByteArray path_;
    int fd_ = -1;
};

}  // namespace kovra::own_sessions
