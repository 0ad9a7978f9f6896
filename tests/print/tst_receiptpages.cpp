// One receipt printed by the real print code on the roll's 80 mm page, on an A4 page and through a
// real CUPS queue (a private scheduler with a cups-pdf queue, whose page is A4): the words are read
// back with their boxes (pdftotext -bbox) and must sit in the same places on all three, inside the
// roll's width, no two columns overlapping; the QR code must read back from each.
#include "print/PainterPrintSurface.h"
#include "print/QtTicketPrinter.h"
#include "sales/WifiQr.h"
#include "sales/receipt.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr double kMmToPt = 72 / 25.4;
const double kRollPt = PainterPrintSurface::kRollPrintableMm * kMmToPt;
// Words placed alike on two pages differ by less than this (points) across; a character is about
// 2.9. Down, the boxes come from the fonts' heights, which the queue's conversion changes a little:
// a fifth of the box (a line is 12 points).
constexpr double kSamePlace = 0.75;
constexpr double kSameRow = 0.2;

struct Word {
    QString text;
    QRectF box; // points, from the top left of the page
};

QString Tool(const char* name)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (path.isEmpty())
        qFatal("%s is not installed (poppler-utils / zbar-tools / cups-client)", name);
    return path;
}

QByteArray Run(const char* tool, const QStringList& args)
{
    QProcess p;
    p.start(Tool(tool), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed: %s", tool, p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}

// The words of the first page in reading order.
QVector<Word> Words(const QString& pdf)
{
    const QString xhtml =
        QString::fromUtf8(Run("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, QStringLiteral("-")}));
    static const QRegularExpression word(QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" )re"
                                                        R"re(xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QVector<Word> words;
    for (auto it = word.globalMatch(xhtml); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// The words grouped in printed lines, each line left to right.
QVector<QVector<Word>> Lines(const QVector<Word>& words)
{
    QVector<QVector<Word>> lines;
    for (const Word& w : words) {
        auto line = std::find_if(lines.begin(), lines.end(), [&](const QVector<Word>& l) {
            return qAbs(l.first().box.bottom() - w.box.bottom()) < 1.0;
        });
        if (line == lines.end())
            lines.append({w});
        else
            line->append(w);
    }
    for (auto& l : lines)
        std::sort(l.begin(), l.end(), [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a[0].box.top() < b[0].box.top(); });
    return lines;
}

QString Texts(const QVector<Word>& line)
{
    QStringList t;
    for (const Word& w : line)
        t << w.text;
    return t.join(u' ');
}

const QString kSsid = QStringLiteral("Zupaco Clientes");
const QString kPassword = QStringLiteral("cafe;con:leche");
const QString kLongFooter = QStringLiteral("Facturación en línea con su número de ticket dentro del mes de la "
                                           "compra en el portal de la tienda, sin costo alguno");
const QString kLongCentred = QStringLiteral("Promoción válida en todas nuestras sucursales hasta agotar existencias "
                                            "o hasta el fin del mes en curso");

ReceiptData Receipt()
{
    ReceiptData d;
    d.branchName = QStringLiteral("Centro");
    d.fecha = QStringLiteral("13/12/2026");
    d.hora = QStringLiteral("10:15");
    d.headCant = QStringLiteral("Cant");
    d.headArticulo = QStringLiteral("Articulo");
    d.headPrecio = QStringLiteral("Precio");
    d.headImporte = QStringLiteral("Importe");
    d.lines = {{QStringLiteral("Coca Cola 600 ml"), 18.5, 3, 55.5},
               {QStringLiteral("Galletas Emperador Chocolate 109 g"), 21.5, 2, 43},
               {QStringLiteral("CartonMarlboroRojoXXXL"), 1250, 1, 1250}};
    d.mensaje = QStringLiteral("5512345678");
    d.totalText = QStringLiteral("$ 1,348.50");
    d.totalEnLetra = QStringLiteral("(UN MIL TRESCIENTOS CUARENTA Y OCHO PESOS 50/100 M.N.)");
    d.paymentKind = QStringLiteral("EFECTIVO");
    d.cashPaid = 1348.5;
    d.amountReceived = 1500;
    d.changeDue = 151.5;
    d.userName = QStringLiteral("maria");
    d.footer = kLongFooter + QStringLiteral("\r\n<c>") + kLongCentred + QStringLiteral("</c>");
    d.wifi = WifiSucursal{kSsid, kPassword, 1};
    return d;
}

} // namespace

class TestReceiptPages : public QObject {
    Q_OBJECT
private slots:
    // The receipt on its own 80 mm page: the reference.
    void initTestCase();
    void sameLayoutAsOnTheRoll_data();
    void sameLayoutAsOnTheRoll();

private:
    QString PrintOnRoll();
    QString PrintOnA4();
    // The file the queue wrote, or empty with `error` set.
    QString PrintThroughCups(QString& error);
    // Checks one printed receipt and says what is wrong with it; its words, placed from the first
    // rule's top left, go to `placed`.
    QString CheckReceipt(const QString& pdf, QVector<Word>& placed);

    // A copy to look at by eye, when TENDARO_KEEP_PAGES names a folder.
    static void Keep(const QString& pdf, const QString& name);

    QTemporaryDir dir_;
    QVector<Word> roll_;
    QString cupsSkip_;
    QString cupsOutput_;
};

void TestReceiptPages::Keep(const QString& pdf, const QString& name)
{
    if (!qEnvironmentVariableIsSet("TENDARO_KEEP_PAGES"))
        return;
    const QDir keep(qEnvironmentVariable("TENDARO_KEEP_PAGES"));
    keep.mkpath(QStringLiteral("."));
    QFile::remove(keep.filePath(name + QStringLiteral(".pdf")));
    QFile::copy(pdf, keep.filePath(name + QStringLiteral(".pdf")));
}

void TestReceiptPages::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The private CUPS of the test run (tests/support/cups-fixture.sh), named before Qt first asks
    // for the queues.
    const QString cups = qEnvironmentVariable("TENDARO_CUPS_DIR");
    QFile unavailable(cups + QStringLiteral("/unavailable"));
    QFile server(cups + QStringLiteral("/server")), output(cups + QStringLiteral("/output"));
    if (cups.isEmpty()) {
        cupsSkip_ = QStringLiteral("TENDARO_CUPS_DIR is not set: run through ctest");
    } else if (unavailable.open(QIODevice::ReadOnly)) {
        cupsSkip_ = QString::fromUtf8(unavailable.readAll()).trimmed();
    } else {
        QVERIFY2(server.open(QIODevice::ReadOnly) && output.open(QIODevice::ReadOnly),
                 "the private CUPS did not start (cups_start)");
        qputenv("CUPS_SERVER", server.readAll().trimmed());
        cupsOutput_ = QString::fromUtf8(output.readAll()).trimmed();
    }

    const QString roll = PrintOnRoll();
    Keep(roll, QStringLiteral("80mm"));
    const QString wrong = CheckReceipt(roll, roll_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QString TestReceiptPages::PrintOnRoll()
{
    QtTicketPrinter printer(dir_.filePath(QStringLiteral("roll")));
    auto surface = printer.BeginDocument(QStringLiteral("Ticket 80 mm"));
    ImprimeTicket(*surface, Receipt());
    return printer.LastPdfFile();
}

QString TestReceiptPages::PrintOnA4()
{
    const QString file = dir_.filePath(QStringLiteral("a4.pdf"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(12, 10, 12, 10), QPageLayout::Millimeter);
    PainterPrintSurface surface(std::move(printer));
    ImprimeTicket(surface, Receipt());
    return file;
}

QString TestReceiptPages::PrintThroughCups(QString& error)
{
    const QString queue = QStringLiteral("tendaro-pdf");
    QtTicketPrinter printer;
    if (!printer.SelectPrinter(queue)) {
        error = QStringLiteral("queue %1 is not installed: %2").arg(queue, printer.InstalledPrinters().join(u' '));
        return QString();
    }
    // cups-pdf names its file after the job's title.
    const QString title = QStringLiteral("TendaroTicket%1x%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QDateTime::currentMSecsSinceEpoch());
    auto surface = printer.BeginDocument(title);
    ImprimeTicket(*surface, Receipt());

    auto pending = [&] { return !Run("lpstat", {"-o", queue}).trimmed().isEmpty(); };
    auto done = [&] { return QDir(cupsOutput_).entryList({title + QLatin1Char('*')}, QDir::Files).value(0); };
    if (!QTest::qWaitFor([&] { return !pending() && !done().isEmpty(); }, 90000)) {
        error = QStringLiteral("the CUPS job %1 did not come out in %2").arg(title, cupsOutput_);
        return QString();
    }
    const QString file = dir_.filePath(QStringLiteral("cups.pdf"));
    QFile::remove(file);
    if (!QFile::rename(QDir(cupsOutput_).filePath(done()), file)) {
        error = QStringLiteral("cannot move the CUPS output to ") + file;
        return QString();
    }
    return file;
}

QString TestReceiptPages::CheckReceipt(const QString& pdf, QVector<Word>& placed)
{
    const QVector<Word> words = Words(pdf);
    const QVector<QVector<Word>> lines = Lines(words);
    QStringList texts, dump;
    for (const auto& l : lines) {
        texts << Texts(l);
        dump << QStringLiteral("%1: %2").arg(l[0].box.left(), 5, 'f', 1).arg(Texts(l));
    }
    auto problem = [&](const QString& what) {
        return what + QStringLiteral("\n") + pdf + QStringLiteral("\n") + dump.join(u'\n');
    };

    const QString rule(46, u'=');
    const auto first = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == rule; });
    if (first == words.end())
        return problem(QStringLiteral("no rule of 46 \"=\""));
    const QPointF origin = first->box.topLeft();
    // The roll's pitch: 71 characters of the body font across its 72 mm, on every page.
    const double pitch = kRollPt / 71;
    if (qAbs(first->box.width() - 46 * pitch) > 1.0)
        return problem(QStringLiteral("the rule is %1 pt wide, not %2").arg(first->box.width()).arg(46 * pitch));

    for (const auto& line : lines) {
        for (int i = 0; i < line.size(); ++i) {
            // Nothing passes the roll's right edge, whatever the page.
            if (line[i].box.right() - origin.x() > kRollPt + 0.5)
                return problem(QStringLiteral("\"%1\" passes the roll's edge").arg(line[i].text));
            if (i > 0 && line[i - 1].box.right() > line[i].box.left() + 0.1)
                return problem(QStringLiteral("\"%1\" runs into \"%2\"").arg(line[i - 1].text, line[i].text));
        }
    }
    // Each column a word of its own: the headings, and an item whose price and amount are wide.
    for (const QString& expected :
         {QStringLiteral("Cant Articulo Precio Importe"), QStringLiteral("1 CartonMarlboroRojoXXX 1,250.00 1,250.00"),
          QStringLiteral("Total $ 1,348.50")})
        if (!texts.contains(expected))
            return problem(QStringLiteral("no line \"%1\"").arg(expected));

    // The long footer lines continue on the next lines: every word is there, nothing cut.
    const QString all = texts.join(u' ');
    for (const QString& footer : {kLongFooter, kLongCentred})
        if (!all.contains(footer))
            return problem(QStringLiteral("footer not printed whole: ") + footer);
    // The plain one keeps its left edge on the continued line.
    const auto footer = std::find_if(lines.begin(), lines.end(),
                                     [](const auto& l) { return l[0].text == QStringLiteral("Facturación"); });
    if (footer == lines.end() || footer + 1 == lines.end() ||
        qAbs((footer + 1)->first().box.left() - footer->first().box.left()) > 0.1)
        return problem(QStringLiteral("the long footer does not continue at its left edge"));

    // The WiFi code reads back.
    const QString png = pdf + QStringLiteral("-page");
    Run("pdftoppm", {"-r", "300", "-png", "-f", "1", "-singlefile", pdf, png});
    const QString decoded = QString::fromUtf8(Run("zbarimg", {"--raw", "-q", png + ".png"})).trimmed();
    if (decoded != WifiJoinText(kSsid, kPassword))
        return problem(QStringLiteral("the QR code reads \"%1\"").arg(decoded));

    placed.clear();
    for (const Word& w : words)
        placed.append({w.text, w.box.translated(-origin)});
    return QString();
}

void TestReceiptPages::sameLayoutAsOnTheRoll_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("A4 page") << QStringLiteral("A4");
    QTest::newRow("CUPS queue, A4") << QStringLiteral("CUPS");
}

void TestReceiptPages::sameLayoutAsOnTheRoll()
{
    QFETCH(QString, page);
    if (page == QLatin1String("CUPS") && !cupsSkip_.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no CUPS queue: ") + cupsSkip_));
    QString error;
    const QString pdf = page == QLatin1String("CUPS") ? PrintThroughCups(error) : PrintOnA4();
    QVERIFY2(!pdf.isEmpty(), qPrintable(error));
    Keep(pdf, page);
    QVector<Word> words;
    const QString wrong = CheckReceipt(pdf, words);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    QCOMPARE(words.size(), roll_.size());
    for (int i = 0; i < roll_.size(); ++i) {
        const Word& r = roll_[i];
        const Word& w = words[i];
        const QString what = QStringLiteral("\"%1\" at %2,%3 on the roll, \"%4\" at %5,%6 here")
                                 .arg(r.text)
                                 .arg(r.box.left())
                                 .arg(r.box.top())
                                 .arg(w.text)
                                 .arg(w.box.left())
                                 .arg(w.box.top());
        QVERIFY2(r.text == w.text, qPrintable(what));
        QVERIFY2(qAbs(r.box.left() - w.box.left()) < kSamePlace && qAbs(r.box.right() - w.box.right()) < kSamePlace &&
                     qAbs(r.box.center().y() - w.box.center().y()) < std::max(kSamePlace, kSameRow * r.box.height()),
                 qPrintable(what));
    }
}

QTEST_MAIN(TestReceiptPages)
#include "tst_receiptpages.moc"
