#pragma once

class DbConnection;

// Scope guard: the statements run while it lives are stored together or not at all.
// Commit() stores them; leaving the scope without Commit() (an error was raised) rolls back.
// Nested guards join the outermost transaction.
class DbTransaction {
public:
    explicit DbTransaction(DbConnection& db);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    void Commit();

private:
    DbConnection& db_;
    bool outermost_;
    bool done_ = false;
};
