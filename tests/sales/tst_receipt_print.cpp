// The receipt as the shop gets it: the branch row from the database, the real print code into a
// PDF file, read back with pdftotext and the QR code decoded with zbarimg. Also the store and a
// printer that fails mid-receipt.
#include "base/Regional.h"
#include "base/SharedState.h"
#include "data/SucursalStore.h"
#include "print/QtTicketPrinter.h"
#include "sales/WifiQr.h"
#include "sales/receipt.h"
#include "support/TestDatabase.h"
#include "support/TestPorts.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the receipt takes of the first branch row.
std::optional<QString> LeeFooterSucursal(DbConnection& db)
{
    // Both readers take only PrimeraSucursal's row. No row gives nullopt, which keeps "no branch"
    // apart from an empty footer.
    const std::optional<Sucursal> s = SucursalStore::PrimeraSucursal(db);
    return s ? std::optional<QString>(s->footer) : std::nullopt;
}

std::optional<WifiSucursal> LeeWifiSucursal(DbConnection& db)
{
    const std::optional<Sucursal> s = SucursalStore::PrimeraSucursal(db);
    return s ? std::optional<WifiSucursal>(s->wifi) : std::nullopt;
}

QVector<LineaVenta> SaleLines()
{
    // 3 × 18.5 + 2 × 21.5 + 1250 = 1348.5, the AccountTotal below. 1500 received then gives 151.5
    // change.
    return {{0, 7, 18.5, 3, QStringLiteral("Coca Cola 600 ml")},
            {0, 7, 21.5, 2, QStringLiteral("Galletas Emperador Chocolate 109 g")},
            {0, 7, 1250, 1, QStringLiteral("Cartón Marlboro Rojo")}};
}

// g holds raw pointers to the other members, which are declared before it, so they are built first
// and outlive it.
struct Sale {
    TestDatabase db;
    ScriptedDialogs dialogs;
    FakeClock clock;
    RecordingPrinter recorder;
    AppGlobals g;

    Sale()
    {
        g.Db = &db.Db();
        g.dialogs = &dialogs;
        g.clock = &clock;
        g.printer = &recorder;
        g.BranchName = QStringLiteral("Centro");
        g.CurrentUserName = QStringLiteral("maria");
        g.CurrentTicketId = 42;
        g.AccountTotal = 1348.5;
        g.PaymentKind = QStringLiteral("EFECTIVO");
        g.CashPaid = 1348.5;
        g.AmountReceived = 1500;
        g.ChangeDue = 151.5;
    }

    // Inserts one sucursales row. A null QVariant footer is stored as SQL NULL, which the store
    // reads back as an empty string.
    void Branch(int id, const QVariant& footer, const QString& ssid, const QString& password, int imprimirQr)
    {
        db.Db().Execute(QStringLiteral("INSERT INTO sucursales (id_sucursal, sucursal, footer_dinamico, wifi_ssid, "
                                       "wifi_password, imprimir_qr) VALUES (?, ?, ?, ?, ?, ?)"),
                        {id, QStringLiteral("Centro"),
                         footer.isNull() ? SqlValue(nullptr) : SqlValue(footer.toString()), ssid, password,
                         imprimirQr});
    }
};

// A missing tool aborts the whole run with qFatal rather than skipping the test.
QString Tool(const char* name)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (path.isEmpty())
        qFatal("%s is not installed (poppler-utils / zbar-tools): the receipt cannot be checked", name);
    return path;
}

// Runs a tool and returns its standard output; a failing tool fails the test.
QByteArray Run(const char* tool, const QStringList& args)
{
    QProcess p;
    p.start(Tool(tool), args);
    // The tool gets up to 60 s. A timeout, crash or non-zero exit aborts with the tool's standard
    // error.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed: %s", tool, p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}

} // namespace

class TestReceiptPrint : public QObject {
    Q_OBJECT
private slots:
    // A till whose machine has no region.
    void initTestCase() { QLocale::setDefault(Regional::LocaleRegional(QLocale::c())); }
    void storeReadsFirstBranchRow();
    void storeWithoutBranchRow();
    void footerAndWifiFromTheBranch();
    void printerFailureIsReported_data();
    void printerFailureIsReported();
    void printedToPdfReadsBack();
};

void TestReceiptPrint::storeReadsFirstBranchRow()
{
    Sale s;
    // Row 7 is inserted before row 3, yet the store's first row is 3.
    s.Branch(7, QVariant(), QStringLiteral("Otra"), QStringLiteral("x"), 0);
    s.Branch(3, QStringLiteral("Pie\r\nde ticket"), QStringLiteral("Zupaco"), QString(), 1);
    QCOMPARE(LeeFooterSucursal(s.db.Db()), std::optional<QString>(QStringLiteral("Pie\r\nde ticket")));
    const auto wifi = LeeWifiSucursal(s.db.Db());
    QVERIFY(wifi);
    QCOMPARE(wifi->ssid, QStringLiteral("Zupaco"));
    QCOMPARE(wifi->password, QString());
    QCOMPARE(wifi->imprimirQr, 1);

    // With row 3 gone, row 7 with its NULL footer becomes the first row.
    s.db.Db().Execute(QStringLiteral("DELETE FROM sucursales WHERE id_sucursal = 3"));
    QCOMPARE(LeeFooterSucursal(s.db.Db()), std::optional<QString>(QString())); // null reads as ""
}

void TestReceiptPrint::storeWithoutBranchRow()
{
    Sale s;
    QCOMPARE(LeeFooterSucursal(s.db.Db()), std::optional<QString>());
    QVERIFY(!LeeWifiSucursal(s.db.Db()));
    // Without a branch row the receipt still prints, without footer and WiFi block.
    const QVector<LineaVenta> sale = SaleLines();
    // ImprimirTicketVenta reads the branch itself. With none, it must still end exactly one
    // document and show no message.
    ImprimirTicketVenta(s.g, sale, QString());
    QCOMPARE(s.recorder.EndedCount(), 1);
    QVERIFY(s.recorder.Last().Lines().join('\n').contains(QLatin1String("Agradecemos su preferencia.")));
    QVERIFY(!s.recorder.Last().Lines().join('\n').contains(QLatin1String("WiFi")));
    QVERIFY(s.dialogs.messages.isEmpty());
}

void TestReceiptPrint::footerAndWifiFromTheBranch()
{
    Sale s;
    s.Branch(1, QStringLiteral("<c>Gracias por su compra</c>\r\n\r\n<c>Vuelva pronto</c>"), QStringLiteral("Tienda;2"),
             QStringLiteral("clave"), 1);
    const QVector<LineaVenta> sale = SaleLines();
    ImprimirTicketVenta(s.g, sale, QStringLiteral("5512345678"));
    QCOMPARE(s.recorder.EndedCount(), 1);
    // The print job is titled "Ticket " plus the current ticket id.
    QCOMPARE(s.recorder.titles, QStringList{QStringLiteral("Ticket 42")});
    const QStringList lines = s.recorder.Last().Lines();
    QVERIFY(lines.contains(QStringLiteral(" Telefono:    5512345678")));
    const QStringList trimmed = [&] {
        QStringList t;
        for (const QString& l : lines)
            t << l.trimmed();
        return t;
    }();
    const int footer = int(trimmed.indexOf(QStringLiteral("Gracias por su compra")));
    QVERIFY(footer > 0);
    QCOMPARE(trimmed.value(footer + 1), QStringLiteral("Vuelva pronto"));
    // footer + 2 is the rule that opens the WiFi block. The blank line inside the stored footer
    // was dropped, so the second footer line follows directly.
    QCOMPARE(trimmed.value(footer + 3), QStringLiteral("WiFi Gratis para Clientes"));
    QVERIFY(trimmed.contains(QStringLiteral("Red: Tienda;2")));
    // The date and time come from the clock, in the regional formats (Mexico's on a machine
    // without a region).
    QVERIFY(trimmed.contains(QStringLiteral("13/12/26 = 10:00")));
}

void TestReceiptPrint::printerFailureIsReported_data()
{
    QTest::addColumn<int>("failAfter");
    QTest::addColumn<bool>("failToStart");
    // failAfter −1 with failToStart fails at start. Other values fail after that many ops, and −2
    // means the index of the Picture op, found by a first clean print.
    QTest::newRow("cannot start") << -1 << true;
    QTest::newRow("fails on the first line") << 0 << false;
    QTest::newRow("fails mid-receipt") << 40 << false;
    QTest::newRow("fails drawing the QR code") << -2 << false; // found below
}

void TestReceiptPrint::printerFailureIsReported()
{
    QFETCH(int, failAfter);
    QFETCH(bool, failToStart);
    Sale s;
    s.Branch(1, QStringLiteral("<c>Gracias</c>"), QStringLiteral("Zupaco"), QStringLiteral("clave"), 1);
    // A paid ticket and its payment detail are stored first, so the test can check that a failed
    // print leaves them untouched.
    s.db.Db().Execute(QStringLiteral("INSERT INTO ticket (id_ticket, fechaAfecta, id_turno, id_usuario, pagada) "
                                     "VALUES (42, '2026-12-13', 1, 'maria', 1)"));
    s.db.Db().Execute(QStringLiteral("INSERT INTO ticket_detalle (id_ticket, cuenta, concepto, abono) VALUES "
                                     "(42, 'EFECTIVO', 'PAGO EN EFECTIVO', 1348.5)"));
    const QVector<LineaVenta> sale = SaleLines();
    // The first print runs clean only to find the Picture op's position. Clearing documents
    // afterwards makes EndedCount count only the failing run.
    if (failAfter == -2) {
        ImprimirTicketVenta(s.g, sale, QString());
        const auto& ops = s.recorder.Last().Ops();
        failAfter = int(std::find_if(ops.begin(), ops.end(),
                                     [](const auto& op) { return op.kind == RecordingPrintSurface::Op::Picture; }) -
                        ops.begin());
        QVERIFY(failAfter < ops.size());
        s.recorder.documents.clear();
    }
    s.recorder.failAfter = failAfter;
    s.recorder.failToStart = failToStart;
    ImprimirTicketVenta(s.g, sale, QString());

    // A failed print ends no document and shows one error box with an OK button. Its text says
    // printing failed and that the sale was recorded.
    QCOMPARE(s.recorder.EndedCount(), 0);
    QCOMPARE(s.dialogs.messages.size(), 1);
    const auto& shown = s.dialogs.messages.first();
    QVERIFY2(shown.text.startsWith(QStringLiteral("No se pudo imprimir el ticket: ")), qPrintable(shown.text));
    QVERIFY(shown.text.contains(QStringLiteral("La venta quedó registrada.")));
    QCOMPARE(shown.icon, MsgIcon::Error);
    QCOMPARE(shown.buttons, MsgButtons::Ok);
    // The paid sale stays as it was stored.
    QCOMPARE(s.db.Scalar(QStringLiteral("SELECT pagada FROM ticket WHERE id_ticket = 42")), QStringLiteral("1"));
    QCOMPARE(s.db.Count(QStringLiteral("ticket_detalle"), QStringLiteral("id_ticket = 42")), 1);
}

void TestReceiptPrint::printedToPdfReadsBack()
{
    Sale s;
    const QString ssid = QStringLiteral("Zupaco;Clientes");
    const QString password = QStringLiteral("pa:ss\\w,rd\"1");
    s.Branch(1, QStringLiteral("<c>Gracias por su compra</c>\r\n<c>Facturación: facturas@zupaco.mx</c>"), ssid,
             password, 1);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The printer writes its PDF into the temporary directory, which is removed when dir goes out
    // of scope.
    QtTicketPrinter pdf(dir.path());
    s.g.printer = &pdf;
    const QVector<LineaVenta> sale = SaleLines();
    ImprimirTicketVenta(s.g, sale, QStringLiteral("5512345678"));
    QVERIFY2(s.dialogs.messages.isEmpty(), qPrintable(s.dialogs.LastText()));
    const QString file = pdf.LastPdfFile();
    QVERIFY(QFileInfo::exists(file));
    // A copy to look at by eye.
    if (qEnvironmentVariableIsSet("TENDARO_KEEP_RECEIPT")) {
        // The variable's value is a path prefix with ".pdf" appended. Any old copy is removed
        // first because QFile::copy does not overwrite an existing file.
        QFile::remove(qEnvironmentVariable("TENDARO_KEEP_RECEIPT") + ".pdf");
        QFile::copy(file, qEnvironmentVariable("TENDARO_KEEP_RECEIPT") + ".pdf");
    }

    // -layout keeps each receipt line on one text line, and simplified() collapses runs of blanks
    // so columns compare as single-spaced words.
    const QString text = QString::fromUtf8(Run("pdftotext", {QStringLiteral("-layout"), file, QStringLiteral("-")}));
    QStringList lines;
    for (const QString& l : text.split(u'\n'))
        lines << l.simplified();
    for (const char* expected :
         {"Zupaco! - Centro", "Tienda de Conveniencia", "Ticket # 42", "Cant Articulo Precio Importe",
          "3 Coca Cola 600 ml 18.50 55.50", "2 Galletas Emperador Ch 21.50 43.00",
          "1 Cartón Marlboro Rojo 1,250.00 1,250.00", "Telefono: 5512345678", "Total $ 1,348.50",
          "Pago en EFECTIVO $1348.5", "Recibimos: $1500", "Su CAMBIO $151.5", "Le atendió maria",
          "Agradecemos su preferencia.", "Gracias por su compra", "Facturación: facturas@zupaco.mx",
          "WiFi Gratis para Clientes", "Red: Zupaco;Clientes", "Escanea con tu celular para conectarte."})
        QVERIFY2(lines.contains(QString::fromUtf8(expected)), qPrintable(expected + ("\n---\n" + text)));

    const QString png = dir.filePath(QStringLiteral("page"));
    // Page 1 is rendered at 300 dpi, and -singlefile writes it to the prefix plus ".png".
    Run("pdftoppm", {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-f"),
                     QStringLiteral("1"), QStringLiteral("-singlefile"), file, png});
    const QByteArray decoded = Run("zbarimg", {QStringLiteral("--raw"), QStringLiteral("-q"), png + ".png"});
    // zbarimg's raw output ends in a newline, hence trimmed(). The decoded text must equal the
    // join text exactly, so every escape survives printing.
    QCOMPARE(QString::fromUtf8(decoded).trimmed(), WifiJoinText(ssid, password));
    // Between them, the name and password hold all five escaped characters: semicolon, colon,
    // backslash, comma and double quote.
    QCOMPARE(WifiJoinText(ssid, password),
             QStringLiteral("WIFI:T:WPA2;S:Zupaco\\;Clientes;P:pa\\:ss\\\\w\\,rd\\\"1;;"));
}

QTEST_MAIN(TestReceiptPrint)
#include "tst_receipt_print.moc"
