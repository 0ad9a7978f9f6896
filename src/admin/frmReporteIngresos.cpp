/*
 * The income report form. "Crear lista" reads the account lines of the chosen days through
 * ReportesStore and folds them ticket by ticket in a BloqueIngresos. The resulting rows are
 * appended both to `renglones_` and to the grid, in the same order. Because each press appends a
 * block, the list can hold several ranges one after another. Hovering a ticket line shows its
 * articles through GloboTicket, and the export builds a spreadsheet from `renglones_`, not from
 * the grid's texts.
 */
#include "admin/frmReporteIngresos.h"

#include "admin/ReportesStore.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Numbers.h"
#include "base/Regional.h"
#include "base/SharedState.h"
#include "data/TurnosStore.h"
#include "db/DbConnection.h"
#include "export/ExportaConReintento.h"
#include "kit/CajaFecha.h"
#include "kit/ColumnTable.h"
#include "kit/ListView.h"
#include "kit/WidgetKit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmReporteIngresos::frmReporteIngresos(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    setObjectName(QStringLiteral("frmReporteIngresos"));
    setWindowTitle(QStringLiteral("REPORTE DE INGRESOS"));

    dtFechaInicial_ = new CajaFecha(this, QStringLiteral("dtFechaInicial"));
    dtFechaFinal_ = new CajaFecha(this, QStringLiteral("dtFechaFinal"));
    for (CajaFecha* d : {dtFechaInicial_, dtFechaFinal_})
        d->setMinimumWidth(150);
    auto* frameInicial = Kit::Marco(this, QStringLiteral("FrameFechaInicial"), QStringLiteral("Fecha inicial"));
    (new QVBoxLayout(frameInicial))->addWidget(dtFechaInicial_);
    auto* frameFinal = Kit::Marco(this, QStringLiteral("FrameFechaFinal"), QStringLiteral("Fecha final"));
    (new QVBoxLayout(frameFinal))->addWidget(dtFechaFinal_);

    cmdCreaLista_ = new QPushButton(QStringLiteral("Crear lista"), this);
    cmdCreaLista_->setObjectName(QStringLiteral("cmdCreaLista"));
    cmdToExcel_ = new QPushButton(QStringLiteral("Exportar a Excel"), this);
    cmdToExcel_->setObjectName(QStringLiteral("cmdToExcel"));
    for (QPushButton* b : {cmdCreaLista_, cmdToExcel_}) {
        b->setAutoDefault(true);
        b->setMinimumHeight(44);
        Kit::SetRole(b, "rotulo");
    }

    lblBrivanto_ = new QLabel(QStringLiteral("  Software Tendaro  "), this);
    lblBrivanto_->setObjectName(QStringLiteral("lblBrivanto"));
    lblBrivanto_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Kit::SetRole(lblBrivanto_, "subtitulo");

    lsGrid_ = new ListView(this);
    lsGrid_->setObjectName(QStringLiteral("lsGrid"));
    CreaColumnas(*lsGrid_, ColumnasIngresos());
    lsGrid_->SetGridLines(true);
    lsGrid_->setMouseTracking(true);
    lsGrid_->setMinimumSize(840, 380);
    Kit::SetRole(lsGrid_, "turnos");

    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    // At rest the bar has the range 0..1 with value 0, so it shows empty. The export sets its
    // range and resets it afterwards.
    ProgressBar1_->setRange(0, 1);
    ProgressBar1_->setValue(0);
    ProgressBar1_->setTextVisible(false);

    Image1_ = Kit::BotonImagen(this, QStringLiteral("Image1"), QStringLiteral("Cerrar (Esc)"),
                               QStyle::SP_DialogCloseButton, QStringLiteral("Cerrar el reporte"));
    Image1_->setMinimumHeight(40);

    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(12);
    arriba->addWidget(frameInicial);
    arriba->addWidget(frameFinal);
    arriba->addWidget(cmdCreaLista_, 0, Qt::AlignBottom);
    arriba->addWidget(cmdToExcel_, 0, Qt::AlignBottom);
    arriba->addStretch(1);
    arriba->addWidget(lblBrivanto_, 0, Qt::AlignTop);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(ProgressBar1_, 1);
    abajo->addWidget(Image1_);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(14, 10, 14, 10);
    lay->setSpacing(10);
    lay->addLayout(arriba);
    lay->addWidget(lsGrid_, 1);
    lay->addLayout(abajo);

    connect(cmdCreaLista_, &QPushButton::clicked, this, &frmReporteIngresos::TraeIngresos);
    connect(cmdToExcel_, &QPushButton::clicked, this, &frmReporteIngresos::ExportaYAvisa);
    connect(Image1_, &QToolButton::clicked, this, &FormBase::CloseForm);
    connect(lsGrid_, &ListView::RowHovered, this, &frmReporteIngresos::RenglonBajoElPuntero);
    // Wide enough for every column of a busy month where the screen has room.
    SetTamanoPreferido(QSize(1100, 640));
    SetCierraConEsc();
    SetPrimerFoco(dtFechaInicial_);
}

frmReporteIngresos::~frmReporteIngresos() = default;

void frmReporteIngresos::Form_Load()
{
    // With no rows given, the columns are sized for their headers alone.
    lsGrid_->WidenColumnsFor({}); // the headers fit before the first block
    // Both boxes start on today, so a first "Crear lista" shows today's tickets.
    const QDate hoy = g.clock->Now().date();
    dtFechaInicial_->setDate(hoy);
    dtFechaFinal_->setDate(hoy);
    PreparaGlobo();
}

std::optional<std::pair<QDate, QDate>> frmReporteIngresos::Fechas()
{
    // The initial date is checked first, so when both boxes are bad the message and the focus go
    // to the initial one.
    for (auto [caja, nombre] :
         {std::pair{dtFechaInicial_, QStringLiteral("inicial")}, std::pair{dtFechaFinal_, QStringLiteral("final")}}) {
        if (!caja->Fecha()) {
            g.dialogs->Message(caja->MensajeNoEsFecha(nombre), MsgIcon::Exclamation);
            caja->setFocus();
            return std::nullopt;
        }
    }
    // Both boxes were checked above, so each holds a date here.
    return std::pair{*dtFechaInicial_->Fecha(), *dtFechaFinal_->Fecha()};
}

void frmReporteIngresos::TraeIngresos()
{
    const auto fechas = Fechas();
    if (!fechas)
        return;
    // The longer database timeout lasts while `espera` lives, which is until this function
    // returns.
    DbConnection::LongWait espera(*g.Db, g.Config.DbReportTimeout);
    DbResultSet rs = ReportesStore::TraeIngresos(*g.Db, fechas->first, fechas->second);
    // A range with no lines appends nothing, neither a block nor a totals line, and shows no
    // message.
    if (rs.RecordCount() == 0)
        return;
    // The column positions are looked up by name once, outside the loop.
    const auto [fecha, ticket, cuenta, cargo, abono, usuario, turno] =
        rs.FieldIndexes({"FECHA", "TICKET", "CUENTA", "CARGO", "ABONO", "USUARIO", "TURNO"});

    BloqueIngresos bloque;
    // Half the line count is passed to Reserva as a size hint.
    bloque.Reserva(rs.RecordCount() / 2);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // The lines come ordered by ticket, so all of a ticket's lines are adjacent and
        // EsNuevoTicket only has to notice a change of id.
        const qint64 id = rs.Fields(ticket).ToInt64();
        // User and shift come with every line (a join), read once per ticket; null when the
        // ticket has no row, never the previous ticket's.
        if (bloque.EsNuevoTicket(id)) {
            const DbField t = rs.Fields(turno);
            // The ticket's date is taken from its first line, the earliest one, because lines
            // within a ticket are ordered by FECHA.
            bloque.EmpiezaTicket(id, rs.Fields(fecha).ToDateTime(), rs.Fields(usuario).ToString(),
                                 t.IsNull() ? std::nullopt : std::optional<qint64>(t.ToInt64()));
        }
        // An article line adds its charge. Every other account except Otra (the cash and card
        // payments) adds its payment. Lines that map to Otra add nothing.
        const CuentaIngreso c = CuentaDeTexto(rs.Fields(cuenta).ToString());
        if (c == CuentaIngreso::Articulos)
            bloque.Suma(c, CentavosDeTexto(rs.Fields(cargo).ToString()));
        else if (c != CuentaIngreso::Otra)
            bloque.Suma(c, CentavosDeTexto(rs.Fields(abono).ToString()));
    }
    rs.CloseRecordset();

    // Termina hands over the block's rows, with its totals line last.
    QVector<RenglonIngresos> nuevos = bloque.Termina();
    QVector<QStringList> textos;
    textos.reserve(nuevos.size());
    for (const RenglonIngresos& r : nuevos)
        textos.append(TextosDelRenglon(r));
    // The grid rows and `renglones_` grow together in the same order, so a grid row index is also
    // an index into `renglones_` for the balloon and the export.
    renglones_.append(std::move(nuevos));
    // The declared widths, wider where a date or a month's total needs the room: the totals line
    // and the first lines hold the widest texts of a block.
    lsGrid_->WidenColumnsFor(textos.mid(0, 100) << textos.last());
    lsGrid_->AppendRows(std::move(textos));
}

// `row` is a grid row and indexes `renglones_` directly. Out-of-range rows and lines with no
// positive ticket get no balloon.
void frmReporteIngresos::RenglonBajoElPuntero(int row)
{
    // The totals line has no ticket and no balloon.
    if (row < 0 || row >= renglones_.size() || renglones_[row].total || renglones_[row].ticket <= 0)
        return;
    const qint64 ticket = renglones_[row].ticket;
    // The ticket number serves as the balloon's key. Its articles are read through
    // TurnosStore::DameArticulosTicket.
    MuestraGlobo(lsGrid_, row, QString::number(ticket),
                 [&] { return TurnosStore::DameArticulosTicket(*g.Db, ticket); });
}

// The title uses the dates now in the boxes, while the rows are everything the list holds, which
// may come from earlier blocks.
bool frmReporteIngresos::Exportar_Excel(QProgressBar* barra)
{
    const auto fechas = Fechas();
    if (!fechas)
        return false;
    Spreadsheet hoja;
    hoja.what = QStringLiteral("Reporte de ingresos");
    hoja.titles[0] = Spreadsheet::ProgramTitle();
    hoja.titles[1] = QStringLiteral("REPORTE DE ") + g.BusinessName + QStringLiteral(" - ") + g.BranchName;
    hoja.titles[2] =
        QStringLiteral("DEL ") + FechaLarga(fechas->first) + QStringLiteral(" AL ") + FechaLarga(fechas->second);
    // The headers are copied from the grid, so the sheet's columns match what is on screen.
    for (int c = 0; c < lsGrid_->ColumnCount(); ++c)
        hoja.headers << lsGrid_->ColumnHeader(c);
    hoja.rows.reserve(size_t(renglones_.size()));
    for (const RenglonIngresos& r : renglones_)
        hoja.rows.push_back(CeldasDelRenglon(r));

    if (barra) {
        // With qMax the range is never 0..0, which a QProgressBar would draw as a busy indicator
        // when the list is empty.
        barra->setRange(0, qMax(1, int(renglones_.size())));
        barra->setValue(0);
    }
    // The export runs on this thread: the bar repaints itself as its value changes. A folder that
    // cannot be written is left for another; the list stays as it is.
    const ExportResult r = ExportaConReintento(g, hoja, [barra](qsizetype escritos, qsizetype) {
        if (barra)
            barra->setValue(int(escritos));
    });
    // The bar is reset whether or not the export succeeded.
    if (barra)
        barra->setValue(0);
    return r.ok;
}

void frmReporteIngresos::ExportaYAvisa()
{
    // Only success is reported here; a failed export shows no message from this method.
    if (Exportar_Excel(ProgressBar1_))
        g.dialogs->Message(QStringLiteral(" Datos exportados a Excel OK "), MsgIcon::Information);
}
