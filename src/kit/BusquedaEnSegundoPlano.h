#pragma once

#include <QObject>
#include <functional>
#include <memory>

class DbConnection;
class DbError;

// Runs a search box's searches on a thread of its own, over a connection of its own opened like the
// program's, so that the screen paints every letter while the server answers. Only the newest
// search counts: one asked for while another runs makes the older give way (its statement stopped
// from a third connection when it is still running, its result dropped). Results come back to the
// screen's thread by a queued signal.
class BusquedaEnSegundoPlano : public QObject {
    Q_OBJECT
public:
    // What the worker's thread gives back to the screen's thread: run there, if still the newest.
    using Entrega = std::function<void()>;
    // Runs on the worker's thread with its connection; raises DbError when the search failed.
    using Trabajo = std::function<Entrega(DbConnection&)>;

    explicit BusquedaEnSegundoPlano(const DbConnection& modelo, QObject* parent = nullptr);
    ~BusquedaEnSegundoPlano() override;

    // Asks for `trabajo`: whatever was asked before and has not come back is dropped. `falla`
    // runs on this object's thread when `trabajo` raised DbError (and it was still the newest).
    void Pide(Trabajo trabajo, std::function<void(const DbError&)> falla);
    // Drops what was asked and has not come back (the screen shows something else now).
    void Descarta();
    // Whether a search asked for has not come back yet.
    bool Pendiente() const { return pendiente_; }

    // What the screen's object shares with the two threads; they may outlive it.
    struct Estado;

signals:
    // Queued from the worker's thread: the search numbered `numero` is done.
    void Terminada(quint64 numero, BusquedaEnSegundoPlano::Entrega entrega, bool fallo, int errorNumero,
                   QString errorTexto);

private:
    void Recibe(quint64 numero, const Entrega& entrega, bool fallo, int errorNumero, const QString& errorTexto);

    std::shared_ptr<Estado> estado_;
    std::function<void(const DbError&)> falla_;
    bool pendiente_ = false;
};
