// The manager's board on the generated shop's year of sales (2025: 300 tickets a day, three lines
// each): each chart read and drawn through the screen ("Mostrar", then the chart painted), beside
// its statement(s); the low-stock list with 5 000 articles below their minimum; and the opening
// of the board as the menu opens it, today's hours drawn.
#include "BenchTable.h"

#include "admin/TableroStore.h"
#include "admin/frmTablero.h"
#include "kit/ListView.h"

#include <QApplication>
#include <QChartView>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QDate kDia(2025, 6, 18); // a Wednesday with four Wednesdays of sales before it
const QDate kPrimero(2025, 1, 1);
const QDate kUltimo(2025, 12, 31);

// The single board shared by every row in this file; `Cierra` and `Abre` keep at most one open by
// closing the previous board before another is built.
frmTablero* tablero = nullptr;

void Cierra()
{
    if (!tablero)
        return;
    // `sendPostedEvents` with `DeferredDelete` runs any pending `deleteLater` deletions now, so a
    // closed board's objects are gone before the next row is timed.
    tablero->CloseForm();
    tablero = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The board open on `pestana`, as a manager has it after the menu's "Tablero".
void Abre(BenchShop& shop, frmTablero::Pestana pestana)
{
    Cierra();
    // The admin flag and the clock, fixed at 21:00 on `kDia`, are set before the screen is built
    // from `shop.g`, so it opens as a manager has it at that day's close.
    shop.g.IsAdmin = true;
    shop.clock.Set(QDateTime(kDia, QTime(21, 0)));
    tablero = new frmTablero(shop.g);
    tablero->resize(1000, 700);
    tablero->ShowForm();
    // The `Pestana` value serves directly as the tab index.
    tablero->findChild<QTabWidget*>(QStringLiteral("tabTablero"))->setCurrentIndex(pestana);
    // Both year-range tabs get all of 2025, whichever tab is opened, matching the range the bare
    // statements read.
    for (const char* d : {"dtDesdeVendidos", "dtDesdeSeccion"})
        tablero->findChild<QDateEdit*>(QString::fromLatin1(d))->setDate(kPrimero);
    for (const char* d : {"dtHastaVendidos", "dtHastaSeccion"})
        tablero->findChild<QDateEdit*>(QString::fromLatin1(d))->setDate(kUltimo);
}

// "Mostrar" on a tab and the chart painted as the screen paints it.
void MuestraYDibuja(frmTablero::Pestana p, const char* boton)
{
    // The click runs the tab's read. If the tab shows nothing, the run stops with the screen's own
    // empty text, so no timing of an empty chart is kept.
    tablero->findChild<QPushButton*>(QString::fromLatin1(boton))->click();
    if (tablero->MuestraVacio(p))
        qFatal("the board's tab %d drew nothing: %s", int(p), qPrintable(tablero->TextoVacio(p)));
    // `repaint` paints at once rather than scheduling an update, so the drawing falls inside the
    // timing.
    tablero->Vista(p)->repaint();
}

// The board opens once in `prepare`, untimed, and each repetition only clicks and paints. `bare`
// drops the repetition index.
BenchRow Grafica(int order, const char* path, const char* bareIs, frmTablero::Pestana p, const char* boton,
                 std::function<void(BenchShop&)> bare)
{
    BenchRow row;
    row.order = order;
    row.path = QString::fromUtf8(path);
    row.bareIs = QString::fromUtf8(bareIs);
    // The two tabs that read the whole year get 5 repetitions (`Vendidos` gives 5); the hour and
    // day tabs get 30 (`Hora` gives 30).
    row.repetitions = p == frmTablero::Vendidos || p == frmTablero::Seccion ? 5 : 30;
    row.prepare = [p](BenchShop& shop) { Abre(shop, p); };
    row.program = [p, boton](BenchShop&, int) { MuestraYDibuja(p, boton); };
    row.bare = [bare](BenchShop& shop, int) { bare(shop); };
    row.finish = [](BenchShop&) { Cierra(); };
    return row;
}

const BenchRowAdded hora{Grafica(100, "Board: sales by hour of a day, and the same weekday of four weeks before, drawn",
                                 "its statement", frmTablero::Hora, "cmdMostrarHora",
                                 [](BenchShop& shop) { (void)TableroStore::TraeVentasPorHora(shop.db, kDia); })};

const BenchRowAdded dia{Grafica(101, "Board: sales by day of a month, cash and card, drawn", "its statement",
                                frmTablero::Dia, "cmdMostrarDia",
                                [](BenchShop& shop) { (void)TableroStore::TraeVentasPorDia(shop.db, kDia); })};

const BenchRowAdded vendidos{Grafica(
    102, "Board: the 20 best sellers of the year, by amount and by units, drawn", "its statement", frmTablero::Vendidos,
    "cmdMostrarVendidos", [](BenchShop& shop) { (void)TableroStore::TraeMasVendidos(shop.db, kPrimero, kUltimo); })};

const BenchRowAdded seccion{Grafica(
    103, "Board: sales by section of the year, drawn", "its statement", frmTablero::Seccion, "cmdMostrarSeccion",
    [](BenchShop& shop) { (void)TableroStore::TraeVentasPorSeccion(shop.db, kPrimero, kUltimo); })};

// One article in 200 with a minimum above its stock of 100: 5 000 listed.
const BenchRowAdded existencia{{
    .order = 104,
    .path = QStringLiteral("Board: low stock (5 000 of 1 000 000 articles below their minimum), listed"),
    .bareIs = QStringLiteral("its statement"),
    .prepare =
        [](BenchShop& shop) {
            // Only ids divisible by 200 whose minimum is still NULL are set, so a minimum already
            // in place is kept. `finish` undoes this by matching the value 150.
            shop.db.Execute(QStringLiteral("UPDATE articulos SET existenciaminima = 150 WHERE id_articulo % 200 = 0 "
                                           "AND existenciaminima IS NULL"));
            Abre(shop, frmTablero::Existencia);
        },
    .program =
        [](BenchShop&, int) {
            tablero->findChild<QPushButton*>(QStringLiteral("cmdActualizaExistencia"))->click();
            // At least 5 000 rows are required, not exactly 5 000, since articles with their own
            // minimum may also be low.
            if (tablero->lsGridExistencia()->RowCount() < 5000)
                qFatal("the low-stock list holds only %d articles", tablero->lsGridExistencia()->RowCount());
            tablero->lsGridExistencia()->viewport()->repaint();
        },
    .bare = [](BenchShop& shop, int) { (void)TableroStore::TraeExistenciaBaja(shop.db); },
    .finish =
        [](BenchShop& shop) {
            // The board closes before the minimums are cleared.
            Cierra();
            shop.db.Execute(
                QStringLiteral("UPDATE articulos SET existenciaminima = NULL WHERE existenciaminima = 150"));
        },
}};

const BenchRowAdded apertura{{
    .order = 105,
    .path = QStringLiteral("Board: opening (today's hours drawn; the other tabs read when shown)"),
    .bareIs = QStringLiteral("the hours' statement"),
    .repetitions = 10,
    .setUp = [](BenchShop&, int) { Cierra(); },
    .program =
        [](BenchShop& shop, int) {
            // Building the screen is part of the timing here. `setUp` closed the previous board
            // outside it.
            shop.g.IsAdmin = true;
            shop.clock.Set(QDateTime(kDia, QTime(21, 0)));
            tablero = new frmTablero(shop.g);
            tablero->resize(1000, 700);
            tablero->ShowForm();
            // Opening must have read the hours tab only; a day tab already loaded means the screen
            // read more than it shows.
            if (!tablero->Cargada(frmTablero::Hora) || tablero->Cargada(frmTablero::Dia))
                qFatal("the board did not open on today's hours alone");
            // A synchronous paint of the whole window, so the opening's first drawing is timed.
            tablero->repaint();
        },
    .bare = [](BenchShop& shop, int) { (void)TableroStore::TraeVentasPorHora(shop.db, kDia); },
    .finish = [](BenchShop&) { Cierra(); },
}};

} // namespace
