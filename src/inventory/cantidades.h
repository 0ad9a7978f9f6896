#pragma once

#include <QString>

// The most one line may carry: more than a shop counts in one delivery (a barcode typed into the
// quantity box is refused), and far inside what the quantity and stock columns hold.
inline constexpr double kCantidadMaximaCaptura = 999999;
// What the quantity and stock columns (DECIMAL(14,3)) can hold.
inline constexpr double kCantidadMaximaColumna = 99999999999.999;

// A quantity typed on the receipt or requisition screen, read strictly: the whole text must be a
// number with a point as decimal separator (the rule of NumeroTecleado), above zero, at most
// kCantidadMaximaCaptura, with at most the three decimals the stock columns keep. `motivo` says in Spanish why a text
// was refused.
struct CantidadLeida {
    bool ok = false;
    double valor = 0;
    QString motivo;
};
CantidadLeida LeeCantidad(const QString& texto);

// Stock and quantities compared in thousandths, the precision of the stock columns, so that
// 3.3 + 6.7 taken from a stock of 10 is exactly enough.
qint64 Milesimas(double cantidad);
bool AlcanzaExistencia(double existencia, double pedido);

// A stock or quantity as plain decimal text with every decimal it has: 12, 2.5, 0.125.
QString TextoCantidad(double cantidad);
