#include "db/LocalTimeOffsets.h"

#include <array>

namespace {

struct Entry {
    qint64 key = -1;
    int offset = 0;
};

// Direct-mapped by date and hour; one per thread, as every connection is used by one thread.
thread_local std::array<Entry, 64> cache;

} // namespace

QDateTime LocalTimeOffsets::LocalDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime(date, time);
    const qint64 key = date.toJulianDay() * 24 + time.hour();
    Entry& e = cache[size_t(key) % cache.size()];
    if (e.key != key) {
        const QTime hourStart(time.hour(), 0);
        const QDateTime probe(date, hourStart);
        // An hour the clock skips or enters part-way: no single offset holds for all of it.
        if (!probe.isValid() || probe.time() != hourStart || probe.date() != date)
            return QDateTime(date, time);
        const QDateTime hourEnd(date, QTime(time.hour(), 59, 59));
        if (!hourEnd.isValid() || hourEnd.offsetFromUtc() != probe.offsetFromUtc())
            return QDateTime(date, time);
        e.key = key;
        e.offset = probe.offsetFromUtc();
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, e.offset);
}
