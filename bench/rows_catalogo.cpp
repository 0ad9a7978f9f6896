// The article catalogue on the million-article shop: opening it, one keystroke of its search and
// scrolling, each beside the plain statement that reads the same rows.
#include "BenchTable.h"

#include "catalog/frmArticulos.h"
#include "common/ListView.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

namespace {

frmArticulos* catalogo = nullptr;

void Cierra()
{
    if (!catalogo)
        return;
    catalogo->CloseForm();
    catalogo = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmArticulos* Abre(BenchShop& shop)
{
    Cierra();
    catalogo = new frmArticulos(shop.g);
    catalogo->resize(1100, 620);
    catalogo->ShowForm();
    return catalogo;
}

// The rows of the catalogue's list, read and walked, nothing shown: the plain statement the
// catalogue's search stands for.
void PlainPage(BenchShop& shop, const QString& text, int rows)
{
    DbResultSet rs = shop.db.Execute(
        QStringLiteral("SELECT a.id_articulo, a.articulo AS Articulo, a.preciopublico AS Precio, a.preciovespertino AS "
                       "Vespertino, a.precionocturno AS Nocturno, s.seccionarticulos AS Seccion FROM articulos a LEFT "
                       "JOIN seccionarticulos s ON a.seccion = s.id_seccionarticulos WHERE a.articulo LIKE ? ORDER BY "
                       "a.articulo, a.id_articulo LIMIT ?"),
        {QLatin1Char('%') + text.trimmed() + QLatin1Char('%'), rows});
    for (; !rs.Eof(); rs.MoveNext())
        (void)rs.Fields(1).ToString();
}

const BenchRowAdded open{{
    .order = 80,
    .path = QStringLiteral("Article catalogue: opening (first 50 rows shown)"),
    .bareIs = QStringLiteral("the plain statement of the first page"),
    .repetitions = 30,
    .setUp = [](BenchShop&, int) { Cierra(); },
    .program =
        [](BenchShop& shop, int) {
            if (Abre(shop)->Lista()->RowCount() != frmArticulos::kPagina)
                qFatal("the catalogue opened without its first page");
        },
    .bare = [](BenchShop& shop, int) { PlainPage(shop, QString(), frmArticulos::kPagina); },
    .finish = [](BenchShop&) { Cierra(); },
}};

// What a manager types, keystroke by keystroke: common names, one article's name, a name not there.
QStringList Typing()
{
    QStringList keys;
    for (const QString& t : {QStringLiteral("PAPAS"), QStringLiteral("CERVEZA"), QStringLiteral("GALLETAS MANGO 33 G"),
                             QStringLiteral("CHILE LIMON")}) {
        for (int n = 1; n <= t.size(); ++n)
            keys.append(t.left(n));
    }
    return keys;
}
const QStringList kTyping = Typing();

const BenchRowAdded keystroke{{
    .order = 81,
    .path = QStringLiteral("Article catalogue: one keystroke of its search (1 to 19 characters)"),
    .bareIs = QStringLiteral("the plain statement of the first page, `articulo like '%text%'`"),
    .repetitions = int(kTyping.size()),
    .keystroke = true,
    .prepare = [](BenchShop& shop) { Abre(shop); },
    .program =
        [](BenchShop&, int i) {
            catalogo->findChild<QLineEdit*>(QStringLiteral("txtBusca"))->setText(kTyping[i % kTyping.size()]);
            catalogo->Busquita();
            (void)catalogo->Lista()->RowCount();
        },
    .bare = [](BenchShop& shop, int i) { PlainPage(shop, kTyping[i % kTyping.size()], frmArticulos::kPagina); },
    .finish = [](BenchShop&) { Cierra(); },
}};

// Scrolled to the end of the list a hundred times, a page each: the list holds the rows seen.
constexpr int kPaginasVistas = 100;
constexpr int kFilasVistas = (kPaginasVistas + 1) * frmArticulos::kPagina;

const BenchRowAdded scroll{{
    .order = 82,
    .path = QStringLiteral("Article catalogue: scrolled 100 pages (5 050 rows held)"),
    .bareIs = QStringLiteral("the plain statement of those rows at once"),
    .repetitions = 5,
    .setUp =
        [](BenchShop& shop, int) {
            Abre(shop);
            QCoreApplication::processEvents();
        },
    .program =
        [](BenchShop&, int) {
            QScrollBar* bar = catalogo->Lista()->verticalScrollBar();
            for (int p = 0; p < kPaginasVistas; ++p) {
                bar->setValue(bar->maximum());
                QCoreApplication::processEvents();
            }
            if (catalogo->Lista()->RowCount() != kFilasVistas)
                qFatal("the catalogue holds %d rows after scrolling", catalogo->Lista()->RowCount());
        },
    .bare = [](BenchShop& shop, int) { PlainPage(shop, QString(), kFilasVistas); },
    .finish = [](BenchShop&) { Cierra(); },
}};

} // namespace
