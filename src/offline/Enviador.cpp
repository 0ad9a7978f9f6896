/*
 * Runs one round of the till's sender each time Revisa is called. The journal and the copy are
 * opened on the first round and the server connection is made once and kept; then come a probe,
 * the folio catch-up (once per object), the journal send and, when due, the copy update, in that
 * order. A DbError anywhere counts as no server, and each round ends with the Estado signal.
 */
#include "offline/Enviador.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "offline/CopiaLocal.h"
#include "offline/Diario.h"
#include "offline/EnvioDiario.h"

#include <cstdio>

namespace {

constexpr qint64 kCopiaCadaMs = 5 * 60 * 1000;

} // namespace

Enviador::Enviador(Ajustes a, QObject* parent) : QObject(parent), a_(std::move(a)) {}

Enviador::~Enviador() = default;

void Enviador::Revisa(bool copiaYa)
{
    if (!diario_) {
        diario_ = std::make_unique<Diario>();
        copia_ = std::make_unique<CopiaLocal>();
        QString error;
        // A file that fails to open is only reported; rounds go on, and the Abierto and Abierta
        // checks skip its steps.
        if (!diario_->Abre(a_.carpeta, &error) || !copia_->Abre(a_.carpeta, &error))
            std::fprintf(stderr, "tendaro: %s\n", error.toLocal8Bit().constData());
    }
    bool servidor = false;
    try {
        if (!db_) {
            auto db = std::make_unique<DbConnection>();
            db->SetReadTimeout(a_.timeout);
            db->Open(a_.host, a_.user, a_.password, a_.database, a_.port);
            // db_ is kept only once Open succeeded, so a failed open is tried again next round.
            db_ = std::move(db);
        }
        db_->Execute(QStringLiteral("SELECT 1"));
        servidor = true;
        if (diario_->Abierto() && !foliosAlcanzados_) {
            EnvioDiario::AlcanzaFolios(*db_, *diario_, a_.caja);
            foliosAlcanzados_ = true;
        }
        if (diario_->Abierto()) {
            const EnvioDiario::Resultado r = EnvioDiario::EnviaPendientes(*db_, *diario_);
            // The send's own finding of a lost server overrides the probe's answer.
            servidor = !r.sinServidor;
        }
        if (servidor && copia_->Abierta() &&
            (copiaYa || !copia_->Llena() || !desdeCopia_.isValid() || desdeCopia_.elapsed() > kCopiaCadaMs)) {
            copia_->Actualiza(*db_);
            desdeCopia_.restart();
        }
    } catch (const DbError&) {
        servidor = false;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tendaro: %s\n", e.what());
    }
    emit Estado(servidor, diario_->Abierto() ? diario_->CuantosPendientes() : 0);
}
