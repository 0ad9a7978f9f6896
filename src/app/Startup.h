#pragma once

#include "data/ImpresoraTicket.h"

#include <QString>
#include <exception>

struct AppGlobals;
class DbError;

// Opens the shared connection (over TLS when the settings ask for it). When the server cannot be reached, shows the
// connection message and ends the program (returns false); the caller stops.
bool ConnectDatabase(AppGlobals& g, const QString& host, const QString& database, const QString& user,
                     const QString& password, unsigned port = 3306);

// The connection-failure message text.
QString ConnectionFailureText(const QString& supportEmail);
// The message when TLS is required and the server does not offer it or its certificate fails the
// check; `detail` is the client library's own words.
QString TlsFailureText(const QString& supportEmail, const QString& detail);

// Once at start: when other users of the machine can read a file holding the database password,
// says so and, when the user agrees, makes it readable by its owner only.
void RevisaPermisosSecretos(AppGlobals& g);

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
