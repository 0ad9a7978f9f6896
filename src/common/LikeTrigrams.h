#pragma once

#include <QString>
#include <QStringList>

// The three-character windows that every text matching `pattern` with LIKE must hold: the windows
// of each literal run between the wildcards % and _ (a backslash makes the next character literal,
// as the server reads it). Characters are Unicode code points, as the server counts them. Exact
// duplicates are dropped; the order is the order of first appearance.
QStringList LikeTrigrams(const QString& pattern);
