#pragma once

#include "base/Carrier.h"

#include <QString>

// What the sale screen asks of the rest of the program. The main window implements it and hands
// it to the screen; the sale screen knows no other screen.
class VentasEnlace {
public:
    virtual ~VentasEnlace() = default;

    // The business date the front screen shows, "" when it is not open.
    virtual QString FechaPrincipal() const = 0;
    // The front screen enabled and shown again (the sale screen over it closed).
    virtual void MuestraFrontVenta() = 0;
    // CurrentShiftId changed (the shift was closed on another till and the sale went to the open
    // one): the status bar and the front screen show the new number.
    virtual void MuestraTurno() = 0;
    // The phone number of a paid top-up; it prints the open sale's receipt.
    virtual void AbrirNumeroTelefono(Carrier carrier) = 0;
    // After a finished sale: closes the sale screen, CurrentTicketId = 0, opens a fresh one.
    virtual void NuevaVenta() = 0;
    // The front screen's shift close ("CERRAR TURNO"), run from the sale screen.
    virtual void CierraTurno() = 0;
};
