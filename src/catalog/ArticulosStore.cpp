#include "catalog/ArticulosStore.h"

#include "catalog/precios.h"
#include "db/DbConnection.h"
#include "db/RunTransaction.h"

#include <cmath>

namespace {

std::optional<qint64> Centavos(const DbField& f)
{
    if (f.IsNull())
        return std::nullopt;
    return qint64(std::llround(f.ToDouble() * 100));
}

SqlValue Precio(const std::optional<qint64>& centavos)
{
    if (!centavos)
        return SqlValue();
    // Decimal text, so the DECIMAL column gets exactly the cents typed.
    return TextoCentavos(*centavos);
}

SqlValue Seccion(const std::optional<qint64>& seccion)
{
    return seccion ? SqlValue(*seccion) : SqlValue();
}

// The name of another article holding this code, locking it (or the gap where it would go) until
// the save commits, so two managers cannot store one code twice.
std::optional<QString> OtroConElCodigo(DbConnection& db, const QString& codigo, qint64 id)
{
    if (codigo.isEmpty())
        return std::nullopt;
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_articulo, articulo FROM articulos WHERE codigo = ? AND "
                                               "id_articulo <> ? ORDER BY id_articulo LIMIT 1 FOR UPDATE"),
                                {codigo, id});
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(QStringLiteral("articulo")).ToString();
}

} // namespace

namespace ArticulosStore {

// Two steps, as the sale screen's search: the page's ids are picked from the name index alone,
// then only those rows are read with their section.
DbResultSet BuscaPagina(DbConnection& db, const QString& texto, int limite,
                        const std::optional<LlaveArticulo>& despuesDe)
{
    const QString pattern = QLatin1Char('%') + texto.trimmed() + QLatin1Char('%');
    const int n = qMax(1, limite);
    return despuesDe
               ? db.Execute(
                     QStringLiteral(
                         "SELECT a.id_articulo, a.articulo AS Articulo, a.preciopublico AS Precio, a.preciovespertino "
                         "AS "
                         "Vespertino, a.precionocturno AS Nocturno, s.seccionarticulos AS Seccion FROM (SELECT "
                         "id_articulo FROM articulos WHERE articulo LIKE ? AND articulo >= ? AND (articulo > ? OR "
                         "id_articulo > ?) ORDER BY articulo, id_articulo LIMIT ?) AS f JOIN articulos a ON "
                         "a.id_articulo = f.id_articulo LEFT JOIN seccionarticulos s ON a.seccion = "
                         "s.id_seccionarticulos ORDER BY a.articulo, a.id_articulo"),
                     {pattern, despuesDe->articulo, despuesDe->articulo, despuesDe->id, n})
               : db.Execute(
                     QStringLiteral(
                         "SELECT a.id_articulo, a.articulo AS Articulo, a.preciopublico AS Precio, a.preciovespertino "
                         "AS "
                         "Vespertino, a.precionocturno AS Nocturno, s.seccionarticulos AS Seccion FROM (SELECT "
                         "id_articulo FROM articulos WHERE articulo LIKE ? ORDER BY articulo, id_articulo LIMIT ?) AS "
                         "f "
                         "JOIN articulos a ON a.id_articulo = f.id_articulo LEFT JOIN seccionarticulos s ON a.seccion "
                         "= s.id_seccionarticulos ORDER BY a.articulo, a.id_articulo"),
                     {pattern, n});
}

QVector<ArticuloCatalogo> PaginaCatalogo(DbConnection& db, const QString& texto, int limite,
                                         const std::optional<LlaveArticulo>& despuesDe)
{
    DbResultSet rs = BuscaPagina(db, texto, limite, despuesDe);
    QVector<ArticuloCatalogo> rows;
    rows.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        ArticuloCatalogo a;
        a.id = rs.Fields(0).ToInt64();
        a.articulo = rs.Fields(1).ToString();
        a.precio = Centavos(rs.Fields(2));
        a.vespertino = Centavos(rs.Fields(3));
        a.nocturno = Centavos(rs.Fields(4));
        a.seccion = rs.Fields(5).ToString();
        rows.append(a);
    }
    rs.CloseRecordset();
    return rows;
}

std::optional<Articulo> TraeArticulo(DbConnection& db, qint64 id)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_articulo, codigo, articulo, preciopublico, preciovespertino, "
                                               "precionocturno, seccion FROM articulos WHERE id_articulo = ?"),
                                {id});
    if (rs.Eof())
        return std::nullopt;
    Articulo a;
    a.id = rs.Fields(0).ToInt64();
    a.codigo = rs.Fields(1).ToString();
    a.articulo = rs.Fields(2).ToString();
    a.preciopublico = Centavos(rs.Fields(3));
    a.preciovespertino = Centavos(rs.Fields(4));
    a.precionocturno = Centavos(rs.Fields(5));
    if (!rs.Fields(6).IsNull())
        a.seccion = rs.Fields(6).ToInt64();
    rs.CloseRecordset();
    return a;
}

ArticuloGuardado AgregaArticulo(DbConnection& db, const Articulo& a)
{
    return RunTransaction(db, [&]() -> ArticuloGuardado {
        if (std::optional<QString> otro = OtroConElCodigo(db, a.codigo, 0))
            return {ArticuloGuardado::CodigoOcupado, 0, *otro};
        DbResultSet rs = db.Execute(QStringLiteral("INSERT INTO articulos (codigo, articulo, preciopublico, "
                                                   "preciovespertino, precionocturno, seccion, comando) VALUES (?, "
                                                   "?, ?, ?, ?, ?, '2')"),
                                    {a.codigo, a.articulo, Precio(a.preciopublico), Precio(a.preciovespertino),
                                     Precio(a.precionocturno), Seccion(a.seccion)});
        return {ArticuloGuardado::Guardado, rs.InsertId(), QString()};
    });
}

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
                                  "= ?, precionocturno = ?, seccion = ?, comando = '1' WHERE id_articulo = ?"),
                   {a.codigo, a.articulo, Precio(a.preciopublico), Precio(a.preciovespertino), Precio(a.precionocturno),
                    Seccion(a.seccion), a.id});
        return {ArticuloGuardado::Guardado, a.id, QString()};
    });
}

void EliminaArticulo(DbConnection& db, qint64 id)
{
    RunTransaction(db, [&] {
        db.Execute(QStringLiteral("DELETE FROM articulos WHERE id_articulo = ?"), {id});
        db.Execute(QStringLiteral("INSERT INTO ecomando (id_articulo, comando) VALUES (?, '3')"), {id});
    });
}

} // namespace ArticulosStore
