#include "kit/EtiquetaRecortada.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

EtiquetaRecortada::EtiquetaRecortada(const QString& text, QWidget* parent) : QLabel(parent)
{
    setText(text);
}

void EtiquetaRecortada::setText(const QString& text)
{
    QLabel::setText(text);
    setToolTip(text);
}

QSize EtiquetaRecortada::minimumSizeHint() const
{
    // Room for a few characters and the "…".
    QSize s = QLabel::minimumSizeHint();
    const QMargins m = contentsMargins();
    s.setWidth(std::min(s.width(), fontMetrics().horizontalAdvance(QStringLiteral("MMMM…")) + m.left() + m.right() +
                                       2 * frameWidth()));
    return s;
}

void EtiquetaRecortada::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e); // the frame only; the text is drawn here, shortened
    QPainter p(this);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QFont letra = font();
    if (encoge_ && letra.pointSizeF() > 0) {
        // Down to half its size, never below what a cashier still reads.
        const qreal minimo = std::max<qreal>(8, letra.pointSizeF() / 2);
        while (letra.pointSizeF() > minimo && QFontMetrics(letra).horizontalAdvance(text()) > r.width())
            letra.setPointSizeF(std::max(minimo, letra.pointSizeF() - 1));
        p.setFont(letra);
    }
    const QString shown = QFontMetrics(letra).elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}
