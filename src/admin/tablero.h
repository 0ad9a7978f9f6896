#pragma once

#include "base/Centavos.h"
#include "export/SpreadsheetExport.h"
#include "kit/ColumnTable.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

// The figures of the manager's board, as the income report counts them: the "ARTICULOS" charge
// of each ticket is what it sold, the "EFECTIVO" and "TARJETA" payments what came in (the card's
// with its surcharge, as the report's TARJETAS column has it); article lines are the live ones
// (status 1: a removed line or a cancelled ticket has none). Everything by the line's own date.

// Takings by hour of one day and of the same weekday of the four weeks before.
struct VentasPorHora {
    QDate dia;
    std::array<Centavos, 24> delDia{};
    std::array<Centavos, 24> cuatroSemanas{}; // the sum of the four days, not yet averaged
    bool HayVentas() const;
    // The four weeks' average of an hour, to the cent.
    Centavos Promedio(int hora) const;
};
// The four days the average is taken over: 7, 14, 21 and 28 days before.
std::array<QDate, 4> MismoDiaSemanasAntes(const QDate& dia);

// Takings by day of one month.
struct VentaDelDia {
    Centavos articulos = 0;
    Centavos efectivo = 0;
    Centavos tarjeta = 0;
};
struct VentasPorDia {
    QDate primero;             // the month's first day
    QVector<VentaDelDia> dias; // one per day of the month, from the 1st
    bool HayVentas() const;
    VentaDelDia Total() const;
};

// One of the best sold articles of a range: its place by amount and by units (1 = first; 0 when
// not among the first `kMasVendidos` of that ordering).
inline constexpr int kMasVendidos = 20;
struct ArticuloVendido {
    qint64 id = 0;
    QString codigo;
    QString articulo; // "" when the article was deleted since
    Centavos importe = 0;
    double unidades = 0;
    int porImporte = 0;
    int porUnidades = 0;
};
// The articles of one ordering, first place first.
QVector<ArticuloVendido> PorImporte(const QVector<ArticuloVendido>& vendidos);
QVector<ArticuloVendido> PorUnidades(const QVector<ArticuloVendido>& vendidos);
// The name a chart shows: the article's, or its id when it was deleted.
QString NombreVendido(const ArticuloVendido& a);

// Takings of a range by section; `seccion` none for articles without one (or with one deleted).
struct VentaSeccion {
    std::optional<qint64> seccion;
    QString nombre; // "Sin sección" without one
    Centavos importe = 0;
};

// An article whose store stock is below its minimum.
struct ExistenciaBaja {
    qint64 id = 0;
    QString codigo;
    QString articulo;
    double existencia = 0;
    double minimo = 0;
    double bodega = 0;
};
// What brings the store up to its minimum: first what the warehouse has, the rest bought. In
// thousandths, the stock columns' precision.
struct PedidoSugerido {
    double traspasar = 0;
    double comprar = 0;
};
PedidoSugerido SugierePedido(const ExistenciaBaja& e);
// The suggested order as a sheet: one line per article.
Spreadsheet HojaPedidoSugerido(const QVector<ExistenciaBaja>& bajas, const QString& negocio, const QString& sucursal,
                               const QDate& hoy);
// Stock as plain decimal text, up to its three decimals: 12, 2.5, 0.125.
QString TextoExistencia(double cantidad);
// The low-stock list's columns (CODIGO, ARTICULO, TIENDA, MINIMO, BODEGA, TRASPASAR, COMPRAR) and
// the texts of an article's line in them.
const Columnas& ColumnasExistenciaBaja();
QStringList TextosExistenciaBaja(const ExistenciaBaja& e);

// What a chart says when its range has nothing to draw.
QString SinVentasDelDia(const QDate& dia);
QString SinVentasDelMes(const QDate& primero);
QString SinVentasDelRango(const QDate& desde, const QDate& hasta);
QString SinExistenciaBaja();
// "diciembre de 2026".
QString MesLargo(const QDate& primero);
