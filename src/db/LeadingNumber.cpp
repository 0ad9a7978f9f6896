#include "db/LeadingNumber.h"

#include <charconv>
#include <string>

namespace {

// Every character that can be part of a number is ASCII, so UTF-16 units and UTF-8 bytes read
// the same way: anything else ends the number.
template <typename Char> double Read(const Char* text, qsizetype n)
{
    qsizetype i = 0;
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string num; // most numbers fit its own buffer: no allocation
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const auto c = text[i];
        if (c >= '0' && c <= '9') {
            num += char(c);
            digits = true;
        } else if (c == '.' && !point) {
            num += '.';
            point = true;
        } else if (c != ' ' && c != '\t') { // blanks inside the number are skipped
            break;
        }
    }
    if (!digits)
        return 0;
    double v = 0;
    auto res = std::from_chars(num.data(), num.data() + num.size(), v);
    if (res.ec != std::errc())
        return 0;
    return negative ? -v : v;
}

} // namespace

double LeadingNumber(QStringView text)
{
    return Read(text.utf16(), text.size());
}

double LeadingNumber(const char* utf8, qsizetype size)
{
    return utf8 ? Read(utf8, size) : 0;
}
