#include "db/RunTransaction.h"

#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <thread>

bool TransactionRetry::Again(DbConnection& db, const DbError& error, int attempt)
{
    if (attempt >= kAttempts || error.OutcomeUnknown())
        return false;
    // Lost while it ran (not: no server answers, which the next attempt would only wait for again).
    const bool lostMidway = error.IsConnectionLost() && !error.NoServerAnswered() && error.Number() != 2002 &&
                            error.Number() != 2003 && error.Number() != 2005;
    if (!error.IsConflict() && !lostMidway)
        return false;
    db.CountTransactionRetry();
    if (error.IsTriggerLoadFailure()) {
        // The node keeps handing out its copy of the table with the failed triggers: close the
        // unused copies on this node only, so the next attempt loads the triggers again. Needs the
        // RELOAD privilege; without it the attempts go on as they would.
        try {
            db.Execute(QStringLiteral("FLUSH LOCAL TABLES"));
        } catch (const DbError&) {
        }
    }
    const int ceilingMs = std::min(2 << attempt, 250);
    std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(ceilingMs + 1)));
    return true;
}
