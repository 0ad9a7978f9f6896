/*
 * Turns the account lines of tickets into the lines of the income report and renders each line for
 * the on-screen list and for a spreadsheet. A BloqueIngresos is fed in ticket order. EsNuevoTicket
 * tells the caller when to call EmpiezaTicket, and Suma then puts each amount on the current
 * ticket's line and adds it to the block's running sums. Termina appends the totals line and
 * empties the block for the next one. TextosDelRenglon and CeldasDelRenglon lay each line out in
 * the eight columns of ColumnasIngresos and leave a cell blank where its value is absent.
 */
#include "admin/ingresos.h"

#include "base/Regional.h"

#include <QLocale>
#include <utility>

// Any other text, including a lowercase or padded name, becomes Otra.
CuentaIngreso CuentaDeTexto(const QString& cuenta)
{
    if (cuenta == QLatin1String("ARTICULOS"))
        return CuentaIngreso::Articulos;
    if (cuenta == QLatin1String("EFECTIVO"))
        return CuentaIngreso::Efectivo;
    if (cuenta == QLatin1String("TARJETA"))
        return CuentaIngreso::Tarjeta;
    return CuentaIngreso::Otra;
}

namespace {

// In the machine's regional formats, as the shift list shows its tickets.
QString FechaHora(const QDateTime& f)
{
    // The totals line never sets fecha, so its invalid date-time shows as an empty cell.
    return f.isValid() ? Regional::FechaHora(f) : QString();
}

QString Texto(const std::optional<Centavos>& c)
{
    return c ? FormatoCentavos(*c) : QString();
}

SpreadsheetCell Celda(const std::optional<Centavos>& c)
{
    // Cents become currency units for the spreadsheet: 12345 becomes 123.45.
    return c ? SpreadsheetCell::Money(double(*c) / 100.0) : SpreadsheetCell();
}

} // namespace

const Columnas& ColumnasIngresos()
{
    static const Columnas columnas = {{QStringLiteral("FECHA"), 2000},
                                      {QStringLiteral("TICKET"), 1000, Qt::AlignRight},
                                      {QStringLiteral("USUARIO"), 1440},
                                      {QStringLiteral("TURNO"), 1440},
                                      {QStringLiteral("ARTICULOS"), 1500, Qt::AlignRight},
                                      {QStringLiteral("TOTINGRESOS"), 1440, Qt::AlignRight},
                                      {QStringLiteral("EFECTIVO"), 1440, Qt::AlignRight},
                                      {QStringLiteral("TARJETAS"), 1440}};
    return columnas;
}

QStringList TextosDelRenglon(const RenglonIngresos& r)
{
    // The totals line has no date, user or shift, and "TOT$" sits in the ticket column.
    if (r.total)
        return {QString(),          QStringLiteral("TOT$"), QString(),         QString(),
                Texto(r.articulos), Texto(r.articulos),     Texto(r.efectivo), Texto(r.tarjeta)};
    return {FechaHora(r.fecha), QString::number(r.ticket),
            r.usuario,          r.turno ? QString::number(*r.turno) : QString(),
            Texto(r.articulos), Texto(r.articulos),
            Texto(r.efectivo),  Texto(r.tarjeta)};
}

std::vector<SpreadsheetCell> CeldasDelRenglon(const RenglonIngresos& r)
{
    using C = SpreadsheetCell;
    if (r.total)
        return {C(),
                C::Text(QStringLiteral("TOT$")),
                C(),
                C(),
                Celda(r.articulos),
                Celda(r.articulos),
                Celda(r.efectivo),
                Celda(r.tarjeta)};
    // A cell is empty under the same conditions as the list's text, so the list and the
    // spreadsheet agree cell for cell.
    return {r.fecha.isValid() ? C::DateTime(r.fecha) : C(),
            C::Number(double(r.ticket)),
            r.usuario.isEmpty() ? C() : C::Text(r.usuario),
            r.turno ? C::Number(double(*r.turno)) : C(),
            Celda(r.articulos),
            Celda(r.articulos),
            Celda(r.efectivo),
            Celda(r.tarjeta)};
}

QString FechaLarga(const QDate& d)
{
    return QLocale(QLocale::Spanish, QLocale::Mexico).toString(d, QStringLiteral("dd-MMMM-yyyy"));
}

void BloqueIngresos::EmpiezaTicket(qint64 ticket, const QDateTime& fecha, const QString& usuario,
                                   std::optional<qint64> turno)
{
    RenglonIngresos r;
    r.fecha = fecha;
    r.ticket = ticket;
    r.usuario = usuario;
    r.turno = turno;
    lineas_.append(std::move(r));
}

void BloqueIngresos::Suma(CuentaIngreso cuenta, Centavos importe)
{
    // An account line that arrives before any EmpiezaTicket has no line to go on, so it is dropped
    // and the sums are left untouched.
    if (lineas_.isEmpty())
        return;
    RenglonIngresos& r = lineas_.last();
    switch (cuenta) {
    case CuentaIngreso::Articulos:
        r.articulos = importe;
        articulos_ += importe;
        break;
    case CuentaIngreso::Efectivo:
        r.efectivo = importe;
        efectivo_ += importe;
        break;
    case CuentaIngreso::Tarjeta:
        r.tarjeta = importe;
        tarjeta_ += importe;
        break;
    // Other accounts change neither the line nor the sums.
    case CuentaIngreso::Otra:
        break;
    }
}

QVector<RenglonIngresos> BloqueIngresos::Termina()
{
    if (!lineas_.isEmpty()) {
        RenglonIngresos t;
        t.total = true;
        t.articulos = articulos_;
        t.efectivo = efectivo_;
        t.tarjeta = tarjeta_;
        lineas_.append(std::move(t));
    }
    // Zeroing the sums and swapping out the lines leave the object as if newly built, ready for
    // the next block.
    articulos_ = efectivo_ = tarjeta_ = 0;
    return std::exchange(lineas_, {});
}
