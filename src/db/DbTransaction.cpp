#include "db/DbTransaction.h"

#include "db/DbConnection.h"
#include "db/DbError.h"

DbTransaction::DbTransaction(DbConnection& db) : db_(db), outermost_(db.TransactionDepth() == 0)
{
    if (outermost_)
        db_.Execute(QStringLiteral("START TRANSACTION"));
    session_ = db_.Session();
    db_.SetTransactionDepth(db_.TransactionDepth() + 1);
}

DbTransaction::~DbTransaction()
{
    db_.SetTransactionDepth(db_.TransactionDepth() - 1);
    // A lost session took its transaction with it; nothing to roll back on a new one.
    if (outermost_ && !done_ && db_.IsOpen() && db_.Session() == session_) {
        try {
            db_.Execute(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // The connection is gone; the server discards the open transaction itself.
        }
    }
}

void DbTransaction::Commit()
{
    if (done_)
        return;
    done_ = true;
    if (!outermost_)
        return;
    // Still counted as inside the transaction, so a dropped connection is reported rather than
    // "retried" on a fresh session where the work is already lost.
    try {
        db_.Execute(QStringLiteral("COMMIT"));
    } catch (const DbError& e) {
        // Found gone before sending (2006): the server never saw the COMMIT and rolled back.
        if (e.IsConnectionLost() && e.Number() != 2006)
            throw DbError(e.Number(), e.Description(), true);
        throw;
    }
}
