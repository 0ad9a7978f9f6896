#pragma once

#include "db/DbResultSet.h"
#include "sales/LineaVenta.h"

#include <QDate>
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
// At most 20 articles whose name holds `text`, in name order, priced in the column of `band`:
// articulo, Precio, id_articulo, existencia, codigo, seccion.
DbResultSet Busquita(DbConnection& db, int band, const QString& text);

// The trimmed section name of an article; nullopt when it has none.
std::optional<QString> SeccionDelArticulo(DbConnection& db, qint64 idArticulo);
// The name of a section by its id (as listed); nullopt when there is no such section.
std::optional<QString> ChecaLaSeccion(DbConnection& db, const QString& idSeccion);

using ::LineaVenta;

struct TicketAGuardar {
    qint64 idTicket = 0; // 0: not stored yet
    QDate fechaAfecta;
    qint64 idTurno = 0;
    QString usuario;
    double total = 0;
    QVector<LineaVenta> lineas;
};

struct TicketGuardado {
    qint64 idTicket = 0;
    QVector<qint64> idsVenta; // one per line, in the order given
};

// Stores the ticket as the screen shows it, in one transaction: the head (numbered by the
// database), the "ARTICULOS" charge, the new lines and their stock. A ticket stored before is
// brought up to date instead: new lines inserted, changed lines updated, lines no longer shown
// taken off, stock adjusted by the difference and the charge set to the total. Raises DbError
// (and stores nothing) when a statement fails.
TicketGuardado GuardaTicket(DbConnection& db, const TicketAGuardar& ticket);

// The single steps (GuardaTicket runs them inside its transaction).
qint64 AgregaTicket(DbConnection& db, const QDate& fechaAfecta, qint64 idTurno, const QString& usuario);
void AgregaVenta(DbConnection& db, qint64 idTicket, double total);
void ActualizaCargoArticulos(DbConnection& db, qint64 idTicket, double total);
qint64 AgregaDetalleVenta(DbConnection& db, qint64 idTicket, const LineaVenta& linea, const QString& usuario);
void DescuentaExistenciaArticulo(DbConnection& db, qint64 idArticulo, double cantidad);

// Payments: the row and `pagada` together.
void RegistraPagoEfectivo(DbConnection& db, qint64 idTicket, double amount);
void RegistraPagoTarjeta(DbConnection& db, qint64 idTicket, const QString& comisionText, double amount);

// The ticket's payments: fecha, cuenta, concepto, abono, id_ticket.
DbResultSet PonePagosEnGrid(DbConnection& db, qint64 idTicket);

} // namespace VentasStore
