#include "inventory/cantidades.h"

#include "db/SqlValue.h"

#include <QRegularExpression>
#include <cmath>

CantidadLeida LeeCantidad(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {false, 0, QStringLiteral("Escriba la cantidad.")};
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QRegularExpressionMatch m = numero.match(t);
    if (!m.hasMatch())
        return {false, 0,
                QStringLiteral("La cantidad \"%1\" no es un número. Escriba solo cifras y, si hace falta, "
                               "un punto decimal (por ejemplo 12 o 2.5).")
                    .arg(t)};
    const double valor = t.toDouble();
    if (!(valor > 0) || !std::isfinite(valor))
        return {false, 0, QStringLiteral("La cantidad debe ser mayor que cero.")};
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    if (punto >= 0 && t.size() - punto - 1 > 3)
        return {false, 0, QStringLiteral("La cantidad admite a lo más tres decimales.")};
    return {true, valor, QString()};
}

qint64 Milesimas(double cantidad)
{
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
