/*
 * Keypad for the unit price of a ticket line, checked by LimitesCaptura before the sale screen
 * applies it.
 */
#include "sales/frmDamePrecio.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "sales/LimitesCaptura.h"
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
    // The shared line price goes back to 0 on each opening, so a cancelled keypad leaves 0 behind.
    txt_->clear();
    g.LinePrice = 0;
}

void frmDamePrecio::Image2_Click()
{
    if (!ventas_) {
        CloseForm();
        return;
    }
    // A refused price leaves the keypad open with the reason shown.
    const LimitesCaptura::Captura precio = LimitesCaptura::LeePrecio(txt_->text());
    if (!precio.ok) {
        Rechaza(precio.mensaje);
        return;
    }
    g.LinePrice = precio.valor;
    ventas_->CambiaPrecio(row_, g.LinePrice);
    CloseForm();
}

// The line is charged on every close with the current shared price and quantity, including after
// Esc.
void frmDamePrecio::Form_Unload()
{
    if (ventas_)
        ventas_->CargoArticuloACuenta(g.LinePrice, g.LineQuantity);
}
