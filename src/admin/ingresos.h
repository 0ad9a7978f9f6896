#pragma once

#include "base/Centavos.h"
#include "export/SpreadsheetExport.h"
#include "kit/ColumnTable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <vector>

// The accounts the report has columns for; any other account is in no column and no total.
enum class CuentaIngreso { Articulos, Efectivo, Tarjeta, Otra };
// Exact and case-sensitive: "ARTICULOS", "EFECTIVO", "TARJETA".
CuentaIngreso CuentaDeTexto(const QString& cuenta);

// One line of the report: a ticket, or the totals line that closes a block.
struct RenglonIngresos {
    bool total = false;
    QDateTime fecha; // of the ticket's first account line in the range
    qint64 ticket = 0;
    QString usuario;             // "" when the ticket has no row in ticket
    std::optional<qint64> turno; // none when the ticket has no row in ticket
    // The last line of each account of the ticket (none: the ticket has none); on the totals
    // line, the sums of the block.
    std::optional<Centavos> articulos;
    std::optional<Centavos> efectivo;
    std::optional<Centavos> tarjeta;
};

// The list's columns: FECHA, TICKET, USUARIO, TURNO, ARTICULOS, TOTINGRESOS, EFECTIVO, TARJETAS;
// and the texts of a line in them.
const Columnas& ColumnasIngresos();
QStringList TextosDelRenglon(const RenglonIngresos& r);
// The same line for the spreadsheet: the date as a date-time, ticket and shift as numbers, the
// amounts as money; empty where the list is empty.
std::vector<SpreadsheetCell> CeldasDelRenglon(const RenglonIngresos& r);

// "13-diciembre-2026": day, full Spanish month name, year.
QString FechaLarga(const QDate& d);

// Builds one block of the report from the account lines in ticket order: a line per ticket and,
// when there was any, the totals line.
class BloqueIngresos {
public:
    // True when the next account line belongs to a ticket without a line yet.
    bool EsNuevoTicket(qint64 ticket) const { return lineas_.isEmpty() || lineas_.last().ticket != ticket; }
    void EmpiezaTicket(qint64 ticket, const QDateTime& fecha, const QString& usuario, std::optional<qint64> turno);
    // One account line of the current ticket.
    void Suma(CuentaIngreso cuenta, Centavos importe);
    // The lines and the totals line; nothing at all for a range without account lines.
    QVector<RenglonIngresos> Termina();

    void Reserva(int tickets) { lineas_.reserve(tickets + 1); }

private:
    QVector<RenglonIngresos> lineas_;
    Centavos articulos_ = 0;
    Centavos efectivo_ = 0;
    Centavos tarjeta_ = 0;
};
