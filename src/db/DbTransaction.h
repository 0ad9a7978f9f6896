#pragma once

#include <QtGlobal>

class DbConnection;

// Scope guard: the statements run while it lives are stored together or not at all.
// Commit() stores them; leaving the scope without Commit() (an error was raised) rolls back.
// Nested guards join the outermost transaction. To run a transaction again when another till got
// in its way, use RunTransaction.
class DbTransaction {
public:
    explicit DbTransaction(DbConnection& db);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    // A connection lost while COMMIT was on its way raises a DbError whose OutcomeUnknown() is
    // true: the change may be stored or not.
    void Commit();

private:
    DbConnection& db_;
    bool outermost_;
    bool done_ = false;
    quint64 session_ = 0;
};
