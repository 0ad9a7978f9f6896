// The ticket printer at a direct address, against a fake network printer on 127.0.0.1 and a device
// pipe: jobs go out in order off the screen's thread, the printer's state is asked first, a job
// that cannot print is told in Spanish and goes out on "Reimprimir" once the printer is back; a
// printer that takes the connection and never answers costs at most five seconds.
#include "print/EscPos.h"
#include "print/EscPosCustomerDisplay.h"
#include "print/EscPosTicketPrinter.h"
#include "print/PrintSurface.h"
#include "support/EscPosFake.h"
#include "support/TestPorts.h"

#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A short document with a title line, ended.
void PrintDocument(TicketPrinter& p, const QString& title)
{
    std::unique_ptr<PrintSurface> s = p.BeginDocument(title);
    s->SetScaleMode(ScaleUnit::Characters);
    s->PrintLine(title);
    s->EndDoc();
}

QStringList FirstWords(const EscPosPrinted& printed)
{
    QStringList out;
    for (const EscPosPrinted& job : printed.Jobs()) {
        const auto lines = job.Lines();
        out << (lines.isEmpty() ? QString() : lines.first().Words().join(u' '));
    }
    return out;
}

struct Setup {
    ScriptedDialogs dialogs;
    RecordingPrinter queues;
    EscPosTicketPrinter printer{queues, dialogs, EscPosPapel{}};
};

} // namespace

class TestEscPosPrinter : public QObject {
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void jobsInOrderEachCutOnce();
    void queueNamesStillPrintThroughTheQueue();
    void printerNotReady_data();
    void printerNotReady();
    void unpluggedThenBack();
    void silentPrinterCostsAtMostFiveSeconds();
    void drawerPulse();
    void deviceForm();
    void deviceFormRefusesAPlainFile();
    void customerDisplay();
};

void TestEscPosPrinter::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("direct"); // the address understood, "" for a queue name
    QTest::addColumn<bool>("bad");
    QTest::newRow("queue") << "EPSON_TM-T20"
                           << "" << false;
    QTest::newRow("network") << " socket://192.168.1.50:9100 "
                             << "socket://192.168.1.50:9100" << false;
    QTest::newRow("network, port by default") << "socket://impresora"
                                              << "socket://impresora:9100" << false;
    QTest::newRow("device") << "/dev/usb/lp0"
                            << "/dev/usb/lp0" << false;
    QTest::newRow("bad port") << "socket://10.0.0.5:99999"
                              << "" << true;
    QTest::newRow("no host") << "socket://:9100"
                             << "" << true;
    QTest::newRow("path climbing out") << "/dev/../etc/passwd"
                                       << "" << true;
}

void TestEscPosPrinter::addresses()
{
    QFETCH(QString, text);
    QFETCH(QString, direct);
    QFETCH(bool, bad);
    const std::optional<DireccionImpresora> a = InterpretaDireccion(text);
    QCOMPARE(a ? a->Texto() : QString(), direct);
    QCOMPARE(!FallaDireccion(text).isEmpty(), bad);
}

void TestEscPosPrinter::jobsInOrderEachCutOnce()
{
    FakeEscPosPrinter fake;
    Setup s;
    QVERIFY(s.printer.SelectPrinter(fake.Address()));
    QCOMPARE(s.printer.CurrentPrinter(), fake.Address());
    for (int i = 1; i <= 3; ++i)
        PrintDocument(s.printer, QStringLiteral("Ticket %1").arg(i));
    QTRY_COMPARE(fake.Printed().Count(EscPosPrinted::Event::Cut), 3);
    const EscPosPrinted printed = fake.Printed();
    QCOMPARE(FirstWords(printed), (QStringList{"Ticket 1", "Ticket 2", "Ticket 3"}));
    for (const EscPosPrinted& job : printed.Jobs()) {
        QCOMPARE(job.Count(EscPosPrinted::Event::Cut), 1);
        QCOMPARE(job.events.last().kind, EscPosPrinted::Event::Cut);
    }
    // The state was asked before each job: printer, offline cause, paper.
    QCOMPARE(printed.statusRequests, 9);
    QVERIFY(s.dialogs.messages.isEmpty());
}

void TestEscPosPrinter::queueNamesStillPrintThroughTheQueue()
{
    FakeEscPosPrinter fake;
    Setup s;
    QVERIFY(s.printer.SelectPrinter(fake.Address()));
    QVERIFY(s.printer.SelectPrinter(QStringLiteral("EPSON_TM-T20")));
    QCOMPARE(s.printer.CurrentPrinter(), QStringLiteral("EPSON_TM-T20"));
    QVERIFY(!s.printer.SelectPrinter(QStringLiteral("no instalada")));
    PrintDocument(s.printer, QStringLiteral("Ticket 1"));
    QCOMPARE(s.queues.EndedCount(), 1);
    QVERIFY(!s.printer.OpenCashDrawer());
    QTRY_VERIFY(s.printer.Libre());
    QCOMPARE(fake.Connections(), 0);
}

void TestEscPosPrinter::printerNotReady_data()
{
    QTest::addColumn<bool>("paperOut");
    QTest::addColumn<bool>("coverOpen");
    QTest::addColumn<QString>("says");
    QTest::newRow("paper out") << true << false << "La impresora de tickets no tiene papel.";
    QTest::newRow("cover open") << false << true << "La impresora de tickets tiene la tapa abierta.";
}

// Nothing prints while the printer is not ready; the message says why and what to do; once the
// state clears, "Reimprimir" prints what was kept, once.
void TestEscPosPrinter::printerNotReady()
{
    QFETCH(bool, paperOut);
    QFETCH(bool, coverOpen);
    QFETCH(QString, says);
    FakeEscPosPrinter fake;
    fake.SetPaperOut(paperOut);
    fake.SetCoverOpen(coverOpen);
    Setup s;
    QVERIFY(s.printer.SelectPrinter(fake.Address()));
    PrintDocument(s.printer, QStringLiteral("Ticket 57"));
    QTRY_COMPARE(s.dialogs.messages.size(), 1);
    const QString text = s.dialogs.messages[0].text;
    QVERIFY2(text.startsWith(says), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("No se imprimió: Ticket 57.")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("La venta ya quedó registrada.")));
    QVERIFY(text.contains(QStringLiteral("\"Reimprimir\"")));
    QCOMPARE(s.dialogs.messages[0].icon, MsgIcon::Exclamation);
    QCOMPARE(fake.Printed().Count(EscPosPrinted::Event::Cut), 0);
    QCOMPARE(s.printer.Pendientes(), 1);

    fake.SetPaperOut(false);
    fake.SetCoverOpen(false);
    QVERIFY(s.printer.ResendFailed());
    QTRY_COMPARE(FirstWords(fake.Printed()), QStringList{"Ticket 57"});
    QTRY_VERIFY(s.printer.Libre());
    QCOMPARE(s.dialogs.messages.size(), 1);
    QVERIFY(!s.printer.ResendFailed()); // printed: nothing left to send
}

void TestEscPosPrinter::unpluggedThenBack()
{
    FakeEscPosPrinter fake;
    Setup s;
    QVERIFY(s.printer.SelectPrinter(fake.Address()));
    fake.Unplug();
    QVERIFY(s.printer.OpenCashDrawer());
    PrintDocument(s.printer, QStringLiteral("Ticket 8"));
    // The pulse and the receipt behind it fail a moment apart: one message tells both.
    QTRY_COMPARE(s.dialogs.messages.size(), 1);
    const QString text = s.dialogs.messages[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("La impresora de tickets no está conectada o está apagada")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("No se imprimió: Ticket 8.")));
    QVERIFY(text.contains(QStringLiteral("No se abrió el cajón.")));

    fake.Plug();
    QVERIFY(s.printer.ResendFailed());
    QTRY_COMPARE(FirstWords(fake.Printed()), QStringList{"Ticket 8"});
    QTRY_VERIFY(s.printer.Libre());
    const EscPosPrinted printed = fake.Printed();
    // The drawer is not opened minutes later by a reprint.
    QCOMPARE(printed.Count(EscPosPrinted::Event::Drawer), 0);
}

// The screen's thread is never held: the job is handed over at once, and the message that the
// printer does not answer comes within five seconds.
void TestEscPosPrinter::silentPrinterCostsAtMostFiveSeconds()
{
    FakeEscPosPrinter fake;
    fake.SetMute(true);
    Setup s;
    QVERIFY(s.printer.SelectPrinter(fake.Address()));
    PrintDocument(s.printer, QStringLiteral("Ticket 9"));
    PrintDocument(s.printer, QStringLiteral("Ticket 10"));
    QVERIFY(s.dialogs.messages.isEmpty()); // handed over: nothing waited for the printer
    QTRY_VERIFY_WITH_TIMEOUT(!s.dialogs.messages.isEmpty(), 5000);
    QVERIFY2(s.dialogs.messages[0].text.startsWith(QStringLiteral("La impresora de tickets no responde")),
             qPrintable(s.dialogs.messages[0].text));
    // Both jobs in one message: the second did not wait five more seconds.
    QVERIFY(s.dialogs.messages[0].text.contains(QStringLiteral("No se imprimió: Ticket 9, Ticket 10.")));
    QTRY_VERIFY(s.printer.Libre());
    QCOMPARE(s.printer.Pendientes(), 2);
}

void TestEscPosPrinter::drawerPulse()
{
    FakeEscPosPrinter fake;
    fake.SetPaperOut(true); // the drawer opens even without paper
    Setup s;
    QVERIFY(s.printer.SelectPrinter(fake.Address()));
    QVERIFY(s.printer.OpenCashDrawer());
    QTRY_COMPARE(fake.Printed().Count(EscPosPrinted::Event::Drawer), 1);
    QTRY_VERIFY(s.printer.Libre());
    const EscPosPrinted printed = fake.Printed();
    QCOMPARE(printed.Count(EscPosPrinted::Event::Cut), 0);
    QVERIFY(s.dialogs.messages.isEmpty());
}

void TestEscPosPrinter::deviceForm()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lp0"));
    QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    // The printer's end of the pipe.
    QByteArray received;
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    Setup s;
    QVERIFY(s.printer.SelectPrinter(path));
    PrintDocument(s.printer, QStringLiteral("Ticket 3"));
    QVERIFY(s.printer.OpenCashDrawer());
    QTRY_VERIFY(s.printer.Libre());
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        received.append(buf, n);
    ::close(fd);
    const EscPosPrinted printed = DecodeEscPos(received);
    QCOMPARE(FirstWords(printed).first(), QStringLiteral("Ticket 3"));
    QCOMPARE(printed.Count(EscPosPrinted::Event::Cut), 1);
    QCOMPARE(printed.Count(EscPosPrinted::Event::Drawer), 1);
    QCOMPARE(printed.statusRequests, 0); // a pipe cannot answer; nothing waited for one
    QVERIFY(s.dialogs.messages.isEmpty());
}

// A stored address must never overwrite a file that is not a printer.
void TestEscPosPrinter::deviceFormRefusesAPlainFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notas.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("importante");
    f.close();
    Setup s;
    QVERIFY(s.printer.SelectPrinter(path));
    PrintDocument(s.printer, QStringLiteral("Ticket 4"));
    QTRY_COMPARE(s.dialogs.messages.size(), 1);
    QVERIFY2(s.dialogs.messages[0].text.contains(QStringLiteral("no es un dispositivo de impresora")),
             qPrintable(s.dialogs.messages[0].text));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("importante"));
}

void TestEscPosPrinter::customerDisplay()
{
    FakeEscPosPrinter fake;
    EscPosCustomerDisplay display(*InterpretaDireccion(fake.Address()), EscPos::CodePage::PC858);
    display.Muestra(QStringLiteral("Jalapeños La Costeña 220 g"), QStringLiteral("$ 23.50"));
    display.Muestra(QStringLiteral("TOTAL"), QStringLiteral("$ 1,329.29"));
    QTRY_COMPARE(DecodeDisplay(fake.Bytes()).size(), 2);
    const QVector<QStringList> shown = DecodeDisplay(fake.Bytes());
    QCOMPARE(shown[0], (QStringList{"Jalapeños La Costeña", "$ 23.50"}));
    QCOMPARE(shown[1], (QStringList{"TOTAL", "$ 1,329.29"}));
}

QTEST_MAIN(TestEscPosPrinter)
#include "tst_escposprinter.moc"
