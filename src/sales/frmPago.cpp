#include "sales/frmPago.h"

#include "common/AppGlobals.h"
#include "common/Dialogs.h"
#include "common/Numbers.h"
#include "common/WidgetKit.h"
#include "db/DbError.h"
#include "sales/frmVentas.h"
#include "sales/pricing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

frmPago::frmPago(AppGlobals& g, frmVentas* ventas, QWidget* parent) : FormBase(g, parent), ventas_(ventas)
{
    SetCierraConEsc();
}

void frmPago::CreaEntradaYBotones(QVBoxLayout* lay)
{
    using namespace Kit;
    txtEfectivo = Campo(this, QStringLiteral("txtEfectivo"), false);
    lblCambio = Importe(this, QStringLiteral("lblCambio"));
    auto* buttons = new QHBoxLayout;
    Image2 = Confirmar(this);
    Image3 = Cancelar(this);
    QSizePolicy keep = Image2->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Image2->setSizePolicy(keep);
    buttons->addWidget(Image2);
    buttons->addStretch();
    buttons->addWidget(Image3);
    lay->addLayout(buttons);

    connect(txtEfectivo, &QLineEdit::returnPressed, this, &frmPago::Image2_Click);
    connect(Image2, &QToolButton::clicked, this, &frmPago::Image2_Click);
    connect(Image3, &QToolButton::clicked, this, &FormBase::CloseForm);
    SetPrimerFoco(txtEfectivo);
}

void frmPago::ActualizaCambio(double aPagar)
{
    Image2->setVisible(false);
    const Cambio c = CalculaCambio(txtEfectivo->text(), aPagar);
    g.AmountReceived = c.received;
    g.ChangeDue = c.change;
    lblCambio->setText(FormatPlain(g.ChangeDue));
    if (c.covers)
        Image2->setVisible(true);
}

void frmPago::RegistraPago(const std::function<void()>& inserta, const QString& aviso, const QString& kind,
                           double pagado)
{
    if (pagado <= 0) {
        g.dialogs->Message(QStringLiteral("No se efectuo el pago"), MsgIcon::Error);
        return;
    }
    try {
        inserta();
    } catch (const DbError& e) {
        g.dialogs->Message(
            QStringLiteral("No se pudo registrar el pago.\n%1 - %2").arg(e.Number()).arg(e.Description()),
            MsgIcon::Error);
        return;
    }
    g.dialogs->Message(aviso);
    g.PaymentKind = kind;
    g.AmountPaid = pagado;
    QPointer<frmVentas> ventas = ventas_;
    CloseForm();
    if (ventas) {
        ventas->ActualizaCuenta();
        ventas->TerminaPago();
    }
}
