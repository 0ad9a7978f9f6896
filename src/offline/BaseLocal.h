#pragma once

#include <QString>
#include <initializer_list>

// A SQLite file of the till's own disk, readable by its user only (the folder 0700, the file 0600
// before SQLite opens it, so its WAL takes the same mode), on a Qt connection of its own.
namespace BaseLocal {

// Opens `carpeta`/`archivo` (creating both), sets a busy wait and runs `preparacion` (pragmas and
// tables). Returns the connection's name, or "" with the reason in `error` (`queEs` names the file
// to the user: "la copia local").
QString Abre(const QString& carpeta, const QString& archivo, const QString& queEs,
             std::initializer_list<const char*> preparacion, QString* error);
// Closes and forgets the connection ("" does nothing).
void Cierra(const QString& conexion);

} // namespace BaseLocal
