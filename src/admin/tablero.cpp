/*
 * Computes the figures and texts behind the manager's board. It decides whether an hour or day
 * series has sales, takes rounded four-week hourly averages and month totals, ranks best sellers
 * by amount or units, and works out how much of a low-stock article to move from the warehouse and
 * how much to buy. Quantities are converted to whole thousandths before they are subtracted or
 * compared, so floating-point residue cannot leave a spurious remainder. The same order suggestion
 * feeds the on-screen list columns and the "Pedido sugerido" spreadsheet. The remaining functions
 * build the Spanish sentences a tab shows when it has nothing.
 */
#include "admin/tablero.h"

#include "base/Regional.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

bool VentasPorHora::HayVentas() const
{
    // A non-zero hour in either the day or the four earlier weeks counts, so a day with no sales
    // of its own still has sales when the earlier weeks do.
    const auto distinto = [](Centavos c) { return c != 0; };
    return std::any_of(delDia.begin(), delDia.end(), distinto) ||
           std::any_of(cuatroSemanas.begin(), cuatroSemanas.end(), distinto);
}

Centavos VentasPorHora::Promedio(int hora) const
{
    // Half a cent away from zero, as the report rounds.
    const Centavos s = cuatroSemanas[size_t(hora)];
    // Adding 2 before dividing by 4 rounds halves away from zero: a sum of 10 gives 12/4 = 3, 9
    // gives 11/4 = 2, and -10 gives -3. The hour is used as an index unchecked, so it must lie
    // within cuatroSemanas.
    return s >= 0 ? (s + 2) / 4 : -((-s + 2) / 4);
}

std::array<QDate, 4> MismoDiaSemanasAntes(const QDate& dia)
{
    // The same weekday in each of the four previous weeks: for a Wednesday, the four Wednesdays
    // before it.
    return {dia.addDays(-7), dia.addDays(-14), dia.addDays(-21), dia.addDays(-28)};
}

bool VentasPorDia::HayVentas() const
{
    return std::any_of(dias.begin(), dias.end(),
                       [](const VentaDelDia& d) { return d.articulos != 0 || d.efectivo != 0 || d.tarjeta != 0; });
}

VentaDelDia VentasPorDia::Total() const
{
    VentaDelDia t;
    for (const VentaDelDia& d : dias) {
        t.articulos += d.articulos;
        t.efectivo += d.efectivo;
        t.tarjeta += d.tarjeta;
    }
    return t;
}

namespace {

QVector<ArticuloVendido> Ordena(const QVector<ArticuloVendido>& vendidos, int ArticuloVendido::*lugar)
{
    QVector<ArticuloVendido> out;
    // Articles whose rank in the chosen field is zero or less are left out, and the rest are
    // sorted ascending so that rank 1 comes first. std::sort is not stable, so articles with equal
    // ranks may come out in any order.
    for (const ArticuloVendido& a : vendidos)
        if (a.*lugar > 0)
            out.append(a);
    std::sort(out.begin(), out.end(),
              [lugar](const ArticuloVendido& x, const ArticuloVendido& y) { return x.*lugar < y.*lugar; });
    return out;
}

qint64 Milesimas(double cantidad)
{
    // Rounds to the nearest thousandth as an integer: 1.5 becomes 1500.
    return qint64(std::llround(cantidad * 1000.0));
}

} // namespace

QVector<ArticuloVendido> PorImporte(const QVector<ArticuloVendido>& vendidos)
{
    return Ordena(vendidos, &ArticuloVendido::porImporte);
}

QVector<ArticuloVendido> PorUnidades(const QVector<ArticuloVendido>& vendidos)
{
    return Ordena(vendidos, &ArticuloVendido::porUnidades);
}

QString NombreVendido(const ArticuloVendido& a)
{
    // An article with no name is shown by its id: id 42 gives "Articulo 42 (eliminado)".
    return a.articulo.isEmpty() ? QStringLiteral("Articulo %1 (eliminado)").arg(a.id) : a.articulo;
}

PedidoSugerido SugierePedido(const ExistenciaBaja& e)
{
    // Worked example: minimo 10, existencia 3.5 and bodega 4 give falta 6500 and traspasa
    // min(6500, 4000) = 4000, so traspasar is 4 and comprar is 2.5. Stock at or above the minimum
    // gives 0 for both, and negative warehouse stock counts as none.
    const qint64 falta = std::max<qint64>(0, Milesimas(e.minimo) - Milesimas(e.existencia));
    const qint64 traspasa = std::min(falta, std::max<qint64>(0, Milesimas(e.bodega)));
    return {double(traspasa) / 1000.0, double(falta - traspasa) / 1000.0};
}

QString TextoExistencia(double cantidad)
{
    // The fixed three decimals always include a point, so the trimming loop stops there and never
    // eats integer zeros: "2.500" becomes "2.5", and "10.000" becomes "10." and then "10".
    QString t = QString::number(double(Milesimas(cantidad)) / 1000.0, 'f', 3);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

const Columnas& ColumnasExistenciaBaja()
{
    static const Columnas columnas = {{QStringLiteral("CODIGO"), 1700},
                                      {QStringLiteral("ARTICULO"), 4600},
                                      {QStringLiteral("TIENDA"), 1100, Qt::AlignRight},
                                      {QStringLiteral("MINIMO"), 1100, Qt::AlignRight},
                                      {QStringLiteral("BODEGA"), 1100, Qt::AlignRight},
                                      {QStringLiteral("TRASPASAR"), 1300, Qt::AlignRight},
                                      {QStringLiteral("COMPRAR"), 1200, Qt::AlignRight}};
    return columnas;
}

QStringList TextosExistenciaBaja(const ExistenciaBaja& e)
{
    const PedidoSugerido p = SugierePedido(e);
    // TIENDA shows the store stock (existencia), in the same order as ColumnasExistenciaBaja.
    return {e.codigo,
            e.articulo,
            TextoExistencia(e.existencia),
            TextoExistencia(e.minimo),
            TextoExistencia(e.bodega),
            TextoExistencia(p.traspasar),
            TextoExistencia(p.comprar)};
}

Spreadsheet HojaPedidoSugerido(const QVector<ExistenciaBaja>& bajas, const QString& negocio, const QString& sucursal,
                               const QDate& hoy)
{
    Spreadsheet hoja;
    hoja.what = QStringLiteral("Pedido sugerido");
    hoja.titles[0] = Spreadsheet::ProgramTitle();
    hoja.titles[1] = QStringLiteral("PEDIDO SUGERIDO DE ") + negocio + QStringLiteral(" - ") + sucursal;
    hoja.titles[2] = QStringLiteral("EXISTENCIA BAJA AL ") +
                     QLocale(QLocale::Spanish, QLocale::Mexico).toString(hoy, QStringLiteral("dd-MMMM-yyyy"));
    hoja.headers = {QStringLiteral("CODIGO"), QStringLiteral("ARTICULO"), QStringLiteral("EXISTENCIA"),
                    QStringLiteral("MINIMO"), QStringLiteral("BODEGA"),   QStringLiteral("TRASPASAR DE BODEGA"),
                    QStringLiteral("COMPRAR")};
    // Unlike the list, which trims trailing zeros, the spreadsheet keeps every quantity at three
    // decimals.
    const QString cantidad = QStringLiteral("0.000");
    hoja.rows.reserve(size_t(bajas.size()));
    for (const ExistenciaBaja& e : bajas) {
        const PedidoSugerido p = SugierePedido(e);
        hoja.rows.push_back({SpreadsheetCell::Text(e.codigo), SpreadsheetCell::Text(e.articulo),
                             SpreadsheetCell::Number(e.existencia, cantidad),
                             SpreadsheetCell::Number(e.minimo, cantidad), SpreadsheetCell::Number(e.bodega, cantidad),
                             SpreadsheetCell::Number(p.traspasar, cantidad),
                             SpreadsheetCell::Number(p.comprar, cantidad)});
    }
    return hoja;
}

QString MesLargo(const QDate& primero)
{
    return QLocale(QLocale::Spanish, QLocale::Mexico).toString(primero, QStringLiteral("MMMM 'de' yyyy"));
}

QString SinVentasDelDia(const QDate& dia)
{
    return QStringLiteral("No hubo ventas el %1 ni el mismo día de las cuatro semanas anteriores.")
        .arg(Regional::FechaCorta(dia));
}

QString SinVentasDelMes(const QDate& primero)
{
    return QStringLiteral("No hubo ventas en %1.").arg(MesLargo(primero));
}

QString SinVentasDelRango(const QDate& desde, const QDate& hasta)
{
    // A one-day range reads as a single date instead of "del X al X".
    if (desde == hasta)
        return QStringLiteral("No hubo ventas el %1.").arg(Regional::FechaCorta(desde));
    return QStringLiteral("No hubo ventas del %1 al %2.").arg(Regional::FechaCorta(desde), Regional::FechaCorta(hasta));
}

QString SinExistenciaBaja()
{
    return QStringLiteral("Ningún articulo está por debajo de su existencia mínima en tienda.");
}
