#pragma once

#include <QString>
#include <QVector>
#include <optional>

class DbConnection;

// The one article name search of the sale screen, the goods-receipt and requisition pickers and
// the article catalogue. It answers what
//     ... FROM articulos WHERE articulo LIKE '%text%' ORDER BY articulo, id_articulo LIMIT n
// answers on the live database (the text without its leading and trailing blanks; case and
// accents as the database's collation compares them; a typed % or _ is a wildcard and a backslash
// escapes, as in that statement), with every column the screens list.
//
// Texts are answered from the side table articulos_ngramas (every window of one, two, three and
// five characters of every name, in name order), which the database's triggers keep for every
// writer: plain texts of three or more characters by rounds over the rarest lists of their windows,
// shorter texts and texts with a wildcard by one statement over the rarest list; a pattern without
// a plain character ("%", "_") walks the name index, where nearly every name matches.
namespace ArticuloSearch {

// A place in name order.
struct Llave {
    QString articulo;
    qint64 idArticulo = 0;
};

// One article as the search lists it: each column as the server sends it ("" for null).
struct Articulo {
    qint64 idArticulo = 0;
    QString articulo;
    QString codigo;
    QString preciopublico, preciomatutino, preciovespertino, precionocturno;
    QString existencia;     // store stock
    QString almacengeneral; // general-warehouse stock
    QString seccion;        // id_seccionarticulos
    QString nombreSeccion;  // the section's name; "" without a section or when its row is gone

    // The price column of a time band: 2 preciomatutino, 3 preciovespertino, 4 precionocturno,
    // otherwise preciopublico.
    QString Precio(int horario) const;
    Llave Posicion() const { return {articulo, idArticulo}; }
};

// At most `limite` (at least 1) articles whose name holds `texto`, in name order (ties by id);
// with `despuesDe`, the next page: only the articles after that one. Without the side table in the
// database it answers with the plain statement: slower, the same rows.
QVector<Articulo> Busca(DbConnection& db, const QString& texto, int limite,
                        const std::optional<Llave>& despuesDe = std::nullopt);

// What the program tells the shop when the database lacks the name search tables: which script
// brings it up. Null when they are there.
std::optional<QString> RevisaTablas(DbConnection& db);

} // namespace ArticuloSearch
