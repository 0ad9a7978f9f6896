/*
 * Logs users in, flags them in or out of the system, lists them and adds or soft-deletes rows in
 * huser. Passwords are checked in the program with PasswordMatches rather than in SQL, and new or
 * upgraded passwords are stored as HashPassword output. BorraUsuario and AgregaUsuario each run in
 * a RunTransaction and read the rows they depend on with FOR UPDATE before deciding. The code
 * therefore decides on locked rows, not on what was read earlier.
 */
#include "data/UsuarioStore.h"

#include "base/Passwords.h"
#include "db/DbConnection.h"
#include "db/RunTransaction.h"

namespace UsuarioStore {

std::optional<UserRow> AutenticaUsuario(DbConnection& db, const QString& username, const QString& password)
{
    DbResultSet rs =
        db.Execute(QStringLiteral("SELECT numero, nivel, username, userpassword, totalaccesos, enSistema FROM huser "
                                  "WHERE username = ? AND borrado <> 1 ORDER BY numero"),
                   {username});
    // Rows come in numero order, and the first one whose stored password matches wins. Two active
    // rows with the same name but different passwords each log in as their own row.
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
        // The result is closed only after every field has been copied into u, and before the
        // upgrade UPDATE runs.
        rs.CloseRecordset();
        // The typed password has just matched the plain text, so its hash replaces the stored
        // value.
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
    // The count is sent as text. Every row with this user name is updated, including rows flagged
    // deleted.
    db.Execute(QStringLiteral("UPDATE huser SET enSistema = '1', totalAccesos = ? WHERE username = ?"),
               {QString::number(totalAccesos), username});
}

void SalirDelSistema(DbConnection& db, const QString& username)
{
    db.Execute(QStringLiteral("UPDATE huser SET enSistema = '0' WHERE username = ?"), {username});
}

QVector<UsuarioCatalogo> Usuarios(DbConnection& db)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT numero, username, nombre, nivel, totalaccesos, borrado, "
                                               "enSistema FROM huser ORDER BY username, numero"));
    QVector<UsuarioCatalogo> users;
    // RecordCount is known before the loop, so the vector is sized once.
    users.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        UsuarioCatalogo u;
        // Fields are read by position, which must follow the column order of the SELECT.
        u.numero = rs.Fields(0).ToInt64();
        u.username = rs.Fields(1).ToString();
        u.nombre = rs.Fields(2).ToString();
        u.nivel = rs.Fields(3).ToString();
        u.totalaccesos = rs.Fields(4).ToInt64();
        u.borrado = int(rs.Fields(5).ToInt64());
        u.enSistema = int(rs.Fields(6).ToInt64());
        users.append(u);
    }
    rs.CloseRecordset();
    return users;
}

Borrado BorraUsuario(DbConnection& db, qint64 numero, const QString& quienBorra)
{
    return RunTransaction(db, [&] {
        // Every active administrator locked first, always in the same order, then the row itself.
        DbResultSet admins = db.Execute(QStringLiteral(
            "SELECT numero FROM huser WHERE BINARY nivel = 'ADMI' AND borrado <> 1 ORDER BY numero FOR UPDATE"));
        // activos holds the numero of each administrator not flagged deleted. BINARY makes only
        // the exact upper-case ADMI count.
        QVector<qint64> activos;
        for (admins.MoveFirst(); !admins.Eof(); admins.MoveNext())
            activos.append(admins.Fields(0).ToInt64());
        admins.CloseRecordset();
        DbResultSet rs = db.Execute(
            QStringLiteral("SELECT username, nivel, borrado FROM huser WHERE numero = ? FOR UPDATE"), {numero});
        if (rs.Eof())
            return Borrado::NoExiste;
        const QString username = rs.Fields(0).ToString();
        rs.CloseRecordset();
        // The comparison ignores case, so "Ana" cannot delete "ana".
        if (username.compare(quienBorra, Qt::CaseInsensitive) == 0)
            return Borrado::EsElMismo;
        // For example, with activos {4, 9}, deleting 4 is allowed; with activos {4}, it is
        // refused. Non-administrators never reach this refusal. A row that is already flagged
        // deleted is flagged again and reported as Hecho.
        if (activos.contains(numero) && activos.size() <= 1)
            return Borrado::UltimoAdministrador;
        db.Execute(QStringLiteral("UPDATE huser SET borrado = '1' WHERE numero = ?"), {numero});
        return Borrado::Hecho;
    });
}

std::optional<qint64> AgregaUsuario(DbConnection& db, const NuevoUsuario& u)
{
    // Hashing happens before the transaction, so a rerun of the lambda reuses the same hash and no
    // row is locked while it is computed.
    const QString hash = HashPassword(u.password);
    return RunTransaction(db, [&]() -> std::optional<qint64> {
        // Locks the name (or the gap where it would go) so two managers cannot add it at once.
        DbResultSet same = db.Execute(
            QStringLiteral("SELECT numero FROM huser WHERE username = ? AND borrado <> 1 FOR UPDATE"), {u.username});
        // Only rows not flagged deleted block the name, so the name of a deleted user can be taken
        // again.
        if (!same.Eof())
            return std::nullopt;
        same.CloseRecordset();
        // numero is not in the insert list, so the id the server generates for the new row is the
        // value returned.
        return db
            .Execute(QStringLiteral("INSERT INTO huser (username, userpassword, nombre, nivel, totalaccesos, borrado) "
                                    "VALUES (?, ?, ?, ?, '0', '0')"),
                     {u.username, hash, u.nombre, u.nivel})
            .InsertId();
    });
}

} // namespace UsuarioStore
