#include "db/DbTransaction.h"

#include "db/DbConnection.h"

DbTransaction::DbTransaction(DbConnection& db) : db_(db), outermost_(db.TransactionDepth() == 0)
{
    if (outermost_)
        db_.Execute(QStringLiteral("START TRANSACTION"));
    db_.SetTransactionDepth(db_.TransactionDepth() + 1);
}

DbTransaction::~DbTransaction()
{
    db_.SetTransactionDepth(db_.TransactionDepth() - 1);
    if (outermost_ && !done_) {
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
    // Still counted as inside the transaction, so a dropped connection is reported rather than
    // "retried" on a fresh session where the work is already lost.
    if (outermost_)
        db_.Execute(QStringLiteral("COMMIT"));
}
