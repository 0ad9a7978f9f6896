#include "data/LikeNgrams.h"

#include <algorithm>

QList<LikeNgram> LikeNgrams(const QString& pattern)
{
    const QList<uint> chars = pattern.toUcs4();
    QList<LikeNgram> ngrams;
    QList<uint> run;
    int at = 0;
    auto takeRun = [&] {
        // A run too short for a window of three is a window of its own.
        if (!run.isEmpty() && run.size() < 3) {
            const QString window = QString::fromUcs4(reinterpret_cast<const char32_t*>(run.constData()), run.size());
            if (std::none_of(ngrams.cbegin(), ngrams.cend(), [&](const LikeNgram& n) { return n.text == window; }))
                ngrams.append({window, at, int(run.size())});
        }
        for (qsizetype i = 0; i < run.size(); ++i) {
            for (int size : {3, 5}) {
                if (i + size > run.size())
                    continue;
                const QString window = QString::fromUcs4(reinterpret_cast<const char32_t*>(run.constData() + i), size);
                if (std::none_of(ngrams.cbegin(), ngrams.cend(), [&](const LikeNgram& n) { return n.text == window; }))
                    ngrams.append({window, at + int(i), size});
            }
        }
        at += int(run.size()) + 3;
        run.clear();
    };
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const uint c = chars[i];
        if (c == '\\' && i + 1 < chars.size()) {
            run.append(chars[++i]);
        } else if (c == '%' || c == '_') {
            takeRun();
        } else {
            run.append(c);
        }
    }
    takeRun();
    return ngrams;
}
