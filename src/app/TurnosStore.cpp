/*
 * Builds the shift statements on the shared connection, binding every value as a parameter and
 * handing back the result set, or nothing for the writes. Opening and closing both send their
 * times through DbDateTime, so the start and close are written in one text layout. The front
 * screen reads the shift list and a ticket's live lines through these functions, and reads back
 * the shift row after a close.
 */
#include "app/TurnosStore.h"

#include "db/DbConnection.h"

namespace {
// Seconds precision in the 24-hour form, so a time of 7:05 pm goes to the server as 19:05:00 after
// the date part.
QString DbDateTime(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

namespace TurnosStore {

DbResultSet TurnosAbiertos(DbConnection& db)
{
    // Only open shifts, highest id first, so the first row is the most recently opened one.
    return db.Execute(QStringLiteral("SELECT id_turno, abierto FROM turnos WHERE abierto = 1 ORDER BY id_turno DESC"));
}

void CrearTurno(DbConnection& db, const QDateTime& inicio)
{
    // The open flag goes as the text '1'; the close writes '0' the same way.
    db.Execute(QStringLiteral("insert INTO turnos(abierto, fechainicio)  values ('1', ?);"), {DbDateTime(inicio)});
}

DbResultSet LosTurnos(DbConnection& db, qint64 idTurno)
{
    // Rows come grouped by ticket and then by account, the order ArmaListaTurno relies on; the
    // filter on nonzero ABONO or CARGO drops every detail row without an amount, so a ticket with
    // no such row does not appear.
    return db.Execute(
        QStringLiteral("select ticket.FECHA as FECHA, ticket.FECHAAFECTA, ticket.ID_TICKET AS TICKET, "
                       "ticket_detalle.CUENTA, ticket_detalle.CONCEPTO, ticket_detalle.CARGO AS CARGO, "
                       "ticket_detalle.ABONO AS ABONO, ticket.TURNO AS TURNO from ticket Left Join ticket_detalle "
                       "On ticket.id_ticket = ticket_detalle.id_ticket where ticket.ID_TURNO = ? AND "
                       "(ticket_detalle.ABONO <> 0 OR ticket_detalle.CARGO <> 0) "
                       "ORDER BY ticket.ID_TICKET asc, ticket_detalle.CUENTA asc ;"),
        {idTurno});
}

DbResultSet DameArticulosTicket(DbConnection& db, qint64 idTicket)
{
    // Only lines with status 1, in the order they were sold; Importe is price times quantity
    // worked out by the server.
    return db.Execute(
        QStringLiteral(
            "select articulos.articulo as Articulo, venta.id_articulo as id_articulo, venta.precio as Precio, "
            "venta.cantidad as Cant, (venta.precio * venta.cantidad) as Importe, venta.id_venta as id_venta, "
            "articulos.existencia as Existencia from venta, articulos where venta.id_ticket = ? and "
            "venta.id_articulo = articulos.id_articulo and venta.status = 1 order by venta.fecha ASC"),
        {idTicket});
}

void CerrarTurno(DbConnection& db, const QDateTime& cierre, const QString& responsable, qint64 idTurno)
{
    // Close time, open flag and responsible are written in one statement, so a shift is never left
    // closed without its close time.
    db.Execute(
        QStringLiteral("update turnos set  fechacierre = ?,  abierto = '0',  responsable = ? where id_turno = ?"),
        {DbDateTime(cierre), responsable, idTurno});
}

DbResultSet ChecaCierreFinTurno(DbConnection& db, qint64 idTurno)
{
    // The whole row; the caller reads fechainicio and fechacierre by name.
    return db.Execute(QStringLiteral("select * from turnos where id_turno = ?"), {idTurno});
}

} // namespace TurnosStore
