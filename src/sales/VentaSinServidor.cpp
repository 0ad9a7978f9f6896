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
    if (g.SinServidor && PuedeVenderSinServidor(g)) {
        local();
        return true;
    }
    try {
        enLinea();
        return true;
    } catch (const DbError& e) {
        if (!EsperaAlServidor(e))
            throw;
        if (!PuedeVenderSinServidor(g))
            return ConServidor(g, enLinea);
    }
    PasaASinServidor(g);
    local();
    return true;
}
