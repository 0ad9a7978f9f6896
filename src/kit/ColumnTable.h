#pragma once

#include <QString>
#include <QVector>

class ListView;

// One column of a list view as a screen declares it: header, width in twips (0 hides it, below 0
// keeps the width it has) and alignment.
struct Columna {
    QString titulo;
    double twips = -1;
    Qt::Alignment alineacion = Qt::AlignLeft;
};
using Columnas = QVector<Columna>;

// Adds the columns to an empty list.
void CreaColumnas(ListView& lista, const Columnas& columnas);
// Sets width and alignment of the list's columns by position (headers as they are): for a list
// whose columns came from a result, or to restore the declared widths.
void AjustaColumnas(ListView& lista, const Columnas& columnas);
