#pragma once

#include <QString>
#include <QVector>
#include <optional>

class DbConnection;

// A user row (table huser) as the login and the supervisor check need it.
struct UserRow {
    qint64 numero = 0;
    QString username;
    QString nivel;
    qint64 totalaccesos = 0;
    int enSistema = 0; // null counts as 0
};

// A user as the user catalogue lists it; the password stays in the database.
struct UsuarioCatalogo {
    qint64 numero = 0;
    QString username;
    QString nombre;
    QString nivel;
    qint64 totalaccesos = 0;
    int borrado = 0;
    int enSistema = 0;
};

// A new user as typed on the new-user form.
struct NuevoUsuario {
    QString username;
    QString password; // hashed before it is stored
    QString nombre;
    QString nivel;
};

// The statements of the users (table huser). Each raises DbError on a failing statement.
namespace UsuarioStore {

// The first row with this user name whose password verifies, or nothing. A user flagged deleted
// (borrado = 1) never verifies: not at the login, not as the supervisor of a price change. The password never goes
// into SQL. A row still holding a plain-text password that matches is upgraded to its hash on the
// spot, so an older shop keeps working and stops keeping passwords in the clear.
std::optional<UserRow> AutenticaUsuario(DbConnection& db, const QString& username, const QString& password);
// Marks the user as logged in and stores the new access count.
void MarcaEnSistema(DbConnection& db, const QString& username, qint64 totalAccesos);
// Marks the user as out of the system.
void SalirDelSistema(DbConnection& db, const QString& username);

// Every user, flagged deleted or not, by user name.
QVector<UsuarioCatalogo> Usuarios(DbConnection& db);
// What became of a request to flag a user deleted.
enum class Borrado { Hecho, EsElMismo, UltimoAdministrador, NoExiste };
// Flags the user deleted (borrado = 1); the row stays. Refused, changing nothing, when the row is
// the user asking (`quienBorra`, by user name) or the last administrator not flagged deleted:
// without one nobody could open the management menu again. The rows are read again locked inside
// the transaction, so two managers flagging the last two administrators at once cannot both win.
Borrado BorraUsuario(DbConnection& db, qint64 numero, const QString& quienBorra);
// Stores a new user with the argon2id hash of the password, no accesses and not deleted, and
// returns its numero. Returns nullopt, storing nothing, when a user that is not flagged deleted
// already has the name (the login could not tell the two apart).
std::optional<qint64> AgregaUsuario(DbConnection& db, const NuevoUsuario& u);

} // namespace UsuarioStore
