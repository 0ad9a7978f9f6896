#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Local date-times for result rows without asking the C library for the zone on every row: the
// offset from UTC is looked up once per date and hour (zones change it on the hour, or, where they
// do not, the hour is looked up row by row) and each value is built from the wall time and that
// offset. A shift list of thousands of tickets then costs a handful of zone look-ups.
class LocalTimeOffsets {
public:
    // The same instant and wall time as QDateTime(date, time) in local time.
    static QDateTime LocalDateTime(const QDate& date, const QTime& time);
};
