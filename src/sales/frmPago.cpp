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

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

frmPago::frmPago(AppGlobals& g, frmVentas* ventas, QWidget* parent) : FormBase(g, parent), ventas_(ventas)
{
    txtEfectivo = Kit::Campo(this, QStringLiteral("txtEfectivo"), false);
    lblCambio = Kit::Importe(this, QStringLiteral("lblCambio"));
    Image2 = Kit::Confirmar(this);
    Image3 = Kit::Cancelar(this);
    QSizePolicy keep = Image2->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Image2->setSizePolicy(keep);
    connect(txtEfectivo, &QLineEdit::returnPressed, this, &frmPago::Image2_Click);
    connect(Image2, &QToolButton::clicked, this, &frmPago::Image2_Click);
    CierraCon(Image3);
    SetPrimerFoco(txtEfectivo);
}

void frmPago::Arma(const char* nombre, const char* ventana, const Renglon& titulo,
                   std::initializer_list<Renglon> renglones, int anchoMinimo, const double& aPagar)
{
    setObjectName(QString::fromUtf8(nombre));
    setWindowTitle(QString::fromUtf8(ventana));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Kit::Titulo(this, QString::fromUtf8(titulo.etiqueta), QString::fromUtf8(titulo.texto)));
    auto* grid = new QGridLayout;
    int fila = 0;
    for (const Renglon& r : renglones) {
        grid->addWidget(Kit::Etiqueta(this, QString::fromUtf8(r.etiqueta), QString::fromUtf8(r.texto)), fila, 0);
        grid->addWidget(r.campo, fila++, 1);
    }
    lay->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Image2);
    buttons->addStretch();
    buttons->addWidget(Image3);
    lay->addLayout(buttons);
    setMinimumWidth(anchoMinimo);
    connect(txtEfectivo, &QLineEdit::textChanged, this, [this, &aPagar] { ActualizaCambio(aPagar); });
}

void frmPago::Form_Load()
{
    Image2->setVisible(false);
    MuestraImportes();
    lblCambio->clear();
}

void frmPago::Image2_Click()
{
    if (Image2->isHidden())
        return;
    Paga();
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
