#pragma once

#include <QString>

class DbConnection;

// The audit log (table bitacora).
namespace BitacoraStore {

// One entry for `usuario`; the database stamps the time. Raises DbError on failure.
void Escribe(DbConnection& db, const QString& usuario, const QString& movimiento);

} // namespace BitacoraStore

struct AppGlobals;

// Inserts one audit-log row for the logged-in user.
void WriteAuditLog(AppGlobals& g, const QString& movimiento);
