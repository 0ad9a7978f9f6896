#pragma once

#include <QString>
#include <stdexcept>

// A failed database operation: the server's (or client library's) error number and text.
class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

    int Number() const { return number_; }
    QString Description() const { return description_; }

    // The connection to the server is gone (server stopped, network lost).
    bool IsConnectionLost() const { return number_ == 2006 || number_ == 2013 || number_ == 2002 || number_ == 2003; }

private:
    int number_;
    QString description_;
};
