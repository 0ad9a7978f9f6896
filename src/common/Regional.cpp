/*
 * Picks the program's locale and formats dates and times with it. The system locale is used,
 * except that a C locale becomes Spanish (Mexico). AplicaLocaleRegional installs this as Qt's
 * default, so the later QLocale() calls use it.
 */
#include "common/Regional.h"

#include <QRegularExpression>

namespace Regional {

QLocale LocaleRegional(const QLocale& sistema)
{
    if (sistema.language() == QLocale::C)
        return QLocale(QLocale::Spanish, QLocale::Mexico);
    return sistema;
}

void AplicaLocaleRegional()
{
    QLocale::setDefault(LocaleRegional(QLocale::system()));
}

QString FechaCorta(const QDate& fecha)
{
    return QLocale().toString(fecha, QLocale::ShortFormat);
}

QString HoraLarga(const QTime& hora)
{
    // A till's clock needs no zone name ("17:05:09 UTC", "17:05:09 (CST)").
    static const QRegularExpression zona(QStringLiteral("\\s*\\(?t+\\)?"));
    const QLocale locale;
    QString formato = locale.timeFormat(QLocale::LongFormat);
    formato.remove(zona);
    return locale.toString(hora, formato.trimmed());
}

QString FechaHora(const QDateTime& momento)
{
    return FechaCorta(momento.date()) + QLatin1Char(' ') + HoraLarga(momento.time());
}

QString FormatoFechaCaptura()
{
    QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    // Any run of y becomes yyyy, so "dd/MM/yy" becomes "dd/MM/yyyy" and captures a four-digit
    // year.
    static const QRegularExpression anio(QStringLiteral("y+"));
    formato.replace(anio, QStringLiteral("yyyy"));
    return formato;
}

} // namespace Regional
