#pragma once

#include "catalog/RenglonNombre.h"

#include <QVector>
#include <optional>

class DbConnection;

// The statements of the article sections (table seccionarticulos). Each raises DbError on a
// failing statement.
namespace SeccionesStore {

// Every section, by id.
QVector<RenglonNombre> Secciones(DbConnection& db);
std::optional<RenglonNombre> TraeSeccion(DbConnection& db, qint64 id);
// Stores a section with the name as typed; returns its id.
qint64 AgregaSeccion(DbConnection& db, const QString& nombre);
// Renames the section; false, changing nothing, when there is no such section.
bool RenombraSeccion(DbConnection& db, qint64 id, const QString& nombre);

} // namespace SeccionesStore
