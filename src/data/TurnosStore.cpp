#include "data/TurnosStore.h"

#include "db/DbConnection.h"
#include "db/RunTransaction.h"

namespace {
QString DbDateTime(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

namespace TurnosStore {

TurnoAbierto UneOAbreTurno(DbConnection& db, const QDateTime& inicio)
{
    return RunTransaction(db, [&] {
        // Locks what it reads, and with no open row the gap where one would go: a second till
        // doing the same waits here, or runs again after a deadlock and then finds this shift.
        DbResultSet rs = db.Execute(
            QStringLiteral("SELECT id_turno FROM turnos WHERE abierto = 1 ORDER BY id_turno DESC LIMIT 1 FOR UPDATE"));
        if (!rs.Eof())
            return TurnoAbierto{rs.Fields(0).ToInt64(), false};
        // The gap's lock is one server's own: tills on two nodes of a cluster both write this one
        // row instead, so one of them opens the shift and the other runs again and joins it.
        db.Execute(QStringLiteral("INSERT INTO turno_guardia(id, aperturas) VALUES (1, 1) ON DUPLICATE KEY UPDATE "
                                  "aperturas = aperturas + 1"));
        const qint64 id = db.Execute(QStringLiteral("insert INTO turnos(abierto, fechainicio)  values ('1', ?);"),
                                     {DbDateTime(inicio)})
                              .InsertId();
        return TurnoAbierto{id, true};
    });
}

bool SigueAbierto(DbConnection& db, qint64 idTurno)
{
    DbResultSet rs =
        db.Execute(QStringLiteral("SELECT abierto FROM turnos WHERE id_turno = ? LOCK IN SHARE MODE"), {idTurno});
    return !rs.Eof() && rs.Fields(0).ToInt64() == 1;
}

DbResultSet LosTurnos(DbConnection& db, qint64 idTurno)
{
    return db.Execute(
        QStringLiteral(
            "select ticket.FECHA as FECHA, ticket.FECHAAFECTA, ticket.ID_TICKET AS TICKET, "
            "ticket_detalle.CUENTA, ticket_detalle.CONCEPTO, ticket_detalle.CARGO AS CARGO, "
            "ticket_detalle.ABONO AS ABONO, ticket.TURNO AS TURNO, ticket.FOLIO AS FOLIO from ticket Left Join "
            "ticket_detalle "
            "On ticket.id_ticket = ticket_detalle.id_ticket where ticket.ID_TURNO = ? AND "
            "(ticket_detalle.ABONO <> 0 OR ticket_detalle.CARGO <> 0 OR ticket_detalle.CUENTA = 'ARTICULOS') "
            "ORDER BY ticket.ID_TICKET asc, ticket_detalle.CUENTA asc ;"),
        {idTurno});
}

DbResultSet DameArticulosTicket(DbConnection& db, qint64 idTicket)
{
    return db.Execute(
        QStringLiteral(
            "select articulos.articulo as Articulo, venta.id_articulo as id_articulo, venta.precio as Precio, "
            "venta.cantidad as Cant, (venta.precio * venta.cantidad) as Importe, venta.id_venta as id_venta, "
            "articulos.existencia as Existencia from venta, articulos where venta.id_ticket = ? and "
            "venta.id_articulo = articulos.id_articulo and venta.status = 1 order by venta.fecha ASC, "
            "venta.id_venta"),
        {idTicket});
}

Cierre CerrarTurno(DbConnection& db, const QDateTime& cierre, const QString& responsable, qint64 idTurno)
{
    return RunTransaction(db, [&] {
        DbResultSet rs = db.Execute(
            QStringLiteral("SELECT abierto, fechacierre, responsable FROM turnos WHERE id_turno = ? FOR UPDATE"),
            {idTurno});
        if (rs.Eof())
            return Cierre::YaCerrado;
        if (rs.Fields(0).ToInt64() != 1) {
            // This close already went through when the connection broke on its COMMIT.
            const bool esteMismo =
                rs.Fields(1).ToString() == DbDateTime(cierre) && rs.Fields(2).ToString() == responsable;
            return esteMismo ? Cierre::Cerrado : Cierre::YaCerrado;
        }
        db.Execute(
            QStringLiteral("update turnos set  fechacierre = ?,  abierto = '0',  responsable = ? where id_turno = ?"),
            {DbDateTime(cierre), responsable, idTurno});
        return Cierre::Cerrado;
    });
}

DbResultSet ChecaCierreFinTurno(DbConnection& db, qint64 idTurno)
{
    return db.Execute(QStringLiteral("select * from turnos where id_turno = ?"), {idTurno});
}

} // namespace TurnosStore
