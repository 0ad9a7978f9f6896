#pragma once

#include "sales/TecladoNumerico.h"

// Quantity of the selected ticket line. The old amount leaves the total on confirming and the new
// one enters it when the keypad closes; closed without confirming, nothing changes.
class frmDameCantidad : public TecladoNumerico {
    Q_OBJECT
public:
    frmDameCantidad(AppGlobals& g, frmVentas* ventas, int row, QWidget* parent = nullptr);
    void Image2_Click() override;

protected:
    void Form_Load() override;
    void Form_Unload() override;
};
