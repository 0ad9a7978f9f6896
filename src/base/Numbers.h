#pragma once

// LeadingNumber lives with the database layer, which reads result columns with it.
#include "db/LeadingNumber.h"

#include <QString>

// Money kept to the cent: rounds half away from zero at the cent after each operation, so sums
// of prices never drift (adding and removing every line brings a total back to exactly 0).
double RoundToCents(double amount);

// "#,##0.00": 1234.5 -> "1,234.50"; -3 -> "-3.00".
QString FormatMoney(double amount);
// "$ #,##0.00" with the sign in front: 1234.5 -> "$ 1,234.50"; -3 -> "-$ 3.00".
QString FormatCurrency(double amount);
// A number as plain decimal text, as a list or label shows it: 49.5 -> "49.5", 103 -> "103".
QString FormatPlain(double amount);
