/*
 * Checks a typed quantity or price against one set of rules. NumeroTecleado splits the text into a
 * sign, whole digits and fraction digits, and Lee maps each failure to the rule's message. The
 * checks run in a fixed order: malformed text, negative, too many decimals, too many whole digits,
 * zero, over the maximum. Only a text that passes them all gets a value, which is computed as an
 * integer count of the column's smallest unit. FormatoCantidad gives a quantity the text that
 * lines and messages show.
 */
#include "sales/LimitesCaptura.h"

#include "base/Numbers.h"
#include "base/NumeroTecleado.h"

#include <cmath>

namespace LimitesCaptura {

namespace {

// One field's scale, ceiling, and the message for each way a text can fail.
struct Regla {
    int decimales;
    double maximo;
    QString vacio;
    QString noNumero;
    QString muchosDecimales;
    QString cero;
    QString excede;
};

Captura Lee(const QString& texto, const Regla& r)
{
    Captura c;
    const NumeroTecleado::Partes p = NumeroTecleado::Lee(texto);
    switch (p.falla) {
    case NumeroTecleado::Falla::Vacio:
        c.mensaje = r.vacio;
        return c;
    case NumeroTecleado::Falla::Coma:
        c.mensaje = NumeroTecleado::MensajeComa();
        return c;
    case NumeroTecleado::Falla::NoNumero:
        c.mensaje = r.noNumero;
        return c;
    case NumeroTecleado::Falla::Ninguna:
        break;
    }
    // A negative amount is a number too, just not one a sale takes.
    if (p.negativo) {
        // A negative number gets the "must be greater than zero" message.
        c.mensaje = r.cero;
        return c;
    }
    const QString& enteros = p.enteros;
    QString fraccion = p.fraccion;
    // Trailing zeros do not count as decimals, so "12.500" passes as a price whose fraction
    // reduces to "5".
    while (fraccion.endsWith(u'0'))
        fraccion.chop(1);
    if (fraccion.size() > r.decimales) {
        c.mensaje = r.muchosDecimales;
        return c;
    }
    // Whole digits past the limit's own are too large whatever they say (a scanned barcode).
    QString sinCeros = enteros;
    while (sinCeros.startsWith(u'0'))
        sinCeros.remove(0, 1);
    // Checked before toLongLong, so a long scanned code cannot overflow; six significant whole
    // digits still cover both maxima.
    if (sinCeros.size() > 6) {
        c.mensaje = r.excede;
        return c;
    }
    // Counted in units of the last decimal, so the value is exactly the one the column keeps.
    const qint64 escala = qint64(std::llround(std::pow(10.0, r.decimales)));
    const qint64 unidades = sinCeros.toLongLong() * escala + fraccion.leftJustified(r.decimales, u'0').toLongLong();
    if (unidades == 0) {
        c.mensaje = r.cero;
        return c;
    }
    // The maximum is scaled the same way, so a quantity of "9999.001" gives 9999001, which is more
    // than 9999000 and is refused.
    if (unidades > std::llround(r.maximo * double(escala))) {
        c.mensaje = r.excede;
        return c;
    }
    c.ok = true;
    c.valor = double(unidades) / double(escala);
    return c;
}

} // namespace

Captura LeeCantidad(const QString& texto)
{
    static const Regla regla{kDecimalesCantidad,
                             kCantidadMaxima,
                             QStringLiteral("Escribe la cantidad."),
                             QStringLiteral("La cantidad debe ser un número, por ejemplo 2 o 1.5."),
                             QStringLiteral("La cantidad admite hasta %1 decimales.").arg(kDecimalesCantidad),
                             QStringLiteral("La cantidad debe ser mayor que cero."),
                             QStringLiteral("La cantidad no puede pasar de %1.").arg(FormatoCantidad(kCantidadMaxima))};
    return Lee(texto, regla);
}

Captura LeePrecio(const QString& texto)
{
    static const Regla regla{kDecimalesPrecio,
                             kPrecioMaximo,
                             QStringLiteral("Escribe el precio."),
                             QStringLiteral("El precio debe ser un número, por ejemplo 12 o 12.50."),
                             QStringLiteral("El precio admite hasta %1 decimales.").arg(kDecimalesPrecio),
                             QStringLiteral("El precio debe ser mayor que cero."),
                             QStringLiteral("El precio no puede pasar de %1.").arg(FormatCurrency(kPrecioMaximo))};
    return Lee(texto, regla);
}

QString FormatoCantidad(double cantidad)
{
    // Fixed to three decimals first, then the trailing zeros and a bare point are dropped: 2
    // becomes "2.000", then "2.", then "2". Values with more decimals are rounded to three here.
    QString s = QString::number(cantidad, 'f', kDecimalesCantidad);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

} // namespace LimitesCaptura
