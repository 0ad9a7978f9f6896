#include "sales/frmFormaDePago.h"

#include "sales/frmPagoEfectivo.h"
#include "sales/frmPagoTarjetas.h"
#include "sales/frmVentas.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

frmFormaDePago::frmFormaDePago(AppGlobals& g, frmVentas* ventas, QWidget* parent)
    : FormBase(g, parent), ventas_(ventas)
{
    setObjectName(QStringLiteral("frmFormaDePago"));
    setWindowTitle(QStringLiteral("Forma de pago"));
    auto* lay = new QVBoxLayout(this);
    auto* Label1 = new QLabel(QStringLiteral("SELECCIONA LA FORMA DE PAGO"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    lay->addWidget(Label1);
    auto* row = new QHBoxLayout;
    auto makeChoice = [this](const QString& name, const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(style()->standardIcon(icon), text, this);
        b->setObjectName(name);
        b->setAutoDefault(true); // Enter takes the focused choice
        b->setMinimumSize(200, 90);
        b->setIconSize(QSize(32, 32));
        b->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
        return b;
    };
    Command1 = makeChoice(QStringLiteral("Command1"), QStringLiteral("EFECTIVO"), QStyle::SP_DialogYesButton);
    Command2 = makeChoice(QStringLiteral("Command2"), QStringLiteral("TARJETA"), QStyle::SP_DriveCDIcon);
    row->addWidget(Command1);
    row->addWidget(Command2);
    lay->addLayout(row);
    Image3 = new QToolButton(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setText(QStringLiteral("Regresar (Esc)"));
    Image3->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    Image3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Image3->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(Image3, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &frmFormaDePago::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFormaDePago::Command2_Click);
    connect(Image3, &QToolButton::clicked, this, &FormBase::CloseForm);
}

void frmFormaDePago::Command1_Click()
{
    QPointer<frmVentas> ventas = ventas_;
    // Closed first: closing re-enables the sale screen, which the cash form then disables again.
    CloseForm();
    if (ventas)
        (new frmPagoEfectivo(g, ventas))->ShowForm(ventas.data());
}

void frmFormaDePago::Command2_Click()
{
    QPointer<frmVentas> ventas = ventas_;
    CloseForm();
    if (ventas)
        (new frmPagoTarjetas(g, ventas))->ShowForm(ventas.data());
}

void frmFormaDePago::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        CloseForm();
        return;
    }
    FormBase::keyPressEvent(e);
}

void frmFormaDePago::showEvent(QShowEvent* e)
{
    FormBase::showEvent(e);
    QTimer::singleShot(0, Command1, [b = Command1] { b->setFocus(); });
}
