#include "kit/BusquedaEnSegundoPlano.h"

#include "db/DbConnection.h"
#include "db/DbError.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The server's answer to a statement stopped by KILL QUERY.
constexpr int kInterrumpida = 1317;

} // namespace

struct BusquedaEnSegundoPlano::Estado {
    std::mutex m;
    std::condition_variable cv;
    // Every search asked for gets the next number; only the newest counts.
    quint64 ultimo = 0;
    Trabajo trabajo;                // the newest search while no thread took it yet
    quint64 corriendo = 0;          // the search the worker runs now, 0 for none
    quint64 aCancelar = 0;          // a search whose statement is to be stopped
    unsigned long hiloServidor = 0; // the worker connection's id on the server
    bool fin = false;
    int hilosVivos = 0;
    BusquedaEnSegundoPlano* receptor = nullptr; // null once the screen's object is gone
    std::thread trabajador, cancelador;
    DbConnection db, cancela;
};

namespace {

using Estado = BusquedaEnSegundoPlano::Estado;

void Trabaja(const std::shared_ptr<Estado>& e)
{
    std::unique_lock lock(e->m);
    for (;;) {
        e->cv.wait(lock, [&] { return e->fin || e->trabajo; });
        if (e->fin)
            break;
        const BusquedaEnSegundoPlano::Trabajo trabajo = std::move(e->trabajo);
        e->trabajo = nullptr;
        const quint64 numero = e->ultimo;
        e->corriendo = numero;
        lock.unlock();

        BusquedaEnSegundoPlano::Entrega entrega;
        bool fallo = false;
        int errorNumero = 0;
        QString errorTexto;
        for (;;) {
            try {
                // Connected before the search, so that its statements can be stopped by the id.
                if (!e->db.IsOpen())
                    e->db.Execute(QStringLiteral("DO 0"));
                {
                    const std::lock_guard l(e->m);
                    e->hiloServidor = e->db.ThreadId();
                }
                entrega = trabajo(e->db);
                fallo = false;
            } catch (const DbError& err) {
                fallo = true;
                errorNumero = err.Number();
                errorTexto = err.Description();
            } catch (const std::exception& err) {
                fallo = true;
                errorNumero = -1;
                errorTexto = QString::fromLocal8Bit(err.what());
            }
            if (fallo && errorNumero == kInterrumpida) {
                // Stopped for a newer search that came a moment too late to be the one stopped.
                const std::lock_guard l(e->m);
                if (numero == e->ultimo && !e->fin)
                    continue;
            }
            break;
        }

        lock.lock();
        e->corriendo = 0;
        if (numero == e->ultimo && e->receptor)
            emit e->receptor->Terminada(numero, entrega, fallo, errorNumero, errorTexto);
    }
    lock.unlock();
    e->db.Close();
    lock.lock();
    --e->hilosVivos;
    e->cv.notify_all();
}

// Stops the statement of a search that gave way: KILL QUERY from a connection of its own.
void Cancela(const std::shared_ptr<Estado>& e)
{
    std::unique_lock lock(e->m);
    for (;;) {
        e->cv.wait(lock, [&] { return e->fin || e->aCancelar != 0; });
        if (e->aCancelar != 0) {
            const quint64 numero = e->aCancelar;
            e->aCancelar = 0;
            if (e->corriendo != numero || e->hiloServidor == 0)
                continue;
            const qint64 hilo = qint64(e->hiloServidor);
            lock.unlock();
            try {
                e->cancela.Execute(QStringLiteral("KILL QUERY ?"), {hilo});
            } catch (const DbError&) {
                // It ended meanwhile, or the server is out of reach: the worker finds out itself.
            }
            lock.lock();
            continue;
        }
        break;
    }
    lock.unlock();
    e->cancela.Close();
    lock.lock();
    --e->hilosVivos;
    e->cv.notify_all();
}

} // namespace

BusquedaEnSegundoPlano::BusquedaEnSegundoPlano(const DbConnection& modelo, QObject* parent)
    : QObject(parent), estado_(std::make_shared<Estado>())
{
    estado_->receptor = this;
    estado_->db.PrepareLike(modelo);
    estado_->cancela.PrepareLike(modelo);
    connect(this, &BusquedaEnSegundoPlano::Terminada, this, &BusquedaEnSegundoPlano::Recibe, Qt::QueuedConnection);
}

BusquedaEnSegundoPlano::~BusquedaEnSegundoPlano()
{
    std::unique_lock lock(estado_->m);
    estado_->receptor = nullptr;
    estado_->fin = true;
    estado_->trabajo = nullptr;
    estado_->aCancelar = estado_->corriendo;
    estado_->cv.notify_all();
    // Its statement stopped, the worker ends at once; a server that stopped answering must not
    // hold the screen's closing: then the threads end on their own, holding only their state.
    const bool terminaron =
        estado_->cv.wait_for(lock, std::chrono::seconds(2), [this] { return estado_->hilosVivos == 0; });
    lock.unlock();
    for (std::thread* t : {&estado_->trabajador, &estado_->cancelador}) {
        if (!t->joinable())
            continue;
        if (terminaron)
            t->join();
        else
            t->detach();
    }
}

void BusquedaEnSegundoPlano::Pide(Trabajo trabajo, std::function<void(const DbError&)> falla)
{
    falla_ = std::move(falla);
    pendiente_ = true;
    const std::lock_guard lock(estado_->m);
    ++estado_->ultimo;
    estado_->trabajo = std::move(trabajo);
    if (estado_->corriendo != 0)
        estado_->aCancelar = estado_->corriendo;
    if (!estado_->trabajador.joinable()) {
        estado_->hilosVivos = 2;
        estado_->trabajador = std::thread(Trabaja, estado_);
        estado_->cancelador = std::thread(Cancela, estado_);
    }
    estado_->cv.notify_all();
}

void BusquedaEnSegundoPlano::Descarta()
{
    pendiente_ = false;
    const std::lock_guard lock(estado_->m);
    ++estado_->ultimo;
    estado_->trabajo = nullptr;
    if (estado_->corriendo != 0)
        estado_->aCancelar = estado_->corriendo;
    estado_->cv.notify_all();
}

void BusquedaEnSegundoPlano::Recibe(quint64 numero, const Entrega& entrega, bool fallo, int errorNumero,
                                    const QString& errorTexto)
{
    {
        const std::lock_guard lock(estado_->m);
        if (numero != estado_->ultimo)
            return;
    }
    pendiente_ = false;
    if (fallo) {
        if (falla_)
            falla_(DbError(errorNumero, errorTexto));
    } else if (entrega) {
        entrega();
    }
}
