#pragma once

#include <QString>
#include <optional>

class DbConnection;

// Passwords are stored as argon2id hashes (libsodium crypto_pwhash_str), never in the clear.
QString HashPassword(const QString& password);
bool IsPasswordHash(const QString& stored);
// True when `typed` is the password of `stored` (a hash; or, for rows written before hashing,
// the plain text itself).
bool PasswordMatches(const QString& stored, const QString& typed);

struct UserRow {
    qint64 numero = 0;
    QString username;
    QString nivel;
    qint64 totalaccesos = 0;
    int enSistema = 0; // null counts as 0
};

// The first `huser` row with this user name whose password verifies, or nothing. The password
// never goes into SQL. A row still holding a plain-text password that matches is upgraded to its
// hash on the spot, so an older shop keeps working and stops keeping passwords in the clear.
std::optional<UserRow> AutenticaUsuario(DbConnection& db, const QString& username, const QString& password);
