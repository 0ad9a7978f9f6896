#include "print/RecordingPrintSurface.h"

#include <cmath>

namespace {

// Twips of one character cell, across and down.
constexpr double kCellWidthTwips = 120;
constexpr double kCellHeightTwips = 240;

double TwipsPerUnit(ScaleUnit unit, bool vertical)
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

RecordingPrintSurface::Op MakeOp(RecordingPrintSurface::Op::Kind kind)
{
    RecordingPrintSurface::Op op;
    op.kind = kind;
    return op;
}

} // namespace

RecordingPrintSurface::RecordingPrintSurface(double scaleWidthTwips) : widthTwips_(scaleWidthTwips) {}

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
    return chars * kCellWidthTwips / TwipsPerUnit(unit_, false);
}

void RecordingPrintSurface::SetScaleMode(ScaleUnit unit)
{
    Step();
    // The position stays where it is on the paper, expressed in the new unit.
    x_ = x_ * TwipsPerUnit(unit_, false) / TwipsPerUnit(unit, false);
    y_ = y_ * TwipsPerUnit(unit_, true) / TwipsPerUnit(unit, true);
    unit_ = unit;
    Op op = MakeOp(Op::Scale);
    op.x = x_;
    op.y = y_;
    Record(op);
}

void RecordingPrintSurface::SetCurrentX(double x)
{
    Step();
    x_ = x;
    Op op = MakeOp(Op::SetX);
    op.x = x_;
    op.y = y_;
    Record(op);
}

void RecordingPrintSurface::SetCurrentY(double y)
{
    Step();
    y_ = y;
    Op op = MakeOp(Op::SetY);
    op.x = x_;
    op.y = y_;
    Record(op);
}

double RecordingPrintSurface::ScaleWidth() const
{
    return widthTwips_ / TwipsPerUnit(unit_, false);
}

void RecordingPrintSurface::SetFontName(const QString& name)
{
    Step();
    fontName_ = name;
    Op op = MakeOp(Op::Font);
    op.x = x_;
    op.y = y_;
    Record(op);
}

void RecordingPrintSurface::SetFontSize(double points)
{
    Step();
    fontSize_ = points;
    Op op = MakeOp(Op::Font);
    op.x = x_;
    op.y = y_;
    Record(op);
}

void RecordingPrintSurface::SetFontBold(bool bold)
{
    Step();
    bold_ = bold;
    Op op = MakeOp(Op::Font);
    op.x = x_;
    op.y = y_;
    Record(op);
}

void RecordingPrintSurface::PrintLine(const QString& text)
{
    Step();
    Op op = MakeOp(Op::Line);
    op.text = text;
    op.x = x_;
    op.y = y_;
    Record(op);
    x_ = 0;
    y_ += kCellHeightTwips / TwipsPerUnit(unit_, true);
}

void RecordingPrintSurface::PrintText(const QString& text)
{
    Step();
    Op op = MakeOp(Op::Text);
    op.text = text;
    op.x = x_;
    op.y = y_;
    Record(op);
    x_ += CharsToUnit(text.size());
}

void RecordingPrintSurface::NewLine()
{
    Step();
    Op op = MakeOp(Op::EmptyLine);
    op.x = x_;
    op.y = y_;
    Record(op);
    x_ = 0;
    y_ += kCellHeightTwips / TwipsPerUnit(unit_, true);
}

void RecordingPrintSurface::PaintPicture(const QPicture& picture, double x, double y, double width, double height)
{
    Step();
    Op op = MakeOp(Op::Picture);
    op.x = x;
    op.y = y;
    op.rect = QRectF(x, y, width, height);
    op.picture = picture;
    Record(op);
}

void RecordingPrintSurface::EndDoc()
{
    Step();
    Op op = MakeOp(Op::End);
    op.x = x_;
    op.y = y_;
    Record(op);
    ended_ = true;
}

namespace {

// Where the text of an operation starts on its line, in characters.
int Column(const RecordingPrintSurface::Op& op)
{
    return int(std::lround(op.x * TwipsPerUnit(op.unit, false) / kCellWidthTwips));
}

void Place(QString& line, int column, const QString& text)
{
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
    if (open)
        lines.append(current);
    return lines;
}

QVector<RecordingPrintSurface::Op> RecordingPrintSurface::LineStarts() const
{
    QVector<Op> starts;
    bool open = false;
    for (const Op& op : ops_) {
        switch (op.kind) {
        case Op::Text:
            if (!open)
                starts.append(op);
            open = true;
            break;
        case Op::Line:
        case Op::EmptyLine:
            if (!open)
                starts.append(op);
            open = false;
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
