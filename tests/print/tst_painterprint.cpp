#include "print/PainterPrintSurface.h"
#include "print/PrintMarkup.h"
#include "print/QtTicketPrinter.h"

#include <QImage>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestPainterPrint : public QObject {
    Q_OBJECT
private slots:
    void pdfShowsThePrintedLines();
    void longDocumentContinuesOnNewPages();
    void pictureIsDrawnIntoItsRectangle();
    void unitsAndPositions();
    void selectPrinterIsExact();
    void failuresRaisePrintError();
};

namespace {

QString PdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

void TestPainterPrint::pdfShowsThePrintedLines()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("tickets/nuevos")); // created on demand
    QtTicketPrinter printer(folder);
    {
        auto surface = printer.BeginDocument(QStringLiteral("Ticket #15 Café"));
        surface->SetScaleMode(ScaleUnit::Characters);
        surface->SetFontName(QStringLiteral("FontA11"));
        surface->SetFontSize(7);
        PrintTicketLine(*surface, QStringLiteral("<c><b>ABARROTES ZUPACO</b></c>"));
        surface->PrintText(QStringLiteral("Refresco"));
        surface->SetCurrentX(20);
        surface->PrintLine(RightAlignText(8, QStringLiteral("25.00")));
        surface->NewLine();
        PrintTicketLine(*surface, QStringLiteral("Total: <b>$ 25.00</b>"));
        surface->PrintLine(QStringLiteral("Piña y jalapeño"));
        surface->EndDoc();
    }
    const QString file = printer.LastPdfFile();
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(QFileInfo(file).absolutePath(), QDir(folder).absolutePath());
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}-Ticket__15_Caf_\\.pdf$"))
                 .match(QFileInfo(file).fileName())
                 .hasMatch(),
             qPrintable(file));

    const QStringList lines = PdfText(file).split(QLatin1Char('\n'));
    auto find = [&](const QString& what) {
        for (const QString& l : lines)
            if (l.contains(what))
                return l;
        return QString();
    };
    QVERIFY2(!find(QStringLiteral("ABARROTES ZUPACO")).isEmpty(), qPrintable(lines.join('\n')));
    const QString item = find(QStringLiteral("Refresco"));
    QVERIFY2(QRegularExpression(QStringLiteral("Refresco\\s+25\\.00")).match(item).hasMatch(), qPrintable(item));
    QVERIFY(!find(QStringLiteral("Total:")).isEmpty());
    QVERIFY(!find(QStringLiteral("$ 25.00")).isEmpty());
    QVERIFY(!find(QStringLiteral("Piña y jalapeño")).isEmpty());
    // Printed in order, one line each.
    QVERIFY(lines.indexOf(find(QStringLiteral("ABARROTES"))) < lines.indexOf(item));
    QVERIFY(lines.indexOf(item) < lines.indexOf(find(QStringLiteral("Total:"))));
    QVERIFY(lines.indexOf(find(QStringLiteral("Total:"))) < lines.indexOf(find(QStringLiteral("$ 25.00"))));
}

void TestPainterPrint::longDocumentContinuesOnNewPages()
{
    QTemporaryDir dir;
    QtTicketPrinter printer(dir.path());
    auto surface = printer.BeginDocument(QStringLiteral("Existencias"));
    surface->SetScaleMode(ScaleUnit::Characters);
    for (int i = 1; i <= 150; ++i)
        surface->PrintLine(QStringLiteral("Articulo %1").arg(i, 3, 10, QLatin1Char('0')));
    surface->EndDoc();
    const QString text = PdfText(printer.LastPdfFile());
    QVERIFY(text.count(QLatin1Char('\f')) >= 2); // more than one page
    for (int i : {1, 75, 150})
        QVERIFY2(text.contains(QStringLiteral("Articulo %1").arg(i, 3, 10, QLatin1Char('0'))),
                 qPrintable(QString::number(i)));
}

void TestPainterPrint::pictureIsDrawnIntoItsRectangle()
{
    QTemporaryDir dir;
    QtTicketPrinter printer(dir.path());
    QPicture picture;
    {
        QPainter p(&picture);
        p.fillRect(QRect(0, 0, 21, 21), Qt::black);
    }
    auto surface = printer.BeginDocument(QStringLiteral("QR"));
    surface->SetScaleMode(ScaleUnit::Twips);
    surface->PaintPicture(picture, 1440, 720, 1440, 1440); // one inch square, an inch in and half down
    surface->EndDoc();

    QProcess p;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), printer.LastPdfFile(), prefix});
    QVERIFY(p.waitForFinished(30000));
    QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // Page margin 4 mm (about 11 px at 72 dpi) plus the position.
    const int margin = qRound(4 / 25.4 * 72);
    QCOMPARE(qGray(page.pixel(margin + 72 + 36, margin + 36 + 36)), 0);
    QVERIFY(qGray(page.pixel(margin + 72 + 36, margin + 36 + 72 + 10)) > 200);
    QVERIFY(qGray(page.pixel(margin + 72 - 10, margin + 36 + 36)) > 200);
}

void TestPainterPrint::unitsAndPositions()
{
    QTemporaryDir dir;
    QtTicketPrinter printer(dir.path());
    auto surface = printer.BeginDocument(QStringLiteral("Medidas"));
    // 72 mm printable.
    surface->SetScaleMode(ScaleUnit::Twips);
    // The page size is kept in whole points, so allow half a millimetre.
    QVERIFY(qAbs(surface->ScaleWidth() - 72 / 25.4 * 1440) < 30);
    surface->SetScaleMode(ScaleUnit::Points);
    QVERIFY(qAbs(surface->ScaleWidth() - 72 / 25.4 * 72) < 1);
    surface->SetScaleMode(ScaleUnit::Characters);
    QVERIFY(qAbs(surface->ScaleWidth() - 72 / 25.4 * 12) < 0.25);

    surface->SetFontName(QStringLiteral("FontA12"));
    surface->SetFontSize(10);
    QCOMPARE(surface->FontName(), QStringLiteral("FontA12"));
    QCOMPARE(surface->FontSize(), 10.0);
    surface->SetCurrentX(3);
    QVERIFY(qAbs(surface->CurrentX() - 3) < 1e-6);
    surface->PrintText(QStringLiteral("abcd"));
    const double afterText = surface->CurrentX();
    QVERIFY(afterText > 3 + 2); // four monospaced characters of 10 points: about 5 cells
    surface->NewLine();
    QCOMPARE(surface->CurrentX(), 0.0);
    QVERIFY(surface->CurrentY() >= 1.0); // at least one character cell down
    surface->EndDoc();
}

void TestPainterPrint::selectPrinterIsExact()
{
    QtTicketPrinter printer;
    const QString before = printer.CurrentPrinter();
    QVERIFY(!printer.SelectPrinter(QStringLiteral("No Existe Esta Impresora")));
    QCOMPARE(printer.CurrentPrinter(), before);
    const QStringList installed = printer.InstalledPrinters();
    if (!installed.isEmpty()) {
        QVERIFY(printer.SelectPrinter(installed.last()));
        QCOMPARE(printer.CurrentPrinter(), installed.last());
        QVERIFY(!printer.SelectPrinter(installed.last().toUpper() + QStringLiteral("x")));
        QCOMPARE(printer.CurrentPrinter(), installed.last());
    }
}

void TestPainterPrint::failuresRaisePrintError()
{
    // A PDF that cannot be written.
    auto pdf = std::make_unique<QPrinter>();
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setOutputFileName(QStringLiteral("/proc/no/such/dir/x.pdf"));
    try {
        PainterPrintSurface surface(std::move(pdf));
        QFAIL("no PrintError");
    } catch (const PrintError& e) {
        QVERIFY2(e.Message().startsWith(QStringLiteral("No se pudo iniciar la impresión")), qPrintable(e.Message()));
    }
    // A PDF folder that cannot be made.
    QtTicketPrinter bad(QStringLiteral("/proc/tendaro-no"));
    QVERIFY_THROWS_EXCEPTION(PrintError, bad.BeginDocument(QStringLiteral("x")));

    // No PDF folder and no queue installed.
    QtTicketPrinter queue;
    if (queue.InstalledPrinters().isEmpty()) {
        try {
            queue.BeginDocument(QStringLiteral("x"));
            QFAIL("no PrintError");
        } catch (const PrintError& e) {
            QCOMPARE(e.Message(), QStringLiteral("No hay impresora instalada."));
        }
    }
}

QTEST_MAIN(TestPainterPrint)
#include "tst_painterprint.moc"
