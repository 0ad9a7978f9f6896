// The counter's hardware as a manager and a cashier meet it, against the database and a fake
// network printer on 127.0.0.1: the printer screen takes a direct address; a cash sale prints its
// receipt and opens the drawer once, a card sale does not open it; a printer without paper is told
// and "Reimprimir" prints the receipt once it has paper; a silent printer never holds the till; a
// supervisor opens the drawer, audited; the customer's display follows the sale.
#include "catalog/frmImpresoraTicket.h"
#include "kit/ListView.h"
#include "print/CustomerDisplay.h"
#include "print/EscPosTicketPrinter.h"
#include "sales/WifiQr.h"
#include "sales/frmAccessCambiaPrecio.h"
#include "sales/frmFormaDePago.h"
#include "sales/frmPago.h"
#include "sales/frmVentas.h"
#include "support/EscPosFake.h"
#include "support/TestApp.h"

#include <QPushButton>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

namespace {

template <class T> T* Ctl(QObject* f, const QString& name)
{
    T* w = f->findChild<T*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// The display's messages, in order.
class RecordingDisplay : public CustomerDisplay {
public:
    QVector<QStringList> shown;

protected:
    void Envia(const QString& l1, const QString& l2) override { shown.append({l1, l2}); }
};

// A whole test program whose ticket printer may be addressed directly.
struct Counter {
    TestApp app;
    FakeEscPosPrinter fake;
    EscPosTicketPrinter printer{app.printer, app.dialogs, EscPosPapel{}};
    RecordingDisplay display;
    Counter()
    {
        app.g.printer = &printer;
        app.g.display = &display;
    }
};

// A cashier at the sale screen, the ticket printer being the fake one.
struct Till : Counter {
    frmVentas* v = nullptr;

    explicit Till(const QString& level = QStringLiteral("CAJA"))
    {
        DbConnection& db = app.Db();
        db.Execute("INSERT INTO sucursales(id_sucursal, sucursal, wifi_ssid, wifi_password, imprimir_qr) "
                   "VALUES (1, 'Peñón', 'Zupaco Señal', 'clave$123', 1)");
        db.Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES (3, 'BOTANAS')");
        db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                   "preciovespertino, precionocturno, existencia, seccion) VALUES "
                   "(10, '7501', 'JALAPEÑOS LA COSTEÑA', 23.5, 23.5, 23.5, 23.5, 10, 3), "
                   "(40000, '7505', 'PINGÜINOS', 100, 100, 100, 100, 3, 3)");
        db.Execute("INSERT INTO turnos(id_turno, abierto, fechainicio) VALUES (7, 1, '2026-12-13 07:00:00')");
        app.g.BranchName = QStringLiteral("Peñón");
        app.LogInAs("cajero", level, 7);
        if (!printer.SelectPrinter(fake.Address()))
            qFatal("the fake printer's address was refused");
        app.main->AbrirVentas();
        v = app.Find<frmVentas>();
    }
    QLineEdit* Codigo() const { return Ctl<QLineEdit>(v, "txtCodigo"); }
    void Scan(const QString& code) const
    {
        QTest::keyClicks(Codigo(), code);
        QTest::keyClick(Codigo(), Qt::Key_Return);
    }
    // "Pagar", then cash or card with the amount handed over.
    void Pay(bool cash, const QString& handed)
    {
        QTest::keyClick(Codigo(), Qt::Key_Return);
        auto* choice = app.Find<frmFormaDePago>();
        if (!choice)
            qFatal("no payment choice");
        cash ? choice->Command1_Click() : choice->Command2_Click();
        FormBase* form =
            app.Find<frmPago>(cash ? QStringLiteral("frmPagoEfectivo") : QStringLiteral("frmPagoTarjetas"));
        auto* typed = Ctl<QLineEdit>(form, "txtEfectivo");
        QTest::keyClicks(typed, handed);
        QTest::keyClick(typed, Qt::Key_Return);
        v = app.Find<frmVentas>();
    }
    int Pulses() const { return fake.Printed().Count(EscPosPrinted::Event::Drawer); }
    int Cuts() const { return fake.Printed().Count(EscPosPrinted::Event::Cut); }
};

} // namespace

class TestMostrador : public QObject {
    Q_OBJECT
private slots:
    void printerScreenTakesADirectAddress();
    void cashSalePrintsAndOpensTheDrawerOnce();
    void cardSaleLeavesTheDrawerShut();
    void paperOutThenReprint();
    void silentPrinterNeverHoldsTheTill();
    void supervisorOpensTheDrawer();
};

void TestMostrador::printerScreenTakesADirectAddress()
{
    Counter c;
    c.app.g.TicketPrinterName = QStringLiteral("PDF");

    // A mistyped address: said so, nothing stored, the form stays open.
    auto* f = new frmImpresoraTicket(c.app.g);
    f->ShowForm();
    auto* address = Ctl<QLineEdit>(f, "txtDireccion");
    QVERIFY(Ctl<QLabel>(f, "lblPapel")->text().contains(QStringLiteral("papel de 80 mm, tabla de caracteres PC858")));
    QTest::keyClicks(address, QStringLiteral("socket://127.0.0.1:99999"));
    Ctl<QToolButton>(f, "Image2")->click();
    QCOMPARE(c.app.dialogs.Texts(),
             QStringList{"La dirección \"socket://127.0.0.1:99999\" no es válida: escriba socket://EQUIPO:PUERTO, por "
                         "ejemplo socket://192.168.1.50:9100."});
    QVERIFY(!f->IsClosed());
    const QString before = c.app.database.Scalar("SELECT impresoraticket FROM impresoraticket WHERE id_impresora = 1");
    QVERIFY(before != QStringLiteral("socket://127.0.0.1:99999"));

    // The fake printer's address, typed and saved with Enter: stored, read back and selected.
    c.app.dialogs.Clear();
    address->clear();
    QTest::keyClicks(address, c.fake.Address());
    QTest::keyClick(address, Qt::Key_Return);
    QCOMPARE(c.app.dialogs.Texts(), QStringList{"Impresora guardada"});
    QVERIFY(f->IsClosed());
    QCOMPARE(c.app.database.Scalar("SELECT CONCAT(impresoraticket, '|', impresora) FROM impresoraticket WHERE "
                                   "id_impresora = 1"),
             c.fake.Address() + QStringLiteral("|CUPON"));
    QCOMPARE(c.app.g.TicketPrinterName, c.fake.Address());
    QCOMPARE(c.printer.CurrentPrinter(), c.fake.Address());

    // Opened again it shows the address; a queue picked in the list replaces it.
    f = new frmImpresoraTicket(c.app.g);
    f->ShowForm();
    address = Ctl<QLineEdit>(f, "txtDireccion");
    QCOMPARE(address->text(), c.fake.Address());
    auto* list = Ctl<QListWidget>(f, "List1");
    list->setCurrentRow(1);
    QVERIFY(address->text().isEmpty());
    c.app.dialogs.Clear();
    Ctl<QToolButton>(f, "Image2")->click();
    QCOMPARE(c.app.database.Scalar("SELECT impresoraticket FROM impresoraticket WHERE id_impresora = 1"),
             QStringLiteral("EPSON_TM-T20"));
    QCOMPARE(c.printer.CurrentPrinter(), QStringLiteral("EPSON_TM-T20"));
}

void TestMostrador::cashSalePrintsAndOpensTheDrawerOnce()
{
    Till t;
    QCOMPARE(t.display.shown.value(0), (QStringList{"    ¡Bienvenido!    ", "    Zupaco Peñón    "}));
    t.Scan("7501");
    t.Scan("7501");
    QCOMPARE(t.display.shown.last(), (QStringList{"JALAPEÑOS LA COSTEÑA", "             $ 23.50"}));
    t.Pay(true, "50");
    QTRY_COMPARE(t.Cuts(), 1);
    QTRY_VERIFY(t.printer.Libre());
    const EscPosPrinted printed = t.fake.Printed();
    QCOMPARE(printed.Count(EscPosPrinted::Event::Drawer), 1);
    // The drawer opens first, while the receipt prints.
    QCOMPARE(printed.events.first().kind, EscPosPrinted::Event::Drawer);
    QCOMPARE(printed.QrTexts(), QStringList{WifiJoinText(QStringLiteral("Zupaco Señal"), QStringLiteral("clave$123"))});
    QStringList words;
    for (const auto& l : printed.Lines())
        words << l.Words().join(u' ');
    QVERIFY2(words.contains(QStringLiteral("Zupaco! - Peñón")), qPrintable(words.join(u'\n')));
    QVERIFY(words.contains(QStringLiteral("1 JALAPEÑOS LA COSTEÑA 23.50 23.50")));
    QVERIFY(words.contains(QStringLiteral("Total $ 47.00")));
    QVERIFY(words.contains(QStringLiteral("Su CAMBIO $3")));
    // The display: the total when "Pagar" is pressed, then the change; the next sale does not
    // greet over it at once.
    const int n = int(t.display.shown.size());
    QCOMPARE(t.display.shown.value(n - 2), (QStringList{"TOTAL", "             $ 47.00"}));
    QCOMPARE(t.display.shown.value(n - 1), (QStringList{"SU CAMBIO", "              $ 3.00"}));
    QVERIFY(t.v && t.v->lsGridDetalle()->RowCount() == 0);
    QCOMPARE(t.app.dialogs.Texts(), QStringList{"Se registro el pago"});
}

void TestMostrador::cardSaleLeavesTheDrawerShut()
{
    Till t;
    t.Scan("7505");
    t.Pay(false, "103");
    QTRY_COMPARE(t.Cuts(), 1);
    QTRY_VERIFY(t.printer.Libre());
    QCOMPARE(t.Pulses(), 0);
    // No change to read: the total, then the greeting of the next sale.
    const int n = int(t.display.shown.size());
    QCOMPARE(t.display.shown.value(n - 2), (QStringList{"TOTAL", "            $ 100.00"}));
    QCOMPARE(t.display.shown.value(n - 1), (QStringList{"    ¡Bienvenido!    ", "    Zupaco Peñón    "}));
}

// Out of paper mid-shift: the sale is stored and paid, the cashier is told, and "Reimprimir"
// prints the receipt (the original, not a copy) once there is paper again.
void TestMostrador::paperOutThenReprint()
{
    Till t;
    t.fake.SetPaperOut(true);
    t.Scan("7505");
    t.Pay(true, "100");
    QTRY_COMPARE(t.app.dialogs.messages.size(), 2);
    const QString text = t.app.dialogs.messages[1].text;
    QVERIFY2(text.startsWith(QStringLiteral("La impresora de tickets no tiene papel.")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("No se imprimió: Ticket 1.")));
    QVERIFY(text.contains(QStringLiteral("La venta ya quedó registrada.")));
    QCOMPARE(t.app.database.Scalar("SELECT pagada FROM ticket WHERE id_ticket = 1"), QStringLiteral("1"));
    QCOMPARE(t.Cuts(), 0);
    QCOMPARE(t.Pulses(), 1); // the drawer opened all the same: the cash is in

    // Still no paper: told again, nothing printed.
    Ctl<QPushButton>(t.v, "cmdReimprime")->click();
    QTRY_COMPARE(t.app.dialogs.messages.size(), 3);
    QCOMPARE(t.Cuts(), 0);

    t.fake.SetPaperOut(false);
    Ctl<QPushButton>(t.v, "cmdReimprime")->click();
    QTRY_COMPARE(t.Cuts(), 1);
    QTRY_VERIFY(t.printer.Libre());
    QStringList words;
    for (const auto& l : t.fake.Printed().Lines())
        words << l.Words().join(u' ');
    QVERIFY(words.contains(QStringLiteral("Ticket # 1")));
    QVERIFY(!words.contains(QStringLiteral("*** COPIA ***")));
    QCOMPARE(t.app.dialogs.messages.size(), 3);
    QCOMPARE(t.Pulses(), 1);
}

// A printer that takes the connection and never answers: the next sale is at hand at once, and the
// message comes within five seconds.
void TestMostrador::silentPrinterNeverHoldsTheTill()
{
    Till t;
    t.fake.SetMute(true);
    t.Scan("7505");
    frmVentas* paid = t.v;
    t.Pay(true, "100");
    QVERIFY(t.v && t.v != paid);
    QCOMPARE(t.v->findChild<QLabel*>("lblTicket")->text(), QStringLiteral("2"));
    QCOMPARE(t.app.dialogs.Texts(), QStringList{"Se registro el pago"});
    QTRY_VERIFY_WITH_TIMEOUT(t.app.dialogs.messages.size() == 2, 5000);
    QVERIFY(t.app.dialogs.messages[1].text.contains(QStringLiteral("no responde")));
    // The cashier goes on selling meanwhile and after.
    t.Scan("7501");
    QCOMPARE(t.v->lsGridDetalle()->RowCount(), 1);
}

void TestMostrador::supervisorOpensTheDrawer()
{
    Till t;
    t.app.AddUser("cajero2", "cajero123", "CAJA");
    t.app.AddUser("gerente", "gerente123", "ADMI");

    // A cashier's own password does not open it: refused and audited.
    Ctl<QPushButton>(t.v, "cmdAbreCajon")->click();
    auto* access = t.app.Find<frmAccessCambiaPrecio>();
    QVERIFY(access);
    QTest::keyClicks(Ctl<QLineEdit>(access, "txtUserName"), "cajero2");
    QTest::keyClicks(Ctl<QLineEdit>(access, "txtPassword"), "cajero123\r");
    QCOMPARE(t.app.dialogs.LastText(),
             QStringLiteral("Requiere de acceso de supervisor, este intento será guardado en la Bitacora."));
    QCOMPARE(t.app.database.Scalar("SELECT CONCAT(UserId, '|', movimiento) FROM bitacora"),
             QStringLiteral("cajero|El usuario intento Abrir el Cajon"));

    // A supervisor opens it: one pulse, audited with his name.
    auto* user = Ctl<QLineEdit>(access, "txtUserName");
    user->clear();
    QTest::keyClicks(user, "gerente");
    auto* pass = Ctl<QLineEdit>(access, "txtPassword");
    pass->clear();
    QTest::keyClicks(pass, "gerente123\r");
    QVERIFY(access->IsClosed());
    QTRY_COMPARE(t.Pulses(), 1);
    QCOMPARE(t.Cuts(), 0);
    QCOMPARE(t.app.database.Scalar("SELECT CONCAT(UserId, '|', movimiento) FROM bitacora ORDER BY id_bitacora DESC "
                                   "LIMIT 1"),
             QStringLiteral("cajero|Cajon abierto por el supervisor gerente"));
}

QTEST_MAIN(TestMostrador)
#include "tst_mostrador.moc"
