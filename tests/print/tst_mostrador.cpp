// The counter's hardware as a manager and a cashier meet it, against the database and a fake
// network printer on 127.0.0.1: the printer screen takes a direct address.
#include "catalog/frmImpresoraTicket.h"
#include "print/EscPosTicketPrinter.h"
#include "support/EscPosFake.h"
#include "support/TestApp.h"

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

// A whole test program whose ticket printer may be addressed directly.
struct Counter {
    TestApp app;
    FakeEscPosPrinter fake;
    EscPosTicketPrinter printer{app.printer, app.dialogs, EscPosPapel{}};
    Counter() { app.g.printer = &printer; }
};

} // namespace

class TestMostrador : public QObject {
    Q_OBJECT
private slots:
    void printerScreenTakesADirectAddress();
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

QTEST_MAIN(TestMostrador)
#include "tst_mostrador.moc"
