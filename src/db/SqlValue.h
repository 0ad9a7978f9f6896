#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <variant>

// One value bound to a "?" of a statement. The connection writes it as a proper SQL literal:
// texts quoted and escaped, numbers as plain decimal text with a point, dates as 'YYYY-MM-DD'.
class SqlValue {
public:
    SqlValue() : v_(std::monostate{}) {}
    SqlValue(std::nullptr_t) : v_(std::monostate{}) {}
    SqlValue(int v) : v_(qint64(v)) {}
    SqlValue(long v) : v_(qint64(v)) {}
    SqlValue(long long v) : v_(qint64(v)) {}
    SqlValue(unsigned v) : v_(qint64(v)) {}
    SqlValue(double v) : v_(v) {}
    SqlValue(const QString& v) : v_(v) {}
    SqlValue(const char* v) : v_(QString::fromUtf8(v)) {}
    SqlValue(const QDate& v) : v_(v) {}
    SqlValue(const QDateTime& v) : v_(v) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsText() const { return std::holds_alternative<QString>(v_); }
    const QString* Text() const { return std::get_if<QString>(&v_); }

    // The literal for every kind except text (which needs the connection's escaping).
    QString PlainLiteral() const;

    // Plain decimal text of a number: no exponent, no thousands separator, shortest exact digits.
    static QString DecimalText(double v);

private:
    std::variant<std::monostate, qint64, double, QString, QDate, QDateTime> v_;
};
