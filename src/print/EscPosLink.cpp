/*
 * Opens, writes and reads a counter device through a non-blocking descriptor, either a device file
 * or a TCP socket. Open first closes any earlier connection, then records whether the device can
 * answer and whether it is a socket. Write and ReadByte loop on the descriptor and wait with poll
 * until the caller's deadline. Close, which the destructor also runs, resets the descriptor and
 * both flags.
 */
#include "print/EscPosLink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int MsHasta(EscPosLink::Plazo plazo)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(plazo - std::chrono::steady_clock::now()).count();
    // This gives the milliseconds left for poll. A past deadline gives 0, so poll only checks
    // once, and the wait is capped at 60 s so it fits in an int.
    return left <= 0 ? 0 : int(std::min<long long>(left, 60000));
}

} // namespace

EscPosLink::~EscPosLink()
{
    Close();
}

void EscPosLink::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    canAnswer_ = socket_ = false;
}

bool EscPosLink::Open(const DireccionImpresora& a, Plazo plazo, QString& falla)
{
    Close();
    if (a.tipo == DireccionImpresora::Tipo::Dispositivo) {
        const QByteArray path = a.ruta.toLocal8Bit();
        struct stat st {};
        if (::stat(path.constData(), &st) != 0) {
            falla = QStringLiteral("no está conectada (no existe %1)").arg(a.ruta);
            return false;
        }
        // Only a printer's device or a pipe to one: a stored address must never overwrite a file.
        if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
            falla = QStringLiteral("%1 no es un dispositivo de impresora").arg(a.ruta);
            return false;
        }
        // A character device is tried read-write so that status can be read back. If that fails,
        // or for a pipe, the device is opened write-only and canAnswer_ stays false.
        if (S_ISCHR(st.st_mode))
            fd_ = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        canAnswer_ = fd_ >= 0;
        if (fd_ < 0)
            fd_ = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) {
            falla = QStringLiteral("no está conectada o está apagada (%1: %2)")
                        .arg(a.ruta, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        return true;
    }

    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray host = a.host.toUtf8(), port = QByteArray::number(a.puerto);
    if (::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0 || !found) {
        falla = QStringLiteral("no se encuentra en la red (%1)").arg(a.Texto());
        return false;
    }
    bool connected = false;
    // getaddrinfo can list several addresses, for example IPv4 and IPv6; each one is tried in turn
    // until one connects.
    for (addrinfo* ai = found; ai && !connected; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0)
            continue;
        int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
        // A non-blocking connect usually returns EINPROGRESS. poll then waits for writability
        // until the deadline, and SO_ERROR tells whether the connection really succeeded.
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            rc = ::poll(&p, 1, MsHasta(plazo)) == 1 ? 0 : -1;
            int err = 0;
            socklen_t len = sizeof err;
            if (rc == 0 && (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0))
                rc = -1;
        }
        if (rc == 0) {
            fd_ = fd;
            connected = true;
        } else {
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (!connected) {
        falla = QStringLiteral("no está conectada o está apagada (%1)").arg(a.Texto());
        return false;
    }
    socket_ = canAnswer_ = true;
    return true;
}

bool EscPosLink::Write(const QByteArray& bytes, Plazo plazo, QString& falla)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // send with MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. A device file is not a
        // socket, so it takes write.
        const ssize_t n = socket_ ? ::send(fd_, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL)
                                  : ::write(fd_, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (n > 0) {
            sent += n;
            continue;
        }
        // A full buffer or an interrupt is not a failure: the loop waits for room and tries again.
        // A write that returns 0 also waits.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            falla = QStringLiteral("dejó de recibir el trabajo (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, MsHasta(plazo)) != 1) {
            falla = QStringLiteral("no recibe el trabajo");
            return false;
        }
    }
    return true;
}

std::optional<unsigned char> EscPosLink::ReadByte(Plazo plazo)
{
    for (;;) {
        unsigned char b = 0;
        const ssize_t n = ::read(fd_, &b, 1);
        if (n == 1)
            return b;
        // A return of 0 means the other end closed. Any error other than would-block or an
        // interrupt also gives up at once instead of waiting.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return std::nullopt;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, MsHasta(plazo)) != 1)
            return std::nullopt;
    }
}
