/*
 * Shows the cash or card payment for the current ticket and records it. Form_Load fills in the
 * amounts, and for a card it first computes the surcharge and total into the shared state. Each
 * edit of the amount handed over recomputes the change and shows the confirm picture only when
 * that amount covers what is to be paid. Confirming goes through PagaEfectivo or PagaTarjeta into
 * RegistraPago, which stores the payment on the server or, offline or for a folio ticket, through
 * the sale screen, then closes the form and hands the sale back.
 */
#include "sales/frmPago.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Numbers.h"
#include "base/SharedState.h"
#include "db/DbError.h"
#include "kit/EsperaServidor.h"
#include "kit/WidgetKit.h"
#include "sales/VentaSinServidor.h"
#include "sales/frmVentas.h"
#include "sales/pricing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

frmPago::frmPago(AppGlobals& g, frmVentas* ventas, Forma forma, QWidget* parent)
    : FormBase(g, parent), ventas_(ventas), forma_(forma)
{
    using namespace Kit;
    const bool efectivo = forma == Forma::Efectivo;
    setObjectName(efectivo ? QStringLiteral("frmPagoEfectivo") : QStringLiteral("frmPagoTarjetas"));
    setWindowTitle(efectivo ? QStringLiteral("Pago en efectivo") : QStringLiteral("Pago con tarjeta"));
    txtEfectivo = Campo(this, QStringLiteral("txtEfectivo"), false);
    lblCambio = Importe(this, QStringLiteral("lblCambio"));
    Image2 = Confirmar(this);
    Image3 = Cancelar(this);
    // The confirm picture keeps its space while hidden, so the buttons row does not shift when it
    // appears.
    QSizePolicy keep = Image2->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Image2->setSizePolicy(keep);

    auto* lay = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The caption's name and text, and the box beside it.
    auto fila = [this, grid](const char* nombre, const QString& texto, QWidget* campo) {
        // rowCount grows with each call, so rows show in the order fila is called.
        const int row = grid->rowCount();
        grid->addWidget(Etiqueta(this, QString::fromLatin1(nombre), texto), row, 0);
        grid->addWidget(campo, row, 1);
    };
    if (efectivo) {
        lay->addWidget(Titulo(this, QStringLiteral("Label1"), QStringLiteral("CONFIRMA PAGO EN EFECTIVO?")));
        lblAPagar = Importe(this, QStringLiteral("lblAPagar"));
        fila("Label2", QStringLiteral("Total a pagar"), lblAPagar);
        fila("Label5", QStringLiteral("Cantidad Recibida"), txtEfectivo);
        fila("Label4", QStringLiteral("Cambio"), lblCambio);
    } else {
        lay->addWidget(Titulo(this, QStringLiteral("Label6"), QStringLiteral("CONFIRMA PAGO CON TARJETA?")));
        txtSaldo = Campo(this, QStringLiteral("txtSaldo"), true);
        txtComision = Campo(this, QStringLiteral("txtComision"), true);
        txtPagoTarjeta = Campo(this, QStringLiteral("txtPagoTarjeta"), true);
        fila("Label4", QStringLiteral("Saldo Venta"), txtSaldo);
        fila("Label5", QStringLiteral("(+) Mas Comisión TC 3%"), txtComision);
        fila("Label3", QStringLiteral("Tarjeta"), txtPagoTarjeta);
        fila("Label1", QStringLiteral("Cantidad Recibida"), txtEfectivo);
        fila("Label2", QStringLiteral("Cambio"), lblCambio);
    }
    lay->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Image2);
    buttons->addStretch();
    buttons->addWidget(Image3);
    lay->addLayout(buttons);
    setMinimumWidth(efectivo ? 460 : 480);

    connect(txtEfectivo, &QLineEdit::textChanged, this, &frmPago::ActualizaCambio);
    AceptaCon(Image2, txtEfectivo, [this] { Image2_Click(); });
    CierraCon(Image3);
    SetPrimerFoco(txtEfectivo);
}

void frmPago::Form_Load()
{
    // Hidden until an amount is typed that covers the total, since the change is blank on opening.
    Image2->setVisible(false);
    if (forma_ == Forma::Efectivo) {
        lblAPagar->setText(FormatMoney(g.AmountDue));
    } else {
        // The surcharge comes from RecargoTarjeta and the card total is rounded to cents; both are
        // kept in shared state for APagar and for recording.
        g.CardSurcharge = RecargoTarjeta(g.AmountDue);
        g.CardTotal = RoundToCents(g.AmountDue + g.CardSurcharge);
        txtSaldo->setText(FormatMoney(g.AmountDue));
        txtComision->setText(FormatMoney(g.CardSurcharge));
        txtPagoTarjeta->setText(FormatMoney(g.CardTotal));
    }
    lblCambio->clear();
}

double frmPago::APagar() const
{
    return forma_ == Forma::Efectivo ? g.AmountDue : g.CardTotal;
}

void frmPago::Image2_Click()
{
    // A known reading problem, such as a comma, is explained before anything else, and the box
    // keeps the focus.
    if (!problema_.isEmpty()) {
        g.dialogs->Message(problema_, MsgIcon::Exclamation);
        txtEfectivo->setFocus();
        return;
    }
    // Enter also arrives here, so while the amount does not cover the total nothing happens.
    if (Image2->isHidden())
        return;
    if (forma_ == Forma::Efectivo)
        PagaEfectivo();
    else
        PagaTarjeta();
}

void frmPago::PagaEfectivo()
{
    // Cash records the amount due rounded to cents, not the amount handed over.
    g.CashPaid = RoundToCents(g.AmountDue);
    RegistraPago(
        [this](const VentasStore::PagoARegistrar& p) {
            return VentasStore::RegistraPagoEfectivo(*g.Db, p, g.CashPaid);
        },
        QStringLiteral("Se registro el pago"), QStringLiteral("EFECTIVO"), g.CashPaid);
}

void frmPago::PagaTarjeta()
{
    // Card records the card total, surcharge included.
    g.CardPaid = g.CardTotal;
    RegistraPago(
        [this](const VentasStore::PagoARegistrar& p) {
            return VentasStore::RegistraPagoTarjeta(*g.Db, p, txtComision->text(), g.CardPaid);
        },
        QStringLiteral("Se Registro el Pago"), QStringLiteral("TARJETA"), g.CardPaid);
}

void frmPago::ActualizaCambio()
{
    // The amount to pay is read first; the picture is hidden and shown again only if the new text
    // covers it.
    const double aPagar = APagar();
    Image2->setVisible(false);
    const Cambio c = CalculaCambio(txtEfectivo->text(), aPagar);
    g.AmountReceived = c.received;
    g.ChangeDue = c.change;
    problema_ = c.problema;
    // The change is shown without a currency sign, and the tooltip carries the reading problem,
    // empty when there is none.
    lblCambio->setText(FormatPlain(g.ChangeDue));
    lblCambio->setToolTip(c.problema);
    if (c.covers)
        Image2->setVisible(true);
}

void frmPago::RegistraPago(
    const std::function<VentasStore::PagoRegistrado(const VentasStore::PagoARegistrar&)>& inserta, const QString& aviso,
    const QString& kind, double pagado)
{
    // A zero amount due, and so a cash payment of 0, is refused here before anything is stored.
    if (pagado <= 0) {
        g.dialogs->Message(QStringLiteral("No se efectuo el pago"), MsgIcon::Error);
        return;
    }
    VentasStore::PagoARegistrar pago;
    pago.idTicket = qint64(g.CurrentTicketId);
    pago.idTurno = qint64(g.CurrentShiftId);
    pago.ahora = g.clock->Now();
    VentasStore::PagoRegistrado registrado;
    // True when the payment must go through the sale screen rather than the server.
    bool local = false;
    try {
        // While the server is away the cashier waits with the form open, or, on a till that can sell
        // by itself, the payment goes to the journal; once the server answers the payment is stored
        // once (a run whose answer was lost is found by its id and not stored again).
        // A ticket numbered by the till's folio is not on the server: it is paid where it was made.
        if (!g.TicketFolio.isEmpty())
            local = true;
        else if (!ConServidorOCopia(
                     g, [&] { registrado = inserta(pago); }, [&] { local = true; }))
            return;
    } catch (const DbError& e) {
        // Only a DbError is caught; the form stays open so the cashier can try again.
        g.dialogs->Message(QStringLiteral("No se pudo registrar el pago.\n") + e.UserText() +
                               QStringLiteral("\n\nDetalle: ") + e.Detail(),
                           MsgIcon::Error);
        return;
    }
    QPointer<frmVentas> ventas = ventas_;
    // Offline, the concept names the surcharge for a card; a false result from the sale screen
    // stops the flow with the form still open.
    if (local) {
        const QString concepto = kind == QLatin1String("TARJETA")
                                     ? QStringLiteral("PAGO CON TARJETA COMISION DE: ") + FormatMoney(g.CardSurcharge)
                                     : QStringLiteral("PAGO EN EFECTIVO");
        if (!ventas || !ventas->RegistraPagoSinServidor(kind, concepto, pagado))
            return;
    }
    // When the payment ran offline `registrado` keeps its default, so the turn passed on is that
    // default.
    if (ventas)
        ventas->AvisaCambioDeTurno(registrado.turno);
    g.dialogs->Message(aviso);
    // The kind and amount are kept in shared state before the form closes.
    g.PaymentKind = kind;
    g.AmountPaid = pagado;
    CloseForm();
    // The sale screen updates its account and ends the payment only after this form has closed.
    if (ventas) {
        ventas->ActualizaCuenta();
        ventas->TerminaPago();
    }
}
