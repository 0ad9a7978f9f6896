/*
 * Turns the text the server sends for one column into Qt values: the bytes are read as UTF-8 text,
 * as a number, or as a date or date-time parsed by hand from the server's fixed "YYYY-MM-DD
 * hh:mm:ss" layout. A null data pointer stands for SQL NULL, and every reader gives an empty or
 * zero value for it; Value() picks the reader by the column's kind.
 */
#include "db/DbField.h"

#include "db/LeadingNumber.h"
#include "db/LocalTimeOffsets.h"

namespace {

// The digits of data[at .. at+count), or -1 when one of them is not a digit.
int Digits(const char* data, int at, int count)
{
    int v = 0;
    for (int i = at; i < at + count; ++i) {
        // Any non-digit makes the whole group -1, so "2024-0a-01" is refused instead of being read
        // as a partial number.
        if (data[i] < '0' || data[i] > '9')
            return -1;
        v = v * 10 + (data[i] - '0');
    }
    return v;
}

// "YYYY-MM-DD" at the start of the value, as the server writes dates.
QDate ParseDate(const char* data, unsigned long length)
{
    // A zero date such as "0000-00-00" gets past these checks, but QDate(0, 0, 0) is invalid, so
    // it comes back as an invalid date.
    if (length < 10 || data[4] != '-' || data[7] != '-')
        return {};
    int y = Digits(data, 0, 4), m = Digits(data, 5, 2), d = Digits(data, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return {};
    return QDate(y, m, d);
}

// "hh:mm:ss" at `at`, fractions of a second ignored.
QTime ParseTime(const char* data, unsigned long length, int at)
{
    if (length < unsigned(at + 8) || data[at + 2] != ':' || data[at + 5] != ':')
        return {};
    int h = Digits(data, at, 2), m = Digits(data, at + 3, 2), s = Digits(data, at + 6, 2);
    if (h < 0 || m < 0 || s < 0)
        return {};
    return QTime(h, m, s);
}

} // namespace

QString DbField::ToString() const
{
    if (!data_)
        return {};
    return QString::fromUtf8(data_, qsizetype(length_));
}

double DbField::ToDouble() const
{
    return data_ ? LeadingNumber(data_, qsizetype(length_)) : 0;
}

qint64 DbField::ToInt64() const
{
    if (!data_)
        return 0;
    bool ok = false;
    qint64 v = QByteArray::fromRawData(data_, qsizetype(length_)).toLongLong(&ok);
    return ok ? v : qint64(ToDouble());
}

QDate DbField::ToDate() const
{
    if (!data_)
        return {};
    return ParseDate(data_, length_);
}

QDateTime DbField::ToDateTime() const
{
    if (!data_)
        return {};
    QDate date = ParseDate(data_, length_);
    if (!date.isValid())
        return {};
    QTime time(0, 0);
    // Exactly ten characters is a bare date at midnight; anything longer needs a space at 10 and a
    // full time at 11..18, and any fraction after that, as in "2024-03-05 14:30:00.123", is
    // ignored.
    if (length_ != 10) {
        if (length_ < 19 || data_[10] != ' ')
            return {};
        time = ParseTime(data_, length_, 11);
        if (!time.isValid())
            return {};
    }
    return LocalTimeOffsets::LocalDateTime(date, time);
}

QVariant DbField::Value() const
{
    switch (kind_) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return ToInt64();
    case Kind::Decimal:
        return ToDouble();
    case Kind::Date:
        return ToDate();
    case Kind::DateTime:
        return ToDateTime();
    default:
        return ToString();
    }
}
