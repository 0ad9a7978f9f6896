#pragma once

#include <QString>
#include <functional>

struct AppGlobals;
class DbError;

// A failed statement told the way the shop reads it: what did not happen, in Spanish, then the
// server's number and text as the detail. Error icon, the application's title.
void AvisaFalla(AppGlobals& g, const QString& queNoSeHizo, const DbError& e);

// Runs `lee`, a read for a list; a failure is told with `queNoSeHizo` and gives false.
bool LeeOAvisa(AppGlobals& g, const QString& queNoSeHizo, const std::function<void()>& lee);
