#pragma once

#include "db/DbResultSet.h"

#include <QDateTime>
#include <QString>

class DbConnection;

// The statements of the shifts: opening, the shift list, the shift close, and the checks the
// sale makes that its shift is still open. Several tills share the shifts: a shift is closed once,
// and nothing is stored in it after that.
namespace TurnosStore {

struct TurnoAbierto {
    qint64 idTurno = 0;
    bool nuevo = false; // none was open: this one was opened now
};
// The most recent open shift, or a new one starting at `inicio` when none is open, in one
// transaction (joins the caller's): two tills finding none at once open one shift between them.
TurnoAbierto UneOAbreTurno(DbConnection& db, const QDateTime& inicio);

// Inside the caller's transaction: whether the shift is still open. The row stays share-locked
// until that transaction ends, so a close waits for a sale being stored and a sale never lands in
// a shift closed meanwhile.
bool SigueAbierto(DbConnection& db, qint64 idTurno);

// The tickets of a shift with their charge and payment rows, by ticket and account. A cancelled
// ticket (charge 0) is listed too, at 0.
DbResultSet LosTurnos(DbConnection& db, qint64 idTurno);
// The live sale lines of a ticket with their article names, in the order they were sold.
DbResultSet DameArticulosTicket(DbConnection& db, qint64 idTicket);

enum class Cierre {
    Cerrado,   // closed now (or by this same close, whose answer was lost on the way)
    YaCerrado, // closed before, by another till or another close: nothing written
};
// Closes the shift at `cierre` on behalf of `responsable`, once: in one transaction that reads the
// row locked and writes the close only while it is still open.
Cierre CerrarTurno(DbConnection& db, const QDateTime& cierre, const QString& responsable, qint64 idTurno);
// The shift row.
DbResultSet ChecaCierreFinTurno(DbConnection& db, qint64 idTurno);

} // namespace TurnosStore
