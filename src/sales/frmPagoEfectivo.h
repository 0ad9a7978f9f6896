#pragma once

#include "sales/frmPago.h"

// Cash payment: the amount handed over, the change, and the confirm picture once it covers the
// amount due.
class frmPagoEfectivo : public frmPago {
    Q_OBJECT
public:
    frmPagoEfectivo(AppGlobals& g, frmVentas* ventas, QWidget* parent = nullptr);

protected:
    void MuestraImportes() override;
    void Paga() override;

private:
    QLabel* lblAPagar = nullptr;
};
