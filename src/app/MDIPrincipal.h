#pragma once

#include "admin/GerenciaEnlace.h"
#include "app/AppEnlace.h"
#include "sales/VentasEnlace.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

struct AppGlobals;
class QLabel;
class QMdiArea;
class QThread;
class QTimer;
class Enviador;
class frmArticulos;
class frmFrontVenta;
class frmGerencia;
class frmImpresoraTicket;
class frmReporteIngresos;
class frmTablero;
class frmVentas;

// The main window: a frame whose children are all the screens. It cannot be closed by the user;
// the program ends only through its own exits. It opens every screen and connects the signals
// that run from one screen to another.
class MDIPrincipal : public QMainWindow, public AppEnlace, public VentasEnlace, public GerenciaEnlace {
    Q_OBJECT
public:
    explicit MDIPrincipal(AppGlobals& g, QWidget* parent = nullptr);
    ~MDIPrincipal() override;

    // The start-up sequence: connection, ticket printer, splash. Returns false when the program
    // is ending (no connection).
    bool MDIForm_Load();
    // The nightly synchronisation check (every 65535 ms).
    void Timer1_Timer();
    QTimer* Timer1() const { return timer1_; }
    // Every few seconds while a user is logged in: a statement that finds a lost connection and
    // opens it again, so the user's mark is held again soon after a server restart.
    void LatidoSesion();
    QStatusBar* StatusBar1() const;
    // The till's sender on its own thread: finds the server again, sends the journal, keeps the
    // local copy up to date. Started by the start-up when the till has its own disk.
    void ArrancaEnviador();
    // "Sin servidor · N ventas por enviar" while the till sells by itself, the count while sending.
    void MuestraEstadoServidor();

    QMdiArea* Area() const { return area_; }
    void AbrirSplash();

    // app/
    void AbrirLogin() override;
    void AbrirFrontVenta() override;
    void MuestraFrontVenta() override;
    QString FechaPrincipal() const override;
    void CierraTurno() override;
    void AbrirSalir() override;
    void LlenaBarraDeEstado() override;
    void MarcaPerdida(const QString& usuario) override;
    void MuestraTurno() override;

    // sales/
    void AbrirVentas() override;
    void NuevaVenta() override;
    bool VentaPermiteCerrarTurno() override;
    void ReimprimeUltimoTicket() override;

    // topups/
    void AbrirNumeroTelefono(Carrier carrier) override;

    // admin/
    bool AbrirGerencia() override;
    void AbrirReporteIngresos(FormBase* opener) override;
    void AbrirTablero(FormBase* opener) override;

    // inventory/
    void AbrirEntradas(FormBase* opener) override;
    void AbrirRequisicion(FormBase* opener) override;
    void AbrirExistenciaTienda(FormBase* opener) override;
    void AbrirExistenciaBodega(FormBase* opener) override;

    // catalog/
    void AbrirArticulos(FormBase* opener) override;
    // Builds the article catalogue ahead, hidden, when the management menu has just opened.
    void PreparaArticulos();
    void AbrirAltaSeccionArticulos(FormBase* opener) override;
    void AbrirAltaAlmacenes(FormBase* opener) override;
    void AbrirUsuariosCatalogo(FormBase* opener) override;
    void AbrirSucursal(FormBase* opener) override;
    void AbrirImpresoraTicket(FormBase* opener) override;

    // The open screens (null when not open), for tests.
    frmFrontVenta* FrontVenta() const;
    frmVentas* Ventas() const;
    frmGerencia* Gerencia() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    AppGlobals& g;
    QMdiArea* area_;
    QTimer* timer1_;
    QTimer* timerSesion_;
    QPointer<frmFrontVenta> front_;
    QPointer<frmVentas> ventas_;
    QPointer<frmGerencia> gerencia_;
    QPointer<frmReporteIngresos> reporteIngresos_;
    QPointer<frmTablero> tablero_;
    QPointer<frmImpresoraTicket> impresora_;
    // The article catalogue is kept, hidden, between openings: managers open it again and again,
    // and building its list cost several times reading its first page.
    QPointer<frmArticulos> articulos_;
    QList<QObject*> panels_; // the status bar's panels and their clock
    QPointer<QLabel> lblServidor_;
    QThread* hiloEnvio_ = nullptr;
    Enviador* enviador_ = nullptr;
    QTimer* timerEnvio_ = nullptr;
    bool enviando_ = false;
};
