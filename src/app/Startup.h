#pragma once

#include "data/ImpresoraTicket.h"

#include <QString>
#include <exception>

struct AppGlobals;
class DbError;

// Opens the shared connection. When the server cannot be reached, shows the connection message
// and ends the program (returns false); the caller stops.
bool ConnectDatabase(AppGlobals& g, const QString& host, const QString& database, const QString& user,
                     const QString& password, unsigned port = 3306);

// The connection-failure message text.
QString ConnectionFailureText(const QString& supportEmail);

// One tick of the nightly synchronisation check at `secondsSinceMidnight`: true when the
// synchronisation must start now. Keeps `done` so it starts once per night window.
bool NightlySyncTick(bool& done, double secondsSinceMidnight);
// Starts the outside price-synchronisation program without a shell and without waiting.
void ActualizaPrecioNube(AppGlobals& g);

// The one policy for a database failure nobody handled: a Spanish message with the server's
// number and text as its detail, then the program ends with a failure code; except a server that
// cannot be reached, after which the program goes on (the next statement connects again).
void ReportUnhandledDbError(AppGlobals& g, const DbError& e);
// The same for any other exception: a Spanish message with the exception's text as a detail.
void ReportUnhandledError(AppGlobals& g, const std::exception& e);
