#pragma once

class QMdiArea;
class QStatusBar;
class frmFrontVenta;
class frmVentas;

enum class Carrier { Telcel, Movistar };

// Opening and finding the program's screens. The main window implements it; every screen reaches
// the others through it, never through their widgets.
class Screens {
public:
    virtual ~Screens() = default;

    virtual QMdiArea* Area() const = 0;
    virtual QStatusBar* StatusBar1() const = 0;

    virtual void AbrirLogin() = 0;
    virtual void AbrirFrontVenta() = 0;
    // "VENDER": a new sale screen with CurrentTicketId = 0, or the open one brought to the front.
    virtual void AbrirVentas() = 0;
    // After a finished sale: closes the sale screen, CurrentTicketId = 0, opens a fresh one.
    virtual void NuevaVenta() = 0;
    virtual void AbrirSalir() = 0;
    virtual void AbrirGerencia() = 0;
    virtual void AbrirNumeroTelefono(Carrier carrier) = 0;

    virtual frmFrontVenta* FrontVenta() const = 0; // null when not open
    virtual frmVentas* Ventas() const = 0;         // null when not open
};
