#pragma once

#include <QString>

class DbConnection;

// The mark of a user working on a till: a named lock of the server held by that till's session
// (GET_LOCK). The server lets it go by itself when the session ends — the program killed, the
// machine off, the server restarted — so a mark is never left behind, while a till that is really
// working keeps it. One per user and database; several tills on one server see each other's marks.
namespace SesionStore {

// The lock's name: the database and the user, within the server's 64 characters.
QString NombreMarca(const QString& database, const QString& username);
// Takes the user's mark for this session without waiting. False when another session holds it.
bool TomaMarcaUsuario(DbConnection& db, const QString& username);
// Lets the user's mark go (leaving the system).
void SueltaMarcaUsuario(DbConnection& db, const QString& username);

// A till switched off or cut from the network never ends its session: the server would keep its
// mark for hours (its wait_timeout). A till's session that stays silent this long is ended by the
// server instead; a working till speaks every few seconds (the main window's beat).
constexpr int kSegundosSinSenal = 120;
// Makes this session end after that many silent seconds (for this session only).
void LimitaSilencio(DbConnection& db, int segundos = kSegundosSinSenal);
// The beat: a statement that finds a lost connection (and opens it again), so the mark is held
// again soon after a server restart. Raises DbError while the server is away.
void Latido(DbConnection& db);

} // namespace SesionStore
