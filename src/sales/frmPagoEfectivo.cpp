/*
 * Cash payment form: it builds its layout through Arma with the amount due, shows that amount on
 * each load and records the payment rounded to cents through RegistraPago.
 */
#include "sales/frmPagoEfectivo.h"

#include "base/Numbers.h"
#include "base/SharedState.h"
#include "kit/WidgetKit.h"
#include "sales/VentasStore.h"

#include <QLabel>
#include <QLineEdit>

frmPagoEfectivo::frmPagoEfectivo(AppGlobals& g, frmVentas* ventas, QWidget* parent) : frmPago(g, ventas, parent)
{
    // The label is created before Arma because Arma places it in the grid.
    lblAPagar = Kit::Importe(this, QStringLiteral("lblAPagar"));
    Arma("frmPagoEfectivo", "Pago en efectivo", {"Label1", "CONFIRMA PAGO EN EFECTIVO?"},
         {{"Label2", "Total a pagar", lblAPagar},
          {"Label5", "Cantidad Recibida", txtEfectivo},
          {"Label4", "Cambio", lblCambio}},
         460, g.AmountDue);
}

void frmPagoEfectivo::MuestraImportes()
{
    // Read again from shared state each time, so a changed amount due shows on reopening.
    lblAPagar->setText(FormatMoney(g.AmountDue));
}

void frmPagoEfectivo::Paga()
{
    // The amount due is rounded to cents and recorded, not the amount handed over.
    g.CashPaid = RoundToCents(g.AmountDue);
    RegistraPago(
        [this](const VentasStore::PagoARegistrar& p) {
            return VentasStore::RegistraPagoEfectivo(*g.Db, p, g.CashPaid);
        },
        QStringLiteral("Se registro el pago"), QStringLiteral("EFECTIVO"), g.CashPaid);
}
