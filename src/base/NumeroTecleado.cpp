/*
 * Splits a typed number into sign, integer digits and fraction digits, or gives the reason it is
 * refused; Lee converts nothing to a value.
 */
#include "base/NumeroTecleado.h"

#include <QRegularExpression>

namespace NumeroTecleado {

Partes Lee(QStringView texto)
{
    Partes p;
    const QStringView t = texto.trimmed();
    // Blank text keeps the default failure, Vacio.
    if (t.isEmpty())
        return p;
    if (t.contains(u',')) {
        p.falla = Falla::Coma;
        return p;
    }
    static const QRegularExpression numero(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = numero.match(t);
    // A sign or a point alone ("-", ".") fits the pattern but has no digits, so it is NoNumero.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) {
        p.falla = Falla::NoNumero;
        return p;
    }
    p.falla = Falla::Ninguna;
    p.negativo = m.capturedView(1) == u"-";
    p.enteros = m.captured(2);
    p.fraccion = m.captured(3);
    return p;
}

QString MensajeComa()
{
    return QStringLiteral("Use el punto para los decimales, por ejemplo 1.50: la coma no se acepta en un número.");
}

} // namespace NumeroTecleado
