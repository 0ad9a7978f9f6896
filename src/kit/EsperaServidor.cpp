/*
 * Runs a database step and, when it fails for want of the server, retries it behind a waiting
 * notice until it goes through or the cashier gives up. The first run happens outside the notice,
 * which opens only for a failure that waiting cures. The notice then gets the error's detail and
 * reruns the step through the callback.
 */
#include "kit/EsperaServidor.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "db/DbError.h"

#include <exception>

namespace {

const QString kEspera = QStringLiteral("Esperando al servidor de la base de datos...\n"
                                       "No hay conexión con el servidor. Lo capturado no se pierde: la operación "
                                       "se completará en cuanto el servidor responda.");

} // namespace

bool EsperaAlServidor(const DbError& e)
{
    return e.IsConnectionLost() || e.OutcomeUnknown();
}

bool ConServidor(AppGlobals& g, const std::function<void()>& accion)
{
    QString detalle;
    try {
        accion();
        return true;
    } catch (const DbError& e) {
        // Any other database failure propagates unchanged, with no notice.
        if (!EsperaAlServidor(e))
            throw;
        detalle = e.Detail();
    }
    // Raised from inside the notice's event loop it would escape through Qt: carried out instead.
    std::exception_ptr otraFalla;
    const bool hecho = g.dialogs->WaitForServer(kEspera, detalle, [&](QString& d) {
        try {
            accion();
            return true;
        } catch (const DbError& e) {
            if (EsperaAlServidor(e)) {
                d = e.Detail();
                return false;
            }
            otraFalla = std::current_exception();
        } catch (...) {
            otraFalla = std::current_exception();
        }
        // True also after a failure that waiting does not cure, so the notice ends and the stored
        // exception is rethrown once it has closed.
        return true;
    });
    if (otraFalla)
        std::rethrow_exception(otraFalla);
    return hecho;
}
