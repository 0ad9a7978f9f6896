#include "print/PainterPrintSurface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPicture>
#include <QPrinter>
#include <algorithm>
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

bool IsReceiptFont(const QString& name)
{
    return name.isEmpty() || name.startsWith(QLatin1String("FontA"), Qt::CaseInsensitive);
}

// Receipts centre their lines in this many characters of the body font.
constexpr double kReceiptColumns = 71;
constexpr double kReceiptBodyPoints = 8;

bool OnlyBlanks(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

} // namespace

struct PainterPrintSurface::Impl {
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    double x = 0, y = 0; // device pixels from the top left of the printable area
    bool ended = false;
    // The receipt printer's fonts have the printer's own pitch: at 8 points, 71 characters fill
    // the roll's printable width; other sizes scale with it. The machine's monospaced font is drawn
    // narrowed by this factor to exactly that pitch, whatever page the driver reports, so the text
    // keeps to the character cells. 1 for any other font.
    double narrow = 1;

    QFontMetricsF Metrics() const { return QFontMetricsF(painter.font(), printer.get()); }
    double Advance(const QFontMetricsF& fm, const QString& text) const { return fm.horizontalAdvance(text) * narrow; }
    // How many leading characters of `text` fit in `room` (device pixels).
    qsizetype FittingLength(const QFontMetricsF& fm, const QString& text, double room) const
    {
        // A hair of slack: a line exactly as wide as the roll must not wrap on rounding.
        room += Advance(fm, QStringLiteral("0")) / 20;
        if (Advance(fm, text) <= room)
            return text.size();
        qsizetype lo = 0, hi = text.size();
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (Advance(fm, text.left(mid)) <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    }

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
    double RollWidth() const { return kRollPrintableMm / 25.4 * Dpi(); }
    // Reports are laid out for the roll: a wider page keeps the roll's width, a narrower one is the edge.
    double LayoutWidth() const { return std::min(PageWidth(), RollWidth()); }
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
    FontChanged();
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
    return d->FromDevice(d->LayoutWidth(), unit_, false);
}

void PainterPrintSurface::FontChanged()
{
    QFont font(ResolveFamily(fontName_));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(fontSize_);
    font.setBold(bold_);
    d->painter.setFont(font);
    d->narrow = 1;
    if (IsReceiptFont(fontName_)) {
        const double natural = d->Metrics().horizontalAdvance(QLatin1Char('0'));
        if (natural > 0)
            d->narrow = d->RollWidth() / kReceiptColumns * fontSize_ / kReceiptBodyPoints / natural;
    }
}

void PainterPrintSurface::PrintText(const QString& text)
{
    if (d->ended)
        throw PrintError(QStringLiteral("El documento ya se terminó; no se puede imprimir más."));
    const QFontMetricsF fm = d->Metrics();
    const double right = d->LayoutWidth();
    double next = d->x; // where a continued line starts: where the text started
    QString rest = text;
    for (bool first = true;; first = false) {
        qsizetype fit = d->FittingLength(fm, rest, right - d->x);
        // Blanks past the edge are not worth a line of their own.
        if (fit >= rest.size() || OnlyBlanks(QStringView(rest).mid(fit))) {
            Draw(rest);
            return;
        }
        if (fit == 0) {
            if (first && d->x > 0) {
                // Nothing fits where the text was to start: it starts on the next line instead.
                AdvanceLine();
                d->x = next = 0;
                continue;
            }
            fit = 1; // a character wider than the paper still prints, one a line
        }
        // Break at the last blank that fits, so words stay whole where they can.
        qsizetype cut = fit;
        const qsizetype blank = rest.lastIndexOf(u' ', fit);
        if (blank > 0 && !OnlyBlanks(QStringView(rest).left(blank)))
            cut = blank;
        if (cut < rest.size() && rest[cut].isLowSurrogate())
            cut += cut == 1 ? 1 : -1; // never half a character
        Draw(rest.left(cut));
        AdvanceLine();
        d->x = next;
        qsizetype start = cut;
        while (start < rest.size() && rest[start] == u' ')
            ++start;
        rest = rest.mid(start);
    }
}

void PainterPrintSurface::Draw(const QString& text)
{
    const QFontMetricsF fm = d->Metrics();
    if (d->y > 0 && d->y + fm.height() > d->PageHeight()) {
        if (!d->printer->newPage())
            throw PrintError(QStringLiteral("La impresora no pudo empezar una página nueva."));
        d->y = 0;
    }
    d->painter.save();
    d->painter.translate(d->x, d->y + fm.ascent());
    d->painter.scale(d->narrow, 1);
    d->painter.drawText(QPointF(0, 0), text);
    d->painter.restore();
    d->x += d->Advance(fm, text);
}

void PainterPrintSurface::PrintLine(const QString& text)
{
    PrintText(text);
    NewLine();
}

void PainterPrintSurface::NewLine()
{
    AdvanceLine();
    d->x = 0;
}

void PainterPrintSurface::AdvanceLine()
{
    double height = d->Metrics().lineSpacing();
    if (unit_ == ScaleUnit::Characters)
        height = std::max(height, d->ToDevice(1, ScaleUnit::Characters, true));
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
