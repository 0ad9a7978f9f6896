#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// One column of the current row of a result: null, a number, a text or a date-time.
class DbField {
public:
    enum class Kind { Null, Integer, Decimal, Text, Date, DateTime, Time };

    DbField() = default;
    DbField(QString name, Kind kind, const char* data, unsigned long length)
        : name_(std::move(name)), kind_(data ? kind : Kind::Null), data_(data), length_(length)
    {
    }

    QString Name() const { return name_; }
    Kind Type() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }

    // The value as the server sent it, as text ("" for null).
    QString ToString() const;
    // Numbers read as numbers; texts by their leading number; null as 0.
    double ToDouble() const;
    qint64 ToInt64() const;
    QDate ToDate() const;
    QDateTime ToDateTime() const;
    QVariant Value() const;

private:
    QString name_;
    Kind kind_ = Kind::Null;
    const char* data_ = nullptr;
    unsigned long length_ = 0;
};
