// The stock listing's "Todos" on the million-article shop: through the screen (the question
// answered, the rows read 50 000 at a time in one snapshot into the listing's compact rows),
// beside the single statement the listing stands for, its rows only fetched.
#include "BenchTable.h"

#include "inventory/frmExistencia.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QTableView>

namespace {

frmExistencia* existencias = nullptr;
const QString kPregunta = QStringLiteral("Consultar todo el catálogo?");

const BenchRowAdded todos{{
    .order = 90,
    .path = QStringLiteral("Stock listing: \"Todos\" (1 000 000 articles shown)"),
    .bareIs = QStringLiteral("the single statement, rows fetched"),
    .repetitions = 2,
    .memory = true,
    .prepare =
        [](BenchShop& shop) {
            existencias = new frmExistencia(shop.g, TextosExistencia::Tienda());
            existencias->resize(1000, 640);
            existencias->ShowForm();
        },
    .program =
        [](BenchShop& shop, int) {
            existencias->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
            if (existencias->lsGridArticulos()->model()->rowCount() < 1000000)
                qFatal("\"Todos\" listed only %d articles", existencias->lsGridArticulos()->model()->rowCount());
            // The question is the listing's own, answered Ok: only other messages are counted.
            if (!shop.dialogs.messages.isEmpty() && shop.dialogs.messages.last().text == kPregunta)
                shop.dialogs.messages.removeLast();
        },
    .bare =
        [](BenchShop& shop, int) {
            DbResultSet rs = shop.db.Execute(QStringLiteral(
                "select articulos.id_articulo, articulos.articulo AS Articulo, articulos.existencia AS Existencias "
                "from articulos Left Join seccionarticulos On articulos.seccion = "
                "seccionarticulos.id_seccionarticulos order by articulos.articulo"));
            (void)rs.RecordCount();
        },
    .finish =
        [](BenchShop&) {
            existencias->CloseForm();
            existencias = nullptr;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
}};

} // namespace
