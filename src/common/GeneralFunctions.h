#pragma once

#include <QString>

struct AppGlobals;
class DbResultSet;
class ListView;

// Inserts one audit-log row for the logged-in user.
void WriteAuditLog(AppGlobals& g, const QString& movimiento);

// "( CIENTO QUINCE PESOS 25/100 M.N. )". Rounds the caller's amount to the cent (half to even)
// and writes it back; a negative amount becomes 0 and gives "".
QString AmountInWords(double& amount);

// Fills the list from a result: one column per result column (headed by its name), one row per
// result row, nulls as "". Never fails towards the caller. The result stays open.
void LoadListView(ListView& list, DbResultSet& rs);

// Sizes every column; -2 fits each column to its header and contents.
void Ajustar_Ancho_Columna(ListView& El_ListView, int Modo_De_Ajuste);

// Repairs a text whose UTF-8 bytes were read as Windows-1252 characters ("Ã±" -> "ñ").
QString FixUtf8Text(const QString& text);
