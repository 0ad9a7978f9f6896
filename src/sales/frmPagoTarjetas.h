#pragma once

#include "sales/frmPago.h"

// Card payment: the amount due plus a 3 % surcharge rounded up to a whole peso.
class frmPagoTarjetas : public frmPago {
    Q_OBJECT
public:
    frmPagoTarjetas(AppGlobals& g, frmVentas* ventas, QWidget* parent = nullptr);

protected:
    void MuestraImportes() override;
    void Paga() override;

private:
    QLineEdit* txtSaldo = nullptr;
    QLineEdit* txtComision = nullptr;
    QLineEdit* txtPagoTarjeta = nullptr;
};
