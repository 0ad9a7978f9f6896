#include "sales/frmVentas.h"

#include "common/AppGlobals.h"
#include "common/BotonesRenglon.h"
#include "common/Clock.h"
#include "common/ColumnTable.h"
#include "common/Dialogs.h"
#include "common/GeneralFunctions.h"
#include "common/ListView.h"
#include "common/ListaBusqueda.h"
#include "common/Numbers.h"
#include "common/Screens.h"
#include "common/WidgetKit.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/SqlValue.h"
#include "sales/VentasStore.h"
#include "sales/frmAccessCambiaPrecio.h"
#include "sales/frmDameCantidad.h"
#include "sales/frmDamePrecio.h"
#include "sales/frmFormaDePago.h"
#include "sales/frmPing.h"
#include "sales/pricing.h"
#include "sales/receipt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum Col { ColNombre = 0, ColId = 1, ColPrecio = 2, ColCant = 3, ColImporte = 4, ColOrden = 5, ColExistencia = 6 };

// The ticket lines; the headers are the ones the receipt prints.
const Columnas kColumnasDetalle = {{QStringLiteral("Articulo"), 3120},
                                   {QStringLiteral("id_articulo"), 0},
                                   {QStringLiteral("Precio"), 1300, Qt::AlignRight},
                                   {QStringLiteral("Cant"), 900, Qt::AlignRight},
                                   {QStringLiteral("Importe"), 1500, Qt::AlignRight},
                                   {QStringLiteral("id_orden"), 0},
                                   {QStringLiteral("existencia"), 0}};

// The name search, headed by the columns of its statement.
const Columnas kColumnasArticulos = {{QStringLiteral("articulo"), 4000},
                                     {QStringLiteral("Precio"), 1500, Qt::AlignRight},
                                     {QStringLiteral("id_articulo"), 0},
                                     {QStringLiteral("existencia"), 0},
                                     {QStringLiteral("codigo"), 2000, Qt::AlignRight},
                                     {QStringLiteral("seccion")}};

QStringList CeldasDeArticulo(const ArticuloEncontrado& a)
{
    return {a.articulo, a.precio, QString::number(a.idArticulo), a.existencia, a.codigo, a.seccion};
}

} // namespace

frmVentas::frmVentas(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    setObjectName(QStringLiteral("frmVentas"));
    setWindowTitle(QStringLiteral("Venta"));
    ConstruyePantalla();
}

void frmVentas::ConstruyePantalla()
{
    setMinimumSize(1120, 640);
    auto* outer = new QVBoxLayout(this);

    // Header: ticket number, business date, shift close.
    auto* header = new QHBoxLayout;
    Frame10 = Kit::Marco(this, QStringLiteral("Frame10"), QStringLiteral("Ticket"));
    lblTicket = new QLabel(Frame10);
    lblTicket->setObjectName(QStringLiteral("lblTicket"));
    Kit::SetRole(lblTicket, "numeroTicket");
    lblTicket->setMinimumWidth(120);
    (new QVBoxLayout(Frame10))->addWidget(lblTicket);
    FrameFecha = Kit::Marco(this, QStringLiteral("FrameFecha"), QStringLiteral("Fecha"));
    lblFechaComanda = new QLabel(FrameFecha);
    lblFechaComanda->setObjectName(QStringLiteral("lblFechaComanda"));
    Kit::SetRole(lblFechaComanda, "fecha");
    (new QVBoxLayout(FrameFecha))->addWidget(lblFechaComanda);
    header->addWidget(Frame10);
    header->addWidget(FrameFecha);
    header->addStretch();
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaximumWidth(180);
    Text1->setToolTip(QStringLiteral("Servidor para la prueba de conexión"));
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Prueba de conexión (ping) al servidor escrito a la izquierda"));
    Command1->setFocusPolicy(Qt::NoFocus);
    header->addWidget(Text1);
    header->addWidget(Command1);
    header->addSpacing(16);
    Command4 = new QPushButton(style()->standardIcon(QStyle::SP_BrowserStop), QStringLiteral("CERRAR TURNO"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setMinimumHeight(44);
    Command4->setFocusPolicy(Qt::NoFocus);
    Kit::SetRole(Command4, "cerrarTurno");
    header->addWidget(Command4);
    outer->addLayout(header);

    auto* main = new QHBoxLayout;
    outer->addLayout(main, 1);

    // Left: code entry and the ticket lines.
    auto* left = new QVBoxLayout;
    main->addLayout(left, 3);
    auto* codeRow = new QHBoxLayout;
    auto* Label2 = new QLabel(QStringLiteral("Codigo de barras"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Kit::SetRole(Label2, "subtitulo");
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    Kit::SetRole(txtCodigo, "codigo");
    txtCodigo->setPlaceholderText(QStringLiteral("Escanee o escriba el código"));
    txtCodigo->setToolTip(QStringLiteral("Enter agrega el artículo; Enter con el código vacío cobra"));
    Label2->setBuddy(txtCodigo);
    codeRow->addWidget(Label2);
    codeRow->addWidget(txtCodigo, 1);
    left->addLayout(codeRow);

    Frame1 = Kit::Marco(this, QStringLiteral("Frame1"), QStringLiteral("Articulos a la Venta"));
    auto* f1 = new QHBoxLayout(Frame1);
    lsGridDetalle_ = new ListView(Frame1);
    lsGridDetalle_->setObjectName(QStringLiteral("lsGridDetalle"));
    Kit::SetRole(lsGridDetalle_, "lineas");
    lsGridDetalle_->SetGridLines(true);
    lsGridDetalle_->setFocusPolicy(Qt::ClickFocus);
    CreaColumnas(*lsGridDetalle_, kColumnasDetalle);
    f1->addWidget(lsGridDetalle_, 1);
    // The line buttons sit beside the list and follow the selected line: Borrar at the line's
    // top - 280 twips, Cantidad 480 twips below it and Precio 480 below that.
    lineButtons_ = new BotonesRenglon(lsGridDetalle_, -280, 480, Frame1);
    cmdBorrar = lineButtons_->Agrega(QStringLiteral("cmdBorrar"), QStringLiteral("Borrar"), QStyle::SP_TrashIcon,
                                     QStringLiteral("Borrar la línea seleccionada (F8)"));
    cmdCantidad = lineButtons_->Agrega(QStringLiteral("cmdCantidad"), QStringLiteral("Cantidad"),
                                       QStyle::SP_FileDialogDetailedView, QStringLiteral("Cambiar la cantidad (F6)"));
    cmdPrecio =
        lineButtons_->Agrega(QStringLiteral("cmdPrecio"), QStringLiteral("Precio"), QStyle::SP_FileDialogInfoView,
                             QStringLiteral("Cambiar el precio, con autorización (F7)"));
    f1->addWidget(lineButtons_);
    left->addWidget(Frame1, 1);

    frameDetallePagos = Kit::Marco(this, QStringLiteral("frameDetallePagos"), QStringLiteral("Detalle de Pagos"));
    auto* fp = new QHBoxLayout(frameDetallePagos);
    lsGridDetallePagos = new ListView(frameDetallePagos);
    lsGridDetallePagos->setObjectName(QStringLiteral("lsGridDetallePagos"));
    lsGridDetallePagos->setMaximumHeight(130);
    fp->addWidget(lsGridDetallePagos, 1);
    Frame7 = Kit::Marco(frameDetallePagos, QStringLiteral("Frame7"), QStringLiteral("Imprime Ticket"));
    Image4 = Kit::BotonImagen(Frame7, QStringLiteral("Image4"), QStringLiteral("Ocultar"), QStyle::SP_DialogCloseButton,
                              QStringLiteral("Ocultar el detalle de pagos"));
    (new QVBoxLayout(Frame7))->addWidget(Image4);
    fp->addWidget(Frame7);
    frameDetallePagos->hide();
    left->addWidget(frameDetallePagos);

    // Right: name search, totals, pay and leave.
    auto* right = new QVBoxLayout;
    main->addLayout(right, 2);
    auto* Label1 = new QLabel(QStringLiteral("Articulo, producto o servicio"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Kit::SetRole(Label1, "rotulo");
    right->addWidget(Label1);
    busqueda_ = new ListaBusqueda(QStringLiteral("txtBuscaArticulo"), QStringLiteral("lsGridArticulos"), this);
    txtBuscaArticulo = busqueda_->Texto();
    Kit::SetRole(txtBuscaArticulo, "busqueda");
    txtBuscaArticulo->setPlaceholderText(QStringLiteral("Buscar por nombre (Flecha abajo: a la lista)"));
    Label1->setBuddy(txtBuscaArticulo);
    cmdBuscar = busqueda_->AgregaBotonBuscar(QStringLiteral("cmdBuscar"), QStringLiteral("Buscar"));
    lsGridArticulos = busqueda_->Lista();
    lsGridArticulos->setMinimumHeight(160);
    Kit::SetRole(lsGridArticulos, "encontrados");
    busqueda_->SetColumnas(kColumnasArticulos);
    busqueda_->SetConsulta<ArticuloEncontrado>([this](const QString& texto) { return BuscaArticulos(texto); },
                                               &CeldasDeArticulo,
                                               [this](const ArticuloEncontrado& a) { AgregaArticuloDeLista(a); });
    busqueda_->SetSinResultados(
        [this] { this->g.dialogs->Message(QStringLiteral("El articulo no existe"), MsgIcon::Error); });
    right->addWidget(busqueda_, 1);

    auto* totals = new QFrame(this);
    totals->setObjectName(QStringLiteral("FrameTotales"));
    auto* tg = new QGridLayout(totals);
    auto caption = [totals](const QString& name, const QString& text) {
        auto* l = new QLabel(text, totals);
        l->setObjectName(name);
        Kit::SetRole(l, "rotuloTotal");
        return l;
    };
    auto amount = [totals](const QString& name, const char* role) {
        auto* l = new QLabel(totals);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Kit::SetRole(l, role);
        return l;
    };
    lblTotal = amount(QStringLiteral("lblTotal"), "total");
    lblPago = amount(QStringLiteral("lblPago"), "subtotal");
    lblPago->setCursor(Qt::PointingHandCursor);
    lblPago->setToolTip(QStringLiteral("Ver los pagos del ticket"));
    lblPago->installEventFilter(this);
    lblSaldo = amount(QStringLiteral("lblSaldo"), "subtotal");
    lblMuchoMoney = new QLabel(totals);
    lblMuchoMoney->setObjectName(QStringLiteral("lblMuchoMoney"));
    lblMuchoMoney->setWordWrap(true);
    lblMuchoMoney->setAlignment(Qt::AlignRight);
    Kit::SetRole(lblMuchoMoney, "enLetra");
    tg->addWidget(caption(QStringLiteral("Label5"), QStringLiteral("Total")), 0, 0);
    tg->addWidget(lblTotal, 0, 1);
    tg->addWidget(lblMuchoMoney, 1, 0, 1, 2);
    tg->addWidget(caption(QStringLiteral("Label7"), QStringLiteral("Pago")), 2, 0);
    tg->addWidget(lblPago, 2, 1);
    tg->addWidget(caption(QStringLiteral("Label8"), QStringLiteral("Saldo")), 3, 0);
    tg->addWidget(lblSaldo, 3, 1);
    right->addWidget(totals);

    cmdCobrar =
        Kit::BotonImagen(this, QStringLiteral("cmdCobrar"), QStringLiteral("Pagar"), QStyle::SP_DialogApplyButton,
                         QStringLiteral("Guardar y cobrar el ticket (Enter con el código vacío, o F12)"));
    cmdCobrar->setIconSize(QSize(36, 36));
    cmdCobrar->setMinimumHeight(70);
    cmdCobrar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Kit::SetRole(cmdCobrar, "cobrar");
    right->addWidget(cmdCobrar);
    auto* leave = new QHBoxLayout;
    Frame9 = Kit::Marco(this, QStringLiteral("Frame9"), QStringLiteral("Continuar"));
    Image1 = Kit::BotonImagen(Frame9, QStringLiteral("Image1"), QStringLiteral("Salir"), QStyle::SP_DialogCloseButton,
                              QStringLiteral("Salir de la venta (se pregunta si guardar)"));
    Image1->setMinimumHeight(40);
    Image1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    (new QVBoxLayout(Frame9))->addWidget(Image1);
    leave->addWidget(Frame9, 1);
    cmdCancel = Kit::BotonImagen(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancelar venta"),
                                 QStyle::SP_DialogCancelButton, QStringLiteral("Salir sin guardar (administradores)"));
    cmdCancel->setMinimumHeight(40);
    cmdCancel->setVisible(false);
    leave->addWidget(cmdCancel);
    right->addLayout(leave);

    setTabOrder(txtCodigo, txtBuscaArticulo);
    setTabOrder(txtBuscaArticulo, lsGridArticulos);
    SetPrimerFoco(txtCodigo, true);

    connect(txtCodigo, &QLineEdit::returnPressed, this, [this] {
        const QString code = txtCodigo->text();
        if (!code.isEmpty())
            ChecaCodigoArticulo(code);
        else if (g.AmountDue > 0)
            cmdCobrar_Click();
    });
    connect(cmdBorrar, &QToolButton::clicked, this, &frmVentas::cmdBorrar_Click);
    connect(cmdCantidad, &QToolButton::clicked, this, &frmVentas::cmdCantidad_Click);
    connect(cmdPrecio, &QToolButton::clicked, this, &frmVentas::cmdPrecio_Click);
    connect(cmdCobrar, &QToolButton::clicked, this, &frmVentas::cmdCobrar_Click);
    connect(Image1, &QToolButton::clicked, this, &frmVentas::Image1_Click);
    connect(cmdCancel, &QToolButton::clicked, this, &frmVentas::cmdCancel_Click);
    connect(Command1, &QPushButton::clicked, this, &frmVentas::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &frmVentas::Command4_Click);
    connect(Image4, &QToolButton::clicked, this, &frmVentas::Image4_Click);

    auto shortcut = [this](QKeySequence key, void (frmVentas::*slot)()) {
        auto* s = new QShortcut(key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_F6), &frmVentas::cmdCantidad_Click);
    shortcut(QKeySequence(Qt::Key_F7), &frmVentas::cmdPrecio_Click);
    shortcut(QKeySequence(Qt::Key_F8), &frmVentas::cmdBorrar_Click);
    shortcut(QKeySequence(Qt::Key_F12), &frmVentas::cmdCobrar_Click);
}

void frmVentas::Form_Load()
{
    const QString fecha = g.screens ? g.screens->FechaPrincipal() : QString();
    lblFechaComanda->setText(!fecha.isEmpty() ? fecha : g.clock->Now().date().toString(QStringLiteral("dd/MM/yyyy")));
    IniciaVariablesCuenta();
    IniciaVariablesServicios();
    g.TicketCreated = 0;
    g.CurrentTicketId = 0;
    CreaTicket();
    IniciaVariablesCuenta();
    ActualizaCuenta();
    cmdCancel->setVisible(g.IsAdmin);
    ObtieneHorariosPrecios();
    Text1->setText(g.Config.PingHost);
    lineButtons_->Sigue(-1);
}

void frmVentas::Form_Unload()
{
    if (g.screens)
        g.screens->MuestraFrontVenta();
    g.CurrentTicketId = 0;
}

void frmVentas::IniciaVariablesCuenta()
{
    g.AccountTotal = 0;
    g.AmountPaid = 0;
    g.AmountDue = 0;
    g.LineQuantity = 0;
    g.LinePrice = 0;
}

void frmVentas::IniciaVariablesServicios()
{
    g.SaleHasTelcel = 0;
    g.SaleHasMovistar = 0;
}

void frmVentas::CreaTicket()
{
    g.CurrentTicketId = double(VentasStore::CreaTicket(*g.Db));
    g.TicketCreated = 1;
    lblTicket->setText(SqlValue::DecimalText(g.CurrentTicketId));
}

void frmVentas::ObtieneHorariosPrecios()
{
    PriceBands bands = PriceBands::FromGlobals(g);
    DbResultSet rs = VentasStore::ObtieneHorariosPrecios(*g.Db);
    for (; !rs.Eof(); rs.MoveNext()) {
        bands.SetBand(rs.Fields(QStringLiteral("horario")).ToDouble(), rs.Fields(QStringLiteral("inicial")).ToDouble(),
                      rs.Fields(QStringLiteral("final")).ToDouble());
    }
    rs.CloseRecordset();
    bands.ToGlobals(g);
}

int frmVentas::HorarioActual() const
{
    const double t = g.clock->Now().time().msecsSinceStartOfDay() / 1000.0;
    return HorarioDePrecio(PriceBands::FromGlobals(g), t);
}

void frmVentas::ActualizaCuenta()
{
    g.AccountTotal = RoundToCents(g.AccountTotal);
    g.AmountDue = RoundToCents(g.AccountTotal - g.AmountPaid);
    lblTotal->setText(FormatCurrency(g.AccountTotal));
    lblPago->setText(FormatCurrency(g.AmountPaid));
    lblSaldo->setText(FormatCurrency(g.AmountDue));
    double total = g.AccountTotal;
    lblMuchoMoney->setText(AmountInWords(total));
}

void frmVentas::Imprimir_ListView(const QString& mensaje)
{
    ImprimirTicketVenta(g, *lsGridDetalle_, mensaje);
}

void frmVentas::CargoArticuloACuenta(double ElPrecioDelArticulo, double LaCantidadArticulo)
{
    g.AccountTotal = RoundToCents(g.AccountTotal + RoundToCents(ElPrecioDelArticulo * LaCantidadArticulo));
    ActualizaCuenta();
}

void frmVentas::AbonoArticuloACuenta(double ElPrecioDelArticulo, double LaCantidadArticulo)
{
    g.AccountTotal = RoundToCents(g.AccountTotal - RoundToCents(ElPrecioDelArticulo * LaCantidadArticulo));
    ActualizaCuenta();
}

void frmVentas::ChecaCodigoArticulo(const QString& CodeBar)
{
    DbResultSet rs = VentasStore::ChecaCodigoArticulo(*g.Db, HorarioActual(), CodeBar);
    if (!rs.Eof()) {
        if (rs.Fields(QStringLiteral("Precio")).IsNull()) {
            g.dialogs->Message(QStringLiteral("El articulo no tiene precio para este horario"), MsgIcon::Error);
        } else {
            AgregaArticuloTicket(
                rs.Fields(QStringLiteral("articulo")).ToString(), rs.Fields(QStringLiteral("id_articulo")).ToInt64(),
                rs.Fields(QStringLiteral("Precio")).ToDouble(), rs.Fields(QStringLiteral("existencia")).ToDouble());
        }
    } else {
        g.dialogs->Message(QStringLiteral("El articulo no existe"), MsgIcon::Error);
    }
    rs.CloseRecordset();
    txtCodigo->clear();
    FocoEnCodigo();
}

void frmVentas::AgregaArticuloTicket(const QString& UnArticulo, qint64 IdUnArticulo, double PrecioUnArticulo,
                                     double ExistenciaUnArticulo)
{
    const int r = lsGridDetalle_->AddRow(UnArticulo);
    lsGridDetalle_->SetText(r, ColId, QString::number(IdUnArticulo));
    lsGridDetalle_->SetText(r, ColPrecio, FormatPlain(PrecioUnArticulo));
    lsGridDetalle_->SetText(r, ColCant, QStringLiteral("1"));
    lsGridDetalle_->SetText(r, ColImporte, FormatPlain(PrecioUnArticulo));
    lsGridDetalle_->SetText(r, ColOrden, QStringLiteral("0"));
    lsGridDetalle_->SetText(r, ColExistencia, SqlValue::DecimalText(ExistenciaUnArticulo));
    CargoArticuloACuenta(PrecioUnArticulo, 1);
    AjustaColumnasDetalle();
    SeleccionaLinea(r);
}

void frmVentas::AjustaColumnasDetalle()
{
    AjustaColumnas(*lsGridDetalle_, kColumnasDetalle);
}

void frmVentas::Busquita()
{
    busqueda_->Busca();
}

QVector<ArticuloEncontrado> frmVentas::BuscaArticulos(const QString& texto)
{
    DbResultSet rs = VentasStore::Busquita(*g.Db, HorarioActual(), texto);
    QVector<ArticuloEncontrado> out;
    out.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        ArticuloEncontrado a;
        a.articulo = rs.Fields(QStringLiteral("articulo")).ToString();
        a.precio = rs.Fields(QStringLiteral("Precio")).ToString();
        a.idArticulo = rs.Fields(QStringLiteral("id_articulo")).ToInt64();
        a.existencia = rs.Fields(QStringLiteral("existencia")).ToString();
        a.codigo = rs.Fields(QStringLiteral("codigo")).ToString();
        a.seccion = rs.Fields(QStringLiteral("seccion")).ToString();
        out.append(a);
    }
    rs.CloseRecordset();
    return out;
}

void frmVentas::AgregaArticuloDeLista(const ArticuloEncontrado& a)
{
    const QString precioText = a.precio;
    if (precioText.trimmed().isEmpty()) {
        g.dialogs->Message(QStringLiteral("El articulo no tiene precio para este horario"), MsgIcon::Error);
        FocoEnCodigo();
        return;
    }
    const double precio = LeadingNumber(precioText);
    const QString existencia = a.existencia.trimmed();
    const int r = lsGridDetalle_->AddRow(a.articulo);
    lsGridDetalle_->SetText(r, ColId, QString::number(a.idArticulo));
    lsGridDetalle_->SetText(r, ColPrecio, precioText);
    lsGridDetalle_->SetText(r, ColCant, QStringLiteral("1"));
    lsGridDetalle_->SetText(r, ColImporte, FormatMoney(precio));
    lsGridDetalle_->SetText(r, ColOrden, QStringLiteral("0"));
    lsGridDetalle_->SetText(r, ColExistencia, existencia.isEmpty() ? QStringLiteral("0") : existencia);
    g.SelectedSection = a.seccion;
    CargoArticuloACuenta(precio, 1);
    AjustaColumnasDetalle();
    ChecaLaSeccion(g.SelectedSection);
    SeleccionaLinea(r);
    FocoEnCodigo();
}

void frmVentas::ChecaLaSeccion(const QString& LaSecc)
{
    const std::optional<QString> name = VentasStore::ChecaLaSeccion(*g.Db, LaSecc);
    if (!name)
        return;
    switch (SeccionRecarga(*name)) {
    case 1:
        g.SaleHasTelcel = 1;
        break;
    case 2:
        g.SaleHasMovistar = 1;
        break;
    default:
        break;
    }
}

QVector<std::optional<QString>> frmVentas::SeccionesDeLineas() const
{
    QVector<std::optional<QString>> out;
    for (int r = 0; r < lsGridDetalle_->RowCount(); ++r) {
        const qint64 id = qint64(std::llround(LeadingNumber(lsGridDetalle_->Text(r, ColId))));
        out.append(VentasStore::SeccionDelArticulo(*g.Db, id));
    }
    return out;
}

bool frmVentas::GuardaTicket()
{
    VentasStore::TicketAGuardar t;
    t.idTicket = g.TicketCreated == 1 ? 0 : qint64(g.CurrentTicketId);
    t.fechaAfecta = g.clock->Now().date();
    t.idTurno = g.CurrentShiftId;
    t.usuario = g.CurrentUserName;
    t.total = RoundToCents(g.AccountTotal);
    for (int r = 0; r < lsGridDetalle_->RowCount(); ++r) {
        VentasStore::LineaVenta l;
        l.idVenta = qint64(LeadingNumber(lsGridDetalle_->Text(r, ColOrden)));
        l.idArticulo = qint64(LeadingNumber(lsGridDetalle_->Text(r, ColId)));
        l.precio = RoundToCents(LeadingNumber(lsGridDetalle_->Text(r, ColPrecio)));
        l.cantidad = LeadingNumber(lsGridDetalle_->Text(r, ColCant));
        t.lineas.append(l);
    }
    VentasStore::TicketGuardado saved;
    try {
        saved = VentasStore::GuardaTicket(*g.Db, t);
    } catch (const DbError& e) {
        g.dialogs->Message(QStringLiteral("No se pudo guardar el ticket; no se guardó nada.\n%1 - %2")
                               .arg(e.Number())
                               .arg(e.Description()),
                           MsgIcon::Error);
        return false;
    }
    // The number the database gave the ticket is the one it carries from now on.
    g.CurrentTicketId = double(saved.idTicket);
    g.TicketCreated = 0;
    lblTicket->setText(QString::number(saved.idTicket));
    for (int r = 0; r < saved.idsVenta.size() && r < lsGridDetalle_->RowCount(); ++r)
        lsGridDetalle_->SetText(r, ColOrden, QString::number(saved.idsVenta[r]));
    return true;
}

void frmVentas::cmdCobrar_Click()
{
    if (!isEnabled() || (Frame() && !Frame()->isEnabled()))
        return;
    if (PromocionBloqueaCobro(SeccionesDeLineas())) { // the sections are read once for both rules
        g.dialogs->Message(
            QStringLiteral("No puede hacer el cobro hasta que ingrese un articulo adicional a la promocion."),
            MsgIcon::Information, MsgButtons::Ok, QStringLiteral("No autorizado para venta."));
        return;
    }
    if (g.AccountTotal == 0)
        return;
    if (!GuardaTicket())
        return;
    (new frmFormaDePago(g, this))->ShowForm(this);
}

void frmVentas::TerminaPago()
{
    if (g.SaleHasTelcel == 1 && g.screens) {
        g.screens->AbrirNumeroTelefono(Carrier::Telcel);
        return;
    }
    if (g.SaleHasMovistar == 1 && g.screens) {
        g.screens->AbrirNumeroTelefono(Carrier::Movistar);
        return;
    }
    Imprimir_ListView(QString());
    if (g.screens) {
        g.screens->NuevaVenta();
    } else {
        CloseForm();
        g.CurrentTicketId = 0;
    }
}

void frmVentas::PonePagosEnGrid(double BuscaTicket)
{
    DbResultSet rs = VentasStore::PonePagosEnGrid(*g.Db, qint64(BuscaTicket));
    LoadListView(*lsGridDetallePagos, rs);
    rs.CloseRecordset();
    frameDetallePagos->show();
}

int frmVentas::LineaSeleccionada() const
{
    const int r = lsGridDetalle_->SelectedRow();
    return r >= 0 && r < lsGridDetalle_->RowCount() ? r : -1;
}

void frmVentas::cmdCantidad_Click()
{
    const int row = LineaSeleccionada();
    if (row < 0)
        return;
    g.LinePrice = LeadingNumber(lsGridDetalle_->Text(row, ColPrecio));
    (new frmDameCantidad(g, this, row))->ShowForm(this);
}

void frmVentas::cmdPrecio_Click()
{
    const int row = LineaSeleccionada();
    if (row < 0)
        return;
    g.LineQuantity = LeadingNumber(lsGridDetalle_->Text(row, ColCant));
    if (g.CurrentUserLevel == QStringLiteral("ADMIN"))
        (new frmDamePrecio(g, this, row))->ShowForm(this);
    else
        (new frmAccessCambiaPrecio(g, this, row))->ShowForm(this);
}

void frmVentas::cmdBorrar_Click()
{
    const int row = LineaSeleccionada();
    if (row < 0)
        return;
    AbonoArticuloACuenta(LeadingNumber(lsGridDetalle_->Text(row, ColPrecio)),
                         LeadingNumber(lsGridDetalle_->Text(row, ColCant)));
    lsGridDetalle_->RemoveRow(row);
    SeleccionaLinea(qMin(row, lsGridDetalle_->RowCount() - 1));
    FocoEnCodigo();
}

void frmVentas::Image1_Click()
{
    // A ticket stored by a cancelled payment is offered too, so its lines can be brought up to date.
    if (g.AccountTotal != 0 || g.TicketCreated == 0) {
        if (g.dialogs->Message(QStringLiteral("Desea guardar estos datos?"), MsgIcon::None, MsgButtons::YesNo) ==
            MsgAnswer::Yes) {
            if (!GuardaTicket())
                return;
        }
    }
    CloseForm();
}

void frmVentas::cmdCancel_Click()
{
    CloseForm();
}

void frmVentas::Command1_Click()
{
    const QString host = Text1->text().trimmed();
    if (!EsHostValido(host)) {
        g.dialogs->Message(QStringLiteral("El servidor \"%1\" no es válido. Escriba un nombre de equipo o una "
                                          "dirección IP, sin espacios.")
                               .arg(host),
                           MsgIcon::Exclamation);
        return;
    }
    (new frmPing(g, host))->ShowForm();
}

void frmVentas::Command4_Click()
{
    if (g.screens)
        g.screens->CierraTurno();
    // Once the shift is closed nothing more may be sold on it: a ticket rung up now would belong
    // to no shift and never reach a cash-up. The leave screen is already open.
    if (g.CurrentShiftId == 0)
        CloseForm();
}

void frmVentas::Image4_Click()
{
    frameDetallePagos->hide();
}

void frmVentas::SeleccionaLinea(int row)
{
    if (row >= 0)
        lsGridDetalle_->SelectRow(row);
    lineButtons_->Sigue(row);
}

void frmVentas::FocoEnCodigo()
{
    txtCodigo->setFocus();
}

bool frmVentas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblPago && event->type() == QEvent::MouseButtonRelease) {
        PonePagosEnGrid(g.CurrentTicketId);
        return true;
    }
    return FormBase::eventFilter(watched, event);
}
