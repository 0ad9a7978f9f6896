/*
 * Turns a shift's movement rows into one row per ticket with cash and card totals, and prints the
 * cash-up report from those figures. ArmaListaTurno fills the ListaTurno that Renglones and
 * ImprimeCorte only read. ImprimeCorte prints either the shift close, with totals only, or the
 * ticket-by-ticket list, and both share the same heading and footer.
 */
#include "app/corte.h"

#include "base/Numbers.h"
#include "print/PrintMarkup.h"
#include "print/PrintSurface.h"

ListaTurno ArmaListaTurno(const QVector<MovimientoTurno>& movimientos)
{
    ListaTurno out;
    if (movimientos.isEmpty())
        return out;
    // First and last ticket come from the first and last rows, which holds only because the rows
    // arrive in ticket order.
    out.primerTicket = movimientos.first().ticket;
    out.ultimoTicket = movimientos.last().ticket;
    for (int i = 0; i < movimientos.size(); ++i) {
        const MovimientoTurno& m = movimientos[i];
        // A new ticket row starts whenever the ticket number changes, so rows of one ticket must
        // be next to each other or the ticket shows twice.
        if (i == 0 || m.ticket != movimientos[i - 1].ticket)
            out.tickets.append({m.fecha, m.ticket, std::nullopt, QString(), m.folio});
        TicketTurno& t = out.tickets.last();
        // Later rows overwrite the amount: with accounts sorted, ARTICULOS (charge 50) comes
        // before EFECTIVO (payment 50), so the payment and its concept are what the row keeps; any
        // other account leaves the row as it is.
        if (m.cuenta == QLatin1String("ARTICULOS")) {
            t.importe = m.cargo;
        } else if (m.cuenta == QLatin1String("EFECTIVO")) {
            t.importe = m.abono;
            t.concepto = m.concepto;
            // Rounded after every addition so the total stays in whole cents, e.g. 0.10 + 0.20
            // gives 0.30 and not 0.30000000000000004.
            out.efectivo = RoundToCents(out.efectivo + m.abono);
            ++out.numEfectivo;
        } else if (m.cuenta == QLatin1String("TARJETA")) {
            t.importe = m.abono;
            t.concepto = m.concepto;
            out.tarjeta = RoundToCents(out.tarjeta + m.abono);
            ++out.numTarjeta;
        }
    }
    return out;
}

QVector<QStringList> ListaTurno::Renglones() const
{
    QVector<QStringList> rows;
    // A ticket with neither charge nor payment shows an empty amount cell.
    for (const TicketTurno& t : tickets)
        rows.append({t.fecha, FormatPlain(t.ticket), t.importe ? FormatMoney(*t.importe) : QString(), t.concepto});
    // An empty shift gets no summary rows at all.
    if (tickets.isEmpty())
        return rows;
    const QString raya = QStringLiteral("----------");
    rows.append({QString(), QString(), raya, QString()});
    // The fourth column of each summary row holds the number of payments counted.
    rows.append({QString(), QStringLiteral("EFE$"), FormatMoney(efectivo), QString::number(numEfectivo)});
    rows.append({QString(), QStringLiteral("TAR$"), FormatMoney(tarjeta), QString::number(numTarjeta)});
    rows.append({QString(), QString(), raya, QString()});
    rows.append({QString(), QStringLiteral("TOT$"), FormatMoney(RoundToCents(efectivo + tarjeta)),
                 QString::number(numEfectivo + numTarjeta)});
    return rows;
}

namespace {

// Separator rule of 39 equal signs used throughout the report.
const QString kIguales = QString(39, QLatin1Char('='));

void FuenteDelCorte(PrintSurface& s)
{
    s.SetFontName(QStringLiteral("FontA11"));
    s.SetFontSize(8.5);
    s.SetFontBold(false);
}

QString FechaHora(const QDateTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) : QString();
}

} // namespace

void ImprimeCorte(PrintSurface& s, const CorteDeCaja& c)
{
    // Positions count in characters, so SetCurrentX(12) below places text at column 12.
    s.SetScaleMode(ScaleUnit::Characters);
    s.SetCurrentY(0);
    FuenteDelCorte(s);
    s.PrintLine(QStringLiteral("       Zupaco!"));
    s.PrintLine(QStringLiteral("  Tu tienda de conveniencia"));
    s.PrintLine(QStringLiteral("       que te conviene"));
    s.NewLine();
    s.PrintLine(QStringLiteral("Corte de caja del dia"));
    s.PrintLine(c.fechaPrincipal);
    s.NewLine();

    FuenteDelCorte(s);
    s.PrintLine(QStringLiteral("TURNO # ") + FormatPlain(c.turno));
    s.PrintLine(QStringLiteral("USUARIO : ") + c.usuario);
    s.PrintLine(kIguales);
    s.PrintLine(QStringLiteral("Inicio Turno: ") + FechaHora(c.inicio));
    s.PrintLine(QStringLiteral("Fin Turno: ") + FechaHora(c.fin));

    // The shift close prints only the three totals; the total is rounded again so cash plus card
    // stays in cents.
    if (!c.listado) {
        s.NewLine();
        s.PrintLine(kIguales);
        s.NewLine();
        s.PrintText(QStringLiteral(" Total EFECTIVO : $") + FormatMoney(c.lista.efectivo));
        s.NewLine();
        s.PrintText(QStringLiteral(" Total TARJETA : $") + FormatMoney(c.lista.tarjeta));
        s.NewLine();
        s.PrintText(QStringLiteral(" Total INGRESO : $") +
                    FormatMoney(RoundToCents(c.lista.efectivo + c.lista.tarjeta)));
        s.NewLine();
    } else {
        s.PrintLine(kIguales);
        s.PrintText(c.encabezadoTicket);
        s.SetCurrentX(12);
        s.PrintText(c.encabezadoAbono);
        s.NewLine();
        s.PrintLine(kIguales);
        // The tickets right-aligned, then the summary (none for a shift without tickets).
        const QVector<QStringList> rows = c.lista.Renglones();
        const int tickets = int(c.lista.tickets.size());
        for (int i = 0; i < int(rows.size()); ++i) {
            // Only ticket rows are right-aligned (ticket in 10 characters, amount in 12); the
            // summary rows print their labels and figures unpadded. Date and concept are not
            // printed.
            s.PrintText(i < tickets ? RightAlignText(10, rows[i].value(1)) : rows[i].value(1));
            s.SetCurrentX(12);
            s.PrintText(i < tickets ? RightAlignText(12, rows[i].value(2)) : rows[i].value(2));
            s.NewLine();
        }
    }

    s.NewLine();
    s.PrintLine(kIguales);
    s.NewLine();
    // With no tickets both lines print 0, the ListaTurno defaults.
    s.PrintLine(QStringLiteral(" Ticket inicial : ") + FormatPlain(c.lista.primerTicket));
    s.PrintLine(QStringLiteral(" Ticket final : ") + FormatPlain(c.lista.ultimoTicket));
    s.PrintLine(kIguales);
    s.NewLine();
    s.PrintLine(QStringLiteral("Responsable: ____________________"));
    s.NewLine();
    s.NewLine();
    s.PrintLine(QStringLiteral("Turno: ____________________"));
    s.NewLine();
    s.NewLine();
    s.PrintLine(c.fechaHoy + QStringLiteral(" = ") + c.horaHoy);
    s.NewLine();
    s.PrintLine(c.sucursal + QStringLiteral(" - ") + c.negocio);
    // Ends the document; ImprimeCorte must not be called again on the same surface.
    s.EndDoc();
}
