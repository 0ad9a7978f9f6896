#pragma once

#include <QHeaderView>
#include <QSize>
#include <QVector>

// The column header of ListView. It measures its texts only when they change: the table asks
// for its size each time a row is added, and measuring the texts every time made a scan cost
// twice its query.
class ListHeader : public QHeaderView {
public:
    explicit ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    QSize sizeHint() const override;
    // The texts changed: measured again when next asked.
    void Invalidate();
    // Sections fitted to their contents measured again, the others as they are.
    void Ajusta() { resizeSections(); }

protected:
    void changeEvent(QEvent* e) override;
    // Columns fitted to their contents ask for their header's size at every row added.
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QSize MedidaCompartida(int logicalIndex) const;

    mutable QSize cache_;
    mutable QVector<QSize> sections_;
};
