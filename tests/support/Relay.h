#pragma once
// A relay between the program's connections and the PostgreSQL server of the
// test run, standing for the network between a workstation and its server:
// it passes every byte on, and on request loses a COMMIT on its way to the
// server or the server's answer to it (the connection then ends on both
// sides, as a broken line ends it), passes a COMMIT (or another statement)
// and swallows everything the server sends after it while keeping the line
// open (a cable pulled beyond a switch that still answers), or turns new
// connections away for a while, as a server that cannot be reached does.

#include "Database.h"

#include <QByteArray>
#include <QList>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kovra::test {

class Relay {
public:
    // Listens on 127.0.0.1 (a port of its own) for the server at
    // 127.0.0.1:`serverPort`.
    explicit Relay(int serverPort);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    int port() const { return port_; }
    // Until the end, the settings read from the environment point here.
    void pointEnvironmentHere();

    // HoldCommit keeps the COMMIT back on a line kept open and silent, as
    // holdAtNext does, for deliverHeld to pass on late.
    enum class AtCommit { Pass, LoseCommit, LoseAnswer, SilentAnswer, HoldCommit };
    // What happens to the next COMMIT any connection sends (once); the first
    // `passing` COMMITs pass untouched.
    void atNextCommit(AtCommit what, int passing = 0)
    {
        commitsPassing_ = passing;
        atCommit_ = int(what);
    }
    // COMMITs sent through the relay so far, by any connection.
    int commitsSeen() const { return commits_; }
    // The next statement any connection sends whose text holds `words`
    // (case aside; "BEGIN", "INSERT INTO") is passed on and the line then
    // kept open and silent, as after SilentAnswer (once); the first
    // `passing` such statements pass untouched.
    void silentAtNext(const QByteArray& words, int passing = 0);
    // The next statement any connection sends whose text holds `words` is
    // kept back, with all that client sends after it, and the line kept open
    // and silent (once). Once the client has ended that line,
    // deliverHeld() passes what was kept back on to the server: a statement
    // the program gave up on that reaches the server late, as over a line
    // that comes back.
    void holdAtNext(const QByteArray& words);
    // The next statement any connection sends whose text holds `words` is
    // not passed on, and the line is closed at both ends (once): a line
    // that breaks, as against one that goes silent.
    void closeAtNext(const QByteArray& words)
    {
        silentAtNext(words);
        closeAtWords_ = true;
    }
    // Passes on what holdAtNext kept back on every line its client has ended,
    // waits for the server to carry it out (its answer, thrown away) and
    // closes those lines. Answers how many were delivered.
    int deliverHeld();
    // The next connection made (once) is passed on to the server and its
    // line kept silent from the start: the server's answers to the opening
    // itself (its authentication, its settings) never reach the client.
    void silentAtNextOpening() { silentOpening_ = true; }
    // The next connection made (once) reaches nothing: its line is kept open
    // and silent both ways (nothing passed on, nothing closed, not even when
    // the server would end it) until the client ends it.
    void deadAtNextOpening() { deadOpening_ = true; }
    // While on, the whole line goes silent and stays open: nothing of the
    // server's reaches any connection, and each new one reaches nothing (as
    // deadAtNextOpening), as a relay or a switch that swallows everything.
    void silentEverywhere(bool on) { silentAll_ = on; }
    // As silentAtNext, and from that statement on the whole line is silent
    // (silentEverywhere) until turned off.
    void silentEverywhereAtNext(const QByteArray& words)
    {
        silentAtNext(words);
        allAtWords_ = true;
    }
    // Connections the relay has taken in so far.
    int connectionsMade() const { return made_; }
    // New connections are closed at once while on.
    void refuseConnections(bool on) { refusing_ = on; }
    // While on, a line kept silent stays open on the server's side after the
    // client has ended it, until the relay ends: a cable pulled beyond a
    // switch, of which the server hears nothing, so its session lives on.
    void keepServerSessions(bool on) { keepServer_ = on; }
    // COMMITs lost so far.
    int commitsLost() const { return lost_; }
    // For each line kept silent after its COMMIT that the client has ended
    // so far: the milliseconds from the COMMIT to the client's end of it.
    QList<qint64> silencesEnded() const;
    // True once `n` lines kept silent have been ended by their clients (the
    // program's own wait cutting them), as the relay's threads see it; waits
    // a while for the last to be seen, as the client's end reaches the relay
    // a moment after the client goes on.
    bool silencesEndedReach(int n) const;
    // Lines kept silent after their COMMIT so far.
    int silentLines() const { return silent_; }

private:
    void acceptLoop();
    void pump(int client);
    void holdDead(int client);
    bool takeSilentWords(const QByteArray& message);

    int listener_ = -1, serverPort_ = 0, port_ = 0;
    std::atomic<bool> stopping_{false}, refusing_{false}, keepServer_{false}, silentOpening_{false},
        deadOpening_{false}, silentAll_{false}, allAtWords_{false}, holdAtWords_{false},
        closeAtWords_{false};
    std::atomic<int> atCommit_{0}, commitsPassing_{0}, commits_{0}, lost_{0}, silent_{0}, made_{0};
    std::thread acceptor_;
    std::vector<std::thread> pumps_;
    mutable std::mutex silencesLock_;
    QList<qint64> silences_;
    QByteArray silentWords_;  // under silencesLock_
    int passing_ = 0;         // under silencesLock_
    std::vector<int> keptServerSides_;  // under silencesLock_
    QList<std::pair<int, QByteArray>> heldLines_;  // a server side and what was kept back of it; under silencesLock_
    QList<std::pair<QByteArray, std::optional<QByteArray>>> savedEnvironment_;
};

}  // namespace kovra::test
