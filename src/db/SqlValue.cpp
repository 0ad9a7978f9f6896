/*
 * Builds the SQL literal of every non-text kind of a bound value by visiting its variant;
 * DecimalText also formats doubles on its own.
 */
#include "db/SqlValue.h"

#include <charconv>
#include <cmath>

QString SqlValue::DecimalText(double v)
{
    // NaN and infinities have no SQL literal and become 0; the zero test also catches -0.0, which
    // would otherwise print as "-0".
    if (!std::isfinite(v))
        return QStringLiteral("0");
    if (v == 0)
        return QStringLiteral("0");
    // Large enough for the fixed form of any finite double.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

QString SqlValue::PlainLiteral() const
{
    struct Visitor {
        QString operator()(std::monostate) const { return QStringLiteral("NULL"); }
        QString operator()(qint64 v) const { return QString::number(v); }
        QString operator()(double v) const { return DecimalText(v); }
        QString operator()(const QString&) const { return {}; }
        QString operator()(const QDate& d) const
        {
            return d.isValid() ? "'" + d.toString(QStringLiteral("yyyy-MM-dd")) + "'" : QStringLiteral("NULL");
        }
        QString operator()(const QDateTime& d) const
        {
            return d.isValid() ? "'" + d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + "'" : QStringLiteral("NULL");
        }
    };
    return std::visit(Visitor{}, v_);
}
