/*
 * Card payment form: MuestraImportes computes the surcharge and the card total into shared state
 * and shows them in three boxes, and Paga records the card total with the surcharge as shown. Arma
 * lays out five rows, the amounts first and then the amount handed over and the change.
 */
#include "sales/frmPagoTarjetas.h"

#include "base/Numbers.h"
#include "base/SharedState.h"
#include "kit/WidgetKit.h"
#include "sales/VentasStore.h"
#include "sales/pricing.h"

#include <QLabel>
#include <QLineEdit>

frmPagoTarjetas::frmPagoTarjetas(AppGlobals& g, frmVentas* ventas, QWidget* parent) : frmPago(g, ventas, parent)
{
    // The true flag is passed to each of the three amount boxes, while the amount handed over is
    // created elsewhere.
    txtSaldo = Kit::Campo(this, QStringLiteral("txtSaldo"), true);
    txtComision = Kit::Campo(this, QStringLiteral("txtComision"), true);
    txtPagoTarjeta = Kit::Campo(this, QStringLiteral("txtPagoTarjeta"), true);
    // The total passed here is read from shared state at construction, before MuestraImportes
    // recomputes it.
    Arma("frmPagoTarjetas", "Pago con tarjeta", {"Label6", "CONFIRMA PAGO CON TARJETA?"},
         {{"Label4", "Saldo Venta", txtSaldo},
          {"Label5", "(+) Mas Comisión TC 3%", txtComision},
          {"Label3", "Tarjeta", txtPagoTarjeta},
          {"Label1", "Cantidad Recibida", txtEfectivo},
          {"Label2", "Cambio", lblCambio}},
         480, g.CardTotal);
}

void frmPagoTarjetas::MuestraImportes()
{
    // Recomputed on every load, so the total follows the current amount due; the sum is rounded to
    // cents.
    g.CardSurcharge = RecargoTarjeta(g.AmountDue);
    g.CardTotal = RoundToCents(g.AmountDue + g.CardSurcharge);
    txtSaldo->setText(FormatMoney(g.AmountDue));
    txtComision->setText(FormatMoney(g.CardSurcharge));
    txtPagoTarjeta->setText(FormatMoney(g.CardTotal));
}

void frmPagoTarjetas::Paga()
{
    // The amount recorded is the card total, surcharge included.
    g.CardPaid = g.CardTotal;
    RegistraPago(
        [this](const VentasStore::PagoARegistrar& p) {
            // The surcharge is passed as the text shown in its box, not as a number.
            return VentasStore::RegistraPagoTarjeta(*g.Db, p, txtComision->text(), g.CardPaid);
        },
        QStringLiteral("Se Registro el Pago"), QStringLiteral("TARJETA"), g.CardPaid);
}
