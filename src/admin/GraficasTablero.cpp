/*
 * Builds the Qt charts of the manager's board and prints one of them. The hourly chart compares a
 * day's sales with the four-week average, the daily chart stacks cash and card for each day of a
 * month, and the horizontal charts rank the best sellers and the sections. The hourly and daily
 * builders tag the chart with the `kTipo` property, create zeroed series and then call their
 * Actualiza function to fill them. That function checks the tag and the shape and returns false
 * before touching anything if either differs. Amounts arrive as `Centavos` and are drawn as pesos.
 */
#include "admin/GraficasTablero.h"

#include "base/Regional.h"
#include "print/PrintSurface.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QWidget>
#include <algorithm>

namespace GraficasTablero {

namespace {

// Centavos become pesos as a double for the chart values, e.g. 12345 becomes 123.45.
double Pesos(Centavos c)
{
    return double(c) / 100.0;
}

QString Dinero(Centavos c)
{
    return QStringLiteral("$ ") + FormatoCentavos(c);
}

// Every chart here starts from these settings: no animation or drop shadow, the legend below,
// 4-pixel margins.
QChart* Nueva(const QString& titulo)
{
    auto* chart = new QChart;
    chart->setTitle(titulo);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setDropShadowEnabled(false);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// A value axis from 0 with round steps, the amounts without cents.
QValueAxis* EjeImporte(double maximo, const QString& titulo)
{
    auto* y = new QValueAxis;
    // An all-zero maximum would give an empty range, so it becomes 0 to 1. `applyNiceNumbers` then
    // rounds the ends and ticks, e.g. 987.3 becomes a range ending at 1000.
    y->setRange(0, maximo > 0 ? maximo : 1);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTitleText(titulo);
    return y;
}

} // namespace

QString Rango(const QDate& desde, const QDate& hasta)
{
    // A single day reads "del X"; a range reads "del X al Y".
    if (desde == hasta)
        return QStringLiteral("del %1").arg(Regional::FechaCorta(desde));
    return QStringLiteral("del %1 al %2").arg(Regional::FechaCorta(desde), Regional::FechaCorta(hasta));
}

namespace {

// Which chart a chart view holds, so that showing another day or month only moves its figures.
const char* const kTipo = "tableroTipo";

QValueAxis* EjeVertical(QChart* chart)
{
    // Null when the chart has no vertical axis or its first one is not a value axis.
    return qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
}

// The set's values become `valores` (same count): a new day or month without building anew.
void Reemplaza(QBarSet* set, const QList<double>& valores)
{
    // The set must already hold at least `valores.size()` entries. The hourly set is built with
    // 24, and the daily sets are checked against the month's day count first.
    for (qsizetype i = 0; i < valores.size(); ++i)
        set->replace(int(i), valores[i]);
}

void RangoImporte(QValueAxis* y, double maximo)
{
    y->setRange(0, maximo > 0 ? maximo : 1);
    y->applyNiceNumbers();
}

} // namespace

// The series order matters: bars at index 0 and the average line at index 1, which
// `ActualizaVentasPorHora` reads back by position. Both start at zero over hours 0 to 23, and the
// real figures come from the update call at the end.
QChart* VentasPorHora(const ::VentasPorHora& v)
{
    auto* chart = Nueva(QString());
    chart->setProperty(kTipo, QStringLiteral("hora"));
    auto* dia = new QBarSet(QStringLiteral("Ventas del día"));
    dia->append(QList<double>(24, 0.0));
    auto* barras = new QBarSeries;
    barras->append(dia);
    auto* promedio = new QLineSeries;
    promedio->setName(QStringLiteral("Promedio del mismo día, 4 semanas antes"));
    QStringList horas;
    QList<QPointF> ceros;
    for (int h = 0; h < 24; ++h) {
        horas << QString::number(h);
        ceros << QPointF(h, 0);
    }
    promedio->append(ceros);
    chart->addSeries(barras);
    chart->addSeries(promedio);
    auto* x = new QBarCategoryAxis;
    x->append(horas);
    x->setTitleText(QStringLiteral("Hora"));
    QValueAxis* y = EjeImporte(0, QStringLiteral("Pesos"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(barras), static_cast<QAbstractSeries*>(promedio)}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    ActualizaVentasPorHora(chart, v);
    return chart;
}

bool ActualizaVentasPorHora(QChart* chart, const ::VentasPorHora& v)
{
    // Null, a chart of another kind, or a chart whose series or axis are not as built gives false
    // with the chart left untouched.
    if (!chart || chart->property(kTipo).toString() != QLatin1String("hora"))
        return false;
    auto* barras = qobject_cast<QBarSeries*>(chart->series().value(0));
    auto* promedio = qobject_cast<QLineSeries*>(chart->series().value(1));
    QValueAxis* y = EjeVertical(chart);
    if (!barras || !promedio || !y || barras->barSets().size() != 1)
        return false;
    double maximo = 0;
    QList<double> valores;
    QList<QPointF> puntos;
    for (int h = 0; h < 24; ++h) {
        // `delDia` is read for each hour 0 to 23, beside the average for that hour.
        const double d = Pesos(v.delDia[size_t(h)]);
        const double p = Pesos(v.Promedio(h));
        valores << d;
        puntos << QPointF(h, p);
        // The axis must fit both the bars and the line, so the maximum is taken over both, e.g. a
        // bar of 450 and an average of 520 give 520.
        maximo = std::max({maximo, d, p});
    }
    chart->setTitle(
        QStringLiteral("Ventas por hora del %1 (%2)")
            .arg(Regional::FechaCorta(v.dia), QLocale(QLocale::Spanish, QLocale::Mexico).dayName(v.dia.dayOfWeek())));
    Reemplaza(barras->barSets()[0], valores);
    promedio->replace(puntos);
    RangoImporte(y, maximo);
    return true;
}

QString TituloDelMes(const ::VentasPorDia& v)
{
    const VentaDelDia t = v.Total();
    return QStringLiteral("Ventas de %1 — Total %2 (efectivo %3, tarjeta %4)")
        .arg(MesLargo(v.primero), Dinero(t.articulos), Dinero(t.efectivo), Dinero(t.tarjeta));
}

QChart* VentasPorDia(const ::VentasPorDia& v)
{
    auto* chart = Nueva(QString());
    chart->setProperty(kTipo, QStringLiteral("dia"));
    auto* efectivo = new QBarSet(QStringLiteral("Efectivo"));
    auto* tarjeta = new QBarSet(QStringLiteral("Tarjeta (con comisión)"));
    // One category per day of the month, labelled from 1, so a 31-day month gives categories 1 to
    // 31.
    const QList<double> ceros(v.dias.size(), 0.0);
    efectivo->append(ceros);
    tarjeta->append(ceros);
    QStringList dias;
    for (qsizetype i = 0; i < v.dias.size(); ++i)
        dias << QString::number(i + 1);
    auto* barras = new QStackedBarSeries;
    barras->append(efectivo);
    barras->append(tarjeta);
    chart->addSeries(barras);
    auto* x = new QBarCategoryAxis;
    x->append(dias);
    x->setTitleText(QStringLiteral("Día"));
    QValueAxis* y = EjeImporte(0, QStringLiteral("Pesos"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    barras->attachAxis(x);
    barras->attachAxis(y);
    ActualizaVentasPorDia(chart, v);
    return chart;
}

bool ActualizaVentasPorDia(QChart* chart, const ::VentasPorDia& v)
{
    if (!chart || chart->property(kTipo).toString() != QLatin1String("dia"))
        return false;
    auto* barras = qobject_cast<QStackedBarSeries*>(chart->series().value(0));
    QValueAxis* y = EjeVertical(chart);
    // A month of another length has other days: built anew.
    if (!barras || !y || barras->barSets().size() != 2 || barras->barSets()[0]->count() != v.dias.size())
        return false;
    QList<double> ef, ta;
    double maximo = 0;
    for (const VentaDelDia& d : v.dias) {
        ef << Pesos(d.efectivo);
        ta << Pesos(d.tarjeta);
        // The bars are stacked, so the axis needs the day's sum, e.g. 300 in cash plus 200 by card
        // needs 500.
        maximo = std::max(maximo, ef.last() + ta.last());
    }
    chart->setTitle(TituloDelMes(v));
    Reemplaza(barras->barSets()[0], ef);
    Reemplaza(barras->barSets()[1], ta);
    RangoImporte(y, maximo);
    return true;
}

namespace {

// Horizontal bars, the first of the list at the top.
QChart* Horizontal(const QString& titulo, const QString& serie, const QStringList& nombres,
                   const QList<double>& valores, const QString& eje, const char* formato)
{
    auto* chart = Nueva(titulo);
    auto* set = new QBarSet(serie);
    QStringList categorias;
    QList<double> vs;
    double maximo = 0;
    // A vertical category axis puts its first category at the bottom, so the list is reversed. For
    // A, B, C the axis receives C, B, A and A shows at the top; the values are reversed with it to
    // stay paired.
    for (qsizetype i = nombres.size() - 1; i >= 0; --i) {
        categorias << nombres[i];
        vs << valores[i];
        maximo = std::max(maximo, valores[i]);
    }
    set->append(vs);
    auto* barras = new QHorizontalBarSeries;
    barras->append(set);
    chart->addSeries(barras);
    auto* y = new QBarCategoryAxis;
    y->append(categorias);
    QValueAxis* x = EjeImporte(maximo, eje);
    // Replaces the whole-number format `EjeImporte` set, so unit charts can use their own format.
    x->setLabelFormat(QString::fromLatin1(formato));
    chart->addAxis(y, Qt::AlignLeft);
    chart->addAxis(x, Qt::AlignBottom);
    barras->attachAxis(y);
    barras->attachAxis(x);
    chart->legend()->hide();
    return chart;
}

} // namespace

QChart* MasVendidos(const QVector<ArticuloVendido>& ordenados, bool porUnidades, const QDate& desde, const QDate& hasta)
{
    QStringList nombres;
    QList<double> valores;
    // A category is its text: two articles of one name stay two bars.
    for (const ArticuloVendido& a : ordenados) {
        // The label is "n. name", with n taken from `porUnidades` or `porImporte` according to the
        // chosen ranking, e.g. "3. LECHE".
        QString nombre = QStringLiteral("%1. %2").arg(porUnidades ? a.porUnidades : a.porImporte).arg(NombreVendido(a));
        nombres << nombre;
        valores << (porUnidades ? a.unidades : Pesos(a.importe));
    }
    return Horizontal(
        QStringLiteral("Más vendidos por %1 %2")
            .arg(porUnidades ? QStringLiteral("unidades") : QStringLiteral("importe"), Rango(desde, hasta)),
        porUnidades ? QStringLiteral("Unidades") : QStringLiteral("Importe"), nombres, valores,
        porUnidades ? QStringLiteral("Unidades") : QStringLiteral("Pesos"), porUnidades ? "%.3g" : "%.0f");
}

QChart* VentasPorSeccion(const QVector<VentaSeccion>& secciones, const QDate& desde, const QDate& hasta)
{
    QStringList nombres;
    QList<double> valores;
    Centavos total = 0;
    for (const VentaSeccion& s : secciones) {
        // A section with no name is shown by its number, or as "Sección 0" when it has none.
        nombres << (s.nombre.isEmpty() ? QStringLiteral("Sección %1").arg(s.seccion.value_or(0)) : s.nombre);
        valores << Pesos(s.importe);
        // The total is summed in centavos and formatted once for the title, so no rounding from
        // the double values enters it.
        total += s.importe;
    }
    return Horizontal(QStringLiteral("Ventas por sección %1 — Total %2").arg(Rango(desde, hasta), Dinero(total)),
                      QStringLiteral("Importe"), nombres, valores, QStringLiteral("Pesos"), "%.0f");
}

void ImprimeGrafica(PrintSurface& s, const QString& negocio, const QString& sucursal, const QString& titulo,
                    const QString& fechaHora, QWidget* grafica)
{
    // The header is printed in twips: the business, the branch, "TABLERO" in bold, then the title
    // and date in regular type. The chart follows, then the closing line, and `EndDoc` ends the
    // document.
    s.SetScaleMode(ScaleUnit::Twips);
    s.SetCurrentY(0);
    s.SetFontName(QStringLiteral("FontA11"));
    s.SetFontSize(8.5);
    s.SetFontBold(true);
    s.PrintLine(negocio);
    s.PrintLine(sucursal);
    s.PrintLine(QStringLiteral("TABLERO"));
    s.SetFontBold(false);
    s.PrintLine(titulo);
    s.PrintLine(fechaHora);
    s.NewLine();
    // A null or zero-sized widget prints no picture, which also keeps the height calculation from
    // dividing by zero.
    if (grafica && grafica->width() > 0 && grafica->height() > 0) {
        QPicture picture;
        {
            QPainter p(&picture);
            grafica->render(&p);
        }
        const double ancho = s.ScaleWidth();
        // The picture spans the full printable width and keeps the widget's proportions, e.g. an
        // 800x400 widget on 11000 twips of width gets 5500 twips of height.
        const double alto = ancho * grafica->height() / grafica->width();
        const double y = s.CurrentY();
        s.PaintPicture(picture, 0, y, ancho, alto);
        // The cursor moves below the picture so the lines that follow do not overlap it.
        s.SetCurrentY(y + alto);
        s.NewLine();
    }
    s.PrintLine(QStringLiteral("Tendaro"));
    s.EndDoc();
}

} // namespace GraficasTablero
