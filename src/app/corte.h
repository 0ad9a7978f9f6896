#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class PrintSurface;

// One charge or payment row of a ticket of the shift, as the shift-list query returns it.
struct MovimientoTurno {
    QString fecha; // the ticket's date as the list shows it
    double ticket = 0;
    QString cuenta;   // "ARTICULOS", "EFECTIVO", "TARJETA", ...
    QString concepto; // "" when null
    double cargo = 0;
    double abono = 0;
};

// The shift list: one row per ticket (date, ticket, amount, concept), then five summary rows
// (only when there was a ticket), and the shift's figures.
struct ListaTurno {
    QVector<QStringList> rows; // each: text, sub-item 1, 2, 3
    double primerTicket = 0;
    double ultimoTicket = 0;
    double efectivo = 0;
    double tarjeta = 0;
    int numEfectivo = 0;
    int numTarjeta = 0;
};

// Movements in ticket order and, within a ticket, in account order. A ticket's amount column
// ends with its last payment, or its charge when it has none; every payment counts in the totals.
ListaTurno ArmaListaTurno(const QVector<MovimientoTurno>& movimientos);

// The number of summary rows that close a loaded shift list.
inline constexpr int kRenglonesResumen = 5;

// Everything the cash-up report prints.
struct CorteDeCaja {
    bool listado = false;   // true: the list ticket by ticket ("IMPRIMIR"); false: the shift close
    QString fechaPrincipal; // the date shown on the front screen
    double turno = 0;
    QString usuario;
    QDateTime inicio;
    QDateTime fin;
    double efectivo = 0;
    double tarjeta = 0;
    QString encabezadoTicket = QStringLiteral("TICKET");
    QString encabezadoAbono = QStringLiteral("ABONO");
    QVector<QStringList> renglones; // the list's rows as shown (text, sub-items)
    double primerTicket = 0;
    double ultimoTicket = 0;
    QString fechaHoy;
    QString horaHoy;
    QString sucursal;
    QString negocio;
};

// Lays the report out on the surface and ends the document. May raise PrintError.
void ImprimeCorte(PrintSurface& surface, const CorteDeCaja& corte);
