/*
 * Front screen of the point of sale: it shows branch, date, a clock and the current shift and, for
 * administrators only, the shift's ticket list with a balloon of each ticket's lines. LosTurnos
 * reads the shift's movement rows into lista_ and the shared shift figures; ChecaCierreFinTurno
 * reads the shift's start and end; Imprimir_ListView prints from both, so both must run before it.
 * A shift close goes: send this till's pending offline sales, close on the server, list, read the
 * times, print the close report, clear the shift and leave through the exit link.
 */
#include "app/frmFrontVenta.h"

#include "app/AppEnlace.h"
#include "app/corte.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Numbers.h"
#include "base/Regional.h"
#include "base/SharedState.h"
#include "data/TurnosStore.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "kit/ColumnTable.h"
#include "kit/EsperaServidor.h"
#include "kit/ListView.h"
#include "kit/WidgetKit.h"
#include "offline/Diario.h"
#include "offline/EnvioDiario.h"
#include "print/PrintSurface.h"
#include "print/TicketPrinter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Column order matters: entries 1 and 2 are read back as the report's ticket and amount headings.
const Columnas kColumnasTurnos = {{QStringLiteral("FECHA"), 2600},
                                  {QStringLiteral("TICKET"), 1100, Qt::AlignRight},
                                  {QStringLiteral("ABONO"), 1400, Qt::AlignRight},
                                  {QStringLiteral("CONCEPTO"), 1800}};

} // namespace

frmFrontVenta::frmFrontVenta(AppGlobals& g, AppEnlace* enlace, QWidget* parent) : FormBase(g, parent), enlace_(enlace)
{
    setObjectName(QStringLiteral("frmFrontVenta"));
    setWindowTitle(QStringLiteral("Punto de Venta"));

    lblSucursal_ = new QLabel(this);
    lblSucursal_->setObjectName(QStringLiteral("lblSucursal"));
    lblSucursal_->setFont(Kit::Agrandada(lblSucursal_, 2.0, true));
    lblSucursal_->setAlignment(Qt::AlignCenter);
    lblSucursal_->setWordWrap(true); // a long branch name on two lines, never cut

    FechaPrincipal_ = new QLabel(this);
    FechaPrincipal_->setObjectName(QStringLiteral("FechaPrincipal"));
    lblhora_ = new QLabel(this);
    lblhora_->setObjectName(QStringLiteral("lblhora"));
    lblElTurno_ = new QLabel(this);
    lblElTurno_->setObjectName(QStringLiteral("lblElTurno"));
    auto* frameFecha = Kit::Recuadro(this, QStringLiteral("FrameFecha"), QStringLiteral("Fecha"), FechaPrincipal_);
    auto* frmHora = Kit::Recuadro(this, QStringLiteral("frmHora"), QStringLiteral("Hora"), lblhora_);
    auto* frame1 = Kit::Recuadro(this, QStringLiteral("Frame1"), QStringLiteral("Turno"), lblElTurno_);

    Command6_ = Kit::BotonGrande(this, QStringLiteral("Command6"), QStringLiteral("VENDER"), Kit::Tono::Verde);
    Command4_ = Kit::BotonGrande(this, QStringLiteral("Command4"), QStringLiteral("CERRAR TURNO"), Kit::Tono::Rojo);
    Command2_ = Kit::BotonGrande(this, QStringLiteral("Command2"), QStringLiteral("GERENCIA"), Kit::Tono::Azul);
    Command6_->setMinimumHeight(96);

    // The customer's receipt once more (a jammed printer, a crash before it printed), as a copy.
    auto* cmdReimprime = new QPushButton(Kit::IconoEstandar(this, QStyle::SP_FileDialogContentsView),
                                         QStringLiteral("Reimprimir último ticket"), this);
    cmdReimprime->setObjectName(QStringLiteral("cmdReimprime"));
    cmdReimprime->setAutoDefault(true);
    cmdReimprime->setToolTip(QStringLiteral("Imprime otra vez el último ticket cobrado, marcado como copia"));
    cmdReimprime->setMinimumHeight(40);

    Image1_ = new QPushButton(Kit::IconoEstandar(this, QStyle::SP_DialogCloseButton), QStringLiteral("Salir"), this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setAutoDefault(true);
    Image1_->setToolTip(QStringLiteral("Salir de Tendaro"));
    Image1_->setIconSize(QSize(24, 24));
    Image1_->setMinimumHeight(44);

    Frame2_ = new QGroupBox(QStringLiteral("Venta Actual"), this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    lsGridTurnos_ = new ListView(Frame2_);
    lsGridTurnos_->setObjectName(QStringLiteral("lsGridTurnos"));
    CreaColumnas(*lsGridTurnos_, kColumnasTurnos);
    lsGridTurnos_->SetColumnaElastica(3); // the concept gives way: dates and amounts whole, no scrolling
    lsGridTurnos_->SetGridLines(true);
    lsGridTurnos_->setMouseTracking(true);
    lsGridTurnos_->setMinimumSize(480, 300);
    Kit::SetRole(lsGridTurnos_, "turnos");
    auto* cmdVentaActual = new QPushButton(QStringLiteral("ACTUALIZA VENTA ACTUAL"), Frame2_);
    cmdVentaActual->setObjectName(QStringLiteral("cmdVentaActual"));
    auto* cmdImprimir = new QPushButton(QStringLiteral("IMPRIMIR"), Frame2_);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    for (QPushButton* b : {cmdVentaActual, cmdImprimir}) {
        b->setAutoDefault(true);
        b->setMinimumHeight(40);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    auto* frame2Lay = new QVBoxLayout(Frame2_);
    frame2Lay->addWidget(lsGridTurnos_, 1);
    auto* frame2Buttons = new QHBoxLayout;
    frame2Buttons->addWidget(cmdVentaActual, 2);
    frame2Buttons->addWidget(cmdImprimir, 1);
    frame2Lay->addLayout(frame2Buttons);

    Image3_ = Kit::Logo(this, QStringLiteral("Image3"), 40,
                        QStringLiteral("Tu tienda de conveniencia<br>que te conviene"), 16, QSize(480, 300));

    auto* top = new QHBoxLayout;
    top->addWidget(frameFecha);
    top->addWidget(frmHora);
    top->addWidget(frame1);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(14);
    buttons->addWidget(Command6_);
    buttons->addWidget(Command4_);
    buttons->addWidget(Command2_);
    buttons->addStretch(1);
    buttons->addWidget(cmdReimprime);
    buttons->addWidget(Image1_);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 14, 18, 14);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(12);
    // The ticket list box and the logo share one grid cell; Form_Load makes exactly one of them
    // visible, depending on IsAdmin.
    grid->addWidget(lblSucursal_, 0, 0, 1, 2);
    grid->addLayout(top, 1, 0, 1, 2);
    grid->addLayout(buttons, 2, 0);
    grid->addWidget(Frame2_, 2, 1);
    grid->addWidget(Image3_, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    setTabOrder(Command6_, Command4_);
    setTabOrder(Command4_, Command2_);
    setTabOrder(Command2_, cmdReimprime);
    setTabOrder(cmdReimprime, Image1_);
    // Focus given to the window lands on the VENDER button.
    setFocusProxy(Command6_);

    timerHora_ = new QTimer(this);
    timerHora_->setObjectName(QStringLiteral("timerHora"));
    // Ticks once a second to refresh the clock label.
    timerHora_->setInterval(1000);
    connect(timerHora_, &QTimer::timeout, this, &frmFrontVenta::MuestraHora);

    connect(Command6_, &QPushButton::clicked, this, [this] { this->enlace_->AbrirVentas(); });
    connect(Command4_, &QPushButton::clicked, this, &frmFrontVenta::BotonCerrarTurno);
    connect(Command2_, &QPushButton::clicked, this, &frmFrontVenta::Gerencia);
    connect(cmdReimprime, &QPushButton::clicked, this, [this] { this->enlace_->ReimprimeUltimoTicket(); });
    // The refresh always lists the shift open at click time.
    connect(cmdVentaActual, &QPushButton::clicked, this, [this] { LosTurnos(this->g.CurrentShiftId); });
    connect(cmdImprimir, &QPushButton::clicked, this, &frmFrontVenta::ImprimirListado);
    connect(Image1_, &QPushButton::clicked, this, &frmFrontVenta::Salir);
    connect(lsGridTurnos_, &ListView::RowHovered, this, &frmFrontVenta::TicketBajoElPuntero);
}

frmFrontVenta::~frmFrontVenta() = default;

void frmFrontVenta::Form_Load()
{
    lblSucursal_->setText(g.BranchName);
    // Today's date at midnight, taken from the shared clock so the date label and shared state
    // agree.
    g.TodayDate = QDateTime(g.clock->Now().date(), QTime(0, 0));
    FechaPrincipal_->setText(Regional::FechaCorta(g.TodayDate.date()));
    MuestraTurno();
    // The list box and the management button show for administrators only, the logo for everyone
    // else.
    Frame2_->setVisible(g.IsAdmin);
    Command2_->setVisible(g.IsAdmin);
    Image3_->setVisible(!g.IsAdmin);

    PreparaGlobo();

    MuestraHora();
    timerHora_->start();
    Command6_->setFocus(Qt::OtherFocusReason);
}

void frmFrontVenta::MuestraTurno()
{
    lblElTurno_->setText(FormatPlain(g.CurrentShiftId));
}

QString frmFrontVenta::FechaPrincipalText() const
{
    return FechaPrincipal_->text();
}

void frmFrontVenta::MuestraHora()
{
    lblhora_->setText(Regional::HoraLarga(g.clock->Now().time()));
}

void frmFrontVenta::Gerencia()
{
    if (!g.IsAdmin) {
        g.dialogs->Message(QStringLiteral("No tiene acceso. "), MsgIcon::Exclamation);
        return;
    }
    // The front screen gives way to the management menu only once a menu really opened.
    if (enlace_->AbrirGerencia())
        CloseForm();
}

void frmFrontVenta::Salir()
{
    enlace_->AbrirSalir();
    CloseForm();
}

void frmFrontVenta::LosTurnos(double EnElTurno)
{
    // The shared figures and the list are reset first, so a failed or empty read leaves them all
    // at zero.
    g.ShiftFirstTicket = 0;
    g.ShiftLastTicket = 0;
    g.ShiftCashTotal = 0;
    g.ShiftCardTotal = 0;
    lista_ = ListaTurno();
    OlvidaGlobo();

    // The old rows stay until the new ones replace them in place (the list keeps its columns and
    // does not remove and insert every row); a failed or empty read leaves the list empty.
    DbResultSet rs;
    try {
        // A failed read clears the rows so no stale list stays on screen, then the error goes on
        // to whoever handles it.
        rs = TurnosStore::LosTurnos(*g.Db, qint64(EnElTurno));
    } catch (...) {
        lsGridTurnos_->ClearRows();
        throw;
    }
    if (rs.RecordCount() == 0) {
        lsGridTurnos_->ClearRows();
    } else {
        QVector<MovimientoTurno> movimientos;
        movimientos.reserve(rs.RecordCount());
        // Fields found by name once, then by position on every row.
        const auto [fecha, ticket, cuenta, concepto, cargo, abono, folio] =
            rs.FieldIndexes({"FECHA", "TICKET", "CUENTA", "CONCEPTO", "CARGO", "ABONO", "FOLIO"});
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            MovimientoTurno m;
            // Read as a 64-bit integer and kept as a double, the type MovimientoTurno uses.
            m.ticket = double(rs.Fields(ticket).ToInt64());
            // The lines of one ticket share its date: read and written once per ticket.
            if (!movimientos.isEmpty() && movimientos.last().ticket == m.ticket)
                m.fecha = movimientos.last().fecha;
            else
                m.fecha = Regional::FechaHora(rs.Fields(fecha).ToDateTime());
            m.cuenta = rs.Fields(cuenta).ToString();
            m.concepto = rs.Fields(concepto).ToString();
            m.cargo = rs.Fields(cargo).ToDouble();
            m.abono = rs.Fields(abono).ToDouble();
            m.folio = rs.Fields(folio).ToString();
            movimientos.append(std::move(m));
        }
        lista_ = ArmaListaTurno(movimientos);
        g.ShiftFirstTicket = lista_.primerTicket;
        g.ShiftLastTicket = lista_.ultimoTicket;
        // Replacing the rows fits the columns to header and texts (the concept takes the rest).
        lsGridTurnos_->SetRows(lista_.Renglones());
        g.ShiftCashTotal = lista_.efectivo;
        g.ShiftCardTotal = lista_.tarjeta;
    }
    // Closed on both the empty and the filled path; a thrown read never reaches here.
    rs.CloseRecordset();
}

void frmFrontVenta::TicketBajoElPuntero(int row)
{
    // Only a ticket's row has a balloon; the summary rows below the tickets have none.
    if (row < 0 || row >= lista_.tickets.size() || lista_.tickets[row].ticket <= 0)
        return;
    const double ticket = lista_.tickets[row].ticket;
    // A ticket sold without the server is known by its folio too: the customer's receipt shows it.
    const QString& folio = lista_.tickets[row].folio;
    // The ticket's lines are read through the lambda handed over, not here; it captures by
    // reference, so it is meant to run during this call.
    MuestraGlobo(lsGridTurnos_, row,
                 FormatPlain(ticket) + (folio.isEmpty() ? QString() : QStringLiteral(" (") + folio + ')'),
                 [&] { return TurnosStore::DameArticulosTicket(*g.Db, qint64(ticket)); });
}

void frmFrontVenta::BotonCerrarTurno()
{
    // No open shift: nothing to close.
    if (g.CurrentShiftId == 0)
        return;
    // Without a user name the button only refreshes the list; no close is recorded.
    if (g.CurrentUserName.isEmpty()) {
        LosTurnos(g.CurrentShiftId);
        return;
    }
    // A sale on the sale screen is never closed away silently.
    if (enlace_ && !enlace_->VentaPermiteCerrarTurno())
        return;
    // Stops before anything is written when sales of this till are still unsent.
    if (!EnviaVentasPendientes())
        return;
    // Closed first, then listed: a sale another till stored meanwhile is in the report.
    if (!CerrarTurno())
        return;
    LosTurnos(g.CurrentShiftId);
    ChecaCierreFinTurno();
    // Mode 0 makes Imprimir_ListView print the shift close, not the list.
    printMode_ = 0;
    Imprimir_ListView();
    // Cleared only after printing, so the report still shows the shift number.
    g.CurrentShiftId = 0;
    Salir();
}

bool frmFrontVenta::EnviaVentasPendientes()
{
    // No journal, a closed journal, or nothing pending: the close may go ahead.
    if (!g.diario || !g.diario->Abierto() || g.diario->CuantosPendientes() == 0)
        return true;
    // The cash-up counts every sale of the shift: this till's sales without a server go first.
    try {
        // Send errors are swallowed here; the pending count read afterwards decides whether the
        // close may proceed.
        EnvioDiario::EnviaPendientes(*g.Db, *g.diario);
    } catch (const DbError&) {
    } catch (const std::exception&) {
    }
    const int pendientes = g.diario->CuantosPendientes();
    if (pendientes == 0)
        return true;
    g.dialogs->Message(QStringLiteral("No se puede cerrar el turno: %1 ventas de esta caja aún no llegan al servidor "
                                      "(no hay conexión con él). Ciérrelo en cuanto el servidor responda.")
                           .arg(pendientes),
                       MsgIcon::Exclamation);
    return false;
}

bool frmFrontVenta::CerrarTurno()
{
    // The close time is taken once outside the retried call, so every retry writes the same time.
    const QDateTime cierre = g.clock->Now();
    TurnosStore::Cierre resultado = TurnosStore::Cierre::YaCerrado;
    // Run again as it is once the server answers: it recognises its own close.
    if (!ConServidor(g, [&] {
            resultado = TurnosStore::CerrarTurno(*g.Db, cierre, g.CurrentUserName, qint64(g.CurrentShiftId));
        }))
        return false;
    // A shift someone already closed gets no second report.
    if (resultado == TurnosStore::Cierre::YaCerrado) {
        g.dialogs->Message(QStringLiteral("El turno %1 ya fue cerrado; no se imprime otro corte de caja.")
                               .arg(FormatPlain(g.CurrentShiftId)),
                           MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void frmFrontVenta::ChecaCierreFinTurno()
{
    // Start stays invalid and prints empty when the row is missing; the end defaults to now, so
    // listing a shift still open shows the current time.
    shiftStart_ = QDateTime();
    shiftEnd_ = g.clock->Now();
    DbResultSet rs = TurnosStore::ChecaCierreFinTurno(*g.Db, qint64(g.CurrentShiftId));
    if (rs.RecordCount() > 0) {
        shiftStart_ = rs.Fields(QStringLiteral("fechainicio")).ToDateTime();
        DbField cierre = rs.Fields(QStringLiteral("fechacierre"));
        if (!cierre.IsNull())
            shiftEnd_ = cierre.ToDateTime();
    }
    rs.CloseRecordset();
}

void frmFrontVenta::ImprimirListado()
{
    // Mode 1 prints the ticket-by-ticket list using the figures of the last refresh.
    printMode_ = 1;
    ChecaCierreFinTurno();
    Imprimir_ListView();
}

void frmFrontVenta::Imprimir_ListView()
{
    CorteDeCaja c;
    c.listado = printMode_ == 1;
    c.fechaPrincipal = FechaPrincipalText();
    c.turno = g.CurrentShiftId;
    c.usuario = g.CurrentUserName;
    c.inicio = shiftStart_;
    c.fin = shiftEnd_;
    // Headings come from the screen's columns so report and list use the same titles.
    c.encabezadoTicket = kColumnasTurnos[1].titulo;
    c.encabezadoAbono = kColumnasTurnos[2].titulo;
    c.lista = lista_;
    const QDateTime now = g.clock->Now();
    c.fechaHoy = Regional::FechaCorta(now.date());
    c.horaHoy = Regional::HoraLarga(now.time());
    c.sucursal = g.BranchName;
    c.negocio = g.BusinessName;

    // Only print errors are handled here; any other error goes on to the caller. After a close the
    // message adds that the shift is closed already, since the close happened before printing.
    try {
        std::unique_ptr<PrintSurface> surface =
            g.printer->BeginDocument(c.listado ? QStringLiteral("Venta actual") : QStringLiteral("Corte de caja"));
        ImprimeCorte(*surface, c);
    } catch (const PrintError& e) {
        if (c.listado)
            g.dialogs->Message(QStringLiteral("No se pudo imprimir la venta actual.\n") + e.Message(), MsgIcon::Error);
        else
            g.dialogs->Message(QStringLiteral("No se pudo imprimir el corte de caja.\n") + e.Message() +
                                   QStringLiteral("\nEl turno ya quedó cerrado."),
                               MsgIcon::Error);
    }
}
