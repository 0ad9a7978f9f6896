/*
 * Keeps the open ticket's lines as LineaVenta values and mirrors each one into the list row with
 * the same index, so the two must stay in step. Every add appends to both, Quita removes from
 * both, and an edit updates the stored value before it refreshes the cells. The three add paths
 * differ only in how they build the line and word its price, amount and stock. All of them go
 * through Agrega, which gives a line a uuid when it has none.
 */
#include "sales/LineasDeVenta.h"

#include "base/Numbers.h"
#include "db/SqlValue.h"
#include "kit/ListView.h"
#include "sales/LimitesCaptura.h"

namespace {

// These indices must follow the order of ColumnasDetalle.
enum Col { ColNombre = 0, ColId = 1, ColPrecio = 2, ColCant = 3, ColImporte = 4, ColOrden = 5, ColExistencia = 6 };

} // namespace

LineasDeVenta::LineasDeVenta(ListView& lista) : lista_(lista) {}

const Columnas& LineasDeVenta::ColumnasDetalle()
{
    static const Columnas columnas = {{QStringLiteral("Articulo"), 3120},
                                      {QStringLiteral("id_articulo"), 0},
                                      {QStringLiteral("Precio"), 1300, Qt::AlignRight},
                                      {QStringLiteral("Cant"), 900, Qt::AlignRight},
                                      {QStringLiteral("Importe"), 1500, Qt::AlignRight},
                                      {QStringLiteral("id_orden"), 0},
                                      {QStringLiteral("existencia"), 0}};
    return columnas;
}

int LineasDeVenta::Agrega(const LineaVenta& l, const QString& precio, const QString& importe, const QString& existencia)
{
    lineas_.append(l);
    // A line brought back with a uuid keeps it, so a stored line shown again keeps the identity
    // the server already knows.
    if (lineas_.last().uuid.isEmpty())
        lineas_.last().uuid = NuevoUuid();
    const int r = lista_.AddRow(l.articulo);
    lista_.SetText(r, ColId, QString::number(l.idArticulo));
    lista_.SetText(r, ColPrecio, precio);
    lista_.SetText(r, ColCant, LimitesCaptura::FormatoCantidad(l.cantidad));
    lista_.SetText(r, ColImporte, importe);
    lista_.SetText(r, ColOrden, QString::number(l.idVenta));
    lista_.SetText(r, ColExistencia, existencia);
    // Declared widths again after every line, as the list was always set up.
    AjustaColumnas(lista_, ColumnasDetalle());
    return r;
}

int LineasDeVenta::AgregaPorCodigo(const QString& articulo, qint64 idArticulo, double precio, double existencia)
{
    // The stored price is rounded to cents, but the unrounded price is shown as both the unit
    // price and the amount, since the quantity is 1.
    return Agrega({0, idArticulo, RoundToCents(precio), 1, articulo}, FormatPlain(precio), FormatPlain(precio),
                  SqlValue::DecimalText(existencia));
}

int LineasDeVenta::AgregaDeLista(const ArticuloEncontrado& a, double precio)
{
    const QString existencia = a.existencia.trimmed();
    // The price cell shows the search row's own text, and a blank stock shows as "0".
    return Agrega({0, a.idArticulo, RoundToCents(precio), 1, a.articulo}, a.precio, FormatMoney(precio),
                  existencia.isEmpty() ? QStringLiteral("0") : existencia);
}

int LineasDeVenta::AgregaGuardada(const LineaVenta& l, double existencia)
{
    // The amount is computed again from the stored price and quantity, rounded to cents.
    return Agrega(l, FormatPlain(l.precio), FormatPlain(RoundToCents(l.precio * l.cantidad)),
                  SqlValue::DecimalText(existencia));
}

void LineasDeVenta::CambiaCantidad(int row, double cantidad)
{
    // row must be an existing line, and the value is stored as given.
    lineas_[row].cantidad = cantidad;
    lista_.SetText(row, ColCant, LimitesCaptura::FormatoCantidad(cantidad));
    MuestraImporte(row);
}

void LineasDeVenta::CambiaPrecio(int row, double precio)
{
    lineas_[row].precio = precio;
    lista_.SetText(row, ColPrecio, FormatPlain(precio));
    MuestraImporte(row);
}

void LineasDeVenta::MuestraImporte(int row)
{
    const LineaVenta& l = lineas_.at(row);
    // The amount the total counts and the receipt prints: to the cent.
    lista_.SetText(row, ColImporte, FormatPlain(RoundToCents(l.precio * l.cantidad)));
}

void LineasDeVenta::Quita(int row)
{
    // Removing at the same index from both keeps every later row matched with its line.
    lineas_.removeAt(row);
    lista_.RemoveRow(row);
}

void LineasDeVenta::MarcaGuardadas(const QVector<qint64>& idsVenta)
{
    // Pairs ids with lines by position only; ids past the last line are ignored, and lines past
    // the last id keep their previous idVenta.
    for (int r = 0; r < idsVenta.size() && r < lineas_.size(); ++r) {
        lineas_[r].idVenta = idsVenta[r];
        lista_.SetText(r, ColOrden, QString::number(idsVenta[r]));
    }
}
