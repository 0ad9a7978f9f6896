// The income report of a busy month: January 2026 of the generated shop (30 000 tickets, 90 000
// account lines), "Crear lista" on a report screen as the menu opens it, beside its statement.
#include "BenchTable.h"

#include "admin/ReportesStore.h"
#include "admin/frmReporteIngresos.h"
#include "kit/ListView.h"

#include "kit/CajaFecha.h"
#include <QApplication>
#include <QPushButton>

namespace {

const QDate kPrimero(2026, 1, 1);
const QDate kUltimo(2026, 1, 31);

frmReporteIngresos* reporte = nullptr;

void Cierra()
{
    if (!reporte)
        return;
    reporte->CloseForm();
    reporte = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const BenchRowAdded month{{
    .order = 70,
    .path = QStringLiteral("Income report of a month: \"Crear lista\" (30 000 tickets)"),
    .bareIs = QStringLiteral("its statement"),
    .repetitions = 10,
    // "Crear lista" adds its block to what the list holds: each time a fresh screen, as opened.
    .setUp =
        [](BenchShop& shop, int) {
            Cierra();
            reporte = new frmReporteIngresos(shop.g);
            reporte->ShowForm();
            reporte->resize(1000, 640);
            reporte->findChild<CajaFecha*>(QStringLiteral("dtFechaInicial"))->setDate(kPrimero);
            reporte->findChild<CajaFecha*>(QStringLiteral("dtFechaFinal"))->setDate(kUltimo);
        },
    .program =
        [](BenchShop& shop, int) {
            reporte->findChild<QPushButton*>(QStringLiteral("cmdCreaLista"))->click();
            if (reporte->lsGrid()->RowCount() <= 30000) // every ticket and the totals line
                qFatal("the month's list holds only %d lines (%s)", reporte->lsGrid()->RowCount(),
                       qPrintable(shop.dialogs.Texts().join(QStringLiteral(" | "))));
        },
    .bare =
        [](BenchShop& shop, int) {
            DbResultSet rs = ReportesStore::TraeIngresos(shop.db, kPrimero, kUltimo);
            (void)rs.RecordCount();
        },
    .finish = [](BenchShop&) { Cierra(); },
}};

} // namespace
