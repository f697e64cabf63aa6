#pragma once

namespace kovra {

// The note setAnswerWaitShown draws (Database.h), for a wait that is not a
// statement's: a server tool waiting on the server. Shown with the
// milliseconds waited, ended with -1. Only the windows' thread shows it;
// elsewhere it does nothing.
void showAnswerWait(int waitedMs);

}  // namespace kovra
