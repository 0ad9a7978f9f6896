#pragma once

#include "inventory/RenglonesExistencia.h"

#include <QString>
#include <QVector>
#include <optional>
#include <stdexcept>

class DbConnection;

// Every statement of the goods receipt, the requisition and the stock listings.
namespace InventarioStore {

// An article offered by the pickers of the receipt and the requisition.
struct ArticuloBodega {
    qint64 idArticulo = 0;
    QString articulo;
    double precio = 0;                // public price, the cost of a receipt line
    std::optional<double> existencia; // general-warehouse stock; nullopt when none is recorded
};

// The pickers' list: with an empty text the first `limite` articles by name, otherwise those whose
// name holds the text (without its leading and trailing blanks), in name order. The shared name
// search (common/ArticuloSearch) answers it.
QVector<ArticuloBodega> ArticulosDeBodega(DbConnection& db, const QString& texto, int limite = 10);

// The numbers the screens show: the highest id + 1, 1 on an empty table. Only a hint: the
// database numbers each stored line.
qint64 CreaConsecutivoEntrada(DbConnection& db);
qint64 CreaConsecutivoRequisicion(DbConnection& db);

struct Almacen {
    qint64 idAlmacen = 0;
    QString almacen;
    qint64 eliminado = 0;
};
// The warehouses in use (eliminado = 1), by name.
QVector<Almacen> BuscaAlmacen(DbConnection& db);

struct LineaEntrada {
    qint64 idArticulo = 0;
    QString articulo; // for the message when the article is gone
    double costo = 0;
    double cantidad = 0;
};
struct LineaRequisicion {
    qint64 idArticulo = 0;
    QString articulo;
    double cantidad = 0;
};

// A line the database refused to take: its article was deleted since it was picked, or (a
// requisition) the warehouse holds less than the lines of that article take.
class LineaRechazada : public std::runtime_error {
public:
    enum class Motivo { NoExiste, SinExistencia };
    LineaRechazada(Motivo motivo, QString articulo, double existencia, double pedido);
    Motivo motivo;
    QString articulo;
    double existencia; // warehouse stock at the time of saving
    double pedido;     // what the lines of the article take together
};

// A receipt, in one transaction: one `entradas` row per line and the warehouse stock of each
// article raised by its quantity. Raises LineaRechazada or DbError and then stores nothing.
void GuardaEntrada(DbConnection& db, const QVector<LineaEntrada>& lineas, const QString& usuario);

// A requisition, in one transaction: the warehouse stock of its articles read again and locked,
// one `requisicion_detalle` row per line, each article's warehouse stock lowered and its store
// stock raised by the quantity moved. Raises LineaRechazada (a line would take the warehouse
// below zero) or DbError and then stores nothing.
void GuardaRequisicion(DbConnection& db, const QVector<LineaRequisicion>& lineas, qint64 idAlmacen);

// Stock listings, of the store (existencia) or of the general warehouse (almacengeneral).
enum class Existencia { Tienda, Bodega };

struct Seccion {
    qint64 idSeccion = 0;
    QString seccion;
};
QVector<Seccion> BuscaSeccionArticulos(DbConnection& db);

// The first twenty articles by name.
RenglonesExistencia BuscaArticulos(DbConnection& db, Existencia columna);
// Both read a page of `porPagina` rows at a time, in one snapshot of the database.
inline constexpr int kRenglonesPorPagina = 50000;
// Every article of a section, by name.
RenglonesExistencia Busquita(DbConnection& db, Existencia columna, qint64 idSeccion,
                             int porPagina = kRenglonesPorPagina);
// The whole catalogue, by name.
RenglonesExistencia BuscaTodosLosArticulos(DbConnection& db, Existencia columna, int porPagina = kRenglonesPorPagina);

} // namespace InventarioStore
