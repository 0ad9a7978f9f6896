#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

struct AppGlobals;
class DbError;

// A failed statement told the way the shop reads it: what did not happen, in Spanish, then the
// server's number and text as the detail. Error icon, the application's title.
void AvisaFalla(AppGlobals& g, const QString& queNoSeHizo, const DbError& e);

// Runs `lee`, the statements of one step (a read for a list, a save); a failure is told with
// `queNoSeHizo` and gives false.
bool LeeOAvisa(AppGlobals& g, const QString& queNoSeHizo, const std::function<void()>& lee);

// Reads one row with `lee` (an optional) and shows it with `muestra`; a failure is told with
// `queNoSeHizo`, and a row that is not there shows nothing.
template <typename Lee, typename Muestra>
void LeeYMuestra(AppGlobals& g, const QString& queNoSeHizo, Lee&& lee, Muestra&& muestra)
{
    std::invoke_result_t<Lee> fila;
    if (LeeOAvisa(g, queNoSeHizo, [&] { fila = lee(); }) && fila)
        muestra(*fila);
}
