#include "data/SesionStore.h"

#include "db/DbConnection.h"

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

bool TomaMarcaUsuario(DbConnection& db, const QString& username)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT GET_LOCK(?, 0)"), {NombreMarca(db.Database(), username)});
    return !rs.Eof() && rs.Fields(0).ToInt64() == 1;
}

void SueltaMarcaUsuario(DbConnection& db, const QString& username)
{
    db.Execute(QStringLiteral("SELECT RELEASE_LOCK(?)"), {NombreMarca(db.Database(), username)});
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
