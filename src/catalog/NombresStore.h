#pragma once

#include "catalog/RenglonNombre.h"

#include <QVector>
#include <optional>

class DbConnection;

// The statements of a catalogue that is only names: the article sections (seccionarticulos) and
// the warehouses (almacenes; only those with eliminado = 1 are in use: listed and renamed, and
// every new one gets 1). Each table's statements are whole strings, so a search for the table
// finds them; one code runs them.
struct TablaNombres {
    const char* lista;    // id and name of the rows in use, by id
    const char* agrega;   // a row in use with the name as typed
    const char* bloquea;  // the row in use with this id, locked for the rename
    const char* renombra; // name, id
};

// Each raises DbError on a failing statement.
namespace NombresStore {

extern const TablaNombres kSecciones;
extern const TablaNombres kAlmacenes;

QVector<RenglonNombre> Lista(DbConnection& db, const TablaNombres& t);
// Stores a row with the name as typed; returns its id.
qint64 Agrega(DbConnection& db, const TablaNombres& t, const QString& nombre);
// Renames a row in use; false, changing nothing, when there is no such row.
bool Renombra(DbConnection& db, const TablaNombres& t, qint64 id, const QString& nombre);

std::optional<RenglonNombre> TraeSeccion(DbConnection& db, qint64 id);

} // namespace NombresStore
