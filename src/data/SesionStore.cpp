#include "data/SesionStore.h"

#include "db/DbConnection.h"
#include "db/RunTransaction.h"

#include <QCryptographicHash>

namespace SesionStore {

QString NombreMarca(const QString& database, const QString& username)
{
    const QString name = QStringLiteral("tendaro.%1.%2").arg(database, username.toLower());
    if (name.size() <= 64)
        return name;
    // Too long for the server: the same text, hashed.
    return QStringLiteral("tendaro.#") +
           QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex());
}

namespace {

bool TomaFila(DbConnection& db, const QString& username, const QString& dueno)
{
    return RunTransaction(db, [&] {
        DbResultSet rs =
            db.Execute(QStringLiteral("SELECT dueno, servidor = CONCAT(@@hostname, ':', @@port), vence > NOW() FROM "
                                      "marcas_usuario WHERE usuario = ? FOR UPDATE"),
                       {username});
        // On this server the lock just taken says the holder's session is gone; on another node
        // only the row says whether its till still works.
        if (!rs.Eof() && rs.Fields(0).ToString() != dueno && rs.Fields(1).ToInt64() == 0 && rs.Fields(2).ToInt64() == 1)
            return false;
        db.Execute(QStringLiteral("INSERT INTO marcas_usuario(usuario, dueno, servidor, vence) VALUES (?, ?, "
                                  "CONCAT(@@hostname, ':', @@port), NOW() + INTERVAL ? SECOND) ON DUPLICATE KEY "
                                  "UPDATE dueno = VALUES(dueno), servidor = VALUES(servidor), vence = VALUES(vence)"),
                   {username, dueno, qint64(kSegundosSinSenal)});
        return true;
    });
}

void SueltaCandado(DbConnection& db, const QString& username)
{
    db.Execute(QStringLiteral("SELECT RELEASE_LOCK(?)"), {NombreMarca(db.Database(), username)});
}

} // namespace

bool TomaMarcaUsuario(DbConnection& db, const QString& username, const QString& dueno)
{
    // Held by this session already (taken again by the beat): not nested, so one release lets it go.
    const QString nombre = NombreMarca(db.Database(), username);
    DbResultSet rs =
        db.Execute(QStringLiteral("SELECT IF(IS_USED_LOCK(?) = CONNECTION_ID(), 1, GET_LOCK(?, 0))"), {nombre, nombre});
    if (rs.Eof() || rs.Fields(0).ToInt64() != 1)
        return false;
    if (TomaFila(db, username, dueno))
        return true;
    SueltaCandado(db, username);
    return false;
}

bool RenuevaMarca(DbConnection& db, const QString& username, const QString& dueno)
{
    // Read first: on a cluster a read waits for what the other nodes committed, a write does not.
    return RunTransaction(db, [&] {
        DbResultSet rs =
            db.Execute(QStringLiteral("SELECT dueno FROM marcas_usuario WHERE usuario = ? FOR UPDATE"), {username});
        if (rs.Eof() || rs.Fields(0).ToString() != dueno)
            return false;
        db.Execute(QStringLiteral("UPDATE marcas_usuario SET vence = NOW() + INTERVAL ? SECOND WHERE usuario = ?"),
                   {qint64(kSegundosSinSenal), username});
        return true;
    });
}

void SueltaMarcaUsuario(DbConnection& db, const QString& username, const QString& dueno)
{
    db.Execute(QStringLiteral("DELETE FROM marcas_usuario WHERE usuario = ? AND dueno = ?"), {username, dueno});
    SueltaCandado(db, username);
}

void LimitaSilencio(DbConnection& db, int segundos)
{
    db.Execute(QStringLiteral("SET SESSION wait_timeout = ?"), {qint64(segundos)});
}

void Latido(DbConnection& db)
{
    db.Execute(QStringLiteral("SELECT 1"));
}

} // namespace SesionStore
