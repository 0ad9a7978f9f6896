#pragma once

#include "inventory/RenglonesExistencia.h"

#include <QAbstractTableModel>
#include <QStringList>

// The stock listing's rows behind its list view: id, article, stock. The texts of a row are made
// only when the view paints it, so a whole catalogue costs the rows and nothing more.
class ExistenciasModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ExistenciasModel(QObject* parent = nullptr);

    void Carga(RenglonesExistencia renglones);
    const RenglonesExistencia& Renglones() const { return renglones_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QStringList Encabezados();

private:
    RenglonesExistencia renglones_;
};
