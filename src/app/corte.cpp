#include "app/corte.h"

#include "common/Numbers.h"
#include "print/PrintMarkup.h"
#include "print/PrintSurface.h"

ListaTurno ArmaListaTurno(const QVector<MovimientoTurno>& movimientos)
{
    ListaTurno out;
    if (movimientos.isEmpty())
        return out;
    out.primerTicket = movimientos.first().ticket;
    out.ultimoTicket = movimientos.last().ticket;
    for (int i = 0; i < movimientos.size(); ++i) {
        const MovimientoTurno& m = movimientos[i];
        if (i == 0 || m.ticket != movimientos[i - 1].ticket)
            out.rows.append({m.fecha, FormatPlain(m.ticket), QString(), QString()});
        QStringList& row = out.rows.last();
        if (m.cuenta == QLatin1String("ARTICULOS")) {
            row[2] = FormatMoney(m.cargo);
        } else if (m.cuenta == QLatin1String("EFECTIVO")) {
            row[2] = FormatMoney(m.abono);
            row[3] = m.concepto;
            out.efectivo = RoundToCents(out.efectivo + m.abono);
            ++out.numEfectivo;
        } else if (m.cuenta == QLatin1String("TARJETA")) {
            row[2] = FormatMoney(m.abono);
            row[3] = m.concepto;
            out.tarjeta = RoundToCents(out.tarjeta + m.abono);
            ++out.numTarjeta;
        }
    }
    const QString raya = QStringLiteral("----------");
    out.rows.append({QString(), QString(), raya, QString()});
    out.rows.append({QString(), QStringLiteral("EFE$"), FormatMoney(out.efectivo), QString::number(out.numEfectivo)});
    out.rows.append({QString(), QStringLiteral("TAR$"), FormatMoney(out.tarjeta), QString::number(out.numTarjeta)});
    out.rows.append({QString(), QString(), raya, QString()});
    out.rows.append({QString(), QStringLiteral("TOT$"), FormatMoney(RoundToCents(out.efectivo + out.tarjeta)),
                     QString::number(out.numEfectivo + out.numTarjeta)});
    return out;
}

namespace {

const QString kIguales = QString(39, QLatin1Char('='));

QString Celda(const QStringList& row, int column)
{
    return row.value(column);
}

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

    if (!c.listado) {
        s.NewLine();
        s.PrintLine(kIguales);
        s.NewLine();
        s.PrintText(QStringLiteral(" Total EFECTIVO : $") + FormatMoney(c.efectivo));
        s.NewLine();
        s.PrintText(QStringLiteral(" Total TARJETA : $") + FormatMoney(c.tarjeta));
        s.NewLine();
        s.PrintText(QStringLiteral(" Total INGRESO : $") + FormatMoney(RoundToCents(c.efectivo + c.tarjeta)));
        s.NewLine();
    } else {
        s.PrintLine(kIguales);
        s.PrintText(c.encabezadoTicket);
        s.SetCurrentX(12);
        s.PrintText(c.encabezadoAbono);
        s.NewLine();
        s.PrintLine(kIguales);
        // A list that was never loaded has no summary rows either.
        const int total = int(c.renglones.size());
        const int tickets = qMax(0, total - kRenglonesResumen);
        for (int i = 0; i < tickets; ++i) {
            s.PrintText(RightAlignText(10, Celda(c.renglones[i], 1)));
            s.SetCurrentX(12);
            s.PrintText(RightAlignText(12, Celda(c.renglones[i], 2)));
            s.NewLine();
        }
        for (int i = tickets; i < total; ++i) {
            s.PrintText(Celda(c.renglones[i], 1));
            s.SetCurrentX(12);
            s.PrintText(Celda(c.renglones[i], 2));
            s.NewLine();
        }
    }

    s.NewLine();
    s.PrintLine(kIguales);
    s.NewLine();
    s.PrintLine(QStringLiteral(" Ticket inicial : ") + FormatPlain(c.primerTicket));
    s.PrintLine(QStringLiteral(" Ticket final : ") + FormatPlain(c.ultimoTicket));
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
    s.EndDoc();
}
