#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A window of one, two, three or five characters of a LIKE pattern's literal text; `at` is where it starts,
// counted in characters over the literal runs with a gap of three between runs, so that windows of
// different runs never overlap.
struct LikeNgram {
    QString text;
    int at = 0;
    int size = 3;
    bool operator==(const LikeNgram&) const = default;
};

// `pattern` as LIKE reads it: the parts between its wildcards %, each a list of its characters
// (Unicode code points), an empty one standing for the wildcard _ (a backslash makes the next
// character literal, as the server reads it).
QList<QStringList> LikeTramos(const QString& pattern);

// The windows that every text matching `pattern` with LIKE must hold, as the name search's side
// table keeps them: the windows of three and of five characters of each literal run between the
// wildcards % and _, or the run itself when it is shorter than three (a backslash makes the next character literal, as
// the server reads it). Characters are Unicode code points, as the server counts them. A window met again is left out;
// the order is the order in the pattern, the shorter window first.
QList<LikeNgram> LikeNgrams(const QString& pattern);
