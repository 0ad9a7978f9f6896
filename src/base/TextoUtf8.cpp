#include "base/TextoUtf8.h"

#include <QStringDecoder>

namespace {

// Windows-1252 at 0x80-0x9F; 0 marks the five bytes the code page leaves undefined.
const char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a character, -1 when the code page has none.
int Cp1252Byte(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == ch)
            return 0x80 + i;
    // C1 controls: what a Latin-1 reading (or Windows' own decoding of the undefined bytes) leaves.
    if (ch >= 0x80 && ch <= 0x9F)
        return ch;
    return -1;
}

} // namespace

QString FixUtf8Text(const QString& text)
{
    if (text.isEmpty())
        return QString();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        const int b = Cp1252Byte(ch.unicode());
        if (b < 0)
            return text; // not a text that went through the single-byte code page
        bytes.append(char(b));
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    // Bytes that are not UTF-8 mean the text was right already (a real "ñ" stays "ñ").
    if (decoder.hasError() || decoded.isEmpty())
        return text;
    return decoded;
}
