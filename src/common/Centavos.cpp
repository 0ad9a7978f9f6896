/*
 * Parses a decimal text into whole cents with integer arithmetic only: leading blanks, an optional
 * sign, the peso digits, then up to two cent digits, with the third cent digit deciding the
 * rounding; an empty text gives 0.
 */
#include "common/Centavos.h"

Centavos CentavosDeTexto(const QString& decimal)
{
    qsizetype i = 0;
    const qsizetype n = decimal.size();
    while (i < n && decimal[i].isSpace())
        ++i;
    bool negativo = false;
    if (i < n && (decimal[i] == u'-' || decimal[i] == u'+'))
        negativo = decimal[i++] == u'-';
    Centavos pesos = 0;
    while (i < n && decimal[i].isDigit())
        pesos = pesos * 10 + decimal[i++].digitValue();
    int centavos = 0;
    if (i < n && decimal[i] == u'.') {
        int digitos = 0;
        bool sube = false;
        for (++i; i < n && decimal[i].isDigit(); ++i, ++digitos) {
            const int d = decimal[i].digitValue();
            if (digitos < 2)
                centavos = centavos * 10 + d;
            else if (digitos == 2)
                sube = d >= 5; // half away from zero: the sign comes last
        }
        // One cent digit means tenths, so "3.5" gives 50 cents.
        if (digitos == 1)
            centavos *= 10;
        // Example: "-1.255" gives pesos 1 and centavos 25, the 5 sets sube, so the total is 126
        // and the result is -126; "0.999" carries into 100 cents.
        centavos += sube ? 1 : 0;
    }
    const Centavos total = pesos * 100 + centavos;
    return negativo ? -total : total;
}
