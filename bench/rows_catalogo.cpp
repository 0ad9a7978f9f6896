// The article catalogue on the million-article shop: opening it, one keystroke of its search and
// scrolling, each beside a plain statement that reads the same rows.
#include "BenchTable.h"

#include "app/MDIPrincipal.h"
#include "catalog/frmArticulos.h"
#include "kit/ListView.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

namespace {

// The catalogue lives in the main window and is kept there between openings, as in the program.
MDIPrincipal* principal = nullptr;
frmArticulos* catalogo = nullptr;

void SendPostedEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The menu opens the catalogue from the event loop, which sends every posted event first.
    // Sending the deletions alone leaves their places in Qt's queue (only a full pass clears
    // them): the queue grew with every repetition, and each widget of the next form walked it.
    QCoreApplication::sendPostedEvents();
}

void Cierra()
{
    if (catalogo && !catalogo->IsClosed())
        catalogo->CloseForm();
    catalogo = nullptr;
    SendPostedEvents();
}

void NuevaVentanaPrincipal(BenchShop& shop)
{
    Cierra();
    delete principal;
    SendPostedEvents();
    principal = new MDIPrincipal(shop.g);
    principal->resize(1366, 768);
    principal->show();
    QCoreApplication::processEvents();
}

void CierraVentanaPrincipal()
{
    Cierra();
    delete principal;
    principal = nullptr;
    SendPostedEvents();
}

QLineEdit* catalogoBusca = nullptr; // found once, outside the timed keystrokes

// "Articulos" of the management menu.
frmArticulos* Abre(BenchShop& shop)
{
    Cierra();
    if (!principal)
        NuevaVentanaPrincipal(shop);
    principal->AbrirArticulos(nullptr);
    catalogo = principal->findChild<frmArticulos*>();
    if (!catalogo || catalogo->IsClosed())
        qFatal("the catalogue did not open");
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

// "Articulos", checked to show the first page; and its bare side, that page's plain statement.
void AbrePrimeraPagina(BenchShop& shop, int)
{
    if (Abre(shop)->Lista()->RowCount() != frmArticulos::kPagina)
        qFatal("the catalogue opened without its first page");
}

void PrimeraPaginaSola(BenchShop& shop, int)
{
    PlainPage(shop, QString(), frmArticulos::kPagina);
}

// As a manager opens it: the menu has built it while the manager read the menu, or it was opened
// and closed before.
const BenchRowAdded open{{
    .order = 80,
    .path = QStringLiteral("Article catalogue: opening (first 50 rows shown)"),
    .bareIs = QStringLiteral("the plain statement of the first page"),
    .repetitions = 30,
    .memory = true,
    .prepare =
        [](BenchShop& shop) {
            NuevaVentanaPrincipal(shop);
            principal->PreparaArticulos();
        },
    .setUp = [](BenchShop&, int) { Cierra(); },
    .program = AbrePrimeraPagina,
    .bare = PrimeraPaginaSola,
    .finish = [](BenchShop&) { Cierra(); },
}};

// A click faster than the menu's preparation: the window is built on the click.
const BenchRowAdded openUnprepared{{
    .order = 79,
    .path = QStringLiteral("Article catalogue: opening before the menu built it (built on the click)"),
    .bareIs = QStringLiteral("the plain statement of the first page"),
    .repetitions = 15,
    .memory = true,
    .setUp = [](BenchShop& shop, int) { NuevaVentanaPrincipal(shop); },
    .program = AbrePrimeraPagina,
    .bare = PrimeraPaginaSola,
    .finish = [](BenchShop&) { CierraVentanaPrincipal(); },
}};

// The first page as the name index gives it: the ids walked in name order to the first matches,
// then their rows; the plain statement with every column walks the table row by row instead.
void IndexPage(BenchShop& shop, const QString& text)
{
    DbResultSet rs = shop.db.Execute(
        QStringLiteral("SELECT a.id_articulo, a.articulo AS Articulo, a.preciopublico AS Precio, a.preciovespertino AS "
                       "Vespertino, a.precionocturno AS Nocturno, s.seccionarticulos AS Seccion FROM (SELECT "
                       "id_articulo FROM articulos WHERE articulo LIKE ? ORDER BY articulo, id_articulo LIMIT ?) AS f "
                       "JOIN articulos a ON a.id_articulo = f.id_articulo LEFT JOIN seccionarticulos s ON "
                       "a.seccion = s.id_seccionarticulos ORDER BY a.articulo, a.id_articulo"),
        {QLatin1Char('%') + text.trimmed() + QLatin1Char('%'), frmArticulos::kPagina});
    for (; !rs.Eof(); rs.MoveNext())
        (void)rs.Fields(1).ToString();
}

// What a manager types, keystroke by keystroke, from the `from`-th character up to the `upTo`-th.
QStringList Typing(int from, int upTo)
{
    return Keystrokes({QStringLiteral("PAPAS"), QStringLiteral("CERVEZA"), QStringLiteral("GALLETAS MANGO 33 G"),
                       QStringLiteral("CHILE LIMON"), QStringLiteral("XBOX")},
                      from, upTo);
}

BenchRow KeystrokeRow(int order, const QString& path, const QStringList& keys)
{
    BenchRow row;
    row.order = order;
    row.path = path;
    row.bareIs = QStringLiteral("`articulo like '%text%'` over the name index, first page");
    row.repetitions = int(keys.size());
    row.keystroke = true;
    row.prepare = [](BenchShop& shop) {
        Abre(shop);
        catalogoBusca = catalogo->findChild<QLineEdit*>(QStringLiteral("txtBusca"));
    };
    row.setUp = [](BenchShop&, int) { FlushScreen(); }; // the keystroke before, painted
    row.program = [keys](BenchShop&, int i) {
        // As a keystroke does: the search runs off the screen's thread, the event loop runs until
        // its page is in the list.
        const QString& texto = keys[i % keys.size()];
        catalogoBusca->setText(texto);
        emit catalogoBusca->textEdited(texto);
        while (catalogo->Buscando())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        (void)catalogo->Lista()->RowCount();
    };
    row.bare = [keys](BenchShop& shop, int i) { IndexPage(shop, keys[i % keys.size()]); };
    row.finish = [](BenchShop&) { Cierra(); };
    return row;
}

const BenchRowAdded longTexts{KeystrokeRow(
    81, QStringLiteral("Article catalogue: one keystroke of its search, 3 or more characters"), Typing(3, 100))};
const BenchRowAdded oneChar{
    KeystrokeRow(82, QStringLiteral("Article catalogue: one keystroke of its search, 1 character"),
                 QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").split(QString(), Qt::SkipEmptyParts))};
const BenchRowAdded twoChars{KeystrokeRow(
    82, QStringLiteral("Article catalogue: one keystroke of its search, 2 characters"),
    {QStringLiteral("CE"), QStringLiteral("PA"), QStringLiteral("GA"), QStringLiteral("XB"),  QStringLiteral("JU"),
     QStringLiteral("ZZ"), QStringLiteral("LE"), QStringLiteral("QU"), QStringLiteral("MA"),  QStringLiteral("G "),
     QStringLiteral("7 "), QStringLiteral("99"), QStringLiteral("0 "), QStringLiteral("AZ"),  QStringLiteral("IG"),
     QStringLiteral("KW"), QStringLiteral("FE"), QStringLiteral("XY"), QStringLiteral("5 G"), QStringLiteral("PI")})};
const BenchRowAdded wildcards{KeystrokeRow(
    82, QStringLiteral("Article catalogue: one keystroke of its search, with % or _"),
    {QStringLiteral("LECHE%"), QStringLiteral("LECHE%Q"), QStringLiteral("LECHE%QU"), QStringLiteral("PAPAS_"),
     QStringLiteral("PAPAS_Q"), QStringLiteral("C%"), QStringLiteral("C%L"), QStringLiteral("C%L%"),
     QStringLiteral("C%L%G"), QStringLiteral("CER%"), QStringLiteral("CER%Z"), QStringLiteral("CER%ZA"),
     QStringLiteral("A_"), QStringLiteral("A_U"), QStringLiteral("G%7"), QStringLiteral("%ZZ"),
     QStringLiteral("JUGO%MINI%9"), QStringLiteral("X%Y"), QStringLiteral("PAN_LIGHT%5")})};

// Scrolled to the end of the list a hundred times, a page each: the list holds the rows seen.
constexpr int kPaginasVistas = 100;
constexpr int kFilasVistas = (kPaginasVistas + 1) * frmArticulos::kPagina;

const BenchRowAdded scroll{{
    .order = 83,
    .path = QStringLiteral("Article catalogue: scrolled 100 pages (5 050 rows held)"),
    .bareIs = QStringLiteral("the plain statement of those rows at once"),
    .repetitions = 5,
    .memory = true,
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
