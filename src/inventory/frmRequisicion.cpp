/*
 * Builds the requisition screen on top of frmCaptura: a warehouse picker goes first in the header,
 * and the rest of the capture comes from the texts and columns set in Textos(). Each edit of the
 * quantity and each line added is checked against the selected article's stock minus what the grid
 * already holds for it. Saving is refused until a warehouse is picked. Guarda then passes each
 * captured line with that warehouse to GuardaRequisicion.
 */
#include "inventory/frmRequisicion.h"

#include "base/Dialogs.h"
#include "base/Numbers.h"
#include "base/SharedState.h"
#include "inventory/cantidades.h"
#include "kit/ListaEleccion.h"
#include "kit/WidgetKit.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace InventarioStore;

namespace {

QStringList CeldasArticulo(const ArticuloBodega& a)
{
    // Cells of a found article's row: id, name and its stock as text.
    return {QString::number(a.idArticulo), a.articulo, TextoExistencia(a)};
}

QStringList CeldasLinea(const LineaCaptura& l)
{
    // Cells of a captured line: the quantity as typed and the stock formatted as a quantity.
    return {l.cantidadTexto, TextoCantidad(l.existencia)};
}

TextosCaptura Textos()
{
    TextosCaptura t(QStringLiteral("frmRequisicion"), QStringLiteral("REQUISICION DE ARTICULOS"),
                    QStringLiteral("Agregar"), QStringLiteral("Requisición de articulos"),
                    QStringLiteral("Guardar Requisición"), QStringLiteral("Desea agregar la REQUISICION de articulos?"),
                    QStringLiteral("Requisicion guardada con exito!"),
                    QStringLiteral("No se pudo guardar la requisición."), QStringLiteral("lblRequisicion"));
    // The two article layouts differ only in the Existencia column's width: 1200 when the screen
    // opens, 0 after a search.
    t.articulosAlAbrir = {{QStringLiteral("id_articulo"), 0},
                          {QStringLiteral("Articulo"), 3100},
                          {QStringLiteral("Existencia"), 1200, Qt::AlignRight}};
    t.articulosAlBuscar = {{QStringLiteral("id_articulo"), 0},
                           {QStringLiteral("Articulo"), 3100},
                           {QStringLiteral("Existencia"), 0, Qt::AlignRight}};
    t.lineas = {{QStringLiteral("Cantidad"), 1440, Qt::AlignRight}, {QStringLiteral("Existencia"), 1400}};
    t.celdasArticulo = CeldasArticulo;
    t.celdasLinea = CeldasLinea;
    t.consecutivo = CreaConsecutivoRequisicion;
    // Turns on the stock figure, which Alcanza and CeldasLinea read from the selected article and
    // the lines.
    t.muestraExistencia = true;
    return t;
}

// The eliminado flag is listed as a plain number beside each warehouse.
const Columnas kColumnasAlmacen = {
    {QStringLiteral("id_almacen"), 1440}, {QStringLiteral("almacen"), 6000}, {QStringLiteral("eliminado"), 1440}};

const QString kSinExistencia = QStringLiteral("No hay existencia suficiente del articulo");

} // namespace

frmRequisicion::frmRequisicion(AppGlobals& g, QWidget* parent) : frmCaptura(g, Textos(), parent)
{
    QGroupBox* Frame4 = Kit::Marco(this, QStringLiteral("Frame4"), QStringLiteral("Almacen"));
    auto* f4 = new QVBoxLayout(Frame4);
    txtAlmacen = new QLineEdit(Frame4);
    txtAlmacen->setObjectName(QStringLiteral("txtAlmacen"));
    txtAlmacen->setReadOnly(true);
    txtAlmacen->setPlaceholderText(QStringLiteral("Clic para elegir el almacén"));
    txtAlmacen->setToolTip(QStringLiteral("Almacén de donde sale la mercancía (clic o Enter para elegir)"));
    txtAlmacen->setMinimumWidth(320);
    Kit::SetRole(txtAlmacen, "busqueda");
    // The field is read-only, so the filter is what opens the list on a click or a key.
    txtAlmacen->installEventFilter(this);
    lsGridAlmacen = new ListaEleccion(Frame4, QStringLiteral("lsGridAlmacen"), kColumnasAlmacen, 160);
    f4->addWidget(txtAlmacen);
    f4->addWidget(lsGridAlmacen);
    // Position 0 with stretch 2 puts the warehouse box before anything frmCaptura placed in the
    // header.
    Encabezado()->insertWidget(0, Frame4, 2);

    connect(lsGridAlmacen, &ListaEleccion::Eligio, this, &frmRequisicion::EligeAlmacen);
    connect(txtCantidad, &QLineEdit::textEdited, this, &frmRequisicion::ChecaCantidad);
}

bool frmRequisicion::eventFilter(QObject* watched, QEvent* event)
{
    // Handled events return true so they go no further; everything else, including other widgets,
    // goes to frmCaptura.
    if (watched == txtAlmacen) {
        if (event->type() == QEvent::MouseButtonPress) {
            BuscaAlmacen();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Down) {
                BuscaAlmacen();
                return true;
            }
        }
    }
    return frmCaptura::eventFilter(watched, event);
}

void frmRequisicion::BuscaAlmacen()
{
    // Reloaded on every open; almacenes_ keeps the order of the rows shown, which EligeAlmacen
    // relies on.
    almacenes_ = InventarioStore::BuscaAlmacen(*g.Db);
    QVector<QStringList> filas;
    for (const Almacen& a : almacenes_)
        filas.append({QString::number(a.idAlmacen), a.almacen, QString::number(a.eliminado)});
    lsGridAlmacen->Muestra(std::move(filas));
}

void frmRequisicion::EligeAlmacen(int row)
{
    // `row` indexes almacenes_, so it must come from the list filled by the last BuscaAlmacen.
    txtAlmacen->setText(almacenes_[row].almacen);
    idAlmacen_ = almacenes_[row].idAlmacen;
    txtBusca->setFocus();
}

bool frmRequisicion::Alcanza(double cantidad) const
{
    // With no article selected there is no stock to compare, so any quantity passes.
    if (!elegido_)
        return true;
    // A missing stock counts as 0. For example, stock 10 with 4 already in lines leaves queda 6
    // for AlcanzaExistencia to weigh against the new quantity.
    const double queda = elegido_->existencia.value_or(0) - CantidadEnLineas(elegido_->idArticulo);
    return AlcanzaExistencia(queda, cantidad);
}

void frmRequisicion::ChecaCantidad()
{
    // A text that is not a number counts as nothing here; adding the line says what is wrong.
    if (Alcanza(LeadingNumber(txtCantidad->text())))
        return;
    g.dialogs->Message(kSinExistencia, MsgIcon::Error);
    // Cleared so a quantity beyond the stock does not stay in the field.
    txtCantidad->clear();
}

bool frmRequisicion::PuedeAgregar(double cantidad)
{
    if (Alcanza(cantidad))
        return true;
    g.dialogs->Message(kSinExistencia, MsgIcon::Error);
    txtCantidad->clear();
    txtCantidad->setFocus();
    return false;
}

bool frmRequisicion::PuedeGuardar()
{
    if (idAlmacen_)
        return true;
    g.dialogs->Message(QStringLiteral("Elija el almacén de donde sale la mercancía."), MsgIcon::Exclamation);
    // Opens the warehouse list at once, so the user can pick without another click.
    BuscaAlmacen();
    return false;
}

void frmRequisicion::Guarda()
{
    QVector<LineaRequisicion> lineas;
    lineas.reserve(lineas_.size());
    for (const LineaCaptura& l : lineas_)
        lineas.append({l.idArticulo, l.articulo, l.cantidad});
    // Dereferenced unchecked: this relies on PuedeGuardar having passed with a warehouse chosen.
    GuardaRequisicion(*g.Db, lineas, *idAlmacen_);
}
