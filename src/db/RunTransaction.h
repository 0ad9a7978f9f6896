#pragma once

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbTransaction.h"

#include <type_traits>

// When a failed transaction may run again.
class TransactionRetry {
public:
    // Enough for a till whose slower transaction keeps losing to a busy neighbour on a cluster.
    static constexpr int kAttempts = 20;

    // True when attempt `attempt` (from 1) failed in a way that stored nothing and another
    // attempt may succeed: a conflict with another till (deadlock, lock wait, a cluster node's
    // write on the same row) or a connection lost before COMMIT was sent. Waits a short, random,
    // growing time first, so that two tills in each other's way do not collide again at once.
    static bool Again(DbConnection& db, const DbError& error, int attempt);
};

// Runs `work` in one transaction and commits it. When another till gets in the way, or the
// connection is lost before the commit, the whole transaction runs again in a fresh one (a few
// times), so the change is stored exactly once, or not at all and the last error is raised.
// `work` must only talk to the database (it may run more than once) and returns what it built.
// Inside an enclosing transaction it simply joins it: the outermost one is the one run again.
template <typename Work> auto RunTransaction(DbConnection& db, Work&& work) -> std::invoke_result_t<Work&>
{
    using Result = std::invoke_result_t<Work&>;
    for (int attempt = 1;; ++attempt) {
        const bool outermost = db.TransactionDepth() == 0;
        try {
            DbTransaction tx(db);
            if constexpr (std::is_void_v<Result>) {
                work();
                tx.Commit();
                return;
            } else {
                Result result = work();
                tx.Commit();
                return result;
            }
        } catch (const DbError& e) {
            if (!outermost || !TransactionRetry::Again(db, e, attempt))
                throw;
        }
    }
}
