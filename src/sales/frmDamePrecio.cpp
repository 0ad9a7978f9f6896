#include "sales/frmDamePrecio.h"

#include "common/AppGlobals.h"
#include "common/ListView.h"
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
    ListView* list = ventas_->lsGridDetalle();
    ventas_->AbonoArticuloACuenta(LeadingNumber(list->Text(row_, 2)), g.LineQuantity);
    list->SetText(row_, 2, FormatPlain(g.LinePrice));
    list->SetText(row_, 4, FormatPlain(g.LineQuantity * g.LinePrice));
    CloseForm();
}

void frmDamePrecio::Form_Unload()
{
    if (ventas_)
        ventas_->CargoArticuloACuenta(g.LinePrice, g.LineQuantity);
}
