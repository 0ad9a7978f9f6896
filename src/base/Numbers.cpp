#include "base/Numbers.h"

#include "base/Centavos.h"
#include "db/SqlValue.h"

#include <cmath>

double RoundToCents(double amount)
{
    double r = std::round(amount * 100.0) / 100.0;
    return r == 0 ? 0.0 : r; // no "-0.00"
}

QString FormatMoney(double amount)
{
    // Written from whole cents: a list of a shift formats thousands of amounts, and a locale
    // built per amount was a tenth of filling it.
    return FormatoCentavos(Centavos(std::llround(RoundToCents(amount) * 100.0)));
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
