#include "admin/ReportesStore.h"

#include "db/DbConnection.h"

namespace ReportesStore {

DbResultSet TraeIngresos(DbConnection& db, const QDate& primero, const QDate& ultimo)
{
    // A line counts when its day is between the two days or is one of them. Two half-open ranges
    // of midnights say that without date() on every row: [primero, ultimo + 1) and
    // [ultimo, ultimo + 1) when the days are in order; [primero, primero + 1) and
    // [ultimo, ultimo + 1) when they are not. A day compared with a date-time is its midnight.
    const QDate finPrimero = primero <= ultimo ? ultimo.addDays(1) : primero.addDays(1);
    return db.Execute(
        QStringLiteral("select ticket_detalle.fecha as FECHA, ticket_detalle.id_ticket as TICKET, "
                       "ticket_detalle.cuenta as CUENTA, ticket_detalle.cargo as CARGO, "
                       "ticket_detalle.abono as ABONO, ticket.id_usuario as USUARIO, ticket.id_turno as TURNO "
                       "from ticket_detalle left join ticket on ticket.id_ticket = ticket_detalle.id_ticket "
                       "where (ticket_detalle.fecha >= ? and ticket_detalle.fecha < ?) "
                       "or (ticket_detalle.fecha >= ? and ticket_detalle.fecha < ?) "
                       "order by TICKET, FECHA ASC, ticket_detalle.id_detalle"),
        {primero, finPrimero, ultimo, ultimo.addDays(1)});
}

} // namespace ReportesStore
