/*
 * Test fake for an ESC/POS receipt printer. DecodeEscPos walks a raw byte stream while tracking
 * font, size, bold, alignment and horizontal position, and turns it into events: text lines made
 * of styled runs, QR codes, images, cuts and drawer kicks. The EscPosPrinted accessors then
 * present those events as words, joined text, a character picture or per-cut jobs. DecodeDisplay
 * does the same for a two-row display stream. FakeEscPosPrinter listens on a loopback TCP port in
 * a background thread, records the bytes it reads and answers DLE EOT status requests from its
 * paper and cover flags.
 */
#include "support/EscPosFake.h"

#include "print/EscPos.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// Width and height both at least 2 give "doble"; otherwise font A gives "grande" and font B
// "normal". For example, width 2 with height 1 in font A is "grande". Bold appends " negrita".
QString EscPosPrinted::Run::Style() const
{
    QString s = width >= 2 && height >= 2 ? QStringLiteral("doble")
                : !fontB                  ? QStringLiteral("grande")
                                          : QStringLiteral("normal");
    return bold ? s + QStringLiteral(" negrita") : s;
}

namespace {

// Runs that touch or overlap (characters set closer than their pitch) as one text each.
QStringList Groups(const QVector<EscPosPrinted::Run>& runs)
{
    // The sort is stable, so runs at the same x keep their decoding order when they are
    // concatenated.
    QVector<EscPosPrinted::Run> sorted = runs;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    QStringList out;
    double end = -1e9;
    for (const auto& r : sorted) {
        // A run joins the current group if it starts no more than half a dot past the end of the
        // previous run. A larger gap starts a separate group.
        if (!out.isEmpty() && r.x <= end + 0.5)
            out.last() += r.text;
        else
            out << r.text;
        end = r.End();
    }
    return out;
}

} // namespace

QStringList EscPosPrinted::Line::Words() const
{
    QStringList words;
    // Each group is split on spaces independently, with empty pieces dropped, so several spaces
    // never yield empty words.
    for (const QString& g : Groups(runs))
        words << g.split(u' ', Qt::SkipEmptyParts);
    return words;
}

QString EscPosPrinted::Line::Text() const
{
    // Separate groups (columns placed apart with ESC $) are shown with " | " between them, so a
    // test can tell columns apart from words.
    return Groups(runs).join(QStringLiteral(" | "));
}

QVector<EscPosPrinted::Line> EscPosPrinted::Lines() const
{
    QVector<Line> out;
    for (const Event& e : events)
        if (e.kind == Event::Text)
            out << e.line;
    return out;
}

QStringList EscPosPrinted::Picture() const
{
    QStringList out;
    for (const Event& e : events) {
        if (e.kind == Event::Qr) {
            out << QStringLiteral("[QR %1]").arg(e.qr);
            continue;
        }
        if (e.kind != Event::Text) {
            out << (e.kind == Event::Cut      ? QStringLiteral("[corte]")
                    : e.kind == Event::Drawer ? QStringLiteral("[cajón]")
                                              : QStringLiteral("[imagen]"));
            continue;
        }
        QString row;
        for (const Run& r : e.line.runs)
            for (int k = 0; k < r.text.size(); ++k) {
                // Each character lands in a 9-dot-wide column, rounded to the nearest. For
                // example, a character at x=24 gives 24/9+0.5 = 3.17, so column 3. Gaps are padded
                // with spaces, and later runs overwrite earlier ones in the same column.
                const int col = int((r.x + r.pitch * k) / 9 + 0.5);
                if (row.size() <= col)
                    row += QString(col + 1 - row.size(), u' ');
                row[col] = r.text[k];
            }
        // The row prefix '^' marks a centred line and '|' a left-aligned one.
        out << (e.line.centred ? QStringLiteral("^") : QStringLiteral("|")) + row;
    }
    return out;
}

QStringList EscPosPrinted::QrTexts() const
{
    QStringList out;
    for (const Event& e : events)
        if (e.kind == Event::Qr)
            out << e.qr;
    return out;
}

int EscPosPrinted::Count(Event::Kind kind) const
{
    return int(std::count_if(events.begin(), events.end(), [kind](const Event& e) { return e.kind == kind; }));
}

QVector<EscPosPrinted> EscPosPrinted::Jobs() const
{
    // A cut stays as the last event of its job and opens a new job. A trailing empty job is
    // dropped, so no events yield an empty vector.
    QVector<EscPosPrinted> jobs(1);
    jobs[0].paperDots = paperDots;
    for (const Event& e : events) {
        jobs.last().events << e;
        if (e.kind == Event::Cut) {
            jobs.append(EscPosPrinted{});
            jobs.last().paperDots = paperDots;
        }
    }
    if (jobs.last().events.isEmpty())
        jobs.removeLast();
    return jobs;
}

EscPosPrinted DecodeEscPos(const QByteArray& bytes, int paperDots)
{
    using E = EscPosPrinted::Event;
    EscPosPrinted p;
    p.paperDots = paperDots;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    // Reads past the end return 0, so a truncated command decodes with zero arguments instead of
    // reading out of bounds.
    auto at = [&](qsizetype k) -> int { return k < n ? b[k] : 0; };

    EscPos::CodePage page = EscPos::CodePage::PC858;
    bool fontB = false, bold = false, centred = false;
    int w = 1, h = 1;
    double x = 0;
    EscPosPrinted::Line line;
    QByteArray qrData;

    // Emits the pending line as a Text event. A centred line is shifted so its span sits in the
    // middle of the paper: paperDots 576 with runs from 0 to 120 shifts every run by 228. Style is
    // kept, and only x restarts at 0.
    auto close = [&] {
        E e{E::Text, line, {}, {}};
        e.line.centred = centred;
        if (centred && !e.line.runs.isEmpty()) {
            const double width = e.line.runs.last().End() - e.line.runs.first().x;
            const double shift = (paperDots - width) / 2 - e.line.runs.first().x;
            for (auto& r : e.line.runs)
                r.x += shift;
        }
        p.events << e;
        line = {};
        x = 0;
    };
    // ESC @ restores the default style only. The code page and the current x are left as they are.
    auto reset = [&] {
        fontB = bold = centred = false;
        w = h = 1;
    };

    for (qsizetype i = 0; i < n;) {
        const int c = b[i];
        if (c == 0x1B) {
            const int cmd = at(i + 1);
            switch (cmd) {
            case '@':
                reset();
                i += 2;
                break;
            case 'R':
                // ESC R and its one argument are skipped without effect.
                i += 3;
                break;
            case 't':
                // Argument 2 selects PC850; any other value falls back to PC858.
                page = at(i + 2) == 2 ? EscPos::CodePage::PC850 : EscPos::CodePage::PC858;
                i += 3;
                break;
            case '$':
                // Absolute position in dots, low byte first.
                x = at(i + 2) + 256 * at(i + 3);
                i += 4;
                break;
            case 'a':
                // Only a low nibble of 1 counts as centred; any other value, right alignment
                // included, is treated as left.
                centred = (at(i + 2) & 0x0F) == 1;
                i += 3;
                break;
            case 'M':
                fontB = (at(i + 2) & 1) != 0;
                i += 3;
                break;
            case 'E':
                bold = (at(i + 2) & 1) != 0;
                i += 3;
                break;
            case 'J':
                // A feed with no pending text emits nothing, unlike LF, which always emits a line.
                if (!line.runs.isEmpty())
                    close();
                i += 3;
                break;
            case 'p':
                p.events << E{E::Drawer, {}, {}, {}};
                i += 5;
                break;
            // Unknown ESC commands are assumed to be two bytes long.
            default:
                i += 2;
                break;
            }
            continue;
        }
        if (c == 0x1D) {
            const int cmd = at(i + 1);
            if (cmd == '!') {
                // The high nibble is the width multiplier and the low nibble the height, each plus
                // one. 0x11 gives 2 by 2.
                w = (at(i + 2) >> 4) + 1;
                h = (at(i + 2) & 0x0F) + 1;
                i += 3;
            } else if (cmd == 'P') {
                i += 4;
            } else if (cmd == 'V') {
                const int m = at(i + 2);
                // Modes 65 and 66 carry one extra byte. Pending text is closed first, so it
                // belongs before the cut.
                i += (m == 65 || m == 66) ? 4 : 3;
                if (!line.runs.isEmpty())
                    close();
                p.events << E{E::Cut, {}, {}, {}};
            } else if (cmd == '(' && at(i + 2) == 'k') {
                // len counts the bytes after pL and pH. Function 80 stores the data that follows
                // the three bytes cn, fn and m. Function 81 emits the most recently stored data as
                // a QR event.
                const int len = at(i + 3) + 256 * at(i + 4);
                const int fn = at(i + 6);
                if (fn == 80)
                    qrData = bytes.mid(i + 8, len - 3);
                if (fn == 81)
                    p.events << E{E::Qr, {}, QString::fromUtf8(qrData), {}};
                i += 5 + len;
            } else if (cmd == 'v' && at(i + 2) == '0') {
                // Raster image with xb bytes per row and rows rows. The most significant bit of
                // each byte is the leftmost pixel.
                const int xb = at(i + 4) + 256 * at(i + 5), rows = at(i + 6) + 256 * at(i + 7);
                QImage img(xb * 8, rows, QImage::Format_Mono);
                img.fill(0);
                for (int r = 0; r < rows; ++r)
                    for (int k = 0; k < xb * 8; ++k)
                        if (at(i + 8 + r * xb + k / 8) & (0x80 >> (k % 8)))
                            img.setPixel(k, r, 1);
                p.events << E{E::Picture, {}, {}, img};
                i += 8 + qsizetype(xb) * rows;
            } else {
                i += 2;
            }
            continue;
        }
        // Status requests are only counted here. The three bytes carry no other effect.
        if (c == 0x10 && at(i + 1) == 0x04) {
            ++p.statusRequests;
            i += 3;
            continue;
        }
        if (c == 0x0A) {
            // Every LF closes the line, so blank lines produce empty Text events.
            close();
            ++i;
            continue;
        }
        if (c < 0x20) {
            ++i;
            continue;
        }
        // The advance is 12 dots in font A or 9 in font B, times the width multiplier; height does
        // not affect it. A glyph overflowing the paper by more than half a dot wraps to a new
        // line.
        const double glyph = (fontB ? 9 : 12) * w;
        if (x + glyph > paperDots + 0.5)
            close(); // the printer continues on the next line
        const QChar ch = EscPos::Decode(static_cast<unsigned char>(c), page);
        EscPosPrinted::Run* last = line.runs.isEmpty() ? nullptr : &line.runs.last();
        // A character extends the last run only if it is contiguous and has an identical style. A
        // position jump or any style change starts a new run.
        if (last && last->End() == x && last->fontB == fontB && last->width == w && last->height == h &&
            last->bold == bold && last->pitch == glyph) {
            last->text += ch;
        } else {
            EscPosPrinted::Run r;
            r.x = x;
            r.text = ch;
            r.pitch = glyph;
            r.fontB = fontB;
            r.width = w;
            r.height = h;
            r.bold = bold;
            line.runs << r;
        }
        x += glyph;
        ++i;
    }
    // Flushes text that was not followed by a final LF.
    if (!line.runs.isEmpty())
        close();
    return p;
}

// A form feed starts a new screen of two empty rows. Text before the first form feed is dropped.
// US $ sets the row to its last argument minus one, clamped to 0 or 1, and ignores the column.
QVector<QStringList> DecodeDisplay(const QByteArray& bytes)
{
    QVector<QStringList> out;
    int row = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x1B) {
            // ESC t takes three bytes; any other ESC sequence is taken as two.
            i += bytes.mid(i + 1, 1) == "t" ? 3 : 2;
        } else if (c == 0x0C) {
            out.append(QStringList{QString(), QString()});
            row = 0;
            ++i;
        } else if (c == 0x1F && i + 3 < bytes.size() && bytes[i + 1] == '$') {
            row = std::clamp(int(bytes[i + 3]) - 1, 0, 1);
            i += 4;
        } else {
            if (c >= 0x20 && !out.isEmpty())
                out.last()[row] += EscPos::Decode(c, EscPos::CodePage::PC858);
            ++i;
        }
    }
    // Trailing spaces are stripped so tests can compare the visible text.
    for (QStringList& m : out)
        for (QString& l : m)
            while (l.endsWith(u' '))
                l.chop(1);
    return out;
}

namespace {

// Binds to loopback on the given port and writes the port actually bound to *bound. Throws if
// binding or listening fails.
int Listen(unsigned port, unsigned* bound)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("fake printer: cannot listen");
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *bound = ntohs(a.sin_port);
    return fd;
}

} // namespace

FakeEscPosPrinter::FakeEscPosPrinter()
{
    Plug();
}

FakeEscPosPrinter::~FakeEscPosPrinter()
{
    Unplug();
}

void FakeEscPosPrinter::Plug()
{
    // A second Plug while running does nothing. Rebinding port_ lets clients reconnect to the same
    // port after Unplug.
    if (thread_.joinable())
        return;
    const int listener = Listen(port_, &port_);
    stop_ = false;
    thread_ = std::thread([this, listener] { Loop(listener); });
}

void FakeEscPosPrinter::Unplug()
{
    if (!thread_.joinable())
        return;
    // The loop checks stop_ at least every 20 ms, the poll timeout, so join returns promptly.
    stop_ = true;
    thread_.join();
}

QByteArray FakeEscPosPrinter::Bytes() const
{
    std::lock_guard lock(mutex_);
    return bytes_;
}

void FakeEscPosPrinter::Loop(int listener)
{
    struct Conn {
        int fd;
        QByteArray seen;
        qsizetype scanned = 0;
    };
    std::vector<Conn> conns;
    while (!stop_) {
        std::vector<pollfd> fds{{listener, POLLIN, 0}};
        // While muted, client sockets are not polled. Their data stays unread and status requests
        // go unanswered, but new connections are still accepted.
        if (!mute_)
            for (const Conn& c : conns)
                fds.push_back({c.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), 20) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd >= 0) {
                conns.push_back({fd, {}, 0});
                ++connections_;
            }
        }
        for (size_t k = 1; k < fds.size(); ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // fds[k] matches conns[k-1] because fds lists conns in order. A connection accepted in
            // this pass is appended at the end, and removal waits until after this loop.
            Conn& c = conns[k - 1];
            char buf[4096];
            const ssize_t got = ::read(c.fd, buf, sizeof buf);
            // On EOF or error the socket is closed and marked -1. It is removed after the loop to
            // keep the indexes aligned.
            if (got <= 0) {
                ::close(c.fd);
                c.fd = -1;
                continue;
            }
            c.seen.append(buf, got);
            {
                std::lock_guard lock(mutex_);
                bytes_.append(buf, got);
            }
            // Answer each status request as the printer's state is now.
            for (; c.scanned + 2 < c.seen.size(); ++c.scanned) {
                if (c.seen[c.scanned] != 0x10 || c.seen[c.scanned + 1] != 0x04)
                    continue;
                const int ask = c.seen[c.scanned + 2];
                const bool offline = paperOut_ || coverOpen_;
                // The reply starts from 0x12. For request 1, 0x08 is added when paper is out or
                // the cover is open. For request 2, cover adds 0x04 and paper adds 0x20. For
                // request 4, paper out adds 0x60.
                unsigned char answer = 0x12;
                if (ask == 1 && offline)
                    answer |= 0x08;
                if (ask == 2)
                    answer |= (coverOpen_ ? 0x04 : 0) | (paperOut_ ? 0x20 : 0);
                if (ask == 4 && paperOut_)
                    answer |= 0x60;
                [[maybe_unused]] auto w = ::write(c.fd, &answer, 1);
                // Together with the loop increment, this skips the whole three-byte request.
                c.scanned += 2;
            }
        }
        std::erase_if(conns, [](const Conn& c) { return c.fd < 0; });
    }
    // On stop, the remaining client sockets and the listener are closed.
    for (const Conn& c : conns)
        ::close(c.fd);
    ::close(listener);
}
