#include "app/MDIPrincipal.h"

#include "app/Startup.h"
#include "app/frmFrontVenta.h"
#include "app/frmLogin.h"
#include "app/frmSalir.h"
#include "app/frmSplash.h"
#include "common/AppExit.h"
#include "common/AppGlobals.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "sales/frmVentas.h"
#include "topups/frmNumeroTelefono.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QStatusBar>
#include <QTimer>

MDIPrincipal::MDIPrincipal(AppGlobals& globals, QWidget* parent) : QMainWindow(parent), g(globals)
{
    setObjectName(QStringLiteral("MDIPrincipal"));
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
    g.screens = this;
    resize(1280, 760);
}

MDIPrincipal::~MDIPrincipal()
{
    if (g.screens == this)
        g.screens = nullptr;
}

QStatusBar* MDIPrincipal::StatusBar1() const { return const_cast<MDIPrincipal*>(this)->statusBar(); }

bool MDIPrincipal::MDIForm_Load()
{
    timer1_->setInterval(65535);
    if (!ConnectDatabase(g, g.Config.DbHost, g.Config.DbName, g.Config.DbUser, g.Config.DbPassword, g.Config.DbPort))
        return false;
    g.NightlySyncDone = false;
    g.DatabaseName = g.Config.DbName;
    LoadTicketPrinter(g);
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

void MDIPrincipal::AbrirSplash() { (new frmSplash(g))->ShowForm(); }

void MDIPrincipal::AbrirLogin() { (new frmLogin(g))->ShowForm(); }

void MDIPrincipal::AbrirFrontVenta()
{
    if (front_ && !front_->IsClosed()) {
        area_->setActiveSubWindow(front_->SubWindow());
        return;
    }
    front_ = new frmFrontVenta(g);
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
    ventas_ = new frmVentas(g);
    ventas_->ShowForm();
}

void MDIPrincipal::NuevaVenta()
{
    if (ventas_ && !ventas_->IsClosed())
        ventas_->CloseForm();
    ventas_ = nullptr;
    g.CurrentTicketId = 0;
    ventas_ = new frmVentas(g);
    ventas_->ShowForm();
}

void MDIPrincipal::AbrirSalir() { (new frmSalir(g))->ShowForm(); }

void MDIPrincipal::AbrirGerencia()
{
    // The management menu is not part of this program yet.
}

void MDIPrincipal::AbrirNumeroTelefono(Carrier carrier) { (new frmNumeroTelefono(g, carrier))->ShowForm(ventas_); }

void MDIPrincipal::closeEvent(QCloseEvent* e)
{
    if (g.exit && g.exit->Ending()) {
        e->accept();
        return;
    }
    e->ignore();
    g.dialogs->Message(QStringLiteral("No puede cerrar el sistema desde aqui!"));
}
