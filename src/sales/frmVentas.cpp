/*
 * Drives one sale on the till screen: a scanned code or a name search adds lines to LineasDeVenta,
 * each addition, change and removal moves the running total kept in the shared globals g, and
 * "Pagar" stores the ticket before the payment form opens. Most database steps go through
 * ConServidor or ConServidorOCopia, so a lost server either makes the cashier wait or sends the
 * step to the till's local copy and its journal. The ticket's identity is held in
 * g.CurrentTicketId, g.TicketCreated (1 while the ticket is not yet stored, 0 once it is) and
 * g.TicketFolio, the till's own number for a ticket saved offline. Form_Load starts each sale: it
 * resets the totals, makes a fresh uuid and loads the price bands that every article lookup reads
 * through HorarioActual.
 */
#include "sales/frmVentas.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/ImporteConLetra.h"
#include "base/Numbers.h"
#include "base/Regional.h"
#include "base/SharedState.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/SqlValue.h"
#include "kit/BotonesRenglon.h"
#include "kit/EsperaServidor.h"
#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"
#include "kit/LlenaLista.h"
#include "kit/WidgetKit.h"
#include "offline/CopiaLocal.h"
#include "print/TicketPrinter.h"
#include "sales/LineasDeVenta.h"
#include "sales/PantallaCliente.h"
#include "sales/TecladoNumerico.h"
#include "sales/VentaSinServidor.h"
#include "sales/VentasEnlace.h"
#include "sales/VentasStore.h"
#include "sales/frmAccessCambiaPrecio.h"
#include "sales/frmFormaDePago.h"
#include "sales/frmPing.h"
#include "sales/pricing.h"
#include "sales/receipt.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

// The cells of one search-list row in column order; the numeric id becomes decimal text so that
// every cell is a string.
QStringList CeldasDeArticulo(const ArticuloEncontrado& a)
{
    return {a.articulo, a.precio, QString::number(a.idArticulo), a.existencia, a.codigo, a.seccion};
}

} // namespace

// lineas_ is built only after setupUi, because it is handed the lsGridDetalle that setupUi
// creates, and ConectaAcciones needs the same widgets; enlace_ may be null, so each method checks
// it before using it.
frmVentas::frmVentas(AppGlobals& g, VentasEnlace* enlace, QWidget* parent) : FormBase(g, parent), enlace_(enlace)
{
    setObjectName(QStringLiteral("frmVentas"));
    setWindowTitle(QStringLiteral("Venta"));
    ui.setupUi(this);
    lineas_ = std::make_unique<LineasDeVenta>(*ui.lsGridDetalle);
    ConectaAcciones();
    SetPrimerFoco(ui.txtCodigo, true);
}

frmVentas::~frmVentas() = default;

const QVector<LineaVenta>& frmVentas::Lineas() const
{
    return lineas_->Todas();
}

// Runs once, from the constructor: calling it again would connect every signal a second time and
// each click would act twice.
void frmVentas::ConectaAcciones()
{
    // The name search runs on a connection of its own: the cashier's letters show while it runs.
    ui.busqueda->SetConsultaEnSegundoPlano<ArticuloEncontrado>(
        *g.Db,
        [this](const QString& texto) -> ListaBusqueda::Consulta<ArticuloEncontrado> {
            // The band is read here on the calling thread when the search starts; the returned
            // query captures only the band and the text, not this, so the background connection
            // never reads g or the clock.
            const int band = HorarioActual();
            return [band, texto](DbConnection& db) { return VentasStore::Busquita(db, band, texto); };
        },
        &CeldasDeArticulo, [this](const ArticuloEncontrado& a) { AgregaArticuloDeLista(a); },
        // Without the server the till's own copy answers, on this thread: it is on this disk.
        [this](const QString& texto) -> std::optional<QVector<ArticuloEncontrado>> {
            // Returning nullopt leaves the search to the background server query; a vector, even
            // an empty one, is taken as the answer from the copy.
            if (!g.SinServidor || !PuedeVenderSinServidor(g))
                return std::nullopt;
            return ArticulosDeLaCopia(texto);
        });
    // Said beside the box, not in a message box: a box would take the keys typed next.
    ui.busqueda->SetSinResultados([this] { ui.lblNoExiste->show(); });
    // Each new list that is shown hides the no-results note left by an earlier search.
    ui.busqueda->SetAlMostrar([this](const QString&) { ui.lblNoExiste->hide(); });
    ui.busqueda->SetAlFallar([this](const DbError& e) {
        // Errors that are not about reaching the server are rethrown unchanged; only those are
        // handled below.
        if (!EsperaAlServidor(e))
            throw e;
        // A till with its own copy goes on from it, as a scan does.
        if (PuedeVenderSinServidor(g)) {
            // After switching to the copy, Busca repeats the same search so the copy callback
            // above can answer it.
            PasaASinServidor(g);
            ui.busqueda->Busca();
            return;
        }
        // Out of reach: the cashier waits for the server as in every step of a sale, then searches.
        if (ConServidor(g, [this] { g.Db->Execute(QStringLiteral("DO 0")); }))
            ui.busqueda->Busca();
    });
    // Clicks on the paid-amount label are caught in eventFilter, which opens the payment list of
    // the current ticket.
    ui.lblPago->installEventFilter(this);

    connect(ui.txtCodigo, &QLineEdit::returnPressed, this, [this] {
        // Blanks alone are no code: Enter on them pays, as on an empty box.
        const QString code = ui.txtCodigo->text().trimmed();
        // With AmountDue at 0, Enter on an empty box does nothing, so a stray Enter never opens
        // the payment on an empty ticket.
        if (!code.isEmpty())
            ChecaCodigoArticulo(code);
        else if (g.AmountDue > 0)
            cmdCobrar_Click();
    });
    connect(ui.cmdBorrar, &QToolButton::clicked, this, &frmVentas::cmdBorrar_Click);
    connect(ui.cmdCantidad, &QToolButton::clicked, this, &frmVentas::cmdCantidad_Click);
    connect(ui.cmdPrecio, &QToolButton::clicked, this, &frmVentas::cmdPrecio_Click);
    connect(ui.cmdCobrar, &QToolButton::clicked, this, &frmVentas::cmdCobrar_Click);
    connect(ui.Image1, &QToolButton::clicked, this, &frmVentas::Image1_Click);
    connect(ui.cmdCancel, &QToolButton::clicked, this, &frmVentas::cmdCancel_Click);
    connect(ui.Command1, &QPushButton::clicked, this, &frmVentas::Command1_Click);
    connect(ui.Command4, &QPushButton::clicked, this, &frmVentas::Command4_Click);
    // F9 below runs the same reprint.
    connect(ui.cmdReimprime, &QPushButton::clicked, this, [this] { ReimprimeUltimoTicket(g); });
    // The drawer is opened through frmAccessCambiaPrecio in its AbreCajon mode, not straight from
    // the printer as after a cash payment in TerminaPago.
    connect(ui.cmdAbreCajon, &QPushButton::clicked, this,
            [this] { (new frmAccessCambiaPrecio(g, this, frmAccessCambiaPrecio::AbreCajon{}))->ShowForm(this); });
    connect(ui.Image4, &QToolButton::clicked, this, &frmVentas::Image4_Click);

    // WidgetWithChildrenShortcut keeps these keys live only while focus is inside this form or one
    // of its children, so they do not fire from another window.
    auto shortcut = [this](QKeySequence key, void (frmVentas::*slot)()) {
        auto* s = new QShortcut(key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_F6), &frmVentas::cmdCantidad_Click);
    shortcut(QKeySequence(Qt::Key_F7), &frmVentas::cmdPrecio_Click);
    shortcut(QKeySequence(Qt::Key_F8), &frmVentas::cmdBorrar_Click);
    shortcut(QKeySequence(Qt::Key_F12), &frmVentas::cmdCobrar_Click);
    // F9 is built by hand because its target is a lambda, and the helper above takes only a
    // member-function pointer.
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    f9->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f9, &QShortcut::activated, this, [this] { ReimprimeUltimoTicket(g); });
}

void frmVentas::Form_Load()
{
    // The business date of the front screen wins when it has one; otherwise today's date from
    // g.clock is shown.
    const QString fecha = enlace_ ? enlace_->FechaPrincipal() : QString();
    ui.lblFechaComanda->setText(!fecha.isEmpty() ? fecha : Regional::FechaCorta(g.clock->Now().date()));
    IniciaVariablesCuenta();
    IniciaVariablesServicios();
    g.TicketCreated = 0;
    g.CurrentTicketId = 0;
    // A fresh uuid for each ticket that starts on screen; GuardaTicket, the offline payment and
    // the journal record all carry it, tying them to this sale.
    uuidTicket_ = NuevoUuid();
    g.TicketFolio.clear();
    diarioTicket_.reset();
    autorizaciones_.clear();
    // Id of a stored, unpaid ticket of this shift and user; 0 when there is none, and it stays 0
    // when the copy branch ran.
    qint64 pendiente = 0;
    // Without a server the screen still opens; the number and the bands come with the next look,
    // or from the till's local copy.
    ConServidorOCopia(
        g,
        [&] {
            // A new number is made and shown first; when an unpaid ticket turns up, RecuperaTicket
            // replaces that number with its own.
            CreaTicket();
            ObtieneHorariosPrecios();
            pendiente = VentasStore::TicketSinCobrar(*g.Db, qint64(g.CurrentShiftId), g.CurrentUserName);
        },
        [&] { CreaTicketSinServidor(); });
    IniciaVariablesCuenta();
    ActualizaCuenta();
    ui.cmdCancel->setVisible(g.IsAdmin);
    ui.Text1->setText(g.Config.PingHost);
    // No line is selected yet, so the line buttons follow row -1.
    ui.lineButtons->Sigue(-1);
    // A recovered ticket takes the place of the greeting on the customer display.
    if (pendiente != 0)
        RecuperaTicket(pendiente);
    else
        PantallaCliente::SaludaAlAbrir(g, this);
}

// Every read happens inside the ConServidor lambda, so a run repeated after a lost connection
// starts over; that is why secciones is cleared there while guardadas is simply reassigned.
void frmVentas::RecuperaTicket(qint64 idTicket)
{
    QVector<VentasStore::LineaGuardadaTicket> guardadas;
    QVector<std::optional<QString>> secciones;
    if (!ConServidor(g, [&] {
            guardadas = VentasStore::LineasDelTicket(*g.Db, idTicket);
            secciones.clear();
            for (const VentasStore::LineaGuardadaTicket& l : guardadas)
                secciones.append(VentasStore::SeccionDelArticulo(*g.Db, l.linea.idArticulo));
        }))
        return;
    // TicketCreated 0 marks the ticket as stored, so GuardaTicket updates this id instead of
    // asking for a new one and AnulaVenta voids it in the database.
    g.CurrentTicketId = double(idTicket);
    g.TicketCreated = 0;
    ui.lblTicket->setText(QString::number(idTicket));
    for (const VentasStore::LineaGuardadaTicket& l : guardadas) {
        lineas_->AgregaGuardada(l.linea, l.existencia);
        // Each line adds its rounded amount exactly as CargoArticuloACuenta does: 2 at 10.50 adds
        // 21.00.
        g.AccountTotal = RoundToCents(g.AccountTotal + RoundToCents(l.linea.precio * l.linea.cantidad));
    }
    // Recharge code 1 flags Telcel and 2 flags Movistar; TerminaPago later opens the phone form
    // for a flagged sale instead of printing. A line with no section adds no flag.
    for (const std::optional<QString>& seccion : secciones) {
        const int recarga = seccion ? SeccionRecarga(*seccion) : 0;
        if (recarga == 1)
            g.SaleHasTelcel = 1;
        else if (recarga == 2)
            g.SaleHasMovistar = 1;
    }
    ActualizaCuenta();
    // Count()-1 selects the last line; with no lines it is -1, which SelectRow skips and the line
    // buttons receive as no selection.
    SeleccionaLinea(lineas_->Count() - 1);
    // Said once the screen is up, over the ticket it speaks of.
    QTimer::singleShot(0, this, [this, idTicket] {
        if (IsClosed())
            return;
        // Only an administrator has "Cancelar venta" on this screen.
        const QString salida = g.IsAdmin ? QStringLiteral("Cóbrelo, o cancele la venta.")
                                         : QStringLiteral("Cóbrelo, o pida al administrador que cancele la venta.");
        g.dialogs->Message(QStringLiteral("El ticket # %1 quedó guardado sin cobrar.\n").arg(idTicket) + salida,
                           MsgIcon::Information);
        FocoEnCodigo();
    });
}

void frmVentas::Form_Unload()
{
    // With a front screen the cashier goes back to it; the ticket id is then cleared so nothing
    // later treats this ticket as current.
    if (enlace_)
        enlace_->MuestraFrontVenta();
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
    // The number is only shown here: while TicketCreated is 1, GuardaTicket sends id 0 and takes
    // the number that the save returns.
    g.CurrentTicketId = double(VentasStore::CreaTicket(*g.Db));
    g.TicketCreated = 1;
    ui.lblTicket->setText(SqlValue::DecimalText(g.CurrentTicketId));
}

void frmVentas::CreaTicketSinServidor()
{
    // Id 0 and no folio yet: GuardaSinServidor takes a folio only when the ticket is first paid
    // for.
    g.CurrentTicketId = 0;
    g.TicketCreated = 1;
    ui.lblTicket->setText(QStringLiteral("(sin conexión)"));
    // Bands from the copy are laid over those already in g, so a band the copy lacks keeps its
    // last value; ObtieneHorariosPrecios does the same with the server's rows.
    PriceBands bands = PriceBands::FromGlobals(g);
    for (const CopiaLocal::Horario& h : g.copia->Horarios())
        bands.SetBand(h.horario, h.inicial, h.final_);
    bands.ToGlobals(g);
}

void frmVentas::ObtieneHorariosPrecios()
{
    PriceBands bands = PriceBands::FromGlobals(g);
    DbResultSet rs = VentasStore::ObtieneHorariosPrecios(*g.Db);
    for (; !rs.Eof(); rs.MoveNext()) {
        bands.SetBand(rs.Fields(QStringLiteral("horario")).ToDouble(), rs.Fields(QStringLiteral("inicial")).ToDouble(),
                      rs.Fields(QStringLiteral("final")).ToDouble());
    }
    // The recordset is closed before the bands are written back to g.
    rs.CloseRecordset();
    bands.ToGlobals(g);
}

int frmVentas::HorarioActual() const
{
    // Seconds since midnight: 14:30:00 is 52200000 ms, which gives 52200, handed with the bands to
    // HorarioDePrecio.
    const double t = g.clock->Now().time().msecsSinceStartOfDay() / 1000.0;
    return HorarioDePrecio(PriceBands::FromGlobals(g), t);
}

void frmVentas::ActualizaCuenta()
{
    g.AccountTotal = RoundToCents(g.AccountTotal);
    // What is still owed: a total of 150.00 with 100.00 paid leaves 50.00 due.
    g.AmountDue = RoundToCents(g.AccountTotal - g.AmountPaid);
    const QString total = FormatCurrency(g.AccountTotal);
    ui.lblTotal->setText(total);
    // Past "$ 999,999.99" the big figures would not fit a 1024-wide screen: smaller, never cut.
    const char* rol = total.size() > 12 ? "totalLargo" : "total";
    // The style is touched only when the role actually changes; unpolish and polish make Qt apply
    // the style sheet for the new role, which setting the property alone does not do.
    if (ui.lblTotal->property(Kit::kRole).toString() != QLatin1String(rol)) {
        Kit::SetRole(ui.lblTotal, rol);
        ui.lblTotal->style()->unpolish(ui.lblTotal);
        ui.lblTotal->style()->polish(ui.lblTotal);
    }
    ui.lblPago->setText(FormatCurrency(g.AmountPaid));
    ui.lblSaldo->setText(FormatCurrency(g.AmountDue));
    double enLetra = g.AccountTotal;
    ui.lblMuchoMoney->setText(AmountInWords(enLetra));
}

void frmVentas::Imprimir_ListView(const QString& mensaje)
{
    // The journal is written before printing, so an offline sale is on disk before a receipt can
    // promise it.
    AnotaEnDiario(mensaje);
    ImprimirTicketVenta(g, lineas_->Todas(), mensaje);
}

void frmVentas::CargoArticuloACuenta(double ElPrecioDelArticulo, double LaCantidadArticulo)
{
    // The line's amount is rounded before it is added and the sum is rounded again, so many lines
    // never drift by fractions of a cent: 3 at 0.333 adds 1.00.
    g.AccountTotal = RoundToCents(g.AccountTotal + RoundToCents(ElPrecioDelArticulo * LaCantidadArticulo));
    ActualizaCuenta();
}

void frmVentas::AbonoArticuloACuenta(double ElPrecioDelArticulo, double LaCantidadArticulo)
{
    // The exact reverse of the charge for the same price and quantity, so a charge followed by
    // this credit leaves the total where it was.
    g.AccountTotal = RoundToCents(g.AccountTotal - RoundToCents(ElPrecioDelArticulo * LaCantidadArticulo));
    ActualizaCuenta();
}

void frmVentas::ChecaCodigoArticulo(const QString& CodeBar)
{
    // A null price is kept apart from 0: the article exists but has no price for the current band.
    struct Hallado {
        QString articulo;
        qint64 idArticulo = 0;
        std::optional<double> precio;
        double existencia = 0;
    };
    std::optional<Hallado> h;
    // Stopped waiting for the server: the code stays in the box to be scanned again.
    if (!ConServidorOCopia(
            g,
            [&] {
                // h is reset at the start of each branch, so a run repeated after a lost
                // connection never keeps an earlier run's result.
                h.reset();
                DbResultSet rs = VentasStore::ChecaCodigoArticulo(*g.Db, HorarioActual(), CodeBar);
                if (rs.Eof())
                    return;
                const DbField precio = rs.Fields(QStringLiteral("Precio"));
                h = Hallado{rs.Fields(QStringLiteral("articulo")).ToString(),
                            rs.Fields(QStringLiteral("id_articulo")).ToInt64(),
                            precio.IsNull() ? std::nullopt : std::optional<double>(precio.ToDouble()),
                            rs.Fields(QStringLiteral("existencia")).ToDouble()};
            },
            [&] {
                h.reset();
                if (const auto a = g.copia->PorCodigo(CodeBar, HorarioActual()))
                    h = Hallado{a->articulo, a->idArticulo, a->precio, a->existencia};
            }))
        return;
    if (h) {
        if (!h->precio)
            g.dialogs->Message(QStringLiteral("El articulo no tiene precio para este horario"), MsgIcon::Error);
        else
            AgregaArticuloTicket(h->articulo, h->idArticulo, *h->precio, h->existencia);
    } else {
        g.dialogs->Message(QStringLiteral("El articulo no existe"), MsgIcon::Error);
    }
    // Found or not, the box is emptied and takes focus for the next scan.
    ui.txtCodigo->clear();
    FocoEnCodigo();
}

void frmVentas::AgregaArticuloTicket(const QString& UnArticulo, qint64 IdUnArticulo, double PrecioUnArticulo,
                                     double ExistenciaUnArticulo)
{
    // A scan always charges quantity 1 at the found price; r is the row LineasDeVenta returns for
    // it, which is then selected and shown to the customer.
    const int r = lineas_->AgregaPorCodigo(UnArticulo, IdUnArticulo, PrecioUnArticulo, ExistenciaUnArticulo);
    CargoArticuloACuenta(PrecioUnArticulo, 1);
    SeleccionaLinea(r);
    MuestraLineaAlCliente(r);
}

void frmVentas::Busquita()
{
    ui.busqueda->Busca();
}

QVector<ArticuloEncontrado> frmVentas::ArticulosDeLaCopia(const QString& texto) const
{
    QVector<ArticuloEncontrado> out;
    // Rows take the server's shape: the price as text with two decimals, empty when the band has
    // none, which AgregaArticuloDeLista reads as no price; a section of 0 becomes empty text as
    // well.
    for (const CopiaLocal::Articulo& a : g.copia->PorNombre(texto.trimmed(), HorarioActual(), 20)) {
        out.append({a.articulo, a.precio ? QString::number(*a.precio, 'f', 2) : QString(), a.idArticulo,
                    SqlValue::DecimalText(a.existencia), a.codigo, a.seccion ? QString::number(a.seccion) : QString()});
    }
    return out;
}

void frmVentas::AgregaArticuloDeLista(const ArticuloEncontrado& a)
{
    // Blank price text means no price for the band: the row is refused before the ticket or the
    // total changes.
    if (a.precio.trimmed().isEmpty()) {
        g.dialogs->Message(QStringLiteral("El articulo no tiene precio para este horario"), MsgIcon::Error);
        FocoEnCodigo();
        return;
    }
    const double precio = LeadingNumber(a.precio);
    const int r = lineas_->AgregaDeLista(a, precio);
    // The section is kept in g.SelectedSection before ChecaLaSeccion reads it, which may raise a
    // recharge flag for this sale.
    g.SelectedSection = a.seccion;
    CargoArticuloACuenta(precio, 1);
    ChecaLaSeccion(g.SelectedSection);
    SeleccionaLinea(r);
    MuestraLineaAlCliente(r);
    FocoEnCodigo();
}

void frmVentas::ChecaLaSeccion(const QString& LaSecc)
{
    std::optional<QString> name;
    if (!ConServidorOCopia(
            g, [&] { name = VentasStore::ChecaLaSeccion(*g.Db, LaSecc); },
            [&] {
                name.reset();
                bool ok = false;
                // The copy keys sections by number, so text that does not parse, such as the empty
                // section ArticulosDeLaCopia gives for 0, leaves name empty and no flag is set.
                const qint64 id = LaSecc.trimmed().toLongLong(&ok);
                if (ok)
                    name = g.copia->NombreSeccion(id);
            }) ||
        !name)
        return;
    // Any code other than 1 or 2 leaves both flags as they are.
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
    // One database lookup per line, in line order, so the result matches the ticket's rows one to
    // one; it must be called where the server is reachable.
    for (const LineaVenta& l : lineas_->Todas())
        out.append(VentasStore::SeccionDelArticulo(*g.Db, l.idArticulo));
    return out;
}

bool frmVentas::GuardaTicket()
{
    VentasStore::TicketAGuardar t;
    // Id 0 asks the store for a new ticket; any other id brings the stored ticket with that number
    // up to date.
    t.idTicket = g.TicketCreated == 1 ? 0 : qint64(g.CurrentTicketId);
    t.fechaAfecta = g.clock->Now().date();
    t.idTurno = qint64(g.CurrentShiftId);
    t.ahora = g.clock->Now();
    t.usuario = g.CurrentUserName;
    t.uuid = uuidTicket_;
    t.total = RoundToCents(g.AccountTotal);
    t.lineas = lineas_->Todas();
    VentasStore::TicketGuardado saved;
    // A ticket numbered by the till's folio stays the till's until the journal sends it.
    bool local = !g.TicketFolio.isEmpty();
    try {
        if (local)
            return GuardaSinServidor();
        // A save whose COMMIT lost its answer left its head's number here: run again, it looks.
        if (!ConServidorOCopia(
                g,
                [&] {
                    // Set inside the lambda, so each repeated run sends the id that the previous
                    // run left behind.
                    t.idSinConfirmar = idSinConfirmar_;
                    saved = VentasStore::GuardaTicket(*g.Db, t, &idSinConfirmar_);
                },
                [&] { local = true; }))
            return false;
    } catch (const DbError& e) {
        // Only a DbError is caught and shown here; any other exception goes on to the caller.
        g.dialogs->Message(QStringLiteral("No se pudo guardar el ticket; no se guardó nada.\n%1 - %2")
                               .arg(e.Number())
                               .arg(e.Description()),
                           MsgIcon::Error);
        return false;
    }
    // Reached when the copy branch ran: the ticket is then numbered by the till instead of the
    // server.
    if (local)
        return GuardaSinServidor();
    // The save was confirmed, so the next save has no unconfirmed head to look for.
    idSinConfirmar_ = 0;
    // The number the database gave the ticket is the one it carries from now on.
    g.CurrentTicketId = double(saved.idTicket);
    g.TicketCreated = 0;
    ui.lblTicket->setText(QString::number(saved.idTicket));
    // The lines are given the venta ids that the save returned for them.
    lineas_->MarcaGuardadas(saved.idsVenta);
    // The save reports which shift it used; when another till closed this one, the sale moves to
    // the open shift and the cashier is told.
    AvisaCambioDeTurno(saved.turno);
    return true;
}

bool frmVentas::GuardaSinServidor()
{
    // A ticket stored on the server before it went away keeps its number; a new one takes the
    // till's folio, which is never given twice.
    if (g.TicketCreated == 1 && g.TicketFolio.isEmpty()) {
        try {
            // When numbering fails TicketFolio stays empty, so the next attempt asks for a folio
            // again.
            g.TicketFolio = g.diario->SiguienteFolio(g.Config.TillNumber);
        } catch (const std::exception& e) {
            g.dialogs->Message(QStringLiteral("No se pudo numerar el ticket en esta caja; no se guardó nada.\n") +
                                   QString::fromUtf8(e.what()),
                               MsgIcon::Error);
            return false;
        }
    }
    if (!g.TicketFolio.isEmpty())
        ui.lblTicket->setText(g.TicketFolio + QStringLiteral(" (sin conexión)"));
    return true;
}

bool frmVentas::RegistraPagoSinServidor(const QString& cuenta, const QString& concepto, double abono)
{
    if (!PuedeVenderSinServidor(g)) {
        g.dialogs->Message(QStringLiteral("No hay conexión con el servidor y esta caja no puede vender sin él; no se "
                                          "registró el pago."),
                           MsgIcon::Error);
        return false;
    }
    // Numbering comes first, because the journal record below carries the folio.
    if (!GuardaSinServidor())
        return false;
    const QDateTime ahora = g.clock->Now();
    TicketDiario t;
    t.uuid = uuidTicket_;
    t.folio = g.TicketFolio;
    // The server's id is set only when the server already stored the ticket; for a ticket numbered
    // by folio alone it is 0.
    t.idTicketServidor = g.TicketCreated == 0 ? qint64(g.CurrentTicketId) : 0;
    t.fechaAfecta = ahora.date();
    t.fecha = ahora;
    t.idTurno = qint64(g.CurrentShiftId);
    t.usuario = g.CurrentUserName;
    t.total = RoundToCents(g.AccountTotal);
    for (const LineaVenta& l : lineas_->Todas())
        t.lineas.append({l.uuid, l.idArticulo, l.articulo, l.precio, l.cantidad, false});
    // The payment gets a uuid of its own, separate from the ticket's.
    t.pagos.append({NuevoUuid(), cuenta, concepto, abono});
    t.autorizaciones = autorizaciones_;
    try {
        g.diario->Escribe(t);
    } catch (const std::exception& e) {
        g.dialogs->Message(QStringLiteral("No se pudo guardar la venta en el diario de la caja; no se registró el "
                                          "pago.\n") +
                               QString::fromUtf8(e.what()),
                           MsgIcon::Error);
        return false;
    }
    // Kept as written, so AnotaEnDiario later adds the phone line to this same record rather than
    // making another.
    diarioTicket_ = t;
    // The server-change callback is optional and runs only when set, after the journal write has
    // succeeded.
    if (g.AlCambiarServidor)
        g.AlCambiarServidor();
    return true;
}

void frmVentas::AnotaEnDiario(const QString& mensaje)
{
    // Without an open journal nothing is written and printing goes on.
    if (!g.diario || !g.diario->Abierto())
        return;
    if (diarioTicket_) {
        // An unchanged phone line skips the write entirely.
        if (diarioTicket_->telefono == mensaje)
            return;
        diarioTicket_->telefono = mensaje;
    } else {
        // Sold online: the journal keeps the till's own record of it, already on the server.
        TicketDiario t;
        t.uuid = uuidTicket_;
        t.enServidor = true;
        t.idTicketServidor = qint64(g.CurrentTicketId);
        t.fecha = g.clock->Now();
        t.fechaAfecta = t.fecha.date();
        t.idTurno = qint64(g.CurrentShiftId);
        t.usuario = g.CurrentUserName;
        t.total = RoundToCents(g.AccountTotal);
        for (const LineaVenta& l : lineas_->Todas())
            t.lineas.append({l.uuid, l.idArticulo, l.articulo, l.precio, l.cantidad, false});
        t.pagos.append(
            {QString(), g.PaymentKind, QString(), g.PaymentKind == QLatin1String("TARJETA") ? g.CardPaid : g.CashPaid});
        t.telefono = mensaje;
        diarioTicket_ = t;
    }
    try {
        // For a sale already on the server a failed write is dropped without a message.
        g.diario->Escribe(*diarioTicket_);
    } catch (const std::exception& e) {
        // Offline the receipt would promise a sale the till may lose: said before it prints.
        if (!diarioTicket_->enServidor)
            g.dialogs->Message(QStringLiteral("No se pudo guardar el teléfono en el diario de la caja.\n") +
                                   QString::fromUtf8(e.what()),
                               MsgIcon::Error);
    }
}

void frmVentas::AvisaCambioDeTurno(const VentasStore::TurnoUsado& turno)
{
    if (!turno.cambio)
        return;
    // The old number is formatted before CurrentShiftId is replaced, so the message can still name
    // the closed shift.
    const QString cerrado = FormatPlain(g.CurrentShiftId);
    g.CurrentShiftId = double(turno.idTurno);
    // The front screen is told to show the shift the sale now belongs to.
    if (enlace_)
        enlace_->MuestraTurno();
    g.dialogs->Message(QStringLiteral("El turno %1 ya fue cerrado en otra caja.\n").arg(cerrado) +
                           (turno.nuevo ? QStringLiteral("Se abrió el turno %1 y la venta queda en él.")
                                        : QStringLiteral("La venta queda en el turno abierto %1."))
                               .arg(turno.idTurno),
                       MsgIcon::Information);
}

void frmVentas::CambiaCantidad(int row, double cantidad)
{
    if (row < 0 || row >= lineas_->Count())
        return;
    // Order matters: the credit reads the line's old price and quantity, so it must run before
    // LineasDeVenta changes them; an out-of-range row changes nothing.
    AbonoArticuloACuenta(lineas_->At(row).precio, lineas_->At(row).cantidad);
    lineas_->CambiaCantidad(row, cantidad);
}

void frmVentas::CambiaPrecio(int row, double precio)
{
    if (row < 0 || row >= lineas_->Count())
        return;
    // The same order as CambiaCantidad: credit the old amount first, then change the price.
    AbonoArticuloACuenta(lineas_->At(row).precio, lineas_->At(row).cantidad);
    lineas_->CambiaPrecio(row, precio);
}

void frmVentas::cmdCobrar_Click()
{
    // Enter on the code box and F12 also reach this method, so it ignores them while the form or
    // its frame is disabled.
    if (!isEnabled() || (Frame() && !Frame()->isEnabled()))
        return;
    QVector<std::optional<QString>> secciones;
    if (!ConServidorOCopia(
            g, [&] { secciones = SeccionesDeLineas(); },
            [&] {
                secciones.clear();
                for (const LineaVenta& l : lineas_->Todas())
                    secciones.append(g.copia->SeccionDelArticulo(l.idArticulo));
            }))
        return;
    if (PromocionBloqueaCobro(secciones)) { // the sections are read once for both rules
        g.dialogs->Message(
            QStringLiteral("No puede hacer el cobro hasta que ingrese un articulo adicional a la promocion."),
            MsgIcon::Information, MsgButtons::Ok, QStringLiteral("No autorizado para venta."));
        return;
    }
    // A zero total opens no payment, even once the promotion check has passed.
    if (g.AccountTotal == 0)
        return;
    // The ticket is stored before the payment form opens, so every payment refers to a stored
    // ticket; a failed save stops here.
    if (!GuardaTicket())
        return;
    PantallaCliente::Muestra(g, PantallaCliente::Total(g.AccountTotal));
    (new frmFormaDePago(g, this))->ShowForm(this);
}

void frmVentas::MuestraLineaAlCliente(int row)
{
    if (row < 0 || row >= lineas_->Count())
        return;
    const LineaVenta& l = lineas_->At(row);
    // The customer sees the rounded line amount: 3 at 12.50 shows 37.50.
    PantallaCliente::Muestra(g, PantallaCliente::Articulo(l.articulo, l.cantidad, RoundToCents(l.precio * l.cantidad)));
}

void frmVentas::TerminaPago()
{
    // Cash goes into the drawer: it opens once the payment is stored, never for a card.
    if (g.PaymentKind == QLatin1String("EFECTIVO")) {
        if (g.printer)
            g.printer->OpenCashDrawer();
        PantallaCliente::Muestra(g, PantallaCliente::Cambio(g.ChangeDue));
    }
    // A top-up sale returns without printing or starting a new sale; Telcel is checked first, so a
    // sale flagged for both opens the Telcel form.
    if (g.SaleHasTelcel == 1 && enlace_) {
        enlace_->AbrirNumeroTelefono(Carrier::Telcel);
        return;
    }
    if (g.SaleHasMovistar == 1 && enlace_) {
        enlace_->AbrirNumeroTelefono(Carrier::Movistar);
        return;
    }
    // An empty phone line marks a plain sale's receipt.
    Imprimir_ListView(QString());
    // With a front screen the next sale starts on this same form; without one the form closes and
    // the ticket id is cleared.
    if (enlace_) {
        enlace_->NuevaVenta();
    } else {
        CloseForm();
        g.CurrentTicketId = 0;
    }
}

void frmVentas::PonePagosEnGrid(double BuscaTicket)
{
    // Called from eventFilter with g.CurrentTicketId; the id is cut to a whole number for the
    // query.
    DbResultSet rs = VentasStore::PonePagosEnGrid(*g.Db, qint64(BuscaTicket));
    LoadListView(*ui.lsGridDetallePagos, rs);
    rs.CloseRecordset();
    ui.frameDetallePagos->show();
}

int frmVentas::LineaSeleccionada() const
{
    const int r = ui.lsGridDetalle->SelectedRow();
    // A selection beyond the ticket's lines, such as a row left over after a removal, counts as
    // none.
    return r >= 0 && r < lineas_->Count() ? r : -1;
}

void frmVentas::cmdCantidad_Click()
{
    const int row = LineaSeleccionada();
    if (row < 0)
        return;
    // g.LinePrice carries the line's price to the quantity keypad.
    g.LinePrice = lineas_->At(row).precio;
    (new TecladoNumerico(g, this, row, TecladoNumerico::kCantidad))->ShowForm(this);
}

void frmVentas::cmdPrecio_Click()
{
    const int row = LineaSeleccionada();
    if (row < 0)
        return;
    g.LineQuantity = lineas_->At(row).cantidad;
    // Only the exact level text ADMIN goes straight to the price keypad; any other level passes
    // through frmAccessCambiaPrecio with the row.
    if (g.CurrentUserLevel == QStringLiteral("ADMIN"))
        (new TecladoNumerico(g, this, row, TecladoNumerico::kPrecio))->ShowForm(this);
    else
        (new frmAccessCambiaPrecio(g, this, row))->ShowForm(this);
}

void frmVentas::cmdBorrar_Click()
{
    const int row = LineaSeleccionada();
    if (row < 0)
        return;
    // The credit comes first, while the line still exists to read its amount from.
    AbonoArticuloACuenta(lineas_->At(row).precio, lineas_->At(row).cantidad);
    lineas_->Quita(row);
    // Selects the row that took the removed one's place, or the new last row: removing row 2 of
    // rows 0 to 2 selects row 1, and removing the only line gives -1, no selection.
    SeleccionaLinea(qMin(row, lineas_->Count() - 1));
    FocoEnCodigo();
}

void frmVentas::Image1_Click()
{
    // A ticket stored by a cancelled payment is offered too, so its lines can be brought up to date.
    if (g.AccountTotal != 0 || g.TicketCreated == 0) {
        // Esc ("Cancelar") goes back to the sale.
        const MsgAnswer a =
            g.dialogs->Message(QStringLiteral("Desea guardar estos datos?"), MsgIcon::None, MsgButtons::YesNoCancel);
        if (a == MsgAnswer::Cancel) {
            FocoEnCodigo();
            return;
        }
        // No closes without saving; Yes closes only after the save has succeeded.
        if (a == MsgAnswer::Yes && !GuardaTicket())
            return;
    }
    CloseForm();
}

void frmVentas::cmdCancel_Click()
{
    if (AnulaVenta())
        CloseForm();
}

bool frmVentas::AnulaVenta()
{
    // Only on screen: nothing to undo in the database.
    if (g.TicketCreated == 1)
        return true;
    // Starts as Anulado, so only an explicit YaPagado from the store keeps the screen open.
    VentasStore::Anulacion a = VentasStore::Anulacion::Anulado;
    const qint64 id = qint64(g.CurrentTicketId);
    if (!ConServidor(g, [&] { a = VentasStore::AnulaTicket(*g.Db, id); }))
        return false;
    if (a == VentasStore::Anulacion::YaPagado) {
        g.dialogs->Message(QStringLiteral("El ticket # %1 ya está cobrado; no se cancela.").arg(id),
                           MsgIcon::Exclamation);
        return false;
    }
    return true;
}

bool frmVentas::AntesDeCerrarTurno()
{
    // An empty ticket not yet stored needs no question and does not close this screen.
    if (lineas_->Count() == 0 && g.TicketCreated == 1)
        return true;
    // No (or Esc) goes back to the sale and the shift stays open.
    if (g.dialogs->Message(QStringLiteral("Hay una venta sin cobrar en pantalla.\n¿Cancelar la venta y cerrar el "
                                          "turno?"),
                           MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
        FocoEnCodigo();
        return false;
    }
    // Closing waits for the void: a paid ticket or a wait given up keeps the sale and the shift
    // open.
    if (!AnulaVenta())
        return false;
    CloseForm();
    return true;
}

void frmVentas::Command1_Click()
{
    // Blanks around the text are dropped before the check, so a host typed with spaces at either
    // end is still accepted.
    const QString host = ui.Text1->text().trimmed();
    // Only a host name or an address gets past here to the ping screen.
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
    // The shift is closed through the front screen; CurrentShiftId being 0 afterwards is what
    // shows that it did close.
    if (enlace_)
        enlace_->CierraTurno();
    // Once the shift is closed nothing more may be sold on it: a ticket rung up now would belong
    // to no shift and never reach a cash-up. The leave screen is already open.
    if (g.CurrentShiftId == 0)
        CloseForm();
}

void frmVentas::Image4_Click()
{
    ui.frameDetallePagos->hide();
}

void frmVentas::SeleccionaLinea(int row)
{
    if (row >= 0)
        ui.lsGridDetalle->SelectRow(row);
    // The line buttons always get the row, -1 included, so they follow even a cleared selection.
    ui.lineButtons->Sigue(row);
}

void frmVentas::FocoEnCodigo()
{
    ui.txtCodigo->setFocus();
}

bool frmVentas::eventFilter(QObject* watched, QEvent* event)
{
    // The release on lblPago is consumed, so the label does nothing else with it; every other
    // event goes on to FormBase.
    if (watched == ui.lblPago && event->type() == QEvent::MouseButtonRelease) {
        PonePagosEnGrid(g.CurrentTicketId);
        return true;
    }
    return FormBase::eventFilter(watched, event);
}
