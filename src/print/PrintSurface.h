#pragma once

#include <QString>
#include <stdexcept>

class QPicture;

// Twips are 1/1440 inch, points 1/72 inch; a character cell is 120 x 240 twips (1/12 x 1/6 inch)
// whatever the font.
enum class ScaleUnit { Twips, Points, Characters };

constexpr double kCellWidthTwips = 120;
constexpr double kCellHeightTwips = 240;

// Twips in one unit of the scale, across (vertical false) or down.
constexpr double TwipsPerUnit(ScaleUnit unit, bool vertical)
{
    switch (unit) {
    case ScaleUnit::Twips:
        return 1;
    case ScaleUnit::Points:
        return 20;
    case ScaleUnit::Characters:
        return vertical ? kCellHeightTwips : kCellWidthTwips;
    }
    return 1;
}

// A printer or the PDF file standing in for it failed; the text says what happened, in Spanish.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString Message() const { return message_; }

private:
    QString message_;
};

// The page a report is drawn on, one document at a time: a scale unit, the current position
// (x returns to 0 when a line ends), the printable width and a font. Positions and widths are in
// the current scale unit. Any operation may raise PrintError.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    virtual void SetScaleMode(ScaleUnit unit) = 0;
    virtual ScaleUnit ScaleMode() const = 0;
    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual double ScaleWidth() const = 0;

    virtual void SetFontName(const QString& name) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual QString FontName() const = 0;
    virtual double FontSize() const = 0;
    virtual bool FontBold() const = 0;

    // Prints at the current position, then moves to the start of the next line.
    virtual void PrintLine(const QString& text) = 0;
    // Prints at the current position; the position moves to the end of the text.
    virtual void PrintText(const QString& text) = 0;
    // Moves to the start of the next line.
    virtual void NewLine() = 0;
    // A line of the markup's "<c>": the text centred in the ticket's 71 characters, or centred by a
    // printer that centres by itself.
    virtual void PrintCentredLine(const QString& text);
    // Draws the picture scaled into the rectangle (in the current scale unit).
    virtual void PaintPicture(const QPicture& picture, double x, double y, double width, double height) = 0;
    // The QR code of `text`, of which `picture` is the drawing; a printer that makes QR codes itself
    // is given the text instead.
    virtual void PaintQrCode(const QString& text, const QPicture& picture, double x, double y, double width,
                             double height)
    {
        Q_UNUSED(text);
        PaintPicture(picture, x, y, width, height);
    }
    // Finishes the document and hands it to the printer.
    virtual void EndDoc() = 0;
};

// The part every surface keeps alike: the scale unit and the font it was last given (a size of
// zero or less is no size and is ignored). A surface that acts when the font changes does it in
// the hooks.
class SurfaceState : public PrintSurface {
public:
    ScaleUnit ScaleMode() const override { return unit_; }
    void SetFontName(const QString& name) override
    {
        BeforeFontChange();
        fontName_ = name;
        FontChanged();
    }
    void SetFontSize(double points) override
    {
        if (points <= 0)
            return;
        BeforeFontChange();
        fontSize_ = points;
        FontChanged();
    }
    void SetFontBold(bool bold) override
    {
        BeforeFontChange();
        bold_ = bold;
        FontChanged();
    }
    QString FontName() const override { return fontName_; }
    double FontSize() const override { return fontSize_; }
    bool FontBold() const override { return bold_; }

protected:
    virtual void BeforeFontChange() {}
    virtual void FontChanged() {}

    ScaleUnit unit_ = ScaleUnit::Twips;
    QString fontName_;
    double fontSize_ = 8;
    bool bold_ = false;
};
