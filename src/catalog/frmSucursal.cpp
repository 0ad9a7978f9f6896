/*
 * Edits this installation's branch record. TraeSucursal fills the boxes from the first branch row
 * on load. Guarda validates the number and name, lets SucursalStore decide between insert and
 * update, copies the saved name and address into the shared globals, and signals the status bar. A
 * first registration keeps the form open and an update closes it. Every refusal or failure leaves
 * the form open with what was typed.
 */
#include "catalog/frmSucursal.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "catalog/AvisoFalla.h"
#include "data/LimitesTexto.h"
#include "data/SucursalStore.h"
#include "db/DbError.h"
#include "kit/WidgetKit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

frmSucursal::frmSucursal(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    setObjectName(QStringLiteral("frmSucursal"));
    setWindowTitle(QStringLiteral("Configuración Sucursal"));
    setMinimumWidth(620);
    auto* lay = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* page = new QWidget(SSTab1);
    auto* pageLay = new QVBoxLayout(page);
    QGroupBox* Frame1 = Kit::Marco(page, QStringLiteral("Frame1"), QString());
    auto* form = new QFormLayout(Frame1);
    // Typing stops at each box's limit instead of failing at save. The number box allows ten
    // characters, so Guarda's nine-digit check refuses a ten-digit number rather than the box
    // cutting it short.
    auto caja = [Frame1](const QString& name, int maxLength) {
        auto* e = new QLineEdit(Frame1);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        return e;
    };
    txtSucursalNumero = caja(QStringLiteral("txtSucursalNumero"), 10);
    txtSucursal = caja(QStringLiteral("txtSucursal"), LimitesTexto::kSucursal);
    txtDomicilio = caja(QStringLiteral("txtDomicilio"), LimitesTexto::kDomicilio);
    txtIPSucursal = caja(QStringLiteral("txtIPSucursal"), LimitesTexto::kIpSucursal);
    form->addRow(QStringLiteral("Sucursal #"), txtSucursalNumero);
    form->addRow(QStringLiteral("Sucursal"), txtSucursal);
    form->addRow(QStringLiteral("Domicilio"), txtDomicilio);
    form->addRow(QStringLiteral("IP Sucursal"), txtIPSucursal);
    pageLay->addWidget(Frame1);
    SSTab1->addTab(page, QStringLiteral("Sucursal"));
    lay->addWidget(SSTab1);

    QToolButton* aceptar = Kit::Confirmar(this, QStringLiteral("Aceptar"), QStringLiteral("cmdAceptar"));
    QToolButton* cancelar = Kit::Cancelar(this, QStringLiteral("Cancelar (Esc)"), QStringLiteral("cmdCancelar"));
    Kit::Pie(lay, {aceptar, cancelar});
    connect(aceptar, &QToolButton::clicked, this, &frmSucursal::Guarda);
    CierraCon(cancelar);
    SetPrimerFoco(txtSucursalNumero);
}

void frmSucursal::Form_Load()
{
    TraeSucursal();
}

// Centres the frame on the screen it is on, or on the primary screen; with neither, the frame
// stays where it is. The screen point is mapped into the parent's coordinates because move() on a
// child widget takes parent coordinates. For example, with an available area of 1920x1040 at the
// origin, the centre is (959,519), and a 620x400 frame goes to (649,319).
void frmSucursal::CentraEnPantalla()
{
    QWidget* frame = Frame();
    QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->availableGeometry();
    const QPoint topLeft = s.center() - QPoint(frame->width() / 2, frame->height() / 2);
    QWidget* container = frame->parentWidget();
    frame->move(container ? container->mapFromGlobal(topLeft) : topLeft);
}

void frmSucursal::RefrescaBarra()
{
    // The status bar names the branch too.
    emit SucursalGuardada();
}

// A failed read or a missing row only shows a message. The boxes keep whatever they held.
void frmSucursal::TraeSucursal()
{
    std::optional<Sucursal> s;
    try {
        s = SucursalStore::PrimeraSucursal(*g.Db);
    } catch (const DbError& e) {
        AvisaFalla(g, QStringLiteral("No se pudo leer la sucursal."), e);
        return;
    }
    if (!s) {
        g.dialogs->Message(QStringLiteral("No hay sucursal configurada, por favor verifique que sean los mismos datos "
                                          "que en el sistema Web"),
                           MsgIcon::Error);
        return;
    }
    txtSucursalNumero->setText(QString::number(s->id));
    txtSucursal->setText(s->sucursal);
    txtDomicilio->setText(s->domicilio);
    txtIPSucursal->setText(s->ip);
}

bool frmSucursal::Guarda()
{
    // One to nine digits with no sign or point, which always fits an INT id. "0012" passes and is
    // saved as 12, while "-1", "1.0" and ten digits are refused.
    static const QRegularExpression whole(QStringLiteral("^\\d{1,9}$"));
    const QString text = txtSucursalNumero->text().trimmed();
    if (!whole.match(text).hasMatch()) {
        g.dialogs->Message(QStringLiteral("El número de sucursal debe ser un número entero (por ejemplo 1), como en el "
                                          "sistema Web. No se guardó nada."),
                           MsgIcon::Exclamation);
        txtSucursalNumero->setFocus();
        txtSucursalNumero->selectAll();
        return false;
    }
    if (txtSucursal->text().trimmed().isEmpty()) {
        // An empty name would head receipts and reports with nothing.
        g.dialogs->Message(
            QStringLiteral("Escriba el nombre de la sucursal, como en el sistema Web. No se guardó nada."),
            MsgIcon::Exclamation);
        txtSucursal->setFocus();
        return false;
    }
    Sucursal s;
    // toLongLong cannot fail here, because the pattern allowed nine digits at most.
    s.id = text.toLongLong();
    s.sucursal = txtSucursal->text();
    s.domicilio = txtDomicilio->text();
    s.ip = txtIPSucursal->text();
    // Insert or update is the table's answer, not the name read at start: any earlier state can be
    // put right from here.
    SucursalStore::Guardado hecho;
    try {
        hecho = SucursalStore::GuardaSucursal(*g.Db, s);
    } catch (const DbError& e) {
        AvisaFalla(g, QStringLiteral("No se pudo guardar la sucursal; no se guardó nada."), e);
        return false;
    }
    // The store reports a number that matches no branch. Nothing was written, so the globals and
    // the status bar are left as they were.
    if (hecho == SucursalStore::Guardado::OtroNumero) {
        g.dialogs->Message(
            QStringLiteral("No hay sucursal con el número %1; verifique el número. No se guardó nada.").arg(s.id),
            MsgIcon::Exclamation);
        txtSucursalNumero->setFocus();
        return false;
    }
    // The globals change only after a successful write, so they never hold a name the table lacks.
    g.BranchName = s.sucursal;
    g.BranchAddress = s.domicilio;
    RefrescaBarra();
    if (hecho == SucursalStore::Guardado::Registrada) {
        // The form stays open; the next save updates this branch.
        g.dialogs->Message(QStringLiteral("Sucursal Registrada"));
        return true;
    }
    g.dialogs->Message(QStringLiteral("Sucursal actualizada, verifique en sistema web los datos"),
                       MsgIcon::Information);
    CloseForm();
    return true;
}
