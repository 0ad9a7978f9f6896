#include "offline/EnvioDiario.h"

#include "data/BitacoraStore.h"
#include "data/TurnosStore.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/RunTransaction.h"

#include <QHash>
#include <cmath>

namespace EnvioDiario {

namespace {

constexpr int kLlaveDuplicada = 1062;

SqlValue OrNull(const QString& text)
{
    return text.isEmpty() ? SqlValue() : SqlValue(text);
}

qint64 TicketPorUuid(DbConnection& db, const QString& uuid)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_ticket FROM ticket WHERE uuid = ?"), {uuid});
    return rs.Eof() ? 0 : rs.Fields(0).ToInt64();
}

// Relative, as online: two tills selling the same article add up. False when the article is gone.
bool DescuentaDeExistencia(DbConnection& db, qint64 idArticulo, double cantidad)
{
    return db.Execute(
                 QStringLiteral("update articulos set existencia = COALESCE(existencia, 0) - ? where id_articulo = ?"),
                 {cantidad, idArticulo})
               .AffectedRows() != 0;
}

void DescuentaExistencia(DbConnection& db, const TicketDiario& t, qint64 idArticulo, const QString& articulo,
                         double cantidad, QStringList& avisos)
{
    if (!DescuentaDeExistencia(db, idArticulo, cantidad)) {
        avisos.append(QStringLiteral("Ticket %1: el artículo %2 (%3) ya no existe en el servidor; la venta se "
                                     "guardó como se hizo.")
                          .arg(t.folio.isEmpty() ? t.uuid : t.folio)
                          .arg(idArticulo)
                          .arg(articulo));
    }
}

// What the customer paid for the lines: the live ones, to the cent.
double TotalVivo(const TicketDiario& t)
{
    double total = 0;
    for (const LineaDiario& l : t.lineas) {
        if (!l.anulada)
            total += l.precio * l.cantidad;
    }
    return std::round(total * 100) / 100;
}

// A line as sold; a voided one is kept as the record of the void, only the live ones take stock.
void AgregaLinea(DbConnection& db, const TicketDiario& t, const LineaDiario& l, qint64 idTicket, QStringList& avisos)
{
    db.Execute(QStringLiteral("INSERT INTO venta(fecha, id_articulo, precio, cantidad, id_ticket, status, usuario, "
                              "uuid) values (?, ?, ?, ?, ?, ?, ?, ?)"),
               {t.fecha, l.idArticulo, l.precio, l.cantidad, idTicket, l.anulada ? 0 : 1, t.usuario, OrNull(l.uuid)});
    if (!l.anulada)
        DescuentaExistencia(db, t, l.idArticulo, l.articulo, l.cantidad, avisos);
}

void AgregaPagos(DbConnection& db, const TicketDiario& t, qint64 idTicket)
{
    for (const PagoDiario& p : t.pagos) {
        db.Execute(QStringLiteral("insert INTO ticket_detalle(fecha, id_ticket, cuenta, concepto, abono, uuid) values "
                                  "(?, ?, ?, ?, ?, ?)"),
                   {t.fecha, idTicket, p.cuenta, p.concepto, p.abono, OrNull(p.uuid)});
    }
}

// A ticket stored at "Pagar" and then changed without the server (a line voided, a quantity or a
// price changed, a line added) was paid for as the journal has it: its lines on the server follow,
// each found by its own id, and the stock moves by the difference only. Lines the server holds
// without an id (stored by an older version) are left as they are.
void IgualaLineas(DbConnection& db, qint64 idTicket, const TicketDiario& t, QStringList& avisos)
{
    struct Guardada {
        qint64 idVenta = 0, idArticulo = 0;
        double precio = 0, cantidad = 0;
    };
    QHash<QString, Guardada> guardadas;
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_venta, uuid, id_articulo, precio, cantidad FROM venta "
                                               "WHERE id_ticket = ? AND status = 1 AND uuid IS NOT NULL FOR UPDATE"),
                                {idTicket});
    for (; !rs.Eof(); rs.MoveNext()) {
        guardadas.insert(rs.Fields(1).ToString(), {rs.Fields(0).ToInt64(), rs.Fields(2).ToInt64(),
                                                   rs.Fields(3).ToDouble(), rs.Fields(4).ToDouble()});
    }
    for (const LineaDiario& l : t.lineas) {
        if (l.anulada)
            continue;
        const auto it = l.uuid.isEmpty() ? guardadas.end() : guardadas.find(l.uuid);
        if (it == guardadas.end()) {
            AgregaLinea(db, t, l, idTicket, avisos);
            continue;
        }
        if (it->precio != l.precio || it->cantidad != l.cantidad) {
            db.Execute(QStringLiteral("update venta set precio = ?, cantidad = ? where id_venta = ?"),
                       {l.precio, l.cantidad, it->idVenta});
            if (it->cantidad != l.cantidad)
                DescuentaExistencia(db, t, it->idArticulo, l.articulo, l.cantidad - it->cantidad, avisos);
        }
        guardadas.erase(it);
    }
    for (auto it = guardadas.cbegin(); it != guardadas.cend(); ++it) {
        // Voided without the server: the line stays as the record of the void, its stock comes back.
        db.Execute(QStringLiteral("update venta set status = 0 where id_venta = ?"), {it->idVenta});
        DescuentaDeExistencia(db, it->idArticulo, -it->cantidad);
    }
    db.Execute(QStringLiteral("update ticket_detalle set cargo = ? where id_ticket = ? and cuenta = 'ARTICULOS'"),
               {TotalVivo(t), idTicket});
}

qint64 GuardaUnaVez(DbConnection& db, const TicketDiario& t, QStringList& avisos)
{
    // Stored before: by this send run earlier (its answer lost), or by the sale itself before the
    // server went away (only its payment was journalled). A ticket found paid keeps that payment.
    qint64 existente = t.idTicketServidor;
    if (existente == 0) {
        DbResultSet ya = db.Execute(QStringLiteral("SELECT id_ticket FROM ticket WHERE uuid = ?"), {t.uuid});
        existente = ya.Eof() ? 0 : ya.Fields(0).ToInt64();
    }
    if (existente != 0) {
        DbResultSet head =
            db.Execute(QStringLiteral("SELECT pagada FROM ticket WHERE id_ticket = ? FOR UPDATE"), {existente});
        if (!head.Eof() && head.Fields(0).ToInt64() == 0 && !t.pagos.isEmpty()) {
            IgualaLineas(db, existente, t, avisos);
            AgregaPagos(db, t, existente);
            db.Execute(QStringLiteral("update ticket set pagada = 1 where id_ticket = ?"), {existente});
        }
        return existente;
    }
    // The shift the till was in; closed meanwhile by another till, the one open now (as online).
    qint64 idTurno = t.idTurno;
    if (!TurnosStore::SigueAbierto(db, idTurno))
        idTurno = TurnosStore::UneOAbreTurno(db, t.fecha).idTurno;
    DbResultSet head =
        db.Execute(QStringLiteral("insert INTO ticket(fecha, fechaAfecta, id_turno, id_usuario, pagada, "
                                  "uuid, folio) values (?, ?, ?, ?, ?, ?, ?)"),
                   {t.fecha, t.fechaAfecta, idTurno, t.usuario, t.pagos.isEmpty() ? 0 : 1, t.uuid, OrNull(t.folio)});
    const qint64 id = head.InsertId() ? head.InsertId() : db.LastInsertId();
    db.Execute(QStringLiteral("insert INTO ticket_detalle(fecha, cuenta, id_ticket, concepto, cargo) values (?, "
                              "'ARTICULOS', ?, 'ARTICULOS', ?)"),
               {t.fecha, id, TotalVivo(t)});
    for (const LineaDiario& l : t.lineas)
        AgregaLinea(db, t, l, id, avisos);
    AgregaPagos(db, t, id);
    // The supervisor's checks go in with their ticket: stored once, as the ticket is.
    for (const QString& a : t.autorizaciones) {
        BitacoraStore::Escribe(
            db, t.usuario.left(60),
            (QStringLiteral("Ticket %1: ").arg(t.folio.isEmpty() ? QString::number(id) : t.folio) + a).left(250),
            t.fecha);
    }
    return id;
}

void EnviaBitacora(DbConnection& db, Diario& diario, Resultado& r)
{
    for (const EntradaBitacora& b : diario.BitacoraPorEnviar()) {
        try {
            BitacoraStore::Escribe(db, b.usuario.left(60), b.movimiento.left(250), b.fecha);
        } catch (const DbError& e) {
            if (e.IsConnectionLost() && !e.OutcomeUnknown()) {
                r.sinServidor = true;
                return;
            }
            // An answer lost after it was sent: the entry is most likely there; written twice
            // would be worse for an audit log than a line the next manager is told about.
            diario.GuardaAviso(QStringLiteral("No se confirmó en la bitácora del servidor: %1 %2 (%3)")
                                   .arg(b.usuario, b.movimiento, e.Detail()));
        }
        diario.QuitaBitacora(b.id);
    }
}

} // namespace

qint64 EnviaTicket(DbConnection& db, const TicketDiario& t, QStringList* avisos)
{
    QStringList propios;
    try {
        const qint64 id = RunTransaction(db, [&] {
            propios.clear();
            return GuardaUnaVez(db, t, propios);
        });
        if (avisos)
            *avisos += propios;
        return id;
    } catch (const DbError& e) {
        // Another sender stored it at the same moment: the server's unique id kept it once.
        if (e.Number() == kLlaveDuplicada) {
            if (const qint64 id = TicketPorUuid(db, t.uuid))
                return id;
        }
        throw;
    }
}

void AlcanzaFolios(DbConnection& db, Diario& diario, unsigned caja)
{
    // "C2-000123": the longest, then the highest, is the last (the number outgrows its six places).
    const QString prefijo = QStringLiteral("C%1-").arg(caja);
    DbResultSet rs = db.Execute(QStringLiteral("SELECT folio FROM ticket WHERE folio LIKE ? ORDER BY LENGTH(folio) "
                                               "DESC, folio DESC LIMIT 1"),
                                {prefijo + QLatin1Char('%')});
    if (rs.Eof())
        return;
    bool ok = false;
    const qint64 ultimo = rs.Fields(0).ToString().mid(prefijo.size()).toLongLong(&ok);
    if (ok)
        diario.AlcanzaFolio(caja, ultimo);
}

Resultado EnviaPendientes(DbConnection& db, Diario& diario)
{
    Resultado r;
    for (const TicketDiario& t : diario.Pendientes()) {
        try {
            QStringList avisos;
            const qint64 id = EnviaTicket(db, t, &avisos);
            diario.MarcaEnviado(t.uuid, id);
            ++r.enviados;
            for (const QString& a : avisos) {
                r.avisos.append(a);
                diario.GuardaAviso(a);
                BitacoraStore::Escribe(db, t.usuario.left(60), a.left(250));
            }
        } catch (const DbError& e) {
            if (e.IsConnectionLost() || e.OutcomeUnknown()) {
                // Whether it went in is found by its id on the next send.
                r.sinServidor = true;
                return r;
            }
            const QString texto = QStringLiteral("Ticket %1 rechazado por el servidor: %2")
                                      .arg(t.folio.isEmpty() ? t.uuid : t.folio, e.Detail());
            diario.MarcaRechazado(t.uuid, e.Detail());
            diario.GuardaAviso(texto);
            ++r.rechazados;
            r.avisos.append(texto);
            try {
                BitacoraStore::Escribe(db, t.usuario.left(60), texto.left(250));
            } catch (const DbError&) {
            }
        }
    }
    EnviaBitacora(db, diario, r);
    return r;
}

} // namespace EnvioDiario
