#pragma once

#include <QPointer>
#include <QSize>
#include <QStyle>
#include <QVector>
#include <QWidget>

class ListView;
class QToolButton;

// The buttons beside a list that follow its selected row: they keep their column and move down
// to the row, the first at the row's top plus `desdeTwips`, each next one `pasoTwips` below the
// one before, all kept inside this widget's height. Without a selected row they sit at the top.
class BotonesRenglon : public QWidget {
    Q_OBJECT
public:
    BotonesRenglon(ListView* lista, double desdeTwips, double pasoTwips, QWidget* parent, QSize boton = QSize(132, 30));

    QToolButton* Agrega(const QString& name, const QString& text, QStyle::StandardPixmap icon, const QString& tip);
    // Moves the buttons to `row` (-1: to the top).
    void Sigue(int row);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QPointer<ListView> lista_;
    double desde_;
    double paso_;
    QSize boton_;
    // The buttons ride on one widget: a line added moves one widget, not each button.
    QWidget* grupo_;
    int pasoPx_ = -1;
    QVector<QToolButton*> botones_;
};
