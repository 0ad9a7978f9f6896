#pragma once

#include <QDateTime>

// The current date and time: time bands, the nightly synchronisation, report dates.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};
