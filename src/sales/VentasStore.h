#pragma once

#include "db/DbResultSet.h"
#include "sales/LineaVenta.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

class DbConnection;

// Every statement of the sale: ticket numbering, article look-ups, saving a ticket, payments.
namespace VentasStore {

// The number a new ticket shows: the highest id_ticket + 1, 1 on an empty table. Only a hint:
// the database numbers the ticket when it is stored.
qint64 CreaTicket(DbConnection& db);

// `horarios` rows in band order.
DbResultSet ObtieneHorariosPrecios(DbConnection& db);

// The article whose code is `codeBar`, priced in the column of `band` (1..4):
// articulo, Precio, id_articulo, existencia.
DbResultSet ChecaCodigoArticulo(DbConnection& db, int band, const QString& codeBar);
// At most 20 articles whose name holds `text`, in name order, priced in the column of `band`
// (the shared name search, common/ArticuloSearch).
QVector<ArticuloEncontrado> Busquita(DbConnection& db, int band, const QString& text);

// The trimmed section name of an article; nullopt when it has none.
std::optional<QString> SeccionDelArticulo(DbConnection& db, qint64 idArticulo);
// The name of a section by its id (as listed); nullopt when there is no such section.
std::optional<QString> ChecaLaSeccion(DbConnection& db, const QString& idSeccion);

using ::LineaVenta;

// The shift a change was stored in: the one asked for, or, when another till had closed it, the
// shift open now (joined, or opened for this change as the login opens one). Never a closed one.
struct TurnoUsado {
    qint64 idTurno = 0;
    bool cambio = false; // the shift asked for was closed meanwhile
    bool nuevo = false;  // and none was open: this one was opened now
};

struct TicketAGuardar {
    qint64 idTicket = 0; // 0: not stored yet
    QDate fechaAfecta;
    qint64 idTurno = 0;
    QDateTime ahora; // the start of a shift opened for the ticket
    QString usuario;
    double total = 0;
    QVector<LineaVenta> lineas;
    // The head an earlier save inserted when the answer to its COMMIT was lost: if it was stored
    // after all, this save brings that ticket up to date instead of storing a second one.
    qint64 idSinConfirmar = 0;
    // Made on the till when the ticket started: a save run again after a lost answer (or a journal
    // sent again) finds the ticket it stored and stores nothing twice. Empty: none.
    QString uuid;
    // The till's folio of a ticket sold without the server; empty for one sold online.
    QString folio;
};

struct TicketGuardado {
    qint64 idTicket = 0;
    QVector<qint64> idsVenta; // one per line, in the order given
    TurnoUsado turno;
};

// Stores the ticket as the screen shows it, in one transaction: the head (numbered by the
// database), the "ARTICULOS" charge, the new lines and their stock. A ticket stored before is
// brought up to date instead: new lines inserted, changed lines updated, lines no longer shown
// taken off, stock adjusted by the difference and the charge set to the total. The shift is
// checked in the same transaction (TurnoUsado). Raises DbError (and stores nothing) when a
// statement fails. `idInsertado` receives the new head's number as soon as it is inserted, before
// the commit: the idSinConfirmar of the next save when the commit's answer is lost.
TicketGuardado GuardaTicket(DbConnection& db, const TicketAGuardar& ticket, qint64* idInsertado = nullptr);

// The ticket the till made with `uuid`, 0 when the server has none.
qint64 TicketPorUuid(DbConnection& db, const QString& uuid);

// The single steps (GuardaTicket runs them inside its transaction).
qint64 AgregaTicket(DbConnection& db, const QDate& fechaAfecta, qint64 idTurno, const QString& usuario,
                    const QString& uuid = QString(), const QString& folio = QString());
void AgregaVenta(DbConnection& db, qint64 idTicket, double total);
void ActualizaCargoArticulos(DbConnection& db, qint64 idTicket, double total);
qint64 AgregaDetalleVenta(DbConnection& db, qint64 idTicket, const LineaVenta& linea, const QString& usuario);
void DescuentaExistenciaArticulo(DbConnection& db, qint64 idArticulo, double cantidad);

// Payments: the row and `pagada` together, in one transaction that also checks the shift; a
// ticket whose shift was closed meanwhile moves to the open one with its payment.
struct PagoARegistrar {
    qint64 idTicket = 0;
    qint64 idTurno = 0;
    QDateTime ahora; // the start of a shift opened for the payment
};
struct PagoRegistrado {
    bool yaEstaba = false; // already paid: an earlier run whose answer was lost stored it; nothing written
    TurnoUsado turno;
};
// `uuid` is made on the till: a payment row with it already stored is not stored again.
PagoRegistrado RegistraPagoEfectivo(DbConnection& db, const PagoARegistrar& pago, double amount,
                                    const QString& uuid = QString());
PagoRegistrado RegistraPagoTarjeta(DbConnection& db, const PagoARegistrar& pago, const QString& comisionText,
                                   double amount, const QString& uuid = QString());

enum class Anulacion { Anulado, YaPagado };
// Voids a stored, unpaid ticket in one transaction: its live lines get status 0 and give their
// stock back, its "ARTICULOS" charge becomes 0. A paid ticket is left alone (YaPagado).
Anulacion AnulaTicket(DbConnection& db, qint64 idTicket);

// A line of a stored ticket with what the sale screen shows of it.
struct LineaGuardadaTicket {
    LineaVenta linea; // with its article's name
    double existencia = 0;
};
// The live lines of a stored ticket, in the order they were stored.
QVector<LineaGuardadaTicket> LineasDelTicket(DbConnection& db, qint64 idTicket);
// The oldest ticket of this user that was stored but neither paid nor voided (the program ended
// between "Pagar" and the payment, or the sale was left saved), in this shift or in the shift
// closed last (closed by another till meanwhile; its payment moves it here): 0 when none.
qint64 TicketSinCobrar(DbConnection& db, qint64 idTurno, const QString& usuario);

// A paid ticket as its receipt shows it.
struct TicketPagado {
    qint64 idTicket = 0;
    QDateTime fecha;
    QString usuario;
    QVector<LineaVenta> lineas;
    double cargo = 0; // the "ARTICULOS" charge
    QString cuenta;   // "EFECTIVO" or "TARJETA": the account of its payment
    double abono = 0; // what that payment recorded
};
// The last ticket this user was paid for, or nothing.
std::optional<TicketPagado> UltimoTicketPagado(DbConnection& db, const QString& usuario);

// The ticket's payments: fecha, cuenta, concepto, abono, id_ticket.
DbResultSet PonePagosEnGrid(DbConnection& db, qint64 idTicket);

} // namespace VentasStore
