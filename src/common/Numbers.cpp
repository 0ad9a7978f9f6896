#include "common/Numbers.h"

#include "db/SqlValue.h"

#include <QLocale>
#include <cmath>

double LeadingNumber(const QString& text)
{
    qsizetype i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    QString num;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        num += text[i++];
    bool digits = false, point = false;
    while (i < n) {
        QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            num += c;
            digits = true;
        } else if (c == '.' && !point) {
            num += c;
            point = true;
        } else if (c == ' ' || c == '\t') {
            // blanks inside the number are skipped
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0;
    bool ok = false;
    double v = num.toDouble(&ok);
    return ok ? v : 0;
}

double RoundToCents(double amount)
{
    double r = std::round(amount * 100.0) / 100.0;
    return r == 0 ? 0.0 : r; // no "-0.00"
}

QString FormatMoney(double amount)
{
    double r = RoundToCents(amount);
    QString s = QLocale(QLocale::English, QLocale::UnitedStates).toString(std::fabs(r), 'f', 2);
    return r < 0 ? "-" + s : s;
}

QString FormatCurrency(double amount)
{
    double r = RoundToCents(amount);
    QString s = "$ " + FormatMoney(std::fabs(r));
    return r < 0 ? "-" + s : s;
}

QString FormatPlain(double amount)
{
    return SqlValue::DecimalText(RoundToCents(amount));
}
