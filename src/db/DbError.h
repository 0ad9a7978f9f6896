#pragma once

#include <QString>
#include <stdexcept>

// A failed database operation: the server's (or client library's) error number and text.
class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description, bool outcomeUnknown = false)
        : std::runtime_error(description.toStdString()), number_(number), description_(description),
          outcomeUnknown_(outcomeUnknown)
    {
    }

    int Number() const { return number_; }
    QString Description() const { return description_; }

    // The server cannot be reached or the connection to it broke (server stopped, network lost,
    // a cluster node gone). The next statement tries to connect again.
    bool IsConnectionLost() const;
    // Another transaction was in the way (a deadlock, a lock waited for too long, a write of
    // another cluster node on the same row, a cluster node that failed to load a table's triggers
    // at that moment): the whole transaction can safely run again.
    bool IsConflict() const;
    // A cluster node handed this statement a copy of a table whose triggers failed to load
    // ("Unknown trigger has an error in its body"): nothing ran. The node keeps that copy for the
    // next statements until its unused tables are closed.
    bool IsTriggerLoadFailure() const;
    // The connection broke after a write or a COMMIT was sent: it may or may not be stored, so it
    // is not sent again.
    bool OutcomeUnknown() const { return outcomeUnknown_; }
    // Raised while connecting: no server answered (down, unreachable, or hung in its greeting).
    // Running a transaction again at once would only wait for it again.
    bool NoServerAnswered() const { return noServer_; }
    DbError AsNoServerAnswered() const
    {
        DbError e(number_, description_, outcomeUnknown_);
        e.noServer_ = true;
        return e;
    }

    // What the cashier reads, in Spanish; the server's own words go in Detail().
    QString UserText() const;
    // "Error 2013: Lost connection to server during query".
    QString Detail() const;

private:
    int number_;
    QString description_;
    bool outcomeUnknown_;
    bool noServer_ = false;
};
