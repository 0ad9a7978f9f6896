/*
 * Collects a new user's login, password typed twice, full name and level, and adds the user
 * through UsuarioStore. Guarda checks the boxes in order and stops at the first problem through
 * Rechaza, which focuses and selects the box at fault. A login already taken comes back from the
 * store as an empty result and is refused the same way. On success it emits UsuarioAgregado, which
 * frmUsuariosCatalogo uses to reload its list, and then closes.
 */
#include "catalog/frmUsuarios.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "catalog/AvisoFalla.h"
#include "data/LimitesTexto.h"
#include "data/UsuarioStore.h"
#include "db/DbError.h"
#include "kit/WidgetKit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

frmUsuarios::frmUsuarios(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    setObjectName(QStringLiteral("frmUsuarios"));
    setWindowTitle(QStringLiteral("Alta de Usuarios"));
    setMinimumWidth(520);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Kit::Titulo(this, QStringLiteral("Label1"), QStringLiteral("Alta de Usuarios")));

    auto caja = [this](const QString& name, int maxLength, bool password) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        if (password)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    txtUserName = caja(QStringLiteral("txtUserName"), LimitesTexto::kUsername, false);
    txtPassword = caja(QStringLiteral("txtPassword"), 128, true);
    txtPasswordCon = caja(QStringLiteral("txtPasswordCon"), 128, true);
    txtNombre = caja(QStringLiteral("txtNombre"), LimitesTexto::kNombreUsuario, false);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // The level sent is whatever text the box holds, one of the two offered or a typed one. Index
    // -1 starts it empty, and NoInsert keeps typed values out of the drop-down.
    Combo1->setEditable(true);
    Combo1->addItems({QStringLiteral("ADMI"), QStringLiteral("CAJA")});
    Combo1->setCurrentIndex(-1);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->lineEdit()->setMaxLength(LimitesTexto::kNivel);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Usuario"), txtUserName);
    form->addRow(QStringLiteral("Contraseña"), txtPassword);
    form->addRow(QStringLiteral("Confirmar Contraseña"), txtPasswordCon);
    form->addRow(QStringLiteral("Nombre Completo:"), txtNombre);
    form->addRow(QStringLiteral("Nivel de Seguridad:"), Combo1);
    lay->addLayout(form);

    const auto [guardar, salir] = Kit::PieGuardarSalir(this, lay);
    connect(guardar, &QToolButton::clicked, this, &frmUsuarios::Guarda);
    CierraCon(salir);
    SetPrimerFoco(txtUserName);
}

bool frmUsuarios::Rechaza(const QString& text, QLineEdit* box)
{
    g.dialogs->Message(text, MsgIcon::Exclamation);
    box->setFocus();
    box->selectAll();
    return false;
}

bool frmUsuarios::Guarda()
{
    NuevoUsuario u;
    u.username = txtUserName->text().trimmed();
    // The password is trimmed, so spaces around it are dropped before it is stored.
    u.password = txtPassword->text().trimmed();
    u.nombre = txtNombre->text().trimmed();
    u.nivel = Combo1->currentText();
    if (u.username.isEmpty())
        return Rechaza(QStringLiteral("Escriba el nombre de usuario."), txtUserName);
    if (u.password.isEmpty())
        return Rechaza(QStringLiteral("Escriba la contraseña."), txtPassword);
    // The confirmation is trimmed too, so "abc " confirms "abc".
    if (txtPasswordCon->text().trimmed() != u.password)
        return Rechaza(QStringLiteral("La confirmación no es igual a la contraseña; escríbala otra vez."),
                       txtPasswordCon);
    // nullopt from the store means the login is taken. The value otherwise returned is not used
    // here.
    std::optional<qint64> numero;
    try {
        numero = UsuarioStore::AgregaUsuario(*g.Db, u);
    } catch (const DbError& e) {
        AvisaFalla(g, QStringLiteral("No se pudo agregar el usuario; no se guardó nada."), e);
        return false;
    }
    if (!numero)
        return Rechaza(QStringLiteral("Ya hay un usuario \"%1\"; elija otro nombre de usuario.").arg(u.username),
                       txtUserName);
    g.dialogs->Message(QStringLiteral("Usuario agregado al sistema"), MsgIcon::Information);
    // The signal is emitted before CloseForm, so listeners reload while this form still exists.
    emit UsuarioAgregado();
    CloseForm();
    return true;
}
