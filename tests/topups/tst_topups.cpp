// The phone-number forms of a top-up sale, in a whole test program: the number typed, Esc, and
// the road from the payment to the two receipts.
#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"
#include "sales/frmFormaDePago.h"
#include "sales/frmPago.h"
#include "sales/frmVentas.h"
#include "support/TestApp.h"
#include "topups/TragaTeclas.h"
#include "topups/frmNumeroTelefono.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QtTest>

namespace {

// The phone line of a receipt: the label and its padding. Tests append the expected digits and
// search for the result as one whole line.
const QString kPhoneLine = QStringLiteral(" Telefono:    ");

// Per-test fixture: a fresh TestApp with three sections and three articles, a cashier logged in
// and the sale screen open. Every test builds its own, so none shares database rows or windows
// with another.
struct TopUp {
    TestApp app;
    frmVentas* sale = nullptr;

    TopUp()
    {
        // The top-up articles below point at sections 2 and 4, which are named after the carriers.
        // Section 3 holds the plain article.
        app.Db().Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES "
                         "(2, 'TELCEL'), (3, 'BOTANAS'), (4, 'MOVISTAR')");
        // Codes 7503 and 7504 are the top-ups that PaidAndAsked scans, both with zero stock. 7501
        // is the plain article, typed once the key swallowing ends.
        app.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                         "preciovespertino, precionocturno, existencia, seccion) VALUES "
                         "(10, '7501', 'AGUA 1L', 12.50, 12.50, 12.50, 12.50, 10, 3), "
                         "(12, '7503', 'RECARGA TELCEL 50', 50, 50, 50, 50, 0, 2), "
                         "(14, '7504', 'RECARGA MOVI 100', 100, 100, 100, 100, 0, 4)");
        app.LogInAs("cajero", "CAJA", 7);
        app.main->AbrirVentas();
        sale = app.Find<frmVentas>();
    }

    // Looks up a named child of the given type and aborts the whole run with qFatal instead of
    // returning null, so callers use the result without checks.
    template <class T> static T* W(QObject* in, const QString& name)
    {
        T* w = in->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }

    // A paid ticket on the sale screen, as the payment leaves it.
    frmNumeroTelefono* PaidAndAsked(Carrier carrier)
    {
        QLineEdit* code = W<QLineEdit>(sale, "txtCodigo");
        QTest::keyClicks(code, carrier == Carrier::Telcel ? "7503" : "7504");
        QTest::keyClick(code, Qt::Key_Return);
        // The payment globals are set by hand, as the cash form would leave them, instead of
        // driving the payment screens. Change is 200 minus the total: 150 for the 50 Telcel
        // top-up, 100 for the 100 Movistar one.
        app.g.PaymentKind = "EFECTIVO";
        app.g.CashPaid = app.g.AccountTotal;
        app.g.AmountReceived = 200;
        app.g.ChangeDue = 200 - app.g.AccountTotal;
        // Opens the number form for the carrier directly. The result is whatever Find locates, so
        // callers still verify it.
        app.main->AbrirNumeroTelefono(carrier);
        return app.Find<frmNumeroTelefono>();
    }

    static QStringList Printed(const std::shared_ptr<RecordingPrintSurface>& doc) { return doc->Lines(); }

    // A fresh, empty sale screen replaced the paid one.
    void CheckFreshSale() const
    {
        frmVentas* now = app.Find<frmVentas>();
        QVERIFY(now);
        // A different frmVentas instance shows the paid screen was replaced, not merely cleared.
        QVERIFY(now != sale);
        QCOMPARE(app.main->Ventas(), now);
        // The new sale has no detail rows and its frame is enabled again, unlike the disabled paid
        // screen.
        QCOMPARE(now->lsGridDetalle()->RowCount(), 0);
        QVERIFY(now->Frame()->isEnabled());
        QVERIFY(app.g.CurrentTicketId > 0);
        // The number form must be closed by the time the new sale is up.
        QVERIFY(!app.Find<frmNumeroTelefono>());
    }
};

} // namespace

class TestTopUps : public QObject {
    Q_OBJECT
private slots:
    // A number finished by the previous test is still eating its tail of keys.
    void init() { QTRY_VERIFY_WITH_TIMEOUT(!TragaTeclas::Activo(), 5000); }
    void formAsTheCashierSeesIt_data();
    void formAsTheCashierSeesIt();
    void numberEntry_data();
    void numberEntry();
    void typingOnDoesNotReachTheNextSale();
    void pastedLongNumberThenShortened();
    void leavingWithoutNumber_data();
    void leavingWithoutNumber();
    void fromPaymentToTwoReceipts();
};

void TestTopUps::formAsTheCashierSeesIt_data()
{
    QTest::addColumn<Carrier>("carrier");
    QTest::addColumn<QString>("name");
    // Each carrier has its own form object name; the test checks that the right one opened.
    QTest::newRow("Telcel") << Carrier::Telcel << "frmNumeroTelcel";
    QTest::newRow("Movistar") << Carrier::Movistar << "frmNumeroMovi";
}

void TestTopUps::formAsTheCashierSeesIt()
{
    QFETCH(Carrier, carrier);
    QFETCH(QString, name);
    TopUp t;
    frmNumeroTelefono* form = t.PaidAndAsked(carrier);
    QVERIFY(form);
    QCOMPARE(form->objectName(), name);
    QLineEdit* phone = TopUp::W<QLineEdit>(form, "txtTelefono");
    QLabel* label = TopUp::W<QLabel>(form, "Label7");
    QVERIFY(TopUp::W<QFrame>(form, "Frame2")->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Teléfono"));
    QCOMPARE(label->font().pointSize(), 24);
    QCOMPARE(phone->font().pointSize(), 24);
    QCOMPARE(phone->toolTip(), QStringLiteral("Escribe el numero de celular"));
    // Focus arrives after the form is shown, so this polls instead of comparing once.
    QTRY_COMPARE(QApplication::focusWidget(), phone);
    // The window opens big enough to show the whole box (it is sized after the frame appears).
    QVERIFY(form->width() >= TopUp::W<QFrame>(form, "Frame2")->sizeHint().width());
    QVERIFY(form->height() >= TopUp::W<QFrame>(form, "Frame2")->sizeHint().height());
    // A visible region as large as the box means no part of the phone box is clipped or covered.
    QCOMPARE(phone->visibleRegion().boundingRect().size(), phone->size());
    // The paid sale waits behind, disabled, until the number is in.
    QVERIFY(!t.sale->Frame()->isEnabled());
    // Nothing prints yet; the receipts wait for the number.
    QVERIFY(t.app.printer.documents.empty());
}

// Non-digits are dropped from the box. Exactly ten digits print at once; fewer, or eleven pasted
// in one go, leave the digits in the box and print nothing.
void TestTopUps::numberEntry_data()
{
    QTest::addColumn<Carrier>("carrier");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("number"); // what the box and the receipts hold; "" prints nothing
    QTest::addColumn<QString>("left");   // the box when nothing printed
    QTest::newRow("9 digits wait") << Carrier::Telcel << "551234567" << false << ""
                                   << "551234567";
    QTest::newRow("10 digits, Telcel") << Carrier::Telcel << "5512345678" << false << "5512345678"
                                       << "";
    QTest::newRow("10 digits, Movistar") << Carrier::Movistar << "3312345678" << false << "3312345678"
                                         << "";
    QTest::newRow("blanks typed") << Carrier::Telcel << "55 1234 5678" << false << "5512345678"
                                  << "";
    QTest::newRow("dashes pasted") << Carrier::Telcel << "55-1234-5678" << true << "5512345678"
                                   << "";
    QTest::newRow("letters typed") << Carrier::Telcel << "tel55a1234b5678" << false << "5512345678"
                                   << "";
    QTest::newRow("ten characters, eight digits") << Carrier::Telcel << "55-1234-56" << false << ""
                                                  << "55123456";
    QTest::newRow("five emoji pasted") << Carrier::Telcel << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(5) << true
                                       << ""
                                       << "";
    QTest::newRow("eleven digits pasted") << Carrier::Movistar << "33123456789" << true << ""
                                          << "33123456789";
}

void TestTopUps::numberEntry()
{
    QFETCH(Carrier, carrier);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, number);
    TopUp t;
    frmNumeroTelefono* form = t.PaidAndAsked(carrier);
    QLineEdit* phone = TopUp::W<QLineEdit>(form, "txtTelefono");
    if (pasted)
        phone->insert(typed);
    else
        QTest::keyClicks(phone, typed);

    // An empty expected number means nothing printed and both windows are still the same ones.
    // QTEST compares the box with the row's left column.
    if (number.isEmpty()) {
        QVERIFY(t.app.printer.documents.empty());
        QTEST(phone->text(), "left");
        QCOMPARE(t.app.Find<frmNumeroTelefono>(), form);
        QCOMPARE(t.app.Find<frmVentas>(), t.sale);
        return;
    }
    // Two ended documents: the receipt is printed twice, and both copies must hold identical
    // lines.
    QCOMPARE(t.app.printer.EndedCount(), 2);
    const QStringList first = TopUp::Printed(t.app.printer.documents[0]);
    QCOMPARE(TopUp::Printed(t.app.printer.documents[1]), first);
    // The phone line must be a whole line boxed between two rules of 46 equals signs, with the
    // article line two above it. Requiring line > 0 keeps line - 1 in range. On failure the whole
    // receipt is shown.
    const int line = int(first.indexOf(kPhoneLine + number));
    QVERIFY2(line > 0, qPrintable(first.join('\n')));
    QCOMPARE(first.value(line - 1), QString(46, u'='));
    QCOMPARE(first.value(line + 1), QString(46, u'='));
    QVERIFY(first.value(line - 2).contains(carrier == Carrier::Telcel ? "RECARGA TELCEL 50" : "RECARGA MOVI 100"));
    t.CheckFreshSale();
}

// The cashier types on after the tenth digit (an eleventh, a scanner's Enter): none of it reaches
// the next sale's code box; once the typing has stopped the box works as ever.
void TestTopUps::typingOnDoesNotReachTheNextSale()
{
    TopUp t;
    frmNumeroTelefono* form = t.PaidAndAsked(Carrier::Telcel);
    QTest::keyClicks(TopUp::W<QLineEdit>(form, "txtTelefono"), "5512345678");
    QCOMPARE(t.app.printer.EndedCount(), 2);
    t.CheckFreshSale();
    QLineEdit* code = TopUp::W<QLineEdit>(t.app.Find<frmVentas>(), "txtCodigo");
    // A 9 and an Enter typed right after the number are swallowed: the new code box stays empty
    // and no message is raised.
    QTest::keyClicks(code, "9");
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(code->text(), QString());
    QVERIFY(t.app.dialogs.messages.isEmpty());

    // Once the swallower reports inactive, typed keys reach the code box again.
    QTRY_VERIFY_WITH_TIMEOUT(!TragaTeclas::Activo(), 5000);
    QTest::keyClicks(code, "7501");
    QCOMPARE(code->text(), QStringLiteral("7501"));
}

void TestTopUps::pastedLongNumberThenShortened()
{
    TopUp t;
    frmNumeroTelefono* form = t.PaidAndAsked(Carrier::Telcel);
    QLineEdit* phone = TopUp::W<QLineEdit>(form, "txtTelefono");
    phone->insert("55123456789"); // a paste: 11 characters at once
    QVERIFY(t.app.printer.documents.empty());
    QCOMPARE(t.app.Find<frmNumeroTelefono>(), form);
    // Backspace drops the eleventh digit. The ten that remain print at once, with the phone line
    // built from them.
    QTest::keyClick(phone, Qt::Key_Backspace);
    QCOMPARE(t.app.printer.EndedCount(), 2);
    QVERIFY(TopUp::Printed(t.app.printer.documents[0]).contains(kPhoneLine + "5512345678"));
    t.CheckFreshSale();
}

void TestTopUps::leavingWithoutNumber_data()
{
    QTest::addColumn<bool>("byEsc");
    // Both ways out of the form are checked: Esc in the box and closing the MDI subwindow.
    QTest::newRow("Esc") << true;
    QTest::newRow("window closed") << false;
}

void TestTopUps::leavingWithoutNumber()
{
    QFETCH(bool, byEsc);
    TopUp t;
    frmNumeroTelefono* form = t.PaidAndAsked(Carrier::Movistar);
    QLineEdit* phone = TopUp::W<QLineEdit>(form, "txtTelefono");
    // Three digits, then leaving. The partial number must not reach the receipt.
    QTest::keyClicks(phone, "331");
    if (byEsc)
        QTest::keyClick(phone, Qt::Key_Escape);
    else
        form->SubWindow()->close();

    // The sale is paid: one receipt, no phone line, and the next sale.
    QCOMPARE(int(t.app.printer.documents.size()), 1);
    QCOMPARE(t.app.printer.EndedCount(), 1);
    const QStringList printed = TopUp::Printed(t.app.printer.documents[0]);
    QVERIFY(!printed.join('\n').contains("Telefono"));
    QVERIFY(printed.join('\n').contains("RECARGA MOVI 100"));
    t.CheckFreshSale();
}

// A TELCEL article found by name, paid in cash: the form asks for the number, two receipts carry
// it, the ticket stays paid, and the next sale starts.
void TestTopUps::fromPaymentToTwoReceipts()
{
    TopUp t;
    QLineEdit* search = TopUp::W<QLineEdit>(t.sale, "txtBuscaArticulo");
    QTest::keyClicks(search, "TELCEL");
    QTRY_VERIFY(!t.sale->findChild<ListaBusqueda*>()->Buscando()); // the search runs in the background
    auto* found = TopUp::W<ListView>(t.sale, "lsGridArticulos");
    QCOMPARE(found->RowCount(), 1);
    // Down moves from the search box into the result list. Return there adds the article, which
    // sets the Telcel flag to 1.
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(found, Qt::Key_Return);
    QCOMPARE(t.app.g.SaleHasTelcel, 1);
    // Kept to check later that this ticket is marked paid and that the next sale has a higher id.
    const double ticket = t.app.g.CurrentTicketId;

    QTest::keyClick(TopUp::W<QLineEdit>(t.sale, "txtCodigo"), Qt::Key_Return); // Pagar
    // Calls the payment-kind form's handler directly; the cash payment form is expected next.
    t.app.Find<frmFormaDePago>()->Command1_Click();
    auto* cash = t.app.Find<frmPago>("frmPagoEfectivo");
    QVERIFY(cash);
    // 100 and Enter pay the 50 article, so the receipts must show 50 paid, 100 received and 50
    // change.
    QTest::keyClicks(TopUp::W<QLineEdit>(cash, "txtEfectivo"), "100\r");
    frmNumeroTelefono* form = t.app.Find<frmNumeroTelefono>("frmNumeroTelcel");
    QVERIFY(form);
    // The payment alone prints nothing and leaves the sale disabled until the number is typed.
    QVERIFY(t.app.printer.documents.empty());
    QVERIFY(!t.sale->Frame()->isEnabled());
    QLineEdit* phone = TopUp::W<QLineEdit>(form, "txtTelefono");
    QTRY_COMPARE(QApplication::focusWidget(), phone);

    QTest::keyClicks(phone, "5512345678");
    QCOMPARE(t.app.printer.EndedCount(), 2);
    for (const auto& doc : t.app.printer.documents) {
        const QStringList lines = doc->Lines();
        QVERIFY(lines.contains(kPhoneLine + "5512345678"));
        QVERIFY(lines.contains("           Pago en EFECTIVO $50"));
        QVERIFY(lines.contains("            Recibimos: $100"));
        QVERIFY(lines.contains("       Su CAMBIO $50"));
    }
    // The ticket's paid flag, read back as text, must be 1.
    QCOMPARE(t.app.Db().Execute("SELECT pagada FROM ticket WHERE id_ticket = ?", {ticket}).Fields(0).ToString(),
             QStringLiteral("1"));
    t.CheckFreshSale();
    QVERIFY(t.app.g.CurrentTicketId > ticket);
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestTopUps)
#include "tst_topups.moc"
