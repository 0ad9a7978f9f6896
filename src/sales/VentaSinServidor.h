#pragma once

#include <functional>

struct AppGlobals;

// Whether the till can sell by itself: its local copy was filled and its journal is open.
bool PuedeVenderSinServidor(const AppGlobals& g);
// The till sells by itself from now on, until the sender finds a server again.
void PasaASinServidor(AppGlobals& g);

// A step of the sale: `enLinea` against the server, or, when the server does not answer (gone,
// unreachable or hung past the connection's short limit) and the till can sell by itself, `local`
// from the local copy. While the till sells by itself the server is not asked at all: each scan
// would wait for it again. Without a local copy the till waits for the server as before
// (ConServidor). False when the cashier stopped waiting.
bool ConServidorOCopia(AppGlobals& g, const std::function<void()>& enLinea, const std::function<void()>& local);
