#include "sales/frmDameCantidad.h"

#include "common/AppGlobals.h"
#include "common/Numbers.h"
#include "sales/frmVentas.h"

#include <QLineEdit>

frmDameCantidad::frmDameCantidad(AppGlobals& g, frmVentas* ventas, int row, QWidget* parent)
    : TecladoNumerico(g, ventas, row, QStringLiteral("Cantidad de Artículos"), QStringLiteral("Cantidad"),
                      QStringLiteral("txtCantidad"), parent)
{
    setObjectName(QStringLiteral("frmDameCantidad"));
}

void frmDameCantidad::Form_Load()
{
    txt_->clear();
    g.LineQuantity = 0;
}

void frmDameCantidad::Image2_Click()
{
    if (!ventas_) {
        CloseForm();
        return;
    }
    double quantity = LeadingNumber(txt_->text());
    if (!(quantity >= 1))
        quantity = 1;
    g.LineQuantity = quantity;
    ventas_->CambiaCantidad(row_, quantity);
    CloseForm();
}

void frmDameCantidad::Form_Unload()
{
    if (ventas_)
        ventas_->CargoArticuloACuenta(g.LinePrice, g.LineQuantity);
}
