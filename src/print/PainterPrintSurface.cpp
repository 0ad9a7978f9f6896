#include "print/PainterPrintSurface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPicture>
#include <QPrinter>
#include <cmath>

namespace {

// The receipt printer's own fonts, and any other name the machine lacks, print in the machine's
// monospaced font so the columns of a receipt stay lined up.
QString ResolveFamily(const QString& name)
{
    if (!name.isEmpty() && !name.startsWith(QLatin1String("FontA"), Qt::CaseInsensitive) &&
        QFontDatabase::hasFamily(name))
        return name;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

// The receipt printer's fonts have the printer's own pitch: at 8 points, 71 characters (the width
// receipts centre their lines in) fill the printable width; other sizes scale with it. The machine's
// monospaced font is stretched to that pitch so receipts keep their shape on paper and in PDFs.
void FitReceiptPitch(QFont& font, const QString& name, double points, QPaintDevice* device, double pageWidth)
{
    font.setStretch(QFont::Unstretched);
    if (!name.isEmpty() && !name.startsWith(QLatin1String("FontA"), Qt::CaseInsensitive))
        return;
    const double natural = QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('0'));
    const double wanted = pageWidth / 71.0 * points / 8.0;
    if (natural > 0)
        font.setStretch(qBound(1, int(std::lround(100 * wanted / natural)), 4000));
}

} // namespace

struct PainterPrintSurface::Impl {
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    double x = 0, y = 0; // device pixels from the top left of the printable area
    bool ended = false;

    double Dpi() const { return printer->resolution(); }
    double ToDevice(double v, ScaleUnit unit, bool vertical) const
    {
        return v * TwipsPerUnit(unit, vertical) * Dpi() / 1440.0;
    }
    double FromDevice(double v, ScaleUnit unit, bool vertical) const
    {
        return v * 1440.0 / Dpi() / TwipsPerUnit(unit, vertical);
    }
    double PageHeight() const { return printer->pageLayout().paintRectPixels(printer->resolution()).height(); }
    double PageWidth() const { return printer->pageLayout().paintRectPixels(printer->resolution()).width(); }
};

PainterPrintSurface::PainterPrintSurface(std::unique_ptr<QPrinter> printer) : d(std::make_unique<Impl>())
{
    d->printer = std::move(printer);
    if (!d->printer || !d->painter.begin(d->printer.get())) {
        const QString where = d->printer && !d->printer->outputFileName().isEmpty()
                                  ? d->printer->outputFileName()
                                  : (d->printer ? d->printer->printerName() : QString());
        throw PrintError(QStringLiteral("No se pudo iniciar la impresión en \"%1\".").arg(where));
    }
    fontName_ = QStringLiteral("FontA11");
    ApplyFont();
    d->painter.setPen(Qt::black);
}

PainterPrintSurface::~PainterPrintSurface()
{
    if (d->painter.isActive())
        d->painter.end();
}

void PainterPrintSurface::SetScaleMode(ScaleUnit unit)
{
    unit_ = unit;
}

void PainterPrintSurface::SetCurrentX(double x)
{
    d->x = d->ToDevice(x, unit_, false);
}

void PainterPrintSurface::SetCurrentY(double y)
{
    d->y = d->ToDevice(y, unit_, true);
}

double PainterPrintSurface::CurrentX() const
{
    return d->FromDevice(d->x, unit_, false);
}

double PainterPrintSurface::CurrentY() const
{
    return d->FromDevice(d->y, unit_, true);
}

double PainterPrintSurface::ScaleWidth() const
{
    return d->FromDevice(d->PageWidth(), unit_, false);
}

void PainterPrintSurface::SetFontName(const QString& name)
{
    fontName_ = name;
    ApplyFont();
}

void PainterPrintSurface::SetFontSize(double points)
{
    if (points <= 0)
        return;
    fontSize_ = points;
    ApplyFont();
}

void PainterPrintSurface::SetFontBold(bool bold)
{
    bold_ = bold;
    ApplyFont();
}

void PainterPrintSurface::ApplyFont()
{
    QFont font(ResolveFamily(fontName_));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(fontSize_);
    font.setBold(bold_);
    FitReceiptPitch(font, fontName_, fontSize_, d->printer.get(), d->PageWidth());
    d->painter.setFont(font);
}

void PainterPrintSurface::PrintText(const QString& text)
{
    if (d->ended)
        throw PrintError(QStringLiteral("El documento ya se terminó; no se puede imprimir más."));
    const QFontMetricsF fm(d->painter.font(), d->printer.get());
    if (d->y > 0 && d->y + fm.height() > d->PageHeight()) {
        if (!d->printer->newPage())
            throw PrintError(QStringLiteral("La impresora no pudo empezar una página nueva."));
        d->y = 0;
    }
    d->painter.drawText(QPointF(d->x, d->y + fm.ascent()), text);
    d->x += fm.horizontalAdvance(text);
}

void PainterPrintSurface::PrintLine(const QString& text)
{
    PrintText(text);
    NewLine();
}

void PainterPrintSurface::NewLine()
{
    const QFontMetricsF fm(d->painter.font(), d->printer.get());
    double height = fm.lineSpacing();
    if (unit_ == ScaleUnit::Characters)
        height = std::max(height, d->ToDevice(1, ScaleUnit::Characters, true));
    d->x = 0;
    d->y += height;
}

void PainterPrintSurface::PaintPicture(const QPicture& picture, double x, double y, double width, double height)
{
    if (d->ended)
        throw PrintError(QStringLiteral("El documento ya se terminó; no se puede imprimir más."));
    const QRect source = picture.boundingRect();
    if (source.isEmpty() || width <= 0 || height <= 0)
        return;
    const QRectF target(d->ToDevice(x, unit_, false), d->ToDevice(y, unit_, true), d->ToDevice(width, unit_, false),
                        d->ToDevice(height, unit_, true));
    d->painter.save();
    d->painter.translate(target.topLeft());
    // Playing a picture scales it from its own resolution to the device's; undo that so the
    // picture fills exactly the rectangle asked for.
    const double fx = double(picture.logicalDpiX()) / d->printer->logicalDpiX();
    const double fy = double(picture.logicalDpiY()) / d->printer->logicalDpiY();
    d->painter.scale(fx * target.width() / source.width(), fy * target.height() / source.height());
    d->painter.translate(-source.topLeft());
    d->painter.drawPicture(0, 0, picture);
    d->painter.restore();
}

void PainterPrintSurface::EndDoc()
{
    if (d->ended)
        return;
    d->ended = true;
    const bool ok = d->painter.end();
    if (!ok || d->printer->printerState() == QPrinter::Error)
        throw PrintError(QStringLiteral("La impresora no pudo terminar el documento."));
}
