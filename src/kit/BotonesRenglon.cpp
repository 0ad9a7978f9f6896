/*
 * Keeps a column of buttons on one inner widget that moves to the list's selected row on each row
 * click or current-row change, and again on resize.
 */
#include "kit/BotonesRenglon.h"

#include "kit/ListView.h"
#include "kit/WidgetKit.h"

#include <QToolButton>

BotonesRenglon::BotonesRenglon(ListView* lista, double desdeTwips, double pasoTwips, QWidget* parent, QSize boton)
    : QWidget(parent), lista_(lista), desde_(desdeTwips), paso_(pasoTwips), boton_(boton), grupo_(new QWidget(this))
{
    // The 8 extra pixels leave the 4-pixel left offset used when moving the group, and the same on
    // the right.
    setFixedWidth(boton_.width() + 8);
    connect(lista, &ListView::RowClicked, this, &BotonesRenglon::Sigue);
    connect(lista, &ListView::CurrentRowChanged, this, &BotonesRenglon::Sigue);
}

QToolButton* BotonesRenglon::Agrega(const QString& name, const QString& text, QStyle::StandardPixmap icon,
                                    const QString& tip)
{
    QToolButton* b = Kit::BotonImagen(grupo_, name, text, icon, tip);
    b->setFixedSize(boton_);
    botones_.append(b);
    // Setting -1 makes the next Sigue re-lay every button even if the step did not change.
    pasoPx_ = -1; // placed in the group at the next move
    Sigue(-1);
    return b;
}

void BotonesRenglon::Sigue(int row)
{
    if (botones_.isEmpty() || !lista_)
        return;
    double top = 0;
    if (row >= 0 && row < lista_->RowCount())
        top = ListView::TwipsToPixels(lista_->RowTopTwips(row) + desde_, lista_);
    const int step = int(ListView::TwipsToPixels(paso_, lista_));
    const int last = int(botones_.size()) - 1;
    if (step != pasoPx_) {
        for (int i = 0; i <= last; ++i)
            botones_[i]->move(0, i * step);
        grupo_->resize(boton_.width(), last * step + boton_.height());
        pasoPx_ = step;
    }
    // When the group is taller than this widget, maxTop is 0 and the group stays at the top.
    const int maxTop = qMax(0, height() - grupo_->height());
    grupo_->move(4, qBound(0, int(top), maxTop));
}

void BotonesRenglon::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Sigue(lista_ ? lista_->SelectedRow() : -1);
}
