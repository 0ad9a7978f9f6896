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

double Pesos(Centavos c)
{
    return double(c) / 100.0;
}

QString Dinero(Centavos c)
{
    return QStringLiteral("$ ") + FormatoCentavos(c);
}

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
    y->setRange(0, maximo > 0 ? maximo : 1);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTitleText(titulo);
    return y;
}

} // namespace

QString Rango(const QDate& desde, const QDate& hasta)
{
    if (desde == hasta)
        return QStringLiteral("del %1").arg(Regional::FechaCorta(desde));
    return QStringLiteral("del %1 al %2").arg(Regional::FechaCorta(desde), Regional::FechaCorta(hasta));
}

QChart* VentasPorHora(const ::VentasPorHora& v)
{
    auto* chart = Nueva(
        QStringLiteral("Ventas por hora del %1 (%2)")
            .arg(Regional::FechaCorta(v.dia), QLocale(QLocale::Spanish, QLocale::Mexico).dayName(v.dia.dayOfWeek())));
    auto* dia = new QBarSet(QStringLiteral("Ventas del día"));
    auto* promedio = new QLineSeries;
    promedio->setName(QStringLiteral("Promedio del mismo día, 4 semanas antes"));
    QStringList horas;
    double maximo = 0;
    QList<double> valores;
    QList<QPointF> puntos;
    for (int h = 0; h < 24; ++h) {
        horas << QString::number(h);
        const double d = Pesos(v.delDia[size_t(h)]);
        const double p = Pesos(v.Promedio(h));
        valores << d;
        puntos << QPointF(h, p);
        maximo = std::max({maximo, d, p});
    }
    dia->append(valores);
    auto* barras = new QBarSeries;
    barras->append(dia);
    promedio->append(puntos);
    chart->addSeries(barras);
    chart->addSeries(promedio);
    auto* x = new QBarCategoryAxis;
    x->append(horas);
    x->setTitleText(QStringLiteral("Hora"));
    QValueAxis* y = EjeImporte(maximo, QStringLiteral("Pesos"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(barras), static_cast<QAbstractSeries*>(promedio)}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

QString TituloDelMes(const ::VentasPorDia& v)
{
    const VentaDelDia t = v.Total();
    return QStringLiteral("Ventas de %1 — Total %2 (efectivo %3, tarjeta %4)")
        .arg(MesLargo(v.primero), Dinero(t.articulos), Dinero(t.efectivo), Dinero(t.tarjeta));
}

QChart* VentasPorDia(const ::VentasPorDia& v)
{
    auto* chart = Nueva(TituloDelMes(v));
    auto* efectivo = new QBarSet(QStringLiteral("Efectivo"));
    auto* tarjeta = new QBarSet(QStringLiteral("Tarjeta (con comisión)"));
    QStringList dias;
    QList<double> ef, ta;
    double maximo = 0;
    for (qsizetype i = 0; i < v.dias.size(); ++i) {
        dias << QString::number(i + 1);
        ef << Pesos(v.dias[i].efectivo);
        ta << Pesos(v.dias[i].tarjeta);
        maximo = std::max(maximo, ef.last() + ta.last());
    }
    efectivo->append(ef);
    tarjeta->append(ta);
    auto* barras = new QStackedBarSeries;
    barras->append(efectivo);
    barras->append(tarjeta);
    chart->addSeries(barras);
    auto* x = new QBarCategoryAxis;
    x->append(dias);
    x->setTitleText(QStringLiteral("Día"));
    QValueAxis* y = EjeImporte(maximo, QStringLiteral("Pesos"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    barras->attachAxis(x);
    barras->attachAxis(y);
    return chart;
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
        nombres << (s.nombre.isEmpty() ? QStringLiteral("Sección %1").arg(s.seccion.value_or(0)) : s.nombre);
        valores << Pesos(s.importe);
        total += s.importe;
    }
    return Horizontal(QStringLiteral("Ventas por sección %1 — Total %2").arg(Rango(desde, hasta), Dinero(total)),
                      QStringLiteral("Importe"), nombres, valores, QStringLiteral("Pesos"), "%.0f");
}

void ImprimeGrafica(PrintSurface& s, const QString& negocio, const QString& sucursal, const QString& titulo,
                    const QString& fechaHora, QWidget* grafica)
{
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
    if (grafica && grafica->width() > 0 && grafica->height() > 0) {
        QPicture picture;
        {
            QPainter p(&picture);
            grafica->render(&p);
        }
        const double ancho = s.ScaleWidth();
        const double alto = ancho * grafica->height() / grafica->width();
        const double y = s.CurrentY();
        s.PaintPicture(picture, 0, y, ancho, alto);
        s.SetCurrentY(y + alto);
        s.NewLine();
    }
    s.PrintLine(QStringLiteral("Tendaro"));
    s.EndDoc();
}

} // namespace GraficasTablero
