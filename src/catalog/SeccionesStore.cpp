/*
 * Reads and writes the article sections in table seccionarticulos: every row by id, one row by id,
 * an insert that returns the new id, and a rename. The rename runs inside RunTransaction and first
 * locks the row, so its existence check and its update see the same row. Statement failures come
 * out of DbConnection as DbError.
 */
#include "catalog/SeccionesStore.h"

#include "db/DbConnection.h"
#include "db/RunTransaction.h"

namespace SeccionesStore {

QVector<RenglonNombre> Secciones(DbConnection& db)
{
    DbResultSet rs = db.Execute(QStringLiteral(
        "SELECT id_seccionarticulos, seccionarticulos FROM seccionarticulos ORDER BY id_seccionarticulos"));
    QVector<RenglonNombre> rows;
    rows.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext())
        rows.append({rs.Fields(0).ToInt64(), rs.Fields(1).ToString()});
    rs.CloseRecordset();
    return rows;
}

std::optional<RenglonNombre> TraeSeccion(DbConnection& db, qint64 id)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_seccionarticulos, seccionarticulos FROM seccionarticulos "
                                               "WHERE id_seccionarticulos = ?"),
                                {id});
    // No row with this id gives nullopt, so callers can tell an absent section apart from a failed
    // read, which raises DbError instead.
    if (rs.Eof())
        return std::nullopt;
    RenglonNombre r{rs.Fields(0).ToInt64(), rs.Fields(1).ToString()};
    rs.CloseRecordset();
    return r;
}

qint64 AgregaSeccion(DbConnection& db, const QString& nombre)
{
    return db.Execute(QStringLiteral("INSERT INTO seccionarticulos (seccionarticulos) VALUES (?)"), {nombre})
        .InsertId();
}

bool RenombraSeccion(DbConnection& db, qint64 id, const QString& nombre)
{
    return RunTransaction(db, [&] {
        // FOR UPDATE holds the row until the transaction ends, so it cannot vanish between this
        // check and the UPDATE; returning false leaves the name untouched.
        DbResultSet found = db.Execute(QStringLiteral("SELECT id_seccionarticulos FROM seccionarticulos WHERE "
                                                      "id_seccionarticulos = ? FOR UPDATE"),
                                       {id});
        if (found.Eof())
            return false;
        found.CloseRecordset();
        db.Execute(QStringLiteral("UPDATE seccionarticulos SET seccionarticulos = ? WHERE id_seccionarticulos = ?"),
                   {nombre, id});
        return true;
    });
}

} // namespace SeccionesStore
