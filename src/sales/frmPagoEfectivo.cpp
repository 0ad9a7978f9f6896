#include "sales/frmPagoEfectivo.h"

#include "common/AppGlobals.h"
#include "common/Dialogs.h"
#include "common/Numbers.h"
#include "db/DbError.h"
#include "sales/PagoWidgets.h"
#include "sales/VentasStore.h"
#include "sales/frmVentas.h"
#include "sales/pricing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

frmPagoEfectivo::frmPagoEfectivo(AppGlobals& g, frmVentas* ventas, QWidget* parent)
    : FormBase(g, parent), ventas_(ventas)
{
    using namespace PagoWidgets;
    setObjectName(QStringLiteral("frmPagoEfectivo"));
    setWindowTitle(QStringLiteral("Pago en efectivo"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(this, QStringLiteral("Label1"), QStringLiteral("CONFIRMA PAGO EN EFECTIVO?")));
    auto* grid = new QGridLayout;
    lblAPagar = Importe(this, QStringLiteral("lblAPagar"));
    txtEfectivo = Campo(this, QStringLiteral("txtEfectivo"), false);
    lblCambio = Importe(this, QStringLiteral("lblCambio"));
    grid->addWidget(Etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Total a pagar")), 0, 0);
    grid->addWidget(lblAPagar, 0, 1);
    grid->addWidget(Etiqueta(this, QStringLiteral("Label5"), QStringLiteral("Cantidad Recibida")), 1, 0);
    grid->addWidget(txtEfectivo, 1, 1);
    grid->addWidget(Etiqueta(this, QStringLiteral("Label4"), QStringLiteral("Cambio")), 2, 0);
    grid->addWidget(lblCambio, 2, 1);
    lay->addLayout(grid);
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
    setMinimumWidth(460);

    connect(txtEfectivo, &QLineEdit::textChanged, this, &frmPagoEfectivo::txtEfectivo_Change);
    connect(txtEfectivo, &QLineEdit::returnPressed, this, &frmPagoEfectivo::Image2_Click);
    connect(Image2, &QToolButton::clicked, this, &frmPagoEfectivo::Image2_Click);
    connect(Image3, &QToolButton::clicked, this, &FormBase::CloseForm);
}

void frmPagoEfectivo::Form_Load()
{
    Image2->setVisible(false);
    lblAPagar->setText(FormatMoney(g.AmountDue));
    lblCambio->clear();
}

void frmPagoEfectivo::txtEfectivo_Change()
{
    Image2->setVisible(false);
    const Cambio c = CalculaCambio(txtEfectivo->text(), g.AmountDue);
    g.AmountReceived = c.received;
    g.ChangeDue = c.change;
    lblCambio->setText(FormatPlain(g.ChangeDue));
    if (c.covers)
        Image2->setVisible(true);
}

void frmPagoEfectivo::Image2_Click()
{
    // Enter confirms only what the confirm picture would: a payment that covers the amount due.
    if (Image2->isHidden())
        return;
    g.CashPaid = RoundToCents(g.AmountDue);
    if (g.CashPaid <= 0) {
        g.dialogs->Message(QStringLiteral("No se efectuo el pago"), MsgIcon::Error);
        return;
    }
    try {
        VentasStore::RegistraPagoEfectivo(*g.Db, qint64(g.CurrentTicketId), g.CashPaid);
    } catch (const DbError& e) {
        g.dialogs->Message(QStringLiteral("No se pudo registrar el pago.\n%1 - %2").arg(e.Number()).arg(e.Description()),
                           MsgIcon::Error);
        return;
    }
    g.dialogs->Message(QStringLiteral("Se registro el pago"));
    g.PaymentKind = QStringLiteral("EFECTIVO");
    g.AmountPaid = g.CashPaid;
    QPointer<frmVentas> ventas = ventas_;
    CloseForm();
    if (ventas) {
        ventas->ActualizaCuenta();
        ventas->TerminaPago();
    }
}

void frmPagoEfectivo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        CloseForm();
        return;
    }
    FormBase::keyPressEvent(e);
}

void frmPagoEfectivo::showEvent(QShowEvent* e)
{
    FormBase::showEvent(e);
    QTimer::singleShot(0, txtEfectivo, [t = txtEfectivo] { t->setFocus(); });
}
