#pragma once

#include "db/DbResultSet.h"

#include <QDateTime>
#include <QString>

class DbConnection;

// The statements of the shifts: opening, the shift list, the shift close.
namespace TurnosStore {

// Open shifts, the most recent first.
DbResultSet TurnosAbiertos(DbConnection& db);
// Opens a new shift starting at `inicio`.
void CrearTurno(DbConnection& db, const QDateTime& inicio);

// The tickets of a shift with their charge and payment rows, by ticket and account.
DbResultSet LosTurnos(DbConnection& db, qint64 idTurno);
// The live lines of a ticket with their article names.
DbResultSet DameArticulosTicket(DbConnection& db, qint64 idTicket);

// Closes the shift at `cierre` on behalf of `responsable`.
void CerrarTurno(DbConnection& db, const QDateTime& cierre, const QString& responsable, qint64 idTurno);
// The shift row.
DbResultSet ChecaCierreFinTurno(DbConnection& db, qint64 idTurno);

} // namespace TurnosStore
