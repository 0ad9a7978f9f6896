#pragma once

#include "data/SucursalStore.h"
#include "sales/LineaVenta.h"
#include "sales/VentasStore.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

struct AppGlobals;
class PrintSurface;

// One ticket line as the receipt prints it.
struct ReceiptLine {
    QString articulo;
    double precio = 0;
    double cantidad = 0;
    double importe = 0;
};

// Everything a customer receipt shows, gathered before the first line prints.
struct ReceiptData {
    qint64 ticket = 0;  // the stored ticket number
    QString folio;      // the till's folio of a ticket sold without the server ("" online)
    bool copia = false; // printed again: marked as a copy
    QString branchName;
    QString fecha; // regional short date
    QString hora;  // regional time
    // Column headers: the sale screen's "Cant", "Articulo", "Precio", "Importe".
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
    bool showsChange = true; // a copy whose amount handed over is no longer known prints neither
    QString userName;
    std::optional<QString> footer;    // footer_dinamico as stored; none without a branch row
    std::optional<WifiSucursal> wifi; // none without a branch row
};

// The sale's lines, money and cashier from the lines and the globals (no database).
ReceiptData DatosTicketVenta(const AppGlobals& g, const QVector<LineaVenta>& lineas, const QString& mensaje,
                             const QDateTime& now);

// A paid ticket's receipt read back from the database, marked as a copy; the amount handed over,
// the change and the phone number only when it is the last receipt this till printed.
ReceiptData DatosCopiaTicket(const AppGlobals& g, const VentasStore::TicketPagado& t);

// The whole receipt on `surface`, ending the document. Raises PrintError when the printer fails.
void ImprimeTicket(PrintSurface& surface, const ReceiptData& d);
// The WiFi block: QR code, network name and a hint; nothing when the branch does not ask for it.
void ImprimirQR_WiFi_Ticket(PrintSurface& surface, const std::optional<WifiSucursal>& wifi);

// Prints the customer receipt of the sale of `lineas` on the ticket printer; `mensaje` is the phone
// number line of a top-up ("" when none). A printer failure is reported to the cashier; the stored
// sale is not touched.
void ImprimirTicketVenta(AppGlobals& g, const QVector<LineaVenta>& lineas, const QString& mensaje);
// Prints again, marked as a copy, the last receipt of this till's user (also after the program was
// restarted: read from the database). Says so when there is none.
void ReimprimeUltimoTicket(AppGlobals& g);
