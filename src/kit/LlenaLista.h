#pragma once

class DbResultSet;
class ListView;

// Fills the list from a result: one column per result column (headed by its name), one row per
// result row, nulls as "". Never fails towards the caller. The result stays open.
void LoadListView(ListView& list, DbResultSet& rs);

// Sizes every column; -2 fits each column to its header and contents.
void Ajustar_Ancho_Columna(ListView& El_ListView, int Modo_De_Ajuste);
