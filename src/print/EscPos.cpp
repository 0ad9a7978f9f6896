/*
 * Builds the bytes of ESC/POS commands and converts text to and from the printer's code pages.
 * Encode keeps printable ASCII as it is and maps other characters through a reverse table. That
 * table is built once per page from the same high-half table Decode reads, so both directions
 * agree. Each command function packs its arguments through Bytes and clamps values to the ranges
 * the commands take. ReadStatus turns the three status reply bytes into flags.
 */
#include "print/EscPos.h"

#include <QHash>
#include <algorithm>

namespace EscPos {

namespace {

// Code page 858 from 0x80 to 0xFF; 850 differs only at 0xD5 (dotless i instead of the euro).
constexpr char16_t kPc858High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x20AC, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};
constexpr char16_t kDotlessI = 0x0131;

// The table holds PC858, and PC850 differs in only one byte, so that byte is swapped for the
// dotless i when PC850 is asked for. The byte must be 0x80 or higher.
char16_t High(unsigned char byte, CodePage page)
{
    if (byte == 0xD5 && page == CodePage::PC850)
        return kDotlessI;
    return kPc858High[byte - 0x80];
}

const QHash<char16_t, unsigned char>& Reverse(CodePage page)
{
    // Both reverse tables are function-local statics built on the first call; later calls return
    // references to them.
    static const auto build = [](CodePage p) {
        QHash<char16_t, unsigned char> h;
        for (int b = 0x80; b <= 0xFF; ++b)
            h.insert(High(static_cast<unsigned char>(b), p), static_cast<unsigned char>(b));
        return h;
    };
    static const QHash<char16_t, unsigned char> pc850 = build(CodePage::PC850), pc858 = build(CodePage::PC858);
    return page == CodePage::PC850 ? pc850 : pc858;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v & 0xFF));
    return out;
}

} // namespace

CodePage CodePageFromName(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    return n == QLatin1String("PC850") || n == QLatin1String("850") ? CodePage::PC850 : CodePage::PC858;
}

QByteArray Encode(const QString& text, CodePage page)
{
    QByteArray out;
    out.reserve(text.size());
    const auto& reverse = Reverse(page);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Printable ASCII (0x20 to 0x7E) passes through unchanged. Control characters such as a
        // newline are not in the table either, so they become "?".
        if (u >= 0x20 && u < 0x7F)
            out.append(static_cast<char>(u));
        else if (const auto it = reverse.constFind(u); it != reverse.constEnd())
            out.append(static_cast<char>(*it));
        else if (c.isLowSurrogate())
            continue; // the high half already printed its "?"
        else
            out.append('?');
    }
    return out;
}

QChar Decode(unsigned char byte, CodePage page)
{
    if (byte < 0x80)
        return QChar(byte);
    return QChar(High(byte, page));
}

QByteArray Initialize()
{
    return Bytes({ESC, '@'});
}

QByteArray JobStart(CodePage p)
{
    // ESC @ resets everything, so the character set, the code page and the motion units must come
    // after it.
    return Initialize() + Bytes({ESC, 'R', 0}) + SelectCodePage(p) + Bytes({GS, 'P', 203, 203});
}

QByteArray SelectCodePage(CodePage p)
{
    return Bytes({ESC, 't', p == CodePage::PC850 ? 2 : 19});
}

QByteArray AbsolutePosition(int dots)
{
    // The value is clamped to what two bytes hold and sent low byte first: 300 dots gives 44, 1.
    dots = std::clamp(dots, 0, 0xFFFF);
    return Bytes({ESC, '$', dots & 0xFF, dots >> 8});
}

QByteArray Justify(int how)
{
    return Bytes({ESC, 'a', how});
}

QByteArray Font(bool fontB)
{
    return Bytes({ESC, 'M', fontB ? 1 : 0});
}

QByteArray Bold(bool on)
{
    return Bytes({ESC, 'E', on ? 1 : 0});
}

QByteArray Size(int width, int height)
{
    width = std::clamp(width, 1, 8);
    height = std::clamp(height, 1, 8);
    // Each multiplier is sent as one less, with the width in the high nibble: width 2 and height 2
    // give 0x11.
    return Bytes({GS, '!', ((width - 1) << 4) | (height - 1)});
}

QByteArray FeedDots(int dots)
{
    QByteArray out;
    // One feed command moves at most 255 dots, so longer feeds are split: 600 gives 255, 255, 90.
    // Zero or a negative value gives no bytes.
    while (dots > 0) {
        const int step = std::min(dots, 255);
        out += Bytes({ESC, 'J', step});
        dots -= step;
    }
    return out;
}

QByteArray FeedAndCut()
{
    return Bytes({GS, 'V', 66, 0});
}

QByteArray DrawerPulse()
{
    // Pin 2, 50 ms on, 500 ms off: what the drawers sold with these printers expect.
    return Bytes({ESC, 'p', 0, 25, 250});
}

QByteArray StatusRequest(int n)
{
    return Bytes({DLE, EOT, n});
}

QByteArray QrCode(const QByteArray& data, int moduleDots, char ecc)
{
    // Any letter other than H, Q or M, lowercase included, is sent as L.
    const int eccByte = ecc == 'H' ? 51 : ecc == 'Q' ? 50 : ecc == 'M' ? 49 : 48;
    QByteArray out;
    out += Bytes({GS, '(', 'k', 4, 0, 49, 65, 50, 0});                         // model 2
    out += Bytes({GS, '(', 'k', 3, 0, 49, 67, std::clamp(moduleDots, 1, 16)}); // module size
    out += Bytes({GS, '(', 'k', 3, 0, 49, 69, eccByte});                       // error correction
    // The store command's length counts the data plus its three fixed bytes, low byte first: 100
    // bytes of data gives 103, 0.
    const int len = int(data.size()) + 3;
    out += Bytes({GS, '(', 'k', len & 0xFF, len >> 8, 49, 80, 48}); // store
    out += data;
    out += Bytes({GS, '(', 'k', 3, 0, 49, 81, 48}); // print
    return out;
}

QByteArray RasterImage(const QByteArray& bits, int widthBytes, int rows)
{
    // The width in bytes and the height in rows each go as two bytes, low byte first. bits must
    // hold widthBytes × rows bytes.
    QByteArray out = Bytes({GS, 'v', '0', 0, widthBytes & 0xFF, widthBytes >> 8, rows & 0xFF, rows >> 8});
    out += bits;
    return out;
}

Status ReadStatus(unsigned char printer, unsigned char offlineCause, unsigned char paper)
{
    Status s;
    s.answered = true;
    // Each flag is one bit of its reply byte. Paper counts as out when the offline-cause byte says
    // so, or when both 0x60 bits are set in the paper byte.
    s.offline = (printer & 0x08) != 0;
    s.coverOpen = (offlineCause & 0x04) != 0;
    s.paperOut = (offlineCause & 0x20) != 0 || (paper & 0x60) == 0x60;
    return s;
}

} // namespace EscPos
