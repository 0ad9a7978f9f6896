#pragma once

#include <QString>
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

// The statements of the users (table huser). Each raises DbError on a failing statement.
namespace UsuarioStore {

// The first row with this user name whose password verifies, or nothing. The password never goes
// into SQL. A row still holding a plain-text password that matches is upgraded to its hash on the
// spot, so an older shop keeps working and stops keeping passwords in the clear.
std::optional<UserRow> AutenticaUsuario(DbConnection& db, const QString& username, const QString& password);
// Marks the user as logged in and stores the new access count.
void MarcaEnSistema(DbConnection& db, const QString& username, qint64 totalAccesos);
// Marks the user as out of the system.
void SalirDelSistema(DbConnection& db, const QString& username);

} // namespace UsuarioStore
