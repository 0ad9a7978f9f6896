#pragma once

#include "sales/TecladoNumerico.h"

// Unit price of the selected ticket line (any value, 0 included), reached by an administrator's
// authorisation.
class frmDamePrecio : public TecladoNumerico {
    Q_OBJECT
public:
    frmDamePrecio(AppGlobals& g, frmVentas* ventas, int row, QWidget* parent = nullptr)
        : TecladoNumerico(g, ventas, row, kPrecio, parent)
    {
    }
};
