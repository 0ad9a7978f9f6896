/*
 * Builds the sale screen's widgets and stores them in frmVentasUi's pointer members, which stay
 * null until setupUi runs. setupUi puts the header above a row that splits 3:2 between the
 * ticket-lines column and a right-hand column. The right-hand column holds the name search, the
 * totals, and the pay and leave buttons. Each private builder creates its widgets with the form or
 * one of its frames as parent, gives them object names and Kit roles, and returns a layout or
 * widget for setupUi to place. The tab order is set last, because it links widgets made by two
 * different builders.
 */
#include "sales/frmVentasUi.h"

#include "kit/BotonesRenglon.h"
#include "kit/ColumnTable.h"
#include "kit/EtiquetaRecortada.h"
#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"
#include "kit/WidgetKit.h"
#include "sales/LineasDeVenta.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name search, headed by the columns of its statement.
const Columnas kColumnasArticulos = {{QStringLiteral("articulo"), 4000},
                                     {QStringLiteral("Precio"), 1500, Qt::AlignRight},
                                     {QStringLiteral("id_articulo"), 0},
                                     {QStringLiteral("existencia"), 0},
                                     {QStringLiteral("codigo"), 2000, Qt::AlignRight},
                                     {QStringLiteral("seccion")}};

// A framed label.
// `encoge`: a text too wide is drawn smaller (the ticket's number offline carries a note,
// "C2-000123 (sin conexión)") while the boxes beside it keep their room.
QGroupBox* Recuadrito(QWidget* form, const QString& name, const QString& title, QLabel*& label,
                      const QString& labelName, const char* role, bool encoge = false)
{
    // The frame comes from Kit::Marco; `label` is an out-parameter, so the caller's member pointer
    // is filled here rather than returned.
    QGroupBox* frame = Kit::Marco(form, name, title);
    // With `encoge` the label is an EtiquetaRecortada told to shrink its text; otherwise it is a
    // plain QLabel. Either way it is parented to the frame.
    if (encoge) {
        auto* etiqueta = new EtiquetaRecortada(QString(), frame);
        etiqueta->SetEncoge(true);
        label = etiqueta;
    } else {
        label = new QLabel(frame);
    }
    // The name and role are set after the branch, so both kinds of label get them the same way.
    label->setObjectName(labelName);
    Kit::SetRole(label, role);
    (new QVBoxLayout(frame))->addWidget(label);
    return frame;
}

} // namespace

void frmVentasUi::setupUi(QWidget* form)
{
    // No fixed size: the panels' own minimums fit a till's 1024 x 768 screen.
    auto* outer = new QVBoxLayout(form);
    // The header is added to the outer layout without stretch, so it keeps its natural height.
    outer->addLayout(Encabezado(form));
    auto* main = new QHBoxLayout;
    // Stretch 1 on the main row gives it all spare height, leaving the header at the top.
    outer->addLayout(main, 1);
    // The factors 3 and 2 split spare width: on a wider window the lines column gets three parts
    // for every two given to the right-hand column.
    main->addLayout(Lineas(form), 3);
    auto* right = new QVBoxLayout;
    main->addLayout(right, 2);
    // Stretch 1 lets the search panel take the right column's spare height, while the totals and
    // the buttons keep their natural size.
    right->addWidget(Busqueda(form), 1);
    right->addWidget(Totales(form));
    right->addLayout(CobroYSalida(form));
    // This runs after every builder, since both widgets must exist first. Tab goes from the code
    // box to the search box and then to the results list. The header buttons use NoFocus and the
    // lines grid uses ClickFocus, so none of them sits in this chain.
    QWidget::setTabOrder(txtCodigo, txtBuscaArticulo);
    QWidget::setTabOrder(txtBuscaArticulo, lsGridArticulos);
}

// Ticket number, business date, connectivity test, shift close.
QLayout* frmVentasUi::Encabezado(QWidget* form)
{
    auto* header = new QHBoxLayout;
    // Only the ticket box is built with `encoge`, so a long offline ticket number shrinks instead
    // of widening the header.
    Frame10 = Recuadrito(form, QStringLiteral("Frame10"), QStringLiteral("Ticket"), lblTicket,
                         QStringLiteral("lblTicket"), "numeroTicket", true);
    // A floor of 120 pixels on the ticket label keeps it from collapsing when the header is
    // crowded.
    lblTicket->setMinimumWidth(120);
    FrameFecha = Recuadrito(form, QStringLiteral("FrameFecha"), QStringLiteral("Fecha"), lblFechaComanda,
                            QStringLiteral("lblFechaComanda"), "fecha");
    header->addWidget(Frame10);
    header->addWidget(FrameFecha);
    // The stretch pushes the server box and the buttons to the right edge, away from the ticket
    // and date frames.
    header->addStretch();
    Text1 = new QLineEdit(form);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaximumWidth(180);
    Text1->setToolTip(QStringLiteral("Servidor para la prueba de conexión"));
    // The button's visible text is "Command1", the same as its object name.
    Command1 = new QPushButton(QStringLiteral("Command1"), form);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Prueba de conexión (ping) al servidor escrito a la izquierda"));
    // NoFocus keeps a click on this button from taking focus away from the box being typed in. Tab
    // skips it too. The other header buttons do the same.
    Command1->setFocusPolicy(Qt::NoFocus);
    header->addWidget(Text1);
    header->addWidget(Command1);
    header->addSpacing(16);
    cmdReimprime = new QPushButton(Kit::IconoEstandar(form, QStyle::SP_FileDialogContentsView),
                                   QStringLiteral("Reimprimir"), form);
    cmdReimprime->setObjectName(QStringLiteral("cmdReimprime"));
    cmdReimprime->setToolTip(QStringLiteral("Imprime otra vez el último ticket cobrado, marcado como copia (F9)"));
    // A minimum height of 44 makes the buttons easier to hit on a touch till.
    cmdReimprime->setMinimumHeight(44);
    cmdReimprime->setFocusPolicy(Qt::NoFocus);
    header->addWidget(cmdReimprime);
    cmdAbreCajon = new QPushButton(QStringLiteral("Abrir cajón"), form);
    cmdAbreCajon->setObjectName(QStringLiteral("cmdAbreCajon"));
    cmdAbreCajon->setToolTip(QStringLiteral("Abre el cajón del dinero con autorización de supervisor"));
    cmdAbreCajon->setMinimumHeight(44);
    cmdAbreCajon->setFocusPolicy(Qt::NoFocus);
    header->addWidget(cmdAbreCajon);
    Command4 = new QPushButton(Kit::IconoEstandar(form, QStyle::SP_BrowserStop), QStringLiteral("CERRAR TURNO"), form);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setMinimumHeight(44);
    Command4->setFocusPolicy(Qt::NoFocus);
    // The "cerrarTurno" role sets the shift-close button apart from the other header buttons.
    Kit::SetRole(Command4, "cerrarTurno");
    header->addWidget(Command4);
    return header;
}

// Code entry, the ticket lines with the buttons that follow the selected one, the payments.
QLayout* frmVentasUi::Lineas(QWidget* form)
{
    auto* left = new QVBoxLayout;
    auto* codeRow = new QHBoxLayout;
    auto* Label2 = new QLabel(QStringLiteral("Codigo de barras"), form);
    Label2->setObjectName(QStringLiteral("Label2"));
    Kit::SetRole(Label2, "subtitulo");
    // The barcode box; its tooltip says Enter adds an article and Enter on an empty box pays the
    // ticket.
    txtCodigo = new QLineEdit(form);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    Kit::SetRole(txtCodigo, "codigo");
    txtCodigo->setPlaceholderText(QStringLiteral("Código"));
    txtCodigo->setToolTip(QStringLiteral("Enter agrega el artículo; Enter con el código vacío cobra"));
    Label2->setBuddy(txtCodigo);
    codeRow->addWidget(Label2);
    codeRow->addWidget(txtCodigo, 1);
    left->addLayout(codeRow);

    Frame1 = Kit::Marco(form, QStringLiteral("Frame1"), QStringLiteral("Articulos a la Venta"));
    auto* f1 = new QHBoxLayout(Frame1);
    lsGridDetalle = new ListView(Frame1);
    lsGridDetalle->setObjectName(QStringLiteral("lsGridDetalle"));
    Kit::SetRole(lsGridDetalle, "lineas");
    lsGridDetalle->SetGridLines(true);
    // ClickFocus lets the grid take focus only when clicked, so Tab from the code box passes over
    // it to the search box.
    lsGridDetalle->setFocusPolicy(Qt::ClickFocus);
    // The columns come from LineasDeVenta::ColumnasDetalle, the same table whose titles the
    // receipt uses for its headings.
    CreaColumnas(*lsGridDetalle, LineasDeVenta::ColumnasDetalle());
    // The name gives way so the figures always show whole, without scrolling sideways.
    lsGridDetalle->SetColumnaElastica(0);
    // The ticket is what the cashier reads most: the right-hand panel gives way first.
    lsGridDetalle->setMinimumWidth(380);
    f1->addWidget(lsGridDetalle, 1);
    // Borrar at the selected line's top - 280 twips, Cantidad 480 twips below it, Precio 480 below that.
    lineButtons = new BotonesRenglon(lsGridDetalle, -280, 480, Frame1);
    // Agrega returns each line button as a QToolButton kept in a member. The buttons are added in
    // the order Borrar, Cantidad, Precio, which the placement comment above relies on.
    cmdBorrar = lineButtons->Agrega(QStringLiteral("cmdBorrar"), QStringLiteral("Borrar"), QStyle::SP_TrashIcon,
                                    QStringLiteral("Borrar la línea seleccionada (F8)"));
    cmdCantidad = lineButtons->Agrega(QStringLiteral("cmdCantidad"), QStringLiteral("Cantidad"),
                                      QStyle::SP_FileDialogDetailedView, QStringLiteral("Cambiar la cantidad (F6)"));
    cmdPrecio =
        lineButtons->Agrega(QStringLiteral("cmdPrecio"), QStringLiteral("Precio"), QStyle::SP_FileDialogInfoView,
                            QStringLiteral("Cambiar el precio, con autorización (F7)"));
    // The line buttons sit in the same row as the grid, to its right, inside Frame1.
    f1->addWidget(lineButtons);
    // Stretch 1 gives the ticket-lines frame the spare height of the left column. The code row
    // above it and the payments frame below it keep their own height.
    left->addWidget(Frame1, 1);

    frameDetallePagos = Kit::Marco(form, QStringLiteral("frameDetallePagos"), QStringLiteral("Detalle de Pagos"));
    auto* fp = new QHBoxLayout(frameDetallePagos);
    lsGridDetallePagos = new ListView(frameDetallePagos);
    lsGridDetallePagos->setObjectName(QStringLiteral("lsGridDetallePagos"));
    // A cap of 130 pixels keeps the payments list from taking height away from the ticket lines
    // when it is shown.
    lsGridDetallePagos->setMaximumHeight(130);
    fp->addWidget(lsGridDetallePagos, 1);
    // Frame7 is parented to the payments frame, so it is hidden and shown together with it.
    Frame7 = Kit::Marco(frameDetallePagos, QStringLiteral("Frame7"), QStringLiteral("Imprime Ticket"));
    Image4 = Kit::BotonImagen(Frame7, QStringLiteral("Image4"), QStringLiteral("Ocultar"), QStyle::SP_DialogCloseButton,
                              QStringLiteral("Ocultar el detalle de pagos"));
    (new QVBoxLayout(Frame7))->addWidget(Image4);
    fp->addWidget(Frame7);
    // The payments frame starts hidden. Image4, labelled "Ocultar", is inside it, so that button
    // is only reachable while the frame is shown.
    frameDetallePagos->hide();
    left->addWidget(frameDetallePagos);
    return left;
}

// The name search: its caption, box, search picture and result list.
QWidget* frmVentasUi::Busqueda(QWidget* form)
{
    auto* panel = new QWidget(form);
    auto* lay = new QVBoxLayout(panel);
    // Zero margins keep the search panel's edges in line with the totals and buttons below it in
    // the same column.
    lay->setContentsMargins(0, 0, 0, 0);
    auto* Label1 = new QLabel(QStringLiteral("Articulo, producto o servicio"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Kit::SetRole(Label1, "rotulo");
    // The caption's row also says when the text matches nothing; its place is kept while it is
    // hidden, so the box does not move under the cashier's typing.
    auto* caption = new QHBoxLayout;
    caption->addWidget(Label1);
    caption->addStretch(1);
    lblNoExiste = new QLabel(QStringLiteral("El articulo no existe"), panel);
    lblNoExiste->setObjectName(QStringLiteral("lblNoExiste"));
    Kit::SetRole(lblNoExiste, "aviso");
    QSizePolicy keep = lblNoExiste->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lblNoExiste->setSizePolicy(keep);
    lblNoExiste->hide();
    caption->addWidget(lblNoExiste);
    lay->addLayout(caption);
    // ListaBusqueda creates its own text box and result list under the two object names passed
    // here. The members below are taken from it, not built in this method.
    busqueda = new ListaBusqueda(QStringLiteral("txtBuscaArticulo"), QStringLiteral("lsGridArticulos"), panel);
    txtBuscaArticulo = busqueda->Texto();
    Kit::SetRole(txtBuscaArticulo, "busqueda");
    txtBuscaArticulo->setPlaceholderText(QStringLiteral("Buscar por nombre (Flecha abajo: a la lista)"));
    // The buddy ties the caption to the search box.
    Label1->setBuddy(txtBuscaArticulo);
    cmdBuscar = busqueda->AgregaBotonBuscar(QStringLiteral("cmdBuscar"), QStringLiteral("Buscar"));
    // The minimum height of 160 keeps a few results visible even when the right column is
    // squeezed.
    lsGridArticulos = busqueda->Lista();
    lsGridArticulos->setMinimumHeight(160);
    lsGridArticulos->SetColumnaElastica(0);
    lsGridArticulos->SetDosRenglonesSiAngosta(0, 34);
    Kit::SetRole(lsGridArticulos, "encontrados");
    // The columns follow kColumnasArticulos in order: "id_articulo" and "existencia" are given
    // width 0, and "seccion" is given no width.
    busqueda->SetColumnas(kColumnasArticulos);
    lay->addWidget(busqueda, 1);
    return panel;
}

// Total, total in words, paid, due.
QFrame* frmVentasUi::Totales(QWidget* form)
{
    auto* totals = new QFrame(form);
    totals->setObjectName(QStringLiteral("FrameTotales"));
    auto* tg = new QGridLayout(totals);
    // Each helper label is parented to `totals`, so its object name and role are set once here for
    // every row.
    auto label = [totals](const QString& name, const QString& text, const char* role) {
        auto* l = new QLabel(text, totals);
        l->setObjectName(name);
        Kit::SetRole(l, role);
        return l;
    };
    // The amount labels start empty and are right-aligned, so figures of different widths line up
    // on the decimal side.
    auto amount = [&label](const QString& name, const char* role) {
        QLabel* l = label(name, QString(), role);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lblTotal = amount(QStringLiteral("lblTotal"), "total");
    lblPago = amount(QStringLiteral("lblPago"), "subtotal");
    // The hand cursor and the tooltip mark the paid amount as something to click to see the
    // ticket's payments.
    lblPago->setCursor(Qt::PointingHandCursor);
    lblPago->setToolTip(QStringLiteral("Ver los pagos del ticket"));
    lblSaldo = amount(QStringLiteral("lblSaldo"), "subtotal");
    lblMuchoMoney = label(QStringLiteral("lblMuchoMoney"), QString(), "enLetra");
    // Word wrap lets the amount in words run over several lines instead of widening the right
    // column.
    lblMuchoMoney->setWordWrap(true);
    lblMuchoMoney->setAlignment(Qt::AlignRight);
    tg->addWidget(label(QStringLiteral("Label5"), QStringLiteral("Total"), "rotuloTotal"), 0, 0);
    tg->addWidget(lblTotal, 0, 1);
    // The amount in words takes row 1 and spans both grid columns, between the Total row and the
    // Pago row.
    tg->addWidget(lblMuchoMoney, 1, 0, 1, 2);
    tg->addWidget(label(QStringLiteral("Label7"), QStringLiteral("Pago"), "rotuloTotal"), 2, 0);
    tg->addWidget(lblPago, 2, 1);
    tg->addWidget(label(QStringLiteral("Label8"), QStringLiteral("Saldo"), "rotuloTotal"), 3, 0);
    tg->addWidget(lblSaldo, 3, 1);
    return totals;
}

// "Pagar", "Salir" and, for administrators, leaving without saving.
QLayout* frmVentasUi::CobroYSalida(QWidget* form)
{
    auto* lay = new QVBoxLayout;
    cmdCobrar =
        Kit::BotonImagen(form, QStringLiteral("cmdCobrar"), QStringLiteral("Pagar"), QStyle::SP_DialogApplyButton,
                         QStringLiteral("Guardar y cobrar el ticket (Enter con el código vacío, o F12)"));
    // A 36-pixel icon and a 70-pixel minimum height make Pagar the largest target on the screen.
    cmdCobrar->setIconSize(QSize(36, 36));
    cmdCobrar->setMinimumHeight(70);
    // Expanding width with a fixed height lets the button fill the column without growing taller.
    cmdCobrar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Kit::SetRole(cmdCobrar, "cobrar");
    lay->addWidget(cmdCobrar);
    auto* leave = new QHBoxLayout;
    // Frame9 is local; only the Salir button inside it is kept in a member.
    QGroupBox* Frame9 = Kit::Marco(form, QStringLiteral("Frame9"), QStringLiteral("Continuar"));
    Image1 = Kit::BotonImagen(Frame9, QStringLiteral("Image1"), QStringLiteral("Salir"), QStyle::SP_DialogCloseButton,
                              QStringLiteral("Salir de la venta (se pregunta si guardar)"));
    Image1->setMinimumHeight(40);
    Image1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    (new QVBoxLayout(Frame9))->addWidget(Image1);
    // Stretch 1 gives the Salir frame the row's spare width beside the cancel button.
    leave->addWidget(Frame9, 1);
    cmdCancel = Kit::BotonImagen(form, QStringLiteral("cmdCancel"), QStringLiteral("Cancelar venta"),
                                 QStyle::SP_DialogCancelButton, QStringLiteral("Salir sin guardar (administradores)"));
    cmdCancel->setMinimumHeight(40);
    // The cancel button starts hidden, and while it is hidden the Salir frame takes the whole row.
    cmdCancel->setVisible(false);
    leave->addWidget(cmdCancel);
    lay->addLayout(leave);
    return lay;
}
