#pragma once

#include "offline/Diario.h"

#include <QString>
#include <QStringList>

class DbConnection;

// Sending the journal to the server: each ticket in one transaction, as it was sold (its lines at
// the price paid, its payments, its folio beside the server's number, stock lowered relatively).
// The ids made on the till make a resend after a lost answer, a crash in the middle, or two sends
// at once store each ticket once.
namespace EnvioDiario {

// Stores one journalled ticket and returns the server's ticket number (the one stored before, when
// it was). `avisos` receives what a manager must see (an article no longer on the server).
// Raises DbError.
qint64 EnviaTicket(DbConnection& db, const TicketDiario& t, QStringList* avisos = nullptr);

struct Resultado {
    int enviados = 0;
    int rechazados = 0;
    bool sinServidor = false; // stopped: the server went away; the rest waits for the next send
    QStringList avisos;
};

// Sends every pending ticket of the journal, in order. A ticket the server refuses for a reason
// other than the connection is marked refused, written to the audit log, and does not hold the
// others back.
Resultado EnviaPendientes(DbConnection& db, Diario& diario);

// Brings the journal's folios of till `caja` past the highest the server holds for it.
void AlcanzaFolios(DbConnection& db, Diario& diario, unsigned caja);

} // namespace EnvioDiario
