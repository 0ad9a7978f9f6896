/*
 * Converts decimal text to whole cents and cents back to grouped text, using integer arithmetic
 * only.
 */
#include "base/Centavos.h"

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
        // Example '1.235': the digits 2 and 3 give 23, the third digit 5 sets sube, so the total
        // is 100 + 24 = 124 cents; digits after the third are skipped.
        for (++i; i < n && decimal[i].isDigit(); ++i, ++digitos) {
            const int d = decimal[i].digitValue();
            if (digitos < 2)
                centavos = centavos * 10 + d;
            else if (digitos == 2)
                sube = d >= 5; // half away from zero: the sign comes last
        }
        // '0.5' has one digit, so 5 is scaled up to 50 cents.
        if (digitos == 1)
            centavos *= 10;
        centavos += sube ? 1 : 0;
    }
    const Centavos total = pesos * 100 + centavos;
    // Rounding is applied to the magnitude before the sign, so '-1.235' gives -124.
    return negativo ? -total : total;
}

QString FormatoCentavos(Centavos c)
{
    // Written from the right into a buffer: a month's list formats a hundred thousand amounts.
    char16_t buffer[32];
    qsizetype i = 32;
    // The magnitude is taken as -(c+1)+1 in unsigned arithmetic, so even the most negative qint64
    // does not overflow.
    quint64 a = c < 0 ? quint64(-(c + 1)) + 1 : quint64(c);
    buffer[--i] = char16_t(u'0' + a % 10);
    a /= 10;
    buffer[--i] = char16_t(u'0' + a % 10);
    a /= 10;
    buffer[--i] = u'.';
    int digitos = 0;
    do {
        // A comma goes before every third whole-peso digit counted from the point: 123450 gives 0,
        // 5, '.', 4, 3, 2, ',', 1, which reads "1,234.50".
        if (digitos > 0 && digitos % 3 == 0)
            buffer[--i] = u',';
        buffer[--i] = char16_t(u'0' + a % 10);
        a /= 10;
        ++digitos;
    } while (a > 0);
    if (c < 0)
        buffer[--i] = u'-';
    return QString(reinterpret_cast<const QChar*>(buffer + i), 32 - i);
}
