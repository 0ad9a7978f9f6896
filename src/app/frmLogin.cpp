#include "app/frmLogin.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

frmLogin::frmLogin(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Acceso"));
    auto* form = new QFormLayout(this);
    auto* user = new QLineEdit(this);
    user->setObjectName(QStringLiteral("txtUserName"));
    auto* pass = new QLineEdit(this);
    pass->setObjectName(QStringLiteral("txtPassword"));
    pass->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Nombre de Usuario:"), user);
    form->addRow(QStringLiteral("&Contraseña:"), pass);
}
