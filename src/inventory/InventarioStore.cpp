/*
 * Runs the inventory's SQL through DbConnection: the pickers' article list, the next receipt and
 * requisition numbers, the warehouse and section lists, the two stock-moving saves and the stock
 * listings. Each save runs inside RunTransaction and first locks its articles through
 * BloqueaArticulos, so its checks and updates work on rows no other save can change until commit.
 * The listings fill a RenglonesExistencia through AgregaRenglones. The section and whole-catalogue
 * listings read in keyset pages inside one transaction through LeePorPaginas, while BuscaArticulos
 * takes twenty rows in one query.
 */
#include "inventory/InventarioStore.h"

#include "data/ArticuloSearch.h"
#include "db/DbConnection.h"
#include "db/LeadingNumber.h"
#include "db/RunTransaction.h"
#include "inventory/cantidades.h"

#include <QMap>
#include <limits>

namespace InventarioStore {

QVector<ArticuloBodega> ArticulosDeBodega(DbConnection& db, const QString& texto, int limite)
{
    QVector<ArticuloBodega> out;
    // Prices and stock arrive as text and go through LeadingNumber; an empty stock text is left as
    // nullopt rather than converted, so it stays distinct from a zero stock.
    for (const ArticuloSearch::Articulo& a : ArticuloSearch::Busca(db, texto, limite)) {
        ArticuloBodega b;
        b.idArticulo = a.idArticulo;
        b.articulo = a.articulo;
        b.precio = LeadingNumber(a.preciopublico);
        if (!a.almacengeneral.isEmpty())
            b.existencia = LeadingNumber(a.almacengeneral);
        out.append(b);
    }
    return out;
}

qint64 CreaConsecutivoEntrada(DbConnection& db)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_entrada from entradas order by id_entrada DESC LIMIT 1"));
    // Eof means an empty table and gives 1; otherwise it is the highest id plus one, so 41 gives
    // 42.
    return rs.Eof() ? 1 : rs.Fields(0).ToInt64() + 1;
}

qint64 CreaConsecutivoRequisicion(DbConnection& db)
{
    DbResultSet rs = db.Execute(
        QStringLiteral("SELECT id_requisicion from requisicion_detalle order by id_requisicion DESC LIMIT 1"));
    return rs.Eof() ? 1 : rs.Fields(0).ToInt64() + 1;
}

QVector<Almacen> BuscaAlmacen(DbConnection& db)
{
    DbResultSet rs = db.Execute(QStringLiteral("select * from almacenes where eliminado = 1 order by almacen"));
    QVector<Almacen> out;
    for (; !rs.Eof(); rs.MoveNext()) {
        out.append({rs.Fields(QStringLiteral("id_almacen")).ToInt64(), rs.Fields(QStringLiteral("almacen")).ToString(),
                    rs.Fields(QStringLiteral("eliminado")).ToInt64()});
    }
    return out;
}

// The article name doubles as what(), so a catch of plain std::runtime_error still shows which
// article failed.
LineaRechazada::LineaRechazada(Motivo m, QString a, double e, double p)
    : std::runtime_error(a.toStdString()), motivo(m), articulo(std::move(a)), existencia(e), pedido(p)
{
}

namespace {

struct ArticuloBloqueado {
    QString articulo;
    double almacengeneral = 0;
};

// Reads and locks the articles of a save, in id order so that two saves over the same articles
// wait for each other instead of deadlocking. An article deleted meanwhile stops the save.
template <class Linea> QMap<qint64, ArticuloBloqueado> BloqueaArticulos(DbConnection& db, const QVector<Linea>& lineas)
{
    // The QMap drops duplicate ids and sorts the rest in ascending order, which gives the lock
    // order. For a repeated id the name of the last line wins; that name is used only in the
    // NoExiste message.
    QMap<qint64, QString> nombres;
    for (const Linea& l : lineas)
        nombres.insert(l.idArticulo, l.articulo);
    QMap<qint64, ArticuloBloqueado> out;
    for (auto it = nombres.cbegin(); it != nombres.cend(); ++it) {
        // FOR UPDATE keeps each row locked until the surrounding transaction ends, so the stock
        // read here is still the stock when the updates run.
        DbResultSet rs = db.Execute(
            QStringLiteral("SELECT articulo, almacengeneral FROM articulos WHERE id_articulo = ? FOR UPDATE"),
            {it.key()});
        if (rs.Eof())
            throw LineaRechazada(LineaRechazada::Motivo::NoExiste, it.value(), 0, 0);
        out.insert(it.key(), {rs.Fields(0).ToString(), rs.Fields(1).ToDouble()});
    }
    return out;
}

void GuardaEntradaUnaVez(DbConnection& db, const QVector<LineaEntrada>& lineas, const QString& usuario)
{
    // A receipt does not need the locked stock. The call is made for the locks and to refuse lines
    // whose article is gone before anything is inserted.
    BloqueaArticulos(db, lineas);
    for (const LineaEntrada& l : lineas) {
        db.Execute(QStringLiteral("insert INTO entradas(id_articulo, costo, cantidad, usuario)  values (?, ?, ?, ?)"),
                   {l.idArticulo, l.costo, l.cantidad, usuario});
    }
    for (const LineaEntrada& l : lineas) {
        // COALESCE treats a NULL stock as 0, so a first receipt sets the quantity instead of
        // leaving NULL.
        db.Execute(QStringLiteral("update articulos set almacengeneral = COALESCE(almacengeneral, 0) + ? where "
                                  "id_articulo = ?"),
                   {l.cantidad, l.idArticulo});
    }
}

void GuardaRequisicionUnaVez(DbConnection& db, const QVector<LineaRequisicion>& lineas, qint64 idAlmacen)
{
    const QMap<qint64, ArticuloBloqueado> bodega = BloqueaArticulos(db, lineas);
    // Quantities are summed per article before the check, so two lines of 3 and 4 are tested as 7
    // against the locked stock, not each on its own.
    QMap<qint64, double> pedido;
    for (const LineaRequisicion& l : lineas)
        pedido[l.idArticulo] += l.cantidad;
    // Every line is checked before any statement writes, so a refusal throws with nothing inserted
    // in this attempt.
    for (const LineaRequisicion& l : lineas) {
        const ArticuloBloqueado& a = bodega[l.idArticulo];
        if (!AlcanzaExistencia(a.almacengeneral, pedido[l.idArticulo]))
            throw LineaRechazada(LineaRechazada::Motivo::SinExistencia, a.articulo, a.almacengeneral,
                                 pedido[l.idArticulo]);
    }
    for (const LineaRequisicion& l : lineas) {
        db.Execute(QStringLiteral("insert INTO requisicion_detalle (id_articulo, cantidad, id_almacen)  values (?, ?, "
                                  "?)"),
                   {l.idArticulo, l.cantidad, idAlmacen});
    }
    // The warehouse stock goes down and the store stock goes up by the same quantity, line by
    // line, so a repeated article is moved once per line.
    for (const LineaRequisicion& l : lineas) {
        db.Execute(QStringLiteral("update articulos set almacengeneral = COALESCE(almacengeneral, 0) - ? where "
                                  "id_articulo = ?"),
                   {l.cantidad, l.idArticulo});
    }
    for (const LineaRequisicion& l : lineas) {
        db.Execute(
            QStringLiteral("update articulos set existencia = COALESCE(existencia, 0) + ? where id_articulo = ?"),
            {l.cantidad, l.idArticulo});
    }
}

} // namespace

// Run again from the start when another till was in the way: the stock is read afresh each time.
void GuardaEntrada(DbConnection& db, const QVector<LineaEntrada>& lineas, const QString& usuario)
{
    RunTransaction(db, [&] { GuardaEntradaUnaVez(db, lineas, usuario); });
}

void GuardaRequisicion(DbConnection& db, const QVector<LineaRequisicion>& lineas, qint64 idAlmacen)
{
    RunTransaction(db, [&] { GuardaRequisicionUnaVez(db, lineas, idAlmacen); });
}

QVector<Seccion> BuscaSeccionArticulos(DbConnection& db)
{
    DbResultSet rs = db.Execute(QStringLiteral("select * from seccionarticulos order by id_seccionarticulos"));
    QVector<Seccion> out;
    for (; !rs.Eof(); rs.MoveNext()) {
        out.append({rs.Fields(QStringLiteral("id_seccionarticulos")).ToInt64(),
                    rs.Fields(QStringLiteral("seccionarticulos")).ToString()});
    }
    return out;
}

namespace {

// Expects the columns in the order id, name, stock. A NULL stock becomes nullopt, which the rows
// keep as a missing value.
void AgregaRenglones(RenglonesExistencia& out, DbResultSet& rs)
{
    for (; !rs.Eof(); rs.MoveNext()) {
        const DbField existencia = rs.Fields(2);
        out.Agrega(rs.Fields(0).ToInt64(), rs.Fields(1).ToString(),
                   existencia.IsNull() ? std::nullopt : std::optional<double>(existencia.ToDouble()));
    }
}

// `pagina` runs one page: the last (name, id) read and the page size.
// Rows of a whole listing are read a page at a time after the last row read (name, then id), so
// the client never holds a million rows twice: once as the server's answer, once as the list.
template <class Pagina> RenglonesExistencia LeePorPaginas(DbConnection& db, int porPagina, Pagina pagina)
{
    // One snapshot for every page: a sale made while the list loads is in all pages or in none.
    return RunTransaction(db, [&] {
        RenglonesExistencia out;
        QString ultimoNombre;
        // Before the first page the key is the lowest possible: a default QString and the smallest
        // qint64.
        qint64 ultimoId = std::numeric_limits<qint64>::min();
        for (;;) {
            DbResultSet rs = pagina(ultimoNombre, ultimoId, porPagina);
            const int n = rs.RecordCount();
            if (n == 0)
                break;
            // Reserves room for this page's rows on top of those already held; the name buffer
            // grows as names are appended.
            out.Reserva(out.Cuantos() + n, 0);
            // The last row's name and id are read before the walk, because AgregaRenglones leaves
            // the result set at its end; MoveFirst then rewinds for the walk.
            rs.MoveLast();
            ultimoNombre = rs.Fields(1).ToString();
            ultimoId = rs.Fields(0).ToInt64();
            rs.MoveFirst();
            AgregaRenglones(out, rs);
            // A short page is the last one and saves a further query. With 50000 per page, 120000
            // rows take pages of 50000, 50000 and 20000, while exactly 100000 rows end on a third
            // query that comes back empty.
            if (n < porPagina)
                break;
        }
        // Releases the slack left by the per-page reservations once the count is final.
        out.Ajusta();
        return out;
    });
}

} // namespace

// The listings name no section column, so they read articulos alone: a left join on the
// section's key neither adds nor drops an article.
RenglonesExistencia BuscaArticulos(DbConnection& db, Existencia columna)
{
    // The two statements differ only in which stock column they read; with a fixed limit of
    // twenty, one query answers without paging.
    DbResultSet rs =
        columna == Existencia::Tienda
            ? db.Execute(QStringLiteral("select id_articulo, articulo AS Articulo, existencia AS Existencias from "
                                        "articulos order by articulo, id_articulo limit 20"))
            : db.Execute(QStringLiteral("select id_articulo, articulo AS Articulo, almacengeneral AS Existencias from "
                                        "articulos order by articulo, id_articulo LIMIT 20"));
    RenglonesExistencia out;
    AgregaRenglones(out, rs);
    return out;
}

RenglonesExistencia Busquita(DbConnection& db, Existencia columna, qint64 idSeccion, int porPagina)
{
    // qMax keeps the page size at least 1. With a limit of 0 the first page would be empty and the
    // listing would end with no rows.
    return LeePorPaginas(db, qMax(1, porPagina), [&](const QString& nombre, qint64 id, int n) {
        // The key condition follows the ORDER BY on (articulo, id_articulo), so each page
        // continues right after the previous page's last row even when names repeat.
        return columna == Existencia::Tienda
                   ? db.Execute(QStringLiteral("select id_articulo, articulo AS Articulo, existencia AS Existencias "
                                               "from articulos where seccion = ? and (articulo > ? or (articulo = ? "
                                               "and id_articulo > ?)) order by articulo, id_articulo limit ?"),
                                {idSeccion, nombre, nombre, id, n})
                   : db.Execute(QStringLiteral("select id_articulo, articulo AS Articulo, almacengeneral AS "
                                               "Existencias from articulos where seccion = ? and (articulo > ? or "
                                               "(articulo = ? and id_articulo > ?)) order by articulo, id_articulo "
                                               "limit ?"),
                                {idSeccion, nombre, nombre, id, n});
    });
}

RenglonesExistencia BuscaTodosLosArticulos(DbConnection& db, Existencia columna, int porPagina)
{
    // Uses the same keyset paging as Busquita without the section filter, so its parameters start
    // at the name.
    return LeePorPaginas(db, qMax(1, porPagina), [&](const QString& nombre, qint64 id, int n) {
        return columna == Existencia::Tienda
                   ? db.Execute(QStringLiteral("select id_articulo, articulo AS Articulo, existencia AS Existencias "
                                               "from articulos where articulo > ? or (articulo = ? and id_articulo > "
                                               "?) order by articulo, id_articulo limit ?"),
                                {nombre, nombre, id, n})
                   : db.Execute(QStringLiteral("select id_articulo, articulo AS Articulo, almacengeneral AS "
                                               "Existencias from articulos where articulo > ? or (articulo = ? and "
                                               "id_articulo > ?) order by articulo, id_articulo limit ?"),
                                {nombre, nombre, id, n});
    });
}

} // namespace InventarioStore
