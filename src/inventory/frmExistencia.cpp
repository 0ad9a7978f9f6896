#include "inventory/frmExistencia.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Regional.h"
#include "base/SharedState.h"
#include "db/DbConnection.h"
#include "inventory/ExistenciasModel.h"
#include "inventory/ReporteExistencias.h"
#include "kit/ColumnTable.h"
#include "kit/ListView.h"
#include "kit/ListaEleccion.h"
#include "kit/WidgetKit.h"
#include "print/PrintSurface.h"
#include "print/TicketPrinter.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace InventarioStore;

namespace {

// id_articulo and Existencias at the list's default width; the stock right-aligned.
const Columnas kColumnasArticulos = {{QStringLiteral("id_articulo"), 1440},
                                     {QStringLiteral("Articulo"), 6000},
                                     {QStringLiteral("Existencias"), 1440, Qt::AlignRight}};
const Columnas kColumnasSecciones = {{QStringLiteral("id_seccionarticulos"), 1440},
                                     {QStringLiteral("seccionarticulos"), 6000}};

// A button of the filter row; Enter clicks it when it has the focus.
QPushButton* Boton(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(true);
    return b;
}

// Rows of one height placed by arithmetic, as in every list of the program: a million rows cost
// no layout.
void PreparaLista(QTableView* v)
{
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setMinimumSectionSize(1);
    // The height is fixed at the font's height plus 6, so with a 14-pixel font every row is 20
    // pixels tall.
    v->verticalHeader()->setDefaultSectionSize(QFontMetrics(v->font()).height() + 6);
    v->horizontalHeader()->setStretchLastSection(false);
    v->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    v->setShowGrid(true);
    v->setWordWrap(false);
    v->setTabKeyNavigation(false);
    v->setCornerButtonEnabled(false);
    // One whole row is selected at a time, and cells cannot be edited.
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace

TextosExistencia TextosExistencia::Tienda()
{
    // The store list starts with no subtitle; the warehouse list starts with ALMACEN GENERAL.
    return {QStringLiteral("frmExistenciaTienda"), QStringLiteral("EXISTENCIA DE ARTICULOS EN TIENDA"),
            QStringLiteral("Existencias de Articulos TIENDA"), QString(), Existencia::Tienda};
}

TextosExistencia TextosExistencia::Bodega()
{
    return {QStringLiteral("frmExistenciaBodega"), QStringLiteral("EXISTENCIA DE ARTICULOS BODEGA"),
            QStringLiteral("Existencias de Articulos BODEGA"), QStringLiteral("ALMACEN GENERAL"), Existencia::Bodega};
}

frmExistencia::frmExistencia(AppGlobals& g, const TextosExistencia& textos, QWidget* parent)
    : FormBase(g, parent), textos_(textos)
{
    setObjectName(textos_.nombre);
    setWindowTitle(textos_.titulo);
    ConstruyePantalla();
    SetCierraConEsc();
    // The focus starts on Filtrar.
    SetPrimerFoco(Command1);
}

void frmExistencia::ConstruyePantalla()
{
    setMinimumSize(760, 600);
    auto* lay = new QVBoxLayout(this);
    Label1 = Kit::Titulo(this, QStringLiteral("Label1"), textos_.titulo);
    lay->addWidget(Label1);

    auto* filtro = new QHBoxLayout;
    auto* Label8 = Kit::Etiqueta(this, QStringLiteral("Label8"), QStringLiteral("Sección Articulo"));
    txtSeccionArticulos = Kit::CajaElegida(this, QStringLiteral("txtSeccionArticulos"));
    Command1 = Boton(this, QStringLiteral("Command1"), QStringLiteral("Filtrar"),
                     QStringLiteral("Elegir una sección y listar sus artículos"));
    Command2 =
        Boton(this, QStringLiteral("Command2"), QStringLiteral("Todos"), QStringLiteral("Listar todo el catálogo"));
    filtro->addWidget(Label8);
    filtro->addWidget(txtSeccionArticulos, 1);
    filtro->addWidget(Command1);
    filtro->addWidget(Command2);
    lay->addLayout(filtro);

    lsGridSeccionArticulos = new ListaEleccion(this, QStringLiteral("lsGridSeccionArticulos"), kColumnasSecciones, 240);
    lay->addWidget(lsGridSeccionArticulos);

    // Frame8 holds the wait notice and is shown only while Command2_Click runs.
    Frame8 = Kit::Marco(this, QStringLiteral("Frame8"), QString());
    auto* lblEspere = new QLabel(QStringLiteral("Espere un momento ......"), Frame8);
    lblEspere->setObjectName(QStringLiteral("lblEspere"));
    lblEspere->setAlignment(Qt::AlignCenter);
    Kit::SetRole(lblEspere, "opcion");
    (new QVBoxLayout(Frame8))->addWidget(lblEspere);
    Frame8->hide();
    lay->addWidget(Frame8);

    modelo_ = new ExistenciasModel(this);
    lsGridArticulos_ = new QTableView(this);
    lsGridArticulos_->setObjectName(QStringLiteral("lsGridArticulos"));
    Kit::SetRole(lsGridArticulos_, "encontrados");
    lsGridArticulos_->setModel(modelo_);
    PreparaLista(lsGridArticulos_);
    // Each declared width in twips is converted to pixels for this widget.
    for (int c = 0; c < kColumnasArticulos.size(); ++c)
        lsGridArticulos_->setColumnWidth(c, int(ListView::TwipsToPixels(kColumnasArticulos[c].twips, this)));
    // On screen the stock column holds the largest stock its column keeps, whole; the name gives
    // way. The printed report keeps the declared widths.
    lsGridArticulos_->ensurePolished();
    // The sample is the widest value a DECIMAL(14,3) column holds (sign, eleven digits, point,
    // three decimals) plus 16 pixels. std::max keeps the declared width when it is already wider.
    const int ancho = lsGridArticulos_->fontMetrics().horizontalAdvance(QStringLiteral("-99999999999.999")) + 16;
    lsGridArticulos_->setColumnWidth(2, std::max(lsGridArticulos_->columnWidth(2), ancho));
    lay->addWidget(lsGridArticulos_, 1);

    auto* botones = new QHBoxLayout;
    Image1 = Kit::BotonImagen(this, QStringLiteral("Image1"), QStringLiteral("Imprimir"), QStyle::SP_CustomBase,
                              QStringLiteral("Imprimir la lista en la impresora de tickets"));
    Image1->setIcon(Kit::IconoImpresora());
    Image1->setIconSize(QSize(32, 32));
    Image1->setMinimumHeight(56);
    Kit::SetRole(Image1, "confirmar");
    Image3 = Kit::Cancelar(this, QStringLiteral("Cerrar (Esc)"));
    botones->addStretch();
    botones->addWidget(Image1);
    botones->addWidget(Image3);
    lay->addLayout(botones);

    connect(Command1, &QPushButton::clicked, this, &frmExistencia::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmExistencia::Command2_Click);
    connect(Image1, &QToolButton::clicked, this, &frmExistencia::Image1_Click);
    connect(Image3, &QToolButton::clicked, this, &FormBase::CloseForm);
    // Eligio gives the chosen row of the section list, which EligeSeccion uses as an index into
    // secciones_.
    connect(lsGridSeccionArticulos, &ListaEleccion::Eligio, this, &frmExistencia::EligeSeccion);
}

void frmExistencia::Form_Load()
{
    BuscaArticulos();
    // The subtitle starts from textos_, before any filter is picked.
    subtitulo_ = textos_.subtituloInicial;
}

void frmExistencia::Form_Unload()
{
    g.SelectedArticleId = 0;
}

const RenglonesExistencia& frmExistencia::Renglones() const
{
    return modelo_->Renglones();
}

void frmExistencia::Muestra(RenglonesExistencia renglones)
{
    // The rows are moved into the model; Renglones and printing then read them from there.
    modelo_->Carga(std::move(renglones));
}

void frmExistencia::BuscaArticulos()
{
    // espera lives to the end of the function around the query, and is given
    // g.Config.DbReportTimeout.
    DbConnection::LongWait espera(*g.Db, g.Config.DbReportTimeout);
    Muestra(InventarioStore::BuscaArticulos(*g.Db, textos_.columna));
}

void frmExistencia::BuscaTodosLosArticulos()
{
    DbConnection::LongWait espera(*g.Db, g.Config.DbReportTimeout);
    Muestra(InventarioStore::BuscaTodosLosArticulos(*g.Db, textos_.columna));
}

void frmExistencia::Busquita(qint64 idSeccion)
{
    DbConnection::LongWait espera(*g.Db, g.Config.DbReportTimeout);
    Muestra(InventarioStore::Busquita(*g.Db, textos_.columna, idSeccion));
}

void frmExistencia::BuscaSeccionArticulos()
{
    // secciones_ is kept so that EligeSeccion can turn a chosen row back into the section's id.
    secciones_ = InventarioStore::BuscaSeccionArticulos(*g.Db);
    QVector<QStringList> filas;
    filas.reserve(secciones_.size());
    for (const Seccion& s : secciones_)
        filas.append({QString::number(s.idSeccion), s.seccion});
    lsGridSeccionArticulos->Muestra(std::move(filas));
}

void frmExistencia::Command1_Click()
{
    BuscaSeccionArticulos();
}

void frmExistencia::EligeSeccion(int row)
{
    // row must index secciones_. This holds while the pick list shows secciones_ in the same order
    // as BuscaSeccionArticulos filled it.
    const Seccion s = secciones_[row];
    txtSeccionArticulos->setText(s.seccion);
    // The id is stored on the box as its "tag" property; Command2_Click clears it again.
    txtSeccionArticulos->setProperty("tag", s.idSeccion);
    // The printed subtitle becomes the section's name.
    subtitulo_ = s.seccion;
    Busquita(s.idSeccion);
    lsGridArticulos_->setFocus();
}

void frmExistencia::Command2_Click()
{
    Frame8->show();
    // The notice is painted before the question and again after it, while the rows load.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    g.dialogs->Message(QStringLiteral("Consultar todo el catálogo?"), MsgIcon::Information, MsgButtons::Ok);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    BuscaTodosLosArticulos();
    txtSeccionArticulos->clear();
    txtSeccionArticulos->setProperty("tag", QVariant());
    // The whole catalogue of the store is not the general warehouse: each screen keeps its own.
    subtitulo_ = textos_.subtituloInicial;
    Frame8->hide();
}

void frmExistencia::Image1_Click()
{
    // The message shows only when printing succeeds; a failure shows its own message inside
    // Imprimir_ListView.
    if (Imprimir_ListView(*lsGridArticulos_))
        g.dialogs->Message(QStringLiteral("Impresión OK"));
}

bool frmExistencia::Imprimir_ListView(QTableView& lista)
{
    ReporteExistencias r;
    r.negocio = g.BusinessName;
    r.sucursal = g.BranchName;
    r.titulo = textos_.tituloReporte;
    r.subtitulo = subtitulo_;
    // The date and time are read from the clock when printing, not from the screen's load date.
    const QDateTime ahora = g.clock->Now();
    r.fecha = Regional::FechaCorta(ahora.date());
    r.hora = Regional::HoraLarga(ahora.time());
    const QStringList encabezados = ExistenciasModel::Encabezados();
    for (int c = 0; c < encabezados.size(); ++c) {
        // A hidden column prints with width 0; any other column prints at its declared twips, not
        // at the widened screen width. Encabezados must not have more entries than
        // kColumnasArticulos.
        const double twips = lista.isColumnHidden(c) ? 0 : kColumnasArticulos[c].twips;
        r.columnas.append({encabezados[c], twips});
    }
    // This points at the model's rows rather than a copy, and is used only during this call.
    r.renglones = &modelo_->Renglones();
    try {
        // surface is released when the try block ends or an exception leaves it. A PrintError from
        // BeginDocument or from ImprimeExistencias lands in the same catch.
        std::unique_ptr<PrintSurface> surface = g.printer->BeginDocument(textos_.tituloReporte);
        ImprimeExistencias(*surface, r);
        return true;
    } catch (const PrintError& e) {
        g.dialogs->Message(QStringLiteral("No se pudo imprimir la lista de existencias.\n") + e.Message(),
                           MsgIcon::Error);
        return false;
    }
}
