#pragma once

#include <QStringView>

// The leading number of a text, with a point as decimal separator: blanks are skipped, reading
// stops at the first character that cannot continue the number, a text without one counts as 0.
// Used wherever a typed or listed amount is read ("20abc" -> 20, "  1.5x" -> 1.5, "abc" -> 0).
double LeadingNumber(QStringView text);
// The same over UTF-8 bytes, as a result column arrives from the server.
double LeadingNumber(const char* utf8, qsizetype size);
