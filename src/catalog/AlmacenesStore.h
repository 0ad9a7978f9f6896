#pragma once

#include "catalog/RenglonNombre.h"

#include <QVector>

class DbConnection;

// The statements of the warehouses (table almacenes). Only warehouses with eliminado = 1 are in
// use: they are listed and renamed; every new one gets 1. Each raises DbError on a failing
// statement.
namespace AlmacenesStore {

// The warehouses in use, by id.
QVector<RenglonNombre> Almacenes(DbConnection& db);
// Stores a warehouse in use with the name as typed; returns its id.
qint64 AgregaAlmacen(DbConnection& db, const QString& nombre);
// Renames a warehouse in use; false, changing nothing, when there is no such warehouse.
bool RenombraAlmacen(DbConnection& db, qint64 id, const QString& nombre);

} // namespace AlmacenesStore
