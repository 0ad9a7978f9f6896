#pragma once

#include "print/PrintSurface.h"

#include <QPicture>
#include <QRectF>
#include <QStringList>
#include <QVector>

// Keeps every operation of a document so tests can check the exact lines, positions and fonts
// of a receipt or report. Characters are one cell wide, so in character units the text of a line
// is laid out exactly as the columns say.
class RecordingPrintSurface : public SurfaceState {
public:
    struct Op {
        enum Kind { Text, Line, EmptyLine, Picture, SetX, SetY, Scale, Font, End } kind;
        QString text;        // Text, Line
        double x = 0, y = 0; // position where it happened (SetX/SetY: the new value)
        QString fontName;    // font in effect
        double fontSize = 0;
        bool bold = false;
        ScaleUnit unit = ScaleUnit::Twips;
        QRectF rect;      // Picture
        QPicture picture; // Picture
        QString qrText;   // Picture of a QR code: the text it holds
    };

    explicit RecordingPrintSurface(double scaleWidthTwips = 4000);

    void SetScaleMode(ScaleUnit unit) override;
    void SetCurrentX(double x) override;
    void SetCurrentY(double y) override;
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    double ScaleWidth() const override;

    void PrintLine(const QString& text) override;
    void PrintText(const QString& text) override;
    void NewLine() override;
    void PaintPicture(const QPicture& picture, double x, double y, double width, double height) override;
    void PaintQrCode(const QString& text, const QPicture& picture, double x, double y, double width,
                     double height) override;
    void EndDoc() override;

    const QVector<Op>& Ops() const { return ops_; }
    bool Ended() const { return ended_; }

    // The printed lines as a reader sees them: the texts of each line joined, a move of the
    // horizontal position (in character units) padding with blanks up to that column.
    QStringList Lines() const;
    // The font in effect when each line of Lines() was started (same order).
    QVector<Op> LineStarts() const;

    // Makes the surface raise PrintError once `operations` more operations have run (tests of a
    // printer that fails mid-document).
    void FailAfter(int operations) { failAfter_ = operations; }

protected:
    void BeforeFontChange() override { Step(); }
    void FontChanged() override { Record(Op::Font); }

private:
    void Record(Op op);
    // An operation at the current position.
    void Record(Op::Kind kind, const QString& text = QString());
    void Step();
    double CharsToUnit(double chars) const;

    QVector<Op> ops_;
    double x_ = 0, y_ = 0;
    double widthTwips_;
    bool ended_ = false;
    int failAfter_ = -1;
};
