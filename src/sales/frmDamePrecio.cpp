#include "sales/frmDamePrecio.h"

#include "common/AppGlobals.h"
#include "common/Numbers.h"
#include "sales/frmVentas.h"

#include <QLineEdit>

frmDamePrecio::frmDamePrecio(AppGlobals& g, frmVentas* ventas, int row, QWidget* parent)
    : TecladoNumerico(g, ventas, row, QStringLiteral("Precio para articulo"), QStringLiteral("Precio"),
                      QStringLiteral("txtPrecio"), parent)
{
    setObjectName(QStringLiteral("frmDamePrecio"));
}

void frmDamePrecio::Form_Load()
{
    txt_->clear();
    g.LinePrice = 0;
}

void frmDamePrecio::Image2_Click()
{
    if (!ventas_) {
        CloseForm();
        return;
    }
    g.LinePrice = RoundToCents(LeadingNumber(txt_->text()));
    ventas_->CambiaPrecio(row_, g.LinePrice);
    CloseForm();
}

void frmDamePrecio::Form_Unload()
{
    if (ventas_)
        ventas_->CargoArticuloACuenta(g.LinePrice, g.LineQuantity);
}
