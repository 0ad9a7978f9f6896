/*
 * The manager's board has five tabs: sales by hour, sales by day, best sellers, sales by section
 * and low stock. Each tab page holds a stack with a chart view (a list for low stock) and a label
 * for "nothing to show". Each Muestra* method reads through TableroStore inside Lee, keeps the
 * figures in a member, then updates the current chart, draws a new one or shows the label.
 * `cargada_` records which tabs have been read, so a tab is read automatically only the first time
 * it comes to the front. Printing and saving a PNG act on the tab in front; the low-stock figures
 * also feed the suggested-order spreadsheet.
 */
#include "admin/frmTablero.h"

#include "admin/GraficasTablero.h"
#include "admin/TableroStore.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Regional.h"
#include "base/SharedState.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "export/SpreadsheetExport.h"
#include "kit/ColumnTable.h"
#include "kit/ListView.h"
#include "kit/WidgetKit.h"
#include "print/PrintMarkup.h"
#include "print/PrintSurface.h"
#include "print/TicketPrinter.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A calendar date box; it uses the regional entry format unless a display format is given.
QDateEdit* Fecha(QWidget* parent, const QString& name, const QString& formato = Regional::FormatoFechaCaptura())
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(formato);
    d->setMinimumWidth(150);
    Kit::SetRole(d, "fecha");
    return d;
}

QPushButton* Boton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(true);
    b->setMinimumSize(110, 36);
    Kit::SetRole(b, "rotulo");
    return b;
}

// The buddy ties the label to its control, so the label's mnemonic moves focus there.
QLabel* Rotulo(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// A row of controls above a tab's chart.
QWidget* Controles(std::initializer_list<QWidget*> widgets)
{
    // The row is created without a parent and is adopted by the tab page's layout in NuevaPestana.
    // Each control is reparented into it from the form.
    auto* w = new QWidget;
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(8);
    for (QWidget* x : widgets) {
        x->setParent(w);
        lay->addWidget(x);
    }
    // The stretch keeps the controls packed to the left.
    lay->addStretch(1);
    return w;
}

} // namespace

frmTablero::frmTablero(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    setObjectName(QStringLiteral("frmTablero"));
    setWindowTitle(QStringLiteral("TABLERO"));

    tabTablero_ = new QTabWidget(this);
    tabTablero_->setObjectName(QStringLiteral("tabTablero"));

    dtDia_ = Fecha(this, QStringLiteral("dtDia"));
    auto* cmdHora = Boton(this, QStringLiteral("cmdMostrarHora"), QStringLiteral("Mostrar"));
    // Tabs are added in the order of the Pestana values, because a tab index is cast to Pestana
    // when the tab is loaded, printed or saved.
    tabTablero_->addTab(NuevaPestana(Hora, QStringLiteral("Ventas por hora"),
                                     Controles({Rotulo(this, QStringLiteral("Día"), dtDia_), dtDia_, cmdHora})),
                        QStringLiteral("Ventas por hora"));

    // The box shows only the month and year, but it still holds a full date; TraeVentasPorDia uses
    // only that date's year and month.
    dtMes_ = Fecha(this, QStringLiteral("dtMes"), QStringLiteral("MMMM yyyy"));
    auto* cmdDia = Boton(this, QStringLiteral("cmdMostrarDia"), QStringLiteral("Mostrar"));
    tabTablero_->addTab(NuevaPestana(Dia, QStringLiteral("Ventas por día"),
                                     Controles({Rotulo(this, QStringLiteral("Mes"), dtMes_), dtMes_, cmdDia})),
                        QStringLiteral("Ventas por día"));

    dtDesdeVendidos_ = Fecha(this, QStringLiteral("dtDesdeVendidos"));
    dtHastaVendidos_ = Fecha(this, QStringLiteral("dtHastaVendidos"));
    auto* cmdVendidos = Boton(this, QStringLiteral("cmdMostrarVendidos"), QStringLiteral("Mostrar"));
    cboOrden_ = new QComboBox(this);
    cboOrden_->setObjectName(QStringLiteral("cboOrden"));
    // Index 0 orders by amount and index 1 by units; DibujaVendidos tests for 1.
    cboOrden_->addItems({QStringLiteral("Por importe"), QStringLiteral("Por unidades")});
    tabTablero_->addTab(NuevaPestana(Vendidos, QStringLiteral("Más vendidos"),
                                     Controles({Rotulo(this, QStringLiteral("Del"), dtDesdeVendidos_), dtDesdeVendidos_,
                                                Rotulo(this, QStringLiteral("al"), dtHastaVendidos_), dtHastaVendidos_,
                                                cmdVendidos, cboOrden_})),
                        QStringLiteral("Más vendidos"));

    dtDesdeSeccion_ = Fecha(this, QStringLiteral("dtDesdeSeccion"));
    dtHastaSeccion_ = Fecha(this, QStringLiteral("dtHastaSeccion"));
    auto* cmdSeccion = Boton(this, QStringLiteral("cmdMostrarSeccion"), QStringLiteral("Mostrar"));
    tabTablero_->addTab(
        NuevaPestana(Seccion, QStringLiteral("Por sección"),
                     Controles({Rotulo(this, QStringLiteral("Del"), dtDesdeSeccion_), dtDesdeSeccion_,
                                Rotulo(this, QStringLiteral("al"), dtHastaSeccion_), dtHastaSeccion_, cmdSeccion})),
        QStringLiteral("Por sección"));

    auto* cmdExistencia = Boton(this, QStringLiteral("cmdActualizaExistencia"), QStringLiteral("Actualizar"));
    cmdPedido_ = Boton(this, QStringLiteral("cmdPedidoSugerido"), QStringLiteral("Pedido sugerido"));
    cmdPedido_->setToolTip(QStringLiteral("Lo que hay que traspasar de bodega o comprar, en una hoja de cálculo"));
    tabTablero_->addTab(
        NuevaPestana(Existencia, QStringLiteral("Existencia baja"), Controles({cmdExistencia, cmdPedido_})),
        QStringLiteral("Existencia baja"));

    cmdImprimir_ = Boton(this, QStringLiteral("cmdImprimir"), QStringLiteral("Imprimir"));
    cmdGuardarPng_ = Boton(this, QStringLiteral("cmdGuardarPng"), QStringLiteral("Guardar PNG"));
    Image1_ = Kit::BotonImagen(this, QStringLiteral("Image1"), QStringLiteral("Cerrar (Esc)"),
                               QStyle::SP_DialogCloseButton, QStringLiteral("Cerrar el tablero"));
    for (QWidget* w :
         {static_cast<QWidget*>(cmdImprimir_), static_cast<QWidget*>(cmdGuardarPng_), static_cast<QWidget*>(Image1_)})
        w->setMinimumSize(130, 40);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(cmdImprimir_);
    abajo->addWidget(cmdGuardarPng_);
    abajo->addStretch(1);
    abajo->addWidget(Image1_);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(14, 10, 14, 10);
    lay->setSpacing(8);
    lay->addWidget(tabTablero_, 1);
    lay->addLayout(abajo);

    connect(cmdHora, &QPushButton::clicked, this, &frmTablero::MuestraVentasPorHora);
    connect(cmdDia, &QPushButton::clicked, this, &frmTablero::MuestraVentasPorDia);
    connect(cmdVendidos, &QPushButton::clicked, this, &frmTablero::MuestraMasVendidos);
    // Changing the order redraws from the figures already read, without a new query, and only once
    // the tab has been loaded.
    connect(cboOrden_, &QComboBox::currentIndexChanged, this, [this] {
        if (cargada_[Vendidos])
            DibujaVendidos();
    });
    connect(cmdSeccion, &QPushButton::clicked, this, &frmTablero::MuestraPorSeccion);
    connect(cmdExistencia, &QPushButton::clicked, this, &frmTablero::MuestraExistenciaBaja);
    connect(cmdPedido_, &QPushButton::clicked, this, [this] {
        if (ExportaPedidoSugerido())
            this->g.dialogs->Message(QStringLiteral(" Pedido sugerido exportado a Excel OK "), MsgIcon::Information);
    });
    connect(cmdImprimir_, &QPushButton::clicked, this, &frmTablero::Imprimir);
    connect(cmdGuardarPng_, &QPushButton::clicked, this, [this] {
        const QString path = GuardaPng();
        if (!path.isEmpty())
            this->g.dialogs->Message(QStringLiteral("Gráfica guardada en:\n") + QDir::toNativeSeparators(path),
                                     MsgIcon::Information);
    });
    connect(Image1_, &QToolButton::clicked, this, &FormBase::CloseForm);
    SetTamanoPreferido(QSize(1000, 700));
    SetCierraConEsc();
    SetPrimerFoco(tabTablero_);
}

// A page's stack holds its content first and its empty label second. `pilas_`, `vistas_` and
// `vacios_` are indexed by the tab, and the low-stock tab gets a list instead of a chart view.
QWidget* frmTablero::NuevaPestana(Pestana p, const QString& titulo, QWidget* controles)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Pestana%1").arg(int(p)));
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(8, 8, 8, 8);
    lay->addWidget(controles);
    pilas_[p] = new QStackedWidget(page);
    if (p == Existencia) {
        lsGridExistencia_ = new ListView(pilas_[p]);
        lsGridExistencia_->setObjectName(QStringLiteral("lsGridExistencia"));
        CreaColumnas(*lsGridExistencia_, ColumnasExistenciaBaja());
        lsGridExistencia_->SetGridLines(true);
        lsGridExistencia_->SetColumnaElastica(1, true);
        pilas_[p]->addWidget(lsGridExistencia_);
    } else {
        vistas_[p] = new QChartView(pilas_[p]);
        vistas_[p]->setObjectName(QStringLiteral("grafica%1").arg(int(p)));
        vistas_[p]->setAccessibleName(titulo);
        vistas_[p]->setRenderHint(QPainter::Antialiasing, false);
        vistas_[p]->setMinimumSize(600, 380);
        pilas_[p]->addWidget(vistas_[p]);
    }
    // Every tab, including low stock, gets its own empty label.
    vacios_[p] = new QLabel(pilas_[p]);
    vacios_[p]->setObjectName(QStringLiteral("lblVacio%1").arg(int(p)));
    vacios_[p]->setAlignment(Qt::AlignCenter);
    vacios_[p]->setWordWrap(true);
    Kit::SetRole(vacios_[p], "subtitulo");
    pilas_[p]->addWidget(vacios_[p]);
    lay->addWidget(pilas_[p], 1);
    return page;
}

void frmTablero::Form_Load()
{
    // Anyone who is not an administrator gets no dates set and no reads.
    if (!SoloAdministradores())
        return;
    const QDate hoy = g.clock->Now().date();
    for (QDateEdit* d : {dtDia_, dtMes_, dtHastaVendidos_, dtHastaSeccion_})
        d->setDate(hoy);
    // The ranges open on the month so far.
    for (QDateEdit* d : {dtDesdeVendidos_, dtDesdeSeccion_})
        d->setDate(QDate(hoy.year(), hoy.month(), 1));
    // Only the tab in front is read now; the others when they are first shown.
    cargada_.fill(false);
    // UniqueConnection keeps a second run of Form_Load from connecting the handler twice.
    connect(tabTablero_, &QTabWidget::currentChanged, this, &frmTablero::PestanaVisible, Qt::UniqueConnection);
    // currentChanged does not fire for the tab already in front, so that tab is loaded here.
    PestanaVisible(tabTablero_->currentIndex());
}

void frmTablero::PestanaVisible(int index)
{
    // A tab that is out of range or already read is left as it is. It keeps its last figures until
    // "Mostrar" is pressed.
    if (index < 0 || index >= kPestanas || cargada_[index])
        return;
    switch (Pestana(index)) {
    case Hora:
        MuestraVentasPorHora();
        break;
    case Dia:
        MuestraVentasPorDia();
        break;
    case Vendidos:
        MuestraMasVendidos();
        break;
    case Seccion:
        MuestraPorSeccion();
        break;
    case Existencia:
        MuestraExistenciaBaja();
        break;
    case kPestanas:
        break;
    }
}

// Runs `leer` under the report timeout. A DbError becomes an error message and a false result, and
// the caller keeps its previous figures. Any other exception passes through.
template <typename F> bool frmTablero::Lee(const QString& queNoSeLeyo, F&& leer)
{
    try {
        // A year of lines takes seconds on a large shop: longer than the till's short limit.
        DbConnection::LongWait espera(*g.Db, g.Config.DbReportTimeout);
        leer();
        return true;
    } catch (const DbError& e) {
        g.dialogs->Message(queNoSeLeyo + QStringLiteral("\n") + e.UserText() + QStringLiteral("\n") + e.Detail(),
                           MsgIcon::Error);
        return false;
    }
}

// Equal dates are a valid range of one day. Only a start after the end is refused.
bool frmTablero::RangoValido(QDateEdit* desde, QDateEdit* hasta)
{
    if (desde->date() <= hasta->date())
        return true;
    g.dialogs->Message(QStringLiteral("La fecha inicial (%1) es posterior a la final (%2): elija un rango en orden.")
                           .arg(Regional::FechaCorta(desde->date()), Regional::FechaCorta(hasta->date())),
                       MsgIcon::Exclamation);
    desde->setFocus();
    return false;
}

// The figures go into a local first, and `en` is replaced only after a successful read. A refused
// range or a failed read leaves the shown figures and their member untouched.
template <typename T>
bool frmTablero::LeeRango(QDateEdit* desde, QDateEdit* hasta, const QString& queNoSeLeyo,
                          T (*trae)(DbConnection&, const QDate&, const QDate&), T& en)
{
    if (!RangoValido(desde, hasta))
        return false;
    T v;
    if (!Lee(queNoSeLeyo, [&] { v = trae(*g.Db, desde->date(), hasta->date()); }))
        return false;
    en = std::move(v);
    return true;
}

void frmTablero::Dibuja(Pestana p, QChart* chart)
{
    // The view lets go of the chart it had without deleting it (the empty one it made itself, or
    // the last drawing): a manager pressing "Mostrar" all day would pile them up.
    QChart* antes = vistas_[p]->chart();
    vistas_[p]->setChart(chart);
    // The check keeps the chart that was just installed from being deleted if the same pointer is
    // passed in.
    if (antes != chart)
        delete antes;
    Muestra(p);
}

void frmTablero::Muestra(Pestana p)
{
    pilas_[p]->setCurrentWidget(vistas_[p]);
    cargada_[p] = true;
}

// An empty result also counts as read, so switching back to the tab does not query again.
void frmTablero::Vacio(Pestana p, const QString& texto)
{
    vacios_[p]->setText(texto);
    pilas_[p]->setCurrentWidget(vacios_[p]);
    cargada_[p] = true;
}

// When the chart or list is in front, the result is an empty string.
QString frmTablero::TextoVacio(Pestana p) const
{
    return MuestraVacio(p) ? vacios_[p]->text() : QString();
}

bool frmTablero::MuestraVacio(Pestana p) const
{
    return pilas_[p]->currentWidget() == vacios_[p];
}

// `horas_` is replaced even when there were no sales. On the first read the view still holds its
// own empty chart, which ActualizaVentasPorHora rejects, so a new chart is drawn. After that, the
// same chart is updated in place.
void frmTablero::MuestraVentasPorHora()
{
    const QDate dia = dtDia_->date();
    VentasPorHora v;
    if (!Lee(QStringLiteral("No se pudieron leer las ventas por hora."),
             [&] { v = TableroStore::TraeVentasPorHora(*g.Db, dia); }))
        return;
    horas_ = v;
    if (!horas_.HayVentas())
        Vacio(Hora, SinVentasDelDia(dia));
    else if (GraficasTablero::ActualizaVentasPorHora(vistas_[Hora]->chart(), horas_))
        Muestra(Hora);
    else
        Dibuja(Hora, GraficasTablero::VentasPorHora(horas_));
}

// This follows the same path as the hourly tab: the month's figures are kept, then the chart is
// updated in place when it accepts them, drawn anew otherwise, or the empty label is shown.
void frmTablero::MuestraVentasPorDia()
{
    VentasPorDia v;
    if (!Lee(QStringLiteral("No se pudieron leer las ventas del mes."),
             [&] { v = TableroStore::TraeVentasPorDia(*g.Db, dtMes_->date()); }))
        return;
    dias_ = v;
    if (!dias_.HayVentas())
        Vacio(Dia, SinVentasDelMes(dias_.primero));
    else if (GraficasTablero::ActualizaVentasPorDia(vistas_[Dia]->chart(), dias_))
        Muestra(Dia);
    else
        Dibuja(Dia, GraficasTablero::VentasPorDia(dias_));
}

void frmTablero::MuestraMasVendidos()
{
    // The range is kept only after a successful read. A later change of order then titles the
    // chart with the dates its figures belong to, even if the boxes have been edited since.
    if (!LeeRango(dtDesdeVendidos_, dtHastaVendidos_, QStringLiteral("No se pudieron leer los articulos más vendidos."),
                  TableroStore::TraeMasVendidos, vendidos_))
        return;
    desdeVendidos_ = dtDesdeVendidos_->date();
    hastaVendidos_ = dtHastaVendidos_->date();
    DibujaVendidos();
}

void frmTablero::DibujaVendidos()
{
    const bool porUnidades = cboOrden_->currentIndex() == 1;
    // PorUnidades and PorImporte give the kept articles in the chosen ordering; the choice is read
    // from the combo box on each draw.
    if (vendidos_.isEmpty())
        Vacio(Vendidos, SinVentasDelRango(desdeVendidos_, hastaVendidos_));
    else
        Dibuja(Vendidos, GraficasTablero::MasVendidos(porUnidades ? PorUnidades(vendidos_) : PorImporte(vendidos_),
                                                      porUnidades, desdeVendidos_, hastaVendidos_));
}

void frmTablero::MuestraPorSeccion()
{
    if (!LeeRango(dtDesdeSeccion_, dtHastaSeccion_, QStringLiteral("No se pudieron leer las ventas por sección."),
                  TableroStore::TraeVentasPorSeccion, secciones_))
        return;
    const QDate desde = dtDesdeSeccion_->date();
    const QDate hasta = dtHastaSeccion_->date();
    if (secciones_.isEmpty())
        Vacio(Seccion, SinVentasDelRango(desde, hasta));
    else
        Dibuja(Seccion, GraficasTablero::VentasPorSeccion(secciones_, desde, hasta));
}

// Low stock fills the list instead of a chart. The rows are rebuilt from the fresh read, and the
// first hundred rows size the columns.
void frmTablero::MuestraExistenciaBaja()
{
    QVector<ExistenciaBaja> v;
    if (!Lee(QStringLiteral("No se pudo leer la existencia de los articulos."),
             [&] { v = TableroStore::TraeExistenciaBaja(*g.Db); }))
        return;
    bajas_ = std::move(v);
    QVector<QStringList> rows;
    rows.reserve(bajas_.size());
    for (const ExistenciaBaja& e : bajas_)
        rows.append(TextosExistenciaBaja(e));
    lsGridExistencia_->WidenColumnsFor(rows.mid(0, 100));
    lsGridExistencia_->SetRows(std::move(rows));
    // A suggested order needs at least one article, so the button is enabled only when the list
    // has rows.
    cmdPedido_->setEnabled(!bajas_.isEmpty());
    cargada_[Existencia] = true;
    if (bajas_.isEmpty()) {
        Vacio(Existencia, SinExistenciaBaja());
    } else {
        pilas_[Existencia]->setCurrentWidget(lsGridExistencia_);
    }
}

// Returns null when the tab shows its empty label or has not been read, so printing and saving
// have nothing to act on.
QWidget* frmTablero::Imprimible(Pestana p) const
{
    if (MuestraVacio(p) || !cargada_[p])
        return nullptr;
    return p == Existencia ? static_cast<QWidget*>(lsGridExistencia_) : static_cast<QWidget*>(vistas_[p]);
}

// A chart's title carries its own figures, such as the month's total, so it is preferred over the
// tab's text.
QString frmTablero::TituloDe(Pestana p) const
{
    if (p == Existencia)
        return QStringLiteral("Existencia baja");
    QChart* c = vistas_[p]->chart();
    return c ? c->title() : tabTablero_->tabText(p);
}

bool frmTablero::Imprimir()
{
    const auto p = Pestana(tabTablero_->currentIndex());
    QWidget* w = Imprimible(p);
    if (!w) {
        g.dialogs->Message(QStringLiteral("No hay nada que imprimir en esta pestaña."), MsgIcon::Exclamation);
        return false;
    }
    const QDateTime ahora = g.clock->Now();
    // The print time appears under the heading as the short date followed by the long time.
    const QString fechaHora = Regional::FechaCorta(ahora.date()) + u' ' + Regional::HoraLarga(ahora.time());
    try {
        std::unique_ptr<PrintSurface> s = g.printer->BeginDocument(QStringLiteral("Tablero"));
        if (p == Existencia) {
            // On the narrow paper a list reads better as lines than as a picture.
            s->SetScaleMode(ScaleUnit::Characters);
            s->SetFontName(QStringLiteral("FontA11"));
            s->SetFontSize(8.5);
            s->SetFontBold(true);
            s->PrintLine(g.BusinessName);
            s->PrintLine(g.BranchName);
            s->PrintLine(QStringLiteral("TABLERO - EXISTENCIA BAJA"));
            s->SetFontBold(false);
            s->PrintLine(fechaHora);
            s->NewLine();
            s->PrintLine(QStringLiteral("ARTICULO"));
            // The header matches the widths used below: 7, 7, 7, 9 and 7 characters. For example,
            // " TRASPASA" fills the 9-character column, for a 37-character line in all.
            s->PrintLine(QStringLiteral(" TIENDA MINIMO BODEGA TRASPASA COMPRA"));
            for (const ExistenciaBaja& e : bajas_) {
                // The amounts to transfer from the store and to buy are worked out for each
                // article at print time, from the stock last read.
                const PedidoSugerido ps = SugierePedido(e);
                s->PrintLine(e.articulo);
                s->PrintLine(
                    RightAlignText(7, TextoExistencia(e.existencia)) + RightAlignText(7, TextoExistencia(e.minimo)) +
                    RightAlignText(7, TextoExistencia(e.bodega)) + RightAlignText(9, TextoExistencia(ps.traspasar)) +
                    RightAlignText(7, TextoExistencia(ps.comprar)));
            }
            s->NewLine();
            s->PrintLine(QStringLiteral("Tendaro"));
            s->EndDoc();
        } else {
            GraficasTablero::ImprimeGrafica(*s, g.BusinessName, g.BranchName, TituloDe(p), fechaHora, w);
        }
        return true;
    } catch (const PrintError& e) {
        g.dialogs->Message(QStringLiteral("No se pudo imprimir el tablero.\n") + e.Message(), MsgIcon::Error);
        return false;
    }
}

QString frmTablero::GuardaPng()
{
    const auto p = Pestana(tabTablero_->currentIndex());
    QWidget* w = Imprimible(p);
    if (!w) {
        g.dialogs->Message(QStringLiteral("No hay gráfica que guardar en esta pestaña."), MsgIcon::Exclamation);
        return QString();
    }
    // A relative ExportDir is resolved against the current directory.
    const QString carpeta = QDir::cleanPath(QDir(g.Config.ExportDir).absolutePath());
    const QString base = carpeta + QStringLiteral("/Tablero ") + tabTablero_->tabText(p) + u' ' +
                         g.clock->Now().toString(QStringLiteral("yyyy-MM-dd hhmmss"));
    QString path = base + QStringLiteral(".png");
    // A new file, never one already there.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral(" (%1).png").arg(n);
    // The folder is created first. When the folder or the picture cannot be written, any partial
    // file is removed and an empty path is returned, so the caller shows no "saved" message.
    if (!QDir().mkpath(carpeta) || !w->grab().save(path, "PNG")) {
        QFile::remove(path);
        g.dialogs->Message(QStringLiteral("No se pudo guardar la gráfica en la carpeta %1.").arg(carpeta),
                           MsgIcon::Error);
        return QString();
    }
    return path;
}

// The order is built from the low-stock figures last read, without reading them again.
bool frmTablero::ExportaPedidoSugerido()
{
    if (bajas_.isEmpty()) {
        g.dialogs->Message(SinExistenciaBaja(), MsgIcon::Information);
        return false;
    }
    const ExportResult r =
        g.spreadsheet->Export(HojaPedidoSugerido(bajas_, g.BusinessName, g.BranchName, g.clock->Now().date()));
    if (!r.ok) {
        g.dialogs->Message(r.error, MsgIcon::Error);
        return false;
    }
    return true;
}
