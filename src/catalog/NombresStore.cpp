/*
 * Runs the list, add and rename statements of a name catalogue from a TablaNombres holding its
 * four SQL texts, so sections and warehouses share one code path. Lista reads the first two
 * columns as id and name. Renombra locks the row with the bloquea statement inside a transaction,
 * updates only when that found it, and returns whether it did. TraeSeccion reads a single section
 * by id without any table description.
 */
#include "catalog/NombresStore.h"

#include "db/DbConnection.h"
#include "db/RunTransaction.h"

namespace NombresStore {

const TablaNombres kSecciones = {
    "SELECT id_seccionarticulos, seccionarticulos FROM seccionarticulos ORDER BY id_seccionarticulos",
    "INSERT INTO seccionarticulos (seccionarticulos) VALUES (?)",
    "SELECT id_seccionarticulos FROM seccionarticulos WHERE id_seccionarticulos = ? FOR UPDATE",
    "UPDATE seccionarticulos SET seccionarticulos = ? WHERE id_seccionarticulos = ?"};

// As in AlmacenesStore, only rows with eliminado = 1 are listed or locked, and every insert sets
// it to '1'.
const TablaNombres kAlmacenes = {"SELECT id_almacen, almacen FROM almacenes WHERE eliminado = 1 ORDER BY id_almacen",
                                 "INSERT INTO almacenes (almacen, eliminado) VALUES (?, '1')",
                                 "SELECT id_almacen FROM almacenes WHERE id_almacen = ? AND eliminado = 1 FOR UPDATE",
                                 "UPDATE almacenes SET almacen = ? WHERE id_almacen = ?"};

QVector<RenglonNombre> Lista(DbConnection& db, const TablaNombres& t)
{
    DbResultSet rs = db.Execute(QString::fromUtf8(t.lista));
    QVector<RenglonNombre> rows;
    rows.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext())
        rows.append({rs.Fields(0).ToInt64(), rs.Fields(1).ToString()});
    rs.CloseRecordset();
    return rows;
}

qint64 Agrega(DbConnection& db, const TablaNombres& t, const QString& nombre)
{
    return db.Execute(QString::fromUtf8(t.agrega), {nombre}).InsertId();
}

bool Renombra(DbConnection& db, const TablaNombres& t, qint64 id, const QString& nombre)
{
    return RunTransaction(db, [&] {
        // The FOR UPDATE in bloquea holds the row until the transaction ends, so the name cannot
        // be changed by another till between this check and the update.
        DbResultSet found = db.Execute(QString::fromUtf8(t.bloquea), {id});
        if (found.Eof())
            return false;
        found.CloseRecordset();
        db.Execute(QString::fromUtf8(t.renombra), {nombre, id});
        return true;
    });
}

std::optional<RenglonNombre> TraeSeccion(DbConnection& db, qint64 id)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_seccionarticulos, seccionarticulos FROM seccionarticulos "
                                               "WHERE id_seccionarticulos = ?"),
                                {id});
    // nullopt when no section has the id.
    if (rs.Eof())
        return std::nullopt;
    RenglonNombre r{rs.Fields(0).ToInt64(), rs.Fields(1).ToString()};
    rs.CloseRecordset();
    return r;
}

} // namespace NombresStore
