/*
 * Runs the sale's SQL statements on a DbConnection with bound parameters. GuardaTicket wraps
 * GuardaTicketUnaVez in RunTransaction: it settles the shift, looks for a ticket stored by a lost
 * earlier run (by uuid or by idSinConfirmar), then inserts a new head and charge or reconciles
 * stored lines with the screen's, and finally inserts new lines and discounts their stock.
 * Payments go through RegistraPago, which locks the ticket row, skips paid tickets and stored
 * payment uuids, moves the ticket to the shift in use and writes the payment.
 */
#include "sales/VentasStore.h"

#include "data/ArticuloSearch.h"
#include "data/TurnosStore.h"
#include "db/DbConnection.h"
#include "db/RunTransaction.h"
#include "db/SqlValue.h"

#include <QHash>
#include <QSet>

namespace VentasStore {

// Reads only the highest id_ticket: with 41 the highest it returns 42, and with no rows at all 1.
qint64 CreaTicket(DbConnection& db)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_ticket from ticket order by id_ticket DESC LIMIT 1"));
    qint64 next = rs.Eof() ? 1 : rs.Fields(QStringLiteral("id_ticket")).ToInt64() + 1;
    rs.CloseRecordset();
    return next;
}

DbResultSet ObtieneHorariosPrecios(DbConnection& db)
{
    return db.Execute(QStringLiteral("SELECT * FROM horarios order by horario ASC"));
}

// The band is bound as the CASE operand: 2, 3 and 4 pick preciomatutino, preciovespertino and
// precionocturno; any other value, 1 included, picks preciopublico.
DbResultSet ChecaCodigoArticulo(DbConnection& db, int band, const QString& codeBar)
{
    // The code as it is, not a pattern: "%" or "_" typed or scanned must not sell some other
    // article. Blanks a scanner or a paste leaves around it are not part of it.
    const QString codigo = codeBar.trimmed();
    if (codigo.isEmpty())
        return {}; // an article saved without a code is not sold by a blank scan
    // The band picks the price column inside the statement: one whole statement for the four.
    return db.Execute(QStringLiteral("SELECT articulo, CASE ? WHEN 2 THEN preciomatutino WHEN 3 THEN preciovespertino "
                                     "WHEN 4 THEN precionocturno ELSE preciopublico END as Precio, id_articulo, "
                                     "existencia from articulos where codigo = ? order by articulo ASC"),
                      {band, codigo});
}

QVector<ArticuloEncontrado> Busquita(DbConnection& db, int band, const QString& text)
{
    QVector<ArticuloEncontrado> out;
    // Each match ArticuloSearch::Busca gives, at most 20, becomes one ArticuloEncontrado priced
    // with Precio(band), in the order Busca returns them.
    for (const ArticuloSearch::Articulo& a : ArticuloSearch::Busca(db, text, 20))
        out.append({a.articulo, a.Precio(band), a.idArticulo, a.existencia, a.codigo, a.seccion});
    return out;
}

std::optional<QString> SeccionDelArticulo(DbConnection& db, qint64 idArticulo)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT s.seccionarticulos FROM articulos a INNER JOIN seccionarticulos "
                                               "s ON a.seccion = s.id_seccionarticulos WHERE a.id_articulo = ?"),
                                {idArticulo});
    // Eof covers both an unknown article and one whose seccion matches no section row, since the
    // join is inner.
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(0).ToString().trimmed();
}

std::optional<QString> ChecaLaSeccion(DbConnection& db, const QString& idSeccion)
{
    // A blank id returns nullopt without a query; otherwise the trimmed id is bound, so " 7" looks
    // up "7".
    if (idSeccion.trimmed().isEmpty())
        return std::nullopt;
    DbResultSet rs =
        db.Execute(QStringLiteral("SELECT seccionarticulos from seccionarticulos where id_seccionarticulos = ?"),
                   {idSeccion.trimmed()});
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(QStringLiteral("seccionarticulos")).ToString();
}

namespace {

// Turns an empty text into SQL NULL, so uuid and folio columns hold NULL rather than an empty
// string; the uuid IS NOT NULL filter in GuardaTicketUnaVez relies on that.
SqlValue OrNull(const QString& text)
{
    return text.isEmpty() ? SqlValue() : SqlValue(text);
}

} // namespace

qint64 TicketPorUuid(DbConnection& db, const QString& uuid)
{
    if (uuid.isEmpty())
        return 0;
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_ticket FROM ticket WHERE uuid = ?"), {uuid});
    return rs.Eof() ? 0 : rs.Fields(0).ToInt64();
}

qint64 AgregaTicket(DbConnection& db, const QDate& fechaAfecta, qint64 idTurno, const QString& usuario,
                    const QString& uuid, const QString& folio)
{
    DbResultSet rs = db.Execute(
        QStringLiteral("insert INTO ticket(fechaAfecta, id_turno, id_usuario, uuid, folio) values (?, ?, ?, ?, ?)"),
        {fechaAfecta, idTurno, usuario, OrNull(uuid), OrNull(folio)});
    return rs.InsertId() ? rs.InsertId() : db.LastInsertId();
}

// The ticket's charge row: account and concept both ARTICULOS, cargo the total;
// ActualizaCargoArticulos later rewrites this same row.
void AgregaVenta(DbConnection& db, qint64 idTicket, double total)
{
    db.Execute(QStringLiteral("insert INTO ticket_detalle(cuenta, id_ticket, concepto, cargo) values ('ARTICULOS', "
                              "?, 'ARTICULOS', ?)"),
               {idTicket, total});
}

void ActualizaCargoArticulos(DbConnection& db, qint64 idTicket, double total)
{
    db.Execute(QStringLiteral("update ticket_detalle set cargo = ? where id_ticket = ? and cuenta = 'ARTICULOS'"),
               {total, idTicket});
}

// Lines are inserted with status 1, the value every live-line query filters on; status 0 marks a
// cancelled line.
qint64 AgregaDetalleVenta(DbConnection& db, qint64 idTicket, const LineaVenta& linea, const QString& usuario)
{
    DbResultSet rs =
        db.Execute(QStringLiteral("INSERT INTO venta(id_articulo, precio, cantidad, id_ticket, status, "
                                  "usuario, uuid) values (?, ?, ?, ?, '1', ?, ?)"),
                   {linea.idArticulo, linea.precio, linea.cantidad, idTicket, usuario, OrNull(linea.uuid)});
    return rs.InsertId() ? rs.InsertId() : db.LastInsertId();
}

// Callers pass a difference: a cancelled line of 3 is passed as -3 and adds 3 back.
void DescuentaExistenciaArticulo(DbConnection& db, qint64 idArticulo, double cantidad)
{
    // Relative, so two lines of one article and two tills add up; a missing stock counts as 0.
    db.Execute(QStringLiteral("update articulos set existencia = COALESCE(existencia, 0) - ? where id_articulo = ?"),
               {cantidad, idArticulo});
}

namespace {

// A line stored by an earlier "Pagar" whose payment was then cancelled.
struct LineaGuardada {
    qint64 idArticulo;
    double precio;
    double cantidad;
};

// Keyed by id_venta and limited to live lines; FOR UPDATE locks them for the rest of the caller's
// transaction, so another till cannot change them meanwhile.
QHash<qint64, LineaGuardada> LineasGuardadas(DbConnection& db, qint64 idTicket)
{
    QHash<qint64, LineaGuardada> out;
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_venta, id_articulo, precio, cantidad FROM venta WHERE "
                                               "id_ticket = ? AND status = 1 FOR UPDATE"),
                                {idTicket});
    for (; !rs.Eof(); rs.MoveNext()) {
        out.insert(rs.Fields(0).ToInt64(), {rs.Fields(1).ToInt64(), rs.Fields(2).ToDouble(), rs.Fields(3).ToDouble()});
    }
    return out;
}

// Inside the caller's transaction: the shift to store in.
TurnoUsado TurnoParaGuardar(DbConnection& db, qint64 idTurno, const QDateTime& ahora)
{
    // A still-open shift is kept with cambio and nuevo false; otherwise UneOAbreTurno joins or
    // opens the current one and nuevo reports which happened.
    if (TurnosStore::SigueAbierto(db, idTurno))
        return {idTurno, false, false};
    const TurnosStore::TurnoAbierto abierto = TurnosStore::UneOAbreTurno(db, ahora);
    return {abierto.idTurno, true, abierto.nuevo};
}

// A stored ticket belongs to the shift it is paid or stored in again.
void MueveAlTurno(DbConnection& db, qint64 idTicket, qint64 idTurno)
{
    db.Execute(QStringLiteral("update ticket set id_turno = ? where id_ticket = ? and id_turno <> ?"),
               {idTurno, idTicket, idTurno});
}

// The lines of the head a lost COMMIT may have stored, in the order they were inserted; nullopt
// when it was not stored.
std::optional<QVector<qint64>> LineasSinConfirmar(DbConnection& db, qint64 idTicket, const QString& usuario)
{
    // Locking the head with FOR UPDATE and requiring the same user means a head number left from
    // another user's ticket is never adopted.
    DbResultSet head =
        db.Execute(QStringLiteral("SELECT id_ticket FROM ticket WHERE id_ticket = ? AND id_usuario = ? FOR UPDATE"),
                   {idTicket, usuario});
    if (head.Eof())
        return std::nullopt;
    QVector<qint64> ids;
    // id_venta grows with each insert, so ordering by it gives the order the lost save inserted
    // the lines.
    DbResultSet rs = db.Execute(
        QStringLiteral("SELECT id_venta FROM venta WHERE id_ticket = ? AND status = 1 ORDER BY id_venta"), {idTicket});
    for (; !rs.Eof(); rs.MoveNext())
        ids.append(rs.Fields(0).ToInt64());
    return ids;
}

// One attempt; GuardaTicket runs it again when another till was in its way.
TicketGuardado GuardaTicketUnaVez(DbConnection& db, const TicketAGuardar& ticket, qint64* idInsertado)
{
    TicketAGuardar t = ticket;
    TicketGuardado out;
    out.turno = TurnoParaGuardar(db, t.idTurno, t.ahora);
    if (t.idTicket == 0 && !t.uuid.isEmpty()) {
        // Stored by an earlier run whose answer was lost: its lines are known by their own ids.
        DbResultSet head = db.Execute(QStringLiteral("SELECT id_ticket FROM ticket WHERE uuid = ?"), {t.uuid});
        if (!head.Eof()) {
            t.idTicket = head.Fields(0).ToInt64();
            QHash<QString, qint64> porUuid;
            DbResultSet rs = db.Execute(QStringLiteral("SELECT id_venta, uuid FROM venta WHERE id_ticket = ? AND "
                                                       "status = 1 AND uuid IS NOT NULL"),
                                        {t.idTicket});
            for (; !rs.Eof(); rs.MoveNext())
                porUuid.insert(rs.Fields(1).ToString(), rs.Fields(0).ToInt64());
            // Only lines still without an id and with a uuid are matched; a uuid the server does
            // not have gives 0, so that line is inserted below.
            for (LineaVenta& l : t.lineas) {
                if (l.idVenta == 0 && !l.uuid.isEmpty())
                    l.idVenta = porUuid.value(l.uuid, 0);
            }
        }
    }
    // Tried only when the uuid lookup found nothing, since t.idTicket is then still 0.
    if (t.idTicket == 0 && t.idSinConfirmar != 0) {
        if (const auto ids = LineasSinConfirmar(db, t.idSinConfirmar, t.usuario)) {
            // Stored after all: its new lines are this screen's, inserted in this order.
            t.idTicket = t.idSinConfirmar;
            // k walks the stored ids in order: with lines A, B, C all at 0 and ids {31, 32}, A
            // gets 31, B gets 32, and C stays 0 and is inserted.
            int k = 0;
            for (LineaVenta& l : t.lineas) {
                if (l.idVenta == 0 && k < ids->size())
                    l.idVenta = (*ids)[k++];
            }
        }
    }
    out.idTicket = t.idTicket;
    // A fresh head gets its ARTICULOS charge row here; a stored one has that row's cargo rewritten
    // to the total instead.
    if (out.idTicket == 0) {
        out.idTicket = AgregaTicket(db, t.fechaAfecta, out.turno.idTurno, t.usuario, t.uuid, t.folio);
        if (idInsertado)
            *idInsertado = out.idTicket;
        AgregaVenta(db, out.idTicket, t.total);
    } else {
        MueveAlTurno(db, out.idTicket, out.turno.idTurno);
        ActualizaCargoArticulos(db, out.idTicket, t.total);
        // The stored live lines are read and locked after the charge update; screen lines are
        // matched to them by idVenta.
        const QHash<qint64, LineaGuardada> stored = LineasGuardadas(db, out.idTicket);
        QSet<qint64> shown;
        for (const LineaVenta& l : t.lineas) {
            if (l.idVenta == 0)
                continue;
            shown.insert(l.idVenta);
            auto it = stored.find(l.idVenta);
            // An idVenta with no live stored line is neither updated nor cancelled here, and the
            // insert loop below keeps its id as it is.
            if (it == stored.end())
                continue;
            if (it->precio != l.precio || it->cantidad != l.cantidad) {
                db.Execute(QStringLiteral("update venta set precio = ?, cantidad = ? where id_venta = ?"),
                           {l.precio, l.cantidad, l.idVenta});
                // Stock moves by the difference only: stored 2 and shown 5 discounts 3; shown 1
                // passes -1 and gives 1 back. A price-only change updates the row and leaves stock
                // alone.
                if (it->cantidad != l.cantidad)
                    DescuentaExistenciaArticulo(db, it->idArticulo, l.cantidad - it->cantidad);
            }
        }
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            if (shown.contains(it.key()))
                continue;
            // Taken off the screen: the line is cancelled and its stock comes back.
            db.Execute(QStringLiteral("update venta set status = 0 where id_venta = ?"), {it.key()});
            DescuentaExistenciaArticulo(db, it->idArticulo, -it->cantidad);
        }
    }
    // idsVenta gets one id per screen line in screen order: the known id, or the one just
    // inserted.
    for (const LineaVenta& l : t.lineas)
        out.idsVenta.append(l.idVenta == 0 ? AgregaDetalleVenta(db, out.idTicket, l, t.usuario) : l.idVenta);
    // Runs after all inserts; it tests t.lineas, whose idVenta is still 0 for the lines inserted
    // just above.
    for (const LineaVenta& l : t.lineas) {
        if (l.idVenta == 0)
            DescuentaExistenciaArticulo(db, l.idArticulo, l.cantidad);
    }
    return out;
}

// The payment's transaction around `inserta`, which writes the payment row.
template <typename Inserta>
PagoRegistrado RegistraPago(DbConnection& db, const PagoARegistrar& p, const QString& uuid, Inserta&& inserta)
{
    // The checks and the writes share one transaction, so the FOR UPDATE lock on the ticket row
    // holds until the payment is written.
    return RunTransaction(db, [&] {
        PagoRegistrado out;
        DbResultSet rs =
            db.Execute(QStringLiteral("SELECT pagada FROM ticket WHERE id_ticket = ? FOR UPDATE"), {p.idTicket});
        // A ticket with pagada = 1 returns yaEstaba without touching the shift or any row; a
        // missing ticket row does not stop here.
        if (!rs.Eof() && rs.Fields(0).ToInt64() == 1) {
            out.yaEstaba = true;
            return out;
        }
        // A payment uuid already present on any ticket_detalle row means an earlier run stored it,
        // so nothing is written again.
        if (!uuid.isEmpty() &&
            !db.Execute(QStringLiteral("SELECT id_detalle FROM ticket_detalle WHERE uuid = ?"), {uuid}).Eof()) {
            out.yaEstaba = true;
            return out;
        }
        out.turno = TurnoParaGuardar(db, p.idTurno, p.ahora);
        MueveAlTurno(db, p.idTicket, out.turno.idTurno);
        // The payment row and the pagada flag are written last, once the ticket is in the shift in
        // use.
        inserta();
        return out;
    });
}

} // namespace

// idInsertado is written inside the transaction as soon as the head is inserted, so the caller has
// it even when the commit's answer is lost.
TicketGuardado GuardaTicket(DbConnection& db, const TicketAGuardar& t, qint64* idInsertado)
{
    return RunTransaction(db, [&] { return GuardaTicketUnaVez(db, t, idInsertado); });
}

PagoRegistrado RegistraPagoEfectivo(DbConnection& db, const PagoARegistrar& p, double amount, const QString& uuid)
{
    return RegistraPago(db, p, uuid, [&] {
        db.Execute(QStringLiteral("insert INTO ticket_detalle(id_ticket, cuenta, concepto, abono, uuid) values (?, "
                                  "'EFECTIVO', 'PAGO EN EFECTIVO', ?, ?)"),
                   {p.idTicket, amount, OrNull(uuid)});
        db.Execute(QStringLiteral("update ticket set pagada = '1' where id_ticket = ?"), {p.idTicket});
    });
}

PagoRegistrado RegistraPagoTarjeta(DbConnection& db, const PagoARegistrar& p, const QString& comisionText,
                                   double amount, const QString& uuid)
{
    return RegistraPago(db, p, uuid, [&] {
        db.Execute(QStringLiteral("insert INTO ticket_detalle(id_ticket, cuenta, concepto, abono, uuid) values (?, "
                                  "'TARJETA', ?, ?, ?)"),
                   {p.idTicket, QStringLiteral("PAGO CON TARJETA COMISION DE: ") + comisionText, amount, OrNull(uuid)});
        db.Execute(QStringLiteral("update ticket set pagada = 1 where id_ticket = ?"), {p.idTicket});
    });
}

Anulacion AnulaTicket(DbConnection& db, qint64 idTicket)
{
    return RunTransaction(db, [&] {
        DbResultSet rs =
            db.Execute(QStringLiteral("SELECT pagada FROM ticket WHERE id_ticket = ? FOR UPDATE"), {idTicket});
        // A paid ticket is reported and left as it is; an unknown id finds no lines, updates no
        // row and still reports Anulado.
        if (!rs.Eof() && rs.Fields(0).ToInt64() == 1)
            return Anulacion::YaPagado;
        // Run again after a lost answer it finds no live line left: nothing is given back twice.
        const QHash<qint64, LineaGuardada> vivas = LineasGuardadas(db, idTicket);
        for (auto it = vivas.begin(); it != vivas.end(); ++it) {
            db.Execute(QStringLiteral("update venta set status = 0 where id_venta = ?"), {it.key()});
            DescuentaExistenciaArticulo(db, it->idArticulo, -it->cantidad);
        }
        ActualizaCargoArticulos(db, idTicket, 0);
        return Anulacion::Anulado;
    });
}

// The LEFT JOIN keeps a line whose article row is gone; ordering by id_venta gives the order the
// lines were stored.
QVector<LineaGuardadaTicket> LineasDelTicket(DbConnection& db, qint64 idTicket)
{
    QVector<LineaGuardadaTicket> out;
    DbResultSet rs = db.Execute(
        QStringLiteral("SELECT v.id_venta, v.id_articulo, v.precio, v.cantidad, a.articulo, a.existencia, v.uuid FROM "
                       "venta v "
                       "LEFT JOIN articulos a ON a.id_articulo = v.id_articulo WHERE v.id_ticket = ? AND v.status = 1 "
                       "ORDER BY v.id_venta"),
        {idTicket});
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaGuardadaTicket l;
        l.linea = LineaVenta(rs.Fields(0).ToInt64(), rs.Fields(1).ToInt64(), rs.Fields(2).ToDouble(),
                             rs.Fields(3).ToDouble(), rs.Fields(4).ToString());
        l.existencia = rs.Fields(5).ToDouble();
        l.linea.uuid = rs.Fields(6).ToString();
        out.append(l);
    }
    return out;
}

// The subquery picks the shift closed last (latest fechacierre, then highest id_turno). EXISTS
// drops tickets with no live line, so one voided by AnulaTicket is not offered again; of the rest
// the lowest id_ticket is returned.
qint64 TicketSinCobrar(DbConnection& db, qint64 idTurno, const QString& usuario)
{
    DbResultSet rs = db.Execute(
        QStringLiteral("SELECT t.id_ticket FROM ticket t WHERE (t.id_turno = ? OR t.id_turno = (SELECT id_turno FROM "
                       "turnos WHERE abierto = 0 ORDER BY fechacierre DESC, id_turno DESC LIMIT 1)) AND t.id_usuario = "
                       "? AND t.pagada = 0 AND EXISTS (SELECT 1 FROM venta v WHERE v.id_ticket = t.id_ticket AND "
                       "v.status = 1) ORDER BY t.id_ticket LIMIT 1"),
        {idTurno, usuario});
    return rs.Eof() ? 0 : rs.Fields(0).ToInt64();
}

std::optional<TicketPagado> UltimoTicketPagado(DbConnection& db, const QString& usuario)
{
    DbResultSet head = db.Execute(QStringLiteral("SELECT id_ticket, fecha, id_usuario FROM ticket WHERE id_usuario = ? "
                                                 "AND pagada = 1 ORDER BY id_ticket DESC LIMIT 1"),
                                  {usuario});
    if (head.Eof())
        return std::nullopt;
    TicketPagado t;
    t.idTicket = head.Fields(0).ToInt64();
    t.fecha = head.Fields(1).ToDateTime();
    t.usuario = head.Fields(2).ToString();
    for (const LineaGuardadaTicket& l : LineasDelTicket(db, t.idTicket))
        t.lineas.append(l.linea);
    DbResultSet cuenta =
        db.Execute(QStringLiteral("SELECT cuenta, cargo, abono FROM ticket_detalle WHERE id_ticket = ? "
                                  "ORDER BY id_detalle"),
                   {t.idTicket});
    // Rows come in id_detalle order, so with several EFECTIVO or TARJETA rows the last one's
    // account and abono are kept; other accounts are ignored.
    for (; !cuenta.Eof(); cuenta.MoveNext()) {
        const QString c = cuenta.Fields(0).ToString();
        if (c == QLatin1String("ARTICULOS")) {
            t.cargo = cuenta.Fields(1).ToDouble();
        } else if (c == QLatin1String("EFECTIVO") || c == QLatin1String("TARJETA")) {
            t.cuenta = c;
            t.abono = cuenta.Fields(2).ToDouble();
        }
    }
    return t;
}

// Keeps only rows with a positive abono, the payments; the ARTICULOS charge row is written with a
// cargo and no abono.
DbResultSet PonePagosEnGrid(DbConnection& db, qint64 idTicket)
{
    return db.Execute(QStringLiteral("select fecha, cuenta, concepto, abono, id_ticket from ticket_detalle where "
                                     "id_ticket = ? and abono > 0 order by fecha"),
                      {idTicket});
}

} // namespace VentasStore
