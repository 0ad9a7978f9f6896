/*
 * Records each drawing call as an Op, together with the font and scale unit in effect. The current
 * position moves as a text surface would: text advances x by its width in character cells, and a
 * line break resets x to 0 and moves y down one cell height. Each operation first calls Step, so a
 * test can make the surface throw PrintError after a chosen number of operations. Lines and
 * LineStarts replay the recorded ops afterwards to rebuild the printed text and the op that opened
 * each line.
 */
#include "print/RecordingPrintSurface.h"

#include <cmath>

RecordingPrintSurface::RecordingPrintSurface(double scaleWidthTwips) : widthTwips_(scaleWidthTwips) {}

// failAfter_ is -1 when disarmed, and at 0 it disarms itself before throwing, so the failure
// happens once and later calls succeed. For example, FailAfter(2) lets two operations run and
// makes the third throw.
void RecordingPrintSurface::Step()
{
    if (failAfter_ < 0)
        return;
    if (failAfter_ == 0) {
        failAfter_ = -1;
        throw PrintError(QStringLiteral("La impresora dejó de responder durante la impresión."));
    }
    --failAfter_;
}

void RecordingPrintSurface::Record(Op::Kind kind, const QString& text)
{
    Op op;
    op.kind = kind;
    op.text = text;
    op.x = x_;
    op.y = y_;
    Record(std::move(op));
}

// Stamps the font state at recording time, so a picture op built with its own position still
// carries the current font and unit.
void RecordingPrintSurface::Record(Op op)
{
    op.fontName = fontName_;
    op.fontSize = fontSize_;
    op.bold = bold_;
    op.unit = unit_;
    ops_.append(std::move(op));
}

double RecordingPrintSurface::CharsToUnit(double chars) const
{
    // A cell is kCellWidthTwips wide, so the width in characters goes through twips into the
    // current unit.
    return chars * kCellWidthTwips / TwipsPerUnit(unit_, false);
}

void RecordingPrintSurface::SetScaleMode(ScaleUnit unit)
{
    Step();
    // The position stays where it is on the paper, expressed in the new unit.
    x_ = x_ * TwipsPerUnit(unit_, false) / TwipsPerUnit(unit, false);
    y_ = y_ * TwipsPerUnit(unit_, true) / TwipsPerUnit(unit, true);
    // unit_ changes only after both conversions, because they need the old unit.
    unit_ = unit;
    Record(Op::Scale);
}

void RecordingPrintSurface::SetCurrentX(double x)
{
    Step();
    x_ = x;
    Record(Op::SetX);
}

void RecordingPrintSurface::SetCurrentY(double y)
{
    Step();
    y_ = y;
    Record(Op::SetY);
}

double RecordingPrintSurface::ScaleWidth() const
{
    // The width is fixed in twips, and only the unit it is expressed in follows the scale mode.
    return widthTwips_ / TwipsPerUnit(unit_, false);
}

void RecordingPrintSurface::PrintLine(const QString& text)
{
    Step();
    Record(Op::Line, text);
    x_ = 0;
    // Advances one cell height using the vertical conversion (true), since x uses the horizontal
    // one.
    y_ += kCellHeightTwips / TwipsPerUnit(unit_, true);
}

void RecordingPrintSurface::PrintText(const QString& text)
{
    Step();
    Record(Op::Text, text);
    // x moves right by the text's length in cells while y stays, so the next text continues the
    // same line.
    x_ += CharsToUnit(text.size());
}

void RecordingPrintSurface::NewLine()
{
    Step();
    Record(Op::EmptyLine);
    x_ = 0;
    y_ += kCellHeightTwips / TwipsPerUnit(unit_, true);
}

void RecordingPrintSurface::PaintPicture(const QPicture& picture, double x, double y, double width, double height)
{
    // A picture keeps its own rectangle and never moves the current position.
    Step();
    Op op;
    op.kind = Op::Picture;
    op.x = x;
    op.y = y;
    op.rect = QRectF(x, y, width, height);
    op.picture = picture;
    Record(std::move(op));
}

void RecordingPrintSurface::PaintQrCode(const QString& text, const QPicture& picture, double x, double y, double width,
                                        double height)
{
    PaintPicture(picture, x, y, width, height);
    // PaintPicture has just appended this op, so last() is the picture; if its Step throws,
    // nothing is appended and this line is not reached.
    ops_.last().qrText = text;
}

void RecordingPrintSurface::EndDoc()
{
    Step();
    Record(Op::End);
    ended_ = true;
}

namespace {

// Where the text of an operation starts on its line, in characters.
int Column(const RecordingPrintSurface::Op& op)
{
    // Rounds x, converted to cells, to the nearest column; an x of 10.4 cells gives column 10.
    return int(std::lround(op.x * TwipsPerUnit(op.unit, false) / kCellWidthTwips));
}

void Place(QString& line, int column, const QString& text)
{
    // A negative column becomes 0, and a short line is padded with blanks; the text overwrites
    // what is there, so placing "AB" at 1 in "xyzw" gives "xABw".
    column = std::max(0, column);
    if (line.size() < column)
        line += QString(column - line.size(), QLatin1Char(' '));
    line = line.left(column) + text + line.mid(column + text.size());
}

} // namespace

QStringList RecordingPrintSurface::Lines() const
{
    QStringList lines;
    QString current;
    bool open = false;
    // Text ops build up the current line, and Line closes it with its own text. EmptyLine closes
    // the line as it stands, which is empty unless texts came before it, and End flushes a line
    // left open. Moves, fonts and pictures add no text.
    for (const Op& op : ops_) {
        switch (op.kind) {
        case Op::Text:
            Place(current, Column(op), op.text);
            open = true;
            break;
        case Op::Line:
            Place(current, Column(op), op.text);
            lines.append(current);
            current.clear();
            open = false;
            break;
        case Op::EmptyLine:
            lines.append(current);
            current.clear();
            open = false;
            break;
        case Op::End:
            if (open)
                lines.append(current);
            current.clear();
            open = false;
            break;
        default:
            break;
        }
    }
    // A document that was never ended still yields its last open line.
    if (open)
        lines.append(current);
    return lines;
}

// Follows the same open/closed logic as Lines, so each entry is the first Text, Line or EmptyLine
// after a closed line and matches the line of Lines() at the same index.
QVector<RecordingPrintSurface::Op> RecordingPrintSurface::LineStarts() const
{
    QVector<Op> starts;
    bool open = false;
    for (const Op& op : ops_) {
        switch (op.kind) {
        case Op::Text:
        case Op::Line:
        case Op::EmptyLine:
            if (!open)
                starts.append(op);
            // A text leaves its line open; the next text continues it.
            open = op.kind == Op::Text;
            break;
        case Op::End:
            open = false;
            break;
        default:
            break;
        }
    }
    return starts;
}
