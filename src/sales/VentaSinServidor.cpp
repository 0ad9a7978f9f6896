/*
 * Chooses between running a sale step against the server and running it from the till's local
 * copy, switching the till to selling by itself the first time the server does not answer.
 */
#include "sales/VentaSinServidor.h"

#include "base/SharedState.h"
#include "db/DbError.h"
#include "kit/EsperaServidor.h"
#include "offline/CopiaLocal.h"
#include "offline/Diario.h"

bool PuedeVenderSinServidor(const AppGlobals& g)
{
    return g.copia && g.diario && g.diario->Abierto() && g.copia->Abierta() && g.copia->Llena();
}

void PasaASinServidor(AppGlobals& g)
{
    if (g.SinServidor)
        return;
    g.SinServidor = true;
    if (g.AlCambiarServidor)
        g.AlCambiarServidor();
}

bool ConServidorOCopia(AppGlobals& g, const std::function<void()>& enLinea, const std::function<void()>& local)
{
    // A till that cannot sell by itself waits for the server exactly as before.
    if (!PuedeVenderSinServidor(g))
        return ConServidor(g, enLinea);
    if (g.SinServidor) {
        local();
        return true;
    }
    try {
        enLinea();
        return true;
    } catch (const DbError& e) {
        // A DbError that is not a wait for the server is thrown on unchanged.
        if (!EsperaAlServidor(e))
            throw;
    }
    PasaASinServidor(g);
    local();
    return true;
}
