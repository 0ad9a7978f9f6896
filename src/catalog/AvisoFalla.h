#pragma once

#include <QString>

struct AppGlobals;
class DbError;

// A failed statement told the way the shop reads it: what did not happen, in Spanish, then the
// server's number and text as the detail. Error icon, the application's title.
void AvisaFalla(AppGlobals& g, const QString& queNoSeHizo, const DbError& e);
