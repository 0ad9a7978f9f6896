/*
 * Builds a small dialog with one pre-checked choice and an Aceptar button that Enter presses.
 * Accepting clears the user's in-system record, drops the reconnect hook, releases this till's
 * session mark, tells the user they have left and ends the program with code 0.
 */
#include "app/frmSalir.h"

#include "base/AppExit.h"
#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "data/SesionStore.h"
#include "data/UsuarioStore.h"
#include "db/DbConnection.h"
#include "kit/WidgetKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSalir::frmSalir(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    setObjectName(QStringLiteral("frmSalir"));
    setWindowTitle(QStringLiteral("Salir"));

    const QFont big = Kit::Agrandada(this, 1.4);

    auto* label1 = new QLabel(QStringLiteral("¿Qué desea hacer?"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(Kit::Agrandada(this, 1.4, true));

    Option1_ = new QRadioButton(QStringLiteral("   Salir de Tendaro"), this);
    Option1_->setObjectName(QStringLiteral("Option1"));
    Option1_->setProperty("index", 1);
    Option1_->setFont(big);

    OKButton_ = new QPushButton(QStringLiteral("Aceptar"), this);
    OKButton_->setObjectName(QStringLiteral("OKButton"));
    OKButton_->setAutoDefault(true);
    OKButton_->setDefault(true);
    OKButton_->setFont(big);
    OKButton_->setMinimumSize(160, 48);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(28, 22, 28, 22);
    lay->setSpacing(16);
    lay->addWidget(label1);
    lay->addWidget(Option1_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(OKButton_);
    lay->addLayout(row);
    setMinimumWidth(380);
    // The focus proxy passes any focus given to the form on to the button, so Enter accepts at
    // once.
    setFocusProxy(OKButton_);

    connect(OKButton_, &QPushButton::clicked, this, &frmSalir::OKButton_Click);
}

void frmSalir::Form_Load()
{
    // The only option is checked on every load; OKButton_Click never reads it.
    Option1_->setChecked(true);
    OKButton_->setFocus(Qt::OtherFocusReason);
}

void frmSalir::OKButton_Click()
{
    UsuarioStore::SalirDelSistema(*g.Db, g.CurrentUserName);
    // The hook set at login takes the user's mark again on every reconnect, so it is cleared
    // before the mark is released; otherwise a reconnect in between would take the mark back for a
    // user who is leaving.
    g.Db->SetOnReconnect(nullptr);
    // g.MarcaDeSesion is the id SigueLaMarca stored when this user logged in on this till.
    SesionStore::SueltaMarcaUsuario(*g.Db, g.CurrentUserName, g.MarcaDeSesion);
    g.dialogs->Message(QStringLiteral("Usuario ") + g.CurrentUserName + QStringLiteral(" ha salido del sistema."),
                       MsgIcon::Information);
    g.exit->EndProgram(0);
}
