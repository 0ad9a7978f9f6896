#include "app/MDIPrincipal.h"

#include "admin/frmGerencia.h"
#include "admin/frmReporteIngresos.h"
#include "admin/frmTablero.h"
#include "app/Startup.h"
#include "app/frmFrontVenta.h"
#include "app/frmLogin.h"
#include "app/frmSalir.h"
#include "app/frmSplash.h"
#include "base/AppExit.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Numbers.h"
#include "base/Regional.h"
#include "base/SharedState.h"
#include "catalog/CatalogoNombres.h"
#include "catalog/frmAltaCatalogo.h"
#include "catalog/frmArticulos.h"
#include "catalog/frmImpresoraTicket.h"
#include "catalog/frmSucursal.h"
#include "catalog/frmUsuariosCatalogo.h"
#include "data/ArticuloSearch.h"
#include "data/SesionStore.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "inventory/frmEntradas.h"
#include "inventory/frmExistencia.h"
#include "inventory/frmRequisicion.h"
#include "kit/AppStyle.h"
#include "kit/EtiquetaRecortada.h"
#include "offline/CopiaLocal.h"
#include "offline/Diario.h"
#include "offline/Enviador.h"
#include "sales/VentaSinServidor.h"
#include "sales/frmVentas.h"
#include "sales/receipt.h"
#include "topups/frmNumeroTelefono.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace {

constexpr int kPreparaTrasMenuMs = 300;

} // namespace

MDIPrincipal::MDIPrincipal(AppGlobals& globals, QWidget* parent) : QMainWindow(parent), g(globals)
{
    setObjectName(QStringLiteral("MDIPrincipal"));
    AplicaEstiloAplicacion();
    setWindowTitle(QStringLiteral("Tendaro"));
    // No close command: the program ends only through its own exits.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint) &
                   ~Qt::WindowCloseButtonHint);
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("MDIArea"));
    area_->setBackground(QColor(0x2f, 0x4f, 0x6f));
    setCentralWidget(area_);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->hide();
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this, &MDIPrincipal::Timer1_Timer);
    timerSesion_ = new QTimer(this);
    timerSesion_->setObjectName(QStringLiteral("TimerSesion"));
    timerSesion_->setInterval(10000);
    connect(timerSesion_, &QTimer::timeout, this, &MDIPrincipal::LatidoSesion);
    timerSesion_->start();
    g.AreaPrincipal = area_;
    resize(1280, 760);
}

MDIPrincipal::~MDIPrincipal()
{
    if (hiloEnvio_) {
        hiloEnvio_->quit();
        hiloEnvio_->wait();
    }
    if (g.AlCambiarServidor)
        g.AlCambiarServidor = nullptr;
    if (g.AreaPrincipal == area_)
        g.AreaPrincipal = nullptr;
}

QStatusBar* MDIPrincipal::StatusBar1() const
{
    return const_cast<MDIPrincipal*>(this)->statusBar();
}

frmFrontVenta* MDIPrincipal::FrontVenta() const
{
    return front_;
}

frmVentas* MDIPrincipal::Ventas() const
{
    return ventas_;
}

bool MDIPrincipal::MDIForm_Load()
{
    timer1_->setInterval(65535);
    if (PuedeVenderSinServidor(g)) {
        // A till with its own copy starts without the server too, and sells by itself.
        try {
            g.Db->Open(g.Config.DbHost, g.Config.DbUser, g.Config.DbPassword, g.Config.DbName, g.Config.DbPort);
            g.Db->Execute(QStringLiteral("SET NAMES 'utf8mb4'")).CloseRecordset();
        } catch (const DbError&) {
            PasaASinServidor(g);
        }
        g.TodayDate = g.clock->Now();
        g.AppPath = QCoreApplication::applicationDirPath() + "/";
    } else if (!ConnectDatabase(g, g.Config.DbHost, g.Config.DbName, g.Config.DbUser, g.Config.DbPassword,
                                g.Config.DbPort)) {
        return false;
    }
    g.NightlySyncDone = false;
    g.DatabaseName = g.Config.DbName;
    if (g.SinServidor) {
        g.TicketPrinterName = g.copia->Impresora();
        SelectPrinterByName(g, g.TicketPrinterName);
    } else {
        LoadTicketPrinter(g);
        // A database not yet brought up to date still sells; the shop is told what to run.
        if (const std::optional<QString> aviso = ArticuloSearch::RevisaTablas(*g.Db))
            g.dialogs->Message(*aviso, MsgIcon::Exclamation);
    }
    ArrancaEnviador();
    timer1_->start();
    AbrirSplash();
    return true;
}

void MDIPrincipal::Timer1_Timer()
{
    QTime t = g.clock->Now().time();
    double seconds = t.msecsSinceStartOfDay() / 1000.0;
    if (NightlySyncTick(g.NightlySyncDone, seconds))
        ActualizaPrecioNube(g);
}

void MDIPrincipal::LatidoSesion()
{
    // Not while a box is open: the waiting notice does its own trying.
    // Also while a message box is open: a till left with a box on screen keeps its user's mark.
    // Not inside a transaction (a box in the middle of one), nor while the till sells by itself:
    // the sender, on its own thread, finds the server again.
    if (g.CurrentUserName.isEmpty() || !g.Db || g.Db->TransactionDepth() > 0 || g.SinServidor)
        return;
    try {
        SesionStore::Latido(*g.Db);
        // Lapsed (the till was away from the server, or logged in without it) it is taken again;
        // taken by another till meanwhile, this one stops selling as that user.
        if (!g.MarcaDeSesion.isEmpty() && !SesionStore::RenuevaMarca(*g.Db, g.CurrentUserName, g.MarcaDeSesion) &&
            !SesionStore::TomaMarcaUsuario(*g.Db, g.CurrentUserName, g.MarcaDeSesion))
            MarcaPerdida(g.CurrentUserName);
    } catch (const DbError&) {
        // Still away: the next beat, or the cashier's next action, tries again.
    }
}

void MDIPrincipal::ArrancaEnviador()
{
    if (hiloEnvio_ || !g.diario || !g.copia)
        return;
    Enviador::Ajustes a;
    a.host = g.Config.DbHost;
    a.user = g.Config.DbUser;
    a.password = g.Config.DbPassword;
    a.database = g.Config.DbName;
    a.port = g.Config.DbPort;
    a.timeout = g.Config.DbTimeout;
    a.carpeta = g.Config.LocalDir;
    a.caja = g.Config.TillNumber;
    hiloEnvio_ = new QThread(this);
    hiloEnvio_->setObjectName(QStringLiteral("Enviador"));
    enviador_ = new Enviador(a);
    enviador_->moveToThread(hiloEnvio_);
    connect(hiloEnvio_, &QThread::finished, enviador_, &QObject::deleteLater);
    connect(enviador_, &Enviador::Estado, this, [this](bool servidor, int) {
        enviando_ = false;
        if (servidor && g.SinServidor)
            g.SinServidor = false; // the next step of the sale asks the server again
        else if (!servidor && !g.SinServidor && PuedeVenderSinServidor(g))
            g.SinServidor = true; // the next scan need not wait for it first
        MuestraEstadoServidor();
    });
    g.AlCambiarServidor = [this] { MuestraEstadoServidor(); };
    hiloEnvio_->start();
    auto ronda = [this](bool copiaYa) {
        if (enviando_)
            return;
        enviando_ = true;
        QMetaObject::invokeMethod(
            enviador_, [e = enviador_, copiaYa] { e->Revisa(copiaYa); }, Qt::QueuedConnection);
    };
    timerEnvio_ = new QTimer(this);
    timerEnvio_->setObjectName(QStringLiteral("TimerEnvio"));
    timerEnvio_->setInterval(10000);
    connect(timerEnvio_, &QTimer::timeout, this, [ronda] { ronda(false); });
    timerEnvio_->start();
    ronda(true);
}

void MDIPrincipal::MuestraEstadoServidor()
{
    if (!lblServidor_)
        return;
    const int n = g.diario && g.diario->Abierto() ? g.diario->CuantosPendientes() : 0;
    QString texto;
    if (g.SinServidor)
        texto = QStringLiteral("Sin servidor · %1 ventas por enviar").arg(n);
    else if (n > 0)
        texto = QStringLiteral("%1 ventas por enviar").arg(n);
    lblServidor_->setText(texto);
    // Whole, whatever the width: the branch's name gives way first.
    lblServidor_->setMinimumWidth(lblServidor_->sizeHint().width());
    lblServidor_->setVisible(!texto.isEmpty());
}

void MDIPrincipal::AbrirSplash()
{
    (new frmSplash(g, this))->ShowForm();
}

void MDIPrincipal::MarcaPerdida(const QString& usuario)
{
    // Out of the statement that found it: the screens close and the login opens in front.
    QTimer::singleShot(0, this, [this, usuario] {
        if (g.CurrentUserName.compare(usuario, Qt::CaseInsensitive) != 0 || g.MarcaDeSesion.isEmpty())
            return;
        const QString marca = g.MarcaDeSesion;
        g.MarcaDeSesion.clear(); // the beats while the box is open leave the mark alone
        g.Db->SetOnReconnect({});
        try {
            // The lock this session may still hold on its server would keep the user out of the
            // other tills of that server; the row is the other till's now and stays.
            SesionStore::SueltaMarcaUsuario(*g.Db, usuario, marca);
        } catch (const DbError&) {
        }
        g.dialogs->Message(QStringLiteral("El usuario %1 entró en otra caja mientras esta no tenía conexión con el "
                                          "servidor. Esta caja deja de vender como %1: vuelva a entrar.")
                               .arg(usuario),
                           MsgIcon::Exclamation);
        if (ventas_ && !ventas_->IsClosed())
            ventas_->CloseForm();
        for (QMdiSubWindow* w : area_->subWindowList()) {
            if (auto* f = qobject_cast<FormBase*>(w->widget()); f && !f->IsClosed())
                f->CloseForm();
        }
        g.CurrentUserName.clear();
        g.CurrentUserLevel.clear();
        g.IsAdmin = false;
        statusBar()->hide();
        AbrirLogin();
    });
}

void MDIPrincipal::AbrirLogin()
{
    (new frmLogin(g, this))->ShowForm();
}

void MDIPrincipal::AbrirFrontVenta()
{
    if (front_ && !front_->IsClosed()) {
        area_->setActiveSubWindow(front_->SubWindow());
        return;
    }
    front_ = new frmFrontVenta(g, this);
    front_->ShowForm();
}

void MDIPrincipal::AbrirVentas()
{
    // An open sale keeps its ticket: bring it to the front instead of starting another.
    if (ventas_ && !ventas_->IsClosed()) {
        area_->setActiveSubWindow(ventas_->SubWindow());
        ventas_->setFocus();
        return;
    }
    g.CurrentTicketId = 0;
    ventas_ = new frmVentas(g, this);
    ventas_->ShowForm();
}

void MDIPrincipal::NuevaVenta()
{
    if (ventas_ && !ventas_->IsClosed())
        ventas_->CloseForm();
    ventas_ = nullptr;
    g.CurrentTicketId = 0;
    ventas_ = new frmVentas(g, this);
    ventas_->ShowForm();
}

bool MDIPrincipal::VentaPermiteCerrarTurno()
{
    return !ventas_ || ventas_->IsClosed() || ventas_->AntesDeCerrarTurno();
}

void MDIPrincipal::ReimprimeUltimoTicket()
{
    ::ReimprimeUltimoTicket(g);
}

void MDIPrincipal::MuestraTurno()
{
    if (auto* panel = statusBar()->findChild<QLabel*>(QStringLiteral("Panel7")))
        panel->setText(QStringLiteral("TURNO: ") + FormatPlain(g.CurrentShiftId));
    if (front_ && !front_->IsClosed())
        front_->MuestraTurno();
}

void MDIPrincipal::AbrirSalir()
{
    (new frmSalir(g))->ShowForm();
}

bool MDIPrincipal::AbrirGerencia()
{
    if (g.SinServidor) {
        g.dialogs->Message(QStringLiteral("No hay conexión con el servidor: el menú de gerencia estará disponible en "
                                          "cuanto el servidor responda."),
                           MsgIcon::Exclamation);
        return false;
    }
    if (gerencia_ && !gerencia_->IsClosed()) {
        area_->setActiveSubWindow(gerencia_->SubWindow());
        return true;
    }
    auto* menu = new frmGerencia(g, this);
    menu->ShowForm();
    if (menu->IsClosed())
        return false;
    gerencia_ = menu;
    // Once the menu is on screen, while the manager reads it.
    QTimer::singleShot(kPreparaTrasMenuMs, this, &MDIPrincipal::PreparaArticulos);
    return true;
}

frmGerencia* MDIPrincipal::Gerencia() const
{
    return gerencia_;
}

namespace {

// A screen kept one at a time: the open one is brought forward (true), none is open (false).
bool TraeAlFrente(QMdiArea* area, FormBase* abierta)
{
    if (!abierta || abierta->IsClosed())
        return false;
    area->setActiveSubWindow(abierta->SubWindow());
    return true;
}

} // namespace

void MDIPrincipal::AbrirReporteIngresos(FormBase* opener)
{
    // One report at a time: "Reporte de tickets" again brings the open one forward.
    if (TraeAlFrente(area_, reporteIngresos_))
        return;
    reporteIngresos_ = new frmReporteIngresos(g);
    reporteIngresos_->ShowForm(opener);
}

void MDIPrincipal::AbrirTablero(FormBase* opener)
{
    // One board at a time: "Tablero" again brings the open one forward.
    if (TraeAlFrente(area_, tablero_))
        return;
    tablero_ = new frmTablero(g);
    tablero_->ShowForm(opener);
}

void MDIPrincipal::AbrirEntradas(FormBase* opener)
{
    (new frmEntradas(g))->ShowForm(opener);
}

void MDIPrincipal::AbrirRequisicion(FormBase* opener)
{
    (new frmRequisicion(g))->ShowForm(opener);
}

void MDIPrincipal::AbrirExistenciaTienda(FormBase* opener)
{
    (new frmExistencia(g, TextosExistencia::Tienda()))->ShowForm(opener);
}

void MDIPrincipal::AbrirExistenciaBodega(FormBase* opener)
{
    (new frmExistencia(g, TextosExistencia::Bodega()))->ShowForm(opener);
}

void MDIPrincipal::PreparaArticulos()
{
    if (articulos_)
        return;
    articulos_ = new frmArticulos(g);
    articulos_->SetConservaAlCerrar();
    articulos_->Prepara();
}

void MDIPrincipal::AbrirArticulos(FormBase* opener)
{
    if (articulos_ && !articulos_->IsClosed()) {
        area_->setActiveSubWindow(articulos_->SubWindow());
        return;
    }
    PreparaArticulos();
    articulos_->ShowForm(opener);
}

void MDIPrincipal::AbrirAltaSeccionArticulos(FormBase* opener)
{
    (new frmAltaCatalogo(g, CatalogoSecciones()))->ShowForm(opener);
}

void MDIPrincipal::AbrirAltaAlmacenes(FormBase* opener)
{
    (new frmAltaCatalogo(g, CatalogoAlmacenes()))->ShowForm(opener);
}

void MDIPrincipal::AbrirUsuariosCatalogo(FormBase* opener)
{
    (new frmUsuariosCatalogo(g))->ShowForm(opener);
}

void MDIPrincipal::AbrirSucursal(FormBase* opener)
{
    // The one form centred on the screen rather than in the main window.
    auto* form = new frmSucursal(g);
    connect(form, &frmSucursal::SucursalGuardada, this, &MDIPrincipal::LlenaBarraDeEstado);
    form->ShowForm(opener);
    if (!form->IsClosed())
        form->CentraEnPantalla();
}

void MDIPrincipal::AbrirImpresoraTicket(FormBase* opener)
{
    // The menu stays usable meanwhile: "Impresora Ticket" again brings the open one forward.
    if (impresora_ && !impresora_->IsClosed()) {
        area_->setActiveSubWindow(impresora_->SubWindow());
        return;
    }
    impresora_ = new frmImpresoraTicket(g);
    impresora_->ShowForm(opener);
}

void MDIPrincipal::AbrirNumeroTelefono(Carrier carrier)
{
    auto* form = new frmNumeroTelefono(g, carrier);
    connect(form, &frmNumeroTelefono::ImprimeTicket, this, [this](const QString& numero) {
        if (ventas_)
            ventas_->Imprimir_ListView(numero);
    });
    connect(form, &frmNumeroTelefono::VentaTerminada, this, &MDIPrincipal::NuevaVenta);
    form->ShowForm(ventas_);
}

void MDIPrincipal::MuestraFrontVenta()
{
    if (front_ && !front_->IsClosed()) {
        front_->Frame()->setEnabled(true);
        front_->Frame()->show();
    }
}

QString MDIPrincipal::FechaPrincipal() const
{
    return front_ && !front_->IsClosed() ? front_->FechaPrincipalText() : QString();
}

void MDIPrincipal::CierraTurno()
{
    if (front_ && !front_->IsClosed())
        front_->BotonCerrarTurno();
}

namespace {

QLabel* Panel(QStatusBar* bar, const QString& name, const QString& text, bool recortable = false)
{
    auto* l = recortable ? new EtiquetaRecortada(text, bar) : new QLabel(text, bar);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setContentsMargins(6, 1, 6, 1);
    bar->addWidget(l);
    return l;
}

} // namespace

void MDIPrincipal::LlenaBarraDeEstado()
{
    QStatusBar* bar = statusBar();
    // Panels of an earlier login in this window go first.
    qDeleteAll(panels_);
    panels_.clear();

    panels_ << Panel(bar, QStringLiteral("Panel1"),
                     QStringLiteral(" Sistema Tendaro ") + AppGlobals::VersionText() + " ");
    // The branch gives way when the bar runs out of room: the other panels stay whole.
    panels_ << Panel(bar, QStringLiteral("Panel2"), g.BranchName + QStringLiteral(" - ") + g.BusinessName, true);
    QLabel* fecha = Panel(bar, QStringLiteral("Fecha"), QString());
    QLabel* hora = Panel(bar, QStringLiteral("Hora"), QString());
    panels_ << fecha << hora;
    panels_ << Panel(bar, QStringLiteral("Panel5"), QStringLiteral("Usuario: ") + g.CurrentUserName);
    panels_ << Panel(bar, QStringLiteral("Panel6"),
                     QStringLiteral("Nivel: ") + (g.IsAdmin ? QStringLiteral("Administrador") : g.CurrentUserLevel));
    panels_ << Panel(bar, QStringLiteral("Panel7"), QStringLiteral("TURNO: ") + FormatPlain(g.CurrentShiftId));
    // On a cluster, the node the till is on: it changes when one goes down.
    QLabel* servidor = nullptr;
    if (g.Db && g.Db->Servers().size() > 1)
        panels_ << (servidor = Panel(bar, QStringLiteral("Servidor"), QString()));
    if (g.diario) {
        panels_ << (lblServidor_ = Panel(bar, QStringLiteral("EstadoServidor"), QString()));
        MuestraEstadoServidor();
    }
    QLabel* credit = Panel(bar, QStringLiteral("Panel8"), QStringLiteral("Tendaro · punto de venta"), true);
    panels_ << credit;
    bar->removeWidget(credit);
    bar->addPermanentWidget(credit);
    credit->show();

    auto* reloj = new QTimer(bar);
    reloj->setObjectName(QStringLiteral("RelojBarra"));
    panels_ << reloj;
    auto tick = [fecha, hora, servidor, this] {
        QDateTime now = g.clock->Now();
        fecha->setText(Regional::FechaCorta(now.date()));
        hora->setText(Regional::HoraLarga(now.time()));
        if (servidor) {
            const QString on = g.Db->CurrentServer();
            servidor->setText(QStringLiteral("Servidor: ") + (on.isEmpty() ? QStringLiteral("sin conexión") : on));
        }
    };
    tick();
    connect(reloj, &QTimer::timeout, bar, tick);
    reloj->start(1000);
    bar->show();
}

void MDIPrincipal::closeEvent(QCloseEvent* e)
{
    if (g.exit && g.exit->Ending()) {
        e->accept();
        return;
    }
    e->ignore();
    g.dialogs->Message(QStringLiteral("No puede cerrar el sistema desde aqui!"));
}
