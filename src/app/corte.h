#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class PrintSurface;

// One charge or payment row of a ticket of the shift, as the shift-list query returns it.
struct MovimientoTurno {
    QString fecha; // the ticket's date as the list shows it
    double ticket = 0;
    QString cuenta;   // "ARTICULOS", "EFECTIVO", "TARJETA", ...
    QString concepto; // "" when null
    double cargo = 0;
    double abono = 0;
    QString folio{}; // the till's number of a ticket sold without the server, else ""
};

// One ticket of the shift list: its amount is its last payment, or its charge without one (none
// when the ticket has neither).
struct TicketTurno {
    QString fecha;
    double ticket = 0;
    std::optional<double> importe;
    QString concepto;
    QString folio{};
};

// The shift list: one row per ticket and the shift's figures.
struct ListaTurno {
    QVector<TicketTurno> tickets;
    double primerTicket = 0;
    double ultimoTicket = 0;
    double efectivo = 0;
    double tarjeta = 0;
    int numEfectivo = 0;
    int numTarjeta = 0;

    // The list as shown: date, ticket, amount, concept per ticket, then the five summary rows
    // (cash, card and their total, with counts) when there was a ticket.
    QVector<QStringList> Renglones() const;
};

// Movements in ticket order and, within a ticket, in account order. A ticket's amount column
// ends with its last payment, or its charge when it has none; every payment counts in the totals.
ListaTurno ArmaListaTurno(const QVector<MovimientoTurno>& movimientos);

// Everything the cash-up report prints.
struct CorteDeCaja {
    bool listado = false;   // true: the list ticket by ticket ("IMPRIMIR"); false: the shift close
    QString fechaPrincipal; // the date shown on the front screen
    double turno = 0;
    QString usuario;
    QDateTime inicio;
    QDateTime fin;
    QString encabezadoTicket = QStringLiteral("TICKET");
    QString encabezadoAbono = QStringLiteral("ABONO");
    ListaTurno lista; // the shift's tickets and figures as computed
    QString fechaHoy;
    QString horaHoy;
    QString sucursal;
    QString negocio;
};

// Lays the report out on the surface and ends the document. May raise PrintError.
void ImprimeCorte(PrintSurface& surface, const CorteDeCaja& corte);
