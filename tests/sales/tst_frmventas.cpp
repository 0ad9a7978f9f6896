// The sale screen and its forms, driven through their named controls in a whole test program.
#include "base/ImporteConLetra.h"
#include "base/NumeroTecleado.h"
#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"
#include "sales/TecladoNumerico.h"
#include "sales/frmAccessCambiaPrecio.h"
#include "sales/frmFormaDePago.h"
#include "sales/frmPago.h"
#include "sales/frmPing.h"
#include "sales/frmVentas.h"
#include "support/TestApp.h"
#include "topups/frmNumeroTelefono.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// Each test slot that drives the screen builds its own Sale, so no rows or open forms carry over
// from one test to the next.
class TestFrmVentas : public QObject {
    Q_OBJECT
private slots:
    void wholeSaleByKeyboard();
    void codeEntryVersusSearchList();
    void searchListByClickAndKeyboard();
    void quantityKeypad_data();
    void quantityKeypad();
    void threeDecimalQuantitySameCentsEverywhere();
    void priceAuthorisation();
    void removeEveryLineBackToZero();
    void promotionRule();
    void secondPagarStoresNothingTwice();
    void shownNumberIsTheStoredOne();
    void failedSaveStoresNothing();
    void cardPayment();
    void timeBandPriceAndMissingPrice();
    void leaving();
    void venderKeepsTheOpenSale();
    void closingTheShiftClosesTheSale();
    void connectivityTest();
    void receiptOfAPickedLineOverAThousand();
    void commaInTheTillBoxes_data();
    void commaInTheTillBoxes();
};

namespace {

// Sets up one sale screen over a fresh TestApp. It seeds sections, five articles with their prices
// and stock, and the open shift 7, then logs in "cajero" at the given level and opens the sale
// screen, which v points to.
struct Sale {
    TestApp app;
    frmVentas* v = nullptr;

    explicit Sale(const QString& level = "CAJA")
    {
        DbConnection& db = app.Db();
        db.Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES (1, ' MEDICINA1 '), "
                   "(2, 'TELCEL'), (3, 'BOTANAS'), (4, 'MOVISTAR')");
        // Article 13 has no preciomatutino, no existencia and no seccion. Article 40000 has price
        // 100 and stock 3.
        db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                   "preciovespertino, precionocturno, existencia, seccion) VALUES "
                   "(10, '7501', 'AGUA 1L', 12.50, 11, 13, 14, 10, 3), "
                   "(11, '7502', 'ASPIRINA', 30, 30, 30, 30, 5, 1), "
                   "(12, '7503', 'RECARGA TELCEL 50', 50, 50, 50, 50, 0, 2), "
                   "(13, '7504', 'PAPAS', 25, NULL, 25, 25, NULL, NULL), "
                   "(40000, '7505', 'CHICLE', 100, 100, 100, 100, 3, 3)");
        // The shift the cashier logs into must exist and be open; closingTheShiftClosesTheSale
        // checks that it is closed afterwards.
        db.Execute("INSERT INTO turnos(id_turno, abierto, fechainicio) VALUES (7, 1, '2026-12-13 07:00:00')");
        app.LogInAs("cajero", level, 7);
        app.main->AbrirVentas();
        v = app.Find<frmVentas>();
    }
    // Finds a named control under v or under the given form, and stops the whole run with qFatal
    // when it is missing, so a renamed control fails at once with its name instead of as a null
    // pointer.
    template <class T> T* W(const QString& name, QObject* in = nullptr) const
    {
        T* w = (in ? in : v)->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit* Codigo() const { return W<QLineEdit>("txtCodigo"); }
    ListView* Lines() const { return v->lsGridDetalle(); }
    QString Total() const { return W<QLabel>("lblTotal")->text(); }
    // Types the code into the code box and presses Enter, as a scanner would.
    void Scan(const QString& code) const
    {
        QTest::keyClicks(Codigo(), code);
        QTest::keyClick(Codigo(), Qt::Key_Return);
    }
    // Enter on the code box with nothing typed starts the payment.
    void Pagar() const { QTest::keyClick(Codigo(), Qt::Key_Return); }
    // Joins the seven columns of one sale line with '|': name, article id, price, quantity,
    // amount, stored row (0 until stored) and stock.
    QString Line(int row) const
    {
        QStringList cols;
        for (int c = 0; c < 7; ++c)
            cols << Lines()->Text(row, c);
        return cols.join('|');
    }
    // This is false while a form opened from the sale screen holds it.
    bool SaleEnabled() const { return v->Frame()->isEnabled(); }
    void Click(const QString& name) const { W<QAbstractButton>(name)->click(); }
};

// Finds the keypad button whose Index property matches: 0 to 9 are the digits and 10 is the point,
// as quantityKeypad types them.
QAbstractButton* Digit(QWidget* keypad, int index)
{
    for (QAbstractButton* b : keypad->findChildren<QAbstractButton*>("cmdNumero"))
        if (b->property("Index").toInt() == index)
            return b;
    // qFatal ends the program, so nothing is returned after it.
    qFatal("no digit %d", index);
}

} // namespace

void TestFrmVentas::wholeSaleByKeyboard()
{
    Sale s;
    QVERIFY(s.v);
    // The first ticket on an empty ticket table is numbered 1.
    QCOMPARE(s.W<QLabel>("lblTicket")->text(), QString("1"));
    QTRY_COMPARE(QApplication::focusWidget(), s.Codigo());
    QCOMPARE(s.W<QToolButton>("cmdCancel")->isVisible(), false); // not an administrator

    s.Scan("7501");
    s.Scan("7501");
    QCOMPARE(s.Lines()->RowCount(), 2); // two lines of one, not one of two
    // Code 7501 is article 10 at 12.5 with stock 10. Its stored-row column stays 0 until payment
    // stores the line.
    QCOMPARE(s.Line(0), QString("AGUA 1L|10|12.5|1|12.5|0|10"));
    QCOMPARE(s.Total(), QString("$ 25.00"));
    double words = 25;
    QCOMPARE(s.W<QLabel>("lblMuchoMoney")->text(), AmountInWords(words));
    QCOMPARE(s.W<QLabel>("lblSaldo")->text(), QString("$ 25.00"));
    QVERIFY(s.Codigo()->text().isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), s.Codigo());

    s.Pagar(); // Enter on the empty code box
    auto* choice = s.app.Find<frmFormaDePago>();
    QVERIFY(choice);
    // The payment choice holds the sale screen until it closes.
    QVERIFY(!s.SaleEnabled());
    auto* efectivo = s.W<QPushButton>("Command1", choice);
    QTRY_COMPARE(QApplication::focusWidget(), efectivo);
    QTest::keyClick(efectivo, Qt::Key_Return);

    auto* cash = s.app.Find<frmPago>("frmPagoEfectivo");
    QVERIFY(cash);
    QVERIFY(!s.SaleEnabled());
    QCOMPARE(s.W<QLabel>("lblAPagar", cash)->text(), QString("25.00"));
    auto* typed = s.W<QLineEdit>("txtEfectivo", cash);
    QTRY_COMPARE(QApplication::focusWidget(), typed);
    // 20 is short of the 25 due, so the confirm button stays hidden and Enter is ignored.
    QTest::keyClicks(typed, "20");
    QVERIFY(s.W<QToolButton>("Image2", cash)->isHidden());
    QTest::keyClick(typed, Qt::Key_Return); // short: Enter does nothing
    QVERIFY(!cash->IsClosed());
    // Nothing is credited while the amount is short.
    QCOMPARE(s.app.database.Count("ticket_detalle", "abono > 0"), 0);
    // Typing 0 makes 200: the change is 200 - 25 = 175 and the confirm button shows.
    QTest::keyClicks(typed, "0");
    QCOMPARE(s.W<QLabel>("lblCambio", cash)->text(), QString("175"));
    QVERIFY(!s.W<QToolButton>("Image2", cash)->isHidden());
    QTest::keyClick(typed, Qt::Key_Return);

    QCOMPARE(s.app.dialogs.LastText(), QString("Se registro el pago"));
    // The ticket is stored as paid, with the logged-in user and shift 7.
    QCOMPARE(s.app.database.Scalar("SELECT CONCAT(id_ticket, '|', pagada, '|', id_usuario, '|', id_turno) FROM ticket"),
             QString("1|1|cajero|7"));
    // One charge for the articles and one cash credit of the same amount leave the ticket
    // balanced.
    QCOMPARE(s.app.database.Scalar("SELECT GROUP_CONCAT(CONCAT(cuenta, ':', cargo, ':', abono) ORDER BY id_detalle) "
                                   "FROM ticket_detalle WHERE id_ticket = 1"),
             QString("ARTICULOS:25.00:0.00,EFECTIVO:0.00:25.00"));
    QCOMPARE(s.app.database.Count("venta", "id_ticket = 1 AND status = 1"), 2);
    // The two units sold take the stock of article 10 from 10 to 8.
    QCOMPARE(s.app.database.Scalar("SELECT CAST(existencia AS DOUBLE) FROM articulos WHERE id_articulo = 10"),
             QString("8"));
    // The global payment state keeps what was received, not what was due.
    QCOMPARE(s.app.g.AmountReceived, 200.0);
    QCOMPARE(s.app.g.ChangeDue, 175.0);
    QCOMPARE(s.app.g.PaymentKind, QString("EFECTIVO"));

    // A fresh ticket faces the cashier.
    frmVentas* next = s.app.Find<frmVentas>();
    QVERIFY(next && next != s.v);
    QCOMPARE(next->lsGridDetalle()->RowCount(), 0);
    // The next ticket is numbered 2 and starts with a zero total.
    QCOMPARE(next->findChild<QLabel*>("lblTicket")->text(), QString("2"));
    QCOMPARE(next->findChild<QLabel*>("lblTotal")->text(), QString("$ 0.00"));
    QTRY_COMPARE(QApplication::focusWidget(), next->findChild<QLineEdit*>("txtCodigo"));
}

void TestFrmVentas::codeEntryVersusSearchList()
{
    Sale s;
    s.Scan("7503"); // a TELCEL top-up by its code: no flag
    QCOMPARE(s.app.g.SaleHasTelcel, 0);
    // A scanned line shows price and amount as plain numbers. The same article picked from the
    // list shows them with two decimals and its stock with three.
    QCOMPARE(s.Line(0), QString("RECARGA TELCEL 50|12|50|1|50|0|0"));

    // An unknown code shows an error box and adds no line.
    s.Scan("nada");
    QCOMPARE(s.app.dialogs.LastText(), QString("El articulo no existe"));
    QCOMPARE(s.app.dialogs.messages.last().icon, MsgIcon::Error);
    QCOMPARE(s.Lines()->RowCount(), 1);

    auto* search = s.W<QLineEdit>("txtBuscaArticulo");
    QTest::keyClicks(search, "TELCEL");
    QTRY_VERIFY(!s.v->findChild<ListaBusqueda*>()->Buscando()); // the search runs in the background
    auto* found = s.W<ListView>("lsGridArticulos");
    QCOMPARE(found->RowCount(), 1);
    // Down moves from the search box into the list, and Enter there adds the selected article.
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(found, Qt::Key_Return);
    QCOMPARE(s.Lines()->RowCount(), 2);
    QCOMPARE(s.Line(1), QString("RECARGA TELCEL 50|12|50.00|1|50.00|0|0.000"));
    // Picking from the list sets the flag and the selected section, which the scanned code did
    // not.
    QCOMPARE(s.app.g.SaleHasTelcel, 1);
    QCOMPARE(s.app.g.SelectedSection, QString("2"));
    QCOMPARE(s.Total(), QString("$ 100.00"));
    QTRY_COMPARE(QApplication::focusWidget(), s.Codigo());

    // Paid, the top-up form takes over instead of a new sale.
    s.Pagar();
    // Command1 is the cash choice, clicked directly here instead of by key.
    s.app.Find<frmFormaDePago>()->Command1_Click();
    auto* cash = s.app.Find<frmPago>("frmPagoEfectivo");
    QVERIFY(cash);
    QTest::keyClicks(s.W<QLineEdit>("txtEfectivo", cash), "100");
    QTest::keyClick(s.W<QLineEdit>("txtEfectivo", cash), Qt::Key_Return);
    // With a flagged top-up in the sale, paying opens the phone number form.
    QVERIFY(s.app.Find<frmNumeroTelefono>("frmNumeroTelcel"));
    QCOMPARE(s.app.Find<frmVentas>(), s.v); // the paid ticket stays until the number is typed
}

void TestFrmVentas::searchListByClickAndKeyboard()
{
    Sale s;
    auto* search = s.W<QLineEdit>("txtBuscaArticulo");
    // Tab from the code box reaches the search.
    s.Codigo()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), s.Codigo());
    QTest::keyClick(s.Codigo(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), search);

    QTest::keyClicks(search, "a");
    QTRY_VERIFY(!s.v->findChild<ListaBusqueda*>()->Buscando()); // the search runs in the background
    auto* found = s.W<ListView>("lsGridArticulos");
    // Four of the five articles contain "a", and they are listed by name, so row 1 is ASPIRINA.
    QCOMPARE(found->RowCount(), 4);
    QCOMPARE(found->Text(0, 0), QString("AGUA 1L")); // name order
    QCOMPARE(found->ColumnHeader(1), QString("Precio"));
    const QRect r = found->visualRect(found->model()->index(1, 0));
    // A single click on a row adds that article at once.
    QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(s.Lines()->RowCount(), 1);
    QCOMPARE(s.Lines()->Text(0, 0), QString("ASPIRINA"));
    // An article of section 1 sets neither top-up flag.
    QCOMPARE(s.app.g.SaleHasTelcel + s.app.g.SaleHasMovistar, 0);
    QTRY_COMPARE(QApplication::focusWidget(), s.Codigo());

    // A text that matches nothing says so beside the box; no message box takes the next keys.
    s.app.dialogs.Clear();
    auto* notice = s.W<QLabel>("lblNoExiste");
    QVERIFY(!notice->isVisible());
    search->setFocus();
    QTest::keyClicks(search, "zz");
    QTRY_VERIFY(!s.v->findChild<ListaBusqueda*>()->Buscando()); // the search runs in the background
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QString("El articulo no existe"));
    QCOMPARE(found->RowCount(), 4); // keeps its earlier content
    // Typing on after a miss keeps the focus in the box and keeps every key; the notice does not
    // interrupt.
    QTest::keyClicks(search, "z");
    QTRY_VERIFY(!s.v->findChild<ListaBusqueda*>()->Buscando()); // the search runs in the background
    QVERIFY(search->text().endsWith("zzz"));
    QCOMPARE(QApplication::focusWidget(), search);
    QVERIFY(s.app.dialogs.messages.isEmpty());
    // The next text with articles lists them and the notice goes.
    search->clear();
    QTest::keyClicks(search, "agua");
    QTRY_VERIFY(!s.v->findChild<ListaBusqueda*>()->Buscando()); // the search runs in the background
    QCOMPARE(found->RowCount(), 1);
    QVERIFY(!notice->isVisible());
}

void TestFrmVentas::quantityKeypad_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("refused"); // the message of a value the line cannot take
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("total");
    QTest::newRow("3 by digit pictures") << "3" << true << ""
                                         << "3"
                                         << "37.5"
                                         << "$ 137.50";
    QTest::newRow("half a kilo") << "0.5" << true << ""
                                 << "0.5"
                                 << "6.25"
                                 << "$ 106.25";
    // 12.5 × 1.235 = 15.4375, which rounds to 15.44.
    QTest::newRow("three decimals, amount to the cent") << "1.235" << true << ""
                                                        << "1.235"
                                                        << "15.44"
                                                        << "$ 115.44";
    // 9999 is the upper limit: 12.5 × 9999 = 124987.5, plus the 100.
    QTest::newRow("the largest") << "9999" << true << ""
                                 << "9999"
                                 << "124987.5"
                                 << "$ 125,087.50";
    // Each refused row leaves the line at quantity 1 and the total at $ 112.50.
    QTest::newRow("four decimals") << "1.2345" << true << "La cantidad admite hasta 3 decimales."
                                   << "1"
                                   << "12.5"
                                   << "$ 112.50";
    // A 13-digit scan is read as a quantity above 9999, not as a code.
    QTest::newRow("a barcode scanned into it") << "7501055300075" << true << "La cantidad no puede pasar de 9999."
                                               << "1"
                                               << "12.5"
                                               << "$ 112.50";
    QTest::newRow("eleven nines") << "99999999999" << true << "La cantidad no puede pasar de 9999."
                                  << "1"
                                  << "12.5"
                                  << "$ 112.50";
    QTest::newRow("zero") << "0.0" << true << "La cantidad debe ser mayor que cero."
                          << "1"
                          << "12.5"
                          << "$ 112.50";
    QTest::newRow("nothing typed") << "" << true << "Escribe la cantidad."
                                   << "1"
                                   << "12.5"
                                   << "$ 112.50";
    // Escape closes the keypad without applying the 7.
    QTest::newRow("closed without confirming") << "7" << false << ""
                                               << "1"
                                               << "12.5"
                                               << "$ 112.50";
}

void TestFrmVentas::quantityKeypad()
{
    QFETCH(QString, typed);
    QFETCH(bool, confirm);
    QFETCH(QString, refused);
    Sale s;
    s.Scan("7505");
    s.Scan("7501");
    // The line just scanned is selected, so F6 edits row 1.
    QCOMPARE(s.v->LineaSeleccionada(), 1); // the line just scanned
    QTRY_COMPARE(QApplication::focusWidget(), s.Codigo());
    // F6 on the code box opens the quantity keypad.
    QTest::keyClick(s.Codigo(), Qt::Key_F6);
    auto* keypad = s.app.Find<TecladoNumerico>("frmDameCantidad");
    QVERIFY(keypad);
    QVERIFY(!s.SaleEnabled());
    for (QChar c : typed)
        Digit(keypad, c == '.' ? 10 : c.digitValue())->click();
    auto* text = s.W<QLineEdit>("txtCantidad", keypad);
    QCOMPARE(text->text(), typed);
    if (confirm)
        s.W<QToolButton>("Image2", keypad)->click();
    else
        QTest::keyClick(text, Qt::Key_Escape);
    if (!refused.isEmpty()) {
        // Refused: the reason, the keypad still open with what was typed, ready to be typed over.
        QCOMPARE(s.app.dialogs.LastText(), refused);
        QCOMPARE(s.app.dialogs.messages.last().icon, MsgIcon::Exclamation);
        QVERIFY(!keypad->IsClosed());
        QCOMPARE(text->text(), typed);
        // After a refusal, the first new digit replaces the old text instead of being appended to
        // it.
        Digit(keypad, 2)->click();
        QCOMPARE(text->text(), QString("2"));
        QTest::keyClick(text, Qt::Key_Escape);
    } else {
        QVERIFY(s.app.dialogs.messages.isEmpty());
    }
    QVERIFY(keypad->IsClosed());
    QVERIFY(s.SaleEnabled());
    QTEST(s.Lines()->Text(1, 3), "qty");
    QTEST(s.Lines()->Text(1, 4), "amount");
    QTEST(s.Total(), "total");
    // The other line keeps its amount in every row.
    QCOMPARE(s.Lines()->Text(0, 4), QString("100"));
}

// A weighed quantity: the line, the total, the stored rows and the printed receipt agree to the
// cent, and the receipt's quantity does not run into the name.
void TestFrmVentas::threeDecimalQuantitySameCentsEverywhere()
{
    Sale s;
    s.Scan("7501");
    s.Scan("7505");
    s.v->lsGridDetalle()->SelectRow(0);
    s.Click("cmdCantidad");
    // A trailing \r in keyClicks confirms the entry as Enter does.
    QTest::keyClicks(s.W<QLineEdit>("txtCantidad", s.app.Find<TecladoNumerico>("frmDameCantidad")), "1.235\r");
    QCOMPARE(s.Lines()->Text(0, 3), QString("1.235"));
    QCOMPARE(s.Lines()->Text(0, 4), QString("15.44")); // 12.50 x 1.235 = 15.4375
    QCOMPARE(s.Total(), QString("$ 115.44"));

    s.Pagar();
    s.app.Find<frmFormaDePago>()->Command1_Click();
    QTest::keyClicks(s.W<QLineEdit>("txtEfectivo", s.app.Find<frmPago>("frmPagoEfectivo")), "200\r");
    // The stored price and quantity give the same rounded amount the screen showed.
    QCOMPARE(
        s.app.database.Scalar("SELECT GROUP_CONCAT(CONCAT(precio, 'x', cantidad, '=', ROUND(precio * cantidad, 2)) "
                              "ORDER BY id_venta) FROM venta WHERE id_ticket = 1"),
        QString("12.50x1.235=15.44,100.00x1.000=100.00"));
    QCOMPARE(s.app.database.Scalar("SELECT cargo FROM ticket_detalle WHERE id_ticket = 1 AND cuenta = 'ARTICULOS'"),
             QString("115.44"));
    // The sum of the rounded line amounts equals the charge, so rounding happens per line.
    QCOMPARE(s.app.database.Scalar("SELECT SUM(ROUND(precio * cantidad, 2)) FROM venta WHERE id_ticket = 1"),
             QString("115.44"));

    QCOMPARE(int(s.app.printer.documents.size()), 1);
    const RecordingPrintSurface& doc = *s.app.printer.documents[0];
    QVERIFY2(doc.Lines().join('\n').contains("Total $ 115.44"), qPrintable(doc.Lines().join('\n')));
    // The receipt line's pieces and their columns: the quantity whole, the name after it.
    QStringList line;
    // Collects the text ops of each printed line as x:text. An EmptyLine op ends a line, and the
    // loop stops on the line whose first piece is the quantity at column 0.
    for (const auto& op : doc.Ops()) {
        if (op.kind == RecordingPrintSurface::Op::Text)
            line << QStringLiteral("%1:%2").arg(op.x).arg(op.text);
        else if (op.kind == RecordingPrintSurface::Op::EmptyLine) {
            if (line.value(0) == "0:1.235")
                break;
            line.clear();
        }
    }
    // The name starts at column 5, after the five characters of 1.235. Price and amount come
    // padded on their left at columns 21 and 26.
    QCOMPARE(line.join('|'), QString("0:1.235|5:AGUA 1L|21:       12.50|26:       15.44"));
}

void TestFrmVentas::priceAuthorisation()
{
    Sale s;
    // These are the users that authorise, one at each of the cashier and administrator levels.
    s.app.AddUser("cajero", "cajero123", "CAJA");
    s.app.AddUser("gerente", "gerente123", "ADMI");
    s.Scan("7505");
    s.Scan("7501");
    s.v->lsGridDetalle()->SelectRow(1);
    s.Click("cmdCantidad");
    QTest::keyClicks(s.W<QLineEdit>("txtCantidad", s.app.Find<TecladoNumerico>("frmDameCantidad")), "2\r");
    // The water at 2 × 12.5 = 25, plus the 100.00 article.
    QCOMPARE(s.Total(), QString("$ 125.00"));

    // The logged-in cashier needs another user's credentials before the price keypad opens.
    s.Click("cmdPrecio");
    auto* auth = s.app.Find<frmAccessCambiaPrecio>();
    QVERIFY(auth);
    QVERIFY(!s.SaleEnabled());
    auto* user = s.W<QLineEdit>("txtUserName", auth);
    auto* pass = s.W<QLineEdit>("txtPassword", auth);
    QCOMPARE(pass->echoMode(), QLineEdit::Password);

    QTest::keyClicks(user, "gerente");
    QTest::keyClick(user, Qt::Key_Return);
    // An empty password is caught before any user is checked.
    QTest::keyClick(pass, Qt::Key_Return);
    QCOMPARE(s.app.dialogs.LastText(), QString("Falta Password"));

    // A password made of quotes and an OR clause is refused like any wrong one, and the box is
    // cleared for another try.
    QTest::keyClicks(pass, "' OR '1'='1");
    QTest::keyClick(pass, Qt::Key_Return);
    QCOMPARE(s.app.dialogs.messages.last().title, QString("Acceso Denegado"));
    QCOMPARE(s.app.dialogs.LastText(), QString("Nombre de usuario o contraseña invalidos, intenta otra vez."));
    QVERIFY(pass->text().isEmpty());
    QVERIFY(!auth->IsClosed());

    // Correct credentials of a user below supervisor level are refused, and the attempt is written
    // to bitacora.
    user->setText("cajero");
    QTest::keyClicks(pass, "cajero123\r");
    QCOMPARE(s.app.dialogs.LastText(),
             QString("Requiere de acceso de supervisor, este intento será guardado en la Bitacora."));
    QCOMPARE(s.app.dialogs.messages.last().icon, MsgIcon::Error);
    QCOMPARE(s.app.database.Scalar("SELECT CONCAT(UserId, '|', movimiento) FROM bitacora"),
             QString("cajero|El usuario intento Modificar Precio del Articulo"));
    QVERIFY(!auth->IsClosed());
    QCOMPARE(s.app.Find<TecladoNumerico>("frmDamePrecio"), nullptr);

    // A supervisor's credentials close the authorisation and open the price keypad.
    user->setText("gerente");
    pass->setText("gerente123");
    s.W<QPushButton>("cmdOK", auth)->click();
    QVERIFY(auth->IsClosed());
    auto* keypad = s.app.Find<TecladoNumerico>("frmDamePrecio");
    QVERIFY(keypad);
    QVERIFY(!s.SaleEnabled()); // the keypad holds the sale screen, not the closed authorisation
    Digit(keypad, 2)->click();
    Digit(keypad, 0)->click();
    // A price of 20 on 2 units gives 40, and the total becomes 100 + 40.
    QTest::keyClick(s.W<QLineEdit>("txtPrecio", keypad), Qt::Key_Return);
    QVERIFY(s.SaleEnabled());
    QCOMPARE(s.Lines()->Text(1, 2), QString("20"));
    QCOMPARE(s.Lines()->Text(1, 4), QString("40"));
    QCOMPARE(s.Total(), QString("$ 140.00"));

    // Closing without confirming changes nothing; a price outside the limits is refused with its
    // reason and changes nothing either; one within them is taken to the cent.
    s.v->lsGridDetalle()->SelectRow(0);
    // With the level set directly to ADMIN, the price button opens the keypad without
    // authorisation.
    s.app.g.CurrentUserLevel = "ADMIN";
    s.Click("cmdPrecio");
    keypad = s.app.Find<TecladoNumerico>("frmDamePrecio");
    QVERIFY(keypad);
    QTest::keyClick(s.W<QLineEdit>("txtPrecio", keypad), Qt::Key_Escape);
    QCOMPARE(s.Total(), QString("$ 140.00"));
    s.Click("cmdPrecio");
    keypad = s.app.Find<TecladoNumerico>("frmDamePrecio");
    auto* precio = s.W<QLineEdit>("txtPrecio", keypad);
    // Zero, three decimals and a 13-digit scan are each refused with their own message while the
    // keypad stays open.
    const QList<QPair<QString, QString>> refused = {{"0", "El precio debe ser mayor que cero."},
                                                    {"12.505", "El precio admite hasta 2 decimales."},
                                                    {"7501055300075", "El precio no puede pasar de $ 999,999.99."}};
    for (const auto& [typed, message] : refused) {
        precio->setText(typed);
        QTest::keyClick(precio, Qt::Key_Return);
        QCOMPARE(s.app.dialogs.LastText(), message);
        QVERIFY(!keypad->IsClosed());
    }
    // Row 0 was 100.00; at 99.99 the total is 99.99 + 40 = 139.99.
    precio->setText("99.99");
    QTest::keyClick(precio, Qt::Key_Return);
    QVERIFY(keypad->IsClosed());
    QCOMPARE(s.Lines()->Text(0, 4), QString("99.99"));
    QCOMPARE(s.Total(), QString("$ 139.99"));
    // Only the refused cashier attempt is logged; the administrator's changes add no row.
    QCOMPARE(s.app.database.Count("bitacora"), 1);
}

void TestFrmVentas::removeEveryLineBackToZero()
{
    Sale s;
    for (const char* code : {"7501", "7501", "7501", "7502"})
        s.Scan(code);
    // 3 × 12.5 + 30 = 67.50.
    QCOMPARE(s.Total(), QString("$ 67.50"));
    // Line buttons follow the selected line.
    s.Lines()->SelectRow(2);
    auto* borrar = s.W<QToolButton>("cmdBorrar");
    auto* cantidad = s.W<QToolButton>("cmdCantidad");
    auto* precio = s.W<QToolButton>("cmdPrecio");
    // The line buttons are stacked 480 twips apart, converted to pixels for the list's screen.
    const int step = int(ListView::TwipsToPixels(480, s.Lines()));
    QCOMPARE(cantidad->y() - borrar->y(), step);
    QCOMPARE(precio->y() - cantidad->y(), step);
    QTRY_COMPARE(QApplication::focusWidget(), s.Codigo());
    // F8 on the code box removes the selected line, repeated until the list is empty.
    while (s.Lines()->RowCount() > 0)
        QTest::keyClick(s.Codigo(), Qt::Key_F8);
    QCOMPARE(s.app.g.AccountTotal, 0.0);
    QCOMPARE(s.Total(), QString("$ 0.00"));
    s.Click("cmdBorrar"); // nothing selected: nothing happens
    s.Pagar();            // nothing due: no payment
    QCOMPARE(s.app.Find<frmFormaDePago>(), nullptr);
    // Nothing is stored, since no payment started.
    QCOMPARE(s.app.database.Count("ticket"), 0);
}

void TestFrmVentas::promotionRule()
{
    Sale s;
    s.Scan("7502"); // MEDICINA1 alone
    s.Scan("7504"); // and an article without a section
    // Paying is refused while section 1 is the only section in the sale; the article without a
    // section does not count as another.
    s.Pagar();
    QCOMPARE(s.app.dialogs.LastText(),
             QString("No puede hacer el cobro hasta que ingrese un articulo adicional a la promocion."));
    QCOMPARE(s.app.dialogs.messages.last().title, QString("No autorizado para venta."));
    QCOMPARE(s.app.dialogs.messages.last().icon, MsgIcon::Information);
    QCOMPARE(s.app.Find<frmFormaDePago>(), nullptr);
    // A refused payment stores neither the ticket nor its lines.
    QCOMPARE(s.app.database.Count("ticket") + s.app.database.Count("venta"), 0);
    s.Scan("7501"); // another section
    s.Pagar();
    QVERIFY(s.app.Find<frmFormaDePago>());
    // Once allowed, all three lines are stored before the payment choice opens.
    QCOMPARE(s.app.database.Count("venta"), 3);
}

void TestFrmVentas::secondPagarStoresNothingTwice()
{
    Sale s;
    s.Scan("7501");
    s.Scan("7502");
    s.Scan("7505");
    s.Pagar();
    auto* choice = s.app.Find<frmFormaDePago>();
    // Escape on the choice returns to the sale, and the lines stored at Pagar remain.
    QTest::keyClick(s.W<QPushButton>("Command1", choice), Qt::Key_Escape); // back to the sale
    QVERIFY(choice->IsClosed());
    QVERIFY(s.SaleEnabled());
    QCOMPARE(s.app.database.Count("venta"), 3);
    QCOMPARE(s.Lines()->Text(0, 5) != "0", true); // stored lines know their row

    // Cash form cancelled too; then the aspirin removed and the water doubled.
    s.Pagar();
    s.app.Find<frmFormaDePago>()->Command1_Click();
    QTest::keyClick(s.W<QLineEdit>("txtEfectivo", s.app.Find<frmPago>("frmPagoEfectivo")), Qt::Key_Escape);
    QVERIFY(s.SaleEnabled());
    // Row 1 is the aspirin and row 0 the water.
    s.Lines()->SelectRow(1);
    s.Click("cmdBorrar");
    s.Lines()->SelectRow(0);
    s.Click("cmdCantidad");
    QTest::keyClicks(s.W<QLineEdit>("txtCantidad", s.app.Find<TecladoNumerico>("frmDameCantidad")), "2\r");
    QCOMPARE(s.Total(), QString("$ 125.00"));

    // The third Pagar leaves one ticket and one ARTICULOS charge, now 125.00.
    s.Pagar();
    QCOMPARE(s.app.database.Count("ticket"), 1);
    QCOMPARE(s.app.database.Count("ticket_detalle"), 1);
    QCOMPARE(s.app.database.Scalar("SELECT cargo FROM ticket_detalle"), QString("125.00"));
    // Only the live lines have status 1: the removed aspirin is gone and the water shows quantity
    // 2.
    QCOMPARE(s.app.database.Scalar(
                 "SELECT GROUP_CONCAT(CONCAT(id_articulo, 'x', CAST(cantidad AS DOUBLE)) ORDER BY id_venta) "
                 "FROM venta WHERE status = 1"),
             QString("10x2,40000x1"));
    // Stock counts the final sale once: water 10 - 2, aspirin back to 5, and article 40000 at 3 -
    // 1.
    QCOMPARE(s.app.database.Scalar(
                 "SELECT GROUP_CONCAT(CAST(existencia AS DOUBLE) ORDER BY id_articulo) FROM articulos WHERE "
                 "id_articulo IN (10, 11, 40000)"),
             QString("8,5,2"));
    s.app.Find<frmFormaDePago>()->Command1_Click();
    QTest::keyClicks(s.W<QLineEdit>("txtEfectivo", s.app.Find<frmPago>("frmPagoEfectivo")), "125\r");
    // Paying exactly 125 leaves the charges and credits equal.
    QCOMPARE(s.app.database.Scalar("SELECT SUM(cargo) - SUM(abono) FROM ticket_detalle"), QString("0.00"));
}

void TestFrmVentas::shownNumberIsTheStoredOne()
{
    Sale s;
    // Ticket 41 is taken, so the next ticket shown is 42.
    s.app.Db().Execute("INSERT INTO ticket(id_ticket, id_turno) VALUES (41, 1)");
    s.v->CreaTicket();
    QCOMPARE(s.W<QLabel>("lblTicket")->text(), QString("42"));
    // Raising the counter to 100 makes the stored ticket 100. Pagar then replaces the shown number
    // with the stored one, and every row uses it.
    s.app.Db().Execute("ALTER TABLE ticket AUTO_INCREMENT = 100");
    s.Scan("7501");
    s.Pagar();
    QCOMPARE(s.W<QLabel>("lblTicket")->text(), QString("100"));
    // The global current ticket follows the stored id as well.
    QCOMPARE(s.app.g.CurrentTicketId, 100.0);
    QCOMPARE(s.app.database.Count("venta", "id_ticket = 100"), 1);
    QCOMPARE(s.app.database.Count("ticket_detalle", "id_ticket = 100"), 1);
    s.app.Find<frmFormaDePago>()->Command1_Click();
    // 20 covers the 12.50 due.
    QTest::keyClicks(s.W<QLineEdit>("txtEfectivo", s.app.Find<frmPago>("frmPagoEfectivo")), "20\r");
    QCOMPARE(s.app.database.Count("ticket_detalle", "id_ticket = 100 AND cuenta = 'EFECTIVO'"), 1);
    QCOMPARE(s.app.database.Count("ticket", "id_ticket = 100 AND pagada = 1"), 1);
}

void TestFrmVentas::failedSaveStoresNothing()
{
    Sale s;
    // The trigger rejects the line of article 40000, so the save fails part way through the sale.
    s.app.Db().Execute("CREATE TRIGGER venta_falla BEFORE INSERT ON venta FOR EACH ROW BEGIN IF NEW.id_articulo = "
                       "40000 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF; END");
    s.Scan("7501");
    s.Scan("7505");
    s.Pagar();
    QVERIFY(s.app.dialogs.LastText().startsWith("No se pudo guardar el ticket"));
    QVERIFY(s.app.dialogs.LastText().contains("falla de prueba"));
    QCOMPARE(s.app.Find<frmFormaDePago>(), nullptr);
    // Failing part way leaves no ticket, charge or line stored, and the water's stock stays at 10.
    QCOMPARE(s.app.database.Count("ticket") + s.app.database.Count("ticket_detalle") + s.app.database.Count("venta"),
             0);
    QCOMPARE(s.app.database.Scalar("SELECT CAST(existencia AS DOUBLE) FROM articulos WHERE id_articulo = 10"),
             QString("10"));
    // The line is still marked as unstored, and the sale keeps its created ticket for the next
    // try.
    QCOMPARE(s.Lines()->Text(0, 5), QString("0"));
    QCOMPARE(s.app.g.TicketCreated, 1);
    s.app.Db().Execute("DROP TRIGGER venta_falla");
    // With the trigger gone, the same sale stores both lines.
    s.Pagar();
    QVERIFY(s.app.Find<frmFormaDePago>());
    QCOMPARE(s.app.database.Count("venta"), 2);
}

void TestFrmVentas::cardPayment()
{
    Sale s;
    s.Scan("7505"); // 100.00
    s.Pagar();
    s.app.Find<frmFormaDePago>()->Command2_Click();
    auto* card = s.app.Find<frmPago>("frmPagoTarjetas");
    QVERIFY(card);
    QVERIFY(!s.SaleEnabled());
    QCOMPARE(s.W<QLineEdit>("txtSaldo", card)->text(), QString("100.00"));
    // A 3.00 surcharge on 100.00 gives 103.00 to pay by card.
    QCOMPARE(s.W<QLineEdit>("txtComision", card)->text(), QString("3.00"));
    QCOMPARE(s.W<QLineEdit>("txtPagoTarjeta", card)->text(), QString("103.00"));
    auto* typed = s.W<QLineEdit>("txtEfectivo", card);
    // 102.99 is short of 103.00, so the confirm button stays hidden.
    QTest::keyClicks(typed, "102.99");
    QVERIFY(s.W<QToolButton>("Image2", card)->isHidden());
    typed->setText("103");
    QVERIFY(!s.W<QToolButton>("Image2", card)->isHidden());
    QTest::keyClick(typed, Qt::Key_Return);
    QCOMPARE(s.app.dialogs.LastText(), QString("Se Registro el Pago"));
    // The card credit includes the surcharge and names it in its concept.
    QCOMPARE(s.app.database.Scalar("SELECT CONCAT(concepto, '|', abono) FROM ticket_detalle WHERE cuenta = 'TARJETA'"),
             QString("PAGO CON TARJETA COMISION DE: 3.00|103.00"));
    // The card row holds the surcharge the "ARTICULOS" charge does not: the balance is minus it.
    QCOMPARE(s.app.database.Scalar("SELECT SUM(cargo) - SUM(abono) FROM ticket_detalle"), QString("-3.00"));
    QCOMPARE(s.app.g.PaymentKind, QString("TARJETA"));
    // Once paid, a new sale screen replaces this one.
    QVERIFY(s.app.Find<frmVentas>() != s.v);
}

void TestFrmVentas::timeBandPriceAndMissingPrice()
{
    Sale s;
    // Band 2 is set to run from 7 to 12, reloading the bands applies it, and the test clock is
    // then set inside it.
    s.app.Db().Execute("UPDATE horarios SET inicial = 7, final = 12 WHERE horario = 2");
    s.v->ObtieneHorariosPrecios();
    s.app.clock.Set(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    s.Scan("7501");
    // At 9:00 the water takes its preciomatutino, 11.
    QCOMPARE(s.Lines()->Text(0, 2), QString("11"));
    s.Scan("7504"); // no morning price: refused
    QCOMPARE(s.app.dialogs.LastText(), QString("El articulo no tiene precio para este horario"));
    QCOMPARE(s.Lines()->RowCount(), 1);
    s.app.clock.Set(QDateTime(QDate(2026, 12, 13), QTime(13, 0)));
    s.Scan("7501");
    s.Scan("7504"); // the public price; a missing stock counts as 0
    // At 13:00 the water takes its preciopublico, 12.5.
    QCOMPARE(s.Lines()->Text(1, 2), QString("12.5"));
    QCOMPARE(s.Line(2), QString("PAPAS|13|25|1|25|0|0"));
    // 11 + 12.5 + 25 = 48.50.
    QCOMPARE(s.Total(), QString("$ 48.50"));
}

void TestFrmVentas::leaving()
{
    {
        Sale s; // empty: leaves at once
        // Image1 leaves the sale screen.
        s.Click("Image1");
        QVERIFY(s.v->IsClosed());
        QCOMPARE(s.app.dialogs.messages.size(), 0);
        // Leaving an empty sale leaves no current ticket.
        QCOMPARE(s.app.g.CurrentTicketId, 0.0);
    }
    {
        Sale s;
        s.Scan("7501");
        // The queued No answers the save question: the screen closes and nothing is stored.
        s.app.dialogs.answers.push_back(MsgAnswer::No);
        s.Click("Image1");
        QCOMPARE(s.app.dialogs.LastText(), QString("Desea guardar estos datos?"));
        QCOMPARE(s.app.dialogs.messages.last().buttons, MsgButtons::YesNoCancel);
        QVERIFY(s.v->IsClosed());
        QCOMPARE(s.app.database.Count("ticket"), 0);
    }
    {
        Sale s("ADMI");
        // At this level the cancel button is shown.
        QVERIFY(s.W<QToolButton>("cmdCancel")->isVisible());
        s.Scan("7501");
        s.Click("Image1"); // Yes
        QCOMPARE(s.app.database.Count("ticket"), 1);
        QCOMPARE(s.app.database.Count("venta"), 1);
    }
}

void TestFrmVentas::venderKeepsTheOpenSale()
{
    Sale s;
    s.Scan("7501");
    const double ticket = s.app.g.CurrentTicketId;
    // Opening the sale screen again returns the open one, with its line, ticket and total.
    s.app.main->AbrirVentas();
    QCOMPARE(s.app.Find<frmVentas>(), s.v);
    QCOMPARE(s.Lines()->RowCount(), 1);
    QCOMPARE(s.app.g.CurrentTicketId, ticket);
    QCOMPARE(s.app.g.AccountTotal, 12.5);
}

void TestFrmVentas::closingTheShiftClosesTheSale()
{
    Sale s;
    s.app.main->AbrirFrontVenta();
    s.Scan("7501");
    QTest::mouseClick(s.W<QPushButton>("Command4"), Qt::LeftButton); // "Sí" to the question
    QCOMPARE(s.app.dialogs.Texts().first(),
             QString("Hay una venta sin cobrar en pantalla.\n¿Cancelar la venta y cerrar el turno?"));
    // Shift 7 is closed, the global shift id is cleared, and both sale screens are gone.
    QCOMPARE(s.app.database.Scalar("SELECT abierto FROM turnos WHERE id_turno = 7"), QString("0"));
    QCOMPARE(s.app.g.CurrentShiftId, 0.0);
    QVERIFY(s.app.Find<frmVentas>() == nullptr);
    QTRY_VERIFY(s.app.main->Ventas() == nullptr);
    QCOMPARE(s.app.database.Count("ticket"), qint64(0)); // the unfinished ticket was not stored
}

void TestFrmVentas::connectivityTest()
{
    Sale s;
    auto* host = s.W<QLineEdit>("Text1");
    // The host box starts with the configured ping host.
    QCOMPARE(host->text(), s.app.g.Config.PingHost);
    // A host with shell characters is refused before anything is launched.
    host->setText("localhost & del /q *");
    s.Click("Command1");
    QVERIFY(s.app.dialogs.LastText().contains("no es válido"));
    QCOMPARE(s.app.launcher.calls.size(), 0);

    // Surrounding blanks are trimmed, and ping gets the host as its own argument with a count of
    // 4.
    host->setText(" 192.168.0.7 ");
    // The launcher stub answers with this output instead of running ping.
    s.app.launcher.output = "64 bytes from 192.168.0.7: icmp_seq=1 ttl=64 time=0.3 ms\n";
    s.Click("Command1");
    QCOMPARE(s.app.launcher.calls.size(), 1);
    QCOMPARE(s.app.launcher.calls[0].program, QString("ping"));
    QCOMPARE(s.app.launcher.calls[0].arguments, QStringList({"-c", "4", "192.168.0.7"}));
    auto* window = s.app.Find<frmPing>();
    QVERIFY(window);
    QVERIFY(window->Salida().contains("icmp_seq=1"));
    // A reply line makes the window report that the server answers.
    QVERIFY(window->Salida().contains("El servidor responde."));
}

// The receipt prints the lines the sale holds, not the list's texts read back: the amount of a
// line picked from the search ("1,250.00" on screen) once printed as 1.00.
void TestFrmVentas::receiptOfAPickedLineOverAThousand()
{
    Sale s;
    s.app.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                       "preciovespertino, precionocturno, existencia, seccion) VALUES "
                       "(50, '7506', 'CARTON MARLBORO', 1250, 1250, 1250, 1250, 4, 3)");
    auto* search = s.W<QLineEdit>("txtBuscaArticulo");
    QTest::keyClicks(search, "CARTON");
    QTRY_VERIFY(!s.v->findChild<ListaBusqueda*>()->Buscando()); // the search runs in the background
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(s.W<ListView>("lsGridArticulos"), Qt::Key_Return);
    // Picked from the search, the line shows the amount with a thousands comma and the stock as
    // 4.000.
    QCOMPARE(s.Line(0), QString("CARTON MARLBORO|50|1250.00|1|1,250.00|0|4.000"));
    s.Pagar();
    s.app.Find<frmFormaDePago>()->Command1_Click();
    QTest::keyClicks(s.W<QLineEdit>("txtEfectivo", s.app.Find<frmPago>("frmPagoEfectivo")), "1250\r");
    QCOMPARE(s.app.printer.EndedCount(), 1);
    QStringList amounts;
    // Text ops at column 26 form the receipt's amount column.
    for (const auto& op : s.app.printer.Last().Ops())
        if (op.kind == RecordingPrintSurface::Op::Text && op.x == 26)
            amounts << op.text.trimmed();
    QCOMPARE(amounts, QStringList{"1,250.00"});
}

// A comma is never dropped nor read as a thousands sign in a box of the till: the box keeps what was
// typed and says to use the point; "1e3" is no number either.
void TestFrmVentas::commaInTheTillBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("quantity 1,50") << "cantidad"
                                   << "1,50" << NumeroTecleado::MensajeComa();
    QTest::newRow("quantity 1e3") << "cantidad"
                                  << "1e3"
                                  << "La cantidad debe ser un número, por ejemplo 2 o 1.5.";
    QTest::newRow("price 1,50") << "precio"
                                << "1,50" << NumeroTecleado::MensajeComa();
    QTest::newRow("cash 1,500") << "efectivo"
                                << "1,500" << NumeroTecleado::MensajeComa();
}

void TestFrmVentas::commaInTheTillBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // The ADMIN level lets the price button open its keypad directly.
    Sale s("ADMIN");
    s.Scan("7501");
    FormBase* form = nullptr;
    QLineEdit* text = nullptr;
    // The cash box is reached through payment; the other two are reached through the line buttons
    // with row 0 selected.
    if (box == "efectivo") {
        s.Pagar();
        s.app.Find<frmFormaDePago>()->Command1_Click();
        form = s.app.Find<frmPago>("frmPagoEfectivo");
        text = s.W<QLineEdit>("txtEfectivo", form);
    } else {
        s.v->lsGridDetalle()->SelectRow(0);
        s.Click(box == "cantidad" ? "cmdCantidad" : "cmdPrecio");
        form = s.app.Find<TecladoNumerico>(box == "cantidad" ? "frmDameCantidad" : "frmDamePrecio");
        QVERIFY(form);
        text = s.W<QLineEdit>(box == "cantidad" ? "txtCantidad" : "txtPrecio", form);
    }
    // Cleared so that only the message for this entry is compared.
    s.app.dialogs.Clear();
    QTest::keyClicks(text, typed);
    QCOMPARE(text->text(), typed); // nothing dropped
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(s.app.dialogs.Texts(), QStringList{message});
    QCOMPARE(s.app.dialogs.messages[0].icon, MsgIcon::Exclamation);
    QVERIFY(!form->IsClosed());
    // The line keeps its price of 12.5 and quantity of 1, and no cash is credited.
    QCOMPARE(s.Lines()->Text(0, 2), QString("12.5"));
    QCOMPARE(s.Lines()->Text(0, 3), QString("1"));
    QCOMPARE(s.app.database.Count("ticket_detalle", "abono > 0"), 0);
}

QTEST_MAIN(TestFrmVentas)
#include "tst_frmventas.moc"
