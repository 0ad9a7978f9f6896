/*
 * Keypad for the quantity of a ticket line, checked by LimitesCaptura before it reaches the sale
 * screen.
 */
#include "sales/frmDameCantidad.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "sales/LimitesCaptura.h"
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
    // Each opening starts blank, and the shared quantity goes back to 0 until a valid value is
    // accepted.
    txt_->clear();
    g.LineQuantity = 0;
}

void frmDameCantidad::Image2_Click()
{
    if (!ventas_) {
        CloseForm();
        return;
    }
    // An unreadable or out-of-range value is refused with its message and the keypad stays open.
    const LimitesCaptura::Captura cantidad = LimitesCaptura::LeeCantidad(txt_->text());
    if (!cantidad.ok) {
        Rechaza(cantidad.mensaje);
        return;
    }
    g.LineQuantity = cantidad.valor;
    ventas_->CambiaCantidad(row_, cantidad.valor);
    CloseForm();
}

// Runs on every close, Esc included, and then charges the line with whatever price and quantity
// are held at that moment.
void frmDameCantidad::Form_Unload()
{
    if (ventas_)
        ventas_->CargoArticuloACuenta(g.LinePrice, g.LineQuantity);
}
