#pragma once

class FormBase;

// The screens the management menu opens, and the way back to the front screen. The main window
// implements it and hands it to the menu. `opener` is disabled while the screen is open (null
// leaves everything enabled).
class GerenciaEnlace {
public:
    virtual ~GerenciaEnlace() = default;

    virtual void AbrirFrontVenta() = 0;

    virtual void AbrirReporteIngresos(FormBase* opener) = 0;
    virtual void AbrirEntradas(FormBase* opener) = 0;
    virtual void AbrirRequisicion(FormBase* opener) = 0;
    virtual void AbrirExistenciaTienda(FormBase* opener) = 0;
    virtual void AbrirExistenciaBodega(FormBase* opener) = 0;
    virtual void AbrirArticulos(FormBase* opener) = 0;
    virtual void AbrirAltaSeccionArticulos(FormBase* opener) = 0;
    virtual void AbrirAltaAlmacenes(FormBase* opener) = 0;
    virtual void AbrirUsuariosCatalogo(FormBase* opener) = 0;
    // Centred on the screen, not in the main window.
    virtual void AbrirSucursal(FormBase* opener) = 0;
    virtual void AbrirImpresoraTicket(FormBase* opener) = 0;
    // The manager's board (charts of the takings and the low-stock list).
    virtual void AbrirTablero(FormBase* opener) = 0;
};
