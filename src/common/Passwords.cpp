/*
 * Hashes and verifies passwords in libsodium's argon2id string format. It also signs users in
 * against huser, where a row still holding a plain-text password is accepted and then rewritten as
 * a hash.
 */
#include "common/Passwords.h"

#include "db/DbConnection.h"

#include <sodium.h>
#include <stdexcept>

static void InitSodium()
{
    // The static runs sodium_init once, on first use, and keeps the result, so a failed init
    // throws on every call.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}

QString HashPassword(const QString& password)
{
    InitSodium();
    QByteArray p = password.toUtf8();
    // The encoded hash is NUL-terminated ASCII, which fromLatin1 reads unchanged.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), (unsigned long long)p.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

// Only the "$argon2id$" prefix counts as a hash; any other stored text is compared as plain text.
bool IsPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

bool PasswordMatches(const QString& stored, const QString& typed)
{
    if (!IsPasswordHash(stored))
        return !stored.isEmpty() && stored == typed;
    InitSodium();
    QByteArray h = stored.toLatin1();
    QByteArray p = typed.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), p.constData(), (unsigned long long)p.size()) == 0;
}

std::optional<UserRow> AutenticaUsuario(DbConnection& db, const QString& username, const QString& password)
{
    DbResultSet rs = db.Execute(
        QStringLiteral("SELECT numero, nivel, username, userpassword, totalaccesos, enSistema FROM huser "
                       "WHERE username = ? ORDER BY numero"),
        {username});
    // Several rows may share a user name. They are tried in numero order, and the first one whose
    // password verifies wins.
    for (; !rs.Eof(); rs.MoveNext()) {
        QString stored = rs.Fields(QStringLiteral("userpassword")).ToString();
        if (!PasswordMatches(stored, password))
            continue;
        UserRow u;
        u.numero = rs.Fields(QStringLiteral("numero")).ToInt64();
        u.username = rs.Fields(QStringLiteral("username")).ToString();
        u.nivel = rs.Fields(QStringLiteral("nivel")).ToString();
        u.totalaccesos = rs.Fields(QStringLiteral("totalaccesos")).ToInt64();
        u.enSistema = int(rs.Fields(QStringLiteral("enSistema")).ToInt64());
        // The result is closed before the UPDATE runs on the same connection.
        rs.CloseRecordset();
        // Only a row that matched by its plain text is rehashed, using the password just typed.
        if (!IsPasswordHash(stored))
            db.Execute(QStringLiteral("UPDATE huser SET userpassword = ? WHERE numero = ?"),
                       {HashPassword(password), u.numero});
        return u;
    }
    rs.CloseRecordset();
    return std::nullopt;
}
