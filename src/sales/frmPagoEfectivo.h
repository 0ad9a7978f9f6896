#pragma once

#include "sales/frmPago.h"

// Cash payment: the amount handed over, the change, and the confirm picture once it covers the
// amount due.
class frmPagoEfectivo : public frmPago {
    Q_OBJECT
public:
    frmPagoEfectivo(AppGlobals& g, frmVentas* ventas, QWidget* parent = nullptr);

    void Image2_Click() override;

protected:
    void Form_Load() override;

private:
    QLabel* lblAPagar = nullptr;
};
