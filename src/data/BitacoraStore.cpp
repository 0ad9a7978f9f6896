/*
 * Inserts audit-log rows into bitacora, either leaving fecha out of the insert or giving it
 * explicitly. WriteAuditLog takes the connection and the user name from AppGlobals.
 */
#include "data/BitacoraStore.h"

#include "base/SharedState.h"
#include "db/DbConnection.h"

namespace BitacoraStore {

void Escribe(DbConnection& db, const QString& usuario, const QString& movimiento)
{
    // The returned recordset is closed at once, since an INSERT gives no rows to read.
    db.Execute(QStringLiteral("INSERT INTO bitacora(UserId, movimiento)  values (?, ?)"), {usuario, movimiento})
        .CloseRecordset();
}

void Escribe(DbConnection& db, const QString& usuario, const QString& movimiento, const QDateTime& fecha)
{
    db.Execute(QStringLiteral("INSERT INTO bitacora(UserId, movimiento, fecha) values (?, ?, ?)"),
               {usuario, movimiento, fecha})
        .CloseRecordset();
}

} // namespace BitacoraStore

void WriteAuditLog(AppGlobals& g, const QString& movimiento)
{
    BitacoraStore::Escribe(*g.Db, g.CurrentUserName, movimiento);
}
