/*
 * Exposes a RenglonesExistencia as a flat three-column Qt table. Carga swaps in a whole listing
 * between beginResetModel and endResetModel, and data builds each cell's text from the stored row
 * only when a view asks for it. Headers and cells use the same alignment rule, so the stock column
 * lines up right in both.
 */
#include "inventory/ExistenciasModel.h"

namespace {
// Column order must match Encabezados; Columnas is the count that columnCount reports.
enum Col { ColId, ColArticulo, ColExistencias, Columnas };
}

ExistenciasModel::ExistenciasModel(QObject* parent) : QAbstractTableModel(parent) {}

QStringList ExistenciasModel::Encabezados()
{
    return {QStringLiteral("id_articulo"), QStringLiteral("Articulo"), QStringLiteral("Existencias")};
}

void ExistenciasModel::Carga(RenglonesExistencia renglones)
{
    beginResetModel();
    renglones_ = std::move(renglones);
    endResetModel();
}

int ExistenciasModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(renglones_.Cuantos());
}

int ExistenciasModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columnas;
}

QVariant ExistenciasModel::data(const QModelIndex& index, int role) const
{
    // Rows past Cuantos answer an empty value instead of reading past the end of the row buffers.
    if (!index.isValid() || index.row() >= renglones_.Cuantos())
        return {};
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ColId:
            return QString::number(renglones_.IdArticulo(index.row()));
        case ColArticulo:
            return renglones_.Articulo(index.row());
        case ColExistencias:
            return renglones_.ExistenciaTexto(index.row());
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((index.column() == ColExistencias ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    return {};
}

QVariant ExistenciasModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header has texts; a section outside 0..2 gives none.
    if (orientation != Qt::Horizontal || section < 0 || section >= Columnas)
        return {};
    if (role == Qt::DisplayRole)
        return Encabezados().at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((section == ColExistencias ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}
