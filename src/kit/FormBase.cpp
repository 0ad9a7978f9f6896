/*
 * Gives every screen the same life cycle. ShowForm frames the form in the main window's MDI area
 * (or leaves it top-level), runs Form_Load, then centres and shows it. CloseForm runs Form_Unload
 * once, re-enables the opener and emits FormClosed, and FinishClose hides the form and deletes it
 * unless it is kept. closed_ and loading_ let a load close its own form, with the hiding put off
 * until the load returns. Focus handling watches focus changes and window activation to put the
 * focus back into the form while it is in front.
 */
#include "kit/FormBase.h"

#include "kit/WidgetKit.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

FormBase::FormBase(AppGlobals& globals, QWidget* parent) : QWidget(parent), g(globals)
{
    // Deletion is left to FinishClose, which deletes only forms that are not kept.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

FormBase::~FormBase() = default;

QWidget* FormBase::Frame() const
{
    return sub_ ? static_cast<QWidget*>(sub_.data()) : const_cast<FormBase*>(this);
}

QSize FormBase::sizeHint() const
{
    return QWidget::sizeHint().expandedTo(preferido_);
}

QMdiArea* FormBase::PonEnMarco()
{
    QMdiArea* area = g.AreaPrincipal;
    // An existing frame is reused, which is what lets a kept form open again in the same frame.
    if (!area || sub_)
        return area;
    sub_ = area->addSubWindow(this, Qt::SubWindow | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // The frame must outlive a close so a kept form can be shown in it again; FinishClose deletes
    // it for the other forms.
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    sub_->adjustSize();
    return area;
}

void FormBase::Prepara()
{
    if (!conserva_ || sub_)
        return;
    closed_ = true; // not open until ShowForm
    if (!PonEnMarco())
        return;
    sub_->hide();
    sub_->ensurePolished();
}

void FormBase::ShowForm(FormBase* opener)
{
    closed_ = false;
    opener_ = opener;
    if (opener_)
        opener_->Frame()->setEnabled(false);
    QMdiArea* area = g.AreaPrincipal;
    if (area) {
        // Remembered before this form's frame becomes active, so FinishClose can bring it back.
        previous_ = area->activeSubWindow();
        PonEnMarco();
        // Never larger than the work area (a till's 1024 x 768 screen): the layouts give way.
        const QSize room = area->viewport()->size();
        if (!room.isEmpty())
            sub_->resize(sub_->size().boundedTo(room));
    } else {
        adjustSize();
    }
    // While loading_ is set, a CloseForm from inside Form_Load runs the unload but leaves the
    // hiding and deleting to the check below.
    loading_ = true;
    Form_Load();
    loading_ = false;
    if (closed_) {
        FinishClose();
        return;
    }
    CenterForm(Frame(), area ? area->viewport() : nullptr);
    Frame()->show();
    if (sub_ && area)
        area->setActiveSubWindow(sub_);
    activateWindow();
}

void FormBase::CloseForm()
{
    if (closed_)
        return;
    closed_ = true;
    Form_Unload();
    if (opener_)
        opener_->Frame()->setEnabled(true);
    emit FormClosed();
    // Inside Form_Load, ShowForm finishes the close after the load returns, so the form is not
    // deleted under its own load.
    if (!loading_)
        FinishClose();
}

void FormBase::FinishClose()
{
    QMdiArea* area = sub_ ? sub_->mdiArea() : nullptr;
    // The area would bring forward the next enabled window (often the front screen, while the
    // sale screen is disabled under a payment form); the window this one was opened over goes back
    // in front instead, unless another window has already been opened on top.
    bool wasInFront = area && (area->activeSubWindow() == sub_ || !area->activeSubWindow());
    Frame()->hide();
    if (sub_ && !conserva_) {
        if (area)
            area->removeSubWindow(sub_);
        sub_->deleteLater();
    }
    if (wasInFront && previous_ && previous_->isVisible()) {
        previous_->raise();
        area->setActiveSubWindow(previous_);
    }
    // The form goes last; a kept form and its frame stay, hidden.
    if (!conserva_)
        deleteLater();
}

void FormBase::PideCerrar()
{
    // Does nothing once closed, so a second Esc or click does not ask PuedeCerrar again.
    if (!closed_ && PuedeCerrar())
        CloseForm();
}

void FormBase::closeEvent(QCloseEvent* e)
{
    // A close from the frame goes through the same unload as the program's own close.
    e->ignore();
    CloseForm();
}

void FormBase::keyPressEvent(QKeyEvent* e)
{
    // Esc closes only when CierraCon or SetCierraConEsc turned it on; any other key goes on to
    // QWidget.
    if (escCloses_ && e->key() == Qt::Key_Escape) {
        e->accept();
        PideCerrar();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FormBase::SetPrimerFoco(QWidget* w, bool alVolver)
{
    firstFocus_ = w;
    // Connected once, the first time alVolver is asked for, so repeated calls add no second
    // handler.
    if (alVolver && !focusOnReturn_)
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { VigilaFoco(now); });
    focusOnReturn_ = alVolver;
}

bool FormBase::EnFrente() const
{
    if (closed_ || !isVisible() || !isEnabled() || !Frame()->isEnabled())
        return false;
    if (sub_) {
        QMdiArea* area = sub_->mdiArea();
        return area && area->activeSubWindow() == sub_ && QApplication::activeWindow() == window();
    }
    return QApplication::activeWindow() == window();
}

void FormBase::VigilaFoco(QWidget* now)
{
    if (now && isAncestorOf(now)) {
        lastFocus_ = now;
        return;
    }
    // Focus in another window (a message box, a dialog) is that window's business.
    if (now && now->window() != window())
        return;
    // Deferred to the event loop so that the focus change under way finishes first.
    if (EnFrente())
        QTimer::singleShot(0, this, &FormBase::RecuperaFoco);
}

void FormBase::RecuperaFoco()
{
    // Checked again: by now another form may have come to the front.
    QWidget* focus = QApplication::focusWidget();
    if (!EnFrente() || (focus && isAncestorOf(focus)))
        return;
    QWidget* target =
        lastFocus_ && lastFocus_->isVisible() && lastFocus_->isEnabled() ? lastFocus_.data() : firstFocus_.data();
    if (target)
        target->setFocus();
}

bool FormBase::eventFilter(QObject* watched, QEvent* event)
{
    // Back from a message box, the main window may come back with the focus nowhere.
    if (watched == watchedWindow_ && event->type() == QEvent::WindowActivate && focusOnReturn_)
        QTimer::singleShot(0, this, &FormBase::RecuperaFoco);
    return QWidget::eventFilter(watched, event);
}

namespace {

void FocusLater(QWidget* w)
{
    if (w)
        QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

} // namespace

void FormBase::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FocusLater(firstFocus_);
    // The filter follows the form to its current top-level window and comes off the one watched
    // before.
    if (focusOnReturn_ && watchedWindow_ != window()) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
}

void FormBase::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Runs when the form is enabled again, as when a form that had it as opener closes.
    if (focusOnReturn_ && e->type() == QEvent::EnabledChange && isEnabled() && isVisible())
        FocusLater(firstFocus_);
}

void CenterForm(QWidget* form, QWidget* container)
{
    if (!form)
        return;
    QSize outer;
    if (container) {
        outer = container->size();
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        outer = s->availableSize();
    }
    // For example, a 600 x 400 form in a 1000 x 700 viewport goes to (200, 150); a form larger
    // than its container is pinned at 0 instead of a negative offset.
    double left = (outer.width() - form->width()) / 2.0;
    double top = (outer.height() - form->height()) / 2.0;
    form->move(int(qMax(0.0, left)), int(qMax(0.0, top)));
}

void FormBase::CierraCon(QAbstractButton* boton)
{
    connect(boton, &QAbstractButton::clicked, this, &FormBase::PideCerrar);
    escCloses_ = true;
}

void FormBase::AceptaCon(QAbstractButton* boton, QLineEdit* caja, const std::function<void()>& accion)
{
    connect(caja, &QLineEdit::returnPressed, this, accion);
    connect(boton, &QAbstractButton::clicked, this, accion);
}

QVBoxLayout* FormBase::Encabeza(const QString& nombre, const QString& ventana, QSize minimo, const QString& titulo)
{
    setObjectName(nombre);
    setWindowTitle(ventana);
    setMinimumSize(minimo);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Kit::Titulo(this, QStringLiteral("Label1"), titulo));
    return lay;
}

bool FormBase::SoloAdministradores()
{
    // A close from inside Form_Load is held until the load returns, as in ShowForm.
    if (!g.IsAdmin) {
        g.dialogs->Message(QStringLiteral("No tiene acceso. "), MsgIcon::Exclamation);
        CloseForm();
        return false;
    }
    autorizado_ = true;
    return true;
}
