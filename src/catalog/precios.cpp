#include "catalog/precios.h"

#include <QRegularExpression>

std::optional<qint64> LeeCentavos(const QString& texto)
{
    static const QRegularExpression number(QStringLiteral(R"(^(\d{0,12})(?:\.(\d{0,2}))?$)"));
    const QString t = texto.trimmed();
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(1);
    const QString cents = m.captured(2);
    if (whole.isEmpty() && cents.isEmpty())
        return std::nullopt; // "" or "."
    qint64 value = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    if (!cents.isEmpty())
        value += cents.size() == 1 ? cents.toLongLong() * 10 : cents.toLongLong();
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
    texto += QLatin1Char(char('0' + a % 100 / 10));
    texto += QLatin1Char(char('0' + a % 10));
    return texto;
}
