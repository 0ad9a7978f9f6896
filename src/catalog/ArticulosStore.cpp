/*
 * Reads and writes the articulos table for the catalogue screens. Prices travel as cents in
 * std::optional: PrecioDeCampo and PrecioDeTexto turn the server's decimal text into cents, and
 * Precio turns cents back into decimal text, with nullopt standing for NULL both ways. Each save
 * runs inside RunTransaction, where OtroConElCodigo locks any other article holding the same code,
 * so the code check and the write belong to one transaction. Deletion removes the row and queues
 * marker "3" in ecomando in that same way.
 */
#include "catalog/ArticulosStore.h"

#include "base/Centavos.h"
#include "catalog/precios.h"
#include "db/DbConnection.h"
#include "db/RunTransaction.h"

#include <algorithm>

namespace {

// A NULL column gives nullopt; any other value is read as text and handed to CentavosDeTexto.
std::optional<qint64> PrecioDeCampo(const DbField& f)
{
    if (f.IsNull())
        return std::nullopt;
    return CentavosDeTexto(f.ToString());
}

// The search hands prices over as the server's text, "" for null.
std::optional<qint64> PrecioDeTexto(const QString& texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    return CentavosDeTexto(texto);
}

SqlValue Precio(const std::optional<qint64>& centavos)
{
    if (!centavos)
        return SqlValue();
    // Decimal text, so the DECIMAL column gets exactly the cents typed.
    return TextoCentavos(*centavos);
}

// A section id is bound as a number; nullopt becomes the empty SqlValue, as Precio and Minimo also
// use for NULL.
SqlValue Seccion(const std::optional<qint64>& seccion)
{
    return seccion ? SqlValue(*seccion) : SqlValue();
}

// For example, a minimum of 2.5 is bound as "2.500".
SqlValue Minimo(const std::optional<double>& minimo)
{
    // The column's three decimals as text, so the DECIMAL gets exactly what was typed.
    return minimo ? SqlValue(QString::number(*minimo, 'f', 3)) : SqlValue();
}

// The name of another article holding this code, locking it (or the gap where it would go) until
// the save commits, so two managers cannot store one code twice.
std::optional<QString> OtroConElCodigo(DbConnection& db, const QString& codigo, qint64 id)
{
    // An empty code is never checked, so any number of articles may be stored without a code.
    if (codigo.isEmpty())
        return std::nullopt;
    // id_articulo <> ? leaves the article being edited out of the check (AgregaArticulo passes 0);
    // with several matches the lowest id is the one named.
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_articulo, articulo FROM articulos WHERE codigo = ? AND "
                                               "id_articulo <> ? ORDER BY id_articulo LIMIT 1 FOR UPDATE"),
                                {codigo, id});
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(QStringLiteral("articulo")).ToString();
}

} // namespace

namespace ArticulosStore {

// The sale screen's name search, a page at a time.
QVector<ArticuloCatalogo> PaginaCatalogo(DbConnection& db, const QString& texto, int limite,
                                         const std::optional<ArticuloSearch::Llave>& despuesDe)
{
    // Only the first page of an empty search takes this direct read; a later page or any text goes
    // through ArticuloSearch::Busca. A limite below 1 is raised to 1 for the LIMIT.
    if (!despuesDe && texto.trimmed().isEmpty()) {
        // The opening: the first page, only the columns the catalogue shows (the search reads
        // every column some screen lists, and turning each into text was a fifth of the opening).
        DbResultSet rs = db.Execute(
            QStringLiteral("SELECT a.id_articulo, a.articulo, a.preciopublico, a.preciovespertino, a.precionocturno, "
                           "s.seccionarticulos FROM articulos a LEFT JOIN seccionarticulos s ON "
                           "s.id_seccionarticulos = a.seccion ORDER BY a.articulo, a.id_articulo LIMIT ?"),
            {std::max(1, limite)});
        QVector<ArticuloCatalogo> rows;
        rows.reserve(rs.RecordCount());
        for (; !rs.Eof(); rs.MoveNext()) {
            ArticuloCatalogo a;
            a.id = rs.Fields(0).ToInt64();
            a.articulo = rs.Fields(1).ToString();
            a.precio = PrecioDeCampo(rs.Fields(2));
            a.vespertino = PrecioDeCampo(rs.Fields(3));
            a.nocturno = PrecioDeCampo(rs.Fields(4));
            a.seccion = rs.Fields(5).ToString();
            rows.append(std::move(a));
        }
        return rows;
    }
    // Busca returns prices as the server's text, so PrecioDeTexto maps "" to nullopt.
    const QVector<ArticuloSearch::Articulo> encontrados = ArticuloSearch::Busca(db, texto, limite, despuesDe);
    QVector<ArticuloCatalogo> rows;
    rows.reserve(encontrados.size());
    for (const ArticuloSearch::Articulo& e : encontrados) {
        ArticuloCatalogo a;
        a.id = e.idArticulo;
        a.articulo = e.articulo;
        a.precio = PrecioDeTexto(e.preciopublico);
        a.vespertino = PrecioDeTexto(e.preciovespertino);
        a.nocturno = PrecioDeTexto(e.precionocturno);
        a.seccion = e.nombreSeccion;
        rows.append(a);
    }
    return rows;
}

// nullopt when no article has the id; a NULL section or minimum leaves that field nullopt.
std::optional<Articulo> TraeArticulo(DbConnection& db, qint64 id)
{
    DbResultSet rs =
        db.Execute(QStringLiteral("SELECT id_articulo, codigo, articulo, preciopublico, preciovespertino, "
                                  "precionocturno, seccion, existenciaminima FROM articulos WHERE id_articulo = ?"),
                   {id});
    if (rs.Eof())
        return std::nullopt;
    Articulo a;
    a.id = rs.Fields(0).ToInt64();
    a.codigo = rs.Fields(1).ToString();
    a.articulo = rs.Fields(2).ToString();
    a.preciopublico = PrecioDeCampo(rs.Fields(3));
    a.preciovespertino = PrecioDeCampo(rs.Fields(4));
    a.precionocturno = PrecioDeCampo(rs.Fields(5));
    if (!rs.Fields(6).IsNull())
        a.seccion = rs.Fields(6).ToInt64();
    if (!rs.Fields(7).IsNull())
        a.existenciaminima = rs.Fields(7).ToDouble();
    rs.CloseRecordset();
    return a;
}

// The code check runs first, inside the same transaction, so its lock is held through the insert;
// a taken code returns CodigoOcupado with id 0 and the insert is not run. The new row gets comando
// "2".
ArticuloGuardado AgregaArticulo(DbConnection& db, const Articulo& a)
{
    return RunTransaction(db, [&]() -> ArticuloGuardado {
        if (std::optional<QString> otro = OtroConElCodigo(db, a.codigo, 0))
            return {ArticuloGuardado::CodigoOcupado, 0, *otro};
        DbResultSet rs = db.Execute(QStringLiteral("INSERT INTO articulos (codigo, articulo, preciopublico, "
                                                   "preciovespertino, precionocturno, seccion, existenciaminima, "
                                                   "comando) VALUES (?, ?, ?, ?, ?, ?, ?, '2')"),
                                    {a.codigo, a.articulo, Precio(a.preciopublico), Precio(a.preciovespertino),
                                     Precio(a.precionocturno), Seccion(a.seccion), Minimo(a.existenciaminima)});
        return {ArticuloGuardado::Guardado, rs.InsertId(), QString()};
    });
}

// The row is locked first, so an article deleted meanwhile gives NoExiste before its code is
// checked; the update then sets comando "1".
ArticuloGuardado ActualizaArticulo(DbConnection& db, const Articulo& a)
{
    return RunTransaction(db, [&]() -> ArticuloGuardado {
        DbResultSet found =
            db.Execute(QStringLiteral("SELECT id_articulo FROM articulos WHERE id_articulo = ? FOR UPDATE"), {a.id});
        if (found.Eof())
            return {ArticuloGuardado::NoExiste, a.id, QString()};
        found.CloseRecordset();
        if (std::optional<QString> otro = OtroConElCodigo(db, a.codigo, a.id))
            return {ArticuloGuardado::CodigoOcupado, a.id, *otro};
        db.Execute(QStringLiteral("UPDATE articulos SET codigo = ?, articulo = ?, preciopublico = ?, preciovespertino "
                                  "= ?, precionocturno = ?, seccion = ?, existenciaminima = ?, comando = '1' WHERE "
                                  "id_articulo = ?"),
                   {a.codigo, a.articulo, Precio(a.preciopublico), Precio(a.preciovespertino), Precio(a.precionocturno),
                    Seccion(a.seccion), Minimo(a.existenciaminima), a.id});
        return {ArticuloGuardado::Guardado, a.id, QString()};
    });
}

// The queue entry is written whatever the DELETE removed, in the same transaction as the delete.
void EliminaArticulo(DbConnection& db, qint64 id)
{
    RunTransaction(db, [&] {
        db.Execute(QStringLiteral("DELETE FROM articulos WHERE id_articulo = ?"), {id});
        db.Execute(QStringLiteral("INSERT INTO ecomando (id_articulo, comando) VALUES (?, '3')"), {id});
    });
}

} // namespace ArticulosStore
