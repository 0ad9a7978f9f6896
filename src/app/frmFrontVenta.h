#pragma once

#include "app/corte.h"
#include "kit/FormBase.h"
#include "kit/GloboTicket.h"

#include <QDateTime>

class AppEnlace;
class ListView;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

// Front screen: the home of a logged-in user. Branch, date, clock and shift; "VENDER",
// "CERRAR TURNO" and, for administrators, "GERENCIA" and the shift list with its takings.
class frmFrontVenta : public FormBase, public GloboTicket {
    Q_OBJECT
public:
    explicit frmFrontVenta(AppGlobals& g, AppEnlace* enlace = nullptr, QWidget* parent = nullptr);
    ~frmFrontVenta() override;

    // The date text shown in FechaPrincipal (the sale screen copies it).
    QString FechaPrincipalText() const;
    // The shift close sequence (also run from the sale screen).
    void BotonCerrarTurno();
    // lblElTurno shows CurrentShiftId.
    void MuestraTurno();

    // Fills the shift list and the shift's totals.
    void LosTurnos(double EnElTurno);
    // Closes the open shift once; false (with a message) when it was closed before, elsewhere.
    bool CerrarTurno();
    // This till's journalled sales sent before the close; false (with a message) while some wait.
    bool EnviaVentasPendientes();
    void ChecaCierreFinTurno();
    // Prints the cash-up report (closing mode) or the shift list (listing mode) of the shift
    // list as last loaded.
    void Imprimir_ListView();

    ListView* lsGridTurnos() const { return lsGridTurnos_; }

protected:
    void Form_Load() override;

private:
    AppEnlace* enlace_ = nullptr;
    void TicketBajoElPuntero(int row);
    void Gerencia();
    void Salir();
    void ImprimirListado();
    void MuestraHora();

    QLabel* lblSucursal_;
    QLabel* FechaPrincipal_;
    QLabel* lblhora_;
    QLabel* lblElTurno_;
    QPushButton* Command6_;
    QPushButton* Command4_;
    QPushButton* Command2_;
    QGroupBox* Frame2_;
    ListView* lsGridTurnos_;
    QLabel* Image3_;
    QPushButton* Image1_;
    QTimer* timerHora_;

    ListaTurno lista_;
    int printMode_ = 0; // 1 = listing, 0 = closing
    QDateTime shiftStart_;
    QDateTime shiftEnd_;
};
