#pragma once

#include "sales/frmPago.h"

// Card payment: the amount due plus a 3 % surcharge rounded up to a whole peso.
class frmPagoTarjetas : public frmPago {
    Q_OBJECT
public:
    frmPagoTarjetas(AppGlobals& g, frmVentas* ventas, QWidget* parent = nullptr);

    void Image2_Click() override;

protected:
    void Form_Load() override;

private:
    QLineEdit* txtSaldo = nullptr;
    QLineEdit* txtComision = nullptr;
    QLineEdit* txtPagoTarjeta = nullptr;
};
