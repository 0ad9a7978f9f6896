#include "app/frmLogin.h"

#include "app/AppEnlace.h"
#include "base/AppExit.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Numbers.h"
#include "base/Passwords.h"
#include "base/SharedState.h"
#include "data/BitacoraStore.h"
#include "data/SesionStore.h"
#include "data/TurnosStore.h"
#include "data/UsuarioStore.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "kit/EtiquetaRecortada.h"
#include "kit/WidgetKit.h"
#include "offline/CopiaLocal.h"
#include "offline/Diario.h"
#include "sales/VentaSinServidor.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

frmLogin::frmLogin(AppGlobals& g, AppEnlace* enlace, QWidget* parent) : FormBase(g, parent), enlace_(enlace)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Acceso al Sistema"));

    const QFont big = Kit::Agrandada(this, 1.3);

    auto* frame1 = new QGroupBox(QStringLiteral("Acceso al Turno"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    // "7 (sin conexión)" without the server: shrinks to fit the box.
    auto* turno = new EtiquetaRecortada(QString(), frame1);
    turno->SetEncoge(true);
    lblTurno_ = turno;
    lblTurno_->setObjectName(QStringLiteral("lblTurno"));
    lblTurno_->setAlignment(Qt::AlignCenter);
    lblTurno_->setFont(Kit::Agrandada(this, 2.4, true));
    lblTurno_->setMinimumWidth(130);
    auto* frameLay = new QVBoxLayout(frame1);
    frameLay->addWidget(lblTurno_);

    auto* label1 = new QLabel(QStringLiteral("Escriba su nombre de usuario y contraseña"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(big);

    auto* lblUser = new QLabel(QStringLiteral("&Nombre de Usuario:"), this);
    lblUser->setObjectName(QStringLiteral("lblLabels"));
    lblUser->setProperty("index", 0);
    auto* lblPass = new QLabel(QStringLiteral("&Contraseña:"), this);
    lblPass->setObjectName(QStringLiteral("lblLabels"));
    lblPass->setProperty("index", 1);
    lblUser->setFont(big);
    lblPass->setFont(big);

    txtUserName_ = new QLineEdit(this);
    txtUserName_->setObjectName(QStringLiteral("txtUserName"));
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    for (QLineEdit* e : {txtUserName_, txtPassword_}) {
        e->setFont(big);
        e->setMinimumWidth(260);
        e->setMinimumHeight(36);
    }
    lblUser->setBuddy(txtUserName_);
    lblPass->setBuddy(txtPassword_);

    // A picture in spirit: clicking it never takes the focus away from the boxes.
    cmdCancel_ = new QPushButton(Kit::IconoEstandar(this, QStyle::SP_DialogCloseButton), QStringLiteral("Salir"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setFocusPolicy(Qt::NoFocus);
    cmdCancel_->setToolTip(QStringLiteral("Salir de Tendaro"));
    cmdCancel_->setMinimumHeight(40);
    cmdCancel_->setIconSize(QSize(22, 22));

    auto* hint = new QLabel(QStringLiteral("Enter para continuar"), this);
    hint->setObjectName(QStringLiteral("lblAyuda"));
    hint->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    grid->addWidget(label1, 0, 0, 1, 3);
    grid->addWidget(lblUser, 1, 0);
    grid->addWidget(txtUserName_, 1, 1);
    grid->addWidget(lblPass, 2, 0);
    grid->addWidget(txtPassword_, 2, 1);
    grid->addWidget(frame1, 1, 2, 2, 1);
    grid->addWidget(hint, 3, 0, 1, 2);
    grid->addWidget(cmdCancel_, 3, 2);
    setTabOrder(txtUserName_, txtPassword_);

    connect(txtUserName_, &QLineEdit::returnPressed, this, [this] { txtPassword_->setFocus(Qt::OtherFocusReason); });
    connect(txtPassword_, &QLineEdit::returnPressed, this, &frmLogin::Acceso);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { this->g.exit->EndProgram(0); });
    txtPassword_->installEventFilter(this);
    setFocusProxy(txtUserName_);
}

void frmLogin::Form_Load()
{
    try {
        if (g.SinServidor && PuedeVenderSinServidor(g))
            AccesoAlTurnoSinServidor();
        else
            AccesoAlTurno();
    } catch (const DbError& e) {
        if (e.IsConnectionLost() && PuedeVenderSinServidor(g)) {
            PasaASinServidor(g);
            AccesoAlTurnoSinServidor();
        } else if (e.IsConnectionLost()) {
            g.dialogs->Message(
                QStringLiteral("Por favor, ingrese a la red para tener acceso al sistema. Se cerrará el sistema."),
                MsgIcon::Error, MsgButtons::Ok, QStringLiteral("Sin Conexión a la Red"));
            g.exit->EndProgram(1);
            return;
        }
        // Any other failure leaves the screen without a shift; the login looks again.
    }
    txtUserName_->setFocus(Qt::OtherFocusReason);
}

void frmLogin::SigueLaMarca(const QString& usuario, const QString& marca)
{
    g.MarcaDeSesion = marca;
    // The server forgets the mark with a lost session: the new session takes it again, or finds
    // that another till took it meanwhile and this one gives way.
    g.Db->SetOnReconnect([db = g.Db, usuario, marca, enlace = enlace_] {
        SesionStore::LimitaSilencio(*db);
        if (!SesionStore::TomaMarcaUsuario(*db, usuario, marca) && enlace)
            enlace->MarcaPerdida(usuario);
    });
}

void frmLogin::AccesoAlTurno()
{
    // Several open shifts (two tills opening at once on a cluster): everybody joins the latest.
    const TurnosStore::TurnoAbierto turno = TurnosStore::UneOAbreTurno(*g.Db, g.clock->Now());
    if (turno.nuevo) {
        g.dialogs->Message(QStringLiteral("No hay turno abierto"), MsgIcon::Error);
        g.dialogs->Message(QStringLiteral("Turno abierto"), MsgIcon::Information);
    }
    g.CurrentShiftId = turno.idTurno;
    lblTurno_->setText(FormatPlain(g.CurrentShiftId));
    if (g.copia && g.copia->Abierta())
        g.copia->GuardaTurno(turno.idTurno);
}

void frmLogin::AccesoAlTurnoSinServidor()
{
    // Offline sales belong to the shift the till was in.
    g.CurrentShiftId = double(g.copia->ElTurno());
    lblTurno_->setText(FormatPlain(g.CurrentShiftId) + QStringLiteral(" (sin conexión)"));
}

void frmLogin::AccesoSinServidor()
{
    const std::optional<CopiaLocal::Usuario> user = g.copia->ElUsuario(txtUserName_->text());
    if (!user) {
        Deniega(QStringLiteral("No hay conexión con el servidor y el usuario \"%1\" no ha entrado antes en esta caja: "
                               "no puede entrar hasta que el servidor responda.")
                    .arg(txtUserName_->text()),
                MsgIcon::Exclamation);
        return;
    }
    if (!PasswordMatches(user->hash, txtPassword_->text())) {
        Deniega(QStringLiteral("Nombre de usuario o contraseña invalidos, intenta otra vez."), MsgIcon::None);
        return;
    }
    // No server to hold the mark: the till keeps its cashier; once the server is back it takes the
    // mark, or gives way to the till that holds it.
    SigueLaMarca(user->username, QUuid::createUuid().toString(QUuid::WithoutBraces));
    g.IsAdmin = user->nivel == QLatin1String("ADMI");
    g.CurrentUserName = user->username;
    g.CurrentUserLevel = user->nivel;
    enlace_->LlenaBarraDeEstado();
    enlace_->AbrirFrontVenta();
    g.CurrentTicketId = 0;
    enlace_->AbrirVentas();
    CloseForm();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPassword_ && event->type() == QEvent::FocusOut) {
        // Only a move to another box of this screen counts; a message box or another window
        // taking the focus does not.
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) &&
            txtPassword_->text().isEmpty())
            QTimer::singleShot(0, this, &frmLogin::FaltaPassword);
    }
    return FormBase::eventFilter(watched, event);
}

void frmLogin::FaltaPassword()
{
    if (IsClosed() || !txtPassword_->text().isEmpty())
        return;
    g.dialogs->Message(QStringLiteral("Falta Password"));
    txtPassword_->setFocus(Qt::OtherFocusReason);
    txtPassword_->selectAll();
}

void frmLogin::Deniega(const QString& motivo, MsgIcon icono)
{
    g.dialogs->Message(motivo, icono, MsgButtons::Ok, QStringLiteral("Acceso Denegado"));
    txtPassword_->clear();
    txtUserName_->setFocus(Qt::OtherFocusReason);
    txtUserName_->selectAll();
}

void frmLogin::Acceso()
{
    if (IsClosed())
        return;
    if (g.SinServidor && PuedeVenderSinServidor(g) && g.CurrentShiftId != 0) {
        AccesoSinServidor();
        return;
    }
    std::optional<UserRow> user;
    try {
        // A load that could not find the shift: look again before letting anybody sell.
        if (g.CurrentShiftId == 0)
            AccesoAlTurno();
        user = UsuarioStore::AutenticaUsuario(*g.Db, txtUserName_->text(), txtPassword_->text());
    } catch (const DbError& e) {
        if (!e.IsConnectionLost() || !PuedeVenderSinServidor(g))
            throw;
        PasaASinServidor(g);
        if (g.CurrentShiftId == 0)
            AccesoAlTurnoSinServidor();
        if (g.CurrentShiftId == 0)
            throw;
        AccesoSinServidor();
        return;
    }
    if (!user) {
        Deniega(QStringLiteral("Nombre de usuario o contraseña invalidos, intenta otra vez."), MsgIcon::None);
        return;
    }
    // The user is in the system while a till's session holds the user's mark; a mark left in
    // huser by a program that died (enSistema still 1) no longer keeps anybody out.
    const QString marca = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!SesionStore::TomaMarcaUsuario(*g.Db, user->username, marca)) {
        g.dialogs->Message(QStringLiteral("Usuario en sistema, no puede tener acceso"), MsgIcon::None, MsgButtons::Ok,
                           QStringLiteral("Acceso Denegado"));
        g.exit->EndProgram(0);
        return;
    }
    SesionStore::LimitaSilencio(*g.Db);
    SigueLaMarca(user->username, marca);
    g.IsAdmin = user->nivel == QLatin1String("ADMI");
    g.CurrentUserName = user->username;
    g.CurrentUserLevel = user->nivel;
    enlace_->LlenaBarraDeEstado();
    UsuarioStore::MarcaEnSistema(*g.Db, g.CurrentUserName, user->totalaccesos + 1);
    WriteAuditLog(g, QStringLiteral("Acceso al Sistema"));
    if (g.copia && g.copia->Abierta()) {
        // Who may log in on this till when the server is away: the password that worked, hashed.
        g.copia->GuardaUsuario(g.CurrentUserName, HashPassword(txtPassword_->text()), g.CurrentUserLevel);
    }
    if (g.IsAdmin && g.diario && g.diario->Abierto()) {
        const QStringList avisos = g.diario->TomaAvisos();
        if (!avisos.isEmpty())
            g.dialogs->Message(
                QStringLiteral("Ventas enviadas desde esta caja sin conexión que requieren revisión:\n") +
                    avisos.join('\n'),
                MsgIcon::Exclamation);
    }

    enlace_->AbrirFrontVenta();
    g.CurrentTicketId = 0;
    enlace_->AbrirVentas();
    CloseForm();
}
