/*
 * Every money format rounds to the cent first and then formats the magnitude with the sign put in
 * front. For example, -1234.5 shows as "-1,234.50", or "-$ 1,234.50" as currency.
 */
#include "common/Numbers.h"

#include "db/SqlValue.h"

#include <QLocale>
#include <cmath>

double RoundToCents(double amount)
{
    // std::round rounds halves away from zero.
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
