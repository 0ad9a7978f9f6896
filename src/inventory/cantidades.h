#pragma once

#include <QString>

// A quantity typed on the receipt or requisition screen, read strictly: the whole text must be a
// number with a point as decimal separator, above zero, with at most the three decimals the stock
// columns keep. `motivo` says in Spanish why a text was refused.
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
