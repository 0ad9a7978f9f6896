// The article catalogue and the article form, driven through their named controls.
#include "base/NumeroTecleado.h"
#include "catalog/frmArticulo.h"
#include "catalog/frmArticulos.h"
#include "kit/ListView.h"
#include "support/TestApp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

// Each test starts from a new TestApp that holds sections 1 BEBIDAS and 2 BOTANAS, made in init
// and dropped in cleanup, so no rows or forms carry over between tests.
class TstArticulos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listReadsPagesAsItScrolls();
    void searchOnEveryKeystroke();
    void failedSearchSaysSinInternet();
    void deleteAsksThenQueues();
    void failedDeleteChangesNothing();
    void editNeedsARow();
    void addArticleWithSectionByKeyboardAndClicks();
    void prices_data();
    void prices();
    void duplicateCodeKeepsTheForm();
    void editArticle_data();
    void editArticle();

private:
    // Opens a new article catalogue as a form of the test app and returns it; the test never
    // deletes it.
    frmArticulos* Abre();
    // Clicks the named toolbar button on the catalogue and returns the article form it opened,
    // stopping the whole run if none appears.
    frmArticulo* AbreForma(frmArticulos* cat, const char* boton);
    // Finds a child control by object name; qFatal stops the run at once when the name is not
    // found, rather than handing back a null.
    template <class T> static T* Ctl(QWidget* f, const char* name)
    {
        T* w = f->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Names of the rows the catalogue has read so far, in its display order.
    QStringList Nombres(frmArticulos* f) const
    {
        QStringList out;
        for (const ArticuloCatalogo& a : f->Filas())
            out << a.articulo;
        return out;
    }

    // Held by pointer so that init can build it and cleanup destroy it for every test.
    std::unique_ptr<TestApp> app;
};

void TstArticulos::init()
{
    app = std::make_unique<TestApp>();
    app->Db().Execute("INSERT INTO seccionarticulos (id_seccionarticulos, seccionarticulos) VALUES (1, 'BEBIDAS'), "
                      "(2, 'BOTANAS')");
}

void TstArticulos::cleanup()
{
    app.reset();
}

frmArticulos* TstArticulos::Abre()
{
    auto* f = new frmArticulos(app->g);
    f->ShowForm();
    return f;
}

frmArticulo* TstArticulos::AbreForma(frmArticulos* cat, const char* boton)
{
    Ctl<QToolButton>(cat, boton)->click();
    auto* form = app->Find<frmArticulo>();
    if (!form)
        qFatal("the article form did not open");
    return form;
}

void TstArticulos::listReadsPagesAsItScrolls()
{
    const int kPagina = frmArticulos::kPagina;
    // Five full pages plus 7 rows, so the last read is a short page and the scrolling must stop at
    // total.
    const int total = 5 * kPagina + 7;
    auto nombre = [](int i) { return QStringLiteral("ART %1").arg(i, 3, 10, QLatin1Char('0')); };
    // Ids count down from 1000 while names count up; since the list comes ordered by name, id 1000
    // ends up in row 0, as the check on column 0 shows.
    for (int i = 0; i < total; ++i)
        app->Db().Execute("INSERT INTO articulos (id_articulo, articulo, preciopublico) VALUES (?, ?, 10)",
                          {1000 - i, nombre(i)});
    frmArticulos* f = Abre();
    ListView* lista = Ctl<ListView>(f, "lsGridArticulos");
    // The first read holds exactly one page of kPagina rows.
    QCOMPARE(lista->RowCount(), kPagina);
    QCOMPARE(f->Filas().first().articulo, nombre(0));
    QCOMPARE(f->Filas().last().articulo, nombre(kPagina - 1));
    QCOMPARE(lista->Text(0, 0), QStringLiteral("1000"));

    // Scrolling to the end reads the next page; so does moving to the last row by keyboard.
    QScrollBar* bar = lista->verticalScrollBar();
    bar->setValue(bar->maximum());
    QTRY_COMPARE(lista->RowCount(), 2 * kPagina);
    QCOMPARE(f->Filas()[kPagina].articulo, nombre(kPagina));
    lista->setFocus();
    lista->SelectRow(0);
    // Ctrl+End from row 0 moves to the last loaded row, which reads a third page.
    QTest::keyClick(lista, Qt::Key_End, Qt::ControlModifier);
    QTRY_COMPARE(lista->RowCount(), 3 * kPagina);
    // On to the end, and no further.
    for (int i = 0; i < 10; ++i) {
        // Ten scrolls are more than the pages left need, and the spare ones must add nothing;
        // qWait(0) lets each read finish before the next scroll.
        bar->setValue(bar->maximum());
        QTest::qWait(0);
    }
    QCOMPARE(lista->RowCount(), total);
    QStringList esperado;
    for (int i = 0; i < total; ++i)
        esperado << nombre(i);
    QCOMPARE(Nombres(f), esperado);
    // Column 1 holds the article name.
    QCOMPARE(lista->Text(total - 1, 1), nombre(total - 1));
    QVERIFY(app->dialogs.messages.isEmpty());
}

void TstArticulos::searchOnEveryKeystroke()
{
    app->Db().Execute("INSERT INTO articulos (id_articulo, articulo, preciopublico, preciovespertino, seccion) VALUES "
                      "(1, 'PAPAS', 15, NULL, 2), (2, 'AGUA 1L', 12.5, 13, 1), (3, 'AGUACATE', 30, 30, 9), "
                      "(4, 'PAGUAS', 1, 1, NULL)");
    frmArticulos* f = Abre();
    ListView* lista = Ctl<ListView>(f, "lsGridArticulos");
    auto* busca = Ctl<QLineEdit>(f, "txtBusca");
    QCOMPARE(Nombres(f), (QStringList{"AGUA 1L", "AGUACATE", "PAGUAS", "PAPAS"}));
    // Column 2 shows the public price with two decimals, so 12.5 appears as 12.50.
    QCOMPARE(lista->Text(0, 2), QStringLiteral("12.50"));
    QCOMPARE(lista->Text(0, 5), QStringLiteral("BEBIDAS"));
    QCOMPARE(lista->Text(3, 3), QString()); // no afternoon price
    QCOMPARE(lista->Text(1, 5), QString()); // its section is gone

    // The lowercase g matches the capitalised names anywhere in them, so PAPAS drops out and
    // PAGUAS stays; Buscando stays true until the search started by the keystroke ends.
    QTest::keyClick(busca, 'g');
    QTRY_VERIFY(!f->Buscando()); // the search runs in the background
    QCOMPARE(Nombres(f), (QStringList{"AGUA 1L", "AGUACATE", "PAGUAS"}));
    QTest::keyClicks(busca, "uac");
    QTRY_VERIFY(!f->Buscando()); // the search runs in the background
    QCOMPARE(Nombres(f), QStringList{"AGUACATE"});
    // The x makes the text guacx, which matches nothing.
    QTest::keyClick(busca, 'x');
    QTRY_VERIFY(!f->Buscando()); // the search runs in the background
    QCOMPARE(lista->RowCount(), 0);
    busca->selectAll();
    // Typing over the selection replaces the whole text with three blanks.
    QTest::keyClicks(busca, "   ");
    QTRY_VERIFY(!f->Buscando());    // the search runs in the background
    QCOMPARE(lista->RowCount(), 4); // blanks only: every article
    // PA typed after the blanks still filters to the two names that contain it.
    QTest::keyClicks(busca, "PA");
    QTRY_VERIFY(!f->Buscando()); // the search runs in the background
    QCOMPARE(Nombres(f), (QStringList{"PAGUAS", "PAPAS"}));
    busca->selectAll();
    // Backspace over the whole selection empties the box, and all four articles are listed again.
    QTest::keyClick(busca, Qt::Key_Backspace);
    QTRY_VERIFY(!f->Buscando()); // the search runs in the background
    QCOMPARE(lista->RowCount(), 4);
    QVERIFY(app->dialogs.messages.isEmpty());
}

void TstArticulos::failedSearchSaysSinInternet()
{
    app->Db().Execute("INSERT INTO articulos (id_articulo, articulo) VALUES (1, 'PAPAS')");
    frmArticulos* f = Abre();
    // Renaming the table after the catalogue has loaded makes only the search started by P fail,
    // with a missing-table error.
    app->Db().Execute("RENAME TABLE articulos TO articulos_fuera");
    QTest::keyClick(Ctl<QLineEdit>(f, "txtBusca"), 'P');
    QTRY_VERIFY(!f->Buscando()); // the search runs in the background
    QCOMPARE(app->dialogs.messages.size(), 1);
    const auto& m = app->dialogs.messages[0];
    QVERIFY2(m.text.startsWith("Espere un momento, sin conexión a internet\n1146 - "), qPrintable(m.text));
    QCOMPARE(m.title, QStringLiteral("Sin Internet"));
    QCOMPARE(m.icon, MsgIcon::Information);
    // After the failure the list keeps the rows it showed, and the box keeps the typed text.
    QCOMPARE(Nombres(f), QStringList{"PAPAS"});
    QCOMPARE(Ctl<QLineEdit>(f, "txtBusca")->text(), QStringLiteral("P"));
}

void TstArticulos::deleteAsksThenQueues()
{
    // 40000 is outside the 16-bit range. With the names in order, CHICLE is row 0 and is the
    // article that gets deleted.
    app->Db().Execute("INSERT INTO articulos (id_articulo, articulo) VALUES (40000, 'CHICLE'), (7, 'ZANAHORIA')");
    frmArticulos* f = Abre();
    ListView* lista = Ctl<ListView>(f, "lsGridArticulos");
    lista->SelectRow(0);
    auto* borrar = Ctl<QToolButton>(f, "cmdBorrarArticulo");

    // Each queued answer is the reply to one question. Answering No leaves both tables untouched
    // and the catalogue open.
    app->dialogs.answers.push_back(MsgAnswer::No);
    borrar->click();
    QCOMPARE(app->dialogs.messages.size(), 1);
    QVERIFY(app->dialogs.messages[0].text.startsWith("Eliminar el platillo puede afectar la información del sistema"));
    // It cannot be undone: Enter answers "No".
    QCOMPARE(app->dialogs.messages[0].buttons, MsgButtons::YesNoDefaultNo);
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::None);
    QCOMPARE(app->database.Count("articulos"), qint64(2));
    QCOMPARE(app->database.Count("ecomando"), qint64(0));
    QVERIFY(!f->IsClosed());

    app->dialogs.Clear();
    app->dialogs.answers.push_back(MsgAnswer::Yes);
    borrar->click();
    // mid(1) skips the repeated question. After Yes the article row is deleted, an ecomando row
    // with the deleted id and command 3 is written, the catalogue closes and SelectedArticleId is
    // cleared to 0.
    QCOMPARE(app->dialogs.Texts().mid(1), (QStringList{"Comando guardado", "Articulo eliminado"}));
    QCOMPARE(app->dialogs.messages[1].icon, MsgIcon::None);
    QCOMPARE(app->dialogs.messages[2].icon, MsgIcon::Information);
    QVERIFY(f->IsClosed());
    QCOMPARE(app->g.SelectedArticleId, qint64(0));
    QCOMPARE(app->database.Count("articulos", "id_articulo = 40000"), qint64(0));
    QCOMPARE(app->database.Scalar("SELECT CONCAT(id_articulo, '|', comando) FROM ecomando"), QStringLiteral("40000|3"));

    // A new catalogue reads the table again and shows only the article that is left.
    frmArticulos* again = Abre();
    QCOMPARE(Nombres(again), QStringList{"ZANAHORIA"});
}

void TstArticulos::failedDeleteChangesNothing()
{
    app->Db().Execute("INSERT INTO articulos (id_articulo, articulo) VALUES (5, 'CHICLE')");
    frmArticulos* f = Abre();
    // With ecomando renamed, the step that writes the command fails, and the article delete must
    // not stay either: the article count remains 1.
    app->Db().Execute("RENAME TABLE ecomando TO ecomando_fuera");
    Ctl<ListView>(f, "lsGridArticulos")->SelectRow(0);
    app->dialogs.answers.push_back(MsgAnswer::Yes);
    Ctl<QToolButton>(f, "cmdBorrarArticulo")->click();
    QCOMPARE(app->dialogs.messages.size(), 2);
    QVERIFY2(app->dialogs.messages[1].text.startsWith("No se pudo eliminar el articulo; no se cambió nada.\n1146 - "),
             qPrintable(app->dialogs.messages[1].text));
    QCOMPARE(app->dialogs.messages[1].icon, MsgIcon::Error);
    QVERIFY(!f->IsClosed());
    QCOMPARE(app->database.Count("articulos"), qint64(1));
}

void TstArticulos::editNeedsARow()
{
    frmArticulos* f = Abre();
    // With no article rows there is nothing selected to edit.
    Ctl<QToolButton>(f, "cmdModificarArticulo")->click();
    QCOMPARE(app->dialogs.Texts(), QStringList{"No hay articulos que modificar."});
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Error);
    QVERIFY(!app->Find<frmArticulo>());
    // Deleting without a row asks, then does nothing.
    app->dialogs.answers.push_back(MsgAnswer::Yes);
    Ctl<QToolButton>(f, "cmdBorrarArticulo")->click();
    // The two messages are the earlier refusal and the delete question; no confirmation follows.
    QCOMPARE(app->dialogs.messages.size(), 2);
    QVERIFY(!f->IsClosed());
}

void TstArticulos::addArticleWithSectionByKeyboardAndClicks()
{
    app->Db().Execute("INSERT INTO articulos (id_articulo, articulo) VALUES (1, 'ZANAHORIA'), (2, 'AGUA')");
    frmArticulos* cat = Abre();
    QTest::keyClicks(Ctl<QLineEdit>(cat, "txtBusca"), "ZAN");
    QTRY_VERIFY(!cat->Buscando());
    frmArticulo* f = AbreForma(cat, "cmdAgregarArticulo");
    // The object name and the title are what tell the add form from the edit form, since both are
    // frmArticulo.
    QCOMPARE(f->objectName(), QStringLiteral("frmAltaArticulo"));
    QCOMPARE(f->windowTitle(), QStringLiteral("ALTA DEL ARTICULO"));
    // The catalogue frame is disabled while the form is open over it and enabled again once the
    // form closes.
    QVERIFY(!cat->Frame()->isEnabled());

    auto* codigo = Ctl<QLineEdit>(f, "txtCodigo");
    // Focus starts in the code box, and Enter there moves it to the name box; editArticle shows
    // this jump happens only when adding.
    QTRY_COMPARE(QApplication::focusWidget(), codigo);
    QTest::keyClicks(codigo, "750100");
    QTest::keyClick(codigo, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), Ctl<QLineEdit>(f, "txtArticulo"));
    QTest::keyClicks(QApplication::focusWidget(), "REFRESCO 600ML");
    QTest::keyClicks(Ctl<QLineEdit>(f, "txtPrecioPublico"), "18.5");
    QTest::keyClicks(Ctl<QLineEdit>(f, "txtPrecioVespertino"), "19");
    QTest::keyClicks(Ctl<QLineEdit>(f, "txtPrecioNocturno"), "20.00");

    ListView* secciones = Ctl<ListView>(f, "lsGridSeccionArticulos");
    // The section list stays hidden until Command1 is pressed. Clicking the name cell of row 0
    // picks BEBIDAS (id 1) and hides the list again.
    QVERIFY(!secciones->isVisible());
    Ctl<QPushButton>(f, "Command1")->click();
    QVERIFY(secciones->isVisible());
    QCOMPARE(secciones->RowCount(), 2);
    QCOMPARE(secciones->Text(1, 1), QStringLiteral("BOTANAS"));
    QTest::mouseClick(secciones->viewport(), Qt::LeftButton, {},
                      secciones->visualRect(secciones->model()->index(0, 1)).center());
    QVERIFY(!secciones->isVisible());
    QCOMPARE(Ctl<QLineEdit>(f, "txtSeccionArticulos")->text(), QStringLiteral("BEBIDAS"));
    // Typing in the box changes what it shows, not the section stored.
    QTest::keyClicks(Ctl<QLineEdit>(f, "txtSeccionArticulos"), "X");
    QCOMPARE(f->SeccionElegida(), qint64(1));

    // Image2 saves. The stored row has prices at two decimals, section 1 and comando 2; the edits
    // in editArticle store comando 1 instead.
    Ctl<QToolButton>(f, "Image2")->click();
    QCOMPARE(app->dialogs.Texts(), QStringList{"Articulo Registrado"});
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::None);
    QVERIFY(f->IsClosed());
    QVERIFY(cat->Frame()->isEnabled());
    QCOMPARE(app->database.Scalar("SELECT CONCAT_WS('|', codigo, articulo, preciopublico, preciovespertino, "
                                  "precionocturno, seccion, comando) FROM articulos WHERE articulo LIKE 'REF%'"),
             QStringLiteral("750100|REFRESCO 600ML|18.50|19.00|20.00|1|2"));
    // The catalogue shows every article again, the new one in its place by name.
    QCOMPARE(Nombres(cat), (QStringList{"AGUA", "REFRESCO 600ML", "ZANAHORIA"}));
    // Column 5 of row 1 shows the new article's section name.
    QCOMPARE(Ctl<ListView>(cat, "lsGridArticulos")->Text(1, 5), QStringLiteral("BEBIDAS"));
}

void TstArticulos::prices_data()
{
    QTest::addColumn<QStringList>("typed"); // Matutino, Verpertino, Nocturno
    QTest::addColumn<QString>("stored");    // the row stored, or "" when refused
    QTest::addColumn<QString>("refusedBox");
    // .25 is read as 0.25, and boxes that are blank or hold only spaces are stored as NULL.
    QTest::newRow("tres precios") << QStringList{"10", "10.5", ".25"} << "10.00|10.50|0.25"
                                  << "";
    QTest::newRow("vacios sin precio") << QStringList{"", "  ", "7"} << "NULL|NULL|7.00"
                                       << "";
    QTest::newRow("cero") << QStringList{"0", "0.0", "0.00"} << "0.00|0.00|0.00"
                          << "";
    QTest::newRow("letras") << QStringList{"10", "diez", "10"} << ""
                            << "Verpertino";
    QTest::newRow("tres decimales") << QStringList{"10", "10", "1.999"} << ""
                                    << "Nocturno";
    QTest::newRow("negativo") << QStringList{"-5", "10", "10"} << ""
                              << "Matutino";
    // Only the first refused box is named, in box order: here the Matutino comma is reported even
    // though Verpertino holds x.
    QTest::newRow("coma") << QStringList{"1,50", "x", "10"} << ""
                          << "Matutino";
}

void TstArticulos::prices()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, stored);
    QFETCH(QString, refusedBox);
    frmArticulos* cat = Abre();
    frmArticulo* f = AbreForma(cat, "cmdAgregarArticulo");
    // The name is set with setText because only the prices change from row to row.
    Ctl<QLineEdit>(f, "txtArticulo")->setText("PRUEBA");
    const char* boxes[] = {"txtPrecioPublico", "txtPrecioVespertino", "txtPrecioNocturno"};
    for (int i = 0; i < 3; ++i)
        Ctl<QLineEdit>(f, boxes[i])->setText(typed[i]);
    Ctl<QToolButton>(f, "Image2")->click();
    if (refusedBox.isEmpty()) {
        QCOMPARE(app->dialogs.Texts(), QStringList{"Articulo Registrado"});
        // No section picked: section 0.
        QCOMPARE(app->database.Scalar("SELECT CONCAT_WS('|', IFNULL(preciopublico, 'NULL'), IFNULL(preciovespertino, "
                                      "'NULL'), IFNULL(precionocturno, 'NULL'), seccion) FROM articulos"),
                 stored + "|0");
        return;
    }
    QCOMPARE(app->dialogs.messages.size(), 1);
    // A comma is refused with the one message of every number box.
    const QString why =
        typed.join(QString()).contains(',') ? ": " + NumeroTecleado::MensajeComa() : " debe ser un número";
    QVERIFY2(app->dialogs.messages[0].text.startsWith("El precio " + refusedBox + why),
             qPrintable(app->dialogs.messages[0].text));
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Exclamation);
    QCOMPARE(app->database.Count("articulos"), qint64(0));
    QVERIFY(!f->IsClosed());
    // A refused save keeps every box exactly as it was typed.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Ctl<QLineEdit>(f, boxes[i])->text(), typed[i]);
}

void TstArticulos::duplicateCodeKeepsTheForm()
{
    app->Db().Execute("INSERT INTO articulos (id_articulo, codigo, articulo) VALUES (1, '7501', 'AGUA')");
    frmArticulos* cat = Abre();
    frmArticulo* f = AbreForma(cat, "cmdAgregarArticulo");
    Ctl<QLineEdit>(f, "txtCodigo")->setText("7501");
    Ctl<QLineEdit>(f, "txtArticulo")->setText("OTRA AGUA");
    Ctl<QToolButton>(f, "Image2")->click();
    // The code is checked against the existing rows before anything is written, giving one
    // message, no new row and the form still open with its text.
    QCOMPARE(app->dialogs.messages.size(), 1);
    QCOMPARE(app->dialogs.messages[0].text,
             QStringLiteral("El código 7501 ya es del articulo \"AGUA\": un código es de un solo articulo. No se "
                            "guardó nada."));
    QVERIFY(!f->IsClosed());
    QCOMPARE(Ctl<QLineEdit>(f, "txtArticulo")->text(), QStringLiteral("OTRA AGUA"));
    QCOMPARE(app->database.Count("articulos"), qint64(1));
    QVERIFY(!cat->Frame()->isEnabled());

    // Closing saves nothing and gives the catalogue back.
    Ctl<QToolButton>(f, "Image3")->click();
    QVERIFY(f->IsClosed());
    QVERIFY(cat->Frame()->isEnabled());
    QCOMPARE(app->database.Count("articulos"), qint64(1));
}

void TstArticulos::editArticle_data()
{
    QTest::addColumn<QString>("seccion");       // the article's section column
    QTest::addColumn<QString>("shownSection");  // the section box on load
    QTest::addColumn<QString>("storedSection"); // saved without picking one
    QTest::newRow("con seccion") << "2"
                                 << "BOTANAS"
                                 << "2";
    QTest::newRow("sin seccion") << "NULL"
                                 << ""
                                 << "0";
    // A section id with no row shows an empty box but is saved back unchanged as 99, while NULL is
    // saved as 0.
    QTest::newRow("seccion borrada") << "99"
                                     << ""
                                     << "99";
}

void TstArticulos::editArticle()
{
    QFETCH(QString, seccion);
    QFETCH(QString, shownSection);
    QFETCH(QString, storedSection);
    // seccion is spliced into the SQL text so that its NULL row inserts a real NULL. The second
    // article's id is 647 below the largest signed 32-bit value.
    app->Db().Execute("INSERT INTO articulos (id_articulo, codigo, articulo, preciopublico, preciovespertino, "
                      "precionocturno, seccion, comando) VALUES (1, '7501', 'AGUA', 12.5, NULL, 14, " +
                      seccion + ", NULL), (2147483000, '7502', 'PAPAS', 15, 15, 15, NULL, NULL)");
    frmArticulos* cat = Abre();
    Ctl<ListView>(cat, "lsGridArticulos")->SelectRow(0);
    frmArticulo* f = AbreForma(cat, "cmdModificarArticulo");
    QCOMPARE(f->objectName(), QStringLiteral("frmModificaArticulo"));
    QCOMPARE(f->windowTitle(), QStringLiteral("MODIFICAR ARTICULO"));
    // Opening the edit form sets SelectedArticleId to the selected row's id.
    QCOMPARE(app->g.SelectedArticleId, qint64(1));
    QCOMPARE(Ctl<QLineEdit>(f, "txtCodigo")->text(), QStringLiteral("7501"));
    QCOMPARE(Ctl<QLineEdit>(f, "txtArticulo")->text(), QStringLiteral("AGUA"));
    // Prices load with two decimals, and a NULL price loads as an empty box.
    QCOMPARE(Ctl<QLineEdit>(f, "txtPrecioPublico")->text(), QStringLiteral("12.50"));
    QCOMPARE(Ctl<QLineEdit>(f, "txtPrecioVespertino")->text(), QString());
    QCOMPARE(Ctl<QLineEdit>(f, "txtPrecioNocturno")->text(), QStringLiteral("14.00"));
    QCOMPARE(Ctl<QLineEdit>(f, "txtSeccionArticulos")->text(), shownSection);

    // Enter in the code box does not jump when editing.
    auto* codigo = Ctl<QLineEdit>(f, "txtCodigo");
    QTRY_COMPARE(QApplication::focusWidget(), codigo);
    QTest::keyClick(codigo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), codigo);

    Ctl<QLineEdit>(f, "txtPrecioPublico")->setText("13");
    Ctl<QToolButton>(f, "Image2")->click();
    // Saving an edit writes comando 1 and leaves the other article's comando as NULL.
    QCOMPARE(app->dialogs.Texts(), QStringList{"Articulo Modificado"});
    QVERIFY(f->IsClosed());
    QCOMPARE(app->database.Scalar("SELECT CONCAT_WS('|', codigo, preciopublico, IFNULL(preciovespertino, 'NULL'), "
                                  "precionocturno, seccion, comando) FROM articulos WHERE id_articulo = 1"),
             "7501|13.00|NULL|14.00|" + storedSection + "|1");
    QCOMPARE(app->database.Scalar("SELECT IFNULL(comando, 'NULL') FROM articulos WHERE id_articulo = 2147483000"),
             QStringLiteral("NULL"));
    // The catalogue reads the rows again after the save; precio is in cents, so 13 pesos is 1300.
    QCOMPARE(cat->Filas().first().precio, std::optional<qint64>(1300));

    // An article past 16-bit ids opens and saves the same way, unchanged but marked.
    Ctl<ListView>(cat, "lsGridArticulos")->SelectRow(1);
    frmArticulo* g2 = AbreForma(cat, "cmdModificarArticulo");
    QCOMPARE(Ctl<QLineEdit>(g2, "txtArticulo")->text(), QStringLiteral("PAPAS"));
    // Saving with no change still sets comando to 1 and keeps preciopublico at 15.00.
    Ctl<QToolButton>(g2, "Image2")->click();
    QCOMPARE(app->database.Scalar("SELECT CONCAT_WS('|', preciopublico, comando) FROM articulos WHERE id_articulo = "
                                  "2147483000"),
             QStringLiteral("15.00|1"));
}

QTEST_MAIN(TstArticulos)
#include "tst_articulos.moc"
