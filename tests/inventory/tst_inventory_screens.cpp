// The receipt, requisition and stock listing screens, driven through their named controls the way
// a manager uses them, checked in the database, the recorded messages, sheets and printouts.
#include "admin/frmGerencia.h"
#include "base/NumeroTecleado.h"
#include "export/XlsxSpreadsheetExporter.h"
#include "inventory/frmEntradas.h"
#include "inventory/frmExistencia.h"
#include "inventory/frmRequisicion.h"
#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"
#include "support/TestApp.h"

#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TestInventoryScreens : public QObject {
    Q_OBJECT
private slots:
    void receiptByKeyboard();
    void badQuantityNeverReachesTheGrid_data();
    void badQuantityNeverReachesTheGrid();
    void refusedOrFailedSaveKeepsTheLines();
    void receiptQuantityLimits_data();
    void receiptQuantityLimits();
    void receiptLineRemovedAndEscAsks();
    void exportFailureAfterTheReceiptIsStored();
    void receiptSheetReadBack();
    void requisition();
    void requisitionOverdrawnMeanwhile();
    void stockListings_data();
    void stockListings();
};

namespace {

// A shop with a manager logged in and the management menu open; the inventory screens are opened
// from its buttons.
struct Shop {
    // The whole application under test: database, scripted dialogs, spreadsheet and printer
    // recorders.
    TestApp app;
    FormBase* menu = nullptr;

    // Twenty-six articles in all, so both the picker's ten-row cap and the listing's twenty-row
    // cap show. Warehouses 1 and 3 have eliminado 1 and 2 has 0, so the warehouse list shows two.
    // A failure here uses qFatal, because a constructor cannot return a QVERIFY failure.
    Shop()
    {
        DbConnection& db = app.Db();
        db.Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES (1, 'BOTANAS'), "
                   "(2, 'BEBIDAS'), (3, 'VACIA')");
        db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, existencia, almacengeneral, "
                   "seccion) VALUES "
                   "(10, '7501', 'AGUA 1L', 12.50, 4, 10, 2), "
                   "(11, '7502', 'PAPAS', 25, NULL, NULL, 1), "
                   "(12, '7503', 'CAFÉ ÑANDÚ', 80.25, 1, 3, NULL), "
                   "(2147483647, '7504', 'REFRESCO', 15, 0, 7, 2)");
        for (int i = 0; i < 22; ++i)
            db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, existencia, almacengeneral, seccion) "
                       "VALUES (?, 'x', CONCAT('GALLETA ', ?), 1, 2, 1)",
                       {100 + i, 10 + i});
        db.Execute("INSERT INTO almacenes(id_almacen, almacen, eliminado) VALUES (1, 'ALMACEN GENERAL', 1), "
                   "(2, 'BODEGA VIEJA', 0), (3, 'ZONA NORTE', 1)");
        app.g.BranchName = "Centro";
        // The logged-in user is what receipts record in entradas.usuario.
        app.LogInAs("gerente", "ADMI", 1);
        if (!app.main->AbrirGerencia())
            qFatal("the management menu did not open");
        menu = app.main->Gerencia();
    }

    template <class T> T* Open(const char* boton);
    template <class T> T* Open();

    // Same "almacengeneral|existencia" text as in the store tests, NULL read as empty.
    QString Stock(qint64 id)
    {
        return app.database.Scalar("SELECT CONCAT_WS('|', COALESCE(CAST(almacengeneral AS DOUBLE), ''), "
                                   "COALESCE(CAST(existencia AS DOUBLE), '')) FROM articulos WHERE id_articulo = ?",
                                   {id});
    }
};

// The article list is read in the background: the rows asked for last shown.
void EsperaLista(QObject* f)
{
    // Screens without a background list return at once. Otherwise it waits up to ten seconds for
    // the search to end and stops the whole run if it does not.
    auto* lista = f->findChild<ListaBusqueda*>();
    if (lista && !QTest::qWaitFor([lista] { return !lista->Buscando(); }, 10000))
        qFatal("the article list did not come");
}

template <class T> T* Shop::Open(const char* boton)
{
    // The menu button is found by object name and clicked. The screen it opens is looked up in the
    // app, and its first list read is awaited before returning.
    menu->findChild<QPushButton*>(boton)->click();
    T* f = app.Find<T>();
    if (!f)
        qFatal("%s opened nothing", boton);
    EsperaLista(f);
    return f;
}

template <class T> T* W(QObject* in, const QString& name)
{
    // A missing control stops the run with its name, rather than crashing later on a null pointer.
    T* w = in->findChild<T*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

QString Row(ListView* list, int row)
{
    // Every column is read, hidden ones too, and the cells are joined with '|'.
    QStringList cells;
    for (int c = 0; c < list->ColumnCount(); ++c)
        cells << list->Text(row, c);
    return cells.join('|');
}

// Searches and picks the first article found with the keyboard.
void Pick(frmCaptura* f, const QString& search)
{
    auto* busca = W<QLineEdit>(f, "txtBusca");
    // Selecting all first makes the typed text replace the previous search rather than add to it.
    busca->selectAll();
    QTest::keyClicks(busca, search);
    EsperaLista(f);
    // Down moves from the search box to the list's first row, and Return on the list picks it,
    // which opens the quantity frame.
    QTest::keyClick(busca, Qt::Key_Down);
    QTest::keyClick(W<ListView>(f, "lsGridArticulos"), Qt::Key_Return);
}

// Picks an article, types the quantity and Enter.
void Capture(frmCaptura* f, const QString& search, const QString& quantity)
{
    Pick(f, search);
    auto* cantidad = W<QLineEdit>(f, "txtCantidad");
    QTest::keyClicks(cantidad, quantity);
    QTest::keyClick(cantidad, Qt::Key_Return);
}

QJsonObject ReadBack(const QString& path)
{
    // Runs the configured Python reader on the file and parses its standard output as JSON. On a
    // failure it only warns, so a bad read shows up as an empty book in the comparisons.
    QProcess p;
    p.start(QStringLiteral(TENDARO_PYTHON), {QStringLiteral(TENDARO_XLSX_READER), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning().noquote() << "reader failed:" << p.readAllStandardError();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QJsonValue Cell(const QJsonObject& book, int row, int column)
{
    // Row and column are counted from 1, as in spreadsheet numbering, while the JSON arrays start
    // at 0.
    return book["rows"].toArray().at(row - 1).toArray().at(column - 1).toObject()["v"];
}

template <> frmEntradas* Shop::Open<frmEntradas>()
{
    return Open<frmEntradas>("Command9"); // "Compra Bodega"
}

template <> frmRequisicion* Shop::Open<frmRequisicion>()
{
    return Open<frmRequisicion>("Command8"); // "Traspaso a Tienda"
}

} // namespace

// The one stored row with id 41 makes the new receipt 42. The menu is disabled while the screen is
// open. In the picker only the name column has a width; columns 0, 2 and 3 are zero.
void TestInventoryScreens::receiptByKeyboard()
{
    Shop s;
    s.app.Db().Execute("INSERT INTO entradas(id_entrada, id_articulo, cantidad) VALUES (41, 10, 1)");
    auto* f = s.Open<frmEntradas>();
    QVERIFY(!s.menu->Frame()->isEnabled());
    QCOMPARE(W<QLabel>(f, "lblEntrada")->text(), QString("42"));
    QCOMPARE(W<QLabel>(f, "FechaPrincipal")->text(), QString("13/12/26"));
    auto* articulos = W<ListView>(f, "lsGridArticulos");
    QCOMPARE(articulos->RowCount(), 10); // the first ten by name
    QCOMPARE(articulos->Text(0, 1), QString("AGUA 1L"));
    QVERIFY(articulos->ColumnWidthTwips(1) > 0);
    for (int c : {0, 2, 3})
        QCOMPARE(articulos->ColumnWidthTwips(c), 0.0);
    auto* busca = W<QLineEdit>(f, "txtBusca");
    QTRY_COMPARE(QApplication::focusWidget(), busca);
    QVERIFY(!W<QGroupBox>(f, "frameAgregaEntrada")->isVisible());

    // Typed in lower case, shown in upper case with the caret at the end.
    QTest::keyClicks(busca, "caf");
    EsperaLista(f);
    QCOMPARE(busca->text(), QString("CAF"));
    QCOMPARE(busca->cursorPosition(), 3);
    QCOMPARE(articulos->RowCount(), 1);
    QTest::keyClick(busca, Qt::Key_Down);
    QTest::keyClick(articulos, Qt::Key_Return);
    QVERIFY(W<QGroupBox>(f, "frameAgregaEntrada")->isVisible());
    QCOMPARE(W<QLineEdit>(f, "txtArticulo")->text(), QString("CAFÉ ÑANDÚ"));
    auto* cantidad = W<QLineEdit>(f, "txtCantidad");
    QTRY_COMPARE(QApplication::focusWidget(), cantidad);
    QTest::keyClicks(cantidad, "2.5");
    QTest::keyClick(cantidad, Qt::Key_Return);
    QVERIFY(!W<QGroupBox>(f, "frameAgregaEntrada")->isVisible());
    QVERIFY(cantidad->text().isEmpty());
    // Clearing the search brings the first ten back.
    busca->selectAll();
    QTest::keyClick(busca, Qt::Key_Backspace);
    EsperaLista(f);
    QCOMPARE(articulos->RowCount(), 10);

    Capture(f, "pap", "3");
    Capture(f, "agua", "1");
    Capture(f, "refresco", "12");
    Capture(f, "agua", "0.25");
    auto* grid = f->lsGridEntrada();
    QCOMPARE(grid->RowCount(), 5);
    // Grid columns are id|name|price|quantity|amount|id_orden|warehouse stock. 80.25 × 2.5 =
    // 200.625 is shown with two decimals as 200.63, and a NULL stock shows as 0.
    QCOMPARE(Row(grid, 0), QString("12|CAFÉ ÑANDÚ|80.25|2.5|200.63|0|3"));
    QCOMPARE(Row(grid, 1), QString("11|PAPAS|25|3|75|0|0")); // no stock recorded: 0
    // REFRESCO: 15 × 12 = 180, with warehouse stock 7.
    QCOMPARE(Row(grid, 3), QString("2147483647|REFRESCO|15|12|180|0|7"));

    s.app.dialogs.Clear();
    W<QPushButton>(f, "cmdGuardar")->click();
    QCOMPARE(s.app.dialogs.Texts(), (QStringList{"Desea agregar la ENTRADA de mercancia.",
                                                 "Entrada guardada con exito!", " Datos exportados a Excel OK "}));
    QCOMPARE(s.app.dialogs.messages[0].buttons, MsgButtons::YesNo);
    QCOMPARE(s.app.dialogs.messages[0].icon, MsgIcon::None);
    QCOMPARE(s.app.dialogs.messages[2].icon, MsgIcon::Information);
    // Two AGUA lines stay two grid rows but add up in stock: 10 + 1 + 0.25 = 11.25, store 4
    // untouched. CAFÉ: 3 + 2.5 = 5.5. REFRESCO: 7 + 12 = 19.
    QCOMPARE(s.Stock(10), QString("11.25|4")); // two lines of one article add up; the store untouched
    QCOMPARE(s.Stock(11), QString("3|"));
    QCOMPARE(s.Stock(12), QString("5.5|1"));
    QCOMPARE(s.Stock(2147483647), QString("19|0"));
    QCOMPARE(s.app.database.Count("entradas", "usuario = 'gerente' AND costo = 80.25 AND cantidad = 2.5"), 1);
    // The row stored before opening plus one per grid line.
    QCOMPARE(s.app.database.Count("entradas"), 1 + 5);

    const Spreadsheet& sheet = s.app.spreadsheet.Last();
    QCOMPARE(sheet.titles[0], QString("Tendaro - Sistema de Punto de Venta"));
    QCOMPARE(sheet.titles[1], QString("ENTRADA DE MERCANCIA AL ALMACEN GENERAL Zupaco! - Centro"));
    QCOMPARE(sheet.titles[2], QString("DEL 13/12/26"));
    QCOMPARE(sheet.headers,
             (QStringList{"id_articulo", "Articulo", "Precio", "Cantidad", "Importe", "id_orden", "Existencia"}));
    QCOMPARE(sheet.rows.size(), size_t(5));
    QCOMPARE(sheet.rows[0][1].text, QString("CAFÉ ÑANDÚ"));
    QCOMPARE(sheet.rows[0][4].number, 200.63);
    // The exporter's last progress report is 5 of 5, and the form's bar is back at 0 once done.
    QCOMPARE(s.app.spreadsheet.progressCalls.last(), qMakePair(qsizetype(5), qsizetype(5)));
    QCOMPARE(W<QProgressBar>(f, "ProgressBar1")->value(), 0);

    QVERIFY(f->IsClosed());
    QVERIFY(s.menu->Frame()->isEnabled());
    // The save closes the screen, enables the menu again and clears the selected article.
    QCOMPARE(s.app.g.SelectedArticleId, 0);
}

void TestInventoryScreens::badQuantityNeverReachesTheGrid_data()
{
    QTest::addColumn<bool>("requisition");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Each case runs on both screens, since both share frmCaptura's quantity handling.
    for (bool r : {false, true}) {
        const char* screen = r ? "requisition: " : "receipt: ";
        QTest::addRow("%sempty", screen) << r << ""
                                         << "Escriba la cantidad.";
        QTest::addRow("%snot a number", screen) << r << "2 cajas"
                                                << "La cantidad \"2 cajas\" no es un número. Escriba solo cifras y, si "
                                                   "hace falta, un punto decimal (por ejemplo 12 o 2.5).";
        QTest::addRow("%szero", screen) << r << "0"
                                        << "La cantidad debe ser mayor que cero.";
        QTest::addRow("%snegative", screen) << r << "-2"
                                            << "La cantidad debe ser mayor que cero.";
    }
}

void TestInventoryScreens::badQuantityNeverReachesTheGrid()
{
    QFETCH(bool, requisition);
    QFETCH(QString, typed);
    Shop s;
    // The conditional needs one type for both branches, so the requisition screen is cast to the
    // shared base.
    frmCaptura* f = requisition ? static_cast<frmCaptura*>(s.Open<frmRequisicion>()) : s.Open<frmEntradas>();
    s.app.dialogs.Clear();
    Capture(f, "agua", typed);
    // One exclamation message is shown and the line never reaches the grid. The quantity frame
    // stays open with the typed text kept, so it can be corrected.
    QCOMPARE(s.app.dialogs.messages.size(), 1);
    QTEST(s.app.dialogs.LastText(), "message");
    QCOMPARE(s.app.dialogs.messages.last().icon, MsgIcon::Exclamation);
    QCOMPARE(f->lsGridEntrada()->RowCount(), 0);
    QVERIFY(f->Lineas().isEmpty());
    QVERIFY(W<QGroupBox>(f, "frameAgregaEntrada")->isVisible());
    QCOMPARE(W<QLineEdit>(f, "txtCantidad")->text(), typed); // kept, to be corrected
}

// Two lines, AGUA 5 and CAFÉ 1. Each attempt below must leave the screen open with its lines until
// a save goes through.
void TestInventoryScreens::refusedOrFailedSaveKeepsTheLines()
{
    Shop s;
    auto* f = s.Open<frmEntradas>();
    Capture(f, "agua", "5");
    Capture(f, "caf", "1");

    // "No": nothing changes.
    s.app.dialogs.answers = {MsgAnswer::No};
    W<QPushButton>(f, "cmdGuardar")->click();
    QCOMPARE(s.app.database.Count("entradas"), 0);
    QVERIFY(!f->IsClosed());

    // A quantity typed but not added is not dropped by saving.
    Pick(f, "pap");
    QTest::keyClicks(W<QLineEdit>(f, "txtCantidad"), "7");
    s.app.dialogs.Clear();
    W<QPushButton>(f, "cmdGuardar")->click();
    QCOMPARE(s.app.dialogs.Texts(), QStringList{"Agregue o cancele primero el articulo que está capturando (PAPAS)."});
    QTest::keyClick(W<QLineEdit>(f, "txtCantidad"), Qt::Key_Escape); // cancels the line, not the screen
    QVERIFY(!W<QGroupBox>(f, "frameAgregaEntrada")->isVisible());
    QVERIFY(!f->IsClosed());

    // The database refuses the second stock change: nothing stored, the lines stay.
    s.app.Db().Execute("CREATE TRIGGER articulos_falla BEFORE UPDATE ON articulos FOR EACH ROW BEGIN IF "
                       "NEW.id_articulo = 12 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END "
                       "IF; END");
    s.app.dialogs.Clear();
    W<QPushButton>(f, "cmdGuardar")->click();
    // Two messages: the confirmation and then the error. The error carries the database's code and
    // text.
    QCOMPARE(s.app.dialogs.messages.size(), 2);
    QCOMPARE(s.app.dialogs.LastText(),
             QString("No se pudo guardar la entrada.\nNo se guardó nada; las líneas siguen en "
                     "pantalla.\n\nDetalle: Error 1644: falla de prueba"));
    QCOMPARE(s.app.dialogs.messages.last().icon, MsgIcon::Error);
    QCOMPARE(s.app.database.Count("entradas"), 0);
    QCOMPARE(s.Stock(10), QString("10|4"));
    QVERIFY(!f->IsClosed());
    QCOMPARE(f->lsGridEntrada()->RowCount(), 2);

    // Once the database takes it, the same lines are saved.
    s.app.Db().Execute("DROP TRIGGER articulos_falla");
    W<QPushButton>(f, "cmdGuardar")->click();
    QVERIFY(f->IsClosed());
    // AGUA 10 + 5 = 15 and CAFÉ 3 + 1 = 4.
    QCOMPARE(s.Stock(10), QString("15|4"));
    QCOMPARE(s.Stock(12), QString("4|1"));
}

// Two limits apply. One line may hold at most 999999. The warehouse column may reach at most
// 99999999999.999, so from 99999999999 a line of 0.999 lands exactly on it, while 1 goes over.
void TestInventoryScreens::receiptQuantityLimits_data()
{
    QTest::addColumn<QString>("stock"); // almacengeneral of AGUA 1L
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: the line is added
    const QString linea = "La cantidad no puede pasar de 999999 en una línea.";
    const QString columna = "Con esta cantidad la existencia en bodega de AGUA 1L pasaría de 99999999999.999, lo más "
                            "que se puede guardar. Revise la cantidad.";
    QTest::newRow("the line's limit") << "10"
                                      << "999999"
                                      << "";
    QTest::newRow("a thousandth over the line's limit") << "10"
                                                        << "999999.001" << linea;
    QTest::newRow("fourteen nines") << "10"
                                    << "99999999999999" << linea;
    QTest::newRow("the column's limit") << "99999999999"
                                        << "0.999"
                                        << "";
    QTest::newRow("a thousandth over the column's limit") << "99999999999"
                                                          << "1" << columna;
    QTest::newRow("a comma") << "10"
                             << "1,50" << NumeroTecleado::MensajeComa();
    QTest::newRow("an exponent") << "10"
                                 << "1e3"
                                 << "La cantidad \"1e3\" no es un número. Escriba solo cifras y, si hace falta, un "
                                    "punto decimal (por ejemplo 12 o 2.5).";
}

void TestInventoryScreens::receiptQuantityLimits()
{
    QFETCH(QString, stock);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Shop s;
    // Sets AGUA's warehouse stock to the case's starting value before the screen reads it.
    s.app.Db().Execute("UPDATE articulos SET almacengeneral = ? WHERE id_articulo = 10", {stock});
    auto* f = s.Open<frmEntradas>();
    s.app.dialogs.Clear();
    Capture(f, "agua", typed);
    QCOMPARE(s.app.dialogs.Texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f->lsGridEntrada()->RowCount(), message.isEmpty() ? 1 : 0);
    if (!message.isEmpty())
        return;
    // What was added is what the database takes.
    s.app.dialogs.Clear();
    W<QPushButton>(f, "cmdGuardar")->click();
    QVERIFY(f->IsClosed());
    // Printing with 15 significant digits makes 999999 read "999999" and 0.999 read "0.999", as
    // the DOUBLE cast returns them.
    QCOMPARE(s.app.database.Scalar("SELECT CAST(cantidad AS DOUBLE) FROM entradas"),
             QString::number(typed.toDouble(), 'g', 15));
}

void TestInventoryScreens::receiptLineRemovedAndEscAsks()
{
    Shop s;
    auto* f = s.Open<frmEntradas>();
    Capture(f, "agua", "5");
    Capture(f, "pap", "2");
    auto* borrar = W<QToolButton>(f, "cmdBorrarArticulo");
    // Removing row 0, AGUA, leaves only PAPAS in both the grid and the lines.
    f->lsGridEntrada()->SelectRow(0);
    borrar->click();
    QCOMPARE(f->lsGridEntrada()->RowCount(), 1);
    QCOMPARE(f->Lineas().first().articulo, QString("PAPAS"));

    // Esc with a line typed asks, "No" the default, and keeps it.
    s.app.dialogs.Clear();
    QTest::keyClick(f, Qt::Key_Escape);
    QCOMPARE(s.app.dialogs.Texts(),
             QStringList{"Hay 1 línea(s) capturada(s) que no se han guardado.\n¿Cerrar y descartarlas?"});
    QCOMPARE(s.app.dialogs.messages[0].buttons, MsgButtons::YesNoDefaultNo);
    QVERIFY(!f->IsClosed());
    // The close picture asks the same; "Sí" drops them.
    s.app.dialogs.answers = {MsgAnswer::Yes};
    W<QToolButton>(f, "Image3")->click();
    QVERIFY(f->IsClosed());
    QCOMPARE(s.app.database.Count("entradas"), 0);

    // Nothing typed: Esc closes at once.
    auto* g = s.Open<frmRequisicion>();
    s.app.dialogs.Clear();
    QTest::keyClick(g, Qt::Key_Escape);
    QVERIFY(g->IsClosed());
    QVERIFY(s.app.dialogs.messages.isEmpty());
}

void TestInventoryScreens::exportFailureAfterTheReceiptIsStored()
{
    Shop s;
    s.app.spreadsheet.failWith = "No se pudo escribir el archivo: disco lleno";
    auto* f = s.Open<frmEntradas>();
    Capture(f, "agua", "1");
    Capture(f, "pap", "2");
    Capture(f, "caf", "3");
    s.app.dialogs.Clear();
    QProgressBar* bar = W<QProgressBar>(f, "ProgressBar1");
    // Saved; the export fails and the manager does not pick another folder now.
    s.app.dialogs.answers = {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::No};
    W<QPushButton>(f, "cmdGuardar")->click();
    const QString falla =
        "No se pudo escribir el archivo: disco lleno\n\n¿Desea elegir otra carpeta e intentarlo de nuevo?";
    QCOMPARE(s.app.dialogs.Texts(),
             (QStringList{"Desea agregar la ENTRADA de mercancia.", "Entrada guardada con exito!", falla}));
    QCOMPARE(s.app.dialogs.messages.last().icon, MsgIcon::Error);
    // The exporter reported 0 of 3 and 1 of 3 before failing, and the bar is reset to 0 all the
    // same.
    QCOMPARE(s.app.spreadsheet.progressCalls, (QVector<QPair<qsizetype, qsizetype>>{{0, 3}, {1, 3}}));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(s.app.database.Count("entradas"), 3);
    // The receipt is stored and stays on the screen, its sheet still to be made.
    QVERIFY(!f->IsClosed());
    // The receipt is already stored, so the button now only exports. The search is disabled so no
    // line can be added to what was stored.
    auto* guardar = W<QPushButton>(f, "cmdGuardar");
    QCOMPARE(guardar->text(), QString("Exportar a Excel"));
    QVERIFY(!W<QLineEdit>(f, "txtBusca")->isEnabled());
    QCOMPARE(f->lsGridEntrada()->RowCount(), 3);
    // Esc asks, "No" the default.
    s.app.dialogs.Clear();
    QTest::keyClick(f, Qt::Key_Escape);
    QCOMPARE(s.app.dialogs.messages.size(), 1);
    QCOMPARE(s.app.dialogs.messages[0].buttons, MsgButtons::YesNoDefaultNo);
    QVERIFY(!f->IsClosed());
    // Again: it fails, the manager picks another folder, and the sheet is made there.
    s.app.dialogs.Clear();
    s.app.dialogs.answers = {MsgAnswer::Yes};
    s.app.dialogs.folders = {QString("/media/usb")};
    guardar->click();
    QCOMPARE(s.app.dialogs.Texts(), (QStringList{falla, " Datos exportados a Excel OK "}));
    QCOMPARE(s.app.spreadsheet.Folder(), QString("/media/usb"));
    // The first failed export, the failed retry and the one made in the chosen folder, each with
    // the same three lines.
    QCOMPARE(s.app.spreadsheet.sheets.size(), 3); // three tries, the same three lines each time
    QCOMPARE(s.app.spreadsheet.Last().rows.size(), size_t(3));
    QCOMPARE(s.app.database.Count("entradas"), 3); // stored once
    QVERIFY(f->IsClosed());

    // An empty receipt stores and exports nothing.
    s.app.spreadsheet.sheets.clear();
    auto* empty = s.Open<frmEntradas>();
    s.app.dialogs.Clear();
    W<QPushButton>(empty, "cmdGuardar")->click();
    QCOMPARE(s.app.dialogs.Texts(),
             (QStringList{"Desea agregar la ENTRADA de mercancia.", "Entrada guardada con exito!"}));
    QVERIFY(s.app.spreadsheet.sheets.isEmpty());
    QCOMPARE(s.app.database.Count("entradas"), 3);
    QVERIFY(empty->IsClosed());
}

void TestInventoryScreens::receiptSheetReadBack()
{
    Shop s;
    QTemporaryDir dir;
    // A real exporter writes into a temporary directory, so the file can be read back; the
    // launcher records the open call instead of opening it.
    XlsxSpreadsheetExporter exporter(dir.path(), s.app.clock, s.app.launcher);
    s.app.g.spreadsheet = &exporter;
    auto* f = s.Open<frmEntradas>();
    Capture(f, "agua", "2.5");
    Capture(f, "pap", "3");
    Capture(f, "refresco", "1");
    W<QPushButton>(f, "cmdGuardar")->click();
    QCOMPARE(s.app.dialogs.LastText(), QString(" Datos exportados a Excel OK "));
    QCOMPARE(s.app.launcher.calls.size(), 1); // opened for the manager
    const QString path = s.app.launcher.calls[0].arguments.value(0);
    QVERIFY2(path.startsWith(dir.path() + "/Entrada de mercancia "), qPrintable(path));

    const QJsonObject book = ReadBack(path);
    QCOMPARE(book["sheets"].toArray(), QJsonArray{"Hoja1"});
    // Three merged title rows, a header row 5 in bold that includes the hidden columns, then one
    // row per line: 5 + 3 rows.
    QCOMPARE(book["merges"].toArray(), (QJsonArray{"A1:F1", "A2:F2", "A3:F3"}));
    QCOMPARE(Cell(book, 1, 1).toString(), QString("Tendaro - Sistema de Punto de Venta"));
    QCOMPARE(Cell(book, 2, 1).toString(), QString("ENTRADA DE MERCANCIA AL ALMACEN GENERAL Zupaco! - Centro"));
    QCOMPARE(Cell(book, 3, 1).toString(), QString("DEL 13/12/26"));
    const QStringList headers{"id_articulo", "Articulo", "Precio", "Cantidad", "Importe", "id_orden", "Existencia"};
    const QJsonArray row5 = book["rows"].toArray().at(4).toArray();
    for (int c = 0; c < headers.size(); ++c) {
        QCOMPARE(row5.at(c).toObject()["v"].toString(), headers[c]); // hidden columns too
        QVERIFY(row5.at(c).toObject()["b"].toBool());
    }
    QCOMPARE(book["rows"].toArray().size(), 5 + 3);
    const QJsonArray first = book["rows"].toArray().at(5).toArray();
    QJsonArray values;
    for (const QJsonValue& c : first)
        values.append(c.toObject()["v"]);
    // AGUA row: amount 12.5 × 2.5 = 31.25, id_orden 0, and the warehouse stock 10 read before
    // saving.
    QCOMPARE(values, (QJsonArray{10, "AGUA 1L", 12.5, 2.5, 31.25, 0, 10}));
    QCOMPARE(Cell(book, 7, 2).toString(), QString("PAPAS"));
    // The highest id comes back as a number in the sheet, not as text.
    QCOMPARE(Cell(book, 8, 1).toDouble(), 2147483647.0);
}

// The first requisition on an empty table is number 1. On opening, the picker's column 2 shows the
// warehouse stock, right aligned.
void TestInventoryScreens::requisition()
{
    Shop s;
    auto* f = s.Open<frmRequisicion>();
    QCOMPARE(W<QLabel>(f, "lblRequisicion")->text(), QString("1"));
    auto* articulos = W<ListView>(f, "lsGridArticulos");
    QCOMPARE(articulos->Text(0, 2), QString("10")); // the warehouse stock, shown on opening
    QVERIFY(articulos->ColumnWidthTwips(2) > 0);
    QCOMPARE(articulos->ColumnAlignment(2), Qt::AlignRight);

    // No warehouse yet: the save says so and opens the list.
    W<QPushButton>(f, "cmdGuardar")->click();
    QCOMPARE(s.app.dialogs.Texts(), QStringList{"Elija el almacén de donde sale la mercancía."});
    auto* almacenes = W<ListView>(f, "lsGridAlmacen");
    QVERIFY(almacenes->isVisible());
    // Only warehouses in use are listed, by name: ALMACEN GENERAL, then ZONA NORTE (3).
    QCOMPARE(almacenes->RowCount(), 2); // only those in use, by name
    QCOMPARE(Row(almacenes, 1), QString("3|ZONA NORTE|1"));
    emit almacenes->RowClicked(1);
    QVERIFY(!almacenes->isVisible());
    QCOMPARE(W<QLineEdit>(f, "txtAlmacen")->text(), QString("ZONA NORTE"));
    QCOMPARE(f->IdAlmacen(), std::optional<qint64>(3));

    // The quantity is checked as it is typed: the stock is enough, one more is not.
    s.app.dialogs.Clear();
    Pick(f, "agua");
    QCOMPARE(W<QLabel>(f, "lblInExistencia")->text(), QString("10"));
    auto* cantidad = W<QLineEdit>(f, "txtCantidad");
    // The quantity is checked as it is typed. 11 is over 10, so the error shows at once and the
    // field is cleared; that is why 6 is then typed into an empty field.
    QTest::keyClicks(cantidad, "11");
    QCOMPARE(s.app.dialogs.Texts(), QStringList{"No hay existencia suficiente del articulo"});
    QCOMPARE(s.app.dialogs.messages[0].icon, MsgIcon::Error);
    QCOMPARE(cantidad->text(), QString());
    QTest::keyClicks(cantidad, "6");
    QTest::keyClick(cantidad, Qt::Key_Return);
    QCOMPARE(f->Lineas().size(), 1);

    // A second line of the same article counts the first: 4 are left.
    s.app.dialogs.Clear();
    Pick(f, "agua");
    // What is left counts lines not yet saved: 10 - 6 = 4. So 4.5 is refused and exactly 4 passes.
    QCOMPARE(W<QLabel>(f, "lblInExistencia")->text(), QString("4"));
    QTest::keyClicks(cantidad, "4.5");
    QCOMPARE(s.app.dialogs.Texts(), QStringList{"No hay existencia suficiente del articulo"});
    QTest::keyClicks(cantidad, "4");
    QTest::keyClick(cantidad, Qt::Key_Return);
    Capture(f, "caf", "1.5");
    Capture(f, "refresco", "2");
    QCOMPARE(f->lsGridEntrada()->RowCount(), 4);
    // Columns are id|name|quantity|stock. The stock is the 10 read from the database, not the 4
    // left after the earlier line.
    QCOMPARE(Row(f->lsGridEntrada(), 1), QString("10|AGUA 1L|4|10"));

    // The picture button removes the selected line; without one it does nothing.
    auto* borrar = W<QToolButton>(f, "cmdBorrarArticulo");
    // With no row selected the delete button does nothing. Row 3, REFRESCO, is then removed, so
    // its stock must stay 7|0.
    f->lsGridEntrada()->clearSelection();
    borrar->click();
    QCOMPARE(f->lsGridEntrada()->RowCount(), 4);
    f->lsGridEntrada()->SelectRow(3);
    borrar->click();
    QCOMPARE(f->lsGridEntrada()->RowCount(), 3);
    QCOMPARE(Row(f->lsGridEntrada(), 2), QString("12|CAFÉ ÑANDÚ|1.5|3"));

    s.app.dialogs.Clear();
    W<QPushButton>(f, "cmdGuardar")->click();
    QCOMPARE(s.app.dialogs.Texts(),
             (QStringList{"Desea agregar la REQUISICION de articulos?", "Requisicion guardada con exito!"}));
    // AGUA: 10 - 6 - 4 = 0 and 4 + 6 + 4 = 14. The three remaining lines are stored under
    // warehouse 3.
    QCOMPARE(s.Stock(10), QString("0|14"));    // 10 - 6 - 4 | 4 + 6 + 4
    QCOMPARE(s.Stock(12), QString("1.5|2.5")); // 3 - 1.5 | 1 + 1.5
    QCOMPARE(s.Stock(2147483647), QString("7|0"));
    QCOMPARE(s.app.database.Count("requisicion_detalle", "id_almacen = 3"), 3);
    QVERIFY(f->IsClosed());
    QVERIFY(s.menu->Frame()->isEnabled());

    // The next one shows the next number.
    auto* next = s.Open<frmRequisicion>();
    // The next number is the highest stored requisition id plus one.
    QCOMPARE(
        W<QLabel>(next, "lblRequisicion")->text(),
        QString::number(s.app.database.Scalar("SELECT MAX(id_requisicion) FROM requisicion_detalle").toLongLong() + 1));
    // After a search the stock column is hidden, yet a pick still shows the stock.
    Pick(next, "caf");
    QCOMPARE(W<ListView>(next, "lsGridArticulos")->ColumnWidthTwips(2), 0.0);
    QCOMPARE(W<QLabel>(next, "lblInExistencia")->text(), QString("1.5"));
}

void TestInventoryScreens::requisitionOverdrawnMeanwhile()
{
    Shop s;
    auto* f = s.Open<frmRequisicion>();
    W<QLineEdit>(f, "txtAlmacen")->setFocus();
    // Return on the warehouse box opens the list, and Return on the list picks its first row.
    QTest::keyClick(W<QLineEdit>(f, "txtAlmacen"), Qt::Key_Return);
    QTest::keyClick(W<ListView>(f, "lsGridAlmacen"), Qt::Key_Return);
    QCOMPARE(W<QLineEdit>(f, "txtAlmacen")->text(), QString("ALMACEN GENERAL"));
    Capture(f, "agua", "6");
    // The zero is refused, and Cancel closes the open quantity frame, leaving one line.
    Capture(f, "pap", "0"); // refused: zero
    W<QPushButton>(f, "cmdCancelar")->click();
    // Another manager moves 5 of the water meanwhile.
    s.app.Db().Execute("UPDATE articulos SET almacengeneral = 5 WHERE id_articulo = 10");
    s.app.dialogs.Clear();
    W<QPushButton>(f, "cmdGuardar")->click();
    QCOMPARE(s.app.dialogs.LastText(),
             QString("No hay existencia suficiente del articulo AGUA 1L: en bodega hay 5 y las "
                     "líneas piden 6.\nNo se guardó nada; las líneas siguen en pantalla."));
    QCOMPARE(s.Stock(10), QString("5|4"));
    QCOMPARE(s.app.database.Count("requisicion_detalle"), 0);
    QVERIFY(!f->IsClosed());
    QCOMPARE(f->Lineas().size(), 1);
}

// The store listing shows existencia with no subtitle. The warehouse listing shows almacengeneral
// under ALMACEN GENERAL. The title is the printout's title.
void TestInventoryScreens::stockListings_data()
{
    QTest::addColumn<bool>("tienda");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reportTitle");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("water"); // the stock listed for AGUA 1L
    QTest::newRow("store") << true << "EXISTENCIA DE ARTICULOS EN TIENDA"
                           << "Existencias de Articulos TIENDA"
                           << ""
                           << "4";
    QTest::newRow("warehouse") << false << "EXISTENCIA DE ARTICULOS BODEGA"
                               << "Existencias de Articulos BODEGA"
                               << "ALMACEN GENERAL"
                               << "10";
}

void TestInventoryScreens::stockListings()
{
    QFETCH(bool, tienda);
    QFETCH(QString, subtitle);
    QFETCH(QString, reportTitle);
    QFETCH(QString, water);
    Shop s;
    // "Existencia en Tienda" / "Existencia en Bodega"
    auto* f = s.Open<frmExistencia>(tienda ? "Command6" : "Command11");
    QCOMPARE(f->objectName(), tienda ? QString("frmExistenciaTienda") : QString("frmExistenciaBodega"));
    QTEST(W<QLabel>(f, "Label1")->text(), "title");
    QVERIFY(!s.menu->Frame()->isEnabled());
    QTableView* lista = f->lsGridArticulos();
    // Twenty of the 26 articles are listed, by name.
    QCOMPARE(lista->model()->rowCount(), 20);
    QCOMPARE(lista->model()->index(0, 1).data().toString(), QString("AGUA 1L"));
    QCOMPARE(lista->model()->index(0, 2).data().toString(), water);
    QCOMPARE(lista->model()->headerData(2, Qt::Horizontal).toString(), QString("Existencias"));
    QCOMPARE(f->Subtitulo(), subtitle);

    // Printed right after opening: the twin's title and subtitle, the stock at 90 points.
    s.app.dialogs.Clear();
    W<QToolButton>(f, "Image1")->click();
    QCOMPARE(s.app.dialogs.Texts(), QStringList{"Impresión OK"});
    QStringList lines = s.app.printer.Last().Lines();
    QCOMPARE(lines.mid(0, 4), (QStringList{"Zupaco!", "Centro", reportTitle, subtitle}));
    QCOMPARE(lines[4], QString("13/12/26 10:00:00"));
    int stocks = 0;
    for (const auto& op : s.app.printer.Last().Ops()) {
        // Each stock is printed at 90 points, padded to ten characters; one per listed row gives
        // 20.
        if (op.kind == RecordingPrintSurface::Op::Text && op.x == 90) {
            QCOMPARE(op.text.size(), 10);
            ++stocks;
        }
    }
    QCOMPARE(stocks, 20); // every line of the list

    // "Filtrar": the section list, a click lists the section.
    W<QPushButton>(f, "Command1")->click();
    auto* secciones = W<ListView>(f, "lsGridSeccionArticulos");
    QVERIFY(secciones->isVisible());
    QCOMPARE(Row(secciones, 1), QString("2|BEBIDAS"));
    // The row click picks BEBIDAS (section 2): only AGUA 1L and REFRESCO, and the subtitle follows
    // the section.
    emit secciones->RowClicked(1);
    QVERIFY(!secciones->isVisible());
    QCOMPARE(W<QLineEdit>(f, "txtSeccionArticulos")->text(), QString("BEBIDAS"));
    QCOMPARE(lista->model()->rowCount(), 2);
    QCOMPARE(lista->model()->index(1, 1).data().toString(), QString("REFRESCO"));
    QCOMPARE(f->Subtitulo(), QString("BEBIDAS"));
    W<QToolButton>(f, "Image1")->click();
    QCOMPARE(s.app.printer.Last().Lines()[3], QString("BEBIDAS"));

    // A section without articles lists and prints none.
    W<QPushButton>(f, "Command1")->click();
    // Activating VACIA lists nothing. Its printout goes from the header's separator straight to
    // the closing one, with empty lines between.
    emit secciones->RowActivated(2);
    QCOMPARE(lista->model()->rowCount(), 0);
    W<QToolButton>(f, "Image1")->click();
    lines = s.app.printer.Last().Lines();
    QCOMPARE(lines.mid(8, 4), (QStringList{QString(32, '='), QString(), QString(32, '='), QString()}));

    // "Todos": the question over the wait notice, then the whole catalogue, none without section left out.
    bool noticeDuringQuestion = false;
    // The hook runs as each message is shown and records whether the wait notice is visible at
    // that moment. It is cleared afterwards, since it refers to this test's locals.
    s.app.dialogs.onMessage = [&](const ScriptedDialogs::Shown&) {
        noticeDuringQuestion = W<QGroupBox>(f, "Frame8")->isVisible();
    };
    s.app.dialogs.Clear();
    W<QPushButton>(f, "Command2")->click();
    s.app.dialogs.onMessage = nullptr;
    QCOMPARE(s.app.dialogs.Texts(), QStringList{"Consultar todo el catálogo?"});
    QCOMPARE(s.app.dialogs.messages[0].icon, MsgIcon::Information);
    QCOMPARE(s.app.dialogs.messages[0].buttons, MsgButtons::Ok);
    QVERIFY(noticeDuringQuestion);
    QVERIFY(!W<QGroupBox>(f, "Frame8")->isVisible());
    // All 26 articles, also the one without a section, and the subtitle goes back to the listing's
    // own.
    QCOMPARE(lista->model()->rowCount(), 26);
    QCOMPARE(f->Subtitulo(), subtitle);

    // A printer that fails says so and never "Impresión OK".
    s.app.printer.failToStart = true;
    s.app.dialogs.Clear();
    W<QToolButton>(f, "Image1")->click();
    QCOMPARE(s.app.dialogs.messages.size(), 1);
    QVERIFY(s.app.dialogs.LastText().startsWith("No se pudo imprimir la lista de existencias."));

    QTest::keyClick(f, Qt::Key_Escape);
    QVERIFY(f->IsClosed());
    QVERIFY(s.menu->Frame()->isEnabled());
}

// The screens are widgets, so this needs a full QApplication rather than the GUI-less main.
QTEST_MAIN(TestInventoryScreens)
#include "tst_inventory_screens.moc"
