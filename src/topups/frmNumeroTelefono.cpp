#include "topups/frmNumeroTelefono.h"

#include "base/AppExit.h"
#include "base/Carrier.h"
#include "base/SharedState.h"
#include "topups/TragaTeclas.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QVBoxLayout>

frmNumeroTelefono::frmNumeroTelefono(AppGlobals& g, Carrier carrier, QWidget* parent)
    : FormBase(g, parent), carrier_(carrier)
{
    const bool telcel = carrier == Carrier::Telcel;
    setObjectName(telcel ? QStringLiteral("frmNumeroTelcel") : QStringLiteral("frmNumeroMovi"));
    setWindowTitle(telcel ? QStringLiteral("Recarga TELCEL") : QStringLiteral("Recarga MOVISTAR"));

    QFont big = font();
    big.setPointSize(24);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label7 = new QLabel(QStringLiteral("Teléfono"), Frame2);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setFont(big);
    txtTelefono = new QLineEdit(Frame2);
    txtTelefono->setObjectName(QStringLiteral("txtTelefono"));
    txtTelefono->setFont(big);
    txtTelefono->setToolTip(QStringLiteral("Escribe el numero de celular"));
    // Room for ten digits and a little more at this size.
    txtTelefono->setMinimumWidth(txtTelefono->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
    Label7->setBuddy(txtTelefono);

    auto* row = new QHBoxLayout(Frame2);
    row->addWidget(Label7);
    row->addWidget(txtTelefono, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Frame2);
    Frame2->setVisible(false);

    connect(txtTelefono, &QLineEdit::textChanged, this, &frmNumeroTelefono::txtTelefono_Change);
    SetCierraConEsc();
}

void frmNumeroTelefono::Form_Load()
{
    Frame2->setVisible(true);
    // The window was sized while the frame was still hidden.
    layout()->activate();
    adjustSize();
    if (QMdiSubWindow* sub = SubWindow())
        sub->adjustSize();
    txtTelefono->setFocus();
}

void frmNumeroTelefono::txtTelefono_Change(const QString& text)
{
    if (finished_)
        return;
    // A phone number is its digits: blanks, dashes, letters or anything pasted with it go.
    QString digitos;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digitos.append(c);
    if (digitos != text) {
        txtTelefono->setText(digitos); // comes back here with the digits alone
        return;
    }
    // Ten digits complete the number; fewer, or a paste of more, wait.
    if (digitos.size() == kDigitos) {
        // Whatever is still being typed belongs to this number, not to the next sale.
        TragaTeclas::Activa();
        TerminaVenta(digitos, 2);
    }
}

void frmNumeroTelefono::Form_Unload()
{
    // The sale is already paid: leaving without a number still gives the customer a receipt and
    // the cashier a fresh sale. Not while the program itself is ending.
    if (finished_ || (g.exit && g.exit->Ending()))
        return;
    TerminaVenta(QString(), 1);
}

void frmNumeroTelefono::TerminaVenta(const QString& numero, int copias)
{
    finished_ = true;
    for (int i = 0; i < copias; ++i)
        emit ImprimeTicket(numero);
    Frame2->setVisible(false);
    CloseForm();
    emit VentaTerminada();
}
