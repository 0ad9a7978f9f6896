#pragma once

#include "kit/ColumnTable.h"
#include "sales/LineaVenta.h"

#include <QVector>

class ListView;

// The lines of the open ticket as typed values, and the list view lsGridDetalle that shows them.
// The list only displays: what a line is, is read here, never from the list's cells. Its columns:
// 0 name, 1 id_articulo, 2 unit price, 3 quantity, 4 amount, 5 id_venta of the stored line
// (0 not stored), 6 the article's stock when the line was added; the last three hidden.
class LineasDeVenta {
public:
    explicit LineasDeVenta(ListView& lista);

    // The list's columns; their headers head the receipt's columns too.
    static const Columnas& ColumnasDetalle();

    int Count() const { return int(lineas_.size()); }
    const LineaVenta& At(int row) const { return lineas_.at(row); }
    const QVector<LineaVenta>& Todas() const { return lineas_; }

    // A line of 1 scanned by code: the numbers shown as plain decimal text. Returns its row.
    int AgregaPorCodigo(const QString& articulo, qint64 idArticulo, double precio, double existencia);
    // A line of 1 picked from the name search: the price as listed, the amount "#,##0.00".
    int AgregaDeLista(const ArticuloEncontrado& a, double precio);
    // A line of a stored ticket brought back on screen, with its stored row.
    int AgregaGuardada(const LineaVenta& l, double existencia);
    void CambiaCantidad(int row, double cantidad);
    void CambiaPrecio(int row, double precio);
    void Quita(int row);
    // The venta rows the lines were stored as, in line order.
    void MarcaGuardadas(const QVector<qint64>& idsVenta);

private:
    int Agrega(const LineaVenta& l, const QString& precio, const QString& importe, const QString& existencia);
    void MuestraImporte(int row);

    ListView& lista_;
    QVector<LineaVenta> lineas_;
};
