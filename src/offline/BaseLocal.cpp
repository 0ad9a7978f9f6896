/*
 * Opens a SQLite file in the till's folder on a Qt connection of its own and drops that connection
 * when the object dies. The folder and the file are created and limited to the owner before SQLite
 * touches the file. Then the preparation statements run in order. Any failure closes and removes
 * the half-made connection, so no name stays registered with Qt.
 */
#include "offline/BaseLocal.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Numbers every open so that two objects opening the same file, even on different threads, never
// share a Qt connection name.
QAtomicInteger<quint64> conexiones;
} // namespace

bool BaseLocal::AbreArchivo(const QString& carpeta, const QString& archivo, const QString& queEs,
                            std::initializer_list<const char*> preparacion, QString* error)
{
    auto falla = [&](const QString& texto) {
        if (error)
            *error = texto;
        return false;
    };
    if (!QDir().mkpath(carpeta))
        return falla(QStringLiteral("No se pudo crear la carpeta de la caja %1").arg(carpeta));
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString ruta = QDir(carpeta).filePath(archivo);
    {
        QFile f(ruta);
        if (!f.exists()) {
            if (!f.open(QIODevice::WriteOnly))
                return falla(QStringLiteral("No se pudo crear %1 %2").arg(queEs, ruta));
            f.close();
        }
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // The first open of "copia.sqlite" gets "tendaro-copia.sqlite-0", the next one "-1".
    const QString nombre = QStringLiteral("tendaro-%1-%2").arg(archivo).arg(conexiones.fetchAndAddRelaxed(1));
    QString texto;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(ruta);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            texto = db.lastError().text();
        } else {
            QSqlQuery q(db);
            for (const char* s : preparacion) {
                if (!q.exec(QString::fromLatin1(s))) {
                    texto = q.lastError().text();
                    break;
                }
            }
        }
        // The handle lives in this block so it is gone before removeDatabase, which expects no
        // copy of the connection still alive.
        if (!texto.isEmpty())
            db.close();
    }
    if (!texto.isEmpty()) {
        QSqlDatabase::removeDatabase(nombre);
        return falla(QStringLiteral("No se pudo abrir %1: %2").arg(queEs, texto));
    }
    conexion_ = nombre;
    return true;
}

// A failed open left conexion_ empty, so there is nothing to close.
BaseLocal::~BaseLocal()
{
    if (conexion_.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(conexion_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(conexion_);
}
