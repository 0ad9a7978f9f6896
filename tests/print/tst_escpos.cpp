// The ESC/POS back end of the print surface, read back by a printer's decoder: the receipt, its
// copy, a top-up receipt and the cash-up give the same lines, styles and QR text as the page path,
// on 80 and 58 mm paper, inside the paper, each job ending with one cut; Spanish letters go through
// the printer's code page.
#include "app/corte.h"
#include "base/SharedState.h"
#include "print/EscPos.h"
#include "print/EscPosPrintSurface.h"
#include "print/PrintMarkup.h"
#include "print/RecordingPrintSurface.h"
#include "sales/WifiQr.h"
#include "sales/receipt.h"
#include "support/EscPosFake.h"

#include <QtTest>
#include <functional>
#include <qrcodegen/qrcodegen.hpp>

namespace {

// One printed line of the page path: its words, the style it starts in, whether it is centred.
struct PageLine {
    // Words are split on blanks, so only the words are compared, not the spacing between them.
    QStringList words;
    QString style;
    bool centred = false;
};

// Maps a font size to the style names compared against a decoded run's Style(): 14 or more is
// "doble", above 10 is "grande", the rest is "normal". For example, size 12 in bold gives "grande
// negrita".
QString StyleOf(double size, bool bold)
{
    const QString s = size >= 14  ? QStringLiteral("doble")
                      : size > 10 ? QStringLiteral("grande")
                                  : QStringLiteral("normal");
    return bold ? s + QStringLiteral(" negrita") : s;
}

struct Page {
    QVector<PageLine> lines;
    QStringList qr;
    // Stays -1 until a picture carrying QR text is recorded; it then holds how many lines were
    // closed before that picture.
    int linesBeforeQr = -1;
};

Page PageOf(const RecordingPrintSurface& s)
{
    Page page;
    const QStringList texts = s.Lines();
    PageLine current;
    bool open = false;
    // Appends the line being built and starts an empty one.
    auto close = [&] {
        page.lines << current;
        current = {};
        open = false;
    };
    for (const auto& op : s.Ops()) {
        using K = RecordingPrintSurface::Op;
        if (op.kind == K::Text || op.kind == K::Line) {
            // The style comes from the first op that starts a line. If an op adds only blanks,
            // words stays empty and the next op sets the style again.
            if (current.words.isEmpty())
                current.style = StyleOf(op.fontSize, op.bold);
            current.words << op.text.split(u' ', Qt::SkipEmptyParts);
            open = true;
        }
        // Line and EmptyLine always close a line, so an empty line becomes an empty PageLine. End
        // closes only a line left open by Text ops, so a document ending in Line gains no extra
        // line.
        if (op.kind == K::Line || op.kind == K::EmptyLine || (op.kind == K::End && open))
            close();
        if (op.kind == K::Picture && !op.qrText.isEmpty()) {
            page.qr << op.qrText;
            page.linesBeforeQr = int(page.lines.size());
        }
    }
    // A recorded line counts as centred only if it is 71 wide and equals its own centred form. The
    // loop stops at the shorter of the two lists.
    for (int i = 0; i < page.lines.size() && i < texts.size(); ++i)
        page.lines[i].centred = texts[i].size() == 71 && texts[i] == CenterText(71, texts[i]);
    return page;
}

// Draws the same document on the page path's recording surface and on the ESC/POS surface, and
// checks the decoded printout against the page, line by line.
void SameAsPage(const std::function<void(PrintSurface&)>& draw, int paperMm)
{
    RecordingPrintSurface recording;
    draw(recording);
    const Page page = PageOf(recording);

    EscPosPapel papel;
    papel.anchoMm = paperMm;
    QByteArray job;
    int sent = 0;
    // The send callback keeps the last job and counts calls; exactly one call means the whole
    // document went out as one job.
    EscPosPrintSurface escpos(papel, [&](const QByteArray& b) {
        job = b;
        ++sent;
    });
    draw(escpos);
    QCOMPARE(sent, 1);
    // Decoding uses the paper's width in dots, which is also the bound every run is checked
    // against below.
    const EscPosPrinted printed = DecodeEscPos(job, papel.Puntos());

    const QVector<EscPosPrinted::Line> lines = printed.Lines();
    const QString all = printed.Picture().join(u'\n');
    // Setting this environment variable prints the decoded printout to help read a failing
    // comparison.
    if (qEnvironmentVariableIsSet("TENDARO_SHOW_ESCPOS"))
        qInfo().noquote() << all;
    QCOMPARE(lines.size(), page.lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        QVERIFY2(l.Words() == page.lines[i].words,
                 qPrintable(QStringLiteral("line %1: [%2] instead of [%3]\n%4")
                                .arg(i)
                                .arg(l.Words().join(u' '), page.lines[i].words.join(u' '), all)));
        // A line with no runs has no style or position to compare, so only its words are checked.
        if (l.runs.isEmpty())
            continue;
        QCOMPARE(l.runs.first().Style(), page.lines[i].style);
        QCOMPARE(l.centred, page.lines[i].centred);
        for (const auto& r : l.runs) {
            // Each run must start at or after the left edge and end within the paper's width, with
            // half a dot of tolerance.
            QVERIFY2(r.x >= 0 && r.End() <= papel.Puntos() + 0.5, qPrintable(l.Text()));
        }
    }
    QCOMPARE(printed.QrTexts(), page.qr);
    if (!page.qr.isEmpty()) {
        // The code comes where the page draws it: after the same lines.
        int before = 0;
        // Counts the decoded text events before the first QR event; the page's count of lines
        // before its code must match it.
        for (const auto& e : printed.events) {
            if (e.kind == EscPosPrinted::Event::Qr)
                break;
            before += e.kind == EscPosPrinted::Event::Text;
        }
        QCOMPARE(before, page.linesBeforeQr);
    }
    // Exactly one cut, as the very last event, and no drawer pulse: printing a document never
    // opens the drawer.
    QCOMPARE(printed.Count(EscPosPrinted::Event::Cut), 1);
    QCOMPARE(printed.events.last().kind, EscPosPrinted::Event::Cut);
    QCOMPARE(printed.Count(EscPosPrinted::Event::Drawer), 0);
}

AppGlobals Sale()
{
    // 1500 received minus a total of 1329.29 gives the change of 170.71. The names carry ñ and
    // accented letters, so they go through the code page.
    AppGlobals g;
    g.BranchName = QStringLiteral("Peñón");
    g.CurrentUserName = QStringLiteral("José Ñúñez");
    g.CurrentTicketId = 57;
    g.AccountTotal = 1329.29;
    g.PaymentKind = QStringLiteral("EFECTIVO");
    g.CashPaid = 1329.29;
    g.AmountReceived = 1500;
    g.ChangeDue = 170.71;
    return g;
}

QVector<LineaVenta> SaleLines()
{
    return {{0, 1, 1000, 1, QStringLiteral("Pantalla de 32 pulgadas Señorial")},
            {0, 2, 17.5, 1.235, QStringLiteral("Queso Oaxaca a granel")},
            {0, 3, 14, 22, QStringLiteral("Pingüino Marinela")},
            {0, 4, 1.5, 1, QStringLiteral("Chicle")}};
}

ReceiptData Receipt(const QString& mensaje = QString())
{
    // A fixed date and time keep the printed lines the same on every run.
    ReceiptData d = DatosTicketVenta(Sale(), SaleLines(), mensaje, QDateTime(QDate(2026, 12, 13), QTime(10, 5)));
    // The footer mixes the centring markup, a CR LF line break and the inverted marks ¡ and ¿.
    d.footer = QStringLiteral("<c>¡Gracias por su compra!</c>\r\n¿Factura? Pídala en caja: facturas@zupaco.mx");
    // The WiFi entry is what makes the receipt carry a QR code.
    d.wifi = WifiSucursal{QStringLiteral("Zupaco Señal"), QStringLiteral("clave$123"), 1};
    return d;
}

} // namespace

class TestEscPos : public QObject {
    Q_OBJECT
private slots:
    void spanishLettersThroughTheCodePage_data();
    void spanishLettersThroughTheCodePage();
    void sameLinesAsThePage_data();
    void sameLinesAsThePage();
    void qrAsPictureWhenTheSettingSaysSo();
    void lineWiderThanThePaperIsSetCloser();
};

void TestEscPos::spanishLettersThroughTheCodePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    // cp holds one byte per character of spanish, in the same order.
    const QString spanish = QStringLiteral("ñÑáéíóúÁÉÍÓÚüÜ¿¡$");
    const QByteArray cp = QByteArray::fromHex("a4a5a082a1a2a3b590d6e0e9819aa8ad24");
    QTest::newRow("PC858") << int(EscPos::CodePage::PC858) << spanish + QStringLiteral("€") << cp + "\xd5"
                           << spanish + QStringLiteral("€");
    // PC850 has no euro sign, so the euro is written as '?' and reads back as '?'.
    QTest::newRow("PC850: no euro sign") << int(EscPos::CodePage::PC850) << spanish + QStringLiteral("€") << cp + "?"
                                         << spanish + QStringLiteral("?");
    // Characters outside the table each become a single '?'. The emoji, which is two UTF-16 units,
    // also yields only one.
    QTest::newRow("outside the table") << int(EscPos::CodePage::PC858) << QStringLiteral("a→b😀c") << QByteArray("a?b?c")
                                       << QStringLiteral("a?b?c");
}

void TestEscPos::spanishLettersThroughTheCodePage()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    const auto p = EscPos::CodePage(page);
    QCOMPARE(EscPos::Encode(text, p), bytes);
    QString back;
    // The cast to unsigned char keeps bytes of 0x80 and above from being passed as negative
    // values.
    for (char c : bytes)
        back += EscPos::Decode(static_cast<unsigned char>(c), p);
    QCOMPARE(back, readBack);
    // The job tells the printer which table it is written in.
    EscPosPapel papel;
    papel.codePage = p;
    // An empty send callback is enough here, because only the bytes held before EndDoc are
    // inspected.
    EscPosPrintSurface s(papel, {});
    QVERIFY(s.Bytes().contains(EscPos::SelectCodePage(p)));
}

void TestEscPos::sameLinesAsThePage_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("document");
    // Two paper widths times five documents give ten rows.
    for (int paper : {80, 58})
        for (const char* doc : {"receipt", "copy", "top-up receipt", "cash-up", "shift listing"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 mm").arg(doc).arg(paper))) << paper << QString(doc);
}

void TestEscPos::sameLinesAsThePage()
{
    QFETCH(int, paper);
    QFETCH(QString, document);
    std::function<void(PrintSurface&)> draw;
    if (document == QLatin1String("receipt")) {
        draw = [](PrintSurface& s) { ImprimeTicket(s, Receipt()); };
    } else if (document == QLatin1String("top-up receipt")) {
        // Passing a message to Receipt is what turns the sale receipt into the top-up receipt.
        draw = [](PrintSurface& s) { ImprimeTicket(s, Receipt(QStringLiteral("5512345678"))); };
    } else if (document == QLatin1String("copy")) {
        draw = [](PrintSurface& s) {
            ReceiptData d = Receipt();
            d.copia = true;
            d.showsChange = false;
            ImprimeTicket(s, d);
        };
    } else {
        // The cash-up and the shift listing draw the same data; only the listado flag tells them
        // apart.
        const bool listado = document == QLatin1String("shift listing");
        draw = [listado](PrintSurface& s) {
            CorteDeCaja c;
            c.listado = listado;
            c.fechaPrincipal = QStringLiteral("domingo, 13 de diciembre de 2026");
            c.turno = 12;
            c.usuario = QStringLiteral("Begoña");
            c.inicio = QDateTime(QDate(2026, 12, 13), QTime(7, 0));
            c.fin = QDateTime(QDate(2026, 12, 13), QTime(15, 0));
            c.lista = ArmaListaTurno({{"13/12/2026", 7, "ARTICULOS", "ARTICULOS", 103, 0},
                                      {"13/12/2026", 7, "EFECTIVO", "PAGO EN EFECTIVO", 0, 103},
                                      {"13/12/2026", 8, "ARTICULOS", "ARTICULOS", 1250.5, 0},
                                      {"13/12/2026", 8, "TARJETA", "PAGO CON TARJETA", 0, 1288}});
            c.fechaHoy = QStringLiteral("13/12/2026");
            c.horaHoy = QStringLiteral("15:00:00");
            c.sucursal = QStringLiteral("Peñón");
            c.negocio = QStringLiteral("Zupaco");
            ImprimeCorte(s, c);
        };
    }
    SameAsPage(draw, paper);
}

void TestEscPos::qrAsPictureWhenTheSettingSaysSo()
{
    EscPosPapel papel;
    papel.qrComoImagen = true;
    QByteArray job;
    EscPosPrintSurface s(papel, [&](const QByteArray& b) { job = b; });
    ImprimeTicket(s, Receipt());
    const EscPosPrinted printed = DecodeEscPos(job);
    QVERIFY(printed.QrTexts().isEmpty());
    QCOMPARE(printed.Count(EscPosPrinted::Event::Picture), 1);
    // The picture is the code of the WiFi text, module for module.
    QImage image;
    for (const auto& e : printed.events)
        if (e.kind == EscPosPrinted::Event::Picture)
            image = e.image;
    const auto qr = qrcodegen::QrCode::encodeText(
        WifiJoinText(QStringLiteral("Zupaco Señal"), QStringLiteral("clave$123")).toUtf8().constData(),
        qrcodegen::QrCode::Ecc::LOW);
    const int modules = qr.getSize();
    // The expected width is 1200 × 203 / 1440 ≈ 169.2 dots, and 161.2 to 177.2 dots are accepted.
    const double dots = 1200 * 203.0 / 1440;
    QVERIFY(image.width() >= dots - 8 && image.width() <= dots + 8);
    // The module size is the image height divided by the module count. Each module is sampled at
    // its centre, where pixel index 1 must coincide exactly with a dark module.
    const double module = double(image.height()) / modules;
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            QCOMPARE(image.pixelIndex(int((x + 0.5) * module), int((y + 0.5) * module)) == 1, qr.getModule(x, y));
}

// A rule of 46 characters on 58 mm paper (42 characters of the printer's smallest font): set
// closer on one line instead of running onto a second.
void TestEscPos::lineWiderThanThePaperIsSetCloser()
{
    EscPosPapel papel;
    papel.anchoMm = 58;
    QByteArray job;
    EscPosPrintSurface s(papel, [&](const QByteArray& b) { job = b; });
    // In Characters mode, the 46 '=' make one line of text that is wider than the 42 characters
    // the line can hold.
    s.SetScaleMode(ScaleUnit::Characters);
    s.PrintLine(QString(46, u'='));
    s.EndDoc();
    const auto lines = DecodeEscPos(job, papel.Puntos()).Lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].Words(), QStringList{QString(46, u'=')});
    // The last run starts far enough left that 9 more dots still fit inside the paper, with half a
    // dot of tolerance.
    QVERIFY(lines[0].runs.last().x + 9 <= papel.Puntos() + 0.5);
}

QTEST_MAIN(TestEscPos)
#include "tst_escpos.moc"
