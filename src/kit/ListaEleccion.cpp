/*
 * A ListView that starts hidden and shows rows on demand with the first selected. Clicks and
 * activations share one handler that ignores rows outside the list.
 */
#include "kit/ListaEleccion.h"

#include "kit/WidgetKit.h"

ListaEleccion::ListaEleccion(QWidget* parent, const QString& name, const Columnas& columnas, int alturaMaxima)
    : ListView(parent)
{
    setObjectName(name);
    Kit::SetRole(this, "encontrados");
    SetGridLines(true);
    setMaximumHeight(alturaMaxima);
    CreaColumnas(*this, columnas);
    hide();
    const auto elige = [this](int row) {
        if (row < 0 || row >= RowCount())
            return;
        // Hidden before the signal, so a receiver that shows the list again is not undone.
        hide();
        emit Eligio(row);
    };
    connect(this, &ListView::RowClicked, this, elige);
    connect(this, &ListView::RowActivated, this, elige);
}

void ListaEleccion::Muestra(QVector<QStringList> filas)
{
    SetRows(std::move(filas));
    show();
    setFocus();
    if (RowCount() > 0)
        SelectRow(0);
}
