/*
 * Shows the article catalogue a page at a time, filtered by what is typed in the search box. The
 * first page is read directly on opening and whenever an article form reports Guardado. Each
 * keystroke instead asks BusquedaEnSegundoPlano for the page on the connection it supplies, and
 * Muestra puts the result in the list. The list's page loader calls CargaMas, gated by hayMas_, to
 * append the page after the last row. filas_ mirrors the list row for row, so a selected row's
 * index picks its article for editing or deleting.
 */
#include "catalog/frmArticulos.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "catalog/AvisoFalla.h"
#include "catalog/frmArticulo.h"
#include "catalog/precios.h"
#include "db/DbError.h"
#include "kit/BotonesRenglon.h"
#include "kit/BusquedaEnSegundoPlano.h"
#include "kit/ColumnTable.h"
#include "kit/ListView.h"
#include "kit/ListaCatalogo.h"
#include "kit/WidgetKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const Columnas kColumnas = {{QStringLiteral("id_articulo"), 1100},
                            {QStringLiteral("Articulo"), 6000},
                            {QStringLiteral("Precio"), 1300, Qt::AlignRight},
                            {QStringLiteral("Vespertino"), 1300, Qt::AlignRight},
                            {QStringLiteral("Nocturno"), 1300, Qt::AlignRight},
                            {QStringLiteral("Seccion"), 2200}};

QString Precio(const std::optional<qint64>& centavos)
{
    return centavos ? TextoCentavos(*centavos) : QString();
}

// Each article becomes one row of six cells in kColumnas order, and a missing price becomes an
// empty cell.
QVector<QStringList> Celdas(const QVector<ArticuloCatalogo>& filas)
{
    QVector<QStringList> cells;
    cells.reserve(filas.size());
    for (const ArticuloCatalogo& a : filas)
        cells.append(
            {QString::number(a.id), a.articulo, Precio(a.precio), Precio(a.vespertino), Precio(a.nocturno), a.seccion});
    return cells;
}

} // namespace

frmArticulos::frmArticulos(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    QVBoxLayout* lay = Encabeza(QStringLiteral("frmArticulos"), QStringLiteral("Articulos"), QSize(800, 560),
                                QStringLiteral("CATALOGO DE ARTICULOS"));
    SetTamanoPreferido(QSize(1100, 620));

    auto* search = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Buscar:"), this);
    Kit::SetRole(label, "rotulo");
    txtBusca = new QLineEdit(this);
    txtBusca->setObjectName(QStringLiteral("txtBusca"));
    txtBusca->setToolTip(QStringLiteral("Busqueda por Platillo"));
    txtBusca->setPlaceholderText(QStringLiteral("Parte del nombre del articulo"));
    Kit::SetRole(txtBusca, "busqueda");
    label->setBuddy(txtBusca);
    search->addWidget(label);
    search->addWidget(txtBusca, 1);
    lay->addLayout(search);

    // Delete at the row's top + 700 twips, edit 480 below it, add 480 below that.
    const ListaCatalogo cuerpo = ArmaListaCatalogo(*this, lay, QStringLiteral("lsGridArticulos"), kColumnas, 700, 480,
                                                   {{QStringLiteral("cmdBorrarArticulo"), AccionRenglon::Eliminar},
                                                    {QStringLiteral("cmdModificarArticulo"), AccionRenglon::Modificar},
                                                    {QStringLiteral("cmdAgregarArticulo"), AccionRenglon::Agregar}});
    lsGridArticulos = cuerpo.lista;
    botones_ = cuerpo.botones;
    lsGridArticulos->setTextElideMode(Qt::ElideMiddle); // names alike at their start differ at their end
    // The name gives way on a 1024 x 768 screen; the prices and section keep their widths, so a
    // page read is never measured (it was a third of opening the catalogue).
    lsGridArticulos->SetColumnaElastica(1, true);
    // The list asks hayMas_ whether another page exists and calls CargaMas to get it.
    lsGridArticulos->SetCargaPorPaginas([this] { return hayMas_; }, [this] { CargaMas(); });

    setTabOrder(txtBusca, lsGridArticulos);
    busqueda_ = new BusquedaEnSegundoPlano(*g.Db, this);
    // textEdited fires only on typing, not on setText or clear, so clearing the box in Form_Load
    // starts no background search.
    connect(txtBusca, &QLineEdit::textEdited, this, &frmArticulos::BuscaEnSegundoPlano);
    connect(cuerpo.acciones[0], &QToolButton::clicked, this, &frmArticulos::Borrar);
    connect(cuerpo.acciones[1], &QToolButton::clicked, this, &frmArticulos::Modificar);
    connect(cuerpo.acciones[2], &QToolButton::clicked, this, &frmArticulos::Agregar);
    SetPrimerFoco(txtBusca, true);
}

void frmArticulos::Form_Load()
{
    // Opened again, the kept window starts as a new one: no search, the first page read now.
    if (!txtBusca->text().isEmpty())
        txtBusca->clear();
    if (!BuscaArticulos()) {
        // Not the page kept from the last opening, whose prices may have changed since.
        filas_ = {};
        hayMas_ = false;
        lsGridArticulos->ClearRows();
    }
}

void frmArticulos::Form_Unload()
{
    // A background page still on its way is dropped so it cannot fill the list after closing.
    busqueda_->Descarta();
    g.SelectedArticleId = 0;
    // A kept window holds no more than a page while closed (the pages scrolled through may be
    // thousands). A full page stays: the next opening replaces it in place, the list's scroll bar
    // and columns as they were, which made showing it again cost no more than reading the page.
    if (filas_.size() > kPagina) {
        // Example: after three pages have been scrolled through, the list drops back to its first
        // kPagina rows, and squeeze frees the rest of the memory.
        filas_.resize(kPagina);
        filas_.squeeze();
        lsGridArticulos->SetRows(Celdas(filas_));
    }
    // With hayMas_ false the closed list asks for no more pages; the next read sets it again.
    hayMas_ = false;
    botones_->Sigue(-1);
}

void frmArticulos::Carga(const QString& texto)
{
    busqueda_->Descarta(); // a keystroke's page on its way is older than this one
    // nullopt as the last argument asks for the first page; CargaMas passes the last row's key
    // instead.
    QVector<ArticuloCatalogo> filas = ArticulosStore::PaginaCatalogo(*g.Db, texto, kPagina, std::nullopt);
    QVector<QStringList> cells = Celdas(filas);
    Muestra(texto, std::move(filas), std::move(cells));
}

void frmArticulos::Muestra(const QString& texto, QVector<ArticuloCatalogo> filas, QVector<QStringList> celdas)
{
    // texto_ is the filter the shown rows came from; CargaMas uses it, not the box, so later pages
    // match the first.
    texto_ = texto;
    // A full page means there may be more: with exactly kPagina matches hayMas_ is true, and the
    // next CargaMas gets no rows and sets it false.
    hayMas_ = filas.size() == kPagina;
    filas_ = std::move(filas);
    lsGridArticulos->SetRows(std::move(celdas));
    lsGridArticulos->scrollToTop();
    botones_->Sigue(-1);
}

void frmArticulos::BuscaEnSegundoPlano()
{
    const QString texto = txtBusca->text();
    // The query runs on the connection BusquedaEnSegundoPlano hands in, and the returned closure
    // carries the page to Muestra. The rows and cells sit in shared_ptrs so the closure can be
    // copied and still move them. A failing search shows the no-connection notice rather than the
    // general failure message.
    busqueda_->Pide(
        [this, texto](DbConnection& db) -> BusquedaEnSegundoPlano::Entrega {
            auto filas = std::make_shared<QVector<ArticuloCatalogo>>(
                ArticulosStore::PaginaCatalogo(db, texto, kPagina, std::nullopt));
            auto celdas = std::make_shared<QVector<QStringList>>(Celdas(*filas));
            return [this, texto, filas, celdas] { Muestra(texto, std::move(*filas), std::move(*celdas)); };
        },
        [this](const DbError& e) { AvisaSinConexion(e); });
}

bool frmArticulos::Buscando() const
{
    return busqueda_->Pendiente();
}

void frmArticulos::AvisaSinConexion(const DbError& e)
{
    g.dialogs->Message(
        QStringLiteral("Espere un momento, sin conexión a internet\n%1 - %2").arg(e.Number()).arg(e.Description()),
        MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Sin Internet"));
}

bool frmArticulos::BuscaArticulos()
{
    try {
        // This is always the unfiltered first page, whatever the search box holds.
        Carga(QString());
        return true;
    } catch (const DbError& e) {
        AvisaFalla(g, QStringLiteral("No se pudo leer el catálogo de articulos."), e);
        return false;
    }
}

// Reads the first page for the box's current text at once, outside the background search.
void frmArticulos::Busquita()
{
    try {
        Carga(txtBusca->text());
    } catch (const DbError& e) {
        AvisaSinConexion(e);
    }
}

void frmArticulos::CargaMas()
{
    if (!hayMas_ || filas_.isEmpty())
        return;
    // The page is asked for after a key made of the last row's name and id, with the same texto_
    // the shown rows were read with.
    const ArticuloSearch::Llave despuesDe{filas_.last().articulo, filas_.last().id};
    QVector<ArticuloCatalogo> filas;
    try {
        filas = ArticulosStore::PaginaCatalogo(*g.Db, texto_, kPagina, despuesDe);
    } catch (const DbError& e) {
        // No more pages until the list is loaded again: the view would ask at once.
        hayMas_ = false;
        AvisaFalla(g, QStringLiteral("No se pudieron leer más articulos."), e);
        return;
    }
    hayMas_ = filas.size() == kPagina;
    // Rows are appended to both the view and filas_, so their indexes keep matching.
    lsGridArticulos->AppendRows(Celdas(filas));
    filas_.append(filas);
}

void frmArticulos::Agregar()
{
    auto* form = new frmArticulo(g, frmArticulo::Modo::Alta);
    connect(form, &frmArticulo::Guardado, this, &frmArticulos::BuscaArticulos);
    form->ShowForm(this);
}

void frmArticulos::Modificar()
{
    const int row = lsGridArticulos->SelectedRow();
    // An out-of-range row, -1 when nothing is selected, also covers an empty list.
    if (row < 0 || row >= filas_.size()) {
        g.dialogs->Message(QStringLiteral("No hay articulos que modificar."), MsgIcon::Error);
        return;
    }
    // The chosen id goes to SelectedArticleId as well as to the editor.
    g.SelectedArticleId = filas_[row].id;
    auto* form = new frmArticulo(g, frmArticulo::Modo::Modifica, g.SelectedArticleId);
    // After a save, the catalogue reloads its first page.
    connect(form, &frmArticulo::Guardado, this, &frmArticulos::BuscaArticulos);
    form->ShowForm(this);
}

void frmArticulos::Borrar()
{
    // The default answer is No, so Enter alone does not delete.
    const MsgAnswer answer = g.dialogs->Message(
        QStringLiteral("Eliminar el platillo puede afectar la información del sistema, sea cuidadoso con esta opción, "
                       "verifique que realmente desea ELIMINAR el platillo, NO PUEDE DESHACER ESTA ACCION."),
        MsgIcon::None, MsgButtons::YesNoDefaultNo);
    if (answer != MsgAnswer::Yes)
        return;
    const int row = lsGridArticulos->SelectedRow();
    if (row < 0 || row >= filas_.size())
        return;
    g.SelectedArticleId = filas_[row].id;
    // On a failed delete the message has already been shown and the catalogue stays open.
    if (!EliminaArticuloNow(g.SelectedArticleId))
        return;
    g.dialogs->Message(QStringLiteral("Articulo eliminado"), MsgIcon::Information);
    CloseForm();
}

bool frmArticulos::EliminaArticuloNow(qint64 id)
{
    try {
        // Any DbError is reported here and turned into false, so callers only check the result.
        ArticulosStore::EliminaArticulo(*g.Db, id);
    } catch (const DbError& e) {
        AvisaFalla(g, QStringLiteral("No se pudo eliminar el articulo; no se cambió nada."), e);
        return false;
    }
    g.dialogs->Message(QStringLiteral("Comando guardado"));
    return true;
}
