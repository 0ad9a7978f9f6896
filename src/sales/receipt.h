#pragma once

#include "common/SucursalStore.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

struct AppGlobals;
class ListView;
class PrintSurface;

// One ticket line as the sale screen lists it (texts of the columns).
struct ReceiptLine {
    QString articulo;
    QString precio;
    QString cant;
    QString importe;
};

// Everything a customer receipt shows, gathered before the first line prints.
struct ReceiptData {
    QString branchName;
    QString fecha; // regional short date
    QString hora;  // regional time
    // Column headers of the list: "Cant", "Articulo", "Precio", "Importe" on the sale screen.
    QString headCant, headArticulo, headPrecio, headImporte;
    QVector<ReceiptLine> lines;
    QString mensaje;      // phone number of a top-up, "" otherwise
    QString totalText;    // as lblTotal shows it: "$ 1,234.50"
    QString totalEnLetra; // as lblMuchoMoney shows it
    QString paymentKind;  // "EFECTIVO" or "TARJETA"
    double cashPaid = 0;
    double cardPaid = 0;
    double amountReceived = 0;
    double changeDue = 0;
    QString userName;
    std::optional<QString> footer;    // footer_dinamico as stored; none without a branch row
    std::optional<WifiSucursal> wifi; // none without a branch row
};

// The sale's lines, money and cashier from the list and the globals (no database).
ReceiptData DatosTicketVenta(const AppGlobals& g, const ListView& lineas, const QString& mensaje, const QDateTime& now);

// The whole receipt on `surface`, ending the document. Raises PrintError when the printer fails.
void ImprimeTicket(PrintSurface& surface, const ReceiptData& d);
// The WiFi block: QR code, network name and a hint; nothing when the branch does not ask for it.
void ImprimirQR_WiFi_Ticket(PrintSurface& surface, const std::optional<WifiSucursal>& wifi);

// Prints the customer receipt of the sale whose lines are in `lineas` (the sale screen's
// lsGridDetalle) on the ticket printer; `mensaje` is the phone number line of a top-up ("" when none).
// A printer failure is reported to the cashier; the stored sale is not touched.
void ImprimirTicketVenta(AppGlobals& g, const ListView& lineas, const QString& mensaje);
