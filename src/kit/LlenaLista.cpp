/*
 * Fills a ListView from a DbResultSet and sizes its columns by a mode number. LoadListView wraps
 * each step in its own try, so a failure skips only that step; rows are gathered in a vector and
 * handed over in one SetRows call.
 */
#include "kit/LlenaLista.h"

#include "db/DbResultSet.h"
#include "kit/ListView.h"

void LoadListView(ListView& list, DbResultSet& rs)
{
    try {
        list.SetGridLines(true);
    } catch (...) {
    }
    try {
        list.Clear();
    } catch (...) {
    }
    // If FieldCount throws, columns stays 0 and each row read is an empty list.
    int columns = 0;
    try {
        columns = rs.FieldCount();
        for (int c = 0; c < columns; ++c)
            list.AddColumn(rs.FieldName(c));
    } catch (...) {
    }
    try {
        list.ReserveRows(rs.RecordCount());
    } catch (...) {
    }
    QVector<QStringList> rows;
    try {
        rows.reserve(rs.RecordCount());
        while (!rs.Eof()) {
            QStringList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(rs.Fields(c).ToString());
            rows.append(std::move(row));
            rs.MoveNext();
        }
    } catch (...) {
        // The rows read so far stay in the list.
    }
    try {
        list.SetRows(std::move(rows));
    } catch (...) {
    }
}

void Ajustar_Ancho_Columna(ListView& El_ListView, int Modo_De_Ajuste)
{
    // -2 fits to header and contents, -1 to contents alone.
    if (Modo_De_Ajuste == -2) {
        El_ListView.AutoSizeColumns();
    } else if (Modo_De_Ajuste == -1) {
        El_ListView.AutoSizeColumns(false);
    } else {
        // Any other mode is a pixel width given to every column: 100 sets each to
        // PixelsToTwips(100) at this list's DPI.
        for (int c = 0; c < El_ListView.ColumnCount(); ++c)
            El_ListView.SetColumnWidthTwips(c, ListView::PixelsToTwips(Modo_De_Ajuste, &El_ListView));
    }
}
