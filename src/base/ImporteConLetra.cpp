#include "base/ImporteConLetra.h"

#include <charconv>
#include <cmath>

namespace {

const char* const kUnits[] = {
    "",           "UN",         "DOS",        "TRES",         "CUATRO",      "CINCO",      "SEIS",
    "SIETE",      "OCHO",       "NUEVE",      "DIEZ",         "ONCE",        "DOCE",       "TRECE",
    "CATORCE",    "QUINCE",     "DIESISEIS",  "DIESISIETE",   "DIESIOCHO",   "DIESINUEVE", "VEINTE",
    "VEINTIUN",   "VEINTIDOS",  "VEINTITRES", "VEINTICUATRO", "VEINTICINCO", "VEINTISEIS", "VEINTISIETE",
    "VEINTIOCHO", "VEINTINUEVE"};
const char* const kTens[] = {"",          "DIEZ",    "VEINTE",  "TREINTA", "CUARENTA",
                             "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
const char* const kHundreds[] = {"",           "CIENTO",      "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
                                 "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};

// Amounts from here on are not spelled; they are written in figures inside the same frame.
constexpr qint64 kSpelledLimit = 1000000000000LL; // 10^12

// The amount in whole cents, rounded half to even on its shortest decimal text, so 0.125 (kept
// in binary as 0.12499999...) still counts as the tie it was typed as. False when out of range.
bool ToCents(double amount, qint64& cents)
{
    if (!std::isfinite(amount) || amount >= 9.0e15)
        return false;
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed);
    if (res.ec != std::errc())
        return false;
    const std::string text(buf, res.ptr);
    const auto dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string frac = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    qint64 value = 0;
    for (char c : whole)
        value = value * 10 + (c - '0');
    const int d1 = frac.size() > 0 ? frac[0] - '0' : 0;
    const int d2 = frac.size() > 1 ? frac[1] - '0' : 0;
    value = value * 100 + d1 * 10 + d2;
    if (frac.size() > 2) {
        const int d3 = frac[2] - '0';
        const bool restNonZero = frac.find_first_not_of('0', 3) != std::string::npos;
        if (d3 > 5 || (d3 == 5 && restNonZero) || (d3 == 5 && !restNonZero && (value % 2) != 0))
            ++value;
    }
    cents = value;
    return true;
}

} // namespace

// Wholes of 10^9 and above, up to 999,999,999,999, are spelled with a fourth group of "MIL"
// over the millions ("UN MIL MILLONES"); beyond that the amount is written in figures.
QString AmountInWords(double& amount)
{
    if (std::isnan(amount) || amount < 0) {
        amount = 0;
        return QString();
    }
    qint64 totalCents = 0;
    if (!ToCents(amount, totalCents))
        return QStringLiteral("( %1 PESOS M.N. )").arg(QString::number(amount, 'f', 2));
    amount = double(totalCents / 100) + double(totalCents % 100) / 100.0;
    // Too large to spell: the figures keep the amount readable and exact to the cent.
    if (totalCents / 100 >= kSpelledLimit)
        return QStringLiteral("( %1 PESOS M.N. )").arg(QString::number(amount, 'f', 2));

    qint64 whole = totalCents / 100;
    const int cents = int(totalCents % 100);
    QString result;
    int group = 1;
    while (whole != 0) {
        int units = 0, tens = 0, hundreds = 0, zeros = 0;
        QString text;
        for (int position = 1; position <= 3; ++position) {
            const int d = int(whole % 10);
            if (d == 0) {
                ++zeros;
            } else if (position == 1) {
                text = QStringLiteral(" ") + QLatin1String(kUnits[d]);
                units = d;
            } else if (position == 2 && d <= 2) {
                text = QStringLiteral(" ") + QLatin1String(kUnits[d * 10 + units]);
                tens = d;
            } else if (position == 2) {
                text = QStringLiteral(" ") + QLatin1String(kTens[d]) + (units != 0 ? QStringLiteral(" Y") : QString()) +
                       text;
                tens = d;
            } else {
                text = QStringLiteral(" ") +
                       (units == 0 && d == 1 && tens == 0 ? QStringLiteral("CIEN") : QLatin1String(kHundreds[d])) +
                       text;
                hundreds = d;
            }
            whole /= 10;
            if (whole == 0)
                break;
        }
        if (group == 1) {
            result = text;
        } else if (group == 2 || group == 4) {
            result = text + (zeros == 3 ? QString() : QStringLiteral(" MIL")) + result;
        } else if (group == 3) {
            // One million alone is "MILLON"; under a group of thousands of millions it stays plural.
            const bool one = hundreds == 0 && units == 1 && tens == 0 && whole == 0;
            result = text + (one ? QStringLiteral(" MILLON") : QStringLiteral(" MILLONES")) + result;
        }
        ++group;
    }
    return QStringLiteral("(") + result + (amount > 1 ? QStringLiteral(" PESOS ") : QStringLiteral(" PESO ")) +
           QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0')) + QStringLiteral("/100 M.N. )");
}
