/*
 * Reads the manager's board figures from the database. Each function runs one statement, walks its
 * result set once and returns plain values, so the functions share no state and can be called in
 * any order on the same connection. Amounts arrive as text and become integer centavos through
 * CentavosDeTexto. Hourly and daily sales come from the account lines in ticket_detalle, best
 * sellers and sections from venta lines with status 1, and low stock from articulos alone.
 */
#include "admin/TableroStore.h"

#include "admin/ingresos.h"
#include "db/DbConnection.h"

#include <algorithm>

namespace TableroStore {

// One grouped read covers the chosen day and the same weekday of each of the four earlier weeks.
// DELDIA is the comparison with `dia`'s midnight, so it is 1 only for the chosen day's rows. The
// four earlier days share one group per hour, so each hour has at most two rows.
VentasPorHora TraeVentasPorHora(DbConnection& db, const QDate& dia)
{
    VentasPorHora out;
    out.dia = dia;
    // The four earlier dates; each bounds its own one-day range below, so no day between them is
    // read.
    const std::array<QDate, 4> antes = MismoDiaSemanasAntes(dia);
    // Five single days; every one but `dia` is before it. The account as the report compares it:
    // exactly "ARTICULOS".
    DbResultSet rs =
        db.Execute(QStringLiteral("select ticket_detalle.fecha >= ? as DELDIA, hour(ticket_detalle.fecha) as HORA, "
                                  "sum(ticket_detalle.cargo) as IMPORTE from ticket_detalle "
                                  "where ((ticket_detalle.fecha >= ? and ticket_detalle.fecha < ?) "
                                  "or (ticket_detalle.fecha >= ? and ticket_detalle.fecha < ?) "
                                  "or (ticket_detalle.fecha >= ? and ticket_detalle.fecha < ?) "
                                  "or (ticket_detalle.fecha >= ? and ticket_detalle.fecha < ?) "
                                  "or (ticket_detalle.fecha >= ? and ticket_detalle.fecha < ?)) "
                                  "and ticket_detalle.cuenta = binary 'ARTICULOS' group by DELDIA, HORA"),
                   {dia, dia, dia.addDays(1), antes[0], antes[0].addDays(1), antes[1], antes[1].addDays(1), antes[2],
                    antes[2].addDays(1), antes[3], antes[3].addDays(1)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 hora = rs.Fields(1).ToInt64();
        // Skipping any hour outside 0..23 keeps the index inside the per-hour arrays.
        if (hora < 0 || hora > 23)
            continue;
        // The first column picks the target: 1 goes to the day's bars, anything else to the four
        // weeks' sum for that hour. For example, a row (1, 14, "350.00") adds 35000 centavos to
        // delDia[14].
        const Centavos importe = CentavosDeTexto(rs.Fields(2).ToString());
        (rs.Fields(0).ToInt64() == 1 ? out.delDia : out.cuatroSemanas)[size_t(hora)] += importe;
    }
    return out;
}

// The month is read as one range of midnights, from its first day up to the first day of the next
// month, and each result row is one day and account.
VentasPorDia TraeVentasPorDia(DbConnection& db, const QDate& dia)
{
    VentasPorDia out;
    out.primero = QDate(dia.year(), dia.month(), 1);
    // There is one entry per day of the month, with day d at index d - 1. A 30-day month gives 30
    // entries.
    out.dias.resize(out.primero.daysInMonth());
    DbResultSet rs = db.Execute(
        QStringLiteral("select dayofmonth(ticket_detalle.fecha) as DIA, ticket_detalle.cuenta as CUENTA, "
                       "sum(ticket_detalle.cargo) as CARGO, sum(ticket_detalle.abono) as ABONO from ticket_detalle "
                       "where ticket_detalle.fecha >= ? and ticket_detalle.fecha < ? "
                       "and ticket_detalle.cuenta in (binary 'ARTICULOS', binary 'EFECTIVO', binary 'TARJETA') "
                       "group by DIA, CUENTA"),
        {out.primero, out.primero.addMonths(1)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 d = rs.Fields(0).ToInt64();
        // A day outside the vector would index past its end, so it is dropped.
        if (d < 1 || d > out.dias.size())
            continue;
        VentaDelDia& v = out.dias[d - 1];
        // Articles count by their charge (CARGO); cash and card count by their payment (ABONO).
        // Any text that CuentaDeTexto maps to Otra is ignored.
        switch (CuentaDeTexto(rs.Fields(1).ToString())) {
        case CuentaIngreso::Articulos:
            v.articulos += CentavosDeTexto(rs.Fields(2).ToString());
            break;
        case CuentaIngreso::Efectivo:
            v.efectivo += CentavosDeTexto(rs.Fields(3).ToString());
            break;
        case CuentaIngreso::Tarjeta:
            v.tarjeta += CentavosDeTexto(rs.Fields(3).ToString());
            break;
        case CuentaIngreso::Otra:
            break;
        }
    }
    return out;
}

// The innermost select sums amount (price times quantity) and units per article. row_number then
// ranks the articles both ways, with ties going to the lower id. The outer filter keeps an article
// ranked within kMasVendidos by either ordering. The left join leaves code and name null for an
// article no longer in articulos. The end bound is the day after `hasta`, so `hasta` itself is
// included.
QVector<ArticuloVendido> TraeMasVendidos(DbConnection& db, const QDate& desde, const QDate& hasta)
{
    QVector<ArticuloVendido> out;
    // The lines are summed once per article; both places come from the same sums, and only the
    // articles among the first of either ordering get their names.
    DbResultSet rs = db.Execute(
        QStringLiteral(
            "select r.id_articulo, articulos.codigo, articulos.articulo, r.IMPORTE, r.UNIDADES, r.PORIMPORTE, "
            "r.PORUNIDADES from (select s.id_articulo, s.IMPORTE, s.UNIDADES, "
            "row_number() over (order by s.IMPORTE desc, s.id_articulo) as PORIMPORTE, "
            "row_number() over (order by s.UNIDADES desc, s.id_articulo) as PORUNIDADES "
            "from (select venta.id_articulo, sum(venta.precio * venta.cantidad) as IMPORTE, "
            "sum(venta.cantidad) as UNIDADES from venta where venta.fecha >= ? and venta.fecha < ? "
            "and venta.status = 1 group by venta.id_articulo) s) r "
            "left join articulos on articulos.id_articulo = r.id_articulo "
            "where r.PORIMPORTE <= ? or r.PORUNIDADES <= ? order by r.PORIMPORTE"),
        {desde, hasta.addDays(1), kMasVendidos, kMasVendidos});
    out.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        ArticuloVendido a;
        a.id = rs.Fields(0).ToInt64();
        a.codigo = rs.Fields(1).ToString();
        a.articulo = rs.Fields(2).ToString();
        a.importe = CentavosDeTexto(rs.Fields(3).ToString());
        a.unidades = rs.Fields(4).ToDouble();
        const qint64 porImporte = rs.Fields(5).ToInt64();
        const qint64 porUnidades = rs.Fields(6).ToInt64();
        // A rank past the limit becomes 0, meaning the article is not among the first of that
        // ordering. An article that is within the limit by units but past it by amount gets
        // porUnidades set and porImporte 0.
        a.porImporte = porImporte <= kMasVendidos ? int(porImporte) : 0;
        a.porUnidades = porUnidades <= kMasVendidos ? int(porUnidades) : 0;
        out.append(a);
    }
    return out;
}

// Because both joins are left joins, a line whose article or section is missing still counts and
// lands in the group with a null SECCION.
QVector<VentaSeccion> TraeVentasPorSeccion(DbConnection& db, const QDate& desde, const QDate& hasta)
{
    QVector<VentaSeccion> out;
    DbResultSet rs = db.Execute(
        QStringLiteral("select seccionarticulos.id_seccionarticulos as SECCION, seccionarticulos.seccionarticulos "
                       "as NOMBRE, sum(venta.precio * venta.cantidad) as IMPORTE from venta "
                       "left join articulos on articulos.id_articulo = venta.id_articulo "
                       "left join seccionarticulos on seccionarticulos.id_seccionarticulos = articulos.seccion "
                       "where venta.fecha >= ? and venta.fecha < ? and venta.status = 1 "
                       "group by seccionarticulos.id_seccionarticulos, seccionarticulos.seccionarticulos"),
        {desde, hasta.addDays(1)});
    out.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        VentaSeccion v;
        // No section, a section since deleted, or an article since deleted: one "Sin sección".
        if (!rs.Fields(0).IsNull()) {
            v.seccion = rs.Fields(0).ToInt64();
            v.nombre = rs.Fields(1).ToString();
        } else {
            v.nombre = QStringLiteral("Sin sección");
        }
        v.importe = CentavosDeTexto(rs.Fields(2).ToString());
        out.append(v);
    }
    // Larger amounts come first. Equal amounts are ordered by section id, with "Sin sección"
    // counted as id 0, so the order is stable from one read to the next.
    std::sort(out.begin(), out.end(), [](const VentaSeccion& a, const VentaSeccion& b) {
        if (a.importe != b.importe)
            return a.importe > b.importe;
        return a.seccion.value_or(0) < b.seccion.value_or(0);
    });
    return out;
}

// The comparison uses coalesce, so an article whose stock is null but whose minimum is positive is
// listed. The results are ordered by name, with the id breaking ties between equal names.
QVector<ExistenciaBaja> TraeExistenciaBaja(DbConnection& db)
{
    QVector<ExistenciaBaja> out;
    // Only the articles with a minimum are read (its index); a store stock never written is 0.
    DbResultSet rs = db.Execute(QStringLiteral(
        "select id_articulo, codigo, articulo, existencia, existenciaminima, almacengeneral from articulos "
        "where existenciaminima is not null and coalesce(existencia, 0) < existenciaminima "
        "order by articulo, id_articulo"));
    out.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        ExistenciaBaja e;
        e.id = rs.Fields(0).ToInt64();
        e.codigo = rs.Fields(1).ToString();
        e.articulo = rs.Fields(2).ToString();
        e.existencia = rs.Fields(3).ToDouble();
        e.minimo = rs.Fields(4).ToDouble();
        e.bodega = rs.Fields(5).ToDouble();
        out.append(e);
    }
    return out;
}

} // namespace TableroStore
