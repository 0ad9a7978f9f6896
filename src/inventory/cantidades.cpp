/*
 * Reads typed quantities and compares stock in thousandths. LeeCantidad trims the text, lets
 * NumeroTecleado::Lee classify it, then checks the decimals, the sign and size, and the capture
 * limit in that order, so a refused text gets the first message that applies. Milesimas is shared
 * by the limit check here and by AlcanzaExistencia.
 */
#include "inventory/cantidades.h"

#include "base/NumeroTecleado.h"
#include "db/SqlValue.h"

#include <cmath>

CantidadLeida LeeCantidad(const QString& texto)
{
    const QString t = texto.trimmed();
    const NumeroTecleado::Partes p = NumeroTecleado::Lee(t);
    switch (p.falla) {
    case NumeroTecleado::Falla::Vacio:
        return {false, 0, QStringLiteral("Escriba la cantidad.")};
    case NumeroTecleado::Falla::Coma:
        return {false, 0, NumeroTecleado::MensajeComa()};
    case NumeroTecleado::Falla::NoNumero:
        return {false, 0,
                QStringLiteral("La cantidad \"%1\" no es un número. Escriba solo cifras y, si hace falta, "
                               "un punto decimal (por ejemplo 12 o 2.5).")
                    .arg(t)};
    case NumeroTecleado::Falla::Ninguna:
        break;
    }
    if (p.fraccion.size() > 3)
        return {false, 0, QStringLiteral("La cantidad admite a lo más tres decimales.")};
    const double valor = t.toDouble();
    // !(valor > 0) also refuses NaN; "0" or "0.000" read as 0 and are refused here.
    if (p.negativo || !(valor > 0) || !std::isfinite(valor))
        return {false, 0, QStringLiteral("La cantidad debe ser mayor que cero.")};
    if (Milesimas(valor) > Milesimas(kCantidadMaximaCaptura))
        return {false, 0,
                QStringLiteral("La cantidad no puede pasar de %1 en una línea.")
                    .arg(TextoCantidad(kCantidadMaximaCaptura))};
    return {true, valor, QString()};
}

qint64 Milesimas(double cantidad)
{
    // Rounds to the nearest thousandth: 0.1 + 0.2 is 0.30000000000000004 as a double, yet it gives
    // 300, the same as 0.3.
    return std::llround(cantidad * 1000);
}

bool AlcanzaExistencia(double existencia, double pedido)
{
    return Milesimas(existencia) >= Milesimas(pedido);
}

QString TextoCantidad(double cantidad)
{
    return SqlValue::DecimalText(cantidad);
}
