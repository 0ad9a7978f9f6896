/*
 * Lets the manager choose the ticket printer, either from the installed print queues or by typing
 * a direct address, and stores that choice for the branch. The choice lives in elegida_. Form_Load
 * seeds it with the printer in use. Picking in the list or editing the address overwrites it.
 * GuardaImpresoraCupon checks it with FallaDireccion, writes it through SucursalStore, reloads it
 * with LoadTicketPrinter and closes the form.
 */
#include "catalog/frmImpresoraTicket.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "catalog/AvisoFalla.h"
#include "data/ImpresoraTicket.h"
#include "data/SucursalStore.h"
#include "db/DbError.h"
#include "kit/WidgetKit.h"
#include "print/DireccionImpresora.h"
#include "print/TicketPrinter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

frmImpresoraTicket::frmImpresoraTicket(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    QVBoxLayout* lay = Encabeza(QStringLiteral("frmImpresoraTicket"), QStringLiteral("Elegir Impresora."),
                                QSize(480, 360), QStringLiteral("Impresora de tickets"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    Kit::SetRole(List1, "lineas");
    lay->addWidget(List1, 1);
    lay->addWidget(
        Kit::Etiqueta(this, QStringLiteral("Label2"),
                      QStringLiteral("O una impresora directa (ESC/POS): socket://EQUIPO:9100 o /dev/usb/lp0")));
    txtDireccion = Kit::Campo(this, QStringLiteral("txtDireccion"), false);
    txtDireccion->setPlaceholderText(QStringLiteral("socket://192.168.1.50:9100"));
    txtDireccion->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); // an address reads from the left
    lay->addWidget(txtDireccion);
    lblPapel = Kit::Etiqueta(this, QStringLiteral("lblPapel"), QString());
    lblPapel->setWordWrap(true);
    lay->addWidget(lblPapel);

    const auto [guardar, salir] = Kit::PieGuardarSalir(this, lay);

    // The pick is kept here until it is saved, so the name the program holds stays that of the
    // printer it prints on.
    connect(List1, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // An empty name, as when the list is cleared or loses its current item, would otherwise
        // wipe the choice.
        if (name.isEmpty())
            return;
        elegida_ = name;
        // A picked queue empties the address box, so the box never shows an address that is not
        // the choice.
        txtDireccion->clear();
    });
    // A typed address is the choice while it is there; emptied, the queue picked in the list is.
    connect(txtDireccion, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty())
            elegida_ = text.trimmed();
        else if (List1->currentItem())
            elegida_ = List1->currentItem()->text();
    });
    // Enter in the address box, or activating a queue in the list, saves at once, like the save
    // button.
    connect(txtDireccion, &QLineEdit::returnPressed, this, [this] { GuardaImpresoraCupon(); });
    connect(List1, &QListWidget::itemActivated, this, [this] { GuardaImpresoraCupon(); });
    connect(guardar, &QToolButton::clicked, this, &frmImpresoraTicket::GuardaImpresoraCupon);
    CierraCon(salir);
    SetPrimerFoco(List1);
}

void frmImpresoraTicket::Form_Load()
{
    elegida_ = g.TicketPrinterName;
    Obtener_Impresoras();
    // This has to come after Obtener_Impresoras. Selecting the current queue there clears the box
    // through the list's signal, which would wipe an address set earlier. The stored name goes
    // into the box only when InterpretaDireccion reads it as a direct address.
    if (InterpretaDireccion(g.TicketPrinterName))
        txtDireccion->setText(g.TicketPrinterName.trimmed());
    // The paper width, code page and QR mode come from the configuration file and apply only to
    // direct printers. The two-string arg fills %2 and %3 together.
    lblPapel->setText(QStringLiteral("Impresora directa: papel de %1 mm, tabla de caracteres %2, código QR %3 "
                                     "(archivo de configuración).")
                          .arg(g.Config.PaperWidthMm)
                          .arg(g.Config.PrinterCodePage.trimmed().toUpper(),
                               g.Config.QrAsImage ? QStringLiteral("como imagen") : QStringLiteral("de la impresora")));
}

void frmImpresoraTicket::Obtener_Impresoras()
{
    List1->clear();
    // With no printer service the list stays empty, and only a typed address can be chosen.
    const QStringList names = g.printer ? g.printer->InstalledPrinters() : QStringList();
    List1->addItems(names);
    // The printer in use is shown picked.
    const QList<QListWidgetItem*> current = List1->findItems(g.TicketPrinterName, Qt::MatchExactly);
    if (!current.isEmpty())
        List1->setCurrentItem(current.first());
}

bool frmImpresoraTicket::GuardaImpresoraCupon()
{
    // A non-empty result is the message to show, and nothing is written.
    const QString falla = FallaDireccion(elegida_);
    if (!falla.isEmpty()) {
        g.dialogs->Message(falla, MsgIcon::Exclamation);
        txtDireccion->setFocus();
        return false;
    }
    try {
        // The write comes before LoadTicketPrinter, so the program reloads the saved value. On a
        // DbError the previous printer stays in use and the form stays open.
        SucursalStore::GuardaImpresoraTicket(*g.Db, elegida_);
        g.dialogs->Message(QStringLiteral("Impresora guardada"), MsgIcon::Information);
        LoadTicketPrinter(g);
    } catch (const DbError& e) {
        AvisaFalla(g, QStringLiteral("No se pudo guardar la impresora; sigue la de antes."), e);
        return false;
    }
    CloseForm();
    return true;
}
