/*
 * Splits a LIKE pattern into its literal runs and turns them into the character windows the name
 * search looks up. LikeTramos yields the parts between each %, with _ as an empty entry.
 * LikeNgrams walks those parts, closing a run at each % or _.
 */
#include "data/LikeNgrams.h"

#include <algorithm>

QList<QStringList> LikeTramos(const QString& pattern)
{
    const QList<uint> chars = pattern.toUcs4();
    QList<QStringList> tramos{{}};
    for (qsizetype i = 0; i < chars.size(); ++i) {
        uint c = chars[i];
        if (c == '%') {
            tramos.append(QStringList());
            continue;
        }
        if (c == '_') {
            tramos.last().append(QString());
            continue;
        }
        // A trailing backslash with nothing after it stays a literal backslash.
        if (c == '\\' && i + 1 < chars.size())
            c = chars[++i];
        tramos.last().append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
    }
    return tramos;
}

QList<LikeNgram> LikeNgrams(const QString& pattern)
{
    QList<LikeNgram> ngrams;
    QStringList run; // one character each
    int at = 0;
    auto takeRun = [&] {
        auto add = [&](qsizetype from, int size) {
            const QString window = run.mid(from, size).join(QString());
            // A repeated window keeps only its first place, so "AAAA" gives AAA once, at 0.
            if (std::none_of(ngrams.cbegin(), ngrams.cend(), [&](const LikeNgram& n) { return n.text == window; }))
                ngrams.append({window, at + int(from), size});
        };
        // A run too short for a window of three is a window of its own.
        if (!run.isEmpty() && run.size() < 3)
            add(0, int(run.size()));
        for (qsizetype i = 0; i < run.size(); ++i) {
            for (int size : {3, 5}) {
                if (i + size <= run.size())
                    add(i, size);
            }
        }
        // The next run starts three past this one's end, even when this run is empty: runs "PAN"
        // then "L" start at 0 and 6.
        at += int(run.size()) + 3;
        run.clear();
    };
    const QList<QStringList> tramos = LikeTramos(pattern);
    for (qsizetype t = 0; t < tramos.size(); ++t) {
        if (t > 0) // the % before this part
            takeRun();
        for (const QString& c : tramos[t]) {
            if (c.isEmpty())
                takeRun();
            else
                run.append(c);
        }
    }
    takeRun();
    return ngrams;
}
