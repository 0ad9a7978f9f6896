#pragma once

#include "data/ArticuloSearch.h"
#include "db/DbResultSet.h"

#include <QString>
#include <QVector>
#include <optional>

class DbConnection;

// One row of the article catalogue's list. Prices in cents; nullopt where the article has no
// price in that band. `seccion` is the section's name, "" without a section.
struct ArticuloCatalogo {
    qint64 id = 0;
    QString articulo;
    std::optional<qint64> precio; // preciopublico, the morning band
    std::optional<qint64> vespertino;
    std::optional<qint64> nocturno;
    QString seccion;
};

// An article as the add and edit forms keep it.
struct Articulo {
    qint64 id = 0; // 0 for one not stored yet
    QString codigo;
    QString articulo;
    std::optional<qint64> preciopublico; // cents; nullopt stores NULL
    std::optional<qint64> preciovespertino;
    std::optional<qint64> precionocturno;
    std::optional<qint64> seccion; // nullopt: NULL
    // Store stock below which the article is listed as running low; nullopt: NULL, no alert.
    std::optional<double> existenciaminima;
};

// What a save did. Only Guardado wrote anything.
struct ArticuloGuardado {
    enum Resultado {
        Guardado,      // stored; `id` is the article's
        CodigoOcupado, // another article has the code; `otroConElCodigo` names it
        NoExiste,      // the article to edit is gone (deleted meanwhile)
    };
    Resultado resultado = Guardado;
    qint64 id = 0;
    QString otroConElCodigo;
};

// The statements of the articles, their change markers ("2" added, "1" edited in articulos.comando)
// and the deletion queue (ecomando, "3"). Each raises DbError on a failing statement.
namespace ArticulosStore {

// A page of the catalogue: the articles whose name contains `texto` (without its surrounding
// blanks; "" matches all), by name and then id, at most `limite`, after `despuesDe` when given;
// `seccion` is the section's name.
QVector<ArticuloCatalogo> PaginaCatalogo(DbConnection& db, const QString& texto, int limite,
                                         const std::optional<ArticuloSearch::Llave>& despuesDe);

std::optional<Articulo> TraeArticulo(DbConnection& db, qint64 id);

// A new article with marker "2". A code another article has is refused; an empty code never is.
ArticuloGuardado AgregaArticulo(DbConnection& db, const Articulo& a);
// The article `a.id` rewritten with marker "1", under the same rule for its code.
ArticuloGuardado ActualizaArticulo(DbConnection& db, const Articulo& a);

// Deletes the article and queues its deletion ("3" in ecomando): both or neither.
void EliminaArticulo(DbConnection& db, qint64 id);

} // namespace ArticulosStore
