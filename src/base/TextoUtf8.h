#pragma once

#include <QString>

// Repairs a text whose UTF-8 bytes were read as Windows-1252 characters ("Ã±" -> "ñ").
QString FixUtf8Text(const QString& text);
