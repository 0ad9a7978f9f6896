/*
 * Appends one row to the bitacora table for the given user and movement, closing the statement's
 * result right away.
 */
#include "common/BitacoraStore.h"

#include "db/DbConnection.h"

namespace BitacoraStore {

void Escribe(DbConnection& db, const QString& usuario, const QString& movimiento)
{
    db.Execute(QStringLiteral("INSERT INTO bitacora(UserId, movimiento)  values (?, ?)"), {usuario, movimiento})
        .CloseRecordset();
}

} // namespace BitacoraStore
