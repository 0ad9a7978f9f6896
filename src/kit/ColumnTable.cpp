/*
 * Lays a declared Columnas list onto a ListView, either adding the columns or re-applying widths
 * and alignments by position.
 */
#include "kit/ColumnTable.h"

#include "kit/ListView.h"

void CreaColumnas(ListView& lista, const Columnas& columnas)
{
    for (const Columna& c : columnas)
        lista.AddColumn(c.titulo, c.twips, c.alineacion);
}

void AjustaColumnas(ListView& lista, const Columnas& columnas)
{
    // Only positions that both sides have are touched.
    const int n = qMin(int(columnas.size()), lista.ColumnCount());
    for (int i = 0; i < n; ++i) {
        if (columnas[i].twips >= 0)
            lista.SetColumnWidthTwips(i, columnas[i].twips);
        lista.SetColumnAlignment(i, columnas[i].alineacion);
    }
}
