#pragma once

#include <QSqlDatabase>
#include <QString>
#include <initializer_list>

// A SQLite file of the till's own disk, readable by its user only (the folder 0700, the file 0600
// before SQLite opens it, so its WAL takes the same mode), on a Qt connection of its own, closed
// with the object. One object per thread.
class BaseLocal {
public:
    BaseLocal(const BaseLocal&) = delete;
    BaseLocal& operator=(const BaseLocal&) = delete;

protected:
    BaseLocal() = default;
    ~BaseLocal();

    // Opens `carpeta`/`archivo` (creating both), sets a busy wait and runs `preparacion` (pragmas
    // and tables). False with the reason in `error` (`queEs` names the file to the user: "la copia
    // local").
    bool AbreArchivo(const QString& carpeta, const QString& archivo, const QString& queEs,
                     std::initializer_list<const char*> preparacion, QString* error);
    bool Conectada() const { return !conexion_.isEmpty(); }
    // The file's connection.
    QSqlDatabase Base() const { return QSqlDatabase::database(conexion_, false); }

private:
    QString conexion_;
};
