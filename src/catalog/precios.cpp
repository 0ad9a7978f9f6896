/*
 * Converts between price text as typed and whole cents, and back to the two-decimal text that is
 * stored and shown.
 */
#include "catalog/precios.h"

#include "base/NumeroTecleado.h"

std::optional<qint64> LeeCentavos(const QString& texto)
{
    const NumeroTecleado::Partes p = NumeroTecleado::Lee(texto);
    if (p.falla != NumeroTecleado::Falla::Ninguna || p.negativo || p.enteros.size() > 12 || p.fraccion.size() > 2)
        return std::nullopt;
    // For example, "12.5" gives 1200 + 5×10 = 1250, and ".05" gives 0 + 5 = 5. The twelve-digit
    // cap keeps ×100 well inside qint64.
    qint64 value = p.enteros.isEmpty() ? 0 : p.enteros.toLongLong() * 100;
    if (!p.fraccion.isEmpty())
        value += p.fraccion.size() == 1 ? p.fraccion.toLongLong() * 10 : p.fraccion.toLongLong();
    return value;
}

QString TextoCentavos(qint64 centavos)
{
    // Written piece by piece: the catalogue writes three prices for every row it reads.
    const qint64 a = centavos < 0 ? -centavos : centavos;
    QString texto;
    texto.reserve(24);
    if (centavos < 0)
        texto += QLatin1Char('-');
    texto += QString::number(a / 100);
    texto += QLatin1Char('.');
    // The two decimals come from a % 100 / 10 and a % 10. For -305, a is 305, giving "-" "3" "."
    // "0" "5", which is "-3.05".
    texto += QLatin1Char(char('0' + a % 100 / 10));
    texto += QLatin1Char(char('0' + a % 10));
    return texto;
}
