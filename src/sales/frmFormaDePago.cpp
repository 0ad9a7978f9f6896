/*
 * Lets the cashier pick cash or card after "Pagar". Each choice closes this form and opens frmPago
 * in the matching mode over the same sale screen. Image3 and Esc only close it.
 */
#include "sales/frmFormaDePago.h"

#include "kit/WidgetKit.h"
#include "sales/frmPago.h"
#include "sales/frmVentas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmFormaDePago::frmFormaDePago(AppGlobals& g, frmVentas* ventas, QWidget* parent) : FormBase(g, parent), ventas_(ventas)
{
    setObjectName(QStringLiteral("frmFormaDePago"));
    setWindowTitle(QStringLiteral("Forma de pago"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Kit::Titulo(this, QStringLiteral("Label1"), QStringLiteral("SELECCIONA LA FORMA DE PAGO")));
    auto* row = new QHBoxLayout;
    // Enter takes the focused choice.
    Command1 =
        Kit::BotonOpcion(this, QStringLiteral("Command1"), QStringLiteral("EFECTIVO"), QStyle::SP_DialogYesButton);
    // Both choices are option buttons with a stock style icon, laid out side by side in one row.
    Command2 = Kit::BotonOpcion(this, QStringLiteral("Command2"), QStringLiteral("TARJETA"), QStyle::SP_DriveCDIcon);
    row->addWidget(Command1);
    row->addWidget(Command2);
    lay->addLayout(row);
    // The back picture is aligned right, under the two choices.
    Image3 = Kit::BotonImagen(this, QStringLiteral("Image3"), QStringLiteral("Regresar (Esc)"), QStyle::SP_ArrowBack);
    lay->addWidget(Image3, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &frmFormaDePago::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFormaDePago::Command2_Click);
    CierraCon(Image3);
    // The cash choice has the first focus, so pressing Enter straight away chooses cash.
    SetPrimerFoco(Command1);
}

void frmFormaDePago::Command1_Click()
{
    // The pointer is kept in a local variable because the form's own members are not used once
    // CloseForm has run.
    QPointer<frmVentas> ventas = ventas_;
    // Closed first: closing re-enables the sale screen, which the cash form then disables again.
    CloseForm();
    if (ventas)
        (new frmPago(g, ventas, frmPago::Forma::Efectivo))->ShowForm(ventas.data());
}

void frmFormaDePago::Command2_Click()
{
    // The same order as the cash choice applies: close first, then open the card payment only if
    // the sale screen still exists.
    QPointer<frmVentas> ventas = ventas_;
    CloseForm();
    if (ventas)
        (new frmPago(g, ventas, frmPago::Forma::Tarjeta))->ShowForm(ventas.data());
}
