#include "db/DbField.h"

#include "common/Numbers.h"

QString DbField::ToString() const
{
    if (!data_)
        return {};
    return QString::fromUtf8(data_, qsizetype(length_));
}

double DbField::ToDouble() const
{
    if (!data_)
        return 0;
    return LeadingNumber(ToString());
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
    return QDate::fromString(ToString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime DbField::ToDateTime() const
{
    if (!data_)
        return {};
    QString s = ToString();
    if (s.size() == 10)
        return QDateTime(ToDate(), QTime(0, 0));
    return QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant DbField::Value() const
{
    switch (kind_) {
    case Kind::Null: return {};
    case Kind::Integer: return ToInt64();
    case Kind::Decimal: return ToDouble();
    case Kind::Date: return ToDate();
    case Kind::DateTime: return ToDateTime();
    default: return ToString();
    }
}
