/*
 * Builds the QR code a phone camera reads to join a WPA2 network, and draws any QR code as a
 * twip-based vector picture. WifiJoinText escapes both fields and wraps them in the WIFI: text.
 * CreaQrPicture encodes the text through CodificaQr, merges the dark modules into one outline and
 * paints it black over a white square the size of the symbol.
 */
#include "sales/WifiQr.h"

#include "print/CodigoQr.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Puts a backslash before each reserved character and copies the rest unchanged, so a password
// `a:b` becomes `a\:b`; an empty value gives an empty string.
QString EscapeWifiField(const QString& value)
{
    QString out;
    // One character per input character is the least the result holds; each escape adds one more.
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == u'\\' || c == u';' || c == u',' || c == u':' || c == u'"')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

QString WifiJoinText(const QString& ssid, const QString& password)
{
    // With ssid "Casa" and password "x,y" this gives `WIFI:T:WPA2;S:Casa;P:x\,y;;`; the closing
    // ";;" ends the field list.
    return QStringLiteral("WIFI:T:WPA2;S:") + EscapeWifiField(ssid) + QStringLiteral(";P:") +
           EscapeWifiField(password) + QStringLiteral(";;");
}

std::optional<QPicture> CreaQrPicture(const QString& text)
{
    const std::optional<qrcodegen::QrCode> qr = CodificaQr(text);
    if (!qr)
        return std::nullopt;

    // A version 1 symbol is 21 modules wide, so side is 21 × 120 = 2520 twips.
    const int n = qr->getSize();
    const int side = n * kQrModuleTwips;
    // Runs of dark modules joined into one outline: separate squares leave hairline seams
    // between neighbours when the page is rasterised.
    QPainterPath dark;
    for (int y = 0; y < n; ++y) {
        // x moves either by one over a light module or straight past a whole dark run, so each
        // module is read once per row.
        for (int x = 0; x < n;) {
            if (!qr->getModule(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            // If the dark modules run from x=3 to x=5, end stops at 6 and one rectangle 360 twips
            // wide replaces three squares.
            while (end < n && qr->getModule(end, y))
                ++end;
            dark.addRect(x * kQrModuleTwips, y * kQrModuleTwips, (end - x) * kQrModuleTwips, kQrModuleTwips);
            x = end;
        }
    }
    // Also joins runs that touch across rows into shared outlines, so vertical neighbours leave no
    // seam either.
    dark = dark.simplified();

    QPicture picture;
    QPainter p(&picture);
    // Antialiasing is off so the module edges stay sharp when the picture is printed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    // The white background covers the full symbol, including light modules at the edges that the
    // dark path does not reach.
    p.fillRect(QRect(0, 0, side, side), Qt::white);
    p.fillPath(dark, Qt::black);
    p.end();
    // The bounding rect is set by hand to exactly the symbol's square, not derived from what was
    // painted.
    picture.setBoundingRect(QRect(0, 0, side, side));
    return picture;
}
