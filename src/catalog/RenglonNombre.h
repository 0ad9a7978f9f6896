#pragma once

#include <QStringList>
#include <QVector>

// A row of the short catalogues (sections, warehouses): its id and its name.
struct RenglonNombre {
    qint64 id = 0;
    QString nombre;
};

// The list's cells of such rows: the id and the name.
inline QVector<QStringList> CeldasDeNombres(const QVector<RenglonNombre>& renglones)
{
    QVector<QStringList> cells;
    cells.reserve(renglones.size());
    for (const RenglonNombre& r : renglones)
        cells.append({QString::number(r.id), r.nombre});
    return cells;
}
