/*
 * Shows the program name, a subtitle, the branch and the version, then hands over to the login.
 * Form_Load writes the branch into the shared globals and starts a 5-second single-shot timer. The
 * branch comes from the till's local copy when there is no server, otherwise from the server's
 * first branch. The timer, a mouse press, Return and Enter all lead to Continuar, and a done flag
 * lets it run only once.
 */
#include "app/frmSplash.h"

#include "app/AppEnlace.h"
#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "data/SucursalStore.h"
#include "offline/CopiaLocal.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

frmSplash::frmSplash(AppGlobals& g, AppEnlace* enlace, QWidget* parent) : FormBase(g, parent), enlace_(enlace)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Tendaro"));
    // Strong focus lets the splash itself receive the Enter key.
    setFocusPolicy(Qt::StrongFocus);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(40, 30, 40, 30);
    lay->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Tendaro"), this);
    title->setObjectName(QStringLiteral("lblProductName"));
    QFont f = title->font();
    f.setPointSize(32);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    auto* sub = new QLabel(QStringLiteral("Punto de venta e inventario"), this);
    sub->setAlignment(Qt::AlignCenter);
    lblSucursal_ = new QLabel(this);
    lblSucursal_->setObjectName(QStringLiteral("lblSucursal"));
    lblSucursal_->setAlignment(Qt::AlignCenter);
    lblSucursal_->setWordWrap(true); // a long branch name on two lines, never cut
    QFont fs = lblSucursal_->font();
    fs.setPointSize(14);
    lblSucursal_->setFont(fs);
    lblVersion_ = new QLabel(this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setAlignment(Qt::AlignRight);
    lay->addWidget(title);
    lay->addWidget(sub);
    lay->addSpacing(10);
    lay->addWidget(lblSucursal_);
    lay->addWidget(lblVersion_);
    setMinimumSize(460, 260);
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(5000);
    connect(timer1_, &QTimer::timeout, this, &frmSplash::Continuar);
}

void frmSplash::Form_Load()
{
    // Cleared first so that a branch from an earlier load never survives a lookup that finds
    // nothing.
    g.BranchName.clear();
    TraeSucursal();
    g.BusinessName = QStringLiteral("Zupaco!");
    lblSucursal_->setText(g.BranchName);
    lblVersion_->setText(QStringLiteral("Versión ") + AppGlobals::VersionText());
    timer1_->start();
    setFocus();
}

void frmSplash::TraeSucursal()
{
    // The offline path needs a local copy; with SinServidor set but no copy, the server lookup
    // runs instead.
    if (g.SinServidor && g.copia) {
        // Without a server: the branch as the till last saw it.
        if (const std::optional<CopiaLocal::Sucursal> s = g.copia->LaSucursal()) {
            g.BranchName = s->sucursal;
            g.BranchAddress = s->domicilio;
        }
        // When the local copy has no branch saved, the name stays empty and no message is shown.
        return;
    }
    const std::optional<Sucursal> sucursal = SucursalStore::PrimeraSucursal(*g.Db);
    if (!sucursal) {
        g.dialogs->Message(QStringLiteral("Verifique, no esta configurada la sucursal, avise al supervisor!"),
                           MsgIcon::Error);
        g.BranchName.clear();
    } else {
        g.BranchName = sucursal->sucursal;
        g.BranchAddress = sucursal->domicilio;
    }
}

void frmSplash::Continuar()
{
    // A click or key can arrive after the timer fired, or the reverse; the flag turns every call
    // after the first into a no-op, so the login opens once.
    if (done_)
        return;
    done_ = true;
    timer1_->stop();
    CloseForm();
    if (enlace_)
        enlace_->AbrirLogin();
}

void frmSplash::mousePressEvent(QMouseEvent*)
{
    Continuar();
}

void frmSplash::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        Continuar();
    else
        FormBase::keyPressEvent(e);
}
