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

#include "Database.h"

namespace kovra::own_sessions {

// Called once a PostgreSQL connection is open: ends the sessions programs
// that ended left behind on the same server, then notes this one. Does
// nothing on SQLite or without a data folder; a failure is left to the
// server's idle timeout, never the clerk's problem.
void noteAndEndLeftBehind(Connection& c);

}  // namespace kovra::own_sessions
