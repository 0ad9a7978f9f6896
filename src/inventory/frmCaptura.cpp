/*
 * Builds the capture screen shared by the receipt and the requisition, and runs its save loop.
 * Picking an article calls EligeArticulo, which opens the entry panel. cmdAgregar_Click turns the
 * quantity into a line in lineas_, and MuestraLineas redraws the grid from lineas_.
 * cmdGuardar_Click asks, calls the subclass's Guarda, reports LineaRechazada or DbError with
 * lineas_ untouched, then runs DespuesDeGuardar. If that fails, QuedaGuardada sets guardada_ and
 * locks the screen, so a later click reruns only DespuesDeGuardar. PuedeCerrar reads guardada_,
 * lineas_ and the panel to choose its question.
 */
#include "inventory/frmCaptura.h"

#include "base/Dialogs.h"
#include "base/Regional.h"
#include "base/SharedState.h"
#include "db/DbError.h"
#include "inventory/cantidades.h"
#include "kit/BotonesRenglon.h"
#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"
#include "kit/WidgetKit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace InventarioStore;

frmCaptura::frmCaptura(AppGlobals& g, TextosCaptura textos, QWidget* parent)
    : FormBase(g, parent), textos_(std::move(textos))
{
    // textos_ is already moved in here, and ConstruyePantalla reads its titles, columns and
    // callbacks.
    setObjectName(textos_.nombre);
    setWindowTitle(textos_.titulo);
    ConstruyePantalla();
    SetCierraConEsc();
    SetPrimerFoco(txtBusca, true);
}

void frmCaptura::ConstruyePantalla()
{
    setMinimumSize(1000, 620);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Kit::Titulo(this, QStringLiteral("Label1"), textos_.titulo));

    // The row starts with a stretch, so the number and date panels, and anything appended later
    // through Encabezado(), sit to the right.
    encabezado_ = new QHBoxLayout;
    encabezado_->addStretch();
    lblNumero = new QLabel(this);
    lblNumero->setObjectName(textos_.nombreNumero);
    Kit::SetRole(lblNumero, "numeroTicket");
    // At the top of the row: a panel beside them that opens a list does not stretch them.
    encabezado_->addWidget(Kit::Recuadro(this, QStringLiteral("Frame1"), QStringLiteral("Número"), lblNumero), 0,
                           Qt::AlignTop);
    FechaPrincipal = new QLabel(this);
    FechaPrincipal->setObjectName(QStringLiteral("FechaPrincipal"));
    Kit::SetRole(FechaPrincipal, "fecha");
    encabezado_->addWidget(Kit::Recuadro(this, QStringLiteral("FrameFecha"), QStringLiteral("Fecha"), FechaPrincipal),
                           0, Qt::AlignTop);
    lay->addLayout(encabezado_);

    auto* cuerpo = new QHBoxLayout;
    lay->addLayout(cuerpo, 1);

    // Left: the picker and, below it, the entry panel.
    auto* izquierda = new QVBoxLayout;
    cuerpo->addLayout(izquierda, 2);
    QGroupBox* Frame2 = Kit::Marco(this, QStringLiteral("Frame2"), QStringLiteral("Selecciona el Articulo"));
    busqueda_ = new ListaBusqueda(QStringLiteral("txtBusca"), QStringLiteral("lsGridArticulos"), Frame2);
    // txtBusca and lsGridArticulos are taken from busqueda_ rather than created here.
    txtBusca = busqueda_->Texto();
    Kit::SetRole(txtBusca, "busqueda");
    txtBusca->setPlaceholderText(QStringLiteral("Buscar por nombre"));
    txtBusca->setToolTip(QStringLiteral("Flecha abajo: a la lista; Enter o doble clic elige el articulo"));
    lsGridArticulos = busqueda_->Lista();
    Kit::SetRole(lsGridArticulos, "encontrados");
    lsGridArticulos->SetColumnaElastica(1); // the name fits the panel, without a scroll bar
    busqueda_->SetMayusculas(true);
    busqueda_->SetElegirConDobleClic(true);
    // The list opens with articulosAlAbrir; the AlMostrar callback below picks the set each time
    // results are shown.
    busqueda_->SetColumnas(textos_.articulosAlAbrir);
    // The search runs on a connection of its own: the letters show while it runs.
    busqueda_->SetConsultaEnSegundoPlano<ArticuloBodega>(
        *g.Db,
        [](const QString& texto) -> ListaBusqueda::Consulta<ArticuloBodega> {
            return [texto](DbConnection& db) { return ArticulosDeBodega(db, texto); };
        },
        [this](const ArticuloBodega& a) { return textos_.celdasArticulo(a); },
        [this](const ArticuloBodega& a) { EligeArticulo(a); });
    busqueda_->SetAlMostrar([this](const QString& texto) {
        // Text made only of spaces counts as no search, so "  " shows the articulosAlAbrir
        // columns.
        const bool buscando = !texto.trimmed().isEmpty();
        AjustaColumnas(*lsGridArticulos, buscando ? textos_.articulosAlBuscar : textos_.articulosAlAbrir);
    });
    // A failed search only shows the message; the lines and the entry panel are left as they are.
    busqueda_->SetAlFallar([this](const DbError& e) {
        g.dialogs->Message(QStringLiteral("No se pudo buscar el articulo; intente de nuevo.\n\nDetalle: ") + e.Detail(),
                           MsgIcon::Error);
    });
    (new QVBoxLayout(Frame2))->addWidget(busqueda_);
    izquierda->addWidget(Frame2, 1);

    frameAgregaEntrada = Kit::Marco(this, QStringLiteral("frameAgregaEntrada"), QStringLiteral("Ingresa los datos"));
    ConstruyePanelEntrada(frameAgregaEntrada);
    // The panel stays hidden until EligeArticulo shows it, and CierraPanel hides it again.
    frameAgregaEntrada->hide();
    izquierda->addWidget(frameAgregaEntrada);

    // Right: the lines.
    QGroupBox* Frame3 = Kit::Marco(this, QStringLiteral("Frame3"), textos_.marcoLineas);
    auto* f3 = new QHBoxLayout(Frame3);
    lsGridEntrada_ = new ListView(Frame3);
    lsGridEntrada_->setObjectName(QStringLiteral("lsGridEntrada"));
    Kit::SetRole(lsGridEntrada_, "lineas");
    lsGridEntrada_->SetGridLines(true);
    // Every grid starts with the article: its id (hidden) and its name.
    CreaColumnas(*lsGridEntrada_,
                 Columnas{{QStringLiteral("id_articulo"), 0}, {QStringLiteral("Articulo"), 3800}} + textos_.lineas);
    lsGridEntrada_->SetColumnaElastica(1); // amounts whole, the name gives way
    f3->addWidget(lsGridEntrada_, 1);
    // The picture button follows the selected line.
    botonesRenglon_ = new BotonesRenglon(lsGridEntrada_, 0, 0, Frame3);
    cmdBorrarArticulo =
        botonesRenglon_->Agrega(QStringLiteral("cmdBorrarArticulo"), QStringLiteral("Eliminar"), QStyle::SP_TrashIcon,
                                QStringLiteral("Eliminar la línea seleccionada (Supr)"));
    f3->addWidget(botonesRenglon_);
    connect(cmdBorrarArticulo, &QToolButton::clicked, this, &frmCaptura::cmdBorrarArticulo_Click);
    // Delete on the grid reaches cmdBorrarArticulo_Click through eventFilter.
    lsGridEntrada_->installEventFilter(this);
    cuerpo->addWidget(Frame3, 3);

    pie_ = new QHBoxLayout;
    pie_->addStretch();
    cmdGuardar = new QPushButton(Kit::IconoEstandar(this, QStyle::SP_DialogSaveButton), textos_.guardar, this);
    cmdGuardar->setObjectName(QStringLiteral("cmdGuardar"));
    cmdGuardar->setMinimumHeight(56);
    cmdGuardar->setIconSize(QSize(32, 32));
    cmdGuardar->setFocusPolicy(Qt::NoFocus);
    Kit::SetRole(cmdGuardar, "confirmar");
    QToolButton* Image3 = Kit::Cancelar(this, QStringLiteral("Cerrar (Esc)"));
    pie_->addWidget(cmdGuardar);
    pie_->addWidget(Image3);
    lay->addLayout(pie_);

    // The save button has no focus policy, so it acts only when clicked.
    connect(cmdGuardar, &QPushButton::clicked, this, &frmCaptura::cmdGuardar_Click);
    connect(Image3, &QToolButton::clicked, this, &FormBase::PideCerrar);
}

void frmCaptura::ConstruyePanelEntrada(QGroupBox* marco)
{
    auto* grid = new QGridLayout(marco);
    auto* Label3 = Kit::Etiqueta(marco, QStringLiteral("Label3"), QStringLiteral("Articulo"));
    txtArticulo = Kit::CajaElegida(marco, QStringLiteral("txtArticulo"));
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(txtArticulo, 0, 1, 1, 2);
    // Rows are counted in fila because the stock row exists only when textos_.muestraExistencia is
    // set. Without it, the quantity moves up to row 1 and lblInExistencia stays null, which
    // EligeArticulo checks.
    int fila = 1;
    if (textos_.muestraExistencia) {
        auto* Label2 = Kit::Etiqueta(marco, QStringLiteral("Label2"), QStringLiteral("Existencia actual"));
        lblInExistencia = Kit::Etiqueta(marco, QStringLiteral("lblInExistencia"), QStringLiteral("0"));
        grid->addWidget(Label2, fila, 0);
        grid->addWidget(lblInExistencia, fila, 1, 1, 2);
        ++fila;
    }
    auto* Label4 = Kit::Etiqueta(marco, QStringLiteral("Label4"), QStringLiteral("Cantidad"));
    txtCantidad = new QLineEdit(marco);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad->setToolTip(QStringLiteral("Enter agrega la línea; Esc la cancela"));
    Kit::SetRole(txtCantidad, "busqueda");
    Label4->setBuddy(txtCantidad);
    grid->addWidget(Label4, fila, 0);
    grid->addWidget(txtCantidad, fila, 1, 1, 2);
    ++fila;
    cmdAgregar = new QPushButton(textos_.agregar, marco);
    cmdAgregar->setObjectName(QStringLiteral("cmdAgregar"));
    cmdAgregar->setFocusPolicy(Qt::NoFocus);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), marco);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(cmdAgregar, fila, 1);
    grid->addWidget(cmdCancelar, fila, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    // Enter and Escape in the quantity box are handled by eventFilter.
    txtCantidad->installEventFilter(this);
    connect(cmdAgregar, &QPushButton::clicked, this, &frmCaptura::cmdAgregar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmCaptura::cmdCancelar_Click);
}

// Only key presses on txtCantidad and on the grid are taken here. Returning true stops the key at
// the filter, so the widget never sees it. Everything else goes on to FormBase::eventFilter.
bool frmCaptura::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtCantidad && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            cmdAgregar_Click();
            return true;
        }
        // Escape in the quantity box cancels only the line being typed.
        if (watched == txtCantidad && key == Qt::Key_Escape) {
            cmdCancelar_Click();
            return true;
        }
        if (watched == lsGridEntrada_ && key == Qt::Key_Delete) {
            cmdBorrarArticulo_Click();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void frmCaptura::Form_Load()
{
    CargaArticulos();
    // The number comes from the subclass's own counter through textos_.consecutivo, and is read
    // when the screen loads.
    lblNumero->setText(QString::number(textos_.consecutivo(*g.Db)));
    FechaPrincipal->setText(Regional::FechaCorta(g.TodayDate.date()));
}

void frmCaptura::Form_Unload()
{
    // The form clears the shared selected article when it unloads.
    g.SelectedArticleId = 0;
}

void frmCaptura::CargaArticulos()
{
    txtBusca->clear();
    busqueda_->Busca();
}

void frmCaptura::Busquita()
{
    busqueda_->Busca();
}

// Sums every line of the article. After lines of 2.5 and 1 for article 7, CantidadEnLineas(7)
// gives 3.5. EligeArticulo subtracts this total from the stock it shows; frmEntradas adds it.
double frmCaptura::CantidadEnLineas(qint64 idArticulo) const
{
    double total = 0;
    for (const LineaCaptura& l : lineas_)
        if (l.idArticulo == idArticulo)
            total += l.cantidad;
    return total;
}

void frmCaptura::EligeArticulo(const ArticuloBodega& a)
{
    // elegido_ holds the whole article until CierraPanel resets it. cmdAgregar_Click takes the id,
    // price and stock from it, but the name from txtArticulo.
    elegido_ = a;
    frameAgregaEntrada->show();
    txtArticulo->setText(a.articulo);
    // A name longer than the box shows its beginning; the whole name on hovering.
    txtArticulo->setCursorPosition(0);
    txtArticulo->setToolTip(a.articulo);
    if (lblInExistencia)
        lblInExistencia->setText(TextoCantidad(a.existencia.value_or(0) - CantidadEnLineas(a.idArticulo)));
    txtCantidad->setFocus();
    txtCantidad->selectAll();
}

bool frmCaptura::PuedeAgregar(double)
{
    // The base screen accepts every valid quantity; a subclass refuses one by overriding this.
    return true;
}

QString TextoExistencia(const ArticuloBodega& a)
{
    // An article with no stock value gets an empty cell, not 0.
    return a.existencia ? TextoCantidad(*a.existencia) : QString();
}

// The first matching case sets the question. A stored screen asks textos_.cerrarGuardada. Unsaved
// lines ask with their count. A quantity typed but not added asks with the article's name.
// Otherwise the screen closes with no question.
bool frmCaptura::PuedeCerrar()
{
    QString pregunta;
    if (guardada_)
        pregunta = textos_.cerrarGuardada;
    else if (!lineas_.isEmpty())
        pregunta = QStringLiteral("Hay %1 línea(s) capturada(s) que no se han guardado.\n¿Cerrar y descartarlas?")
                       .arg(lineas_.size());
    else if (frameAgregaEntrada->isVisible() && !txtCantidad->text().trimmed().isEmpty())
        pregunta =
            QStringLiteral("La cantidad de %1 no se ha agregado.\n¿Cerrar y descartarla?").arg(txtArticulo->text());
    if (pregunta.isEmpty())
        return true;
    // No is the default answer, so Enter on the question keeps the screen open.
    return g.dialogs->Message(pregunta, MsgIcon::Question, MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes;
}

bool frmCaptura::PuedeGuardar()
{
    return true;
}

void frmCaptura::cmdAgregar_Click()
{
    // Nothing happens while no article is picked.
    if (!elegido_)
        return;
    const CantidadLeida cantidad = LeeCantidad(txtCantidad->text());
    // A refused text shows the reason from LeeCantidad and selects the text for retyping. The
    // panel stays open and no line is added.
    if (!cantidad.ok) {
        g.dialogs->Message(cantidad.motivo, MsgIcon::Exclamation);
        txtCantidad->setFocus();
        txtCantidad->selectAll();
        return;
    }
    // PuedeAgregar shows its own message when it refuses.
    if (!PuedeAgregar(cantidad.valor))
        return;
    LineaCaptura l;
    l.idArticulo = elegido_->idArticulo;
    l.articulo = txtArticulo->text();
    l.precio = elegido_->precio;
    // The grid shows the trimmed text as typed, so "2.50" stays "2.50" while cantidad holds 2.5.
    l.cantidadTexto = txtCantidad->text().trimmed();
    l.cantidad = cantidad.valor;
    // The stock is kept as it was when the article was picked, not reduced by earlier lines.
    l.existencia = elegido_->existencia.value_or(0);
    // The same article can be added more than once; each add becomes a line of its own.
    lineas_.append(l);
    MuestraLineas();
    CierraPanel();
}

void frmCaptura::cmdCancelar_Click()
{
    CierraPanel();
}

// Clears the quantity, forgets the picked article and sends the focus to the search box with its
// text selected, ready for the next search.
void frmCaptura::CierraPanel()
{
    txtCantidad->clear();
    frameAgregaEntrada->hide();
    elegido_.reset();
    txtBusca->setFocus();
    txtBusca->selectAll();
}

// Rebuilds every row from lineas_ in order, so a grid row index is also an index into lineas_.
// cmdBorrarArticulo_Click relies on this.
void frmCaptura::MuestraLineas()
{
    QVector<QStringList> filas;
    filas.reserve(lineas_.size());
    for (const LineaCaptura& l : lineas_)
        filas.append(QStringList{QString::number(l.idArticulo), l.articulo} + textos_.celdasLinea(l));
    lsGridEntrada_->SetRows(std::move(filas));
    if (botonesRenglon_)
        botonesRenglon_->Sigue(lsGridEntrada_->SelectedRow());
}

void frmCaptura::cmdBorrarArticulo_Click()
{
    // Once the lines are stored, none can be removed.
    if (guardada_)
        return;
    const int row = lsGridEntrada_->SelectedRow();
    // A negative row means no line is selected.
    if (row < 0 || row >= lineas_.size())
        return;
    lineas_.removeAt(row);
    MuestraLineas();
}

void frmCaptura::cmdGuardar_Click()
{
    // After the lines are stored, only DespuesDeGuardar is tried again; Guarda is not called a
    // second time.
    if (guardada_) {
        if (DespuesDeGuardar())
            CloseForm();
        return;
    }
    if (frameAgregaEntrada->isVisible() && !txtCantidad->text().trimmed().isEmpty()) {
        // Saving now would drop the quantity being typed without a word.
        g.dialogs->Message(
            QStringLiteral("Agregue o cancele primero el articulo que está capturando (%1).").arg(txtArticulo->text()),
            MsgIcon::Exclamation);
        txtCantidad->setFocus();
        return;
    }
    if (!PuedeGuardar())
        return;
    // Any answer but Yes stops here with nothing stored.
    if (g.dialogs->Message(textos_.pregunta, MsgIcon::None, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // Each catch returns with lineas_ as it was, so the user can correct the lines and save again.
    try {
        Guarda();
    } catch (const LineaRechazada& e) {
        // NoExiste names the missing article. Any other reason is reported as short stock, with
        // the warehouse stock and the quantity the lines ask for.
        const QString texto =
            e.motivo == LineaRechazada::Motivo::NoExiste
                ? QStringLiteral("El articulo %1 ya no existe en el catálogo.").arg(e.articulo)
                : QStringLiteral("No hay existencia suficiente del articulo %1: en bodega hay %2 y las líneas "
                                 "piden %3.")
                      .arg(e.articulo, TextoCantidad(e.existencia), TextoCantidad(e.pedido));
        g.dialogs->Message(texto + QStringLiteral("\nNo se guardó nada; las líneas siguen en pantalla."),
                           MsgIcon::Error);
        return;
    } catch (const DbError& e) {
        QString texto = textos_.falla + QLatin1Char('\n');
        // Nothing here waits for the server or tries again by itself: the message says what is so.
        if (e.OutcomeUnknown()) {
            // The lines stay so that nothing is lost, but saving them again could store them twice.
            texto += QStringLiteral("Se perdió la conexión con el servidor mientras se guardaba: revise si quedó "
                                    "guardado antes de guardar otra vez; las líneas siguen en pantalla.");
        } else {
            // A lost connection and a conflict each add a line of their own. Any other DbError
            // shows only textos_.falla and the detail.
            if (e.IsConnectionLost())
                texto += QStringLiteral("No hay conexión con el servidor de la base de datos.\n");
            else if (e.IsConflict())
                texto += e.UserText() + QLatin1Char('\n');
            texto += QStringLiteral("No se guardó nada; las líneas siguen en pantalla.");
        }
        g.dialogs->Message(texto + QStringLiteral("\n\nDetalle: ") + e.Detail(), MsgIcon::Error);
        return;
    }
    // The success message comes before DespuesDeGuardar, so it shows even when that step then
    // fails.
    g.dialogs->Message(textos_.exito);
    if (DespuesDeGuardar()) {
        CloseForm();
        return;
    }
    // Reached only when DespuesDeGuardar returned false: the lines are stored but the follow-up
    // still has to run.
    QuedaGuardada();
}

void frmCaptura::QuedaGuardada()
{
    // With guardada_ set, cmdBorrarArticulo_Click ignores deletes and cmdGuardar_Click reruns only
    // DespuesDeGuardar. The search is disabled, so no new article can be picked. The button now
    // reads textos_.reintentar.
    guardada_ = true;
    CierraPanel();
    busqueda_->setEnabled(false);
    cmdBorrarArticulo->setEnabled(false);
    cmdGuardar->setText(textos_.reintentar);
    cmdGuardar->setFocus();
}
