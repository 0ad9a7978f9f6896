#pragma once

#include <QString>

// What the splash, login and front screens ask of the main window: the way through start-up,
// login, the sale and the management menu. The main window implements it and hands it to them.
class AppEnlace {
public:
    virtual ~AppEnlace() = default;

    virtual void AbrirLogin() = 0;
    virtual void AbrirFrontVenta() = 0;
    virtual void AbrirSalir() = 0;
    // The status-bar panels of the logged-in user; the main window owns them.
    virtual void LlenaBarraDeEstado() = 0;
    // The user's mark went to another till while this one had no server: this one stops selling
    // as that user and goes back to the login.
    virtual void MarcaPerdida(const QString& usuario) = 0;
    // "VENDER": a new sale screen with CurrentTicketId = 0, or the open one brought to the front.
    virtual void AbrirVentas() = 0;
    // Before the shift closes: an open sale screen holding a sale asks first (and cancels the sale
    // when told to). False: the cashier went back to the sale; the shift stays open.
    virtual bool VentaPermiteCerrarTurno() = 0;
    // The last receipt of this till printed again, marked as a copy.
    virtual void ReimprimeUltimoTicket() = 0;
    // The management menu in place of the front screen; false when it did not open (not an
    // administrator).
    virtual bool AbrirGerencia() = 0;
};
