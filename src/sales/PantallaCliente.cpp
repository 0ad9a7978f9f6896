/*
 * Builds the two lines the pole display shows at each step of a sale, each fitted to the display's
 * width, and sends them only when a display exists. SaludaAlAbrir either greets at once or waits.
 * If the previous sale's change is still showing, the greeting waits kMsCambio and then appears
 * only if the display still shows that same change.
 */
#include "sales/PantallaCliente.h"

#include "base/Numbers.h"
#include "base/SharedState.h"
#include "print/CustomerDisplay.h"
#include "print/PrintMarkup.h"
#include "sales/LimitesCaptura.h"

#include <QTimer>

namespace PantallaCliente {

namespace {

constexpr int kAncho = CustomerDisplay::kColumnas;

// The label on the left and the amount on the right of one line.
QString Renglon(const QString& izquierda, const QString& derecha)
{
    // Right-aligns the amount and cuts the label to leave at least one blank before it. With 20
    // columns, "2 x" and a 7-character amount give "2 x" padded to 13 characters, then the amount.
    // An amount too wide for a blank is shown alone, cut to the width.
    const int espacio = kAncho - int(derecha.size());
    if (espacio <= 1)
        return derecha.right(kAncho);
    return izquierda.left(espacio - 1).leftJustified(espacio, u' ') + derecha;
}

} // namespace

QStringList Saludo(const QString& sucursal)
{
    return {CenterText(kAncho, QStringLiteral("¡Bienvenido!")),
            CenterText(kAncho, QStringLiteral("Zupaco ") + sucursal)};
}

QStringList Articulo(const QString& nombre, double cantidad, double importe)
{
    // A quantity of exactly 1 gets no "x" prefix.
    const QString cant = cantidad == 1 ? QString() : LimitesCaptura::FormatoCantidad(cantidad) + QStringLiteral(" x");
    return {nombre.left(kAncho), Renglon(cant, FormatCurrency(importe))};
}

QStringList Total(double total)
{
    return {QStringLiteral("TOTAL"), Renglon(QString(), FormatCurrency(total))};
}

QStringList Cambio(double cambio)
{
    return {QStringLiteral("SU CAMBIO"), Renglon(QString(), FormatCurrency(cambio))};
}

void Muestra(AppGlobals& g, const QStringList& lineas)
{
    if (g.display)
        g.display->Muestra(lineas.value(0), lineas.value(1));
}

void SaludaAlAbrir(AppGlobals& g, QObject* context)
{
    if (!g.display)
        return;
    const QStringList cambio = g.display->Mostradas();
    // Checks only the first line: "SU CAMBIO" means the previous sale's change is still up.
    if (cambio.value(0) != Cambio(0).value(0)) {
        Muestra(g, Saludo(g.BranchName));
        return;
    }
    // g is captured by reference, so it must outlive the timer; destroying context cancels the
    // callback.
    QTimer::singleShot(kMsCambio, context, [&g, cambio] {
        if (g.display && g.display->Mostradas() == cambio)
            Muestra(g, Saludo(g.BranchName));
    });
}

} // namespace PantallaCliente
