#pragma once

#include "admin/tablero.h"

#include <QString>

class QChart;
class PrintSurface;
class QWidget;

// The charts of the manager's board, built from its figures (amounts in pesos on the value axis).
// Each returns a new chart the caller owns (a chart view takes it over).
namespace GraficasTablero {

// Bars of the day's hours beside a line of the four weeks' average.
QChart* VentasPorHora(const ::VentasPorHora& v);
// Cash and card stacked for every day of the month; the month's total in the title.
QChart* VentasPorDia(const ::VentasPorDia& v);
// Another day or month in a chart made by the function above, without building it anew (the
// chart's drawing is most of what showing a day costs); false when `chart` is not such a chart
// (or has another number of days), and nothing changed.
bool ActualizaVentasPorHora(QChart* chart, const ::VentasPorHora& v);
bool ActualizaVentasPorDia(QChart* chart, const ::VentasPorDia& v);
// The first articles of one ordering, first at the top.
QChart* MasVendidos(const QVector<ArticuloVendido>& ordenados, bool porUnidades, const QDate& desde,
                    const QDate& hasta);
QChart* VentasPorSeccion(const QVector<VentaSeccion>& secciones, const QDate& desde, const QDate& hasta);

// The month's title: "Ventas de diciembre de 2026 — Total $ 1,234.50 (efectivo …, tarjeta …)".
QString TituloDelMes(const ::VentasPorDia& v);
// "Ventas del rango del 01/12/2026 al 13/12/2026".
QString Rango(const QDate& desde, const QDate& hasta);

// Prints a picture of `grafica` (a chart view, or any widget) under the board's heading: the
// business, branch and `titulo`, scaled to the paper's width.
void ImprimeGrafica(PrintSurface& s, const QString& negocio, const QString& sucursal, const QString& titulo,
                    const QString& fechaHora, QWidget* grafica);

} // namespace GraficasTablero
