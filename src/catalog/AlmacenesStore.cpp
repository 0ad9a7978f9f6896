/*
 * Lists, adds and renames warehouses in the almacenes table through the given connection, one
 * statement or transaction per call. Renaming runs inside RunTransaction: the row is locked with
 * FOR UPDATE before the update, so it cannot change between the check and the write.
 */
#include "catalog/AlmacenesStore.h"

#include "db/DbConnection.h"
#include "db/RunTransaction.h"

namespace AlmacenesStore {

QVector<RenglonNombre> Almacenes(DbConnection& db)
{
    DbResultSet rs =
        db.Execute(QStringLiteral("SELECT id_almacen, almacen FROM almacenes WHERE eliminado = 1 ORDER BY id_almacen"));
    QVector<RenglonNombre> rows;
    rows.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext())
        rows.append({rs.Fields(0).ToInt64(), rs.Fields(1).ToString()});
    rs.CloseRecordset();
    return rows;
}

qint64 AgregaAlmacen(DbConnection& db, const QString& nombre)
{
    return db.Execute(QStringLiteral("INSERT INTO almacenes (almacen, eliminado) VALUES (?, '1')"), {nombre})
        .InsertId();
}

bool RenombraAlmacen(DbConnection& db, qint64 id, const QString& nombre)
{
    return RunTransaction(db, [&] {
        DbResultSet found = db.Execute(
            QStringLiteral("SELECT id_almacen FROM almacenes WHERE id_almacen = ? AND eliminado = 1 FOR UPDATE"), {id});
        // A missing id, or a row whose eliminado is not 1, ends here and the update never runs.
        if (found.Eof())
            return false;
        found.CloseRecordset();
        db.Execute(QStringLiteral("UPDATE almacenes SET almacen = ? WHERE id_almacen = ?"), {nombre, id});
        return true;
    });
}

} // namespace AlmacenesStore
