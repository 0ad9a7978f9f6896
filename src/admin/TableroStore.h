#pragma once

#include "admin/tablero.h"

#include <QDate>
#include <QVector>

class DbConnection;

// The statements of the manager's board (tables ticket_detalle, venta, articulos,
// seccionarticulos). Every date condition is a range of midnights on the line's date column,
// `>= first day AND < the day after the last`, so the column's index serves it. Each raises
// DbError on a failing statement.
namespace TableroStore {

// The "ARTICULOS" charges of `dia` and of the same weekday of the four weeks before, by hour.
VentasPorHora TraeVentasPorHora(DbConnection& db, const QDate& dia);
// The "ARTICULOS" charges and the "EFECTIVO" and "TARJETA" payments of the month of `dia`, by day.
VentasPorDia TraeVentasPorDia(DbConnection& db, const QDate& dia);
// The live lines of the days from `desde` to `hasta`: the first kMasVendidos articles by amount
// and by units (ties by article id), each article once.
QVector<ArticuloVendido> TraeMasVendidos(DbConnection& db, const QDate& desde, const QDate& hasta);
// The live lines of the days from `desde` to `hasta` by section, largest first.
QVector<VentaSeccion> TraeVentasPorSeccion(DbConnection& db, const QDate& desde, const QDate& hasta);
// The articles with a minimum whose store stock (none counts as 0) is below it, by name.
QVector<ExistenciaBaja> TraeExistenciaBaja(DbConnection& db);

} // namespace TableroStore
