#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// Dates and times as the machine's region writes them. A machine left at the C/POSIX locale has
// no region: the shop is in Mexico, so Spanish (Mexico) stands in rather than "13 Dec 2026".
namespace Regional {

QLocale LocaleRegional(const QLocale& sistema);
// Makes LocaleRegional(system) the default every QLocale() formats with. Once, at start-up.
void AplicaLocaleRegional();

// The short date and the long time (without a time zone) of the default locale.
QString FechaCorta(const QDate& fecha);
QString HoraLarga(const QTime& hora);
QString FechaHora(const QDateTime& momento); // FechaCorta + " " + HoraLarga
// The short date's pattern with the year in four digits, for a date typed or picked in a box
// ("dd/MM/yyyy" in Mexico): the region's order, and no doubt about the century.
QString FormatoFechaCaptura();

} // namespace Regional
