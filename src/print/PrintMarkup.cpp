#include "print/PrintMarkup.h"

#include "print/PrintSurface.h"

#include <QStringList>

namespace {

// Blanks only, as the receipt texts are laid out with them; other white space is content.
QString TrimBlanks(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

constexpr int kTicketWidth = 71;

// The text in lines of at most `width` characters, broken at blanks where it can: a centred line
// longer than the ticket continues on the next line instead of being cut.
QStringList BreakLines(const QString& text, int width)
{
    QStringList lines;
    QString rest = TrimBlanks(text);
    while (rest.size() > width) {
        qsizetype cut = rest.lastIndexOf(u' ', width);
        if (cut <= 0)
            cut = rest[width].isLowSurrogate() ? width - 1 : width;
        lines << TrimBlanks(rest.left(cut));
        rest = TrimBlanks(rest.mid(cut));
    }
    lines << rest;
    return lines;
}

} // namespace

void PrintSurface::PrintCentredLine(const QString& text)
{
    PrintLine(CenterText(kTicketWidth, text));
}

void PrintTicketLine(PrintSurface& surface, const QString& text)
{
    QString rest = TrimBlanks(text);
    if (rest.isEmpty())
        return;
    const bool centred = rest.contains(QLatin1String("<c>"), Qt::CaseInsensitive) &&
                         rest.contains(QLatin1String("</c>"), Qt::CaseInsensitive);
    rest.remove(QLatin1String("<c>"), Qt::CaseInsensitive);
    rest.remove(QLatin1String("</c>"), Qt::CaseInsensitive);

    auto print = [&](const QString& segment, bool bold) {
        surface.SetFontBold(bold);
        if (!centred) {
            surface.PrintLine(segment);
            return;
        }
        for (const QString& line : BreakLines(segment, kTicketWidth))
            surface.PrintCentredLine(line);
    };
    const QLatin1String open("<b>"), close("</b>");
    while (!rest.isEmpty()) {
        const qsizetype b = rest.indexOf(open, 0, Qt::CaseInsensitive);
        if (b < 0) {
            print(rest, false);
            break;
        }
        if (b > 0)
            print(rest.left(b), false);
        rest = rest.mid(b + open.size());
        const qsizetype e = rest.indexOf(close, 0, Qt::CaseInsensitive);
        if (e < 0) {
            print(rest, true);
            break;
        }
        print(rest.left(e), true);
        rest = rest.mid(e + close.size());
    }
    surface.SetFontBold(false);
}

QString CenterText(int width, const QString& text)
{
    const QString t = TrimBlanks(text);
    if (t.isEmpty())
        return QString();
    if (t.size() < width) {
        const int pad = width - int(t.size());
        return QString(pad / 2, QLatin1Char(' ')) + t + QString(pad - pad / 2, QLatin1Char(' '));
    }
    return t.left(std::max(0, width));
}

QString RightAlignText(int width, const QString& text)
{
    const QString t = TrimBlanks(text);
    // An amount wider than its field is printed whole: a cut figure would be a wrong figure.
    if (t.size() > width)
        return t;
    const QString padded = QString(std::max<qsizetype>(0, width - text.size()), QLatin1Char(' ')) + t;
    return padded.right(width);
}
