#pragma once

#include "kit/ColumnTable.h"
#include "kit/ListView.h"

// A list of choices that opens under its box while the user picks one (a warehouse, a section):
// hidden until shown with its rows; a click, a double click or Enter on a row picks it and hides
// the list again.
class ListaEleccion : public ListView {
    Q_OBJECT
public:
    ListaEleccion(QWidget* parent, const QString& name, const Columnas& columnas, int alturaMaxima);

    // Shows these rows with the first selected, and takes the focus.
    void Muestra(QVector<QStringList> filas);

signals:
    // The row picked, the list already hidden.
    void Eligio(int row);
};
