#pragma once

#include "db/DbResultSet.h"

#include <QDateTime>
#include <QString>

class DbConnection;

// The statements of the login, the front screen, the shift close and the leave screen.
namespace TurnosStore {

// Open shifts, the most recent first.
DbResultSet TurnosAbiertos(DbConnection& db);
// Opens a new shift starting at `inicio`.
void CrearTurno(DbConnection& db, const QDateTime& inicio);
// Marks the user as logged in and stores the new access count.
void MarcaEnSistema(DbConnection& db, const QString& username, qint64 totalAccesos);
// Marks the user as out of the system.
void SalirDelSistema(DbConnection& db, const QString& username);

// The tickets of a shift with their charge and payment rows, by ticket and account.
DbResultSet LosTurnos(DbConnection& db, double idTurno);
// The live lines of a ticket with their article names.
DbResultSet DameArticulosTicket(DbConnection& db, double idTicket);

// Closes the shift at `cierre` on behalf of `responsable`.
void CerrarTurno(DbConnection& db, const QDateTime& cierre, const QString& responsable, double idTurno);
// The shift row.
DbResultSet ChecaCierreFinTurno(DbConnection& db, double idTurno);

} // namespace TurnosStore
