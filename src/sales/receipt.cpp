/*
 * Builds receipt data either from the sale in progress held in AppGlobals or from a stored paid
 * ticket. It then lays the receipt out in character cells on a PrintSurface and sends it to the
 * ticket printer. ImprimirTicketVenta records the amount received, the change and the message in
 * the LastReceipt fields of AppGlobals before printing. ReimprimeUltimoTicket fetches the user's
 * last paid ticket and prints it as a copy. That copy shows the change only when its ticket
 * matches the recorded one. Both paths end in ImprimeEnLaImpresora, which adds the branch footer
 * and WiFi block before ImprimeTicket fills the page.
 */
#include "sales/receipt.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/ImporteConLetra.h"
#include "base/Numbers.h"
#include "base/Regional.h"
#include "base/SharedState.h"
#include "base/TextoUtf8.h"
#include "db/DbError.h"
#include "kit/EsperaServidor.h"
#include "offline/CopiaLocal.h"
#include "print/PrintMarkup.h"
#include "print/PrintSurface.h"
#include "print/TicketPrinter.h"
#include "sales/LimitesCaptura.h"
#include "sales/LineasDeVenta.h"
#include "sales/WifiQr.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

// The separator line of 46 '=' signs used between every section of the receipt.
const QString kRule = QString(46, u'=');

// ImprimeTicket switches back to this body font after each larger font for the total or the
// change.
void BodyFont(PrintSurface& s)
{
    s.SetFontName(QStringLiteral("FontA11"));
    s.SetFontSize(8);
    s.SetFontBold(false);
}

void TotalFont(PrintSurface& s)
{
    s.SetFontName(QStringLiteral("FontA12"));
    s.SetFontSize(17);
    s.SetFontBold(true);
}

void ChangeFont(PrintSurface& s)
{
    s.SetFontName(QStringLiteral("FontA12"));
    s.SetFontSize(12);
    s.SetFontBold(false);
}

// PrintText does not end the row, so several TextAt calls fill one row and the caller ends it with
// NewLine.
void TextAt(PrintSurface& s, double column, const QString& text)
{
    s.SetCurrentX(column);
    s.PrintText(text);
}

void PrintFooter(PrintSurface& s, const std::optional<QString>& stored)
{
    if (!stored)
        return;
    QString text = FixUtf8Text(*stored);
    if (text.isEmpty())
        return;
    // "\r\n" is replaced before a lone '\r', so Windows line ends become one break rather than
    // two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    // Blank pieces print nothing (PrintTicketLine skips them).
    for (const QString& piece : text.split(u'\n'))
        PrintTicketLine(s, piece);
}

// What a receipt and its copy share: the branch, the date, the headings, the lines and the total.
ReceiptData DatosComunes(const AppGlobals& g, const QVector<LineaVenta>& lineas, double total, const QDateTime& when)
{
    ReceiptData d;
    d.branchName = g.BranchName;
    // The regional formats the program set at start-up (Spanish (Mexico) on a C/POSIX machine).
    d.fecha = Regional::FechaCorta(when.date());
    d.hora = QLocale().toString(when.time(), QLocale::ShortFormat);

    const Columnas& columnas = LineasDeVenta::ColumnasDetalle();
    // The headings take indices 0, 2, 3 and 4 of the detail columns; index 1 is not printed.
    d.headArticulo = columnas[0].titulo;
    d.headPrecio = columnas[2].titulo;
    d.headCant = columnas[3].titulo;
    d.headImporte = columnas[4].titulo;
    for (const LineaVenta& l : lineas)
        d.lines.append({l.articulo, l.precio, l.cantidad, RoundToCents(l.precio * l.cantidad)});

    // The sale screen's lblTotal and lblMuchoMoney show the account total this way.
    total = RoundToCents(total);
    d.totalText = FormatCurrency(total);
    d.totalEnLetra = AmountInWords(total);
    return d;
}

// The branch's footer and WiFi, then the receipt on the ticket printer.
void ImprimeEnLaImpresora(AppGlobals& g, ReceiptData& d)
{
    // The footer and the WiFi block are extras: without them the receipt still prints. The
    // branch row is read once for both.
    try {
        // When offline with a local copy, the branch row comes from that copy, and its three WiFi
        // fields are packed into a WifiSucursal. Otherwise the branch is read from the database.
        if (g.SinServidor && g.copia) {
            // Not a wait for a server known to be away: the branch as the till last saw it.
            if (const std::optional<CopiaLocal::Sucursal> s = g.copia->LaSucursal()) {
                d.footer = s->footer;
                d.wifi = WifiSucursal{s->wifiSsid, s->wifiPassword, s->imprimirQr};
            }
        } else if (const std::optional<Sucursal> s = SucursalStore::PrimeraSucursal(*g.Db)) {
            d.footer = s->footer;
            d.wifi = s->wifi;
        }
    } catch (const DbError&) {
        d.footer.reset();
        d.wifi.reset();
    }

    try {
        // The printer document is named "Ticket " or "Copia ticket ", followed by the offline
        // folio if there is one, otherwise the ticket number, for example "Ticket 1532".
        std::unique_ptr<PrintSurface> surface =
            g.printer->BeginDocument((d.copia ? QStringLiteral("Copia ticket ") : QStringLiteral("Ticket ")) +
                                     (d.folio.isEmpty() ? QString::number(d.ticket) : d.folio));
        ImprimeTicket(*surface, d);
    } catch (const PrintError& e) {
        g.dialogs->Message(QStringLiteral("No se pudo imprimir el ticket: ") + e.Message() +
                               QStringLiteral("\nLa venta quedó registrada. Revise la impresora."),
                           MsgIcon::Error);
    }
}

} // namespace

ReceiptData DatosCopiaTicket(const AppGlobals& g, const VentasStore::TicketPagado& t)
{
    // A copy takes its total from the stored charge and its date and time from the ticket, not
    // from the clock.
    ReceiptData d = DatosComunes(g, t.lineas, t.cargo, t.fecha);
    d.ticket = t.idTicket;
    d.copia = true;
    d.userName = t.usuario;
    d.paymentKind = t.cuenta;
    // The amount paid goes to cash or to card according to the account name. Any other name leaves
    // both at 0, and ImprimeTicket then prints no payment line.
    d.cashPaid = t.cuenta == QLatin1String("EFECTIVO") ? t.abono : 0;
    d.cardPaid = t.cuenta == QLatin1String("TARJETA") ? t.abono : 0;
    // The amount received and the change are not part of the stored ticket. They are shown only
    // when this is the ticket whose values ImprimirTicketVenta last recorded.
    d.showsChange = g.LastReceiptTicket == t.idTicket;
    if (d.showsChange) {
        d.amountReceived = g.LastReceiptReceived;
        d.changeDue = g.LastReceiptChange;
        d.mensaje = g.LastReceiptMessage;
    }
    return d;
}

ReceiptData DatosTicketVenta(const AppGlobals& g, const QVector<LineaVenta>& lineas, const QString& mensaje,
                             const QDateTime& now)
{
    ReceiptData d = DatosComunes(g, lineas, g.AccountTotal, now);
    d.ticket = qint64(g.CurrentTicketId);
    d.folio = g.TicketFolio;
    d.mensaje = mensaje;
    d.paymentKind = g.PaymentKind;
    d.cashPaid = g.CashPaid;
    d.cardPaid = g.CardPaid;
    d.amountReceived = g.AmountReceived;
    d.changeDue = g.ChangeDue;
    d.userName = g.CurrentUserName;
    return d;
}

void ImprimeTicket(PrintSurface& s, const ReceiptData& d)
{
    // From here on, positions count character cells, so the column numbers below are cells from
    // the left edge.
    s.SetScaleMode(ScaleUnit::Characters);
    s.SetCurrentY(0);
    BodyFont(s);

    PrintTicketLine(s, QStringLiteral("<c>Zupaco! - ") + d.branchName + QStringLiteral("</c>"));
    PrintTicketLine(s, QStringLiteral("<c>Tienda de Conveniencia</c>"));
    PrintTicketLine(s, QStringLiteral("<c>Servicio Todo el Tiempo</c>"));
    s.NewLine();
    PrintTicketLine(s, QStringLiteral("<c>") + d.fecha + QStringLiteral(" = ") + d.hora + QStringLiteral("</c>"));
    s.NewLine();
    BodyFont(s);
    s.PrintLine(QStringLiteral("Ticket # ") +
                (d.folio.isEmpty() ? QString::number(d.ticket) : d.folio + QStringLiteral(" (sin conexión)")));
    if (d.copia)
        PrintTicketLine(s, QStringLiteral("<c><b>*** COPIA ***</b></c>"));
    s.NewLine();

    TextAt(s, 0, d.headCant);
    TextAt(s, 3, d.headArticulo);
    TextAt(s, 22, d.headPrecio);
    TextAt(s, 27, d.headImporte);
    s.NewLine();
    s.PrintLine(kRule);

    for (const ReceiptLine& line : d.lines) {
        // A quantity wider than its three cells (1.235, 9999) pushes the name right and
        // shortens it, so the two never print over each other.
        const QString cant = LimitesCaptura::FormatoCantidad(line.cantidad);
        // For example, "2" keeps the name at cell 3 with up to 21 characters. "1.235" is 5 wide,
        // so the name starts at cell 5 and is cut to 19 characters.
        const int nombre = qMax(3, int(cant.size()));
        TextAt(s, 0, RightAlignText(3, cant));
        TextAt(s, nombre, line.articulo.left(21 - (nombre - 3)));
        TextAt(s, 21, RightAlignText(12, FormatMoney(line.precio)));
        TextAt(s, 26, RightAlignText(12, FormatMoney(line.importe)));
        s.NewLine();
    }

    if (!d.mensaje.isEmpty()) {
        s.PrintLine(kRule);
        // The message is printed under the label "Telefono", between two rules.
        s.PrintLine(QStringLiteral(" Telefono:    ") + d.mensaje);
    }
    s.PrintLine(kRule);

    TotalFont(s);
    // The total is right-aligned in 32 cells and printed in the large bold font.
    s.PrintLine(RightAlignText(32, QStringLiteral("Total ") + d.totalText));
    BodyFont(s);
    s.NewLine();

    // A payment line is printed only for the account names EFECTIVO and TARJETA.
    if (d.paymentKind == QLatin1String("EFECTIVO"))
        s.PrintLine(QStringLiteral("           Pago en EFECTIVO $") + FormatPlain(d.cashPaid));
    else if (d.paymentKind == QLatin1String("TARJETA"))
        s.PrintLine(QStringLiteral("           Pago con TARJETA $") + FormatPlain(d.cardPaid));
    s.NewLine();
    if (d.showsChange) {
        s.PrintLine(QStringLiteral("            Recibimos: $") + FormatPlain(d.amountReceived));
        ChangeFont(s);
        s.PrintLine(QStringLiteral("       Su CAMBIO $") + FormatPlain(d.changeDue));
        BodyFont(s);
        s.NewLine();
    }

    // The amount in words is split after its 50th character. The rest goes whole onto a second
    // line.
    s.PrintLine(d.totalEnLetra.left(50));
    if (d.totalEnLetra.size() > 50)
        s.PrintLine(d.totalEnLetra.mid(50));
    s.NewLine();

    PrintTicketLine(s, QStringLiteral("<c>Le atendió ") + d.userName + QStringLiteral("</c>"));
    PrintTicketLine(s, QStringLiteral("<c>Agradecemos su preferencia.</c>"));
    s.NewLine();

    PrintFooter(s, d.footer);
    ImprimirQR_WiFi_Ticket(s, d.wifi);

    s.NewLine();
    s.NewLine();
    // Two blank lines come before the end of the document, after the footer and the WiFi block.
    s.EndDoc();
}

void ImprimirQR_WiFi_Ticket(PrintSurface& s, const std::optional<WifiSucursal>& wifi)
{
    if (!wifi)
        return;
    const QString ssid = FixUtf8Text(wifi->ssid);
    const QString password = FixUtf8Text(wifi->password);
    // The text is checked before anything is printed, so no WiFi heading appears when printing is
    // turned off, the network name is empty, or the QR picture cannot be made.
    if (wifi->imprimirQr == 0 || ssid.isEmpty())
        return;
    const QString joinText = WifiJoinText(ssid, password);
    const std::optional<QPicture> qr = CreaQrPicture(joinText);
    if (!qr)
        return;

    s.PrintLine(kRule);
    PrintTicketLine(s, QStringLiteral("<c><b>WiFi Gratis para Clientes</b></c>"));
    s.NewLine();

    // Twips are used to place a 1200-twip square centred on the page; for example, a width of 4000
    // puts its left edge at 1400.
    s.SetScaleMode(ScaleUnit::Twips);
    const double left = std::round((s.ScaleWidth() - 1200) / 2);
    const double top = s.CurrentY();
    s.PaintQrCode(joinText, *qr, left, top, 1200, 1200);
    // The cursor moves below the code plus a 150-twip gap, then positions go back to character
    // cells for the text lines.
    s.SetCurrentY(top + 1200 + 150);
    s.SetScaleMode(ScaleUnit::Characters);

    PrintTicketLine(s, QStringLiteral("<c>Red: ") + ssid + QStringLiteral("</c>"));
    PrintTicketLine(s, QStringLiteral("<c>Escanea con tu celular para conectarte.</c>"));
    s.PrintLine(kRule);
    s.NewLine();
}

void ImprimirTicketVenta(AppGlobals& g, const QVector<LineaVenta>& lineas, const QString& mensaje)
{
    ReceiptData d = DatosTicketVenta(g, lineas, mensaje, g.clock->Now());
    // The values are recorded before printing, so a later copy of this ticket can show the change
    // even if this print fails.
    g.LastReceiptTicket = d.ticket;
    g.LastReceiptReceived = d.amountReceived;
    g.LastReceiptChange = d.changeDue;
    g.LastReceiptMessage = d.mensaje;
    ImprimeEnLaImpresora(g, d);
}

void ReimprimeUltimoTicket(AppGlobals& g)
{
    // A receipt that never reached the printer goes out as it was, before any copy is made.
    if (g.printer && g.printer->ResendFailed())
        return;
    std::optional<VentasStore::TicketPagado> t;
    // If ConServidor returns false, the reprint stops without further messages from this function.
    if (!ConServidor(g, [&] { t = VentasStore::UltimoTicketPagado(*g.Db, g.CurrentUserName); }))
        return;
    if (!t) {
        g.dialogs->Message(QStringLiteral("No hay ningún ticket cobrado que reimprimir."), MsgIcon::Information);
        return;
    }
    ReceiptData d = DatosCopiaTicket(g, *t);
    ImprimeEnLaImpresora(g, d);
}
