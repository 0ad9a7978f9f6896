/*
 * Splits a LIKE pattern into the literal runs between % and _, then collects each run's distinct
 * three-code-point windows.
 */
#include "common/LikeTrigrams.h"

#include <QList>

QStringList LikeTrigrams(const QString& pattern)
{
    const QList<uint> chars = pattern.toUcs4();
    QStringList trigrams;
    QList<uint> run;
    auto takeRun = [&] {
        for (qsizetype i = 0; i + 3 <= run.size(); ++i) {
            const QString window = QString::fromUcs4(reinterpret_cast<const char32_t*>(run.constData() + i), 3);
            if (!trigrams.contains(window))
                trigrams.append(window);
        }
        run.clear();
    };
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const uint c = chars[i];
        // A backslash adds the next code point as a literal, so "ab\%cd" is one run with the
        // windows "ab%", "b%c" and "%cd". A trailing backslash stays a plain character.
        if (c == '\\' && i + 1 < chars.size()) {
            run.append(chars[++i]);
        } else if (c == '%' || c == '_') {
            // A wildcard ends the run, so no window spans it, and a run shorter than three adds
            // nothing.
            takeRun();
        } else {
            run.append(c);
        }
    }
    takeRun();
    return trigrams;
}
