/*
 * Asks for a supervisor's user name and password and, when the account's level is "ADMI", either
 * opens the cash drawer or sends the ticket row to the price keypad. The check goes to the server
 * through UsuarioStore, or, without one, to the hash held in the till's local copy. A refused
 * level is written to the audit log, or when offline to the journal and its notices, and a drawer
 * opening is logged the same way.
 */
#include "sales/frmAccessCambiaPrecio.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Passwords.h"
#include "base/SharedState.h"
#include "data/BitacoraStore.h"
#include "data/UsuarioStore.h"
#include "kit/WidgetKit.h"
#include "offline/CopiaLocal.h"
#include "offline/Diario.h"
#include "print/TicketPrinter.h"
#include "sales/TecladoNumerico.h"
#include "sales/VentaSinServidor.h"
#include "sales/frmVentas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

// Row -1 is the drawer marker: the other constructor switches to drawer mode on any negative row.
frmAccessCambiaPrecio::frmAccessCambiaPrecio(AppGlobals& g, frmVentas* ventas, AbreCajon, QWidget* parent)
    : frmAccessCambiaPrecio(g, ventas, -1, parent)
{
}

frmAccessCambiaPrecio::frmAccessCambiaPrecio(AppGlobals& g, frmVentas* ventas, int row, QWidget* parent)
    : FormBase(g, parent), ventas_(ventas), row_(row)
{
    setObjectName(QStringLiteral("frmAccessCambiaPrecio"));
    setWindowTitle(QStringLiteral("Autorización de supervisor"));
    auto* lay = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Cambio de precio: autorización de supervisor"), this);
    Kit::SetRole(title, "subtitulo");
    lay->addWidget(title);
    auto* form = new QFormLayout;
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    auto* l1 = new QLabel(QStringLiteral("&Nombre de Usuario:"), this);
    auto* l2 = new QLabel(QStringLiteral("&Contraseña:"), this);
    l1->setObjectName(QStringLiteral("lblLabels"));
    l2->setObjectName(QStringLiteral("lblLabels"));
    l1->setBuddy(txtUserName);
    l2->setBuddy(txtPassword);
    form->addRow(l1, txtUserName);
    form->addRow(l2, txtPassword);
    lay->addLayout(form);
    cmdOK = new QPushButton(QStringLiteral("Validar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK->setAutoDefault(true);
    cmdCancel->setAutoDefault(true);
    Kit::Pie(lay, {cmdOK, cmdCancel});
    setMinimumWidth(380);

    // A negative row means no ticket line is involved, so the form serves the cash drawer and its
    // title says so.
    if (row_ < 0) {
        cajon_ = true;
        title->setText(QStringLiteral("Abrir el cajón: autorización de supervisor"));
    }
    // Enter in the name box only moves on to the password; Enter in the password box runs the
    // check.
    connect(txtUserName, &QLineEdit::returnPressed, this, [this] { txtPassword->setFocus(); });
    AceptaCon(cmdOK, txtPassword, [this] { cmdOK_Click(); });
    CierraCon(cmdCancel);
    SetPrimerFoco(txtUserName);
}

// With a server the line goes to the shared audit log; without one it is kept in the journal and
// also as a notice, both tagged " (sin conexión)".
void frmAccessCambiaPrecio::AnotaEnBitacora(const QString& movimiento, bool sinServidor)
{
    if (!sinServidor) {
        WriteAuditLog(g, movimiento);
        return;
    }
    const QString texto = movimiento + QStringLiteral(" (sin conexión)");
    // A journal failure is only printed to stderr, so the authorisation flow goes on even when the
    // note could not be saved.
    try {
        g.diario->AnotaBitacora(g.CurrentUserName, texto, g.clock->Now());
        g.diario->GuardaAviso(g.CurrentUserName + QStringLiteral(": ") + texto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tendaro: %s\n", e.what());
    }
}

void frmAccessCambiaPrecio::cmdOK_Click()
{
    // An empty password is refused before any lookup, and the box is selected for retyping.
    if (txtPassword->text().isEmpty()) {
        g.dialogs->Message(QStringLiteral("Falta Password"));
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    // Checked against the stored hash exactly as the login checks it; nothing typed goes into SQL.
    std::optional<UserRow> user;
    bool local = false;
    // Without a server: the supervisors who logged in on this till, by the hash kept on its disk.
    if (!ConServidorOCopia(
            g, [&] { user = UsuarioStore::AutenticaUsuario(*g.Db, txtUserName->text(), txtPassword->text()); },
            [&] {
                local = true;
                // Cleared first so that a server attempt that set user before falling back cannot
                // leave a stale result.
                user.reset();
                const std::optional<CopiaLocal::Usuario> u = g.copia->ElUsuario(txtUserName->text());
                // Only the name and level are copied into the UserRow; the rest of its fields keep
                // their defaults.
                if (u && PasswordMatches(u->hash, txtPassword->text())) {
                    user = UserRow{};
                    user->username = u->username;
                    user->nivel = u->nivel;
                }
            }))
        return;
    // An unknown user and a wrong password get the same message, and the password box is emptied.
    if (!user) {
        g.dialogs->Message(QStringLiteral("Nombre de usuario o contraseña invalidos, intenta otra vez."), MsgIcon::None,
                           MsgButtons::Ok, QStringLiteral("Acceso Denegado"));
        txtPassword->clear();
        txtUserName->setFocus();
        txtUserName->selectAll();
        return;
    }
    // The level must be exactly "ADMI"; any other level is refused and the attempt is logged, with
    // `local` choosing the journal when the check ran offline.
    if (user->nivel != QStringLiteral("ADMI")) {
        g.dialogs->Message(
            QStringLiteral("Requiere de acceso de supervisor, este intento será guardado en la Bitacora."),
            MsgIcon::Error);
        const QString intento = cajon_ ? QStringLiteral("El usuario intento Abrir el Cajon")
                                       : QStringLiteral("El usuario intento Modificar Precio del Articulo");
        AnotaEnBitacora(intento, local);
        return;
    }
    // The form closes before the drawer is tried, so a refusal from the printer shows its message
    // with this form already gone.
    if (cajon_) {
        CloseForm();
        // A missing printer and a printer that cannot open the drawer give the same message, and
        // neither is logged as an opening.
        if (!g.printer || !g.printer->OpenCashDrawer()) {
            g.dialogs->Message(QStringLiteral("La impresora de tickets elegida es una cola de impresión: no abre el "
                                              "cajón. Elija una impresora directa en \"Elegir Impresora.\"."),
                               MsgIcon::Exclamation);
            return;
        }
        const QString abierto = QStringLiteral("Cajon abierto por el supervisor ") + user->username;
        AnotaEnBitacora(abierto, local);
        return;
    }
    // Closed first, so the keypad that follows keeps the sale screen disabled while it is open.
    QPointer<frmVentas> ventas = ventas_;
    const int row = row_;
    CloseForm();
    // Only an offline authorisation is noted on the sale itself; with a server nothing is recorded
    // here for a price change.
    if (ventas && local)
        ventas->AnotaAutorizacion(QStringLiteral("Cambio de precio autorizado por el supervisor ") + user->username +
                                  QStringLiteral(" (sin conexión)"));
    // A sale screen that has already gone leaves nothing to open the keypad on.
    if (ventas)
        (new TecladoNumerico(g, ventas, row, TecladoNumerico::kPrecio))->ShowForm(ventas.data());
}
