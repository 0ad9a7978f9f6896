/*
 * Tests for the print surface that draw through QtTicketPrinter or a PDF QPrinter and then read
 * the written PDF back with the external pdftotext and pdftoppm tools, checking text order, page
 * breaks, pixel positions, character pitch and line wrapping. Each test gets a surface from
 * BeginDocument or PdfPage, sets a scale unit and font, prints, and calls EndDoc before the file
 * is inspected. Positions are given in cells, points or twips, depending on the scale mode set
 * last. Printer selection and the PrintError messages for unwritable output are checked without
 * reading any file.
 */
#include "print/PainterPrintSurface.h"
#include "print/PrintMarkup.h"
#include "print/QtTicketPrinter.h"

#include <QImage>
#include <QPageSize>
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
    // QtTest calls each _data slot first and runs the matching test once per row it adds.
    void pitchFollowsTheRollNotThePage_data();
    void pitchFollowsTheRollNotThePage();
    void longTextWrapsAtTheEdge_data();
    void longTextWrapsAtTheEdge();
    void unitsAndPositions();
    void selectPrinterIsExact();
    void failuresRaisePrintError();
};

namespace {

// Returns the first failure as marker text instead of failing, so a missing tool shows up in the
// caller's QVERIFY2 message; with -layout, words printed on one row stay on one text line, and
// pages are separated by form feeds.
QString PdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A PDF page of the given size and margins (millimetres).
std::unique_ptr<PainterPrintSurface> PdfPage(const QString& file, QSizeF pageMm, double marginMm)
{
    // The surface takes ownership of the printer, and the page size and all four margins are set
    // in millimetres before it is built.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(pageMm, QPageSize::Millimeter));
    printer->setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
    return std::make_unique<PainterPrintSurface>(std::move(printer));
}

struct PdfLine {
    // In PDF points, as pdftotext's bbox output gives them.
    double left; // points from the page's left edge
    QString text;
};

// The lines of a PDF's first page as pdftotext -bbox places their words, top to bottom.
QVector<PdfLine> PdfLines(const QString& file)
{
    QProcess p;
    // Only page 1 is read ("-f 1 -l 1"), and the XHTML word boxes go to standard output ("-").
    p.start(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", file, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(file));
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    QVector<PdfLine> lines;
    // It starts far above any real word, so the first word always opens a line and lines.last() is
    // never called on an empty vector.
    double lastTop = -100;
    for (auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        const double top = m.captured(2).toDouble();
        // A word whose top is within one point of the previous word's top joins that line; e.g.
        // tops 10.2 then 10.5 give one line, and 22.0 starts a new one at its own xMin.
        if (qAbs(top - lastTop) > 1)
            lines.append({m.captured(1).toDouble(), m.captured(3)});
        else
            lines.last().text += u' ' + m.captured(3);
        lastTop = top;
    }
    return lines;
}

} // namespace

void TestPainterPrint::pdfShowsThePrintedLines()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The nested folder does not exist yet, so the test also checks that the printer creates it.
    const QString folder = dir.filePath(QStringLiteral("tickets/nuevos")); // created on demand
    QtTicketPrinter printer(folder);
    {
        auto surface = printer.BeginDocument(QStringLiteral("Ticket #15 Café"));
        surface->SetScaleMode(ScaleUnit::Characters);
        surface->SetFontName(QStringLiteral("FontA11"));
        surface->SetFontSize(7);
        PrintTicketLine(*surface, QStringLiteral("<c><b>ABARROTES ZUPACO</b></c>"));
        surface->PrintText(QStringLiteral("Refresco"));
        // Column 20 in character cells, on the same line as "Refresco", which PrintText left open.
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
    // The name is a timestamp followed by the document title, with '#', the blank and 'é' each
    // replaced by '_'.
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
    // Item and price must share one -layout line, with blanks between them.
    QVERIFY2(QRegularExpression(QStringLiteral("Refresco\\s+25\\.00")).match(item).hasMatch(), qPrintable(item));
    QVERIFY(!find(QStringLiteral("Total:")).isEmpty());
    QVERIFY(!find(QStringLiteral("$ 25.00")).isEmpty());
    QVERIFY(!find(QStringLiteral("Piña y jalapeño")).isEmpty());
    // Printed in order, one line each.
    QVERIFY(lines.indexOf(find(QStringLiteral("ABARROTES"))) < lines.indexOf(item));
    // The comparisons are strict, so each pair of texts must come out on different lines, in print
    // order.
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
    // pdftotext puts a form feed after each page, so two of them mean at least two pages.
    QVERIFY(text.count(QLatin1Char('\f')) >= 2); // more than one page
    // The first, middle and last lines are checked so that no line is lost at a page break.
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
        // The painter must finish recording before the picture is used, which is why it sits in
        // its own block.
        QPainter p(&picture);
        p.fillRect(QRect(0, 0, 21, 21), Qt::black);
    }
    auto surface = printer.BeginDocument(QStringLiteral("QR"));
    surface->SetScaleMode(ScaleUnit::Twips);
    surface->PaintPicture(picture, 1440, 720, 1440, 1440); // one inch square, an inch in and half down
    surface->EndDoc();

    QProcess p;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // At 72 dpi one pixel is one point, so 1440 twips are 72 px; -singlefile writes prefix.png
    // with no page number.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), printer.LastPdfFile(), prefix});
    QVERIFY(p.waitForFinished(30000));
    QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // Page margin 4 mm (about 11 px at 72 dpi) plus the position.
    const int margin = qRound(4 / 25.4 * 72);
    // The square's centre, 36 px in from its left and top edges, must be black; 10 px below it and
    // 10 px to its left must be near white.
    QCOMPARE(qGray(page.pixel(margin + 72 + 36, margin + 36 + 36)), 0);
    QVERIFY(qGray(page.pixel(margin + 72 + 36, margin + 36 + 72 + 10)) > 200);
    QVERIFY(qGray(page.pixel(margin + 72 - 10, margin + 36 + 36)) > 200);
}

void TestPainterPrint::pitchFollowsTheRollNotThePage_data()
{
    QTest::addColumn<QSizeF>("pageMm");
    QTest::addColumn<double>("marginMm");
    QTest::addColumn<double>("widthMm"); // the width the reports are laid out in
    // Printable width is page minus both margins: 80 - 2·4 = 72; A4 and the wide page are still
    // laid out 72 mm wide, and 58 - 2·2 = 54.
    QTest::newRow("80 mm roll") << QSizeF(80, 297) << 4.0 << 72.0;
    QTest::newRow("A4: the roll's width at the left") << QSizeF(210, 297) << 10.0 << 72.0;
    QTest::newRow("wide page without margins") << QSizeF(300, 200) << 0.0 << 72.0;
    QTest::newRow("58 mm roll: its own edge") << QSizeF(58, 200) << 2.0 << 54.0;
}

void TestPainterPrint::pitchFollowsTheRollNotThePage()
{
    QFETCH(QSizeF, pageMm);
    QFETCH(double, marginMm);
    QFETCH(double, widthMm);
    QTemporaryDir dir;
    auto surface = PdfPage(dir.filePath(QStringLiteral("p.pdf")), pageMm, marginMm);
    surface->SetScaleMode(ScaleUnit::Twips);
    // 30 twips is about half a millimetre.
    QVERIFY2(qAbs(surface->ScaleWidth() - widthMm / 25.4 * 1440) < 30,
             qPrintable(QString::number(surface->ScaleWidth())));

    // The receipt fonts: 71 characters of 8 points across the roll's 72 mm, in proportion for other
    // sizes, whatever the page; the character cells stay 1/12 inch.
    surface->SetScaleMode(ScaleUnit::Characters);
    const double cellMm = 25.4 / 12;
    for (const auto& [font, points] : {std::pair{"FontA11", 8.0}, std::pair{"FontA12", 17.0}, std::pair{"", 12.0}}) {
        surface->SetFontName(QString::fromLatin1(font));
        surface->SetFontSize(points);
        surface->SetCurrentX(2);
        surface->PrintText(QStringLiteral("0123456789"));
        // For FontA11 at 8 points: 10 · 72/71 mm ≈ 10.14 mm, divided by a 2.117 mm cell ≈ 4.79, so
        // X ends near 6.79; at 17 points the width scales by 17/8 to about 10.18 cells.
        const double expected = 2 + 10 * 72.0 / 71 * points / 8 / cellMm;
        QVERIFY2(qAbs(surface->CurrentX() - expected) < 0.01, qPrintable(QStringLiteral("%1 %2: %3 cells, not %4")
                                                                             .arg(font)
                                                                             .arg(points)
                                                                             .arg(surface->CurrentX())
                                                                             .arg(expected)));
        // NewLine returns X to 0 before the next font is tried.
        surface->NewLine();
    }
    surface->EndDoc();
}

void TestPainterPrint::longTextWrapsAtTheEdge_data()
{
    // On the 80 mm roll, 71 characters of the body font fill a line; a cell is 6 points, a
    // character 72 mm / 71 (about 2.87 points).
    QTest::addColumn<double>("column"); // where the text starts, in cells
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<double>>("columns"); // where each printed line starts, in cells

    QStringList words;
    for (int i = 1; i <= 10; ++i)
        words << QStringLiteral("palabra%1").arg(i % 10, 2, 10, QLatin1Char('0')).left(9);
    // Each word and its blank take 10 characters: seven and the start of the eighth fit.
    QTest::newRow("breaks at the last blank that fits")
        << 0.0 << words.join(u' ') << QStringList{words.mid(0, 7).join(u' '), words.mid(7).join(u' ')}
        << QList<double>{0, 0};
    // From cell 10 (60 points) about 50 characters fit: ten words of four and a blank.
    const QString fours = QStringLiteral("abcd efgh ijkl mnop qrst uvwx yzab cdef ghij klmn opqr stuv");
    // The first line holds ten four-letter words and nine blanks, 49 characters, and the blank at
    // index 49 is dropped at the break.
    QTest::newRow("continues where it started")
        << 10.0 << fours << QStringList{fours.left(49), fours.mid(50)} << QList<double>{10, 10};
    const QString digits = QStringLiteral("0123456789").repeated(10);
    // 100 digits with no blank: 71 on the first line and 29 on the second.
    QTest::newRow("a word longer than the line is cut at the edge")
        << 0.0 << digits << QStringList{digits.left(71), digits.mid(71)} << QList<double>{0, 0};
    QTest::newRow("blanks past the edge print no line of their own")
        << 0.0 << QStringLiteral("abc") + QString(90, u' ') << QStringList{QStringLiteral("abc")} << QList<double>{0};
    // Cell 40 is 240 points, past the 204-point edge of the 72 mm line, so the text starts again
    // at column 0.
    QTest::newRow("starting past the edge: on the next line at the margin")
        << 40.0 << QStringLiteral("abc") << QStringList{QStringLiteral("abc")} << QList<double>{0};
}

void TestPainterPrint::longTextWrapsAtTheEdge()
{
    QFETCH(double, column);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QList<double>, columns);
    QTemporaryDir dir;
    QtTicketPrinter printer(dir.path());
    auto surface = printer.BeginDocument(QStringLiteral("Ajuste"));
    surface->SetScaleMode(ScaleUnit::Characters);
    surface->PrintLine(QStringLiteral("|")); // marks the left margin
    const double top = surface->CurrentY();
    surface->SetCurrentX(column);
    surface->PrintLine(text);
    // Each printed line took one line down; the next text follows the last of them.
    QCOMPARE(surface->CurrentY() - top, double(lines.size() + (column * 6 > 204 ? 1 : 0)));
    surface->PrintLine(QStringLiteral("fin"));
    surface->EndDoc();

    // Each line as "cell: text", the cell counted from the margin to a tenth.
    const QVector<PdfLine> printed = PdfLines(printer.LastPdfFile());
    QVERIFY(!printed.isEmpty());
    QStringList seen;
    for (const PdfLine& l : printed)
        seen << QStringLiteral("%1: %2").arg((l.left - printed.first().left) / 6, 0, 'f', 1).arg(l.text);
    QStringList expected{QStringLiteral("0.0: |")};
    for (int i = 0; i < lines.size(); ++i)
        expected << QStringLiteral("%1: %2").arg(columns[i], 0, 'f', 1).arg(lines[i]);
    expected << QStringLiteral("0.0: fin");
    QCOMPARE(seen, expected);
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
    // Characters are counted as 12 per inch: 72 mm ≈ 34.0 cells.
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
    // NewLine resets X to the margin whatever the previous position was.
    QCOMPARE(surface->CurrentX(), 0.0);
    QVERIFY(surface->CurrentY() >= 1.0); // at least one character cell down
    surface->EndDoc();
}

void TestPainterPrint::selectPrinterIsExact()
{
    QtTicketPrinter printer;
    const QString before = printer.CurrentPrinter();
    // A refused name must leave the previous selection in place.
    QVERIFY(!printer.SelectPrinter(QStringLiteral("No Existe Esta Impresora")));
    QCOMPARE(printer.CurrentPrinter(), before);
    const QStringList installed = printer.InstalledPrinters();
    // The checks that need a real queue run only when one is installed.
    if (!installed.isEmpty()) {
        QVERIFY(printer.SelectPrinter(installed.last()));
        QCOMPARE(printer.CurrentPrinter(), installed.last());
        // A name that differs from the installed one is refused, and the selection stays as it
        // was.
        QVERIFY(!printer.SelectPrinter(installed.last().toUpper() + QStringLiteral("x")));
        QCOMPARE(printer.CurrentPrinter(), installed.last());
    }
}

void TestPainterPrint::failuresRaisePrintError()
{
    // A PDF that cannot be written.
    auto pdf = std::make_unique<QPrinter>();
    pdf->setOutputFormat(QPrinter::PdfFormat);
    // Under /proc no such folder can be created, so starting the PDF fails inside the surface's
    // constructor.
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
    // Runs only on machines with no queue, where a printer with no PDF folder has nowhere to
    // print.
    if (queue.InstalledPrinters().isEmpty()) {
        try {
            queue.BeginDocument(QStringLiteral("x"));
            QFAIL("no PrintError");
        } catch (const PrintError& e) {
            QCOMPARE(e.Message(), QStringLiteral("No hay impresora instalada."));
        }
    }
}

// The moc include below is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestPainterPrint)
#include "tst_painterprint.moc"
