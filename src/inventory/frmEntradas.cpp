#include "inventory/frmEntradas.h"

#include "base/Dialogs.h"
#include "base/Numbers.h"
#include "base/Regional.h"
#include "base/SharedState.h"
#include "export/SpreadsheetExport.h"
#include "inventory/cantidades.h"
#include "kit/ListView.h"

#include <QBoxLayout>
#include <QProgressBar>

using namespace InventarioStore;

namespace {

enum ColLinea { ColId, ColArticulo, ColPrecio, ColCantidad, ColImporte, ColOrden, ColExistencia };

TextosCaptura Textos()
{
    TextosCaptura t;
    t.nombre = QStringLiteral("frmEntradas");
    t.titulo = QStringLiteral("ENTRADA DE ARTICULOS");
    t.agregar = QStringLiteral("Agregar a la Entrada");
    t.marcoLineas = QStringLiteral("Entrada de articulos");
    t.guardar = QStringLiteral("Guardar Entrada");
    t.pregunta = QStringLiteral("Desea agregar la ENTRADA de mercancia.");
    t.exito = QStringLiteral("Entrada guardada con exito!");
    t.falla = QStringLiteral("No se pudo guardar la entrada.");
    t.nombreNumero = QStringLiteral("lblEntrada");
    t.articulosAlAbrir = {{QStringLiteral("id_articulo"), 0},
                          {QStringLiteral("Articulo"), 4300},
                          {QStringLiteral("Precio"), 0},
                          {QStringLiteral("Existencia"), 0}};
    t.articulosAlBuscar = {{QStringLiteral("id_articulo"), 0},
                           {QStringLiteral("Articulo"), 4300},
                           {QStringLiteral("Precio"), 0},
                           {QStringLiteral("Existencia"), 0}};
    t.lineas = {{QStringLiteral("id_articulo"), 0},
                {QStringLiteral("Articulo"), 3800},
                {QStringLiteral("Precio"), 1440, Qt::AlignRight},
                {QStringLiteral("Cantidad"), 1440, Qt::AlignRight},
                {QStringLiteral("Importe"), 1440, Qt::AlignRight},
                {QStringLiteral("id_orden"), 0},
                {QStringLiteral("Existencia"), 0}};
    return t;
}

double Importe(const LineaCaptura& l)
{
    return RoundToCents(l.cantidad * l.precio);
}

} // namespace

frmEntradas::frmEntradas(AppGlobals& g, QWidget* parent) : frmCaptura(g, Textos(), parent)
{
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    PiePagina()->insertWidget(0, ProgressBar1, 1);
}

QStringList frmEntradas::CeldasArticulo(const ArticuloBodega& a) const
{
    return {QString::number(a.idArticulo), a.articulo, FormatPlain(a.precio),
            a.existencia ? TextoCantidad(*a.existencia) : QString()};
}

QStringList frmEntradas::CeldasLinea(const LineaCaptura& l) const
{
    // Every line of this screen is new: id_orden 0.
    return {QString::number(l.idArticulo), l.articulo,          FormatPlain(l.precio),      l.cantidadTexto,
            FormatPlain(Importe(l)),       QStringLiteral("0"), TextoCantidad(l.existencia)};
}

qint64 frmEntradas::CreaConsecutivo()
{
    return CreaConsecutivoEntrada(*g.Db);
}

void frmEntradas::GuardarEntradaArticulos()
{
    QVector<LineaEntrada> lineas;
    lineas.reserve(lineas_.size());
    for (const LineaCaptura& l : lineas_)
        lineas.append({l.idArticulo, l.articulo, l.precio, l.cantidad});
    GuardaEntrada(*g.Db, lineas, g.CurrentUserName);
}

void frmEntradas::Guarda()
{
    GuardarEntradaArticulos();
}

void frmEntradas::DespuesDeGuardar()
{
    // An empty receipt stores nothing and has nothing to hand over.
    if (lineas_.isEmpty())
        return;
    if (Exportar_Excel(*lsGridEntrada(), ProgressBar1))
        g.dialogs->Message(QStringLiteral(" Datos exportados a Excel OK "), MsgIcon::Information);
}

bool frmEntradas::Exportar_Excel(ListView& lista, QProgressBar* progreso)
{
    Spreadsheet s;
    s.what = QStringLiteral("Entrada de mercancia");
    s.titles[0] = Spreadsheet::ProgramTitle();
    s.titles[1] = QStringLiteral("ENTRADA DE MERCANCIA AL ALMACEN GENERAL ") + g.BusinessName + QStringLiteral(" - ") +
                  g.BranchName;
    s.titles[2] = QStringLiteral("DEL ") + Regional::FechaCorta(g.TodayDate.date());
    for (int c = 0; c < lista.ColumnCount(); ++c)
        s.headers << lista.ColumnHeader(c);
    using C = SpreadsheetCell;
    for (const LineaCaptura& l : lineas_) {
        s.rows.push_back({C::Number(double(l.idArticulo)), C::Text(l.articulo), C::Money(l.precio),
                          C::Number(l.cantidad, QStringLiteral("0.000")), C::Money(Importe(l)), C::Number(0),
                          C::Number(l.existencia, QStringLiteral("0.000"))});
    }
    ExportProgress avance;
    if (progreso) {
        avance = [progreso](qsizetype escritos, qsizetype total) {
            progreso->setMaximum(int(total));
            progreso->setValue(int(escritos));
        };
    }
    const ExportResult r = g.spreadsheet->Export(s, avance);
    if (progreso)
        progreso->setValue(0);
    if (!r.ok)
        g.dialogs->Message(r.error, MsgIcon::Error);
    return r.ok;
}
