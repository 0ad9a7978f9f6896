#include "sales/frmPagoEfectivo.h"

#include "base/Numbers.h"
#include "base/SharedState.h"
#include "kit/WidgetKit.h"
#include "sales/VentasStore.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

frmPagoEfectivo::frmPagoEfectivo(AppGlobals& g, frmVentas* ventas, QWidget* parent) : frmPago(g, ventas, parent)
{
    using namespace Kit;
    setObjectName(QStringLiteral("frmPagoEfectivo"));
    setWindowTitle(QStringLiteral("Pago en efectivo"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(this, QStringLiteral("Label1"), QStringLiteral("CONFIRMA PAGO EN EFECTIVO?")));
    auto* grid = new QGridLayout;
    lay->addLayout(grid);
    CreaEntradaYBotones(lay);
    lblAPagar = Importe(this, QStringLiteral("lblAPagar"));
    grid->addWidget(Etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Total a pagar")), 0, 0);
    grid->addWidget(lblAPagar, 0, 1);
    grid->addWidget(Etiqueta(this, QStringLiteral("Label5"), QStringLiteral("Cantidad Recibida")), 1, 0);
    grid->addWidget(txtEfectivo, 1, 1);
    grid->addWidget(Etiqueta(this, QStringLiteral("Label4"), QStringLiteral("Cambio")), 2, 0);
    grid->addWidget(lblCambio, 2, 1);
    setMinimumWidth(460);

    connect(txtEfectivo, &QLineEdit::textChanged, this, [this] { ActualizaCambio(this->g.AmountDue); });
}

void frmPagoEfectivo::Form_Load()
{
    Image2->setVisible(false);
    lblAPagar->setText(FormatMoney(g.AmountDue));
    lblCambio->clear();
}

void frmPagoEfectivo::Image2_Click()
{
    // Enter confirms only what the confirm picture would: a payment that covers the amount due.
    if (Image2->isHidden())
        return;
    g.CashPaid = RoundToCents(g.AmountDue);
    RegistraPago(
        [this](const VentasStore::PagoARegistrar& p) {
            return VentasStore::RegistraPagoEfectivo(*g.Db, p, g.CashPaid);
        },
        QStringLiteral("Se registro el pago"), QStringLiteral("EFECTIVO"), g.CashPaid);
}
