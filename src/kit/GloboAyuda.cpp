/*
 * Shows a hover tip for an owner widget. Class1 keeps the settings, and Crear builds a Tip record
 * holding a parentless BalloonWidget and two single-shot timers. An event filter on the owner, and
 * on its viewport when it is a scroll area, starts the delay timer on entry or movement. The delay
 * timer places the window near the cursor or centred under the owner, clamped to the screen, and
 * starts the duration timer. When that timer fires the window hides and stays expired until the
 * mouse leaves. The setters write through to a live tip, and Destroy removes the filters and frees
 * the tip.
 */
#include "kit/GloboAyuda.h"

#include "kit/WidgetKit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The tip window itself: an icon and a bold title over the text, on a plain or rounded panel.
class BalloonWidget : public QWidget {
public:
    // A top-level tool-tip window with no parent; WA_ShowWithoutActivating keeps the activation
    // with the form under the mouse.
    BalloonWidget() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("Class1Balloon"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAutoFillBackground(true);
        icon_ = new QLabel(this);
        title_ = new QLabel(this);
        QFont bold = title_->font();
        bold.setBold(true);
        title_->setFont(bold);
        text_ = new QLabel(this);
        // Plain text, so a tip's text is never read as rich text.
        text_->setTextFormat(Qt::PlainText);
        title_->setTextFormat(Qt::PlainText);
        auto* top = new QHBoxLayout;
        top->setSpacing(6);
        top->addWidget(icon_);
        top->addWidget(title_, 1);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(10, 8, 10, 8);
        layout->setSpacing(4);
        layout->addLayout(top);
        layout->addWidget(text_);
        SetContent(QString(), 0, QString());
    }

    void SetContent(const QString& title, int icon, const QString& text)
    {
        title_->setText(title);
        // The title row shows for a title or for any nonzero icon, even one outside the known
        // range.
        title_->setVisible(!title.isEmpty() || icon != 0);
        QStyle::StandardPixmap sp = QStyle::SP_MessageBoxInformation;
        if (icon == Class1::IconWarning)
            sp = QStyle::SP_MessageBoxWarning;
        else if (icon == Class1::IconError)
            sp = QStyle::SP_MessageBoxCritical;
        // Only values from IconInfo to IconError get a picture: IconWarning and IconError get
        // their own, and the rest of that range gets the information one.
        if (icon >= Class1::IconInfo && icon <= Class1::IconError)
            icon_->setPixmap(Kit::IconoEstandar(this, sp).pixmap(16, 16));
        else
            icon_->clear();
        icon_->setVisible(icon >= Class1::IconInfo && icon <= Class1::IconError);
        text_->setText(text);
        // The window resizes to its new content at once, and the mask follows through resizeEvent.
        adjustSize();
    }

    void SetColors(const QColor& background, const QColor& text)
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::WindowText, text);
        setPalette(pal);
        // The labels get the palette too, so their text takes the tip's colours.
        for (QLabel* l : {icon_, title_, text_})
            l->setPalette(pal);
        update();
    }

    void SetBalloon(bool on)
    {
        balloon_ = on;
        UpdateMask();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // The rounded mask must follow every size change, or the corners would be cut to the old
        // size.
        UpdateMask();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Antialiasing is on only for the rounded outline; the half-pixel inset keeps the
        // one-pixel pen inside the window.
        p.setRenderHint(QPainter::Antialiasing, balloon_);
        p.setPen(palette().color(QPalette::WindowText));
        if (balloon_)
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        else
            p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    static constexpr int kRadius = 8;
    void UpdateMask()
    {
        if (!balloon_) {
            clearMask();
            return;
        }
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }

    QLabel* icon_;
    QLabel* title_;
    QLabel* text_;
    bool balloon_ = false;
};

} // namespace

// Holds what exists only while a tip is built; Class1 owns it through tip_ and frees it in
// Destroy.
struct Class1::Tip {
    BalloonWidget* window = nullptr;
    QTimer delay;
    QTimer duration;
    QString title;
    int icon = 0;
    QString text;
    QColor background;
    QColor textColor;
    bool centred = false;
    // After the display time ran out the tip stays away until the mouse leaves the owner.
    bool expired = false;
};

Class1::Class1() = default;

Class1::~Class1()
{
    Destroy();
}

QColor Class1::FromBgr(quint32 bgr)
{
    // Red sits in the low byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF, and the top
    // byte is ignored.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

bool Class1::Crear(QWidget* owner)
{
    // Any earlier tip and its filters go first, so Crear can be called again to rebuild the tip.
    Destroy();
    owner_ = owner;
    if (!owner)
        return false;

    tip_ = new Tip;
    tip_->window = new BalloonWidget;
    // Only estilo_ 1 gets the rounded balloon; any other value gets the plain rectangle.
    tip_->window->SetBalloon(estilo_ == 1);
    tip_->centred = centrar_;
    tip_->text = texto_;
    if (!titulo_.isEmpty() || icono_ != 0) {
        tip_->title = titulo_;
        tip_->icon = icono_;
    }
    // Zero takes the application's tool-tip palette instead of a colour.
    tip_->background = backColor_ != 0 ? FromBgr(backColor_) : QToolTip::palette().color(QPalette::ToolTipBase);
    tip_->textColor = foreColor_ != 0 ? FromBgr(foreColor_) : QToolTip::palette().color(QPalette::ToolTipText);
    tip_->window->SetColors(tip_->background, tip_->textColor);
    tip_->window->SetContent(tip_->title, tip_->icon, tip_->text);

    tip_->delay.setSingleShot(true);
    // Negative times count as zero.
    tip_->delay.setInterval(std::max(0, delay_));
    tip_->duration.setSingleShot(true);
    tip_->duration.setInterval(std::max(0, duracion_));
    connect(&tip_->delay, &QTimer::timeout, this, [this] {
        // By now the tip may have been destroyed, the owner may be gone, or the display time may
        // be spent.
        if (!tip_ || !owner_ || tip_->expired)
            return;
        auto* w = tip_->window;
        // The window is sized first, so the centring and clamping use its real size.
        w->adjustSize();
        QPoint pos;
        if (tip_->centred) {
            const QPoint bottom = owner_->mapToGlobal(QPoint(owner_->width() / 2, owner_->height()));
            // For example, a 200-wide tip under an owner whose bottom centre is at (500, 300) goes
            // to (400, 300).
            pos = QPoint(bottom.x() - w->width() / 2, bottom.y());
        } else {
            pos = QCursor::pos() + QPoint(0, 20);
        }
        if (QScreen* screen = owner_->screen()) {
            const QRect area = screen->availableGeometry();
            // Keeps the tip within the screen's available area; the max keeps clamp's bounds
            // ordered when the tip is wider or taller than the area.
            pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - w->width())));
            pos.setY(std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() - w->height())));
        }
        w->move(pos);
        w->show();
        w->raise();
        // The display time counts from when the tip appears.
        tip_->duration.start();
    });
    connect(&tip_->duration, &QTimer::timeout, this, [this] {
        if (!tip_)
            return;
        tip_->window->hide();
        // expired stops the movement handlers from showing the tip again until a Leave clears it.
        tip_->expired = true;
    });

    owner->installEventFilter(this);
    // A scroll area gets its mouse events in the viewport, so the viewport is watched too.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(owner))
        area->viewport()->installEventFilter(this);
    // Built while the mouse already rests on the owner (a list rebuilding its tip on mouse move).
    if (owner->isVisible() && owner->rect().contains(owner->mapFromGlobal(QCursor::pos())))
        tip_->delay.start();
    return false;
}

void Class1::setIcono(int v)
{
    icono_ = v;
    // Written through to a live tip only when both a title and an icon are set.
    if (tip_ && !titulo_.isEmpty() && icono_ != 0) {
        tip_->title = titulo_;
        tip_->icon = icono_;
        tip_->window->SetContent(tip_->title, tip_->icon, tip_->text);
    }
}

void Class1::setTitulo(const QString& v)
{
    titulo_ = v;
    if (tip_ && !titulo_.isEmpty() && icono_ != 0) {
        tip_->title = titulo_;
        tip_->icon = icono_;
        tip_->window->SetContent(tip_->title, tip_->icon, tip_->text);
    }
}

void Class1::setForeColor(quint32 v)
{
    foreColor_ = v;
    if (tip_) {
        // Zero brings back the palette's tool-tip text colour, as in Crear.
        tip_->textColor = v != 0 ? FromBgr(v) : QToolTip::palette().color(QPalette::ToolTipText);
        tip_->window->SetColors(tip_->background, tip_->textColor);
    }
}

void Class1::setBackColor(quint32 v)
{
    backColor_ = v;
    if (tip_) {
        tip_->background = v != 0 ? FromBgr(v) : QToolTip::palette().color(QPalette::ToolTipBase);
        tip_->window->SetColors(tip_->background, tip_->textColor);
    }
}

void Class1::setTexto(const QString& v)
{
    texto_ = v;
    if (tip_) {
        tip_->text = v;
        tip_->window->SetContent(tip_->title, tip_->icon, tip_->text);
    }
}

void Class1::Destroy()
{
    if (!tip_)
        return;
    if (owner_) {
        owner_->removeEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(owner_.data()))
            area->viewport()->removeEventFilter(this);
    }
    tip_->delay.stop();
    tip_->duration.stop();
    // The window has no parent, so it is deleted here; the timers go with the Tip.
    delete tip_->window;
    delete tip_;
    tip_ = nullptr;
}

QWidget* Class1::TipWindow() const
{
    return tip_ ? tip_->window : nullptr;
}
QString Class1::ShownTitle() const
{
    return tip_ ? tip_->title : QString();
}
QString Class1::ShownText() const
{
    return tip_ ? tip_->text : QString();
}
int Class1::ShownIcon() const
{
    return tip_ ? tip_->icon : 0;
}
QColor Class1::ShownBackground() const
{
    return tip_ ? tip_->background : QColor();
}
QColor Class1::ShownTextColor() const
{
    return tip_ ? tip_->textColor : QColor();
}

bool Class1::eventFilter(QObject* watched, QEvent* event)
{
    // Without a tip, or with the owner gone, events pass through untouched.
    if (tip_ && owner_) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::HoverMove:
            // Movement starts nothing while the delay is running or while the tip is shown or
            // expired.
            if (!tip_->window->isVisible() && !tip_->delay.isActive() && !tip_->expired)
                tip_->delay.start();
            break;
        case QEvent::Leave:
            // Leaving the viewport for the owner's own frame or header is not leaving the owner.
            if (watched == owner_.data() || !owner_->rect().contains(owner_->mapFromGlobal(QCursor::pos()))) {
                // A real Leave resets everything, expired included, so the next entry shows the
                // tip again.
                tip_->delay.stop();
                tip_->duration.stop();
                tip_->window->hide();
                tip_->expired = false;
            }
            break;
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
            // A press on anything watched hides the tip; Hide counts only for the owner itself,
            // not its viewport.
            if (watched == owner_.data() || event->type() == QEvent::MouseButtonPress) {
                tip_->delay.stop();
                tip_->duration.stop();
                tip_->window->hide();
            }
            break;
        default:
            break;
        }
    }
    // The event always goes on to its target.
    return QObject::eventFilter(watched, event);
}
