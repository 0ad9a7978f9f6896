/*
 * Splits a script into statements in one left-to-right scan. Quoted texts and comments are copied
 * whole, so a delimiter inside them does not count. A DELIMITER line seen before any code of the
 * current statement switches the delimiter, and each match of the delimiter closes the statement
 * built so far. AtLineStart and DelimiterLine only serve that scan.
 */
#include "db/SqlScript.h"

#include <algorithm>

namespace {

// True when only blanks stand between i and the preceding newline or the start of the text, so an
// indented DELIMITER still counts.
bool AtLineStart(const QString& s, qsizetype i)
{
    for (qsizetype j = i - 1; j >= 0; --j) {
        if (s[j] == QLatin1Char('\n'))
            return true;
        if (!s[j].isSpace())
            return false;
    }
    return true;
}

// A DELIMITER line at i: the new delimiter and where the next line starts.
bool DelimiterLine(const QString& s, qsizetype i, QString& delimiter, qsizetype& next)
{
    static const QLatin1String kWord("DELIMITER");
    if (!AtLineStart(s, i) || s.mid(i, kWord.size()).compare(kWord, Qt::CaseInsensitive) != 0)
        return false;
    qsizetype end = s.indexOf(QLatin1Char('\n'), i);
    if (end < 0)
        end = s.size();
    const QString rest = s.mid(i + kWord.size(), end - i - kWord.size());
    // The word must be followed by a blank and then some text: "DELIMITER //" gives "//", while
    // "DELIMITERS" or a bare "DELIMITER" are not delimiter lines.
    if (rest.isEmpty() || !rest[0].isSpace() || rest.trimmed().isEmpty())
        return false;
    delimiter = rest.trimmed();
    // next points at the newline itself, which the scan then reads as an ordinary blank.
    next = end;
    return true;
}

} // namespace

QStringList SqlScriptStatements(const QString& script)
{
    QStringList statements;
    QString delimiter = QStringLiteral(";");
    QString current;
    bool code = false; // current holds more than blanks and comments
    auto flush = [&] {
        // Only a statement holding code is kept, so ";;" or a comment followed by ";" yields
        // nothing.
        if (code)
            statements.append(current.trimmed());
        current.clear();
        code = false;
    };
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = script[i];
        const QChar next = i + 1 < n ? script[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // A quoted text: doubled quotes and (outside backticks) backslashes escape.
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == QLatin1Char('\\') && c != QLatin1Char('`')) {
                    j += 2;
                } else if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c)
                        j += 2;
                    else
                        break;
                } else {
                    ++j;
                }
            }
            // An unterminated quote runs to the end of the script; min keeps j inside the text.
            j = std::min(j + 1, n);
            current += script.mid(i, j - i);
            code = true;
            i = j;
        } else if ((c == QLatin1Char('-') && next == QLatin1Char('-') && (i + 2 >= n || script[i + 2].isSpace())) ||
                   c == QLatin1Char('#')) {
            // "--" needs a blank or the end after the dashes, so "a--b" stays code; "#" needs
            // nothing. The comment runs up to, not including, the newline.
            qsizetype j = script.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            current += script.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype j = script.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            current += script.mid(i, j - i);
            i = j;
        } else if (QString d; !code && DelimiterLine(script, i, d, i)) {
            // Reached only while the statement holds no code, so a DELIMITER inside a statement is
            // plain text; on success the blanks and comments gathered so far are dropped and i has
            // moved to the line end.
            delimiter = d;
            current.clear();
        } else if (script.mid(i, delimiter.size()) == delimiter) {
            // With "DELIMITER //" in force, "END//" closes the statement and every ";" inside the
            // trigger body is plain text.
            flush();
            i += delimiter.size();
        } else {
            current += c;
            code |= !c.isSpace();
            ++i;
        }
    }
    flush();
    return statements;
}
