#pragma once

#include <QString>
#include <QStringList>

struct AppGlobals;

// What the customer's pole display shows during a sale (two lines of 20 characters); nothing
// happens when the till has no display.
namespace PantallaCliente {

QStringList Saludo(const QString& sucursal);
QStringList Articulo(const QString& nombre, double cantidad, double importe);
QStringList Total(double total);
QStringList Cambio(double cambio);

// Sends the lines to the display, if there is one.
void Muestra(AppGlobals& g, const QStringList& lineas);

} // namespace PantallaCliente
