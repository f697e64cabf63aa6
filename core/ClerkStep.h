#pragma once
// The clerk's steps, as far as a server left unanswered is concerned: a
// connection cut at the end of the answer wait is not opened again in the
// same step (the reads that follow fail at once in the same words instead of
// each waiting the whole wait again on a new connection); the next step
// connects again under the same wait.

namespace kovra {

class Connection;
class DbError;

// A step of the clerk's has ended (the windows wait for the next key or
// click, or the clerk is told something).
void newClerkStep();

// The server left the statement (or the connection's opening) unanswered for
// the whole answer wait, and the program closed the connection.
bool unanswered(const DbError& e);

// True when the server left a statement of `c` unanswered for the whole
// answer wait and the program cut its line (as against a line that broke),
// until the connection is opened again: known so after the error that told
// it has been put into other words (a COMMIT cut so is told as a change lost).
bool cutByWait(const Connection& c);

}  // namespace kovra
