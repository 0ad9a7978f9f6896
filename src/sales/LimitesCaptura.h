#pragma once

#include <QString>

// What a cashier may type as a line's quantity or unit price. Kept to the scales of the columns
// (venta.cantidad three decimals, venta.precio two) so the value on screen is the value stored,
// and to amounts a shop can mean, so a barcode scanned into a keypad is refused instead of sold.
namespace LimitesCaptura {

inline constexpr int kDecimalesCantidad = 3;
inline constexpr int kDecimalesPrecio = 2;
inline constexpr double kCantidadMaxima = 9999;
inline constexpr double kPrecioMaximo = 999999.99;

// A typed value read: ok with the exact value, or the Spanish message that says why not.
struct Captura {
    bool ok = false;
    double valor = 0;
    QString mensaje;
};

// Blanks around the text are ignored; digits with at most one point, the limits above.
Captura LeeCantidad(const QString& texto);
Captura LeePrecio(const QString& texto);

// A quantity as a line or receipt shows it: up to three decimals, no trailing zeros
// (2 -> "2", 1.5 -> "1.5", 1.235 -> "1.235").
QString FormatoCantidad(double cantidad);

} // namespace LimitesCaptura
