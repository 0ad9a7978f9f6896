#pragma once

#include <QString>
#include <optional>

// Article prices are kept in whole cents, so what is typed is what is stored.

// The cents of a price as typed: digits with an optional point and at most two decimals ("12",
// "12.5", "12.50", ".5"), at most twelve whole digits, blanks around it ignored. nullopt for any
// other text, a negative number included.
std::optional<qint64> LeeCentavos(const QString& texto);

// "12.50" for 1250; "-3.00" for -300. The decimal text the database stores and a price box shows.
QString TextoCentavos(qint64 centavos);
