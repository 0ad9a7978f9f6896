// The sale screen's keys work whenever the sale screen is in front, whatever had the focus a
// moment before: a message box just closed, a click on the empty window area, nothing at all.
#include "kit/ListView.h"
#include "sales/TecladoNumerico.h"
#include "sales/frmAccessCambiaPrecio.h"
#include "sales/frmFormaDePago.h"
#include "sales/frmVentas.h"
#include "support/TestApp.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

namespace {

// The three states the focus can be left in before the key is pressed; each one is set up by one
// branch of the first switch in the test body.
enum class Antes { MessageBox, EmptyArea, Nothing };

} // namespace

// Registered with the meta-type system so that QTest::addColumn<Antes> and QFETCH can carry the
// enum through the data table.
Q_DECLARE_METATYPE(Antes)

class TestTillKeys : public QObject {
    Q_OBJECT
private slots:
    void keysWhateverHadTheFocus_data();
    void keysWhateverHadTheFocus();
};

// Builds every pairing of the 3 focus states with the 6 keys, giving 18 rows. Each row is named
// key first, then state, for example "F6 after a message box".
void TestTillKeys::keysWhateverHadTheFocus_data()
{
    QTest::addColumn<Antes>("antes");
    QTest::addColumn<int>("key");
    const QList<QPair<const char*, Antes>> antes = {{"after a message box", Antes::MessageBox},
                                                    {"after a click on the empty area", Antes::EmptyArea},
                                                    {"with the focus nowhere", Antes::Nothing}};
    const QList<QPair<const char*, int>> keys = {{"F6", Qt::Key_F6},   {"F7", Qt::Key_F7},        {"F8", Qt::Key_F8},
                                                 {"F12", Qt::Key_F12}, {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}};
    for (const auto& [como, a] : antes)
        for (const auto& [nombre, k] : keys)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(nombre, como))) << a << k;
}

void TestTillKeys::keysWhateverHadTheFocus()
{
    QFETCH(Antes, antes);
    QFETCH(int, key);
    TestApp app;
    // One article with code 7501, the same price in every price column and a stock of 10, so that
    // scanning it adds a line to the sale.
    app.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                     "preciovespertino, precionocturno, existencia) VALUES (10, '7501', 'AGUA 1L', 12.50, 12.50, "
                     "12.50, 12.50, 10)");
    // An open shift 7, which the login below needs to sell in.
    app.Db().Execute("INSERT INTO turnos(id_turno, abierto, fechainicio) VALUES (7, 1, '2026-12-13 07:00:00')");
    app.LogInAs("cajero", "CAJA", 7);
    // The main window must be active before the sale screen opens, so that the focus checks start
    // from a window that really has the focus.
    QVERIFY(QTest::qWaitForWindowActive(app.main.get()));
    app.main->AbrirVentas();
    frmVentas* sale = app.Find<frmVentas>();
    QVERIFY(sale);
    auto* code = sale->findChild<QLineEdit*>("txtCodigo");
    // QTRY_ retries because the focus arrives through the event loop. The code box must hold the
    // focus before anything is typed into it.
    QTRY_COMPARE(QApplication::focusWidget(), code);
    // The trailing "\r" ends the scan the way Enter does. The grid must then hold exactly the one
    // scanned line.
    QTest::keyClicks(code, "7501\r");
    QCOMPARE(sale->lsGridDetalle()->RowCount(), 1);
    // Selects that line so that the keys acting on a line, such as F8, have one to act on.
    sale->lsGridDetalle()->SelectRow(0);

    switch (antes) {
    case Antes::MessageBox: {
        // A real box, opened and closed the way a cashier's Enter closes it.
        auto* box =
            new QMessageBox(QMessageBox::Critical, "Tendaro", "El articulo no existe", QMessageBox::Ok, app.main.get());
        // open() shows the box window-modal and returns at once, and WA_DeleteOnClose frees the
        // box when Enter closes it, so the test needs no event loop of its own and leaves nothing
        // to delete.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!box->isVisible());
        break;
    }
    case Antes::EmptyArea:
        // Puts the focus on the main window's area outside the sale screen.
        app.main->Area()->setFocus();
        break;
    case Antes::Nothing:
        // Leaves the application with no focus widget at all. The null check covers the case where
        // nothing had the focus.
        if (QWidget* w = QApplication::focusWidget())
            w->clearFocus();
        break;
    }
    // The precondition shared by all 18 rows: within the retry time, some widget inside the sale
    // screen must have the focus again. The key is then sent to whichever widget that is.
    QTRY_VERIFY(QApplication::focusWidget() && sale->isAncestorOf(QApplication::focusWidget()));

    // Qt::Key(key) turns the int column back into the key enum.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    switch (key) {
    case Qt::Key_F6:
        // F6 must open the quantity pad, found by its object name.
        QVERIFY(app.Find<TecladoNumerico>("frmDameCantidad"));
        break;
    case Qt::Key_F7:
        QVERIFY(app.Find<frmAccessCambiaPrecio>());
        break;
    case Qt::Key_F8:
        // F8 must remove the selected line, and there is only one, so the grid ends empty.
        QCOMPARE(sale->lsGridDetalle()->RowCount(), 0);
        break;
    case Qt::Key_F12:
    // F12 and Enter share one expectation: the payment form opens.
    case Qt::Key_Return:
        QVERIFY(app.Find<frmFormaDePago>());
        break;
    case Qt::Key_Tab:
        // Tab must move the focus to the article name search box.
        QCOMPARE(QApplication::focusWidget(), sale->findChild<QLineEdit*>("txtBuscaArticulo"));
        break;
    }
    // No message box may have come up on the way. On failure, the last message text is printed.
    QVERIFY2(app.dialogs.messages.isEmpty(), qPrintable(app.dialogs.LastText()));
}

QTEST_MAIN(TestTillKeys)
#include "tst_tillkeys.moc"
