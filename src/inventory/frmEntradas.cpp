/*
 * Goods receipt built on frmCaptura. Textos() fills TextosCaptura with the receipt's texts,
 * columns, cell functions and counter, and the constructor adds a progress bar to the footer.
 * Three steps of the save loop are overridden: Guarda hands the lines to GuardaEntrada,
 * PuedeAgregar keeps the warehouse stock within its column, and DespuesDeGuardar exports the lines
 * as a spreadsheet. A failed export makes frmCaptura keep the screen so the export can be tried
 * again.
 */
#include "inventory/frmEntradas.h"

#include "base/Dialogs.h"
#include "base/Numbers.h"
#include "base/Regional.h"
#include "base/SharedState.h"
#include "export/ExportaConReintento.h"
#include "inventory/cantidades.h"
#include "kit/ListView.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QProgressBar>

using namespace InventarioStore;

namespace {

enum ColLinea { ColId, ColArticulo, ColPrecio, ColCantidad, ColImporte, ColOrden, ColExistencia };

double Importe(const LineaCaptura& l)
{
    // The grid cell and the spreadsheet both use this amount, so they show the same rounded value.
    return RoundToCents(l.cantidad * l.precio);
}

QStringList CeldasArticulo(const ArticuloBodega& a)
{
    // Four cells, one for each of the four articulosAlAbrir columns.
    return {QString::number(a.idArticulo), a.articulo, FormatPlain(a.precio), TextoExistencia(a)};
}

QStringList CeldasLinea(const LineaCaptura& l)
{
    // Every line of this screen is new: id_orden 0.
    return {FormatPlain(l.precio), l.cantidadTexto, FormatPlain(Importe(l)), QStringLiteral("0"),
            TextoCantidad(l.existencia)};
}

TextosCaptura Textos()
{
    TextosCaptura t(QStringLiteral("frmEntradas"), QStringLiteral("ENTRADA DE ARTICULOS"),
                    QStringLiteral("Agregar a la Entrada"), QStringLiteral("Entrada de articulos"),
                    QStringLiteral("Guardar Entrada"), QStringLiteral("Desea agregar la ENTRADA de mercancia."),
                    QStringLiteral("Entrada guardada con exito!"), QStringLiteral("No se pudo guardar la entrada."),
                    QStringLiteral("lblEntrada"));
    t.articulosAlAbrir = {{QStringLiteral("id_articulo"), 0},
                          {QStringLiteral("Articulo"), 4300},
                          {QStringLiteral("Precio"), 0},
                          {QStringLiteral("Existencia"), 0}};
    // Listing and searching use the same columns, so the switch frmCaptura makes on each result
    // keeps them as they are.
    t.articulosAlBuscar = t.articulosAlAbrir;
    t.lineas = {{QStringLiteral("Precio"), 1440, Qt::AlignRight},
                {QStringLiteral("Cantidad"), 1440, Qt::AlignRight},
                {QStringLiteral("Importe"), 1440, Qt::AlignRight},
                {QStringLiteral("id_orden"), 0},
                {QStringLiteral("Existencia"), 0}};
    t.celdasArticulo = CeldasArticulo;
    t.celdasLinea = CeldasLinea;
    t.consecutivo = CreaConsecutivoEntrada;
    // The receipt is stored; its sheet can be made again.
    t.reintentar = QStringLiteral("Exportar a Excel");
    t.cerrarGuardada = QStringLiteral("La entrada ya está guardada, pero su hoja de cálculo no se exportó.\n"
                                      "¿Cerrar sin exportarla?");
    return t;
}

} // namespace

frmEntradas::frmEntradas(AppGlobals& g, QWidget* parent) : frmCaptura(g, Textos(), parent)
{
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // Inserted at index 0, before the stretch frmCaptura put first, with stretch 1, so the bar
    // takes the free width to the left of the buttons.
    PiePagina()->insertWidget(0, ProgressBar1, 1);
}

void frmEntradas::GuardarEntradaArticulos()
{
    QVector<LineaEntrada> lineas;
    lineas.reserve(lineas_.size());
    for (const LineaCaptura& l : lineas_)
        lineas.append({l.idArticulo, l.articulo, l.precio, l.cantidad});
    GuardaEntrada(*g.Db, lineas, g.CurrentUserName);
}

void frmEntradas::Guarda()
{
    GuardarEntradaArticulos();
}

bool frmEntradas::PuedeAgregar(double cantidad)
{
    // The warehouse stock this receipt leaves must fit its column, or only the save would say so.
    if (!elegido_)
        return true;
    // Stock after this receipt: the stock when picked, plus earlier lines of the article, plus
    // this quantity. For a stock of 99999999999 with a line of 0.5 and a new 0.6, this gives
    // 100000000000.1, above 99999999999.999, so the quantity is refused.
    const double queda = elegido_->existencia.value_or(0) + CantidadEnLineas(elegido_->idArticulo) + cantidad;
    if (Milesimas(queda) <= Milesimas(kCantidadMaximaColumna))
        return true;
    g.dialogs->Message(QStringLiteral("Con esta cantidad la existencia en bodega de %1 pasaría de %2, lo más que "
                                      "se puede guardar. Revise la cantidad.")
                           .arg(elegido_->articulo, TextoCantidad(kCantidadMaximaColumna)),
                       MsgIcon::Exclamation);
    txtCantidad->setFocus();
    txtCantidad->selectAll();
    return false;
}

bool frmEntradas::DespuesDeGuardar()
{
    // An empty receipt stores nothing and has nothing to hand over.
    if (lineas_.isEmpty())
        return true;
    // A failed export returns false, so frmCaptura keeps the screen to try again.
    if (!Exportar_Excel(*lsGridEntrada(), ProgressBar1))
        return false;
    g.dialogs->Message(QStringLiteral(" Datos exportados a Excel OK "), MsgIcon::Information);
    return true;
}

bool frmEntradas::Exportar_Excel(ListView& lista, QProgressBar* progreso)
{
    Spreadsheet s;
    s.what = QStringLiteral("Entrada de mercancia");
    // Three title lines: the program, the heading with business and branch, and the date.
    s.titles[0] = Spreadsheet::ProgramTitle();
    s.titles[1] = QStringLiteral("ENTRADA DE MERCANCIA AL ALMACEN GENERAL ") + g.BusinessName + QStringLiteral(" - ") +
                  g.BranchName;
    s.titles[2] = QStringLiteral("DEL ") + Regional::FechaCorta(g.TodayDate.date());
    // The headers are taken from every grid column, hidden ones included. The rows are rebuilt
    // from lineas_, seven cells each, in the grid's order.
    for (int c = 0; c < lista.ColumnCount(); ++c)
        s.headers << lista.ColumnHeader(c);
    using C = SpreadsheetCell;
    for (const LineaCaptura& l : lineas_) {
        s.rows.push_back({C::Number(double(l.idArticulo)), C::Text(l.articulo), C::Money(l.precio),
                          C::Number(l.cantidad, QStringLiteral("0.000")), C::Money(Importe(l)), C::Number(0),
                          C::Number(l.existencia, QStringLiteral("0.000"))});
    }
    ExportProgress avance;
    // The progress callback is set only when a bar is given.
    if (progreso) {
        avance = [progreso](qsizetype escritos, qsizetype total) {
            progreso->setMaximum(int(total));
            progreso->setValue(int(escritos));
        };
    }
    const ExportResult r = ExportaConReintento(g, s, avance);
    // The bar goes back to empty whatever the export's result.
    if (progreso)
        progreso->setValue(0);
    return r.ok;
}
