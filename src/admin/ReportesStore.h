#pragma once

#include "db/DbResultSet.h"

#include <QDate>

class DbConnection;

// The statements of the income report (tables ticket_detalle, ticket).
namespace ReportesStore {

// The account lines of the days from `primero` to `ultimo` (when `primero` is after `ultimo`, of
// exactly those two days), by ticket and date: FECHA, TICKET, CUENTA, CARGO, ABONO, and the
// ticket's USUARIO and TURNO (null when the ticket has no row in ticket). The date condition is
// a range on ticket_detalle.fecha, so its index serves it.
DbResultSet TraeIngresos(DbConnection& db, const QDate& primero, const QDate& ultimo);

} // namespace ReportesStore
