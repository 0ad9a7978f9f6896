#pragma once

#include <QString>
#include <QStringList>

struct AppGlobals;
class QObject;

// What the customer's pole display shows during a sale (two lines of 20 characters); nothing
// happens when the till has no display.
namespace PantallaCliente {

QStringList Saludo(const QString& sucursal);
QStringList Articulo(const QString& nombre, double cantidad, double importe);
QStringList Total(double total);
QStringList Cambio(double cambio);

// Sends the lines to the display, if there is one.
void Muestra(AppGlobals& g, const QStringList& lineas);
// A sale screen opens: the greeting, at once, or once the customer has had time to read the
// change of the sale before (while `context` lives and nothing else was shown meanwhile).
void SaludaAlAbrir(AppGlobals& g, QObject* context);
// How long the change stays on the display.
constexpr int kMsCambio = 20000;

} // namespace PantallaCliente
