#pragma once

#include "print/PrintSurface.h"

#include <QFont>
#include <QPainter>
#include <memory>

class QPrinter;

// Draws on a QPrinter: a system print queue, or a PDF file. The receipt printer's driver fonts
// ("FontA11", "FontA12") map to a monospaced font of the machine when the printer lacks them.
// Every report is laid out for the receipt roll: on a wider page (an A4 queue) it keeps the roll's
// width and pitch at the left of the page; a text that would pass the right edge continues on the
// next line at the same left position; a page that fills up continues on a new page.
class PainterPrintSurface : public SurfaceState {
public:
    // The receipt roll: 80 mm paper, 72 mm printable.
    static constexpr double kRollPaperMm = 80;
    static constexpr double kRollMarginMm = 4;
    static constexpr double kRollPrintableMm = kRollPaperMm - 2 * kRollMarginMm;

    // Takes ownership of the printer, which is already set up (queue or PDF file name).
    explicit PainterPrintSurface(std::unique_ptr<QPrinter> printer);
    ~PainterPrintSurface() override;

    void SetScaleMode(ScaleUnit unit) override;
    void SetCurrentX(double x) override;
    void SetCurrentY(double y) override;
    double CurrentX() const override;
    double CurrentY() const override;
    double ScaleWidth() const override;

    void PrintLine(const QString& text) override;
    void PrintText(const QString& text) override;
    void NewLine() override;
    void PaintPicture(const QPicture& picture, double x, double y, double width, double height) override;
    void EndDoc() override;

protected:
    void FontChanged() override;

private:
    // Draws a text that fits at the current position and moves past it.
    void Draw(const QString& text);
    void AdvanceLine();

    struct Impl;
    std::unique_ptr<Impl> d;
};
