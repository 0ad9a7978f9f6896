#include "catalog/frmSucursal.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "catalog/AvisoFalla.h"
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
    auto caja = [Frame1](const QString& name, int maxLength) {
        auto* e = new QLineEdit(Frame1);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        return e;
    };
    txtSucursalNumero = caja(QStringLiteral("txtSucursalNumero"), 10);
    txtSucursal = caja(QStringLiteral("txtSucursal"), 100);
    txtDomicilio = caja(QStringLiteral("txtDomicilio"), 250);
    txtIPSucursal = caja(QStringLiteral("txtIPSucursal"), 64);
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
    const qint64 numero = text.toLongLong();
    return g.BranchName.isEmpty() ? AgregaSucursal(numero) : ActualizaSucursal(numero);
}

bool frmSucursal::ActualizaSucursal(qint64 numero)
{
    Sucursal s;
    s.id = numero;
    s.sucursal = txtSucursal->text();
    s.domicilio = txtDomicilio->text();
    s.ip = txtIPSucursal->text();
    try {
        if (!SucursalStore::ActualizaSucursal(*g.Db, s)) {
            g.dialogs->Message(
                QStringLiteral("No hay sucursal con el número %1; verifique el número. No se guardó nada.").arg(numero),
                MsgIcon::Exclamation);
            txtSucursalNumero->setFocus();
            return false;
        }
    } catch (const DbError& e) {
        AvisaFalla(g, QStringLiteral("No se pudo actualizar la sucursal; no se guardó nada."), e);
        return false;
    }
    g.BranchName = s.sucursal;
    g.BranchAddress = s.domicilio;
    RefrescaBarra();
    g.dialogs->Message(QStringLiteral("Sucursal actualizada, verifique en sistema web los datos"),
                       MsgIcon::Information);
    CloseForm();
    return true;
}

bool frmSucursal::AgregaSucursal(qint64 numero)
{
    Sucursal s;
    s.id = numero;
    s.sucursal = txtSucursal->text();
    s.domicilio = txtDomicilio->text();
    s.ip = txtIPSucursal->text();
    try {
        SucursalStore::AgregaSucursal(*g.Db, s);
    } catch (const DbError& e) {
        AvisaFalla(g, QStringLiteral("No se pudo registrar la sucursal; no se guardó nada."), e);
        return false;
    }
    g.BranchName = s.sucursal;
    g.BranchAddress = s.domicilio;
    RefrescaBarra();
    // The form stays open; the next save updates this branch.
    g.dialogs->Message(QStringLiteral("Sucursal Registrada"));
    return true;
}
