#include "Relay.h"

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kovra::test {

namespace {

quint32 bigEndian32(const char* p)
{
    return (quint32(quint8(p[0])) << 24) | (quint32(quint8(p[1])) << 16) | (quint32(quint8(p[2])) << 8)
           | quint32(quint8(p[3]));
}

bool sendAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// The whole messages at the front of what a client sent: the first ones
// carry no type letter (the start-up message, and the requests for an
// encrypted line that come before it); every later one is a letter and a
// length. Each message is handed to `take` whole.
class ClientStream {
public:
    template <typename Take>
    bool feed(const char* data, qsizetype size, Take take)
    {
        buffer_.append(data, size);
        for (;;) {
            const qsizetype head = started_ ? 5 : 4;
            if (buffer_.size() < head)
                return true;
            const quint32 length = bigEndian32(buffer_.constData() + head - 4);
            const qsizetype whole = (started_ ? 1 : 0) + qsizetype(length);
            if (buffer_.size() < whole)
                return true;
            const QByteArray message = buffer_.left(whole);
            buffer_.remove(0, whole);
            if (!started_) {
                const quint32 code = message.size() >= 8 ? bigEndian32(message.constData() + 4) : 0;
                // 80877103 asks for SSL, 80877104 for GSS encryption: the start-up follows.
                started_ = code != 80877103 && code != 80877104;
            }
            if (!take(message))
                return false;
        }
    }
    // A simple query whose text is COMMIT (as the program ends its transactions).
    static bool isCommit(const QByteArray& message)
    {
        return message.startsWith('Q') && message.mid(5).trimmed().toUpper().startsWith("COMMIT");
    }

private:
    QByteArray buffer_;
    bool started_ = false;
};

}  // namespace

// Every socket of the relay is closed on exec: a process started beside it
// (a load run starts its workstations) must not inherit one. An inherited
// copy keeps a line open after the relay cut it, so the server never sees
// the client go (a transaction whose COMMIT was lost then holds its locks
// until the server's idle timeout) and the client never sees its answer lost
// (it waits for it for good).
Relay::Relay(int serverPort) : serverPort_(serverPort)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::listen(listener_, 64);
    socklen_t len = sizeof at;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &len);
    port_ = ntohs(at.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

Relay::~Relay()
{
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    ::close(listener_);
    for (std::thread& t : pumps_)
        t.join();
    for (const int server : keptServerSides_)
        ::close(server);
    for (const auto& held : heldLines_)
        ::close(held.first);
    for (const auto& [name, value] : savedEnvironment_)
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
}

void Relay::pointEnvironmentHere()
{
    const QList<QPair<QByteArray, QByteArray>> here = {{"KOVRA_PG_HOST", "127.0.0.1"},
                                                       {"KOVRA_PG_PORT", QByteArray::number(port_)}};
    for (const auto& [name, value] : here) {
        savedEnvironment_.append({name, qEnvironmentVariableIsSet(name.constData())
                                            ? std::optional<QByteArray>(qgetenv(name.constData()))
                                            : std::nullopt});
        qputenv(name.constData(), value);
    }
}

void Relay::acceptLoop()
{
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ++made_;
        if (refusing_) {
            ::close(client);
            continue;
        }
        if (deadOpening_.exchange(false) || silentAll_) {
            ++silent_;
            pumps_.emplace_back([this, client] { holdDead(client); });
            continue;
        }
        pumps_.emplace_back([this, client] { pump(client); });
    }
}

void Relay::holdDead(int client)
{
    char data[65536];
    while (!stopping_) {
        pollfd ready{client, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        if (::recv(client, data, sizeof data, 0) <= 0)
            break;
    }
    ::close(client);
}

void Relay::silentAtNext(const QByteArray& words, int passing)
{
    const std::lock_guard<std::mutex> hold(silencesLock_);
    silentWords_ = words.toUpper();
    passing_ = passing;
}

void Relay::holdAtNext(const QByteArray& words)
{
    silentAtNext(words);
    holdAtWords_ = true;
}

int Relay::deliverHeld()
{
    QList<std::pair<int, QByteArray>> lines;
    {
        const std::lock_guard<std::mutex> hold(silencesLock_);
        lines.swap(heldLines_);
    }
    for (const auto& [server, kept] : lines) {
        // The answer ends with ReadyForQuery ('Z', length 5, the state).
        QByteArray answer;
        if (sendAll(server, kept.constData(), kept.size())) {
            char data[65536];
            for (int waited = 0; waited < 600; ++waited) {
                qsizetype at = 0;
                bool ready = false;
                while (answer.size() - at >= 5) {
                    const qsizetype whole = 1 + qsizetype(bigEndian32(answer.constData() + at + 1));
                    if (answer.size() - at < whole)
                        break;
                    ready = ready || answer.at(at) == 'Z';
                    at += whole;
                }
                if (ready)
                    break;
                pollfd fd{server, POLLIN, 0};
                if (::poll(&fd, 1, 100) <= 0)
                    continue;
                const ssize_t n = ::recv(server, data, sizeof data, 0);
                if (n <= 0)
                    break;
                answer.append(data, n);
            }
        }
        ::close(server);
    }
    return int(lines.size());
}

bool Relay::takeSilentWords(const QByteArray& message)
{
    // A statement comes as a simple query or, with its values as
    // parameters, as a Parse message (its name, then its text).
    if (!message.startsWith('Q') && !message.startsWith('P'))
        return false;
    const std::lock_guard<std::mutex> hold(silencesLock_);
    if (silentWords_.isEmpty() || !message.mid(5).toUpper().contains(silentWords_))
        return false;
    if (passing_ > 0) {
        --passing_;
        return false;
    }
    silentWords_.clear();
    return true;
}

void Relay::pump(int client)
{
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(quint16(serverPort_));
    if (::connect(server, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        ::close(server);
        ::close(client);
        return;
    }
    // Each message goes on at once, as the program's own socket sends it.
    const int nodelay = 1;
    ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &nodelay, sizeof nodelay);
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &nodelay, sizeof nodelay);
    ClientStream fromClient;
    bool loseAnswer = false;
    QByteArray held;  // what holdAtNext keeps back of this line
    bool silent = false;  // the line stays open, and nothing more of the server's reaches the client
    QElapsedTimer silentFor;
    if (silentOpening_.exchange(false)) {
        silent = true;
        silentFor.start();
        ++silent_;
    }
    // The message `m` and all after it kept back, the line silent from here.
    const auto holdFrom = [&](const QByteArray& m) {
        held = m;
        ++lost_;
        silent = true;
        silentFor.start();
        ++silent_;
        return true;
    };
    char data[65536];
    while (!stopping_) {
        pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(fds, 2, 100) <= 0)
            continue;
        if (fds[0].revents) {
            const ssize_t n = ::recv(client, data, sizeof data, 0);
            if (n <= 0) {
                if (silent) {
                    const std::lock_guard<std::mutex> hold(silencesLock_);
                    silences_ << silentFor.elapsed();
                    if (!held.isEmpty()) {
                        heldLines_.append({server, held});
                        ::close(client);
                        return;
                    }
                    if (keepServer_) {
                        keptServerSides_.push_back(server);
                        ::close(client);
                        return;
                    }
                }
                break;
            }
            const bool on = fromClient.feed(data, n, [&](const QByteArray& m) {
                if (!held.isEmpty()) {
                    held += m;
                    return true;
                }
                if (takeSilentWords(m)) {
                    if (closeAtWords_.exchange(false))
                        return false;
                    if (holdAtWords_.exchange(false))
                        return holdFrom(m);
                    if (allAtWords_.exchange(false))
                        silentAll_ = true;
                    ++lost_;
                    silent = true;
                    silentFor.start();
                    ++silent_;
                } else if (ClientStream::isCommit(m)) {
                    ++commits_;
                    if (atCommit_ != int(AtCommit::Pass) && commitsPassing_.fetch_sub(1) > 0)
                        return sendAll(server, m.constData(), m.size());
                    const int what = atCommit_.exchange(int(AtCommit::Pass));
                    if (what == int(AtCommit::LoseCommit)) {
                        ++lost_;
                        return false;
                    }
                    if (what == int(AtCommit::HoldCommit))
                        return holdFrom(m);
                    if (what == int(AtCommit::LoseAnswer)) {
                        ++lost_;
                        loseAnswer = true;
                    }
                    if (what == int(AtCommit::SilentAnswer)) {
                        ++lost_;
                        silent = true;
                        silentFor.start();
                        ++silent_;
                    }
                }
                return sendAll(server, m.constData(), m.size());
            });
            if (!on)
                break;
        }
        if (fds[1].revents) {
            const ssize_t n = ::recv(server, data, sizeof data, 0);
            if (n <= 0 || loseAnswer)
                break;
            if (silent || silentAll_)
                continue;
            if (!sendAll(client, data, n))
                break;
        }
    }
    ::close(server);
    ::close(client);
}

QList<qint64> Relay::silencesEnded() const
{
    const std::lock_guard<std::mutex> hold(silencesLock_);
    return silences_;
}

bool Relay::silencesEndedReach(int n) const
{
    for (int look = 0; look < 200; ++look) {
        if (silencesEnded().size() >= n)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return silencesEnded().size() >= n;
}

}  // namespace kovra::test
