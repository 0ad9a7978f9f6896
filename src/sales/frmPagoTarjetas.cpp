#include "sales/frmPagoTarjetas.h"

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

frmPagoTarjetas::frmPagoTarjetas(AppGlobals& g, frmVentas* ventas, QWidget* parent)
    : FormBase(g, parent), ventas_(ventas)
{
    using namespace PagoWidgets;
    setObjectName(QStringLiteral("frmPagoTarjetas"));
    setWindowTitle(QStringLiteral("Pago con tarjeta"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(this, QStringLiteral("Label6"), QStringLiteral("CONFIRMA PAGO CON TARJETA?")));
    auto* grid = new QGridLayout;
    txtSaldo = Campo(this, QStringLiteral("txtSaldo"), true);
    txtComision = Campo(this, QStringLiteral("txtComision"), true);
    txtPagoTarjeta = Campo(this, QStringLiteral("txtPagoTarjeta"), true);
    txtEfectivo = Campo(this, QStringLiteral("txtEfectivo"), false);
    lblCambio = Importe(this, QStringLiteral("lblCambio"));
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
    setMinimumWidth(480);

    connect(txtEfectivo, &QLineEdit::textChanged, this, &frmPagoTarjetas::txtEfectivo_Change);
    connect(txtEfectivo, &QLineEdit::returnPressed, this, &frmPagoTarjetas::Image2_Click);
    connect(Image2, &QToolButton::clicked, this, &frmPagoTarjetas::Image2_Click);
    connect(Image3, &QToolButton::clicked, this, &FormBase::CloseForm);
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

void frmPagoTarjetas::txtEfectivo_Change()
{
    Image2->setVisible(false);
    const Cambio c = CalculaCambio(txtEfectivo->text(), g.CardTotal);
    g.AmountReceived = c.received;
    g.ChangeDue = c.change;
    lblCambio->setText(FormatPlain(g.ChangeDue));
    if (c.covers)
        Image2->setVisible(true);
}

void frmPagoTarjetas::Image2_Click()
{
    if (Image2->isHidden())
        return;
    g.CardPaid = g.CardTotal;
    if (g.CardPaid <= 0) {
        g.dialogs->Message(QStringLiteral("No se efectuo el pago"), MsgIcon::Error);
        return;
    }
    try {
        VentasStore::RegistraPagoTarjeta(*g.Db, qint64(g.CurrentTicketId), txtComision->text(), g.CardPaid);
    } catch (const DbError& e) {
        g.dialogs->Message(QStringLiteral("No se pudo registrar el pago.\n%1 - %2").arg(e.Number()).arg(e.Description()),
                           MsgIcon::Error);
        return;
    }
    g.dialogs->Message(QStringLiteral("Se Registro el Pago"));
    g.PaymentKind = QStringLiteral("TARJETA");
    g.AmountPaid = g.CardPaid;
    QPointer<frmVentas> ventas = ventas_;
    CloseForm();
    if (ventas) {
        ventas->ActualizaCuenta();
        ventas->TerminaPago();
    }
}

void frmPagoTarjetas::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        CloseForm();
        return;
    }
    FormBase::keyPressEvent(e);
}

void frmPagoTarjetas::showEvent(QShowEvent* e)
{
    FormBase::showEvent(e);
    QTimer::singleShot(0, txtEfectivo, [t = txtEfectivo] { t->setFocus(); });
}
