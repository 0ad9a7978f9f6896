/*
 * Carries loopback connections to the target on one background thread that polls a self-pipe, the
 * listener and each connection's sockets. Start binds the listener and launches Loop, keeping the
 * port first picked so that a restart listens on it again. Stop sets stop_, writes to the pipe to
 * break the poll, joins the thread and drains the pipe. Hang and CutAfter change state that Loop
 * reads on each turn: hung_ atomically, the marker under mutex_.
 */
#include "support/TcpRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Binds the loopback address on `port` (0 lets the system pick) and writes the port actually bound
// to *boundPort. SO_REUSEADDR lets a restarted relay take the same port again.
int Listen(unsigned port, unsigned* boundPort)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("relay: cannot listen");
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *boundPort = ntohs(a.sin_port);
    return fd;
}

int ConnectTo(const QString& host, unsigned port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    ::inet_pton(AF_INET, host.toLatin1().constData(), &a.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Closed with a reset, as when the server's machine drops the connection.
void Cut(int fd)
{
    // Lingering with a zero timeout makes close send a reset instead of an orderly close.
    linger l{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(fd);
}

} // namespace

TcpRelay::TcpRelay(const QString& targetHost, unsigned targetPort) : targetHost_(targetHost), targetPort_(targetPort)
{
    if (::pipe(wake_) != 0)
        throw std::runtime_error("relay: no pipe");
    Start();
}

TcpRelay::~TcpRelay()
{
    Stop();
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void TcpRelay::Start()
{
    if (thread_.joinable())
        return;
    int listener = Listen(port_, &port_);
    stop_ = false;
    thread_ = std::thread([this, listener] { Loop(listener); });
}

void TcpRelay::Stop()
{
    if (!thread_.joinable())
        return;
    stop_ = true;
    char c = 1;
    [[maybe_unused]] auto n = ::write(wake_[1], &c, 1);
    thread_.join();
    char buf[16];
    // Drains the byte Stop wrote, which Loop leaves unread when it breaks, and any left by Hang,
    // so a later Start's first poll does not wake for nothing; a read on the emptied non-blocking
    // pipe fails and ends the loop.
    while (::fcntl(wake_[0], F_SETFL, O_NONBLOCK) == 0 && ::read(wake_[0], buf, sizeof buf) > 0) {
    }
}

void TcpRelay::CutAfter(const QByteArray& marker)
{
    std::lock_guard lock(mutex_);
    cutMarker_ = marker;
}

void TcpRelay::Hang(bool hung)
{
    hung_ = hung;
    char c = 1;
    [[maybe_unused]] auto n = ::write(wake_[1], &c, 1);
}

void TcpRelay::Loop(int listener)
{
    std::vector<std::pair<int, int>> pairs; // client, server
    std::vector<std::pair<int, int>> held;  // sent the marked statement: cut once the server answers
    while (!stop_) {
        // While hung, only the wake pipe is polled, so no bytes move and no connection is accepted
        // or closed until Hang or Stop writes a byte.
        if (hung_) {
            pollfd w{wake_[0], POLLIN, 0};
            if (::poll(&w, 1, -1) > 0 && !stop_) {
                char c;
                [[maybe_unused]] auto n = ::read(wake_[0], &c, 1);
            }
            continue;
        }
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener, POLLIN, 0}};
        for (auto [c, s] : pairs) {
            fds.push_back({c, POLLIN, 0});
            fds.push_back({s, POLLIN, 0});
        }
        for (auto [c, s] : held)
            fds.push_back({s, POLLIN, 0});
        // fds holds the wake pipe, the listener, then the client and server of each pair, then
        // each held server. These counts keep the indexes right after the accept below appends a
        // pair.
        const size_t polledPairs = pairs.size(), polledHeld = held.size();
        if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0)
            continue;
        if (stop_)
            break;
        if (fds[0].revents & POLLIN) {
            char c;
            [[maybe_unused]] auto n = ::read(wake_[0], &c, 1);
        }
        if (fds[1].revents & POLLIN) {
            int c = ::accept(listener, nullptr, nullptr);
            // When the target refuses, the accepted client is reset at once, as a server that is
            // down would do.
            int s = c >= 0 ? ConnectTo(targetHost_, targetPort_) : -1;
            if (s >= 0)
                pairs.emplace_back(c, s);
            else if (c >= 0)
                Cut(c);
        }
        std::vector<std::pair<int, int>> alive;
        for (size_t i = 0; i < pairs.size(); ++i) {
            auto [c, s] = pairs[i];
            bool open = true;
            for (int k = 0; k < 2 && open && i < polledPairs; ++k) { // a pair accepted just now waits
                const pollfd& p = fds[2 + 2 * i + size_t(k)];
                if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                char buf[16384];
                ssize_t n = ::read(p.fd, buf, sizeof buf);
                int to = p.fd == c ? s : c;
                // A pair closes on end of stream, on a read error or on a short write in either
                // direction.
                open = n > 0 && ::write(to, buf, size_t(n)) == n;
                if (open && p.fd == c) {
                    std::lock_guard lock(mutex_);
                    // The marker is matched within a single read's bytes and then cleared, so each
                    // CutAfter holds one client. Those bytes have already been written to the
                    // server.
                    if (!cutMarker_.isEmpty() && QByteArray::fromRawData(buf, n).contains(cutMarker_)) {
                        cutMarker_.clear();
                        held.emplace_back(c, s);
                        // c = -1 keeps the held pair out of both alive and the cut below, since it
                        // now lives in held.
                        c = -1;
                        open = false;
                    }
                }
            }
            if (open) {
                alive.emplace_back(c, s);
            } else if (c >= 0) {
                Cut(c);
                Cut(s);
            }
        }
        pairs.swap(alive);
        std::vector<std::pair<int, int>> still;
        for (size_t i = 0; i < held.size(); ++i) {
            // Any event on a held server, whether its answer or its close, cuts both ends without
            // relaying that answer to the client.
            if (i < polledHeld && fds[2 + 2 * polledPairs + i].revents) {
                Cut(held[i].first);
                Cut(held[i].second);
            } else {
                still.push_back(held[i]);
            }
        }
        held.swap(still);
    }
    for (auto [c, s] : pairs) {
        Cut(c);
        Cut(s);
    }
    for (auto [c, s] : held) {
        Cut(c);
        Cut(s);
    }
    ::close(listener);
}
