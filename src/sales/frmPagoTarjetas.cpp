#include "sales/frmPagoTarjetas.h"

#include "base/Numbers.h"
#include "base/SharedState.h"
#include "kit/WidgetKit.h"
#include "sales/VentasStore.h"
#include "sales/pricing.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

frmPagoTarjetas::frmPagoTarjetas(AppGlobals& g, frmVentas* ventas, QWidget* parent) : frmPago(g, ventas, parent)
{
    using namespace Kit;
    setObjectName(QStringLiteral("frmPagoTarjetas"));
    setWindowTitle(QStringLiteral("Pago con tarjeta"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(this, QStringLiteral("Label6"), QStringLiteral("CONFIRMA PAGO CON TARJETA?")));
    auto* grid = new QGridLayout;
    lay->addLayout(grid);
    CreaEntradaYBotones(lay);
    txtSaldo = Campo(this, QStringLiteral("txtSaldo"), true);
    txtComision = Campo(this, QStringLiteral("txtComision"), true);
    txtPagoTarjeta = Campo(this, QStringLiteral("txtPagoTarjeta"), true);
    grid->addWidget(Etiqueta(this, QStringLiteral("Label4"), QStringLiteral("Saldo Venta")), 0, 0);
    grid->addWidget(txtSaldo, 0, 1);
    grid->addWidget(Etiqueta(this, QStringLiteral("Label5"), QStringLiteral("(+) Mas Comisión TC 3%")), 1, 0);
    grid->addWidget(txtComision, 1, 1);
    grid->addWidget(Etiqueta(this, QStringLiteral("Label3"), QStringLiteral("Tarjeta")), 2, 0);
    grid->addWidget(txtPagoTarjeta, 2, 1);
    grid->addWidget(Etiqueta(this, QStringLiteral("Label1"), QStringLiteral("Cantidad Recibida")), 3, 0);
    grid->addWidget(txtEfectivo, 3, 1);
    grid->addWidget(Etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Cambio")), 4, 0);
    grid->addWidget(lblCambio, 4, 1);
    setMinimumWidth(480);

    connect(txtEfectivo, &QLineEdit::textChanged, this, [this] { ActualizaCambio(this->g.CardTotal); });
}

void frmPagoTarjetas::Form_Load()
{
    Image2->setVisible(false);
    g.CardSurcharge = RecargoTarjeta(g.AmountDue);
    g.CardTotal = RoundToCents(g.AmountDue + g.CardSurcharge);
    txtSaldo->setText(FormatMoney(g.AmountDue));
    txtComision->setText(FormatMoney(g.CardSurcharge));
    txtPagoTarjeta->setText(FormatMoney(g.CardTotal));
    lblCambio->clear();
}

void frmPagoTarjetas::Image2_Click()
{
    if (Image2->isHidden())
        return;
    g.CardPaid = g.CardTotal;
    RegistraPago(
        [this](const VentasStore::PagoARegistrar& p) {
            return VentasStore::RegistraPagoTarjeta(*g.Db, p, txtComision->text(), g.CardPaid);
        },
        QStringLiteral("Se Registro el Pago"), QStringLiteral("TARJETA"), g.CardPaid);
}
