#pragma once

#include <QString>

// Money in whole cents: what the server stores as DECIMAL(14,2), read without a detour through
// floating point, so sums and prices come out to the cent.
using Centavos = qint64;

// A DECIMAL as the server sends it ("1234.50", "-0.5", "103"), exactly; more than two decimals
// round half away from zero. A text without a number is 0.
Centavos CentavosDeTexto(const QString& decimal);
// "#,##0.00": 123450 -> "1,234.50"; -50 -> "-0.50".
QString FormatoCentavos(Centavos c);
