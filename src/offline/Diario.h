#pragma once

#include "offline/BaseLocal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// A line of a journalled ticket, as sold: the price the customer paid stays the price stored.
struct LineaDiario {
    QString uuid;
    qint64 idArticulo = 0;
    QString articulo;
    double precio = 0;
    double cantidad = 0;
    bool anulada = false; // taken off the ticket after it was journalled
};

// A payment of a journalled ticket ("EFECTIVO" or "TARJETA").
struct PagoDiario {
    QString uuid;
    QString cuenta;
    QString concepto;
    double abono = 0;
};

// One ticket of the till's journal, with everything the server must get of it.
struct TicketDiario {
    qint64 orden = 0; // the journal's order, given by Escribe
    QString uuid;
    QString folio; // "C2-000123" for a ticket sold without the server, empty otherwise
    QDate fechaAfecta;
    QDateTime fecha; // when it was sold
    qint64 idTurno = 0;
    QString usuario;
    double total = 0;
    QVector<LineaDiario> lineas;
    QVector<PagoDiario> pagos;
    QString telefono;           // the top-up's phone number
    QStringList autorizaciones; // who authorised a price change, and what
    bool enServidor = false;    // already stored by the sale itself (sold online)
    qint64 idTicketServidor = 0;
};

// An entry of the audit log made while the server was away (a supervisor's check, the drawer).
struct EntradaBitacora {
    qint64 id = 0;
    QString usuario;
    QString movimiento;
    QDateTime fecha;
};

enum class EstadoDiario { Pendiente = 0, Enviado = 1, Rechazado = 2 };

// The till's journal on its own disk (SQLite, WAL, full sync, readable by its user only): every
// ticket is written here durably before its receipt prints, and sent to the server from here, in
// order, exactly once. One object per thread: each holds its own connection to the file.
class Diario : private BaseLocal {
public:
    // Opens (creating) the journal in `carpeta`. False with a Spanish `error` when it cannot.
    bool Abre(const QString& carpeta, QString* error = nullptr);
    bool Abierto() const { return Conectada(); }
    QString Archivo() const { return archivo_; }

    // The next folio of till `caja`, never given twice, even after a crash or a power cut.
    QString SiguienteFolio(unsigned caja);
    // The folios of till `caja` go on after `ultimo` at least (the server holds folios up to it:
    // a till whose files were lost or replaced must not give them again).
    void AlcanzaFolio(unsigned caja, qint64 ultimo);
    // Writes the ticket (again, when its uuid is there: the newer state replaces the older) and
    // returns only once it is on the disk. Raises std::runtime_error when the disk refuses.
    void Escribe(TicketDiario& t);
    // The ticket as the journal stores it (one JSON text).
    static QString ComoTexto(const TicketDiario& t);

    // Tickets to send, in the order they were first written.
    QVector<TicketDiario> Pendientes() const;
    int CuantosPendientes() const;
    std::optional<TicketDiario> Busca(const QString& uuid) const;
    EstadoDiario Estado(const QString& uuid) const;
    void MarcaEnviado(const QString& uuid, qint64 idTicketServidor);
    void MarcaRechazado(const QString& uuid, const QString& motivo);
    // Entries whose data could not be read back (a write cut short by hand or by a broken disk):
    // their folios, or their order number when even that is lost.
    QStringList Ilegibles() const;

    // The audit log's entries made without the server, kept until the server has them.
    void AnotaBitacora(const QString& usuario, const QString& movimiento, const QDateTime& fecha);
    QVector<EntradaBitacora> BitacoraPorEnviar() const;
    void QuitaBitacora(qint64 id);

    // What the next manager must see (a ticket the server refused, an article gone meanwhile).
    void GuardaAviso(const QString& texto);
    // The notes not yet shown, oldest first; from now on they count as shown.
    QStringList TomaAvisos();

private:
    QString archivo_;
};
