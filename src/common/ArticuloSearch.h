#pragma once

#include "db/DbResultSet.h"

#include <QString>
#include <optional>

class DbConnection;

// The one article name search of the sale screen, the goods-receipt and requisition pickers and
// the article catalogue. It answers what
//     ... FROM articulos WHERE articulo LIKE '%text%' ORDER BY articulo, id_articulo LIMIT n
// answers on the live database (the text without its leading and trailing blanks; case and
// accents as the database's collation compares them; a typed % or _ is a wildcard and a backslash
// escapes, as in that statement), with the columns the asking screen lists.
//
// Texts with a run of three or more plain characters are answered from the side table
// articulos_trigramas, which the database's triggers keep for every writer; shorter texts walk the
// name index, which finds their rows at once.
namespace ArticuloSearch {

// The columns of each screen's list, in its order and under its names.
enum class Columnas {
    Venta,       // articulo, Precio (the price column of `horario`), id_articulo, existencia, codigo, seccion
    Entrada,     // id_articulo, Articulo, Precio (preciopublico), Existencia (almacengeneral)
    Requisicion, // id_articulo, Articulo, Existencia (almacengeneral)
    Catalogo,    // id_articulo, Articulo, Precio, Vespertino, Nocturno, Seccion (the section's name)
};

// A place in name order: (articulo, id_articulo) of a listed row.
struct Llave {
    QString articulo;
    qint64 idArticulo = 0;
};

struct Busqueda {
    QString texto;
    int limite = 20;                // at most this many rows; at least 1
    std::optional<Llave> despuesDe; // the next page: only the articles after this one
    Columnas columnas = Columnas::Venta;
    int horario = 1; // Venta's price: 1 preciopublico, 2 preciomatutino, 3 preciovespertino, 4 precionocturno
};

// The rows, in name order (ties by id). When the database lacks the side table it answers with
// the plain statement, slower but the same rows.
DbResultSet Busca(DbConnection& db, const Busqueda& busqueda);

// What the program tells the shop when the database lacks the name search tables: which script
// brings it up. Null when they are there.
std::optional<QString> RevisaTablas(DbConnection& db);

} // namespace ArticuloSearch
