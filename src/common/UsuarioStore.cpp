/*
 * Reads and updates huser rows for login. AutenticaUsuario finds the row and may rewrite its
 * stored password. MarcaEnSistema and SalirDelSistema set enSistema to '1' or '0' by user name.
 */
#include "common/UsuarioStore.h"

#include "common/Passwords.h"
#include "db/DbConnection.h"

namespace UsuarioStore {

std::optional<UserRow> AutenticaUsuario(DbConnection& db, const QString& username, const QString& password)
{
    DbResultSet rs =
        db.Execute(QStringLiteral("SELECT numero, nivel, username, userpassword, totalaccesos, enSistema FROM huser "
                                  "WHERE username = ? ORDER BY numero"),
                   {username});
    // Rows come lowest numero first, so among rows sharing a name the first whose password
    // verifies wins: rows 3 and 7 named alike, the password matching only 7, returns 7. No match
    // gives nullopt.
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
        // The read is closed before the same connection runs the UPDATE below.
        rs.CloseRecordset();
        // Only a stored value that IsPasswordHash rejects is rewritten, and the match is by
        // numero, so just this row changes.
        if (!IsPasswordHash(stored))
            db.Execute(QStringLiteral("UPDATE huser SET userpassword = ? WHERE numero = ?"),
                       {HashPassword(password), u.numero});
        return u;
    }
    rs.CloseRecordset();
    return std::nullopt;
}

void MarcaEnSistema(DbConnection& db, const QString& username, qint64 totalAccesos)
{
    // Matches by username, so every row sharing the name is marked; the count goes in as text.
    db.Execute(QStringLiteral("UPDATE huser SET enSistema = '1', totalAccesos = ? WHERE username = ?"),
               {QString::number(totalAccesos), username});
}

void SalirDelSistema(DbConnection& db, const QString& username)
{
    db.Execute(QStringLiteral("UPDATE huser SET enSistema = '0' WHERE username = ?"), {username});
}

} // namespace UsuarioStore
