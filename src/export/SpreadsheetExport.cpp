/*
 * Renders a cell the way a spreadsheet shows it. For numbers, a small reader splits the display
 * format into a literal prefix, a number pattern and a suffix. The formatter then applies
 * rounding, padding, grouping and sign from that parsed pattern.
 */
#include "export/SpreadsheetExport.h"

#include <algorithm>
#include <cmath>

namespace {

// A display format as a spreadsheet shows it: literal text around one number pattern made of
// '0', '#', ',' and '.'. Quotes and backslashes only escape literal text.
struct NumberPattern {
    QString prefix, suffix;
    bool grouping = false;
    int minDecimals = 0, maxDecimals = 0, minIntegerDigits = 0;
};

QString Literal(QString s)
{
    s.remove(QLatin1Char('"'));
    s.remove(QLatin1Char('\\'));
    return s;
}

NumberPattern ParsePattern(const QString& format)
{
    NumberPattern p;
    const QString numberChars = QStringLiteral("0#,.");
    qsizetype start = 0;
    // The pattern starts at the first "0" or "#", so a "," or "." before it belongs to the prefix;
    // it ends at the first character outside "0#,.".
    while (start < format.size() && format[start] != u'0' && format[start] != u'#')
        ++start;
    qsizetype end = start;
    while (end < format.size() && numberChars.contains(format[end]))
        ++end;
    p.prefix = Literal(format.left(start));
    p.suffix = Literal(format.mid(end));
    bool afterPoint = false;
    for (qsizetype i = start; i < end; ++i) {
        QChar c = format[i];
        if (c == u'.')
            afterPoint = true;
        else if (c == u',' && !afterPoint)
            p.grouping = true;
        else if (afterPoint) {
            // "#,##0.00" gives grouping, one required integer digit and two required and allowed
            // decimals; in "0.0#" minDecimals is 1 and maxDecimals 2.
            ++p.maxDecimals;
            if (c == u'0')
                p.minDecimals = p.maxDecimals;
        } else if (c == u'0')
            ++p.minIntegerDigits;
    }
    return p;
}

QString FormatNumber(double value, const QString& format)
{
    if (!std::isfinite(value))
        return QString();
    NumberPattern p = ParsePattern(format);
    QString digits = QString::number(std::fabs(value), 'f', p.maxDecimals);
    qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // Rounding uses maxDecimals, then zeros past minDecimals are dropped: 2.5 with "0.0#" becomes
    // "2.50" and then "2.5".
    while (fraction.size() > p.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // With no required integer digit, 0.5 under "#.##" shows ".5".
    if (whole == QLatin1String("0") && p.minIntegerDigits == 0)
        whole.clear();
    while (whole.size() < p.minIntegerDigits)
        whole.prepend(u'0');
    if (p.grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    // -0.001 shown with two decimals is "0.00", not "-0.00".
    bool negative =
        value < 0 && std::any_of(digits.begin(), digits.end(), [](QChar c) { return c > u'0' && c <= u'9'; });
    QString text = whole;
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    // The sign stands before the prefix: -5 with "$ #,##0.00" gives "-$ 5.00".
    return (negative ? QStringLiteral("-") : QString()) + p.prefix + text + p.suffix;
}

} // namespace

QString SpreadsheetCell::DisplayText() const
{
    switch (kind) {
    case Kind::Text:
        return text;
    case Kind::Number:
        return FormatNumber(number, format);
    case Kind::DateTime:
        return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
    case Kind::Empty:
        break;
    }
    return QString();
}
