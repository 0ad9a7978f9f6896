#pragma once

#include <functional>

struct AppGlobals;
class DbError;

// True for a failure that waiting cures: the server cannot be reached, or the connection broke
// while a change was on its way (whether it was stored is then checked by running again).
bool EsperaAlServidor(const DbError& e);

// Runs `accion`, a step of a sale that talks to the database. While the server cannot be reached
// the cashier sees the notice that the till is waiting for it, with the server's words as detail,
// and `accion` runs again whenever the server may be back, until it goes through. Nothing on
// screen is lost. False when the cashier stopped waiting (the action did not go through). Any
// other failure is raised as usual. `accion` must be safe to run again: where a change may have
// been stored by a run whose answer was lost, it looks before writing.
bool ConServidor(AppGlobals& g, const std::function<void()>& accion);
