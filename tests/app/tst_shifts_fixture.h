/*
 * Inserts shift, ticket, article and sale rows straight through a DbConnection so the shift-screen
 * tests start from known data. AbreTurno and AgregaArticulo return the new row's id from InsertId.
 * AgregaTicket writes one paid ticket for user "cajero", then one ticket_detalle row per Detalle
 * with the same fecha, and returns the ticket id. AgregaVenta adds a sale line under a ticket id
 * and an article id. The ids tie the calls together: a shift id is needed before its tickets, and
 * ticket and article ids are needed before their sales.
 */
#pragma once

#include "db/DbConnection.h"

#include <QDateTime>
#include <QString>
#include <QTest>

// Small builders for the rows the shift screens read.
namespace fixture {

inline qint64 AbreTurno(DbConnection& db, const QString& inicio, int abierto = 1)
{
    return db.Execute(QStringLiteral("INSERT INTO turnos(abierto, fechainicio) VALUES (?, ?)"), {abierto, inicio})
        .InsertId();
}

struct Detalle {
    QString cuenta;
    QString concepto;
    double cargo;
    double abono;
};

inline qint64 AgregaTicket(DbConnection& db, qint64 turno, const QString& fecha,
                           std::initializer_list<Detalle> detalles)
{
    qint64 id =
        db.Execute(QStringLiteral("INSERT INTO ticket(fecha, id_turno, id_usuario, pagada) VALUES (?, ?, ?, 1)"),
                   {fecha, turno, QStringLiteral("cajero")})
            .InsertId();
    for (const Detalle& d : detalles)
        db.Execute(QStringLiteral("INSERT INTO ticket_detalle(id_ticket, fecha, cuenta, concepto, cargo, abono) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {id, fecha, d.cuenta, d.concepto, d.cargo, d.abono});
    return id;
}

inline qint64 AgregaArticulo(DbConnection& db, const QString& nombre)
{
    // The code column takes the first eight characters of nombre, so two names that share them get
    // the same code; price and stock are fixed at 10 and 100.
    return db
        .Execute(QStringLiteral("INSERT INTO articulos(codigo, articulo, preciopublico, existencia) "
                                "VALUES (?, ?, 10, 100)"),
                 {nombre.left(8), nombre})
        .InsertId();
}

inline void AgregaVenta(DbConnection& db, qint64 ticket, qint64 articulo, double precio, double cantidad,
                        const QString& fecha, int status = 1)
{
    db.Execute(QStringLiteral("INSERT INTO venta(id_ticket, id_articulo, precio, cantidad, status, usuario, fecha) "
                              "VALUES (?, ?, ?, ?, ?, 'cajero', ?)"),
               {ticket, articulo, precio, cantidad, status, fecha});
}

} // namespace fixture
