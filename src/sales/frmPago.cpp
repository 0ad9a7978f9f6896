#include "sales/frmPago.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Numbers.h"
#include "base/SharedState.h"
#include "db/DbError.h"
#include "kit/EsperaServidor.h"
#include "kit/WidgetKit.h"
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

void frmPago::RegistraPago(
    const std::function<VentasStore::PagoRegistrado(const VentasStore::PagoARegistrar&)>& inserta, const QString& aviso,
    const QString& kind, double pagado)
{
    if (pagado <= 0) {
        g.dialogs->Message(QStringLiteral("No se efectuo el pago"), MsgIcon::Error);
        return;
    }
    VentasStore::PagoARegistrar pago;
    pago.idTicket = qint64(g.CurrentTicketId);
    pago.idTurno = qint64(g.CurrentShiftId);
    pago.ahora = g.clock->Now();
    VentasStore::PagoRegistrado registrado;
    try {
        // While the server is away the cashier waits with the form open; once it answers the payment
        // is stored once (a run whose answer was lost is found paid and not stored again).
        if (!ConServidor(g, [&] { registrado = inserta(pago); }))
            return;
    } catch (const DbError& e) {
        g.dialogs->Message(QStringLiteral("No se pudo registrar el pago.\n") + e.UserText() +
                               QStringLiteral("\n\nDetalle: ") + e.Detail(),
                           MsgIcon::Error);
        return;
    }
    QPointer<frmVentas> ventas = ventas_;
    if (ventas)
        ventas->AvisaCambioDeTurno(registrado.turno);
    g.dialogs->Message(aviso);
    g.PaymentKind = kind;
    g.AmountPaid = pagado;
    CloseForm();
    if (ventas) {
        ventas->ActualizaCuenta();
        ventas->TerminaPago();
    }
}
