#pragma once

#include "app/frmFrontVenta.h"
#include "common/Screens.h"
#include "sales/frmVentas.h"

#include <QMainWindow>
#include <QPointer>

struct AppGlobals;
class QMdiArea;
class QTimer;

// The main window: a frame whose children are all the screens. It cannot be closed by the user;
// the program ends only through its own exits.
class MDIPrincipal : public QMainWindow, public Screens {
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

    QMdiArea* Area() const override { return area_; }
    QStatusBar* StatusBar1() const override;
    void AbrirSplash();
    void AbrirLogin() override;
    void AbrirFrontVenta() override;
    void AbrirVentas() override;
    void NuevaVenta() override;
    void AbrirSalir() override;
    void AbrirGerencia() override;
    void AbrirNumeroTelefono(Carrier carrier) override;
    frmFrontVenta* FrontVenta() const override { return front_; }
    frmVentas* Ventas() const override { return ventas_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    AppGlobals& g;
    QMdiArea* area_;
    QTimer* timer1_;
    QPointer<frmFrontVenta> front_;
    QPointer<frmVentas> ventas_;
};
