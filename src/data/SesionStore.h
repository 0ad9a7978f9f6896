#pragma once

#include <QString>

class DbConnection;

// The mark of a user working on a till, in two parts:
// - a named lock of the server held by that till's session (GET_LOCK). The server lets it go by
//   itself when the session ends — the program killed, the machine off, the server restarted —
//   so a mark is never left behind, while a till that is really working keeps it. A lock is one
//   server's own: on a cluster each node has its own.
// - the user's row in marcas_usuario, which the till that holds the mark renews with its beat.
//   It is what tills on two nodes of a cluster both write, so the cluster lets one of them
//   through; a row taken on another node and renewed within kSegundosSinSenal keeps the user out.
// One per user and database. `dueno` tells the tills apart: one per login, made by the till.
namespace SesionStore {

// The lock's name: the database and the user, within the server's 64 characters.
QString NombreMarca(const QString& database, const QString& username);
// Takes the user's mark for this till without waiting (again, after a lost session, with the same
// `dueno`). False when another till holds it, on this server or on another node.
bool TomaMarcaUsuario(DbConnection& db, const QString& username, const QString& dueno);
// The beat of a till that holds the mark: false when another till took it meanwhile (this one was
// frozen, or away from the server, longer than the mark lasts).
bool RenuevaMarca(DbConnection& db, const QString& username, const QString& dueno);
// Lets the user's mark go (leaving the system).
void SueltaMarcaUsuario(DbConnection& db, const QString& username, const QString& dueno);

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
