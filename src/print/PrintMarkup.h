#pragma once

#include <QString>

class PrintSurface;

// Prints one text with "<c>" (centre in 71 characters) and "<b>" (bold) markup as one or more lines.
// A centred text longer than 71 characters continues, centred, on the next lines.
void PrintTicketLine(PrintSurface& surface, const QString& text);

// The trimmed text centred in `width` blanks; cut to `width` when longer.
QString CenterText(int width, const QString& text);

// The trimmed text right-aligned in `width` characters. A text longer than the field comes back
// whole: an amount or quantity is never cut on a printed report.
QString RightAlignText(int width, const QString& text);
