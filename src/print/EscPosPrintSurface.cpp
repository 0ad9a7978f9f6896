/*
 * Renders a page-style print interface onto a receipt roll as ESC/POS bytes, collected in out_ and
 * passed to the send callback at EndDoc. Positions are kept in twips. Text on one row collects in
 * renglon_ as styled pieces, and CierraRenglon lays them out in printer dots, sending only the
 * style changes the printer lacks. Vertical moves become forward feeds tracked by papelY_.
 * Pictures become raster images, and QR codes become raster images or the printer's own QR
 * command. Print calls after EndDoc throw PrintError.
 */
#include "print/EscPosPrintSurface.h"

#include "print/CodigoQr.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <qrcodegen/qrcodegen.hpp>

namespace {

// Feeds are in dots of 1/203 inch whatever the paper's width.
constexpr double kFeedDotsPerTwip = 203.0 / 1440.0;
// Closer than this a printer's characters run into each other.
constexpr double kPasoMinimo = 7;

QString SinBlancosAlFinal(const QString& t)
{
    qsizetype end = t.size();
    while (end > 0 && t[end - 1] == u' ')
        --end;
    return t.left(end);
}

// The text in pieces of at most `columns` characters, broken at blanks where it can.
QStringList Parte(const QString& text, int columns)
{
    QStringList out;
    QString rest = text.trimmed();
    // Cuts at the last blank at or before index columns, or mid-word when there is none: "abc def"
    // at 5 gives "abc" and "def", and "abcdefgh" gives "abcde" and "fgh". A columns of zero or
    // less keeps the whole text as one piece.
    while (rest.size() > columns && columns > 0) {
        qsizetype cut = rest.lastIndexOf(u' ', columns);
        if (cut <= 0)
            cut = columns;
        out << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    out << rest;
    return out;
}

} // namespace

EscPosPrintSurface::EscPosPrintSurface(const EscPosPapel& papel, Envio send) : papel_(papel), send_(std::move(send))
{
    fontName_ = QStringLiteral("FontA11");
    out_ = EscPos::JobStart(papel_.codePage);
    // ESC @ at the job's start leaves the printer in font A at normal size, so impresora_ starts
    // out matching it.
    impresora_.fontB = false; // font A, normal size, after ESC @
}

void EscPosPrintSurface::VerificaAbierto() const
{
    if (ended_)
        throw PrintError(QStringLiteral("El documento ya se terminó; no se puede imprimir más."));
}

void EscPosPrintSurface::SetCurrentX(double x)
{
    x_ = x * TwipsPerUnit(unit_, false);
}

void EscPosPrintSurface::SetCurrentY(double y)
{
    VerificaAbierto();
    const double twips = y * TwipsPerUnit(unit_, true);
    // A pending row is printed and advanced first, so its height counts before any further feed.
    if (!renglon_.isEmpty()) {
        CierraRenglon();
        Avanza();
    }
    // Paper only moves forward: a move up is where the next line starts, not a feed back.
    if (twips > papelY_ + 0.5) {
        out_ += EscPos::FeedDots(int(std::lround((twips - papelY_) * kFeedDotsPerTwip)));
        papelY_ = twips;
    }
    y_ = twips;
}

double EscPosPrintSurface::CurrentX() const
{
    return x_ / TwipsPerUnit(unit_, false);
}

double EscPosPrintSurface::CurrentY() const
{
    return y_ / TwipsPerUnit(unit_, true);
}

double EscPosPrintSurface::ScaleWidth() const
{
    return kRollTwips / TwipsPerUnit(unit_, false);
}

EscPosPrintSurface::Estilo EscPosPrintSurface::EstiloActual() const
{
    Estilo e;
    // Fonts of 14 points and up print at double width and height, and fonts above 10 points use
    // font A. Smaller fonts keep Estilo's defaults.
    if (fontSize_ >= 14) {
        e.ancho = e.alto = 2;
    } else if (fontSize_ > 10) {
        e.fontB = false;
    }
    e.bold = bold_;
    return e;
}

void EscPosPrintSurface::Aplica(const Estilo& e)
{
    if (e.fontB != impresora_.fontB)
        out_ += EscPos::Font(e.fontB);
    if (e.ancho != impresora_.ancho || e.alto != impresora_.alto)
        out_ += EscPos::Size(e.ancho, e.alto);
    if (e.bold != impresora_.bold)
        out_ += EscPos::Bold(e.bold);
    impresora_ = e;
}

void EscPosPrintSurface::PrintText(const QString& text)
{
    VerificaAbierto();
    renglon_.append({x_, text, EstiloActual()});
    // The layout's pitch: 71 characters of 8 points across the roll, other sizes in proportion.
    x_ += text.size() * kRollTwips / 71 * fontSize_ / 8;
}

void EscPosPrintSurface::PrintLine(const QString& text)
{
    PrintText(text);
    NewLine();
}

void EscPosPrintSurface::NewLine()
{
    VerificaAbierto();
    CierraRenglon();
    Avanza();
}

void EscPosPrintSurface::Avanza()
{
    x_ = 0;
    // Each line advances y_ by one fixed cell height whatever the font, and the paper position
    // follows when y_ passes it.
    y_ += kCellHeightTwips;
    papelY_ = std::max(papelY_, y_);
}

void EscPosPrintSurface::CierraRenglon()
{
    struct Tinta {
        QString text;
        Estilo estilo;
        double inicio, paso, hueco;
        double Fin() const { return inicio + paso * double(text.size()); }
    };
    QVector<Tinta> tintas;
    // Trailing blanks are dropped, and each leading blank becomes one character pitch of offset,
    // so only inked text is placed. A piece's gap to the one before starts at one character.
    for (const Trozo& t : renglon_) {
        const QString text = SinBlancosAlFinal(t.text);
        qsizetype lead = 0;
        while (lead < text.size() && text[lead] == u' ')
            ++lead;
        if (lead == text.size())
            continue; // blanks print nothing
        const double g = t.estilo.Puntos();
        tintas.append({text.mid(lead), t.estilo, t.xTwips * DotsPerTwip() + double(lead) * g, g, g});
    }
    renglon_.clear();
    if (tintas.isEmpty()) {
        Aplica(EstiloActual()); // an empty line as tall as the font in use
        out_ += EscPos::LF;
        return;
    }
    const double papel = papel_.Puntos();
    // Each text where the layout puts it, a blank apart from the one before...
    for (qsizetype i = 1; i < tintas.size(); ++i)
        tintas[i].inicio = std::max(tintas[i].inicio, tintas[i - 1].Fin() + tintas[i].hueco);
    // ...moved left as far as needed to end inside the paper...
    if (tintas.last().Fin() > papel) {
        double limite = papel;
        // Walking back from the last piece, each piece moves left only if it passes the limit, and
        // the limit then becomes its start less its gap. Starts can fall below zero here, and the
        // next step deals with that.
        for (qsizetype i = tintas.size() - 1; i >= 0; --i) {
            if (tintas[i].Fin() > limite)
                tintas[i].inicio = limite - tintas[i].paso * double(tintas[i].text.size());
            limite = tintas[i].inicio - tintas[i].hueco;
        }
    }
    // ...and a line wider than the paper set closer, from the left edge.
    if (tintas.first().inicio < 0) {
        double total = 0;
        for (qsizetype i = 0; i < tintas.size(); ++i)
            total += tintas[i].paso * double(tintas[i].text.size()) + (i > 0 ? tintas[i].hueco : 0);
        // The last character keeps its whole width.
        const double ultimo = tintas.last().paso;
        // f shrinks every pitch and gap so that all but the last character fit into the paper less
        // that character. For example, with paper 576, total 700 and last pitch 12, f is 564/688,
        // about 0.82. f never goes below kPasoMinimo / 9.
        const double f = std::max((papel - ultimo) / (total - ultimo), kPasoMinimo / 9);
        double x = 0;
        for (qsizetype i = 0; i < tintas.size(); ++i) {
            tintas[i].paso *= f;
            tintas[i].hueco *= f;
            tintas[i].inicio = x + (i > 0 ? tintas[i].hueco : 0);
            x = tintas[i].Fin();
        }
    }
    for (const Tinta& t : tintas) {
        Aplica(t.estilo);
        if (t.paso == t.estilo.Puntos()) {
            out_ += EscPos::AbsolutePosition(int(std::lround(t.inicio)));
            out_ += EscPos::Encode(t.text, papel_.codePage);
            continue;
        }
        // Closer than the font's own pitch: each character placed by itself.
        for (qsizetype k = 0; k < t.text.size(); ++k) {
            out_ += EscPos::AbsolutePosition(int(std::lround(t.inicio + t.paso * double(k))));
            out_ += EscPos::Encode(t.text.mid(k, 1), papel_.codePage);
        }
    }
    out_ += EscPos::LF;
}

void EscPosPrintSurface::PrintCentredLine(const QString& text)
{
    VerificaAbierto();
    if (!renglon_.isEmpty()) {
        CierraRenglon();
        Avanza();
    }
    const Estilo e = EstiloActual();
    Aplica(e);
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out_ += EscPos::LF;
        Avanza();
        return;
    }
    out_ += EscPos::Justify(1);
    // Each piece is as many characters as the paper holds in the current style; the printer
    // centres it, and it advances one cell.
    for (const QString& piece : Parte(t, papel_.Puntos() / e.Puntos())) {
        out_ += EscPos::Encode(piece, papel_.codePage);
        out_ += EscPos::LF;
        Avanza();
    }
    out_ += EscPos::Justify(0);
}

void EscPosPrintSurface::PaintPicture(const QPicture& picture, double x, double y, double width, double height)
{
    VerificaAbierto();
    // x is not used, because the image is always centred with Justify(1).
    Q_UNUSED(x);
    if (!renglon_.isEmpty()) {
        CierraRenglon();
        Avanza();
    }
    const QRect source = picture.boundingRect();
    const double wTwips = width * TwipsPerUnit(unit_, false), hTwips = height * TwipsPerUnit(unit_, true);
    // The width uses the paper's dots per twip, but the height uses the fixed 203-dpi unit that
    // feeds use.
    const int w = int(std::lround(wTwips * DotsPerTwip())), h = int(std::lround(hTwips * kFeedDotsPerTwip));
    if (source.isEmpty() || w <= 0 || h <= 0)
        return;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // The bounding rectangle is mapped onto w × h pixels, corrected for the difference between
        // the picture's logical DPI and the image's.
        p.scale(double(w) / source.width() * picture.logicalDpiX() / image.logicalDpiX(),
                double(h) / source.height() * picture.logicalDpiY() / image.logicalDpiY());
        p.translate(-source.topLeft());
        p.drawPicture(0, 0, picture);
    }
    // Rows are packed one bit per dot and padded to whole bytes, so a width of 100 dots takes 13
    // bytes a row. Pixels darker than mid-grey become black.
    const int rowBytes = (w + 7) / 8;
    QByteArray bits(rowBytes * h, '\0');
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (qGray(image.pixel(c, r)) < 128)
                bits[r * rowBytes + c / 8] = char(bits[r * rowBytes + c / 8] | (0x80 >> (c % 8)));
    out_ += EscPos::Justify(1);
    out_ += EscPos::RasterImage(bits, rowBytes, h);
    out_ += EscPos::Justify(0);
    // The next position is the picture's bottom, or the paper position if that lies further on. No
    // feed is sent for it.
    y_ = papelY_ = std::max(papelY_, y * TwipsPerUnit(unit_, true) + hTwips);
}

void EscPosPrintSurface::PaintQrCode(const QString& text, const QPicture& picture, double x, double y, double width,
                                     double height)
{
    // With qrComoImagen set, the caller's picture is printed. Otherwise the printer draws the
    // symbol from the same encoding, so the error level matches.
    if (papel_.qrComoImagen) {
        PaintPicture(picture, x, y, width, height);
        return;
    }
    VerificaAbierto();
    if (!renglon_.isEmpty()) {
        CierraRenglon();
        Avanza();
    }
    using qrcodegen::QrCode;
    // The same symbol as the picture: the size and error correction the encoder settles on.
    const std::optional<QrCode> qr = CodificaQr(text);
    // Text too long for any version prints nothing, raises no error and leaves y where it was.
    if (!qr)
        return;
    const double wTwips = width * TwipsPerUnit(unit_, false), hTwips = height * TwipsPerUnit(unit_, true);
    const double side = std::min(wTwips * DotsPerTwip(), hTwips * kFeedDotsPerTwip);
    // The module size in dots is the smaller side divided by the symbol's modules, and at least 1:
    // a 29-module symbol in 290 dots gives 10.
    const int module = std::max(1, int(std::lround(side / qr->getSize())));
    const char ecc = qr->getErrorCorrectionLevel() == QrCode::Ecc::HIGH       ? 'H'
                     : qr->getErrorCorrectionLevel() == QrCode::Ecc::QUARTILE ? 'Q'
                     : qr->getErrorCorrectionLevel() == QrCode::Ecc::MEDIUM   ? 'M'
                                                                              : 'L';
    out_ += EscPos::Justify(1);
    out_ += EscPos::QrCode(text.toUtf8(), module, ecc);
    out_ += EscPos::Justify(0);
    y_ = papelY_ = std::max(papelY_, y * TwipsPerUnit(unit_, true) + hTwips);
}

void EscPosPrintSurface::EndDoc()
{
    // A second call does nothing, so the job is sent at most once.
    if (ended_)
        return;
    if (!renglon_.isEmpty())
        CierraRenglon();
    out_ += EscPos::FeedAndCut();
    ended_ = true;
    if (send_)
        send_(out_);
}
