#pragma once

#include <QDateTime>
#include <QString>

class DbConnection;

// The audit log (table bitacora).
namespace BitacoraStore {

// One entry for `usuario`; the database stamps the time. Raises DbError on failure.
void Escribe(DbConnection& db, const QString& usuario, const QString& movimiento);
// One entry made earlier, at `fecha` (on a till without the server).
void Escribe(DbConnection& db, const QString& usuario, const QString& movimiento, const QDateTime& fecha);

} // namespace BitacoraStore

struct AppGlobals;

// Inserts one audit-log row for the logged-in user.
void WriteAuditLog(AppGlobals& g, const QString& movimiento);
