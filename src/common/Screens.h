#pragma once

#include <QString>

class FormBase;
class QMdiArea;

enum class Carrier { Telcel, Movistar };

// What screens ask of each other: open this, close the shift, bring back the front screen. The
// main window implements it and is the one place that knows every screen's class; a screen never
// includes another folder's screen header. A new screen gets an Abrir... here, under its folder.
class Screens {
public:
    virtual ~Screens() = default;

    // The main window's MDI area, where FormBase places every screen.
    virtual QMdiArea* Area() const = 0;

    // app/
    virtual void AbrirLogin() = 0;
    virtual void AbrirFrontVenta() = 0;
    // The front screen enabled and shown again (the sale screen over it closed).
    virtual void MuestraFrontVenta() = 0;
    // The business date the front screen shows, "" when it is not open.
    virtual QString FechaPrincipal() const = 0;
    // The front screen's shift close ("CERRAR TURNO"), run from another screen.
    virtual void CierraTurno() = 0;
    virtual void AbrirSalir() = 0;
    // The status-bar panels of the logged-in user; the main window owns them.
    virtual void LlenaBarraDeEstado() = 0;
    // CurrentShiftId changed (the shift was closed on another till and the sale went to the open
    // one): the status bar and the front screen show the new number.
    virtual void MuestraTurno() = 0;

    // sales/
    // "VENDER": a new sale screen with CurrentTicketId = 0, or the open one brought to the front.
    virtual void AbrirVentas() = 0;
    // After a finished sale: closes the sale screen, CurrentTicketId = 0, opens a fresh one.
    virtual void NuevaVenta() = 0;
    // Before the shift closes: an open sale screen holding a sale asks first (and cancels the sale
    // when told to). False: the cashier went back to the sale; the shift stays open.
    virtual bool VentaPermiteCerrarTurno() = 0;
    // The last receipt of this till printed again, marked as a copy.
    virtual void ReimprimeUltimoTicket() = 0;

    // topups/
    // The phone number of a paid top-up; it prints the open sale's receipt.
    virtual void AbrirNumeroTelefono(Carrier carrier) = 0;

    // admin/
    // The management menu in place of the front screen; false when it did not open (not an
    // administrator).
    virtual bool AbrirGerencia() = 0;

    // The screens of the management menu. `opener` is disabled while the screen is open (null
    // leaves everything enabled).
    virtual void AbrirReporteIngresos(FormBase* opener) = 0;

    // inventory/
    virtual void AbrirEntradas(FormBase* opener) = 0;
    virtual void AbrirRequisicion(FormBase* opener) = 0;
    virtual void AbrirExistenciaTienda(FormBase* opener) = 0;
    virtual void AbrirExistenciaBodega(FormBase* opener) = 0;

    // catalog/
    virtual void AbrirArticulos(FormBase* opener) = 0;
    virtual void AbrirAltaSeccionArticulos(FormBase* opener) = 0;
    virtual void AbrirAltaAlmacenes(FormBase* opener) = 0;
    virtual void AbrirUsuariosCatalogo(FormBase* opener) = 0;
    // Centred on the screen, not in the main window.
    virtual void AbrirSucursal(FormBase* opener) = 0;
    virtual void AbrirImpresoraTicket(FormBase* opener) = 0;
};
