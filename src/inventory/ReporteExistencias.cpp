/*
 * Lays out the stock report on a PrintSurface in points. It prints bold heading lines, a rule of
 * 32 '=' and the column headings spread by width. Then comes one line per row with the name and
 * the stock right-aligned at x 90, and finally a bold closing rule and footer before EndDoc.
 */
#include "inventory/ReporteExistencias.h"

#include "inventory/RenglonesExistencia.h"
#include "print/PrintMarkup.h"
#include "print/PrintSurface.h"

#include <cmath>

namespace {

const QString kIguales = QString(32, QLatin1Char('='));

void Fuente(PrintSurface& s, bool titulo)
{
    s.SetFontName(QStringLiteral("FontA11"));
    s.SetFontSize(8.5);
    s.SetFontBold(titulo);
}

} // namespace

void ImprimeExistencias(PrintSurface& s, const ReporteExistencias& r)
{
    s.SetScaleMode(ScaleUnit::Points);
    s.SetCurrentY(0);
    Fuente(s, true);
    s.PrintLine(r.negocio);
    s.PrintLine(r.sucursal);
    s.PrintLine(r.titulo);
    s.PrintLine(r.subtitulo);
    s.PrintLine(r.fecha + QLatin1Char(' ') + r.hora);
    s.NewLine();

    Fuente(s, false);
    s.PrintLine(kIguales);
    // The headers share the paper as the columns share the list's width.
    double anchoLista = 0;
    for (const auto& c : r.columnas)
        anchoLista += c.anchoTwips;
    double x = 0;
    // Column 0 gets no heading, but its width still counts in the total. With widths of 1000, 3000
    // and 1000 twips and a 400-point page, the second heading sits at round(400·3000/5000) = 240.
    for (qsizetype c = 1; c < r.columnas.size(); ++c) {
        s.SetCurrentX(x);
        s.PrintText(r.columnas[c].encabezado);
        if (anchoLista > 0)
            x += std::nearbyint(s.ScaleWidth() * r.columnas[c].anchoTwips / anchoLista);
    }
    s.NewLine();
    s.PrintLine(kIguales);

    // A report without rows still prints its headings and footer.
    const qsizetype n = r.renglones ? r.renglones->Cuantos() : 0;
    for (qsizetype i = 0; i < n; ++i) {
        s.PrintText(r.renglones->Articulo(i));
        s.SetCurrentX(90);
        s.PrintText(RightAlignText(10, r.renglones->ExistenciaTexto(i)));
        s.NewLine();
    }

    s.NewLine();
    Fuente(s, true);
    s.PrintLine(kIguales);
    s.NewLine();
    s.PrintLine(QStringLiteral("Tendaro"));
    s.EndDoc();
}
