#pragma once

#include "sales/TecladoNumerico.h"

// Quantity of the selected ticket line.
class frmDameCantidad : public TecladoNumerico {
    Q_OBJECT
public:
    frmDameCantidad(AppGlobals& g, frmVentas* ventas, int row, QWidget* parent = nullptr)
        : TecladoNumerico(g, ventas, row, kCantidad, parent)
    {
    }
};
