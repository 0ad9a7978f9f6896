// The customer receipt's layout on a recording surface: no window, no database.
#include "base/Numbers.h"
#include "base/Regional.h"
#include "base/SharedState.h"
#include "print/RecordingPrintSurface.h"
#include "sales/VentasStore.h"
#include "sales/WifiQr.h"
#include "sales/receipt.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <qrcodegen/qrcodegen.hpp>

struct Item {
    QString name, price, qty, amount;
};
Q_DECLARE_METATYPE(Item)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<WifiSucursal>)

namespace {

// kRule is the 46 '=' characters printed above and below the ticket lines, and it is matched as a
// whole paper line.
const QString kRule = QString(46, u'=');

// The sale's lines. An item's amount is what its price times its quantity comes to.
QVector<LineaVenta> SaleLines(const QVector<Item>& items)
{
    // Each LineaVenta gets 0, a rising id from 1, price, quantity and name. The amount is not
    // stored; instead the run aborts if price × quantity, formatted as money, differs from it. For
    // example, 17.5 × 1.235 = 21.6125 formats as 21.61.
    QVector<LineaVenta> lines;
    int id = 1;
    for (const Item& it : items) {
        lines.append({0, id++, it.price.toDouble(), it.qty.toDouble(), it.name});
        if (FormatMoney(lines.last().precio * lines.last().cantidad) != FormatMoney(it.amount.toDouble()))
            qFatal("item %s: amount %s is not price x quantity", qPrintable(it.name), qPrintable(it.amount));
    }
    return lines;
}

// A paid cash sale of 250.50 with 300 handed over and 49.50 change. Most receipt expectations
// below are built on these figures.
AppGlobals CashSale()
{
    AppGlobals g;
    g.BranchName = QStringLiteral("Centro");
    g.CurrentUserName = QStringLiteral("maria");
    g.CurrentTicketId = 57;
    g.AccountTotal = 250.5;
    g.PaymentKind = QStringLiteral("EFECTIVO");
    g.CashPaid = 250.5;
    g.AmountReceived = 300;
    g.ChangeDue = 49.5;
    return g;
}

// kNow fixes the print time so the date and time lines come out the same on every run.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 5, 0));

ReceiptData Data(const AppGlobals& g, const QVector<Item>& items, const QString& mensaje = QString())
{
    // The optional mensaje is passed through, and when non-empty it prints as the phone line (see
    // phoneLine).
    return DatosTicketVenta(g, SaleLines(items), mensaje, kNow);
}

// The printed lines as paper shows them: texts placed at their character column, blanks
// leaving what is under them (a right-aligned field may start inside the field before it).
QStringList PaperLines(const RecordingPrintSurface& s)
{
    QStringList lines;
    QString current;
    bool open = false;
    // place writes text from its rounded column, first padding the line with blanks. Blanks in the
    // text overwrite nothing. For example, "       18.50" at column 21 puts its digits at 28–32
    // and "       55.50" at 26 puts its digits at 33–37, so the paper reads "18.5055.50".
    auto place = [&](double column, const QString& text) {
        const int at = int(std::lround(column));
        if (current.size() < at + text.size())
            current += QString(at + text.size() - current.size(), u' ');
        for (int i = 0; i < text.size(); ++i)
            if (text[i] != u' ')
                current[at + i] = text[i];
    };
    for (const auto& op : s.Ops()) {
        using K = RecordingPrintSurface::Op;
        // A Text op adds to the open line, and a Line op adds its text and then closes the line.
        if (op.kind == K::Text || op.kind == K::Line) {
            place(op.x, op.text);
            open = true;
        }
        // EmptyLine closes the current line even when nothing was placed, which yields an empty
        // line. End flushes only when something is open, so a trailing End adds no extra empty
        // line.
        if (op.kind == K::Line || op.kind == K::EmptyLine || (op.kind == K::End && open)) {
            lines << current;
            current.clear();
            open = false;
        }
    }
    return lines;
}

QStringList Print(const ReceiptData& d, RecordingPrintSurface* keep = nullptr)
{
    // local is used only when the caller passes no surface to keep for checking ops afterwards.
    RecordingPrintSurface local;
    RecordingPrintSurface& s = keep ? *keep : local;
    ImprimeTicket(s, d);
    return PaperLines(s);
}

// The texts placed on each line that was built from pieces (headings and ticket lines), with
// their columns: "0:Cant|3:Articulo|...".
QStringList PlacedPieces(const RecordingPrintSurface& s)
{
    QStringList out;
    QStringList current;
    for (const auto& op : s.Ops()) {
        // Only Text ops are collected, as "column:text". Line ops are left out, and each group is
        // emitted at the EmptyLine that ends its line.
        if (op.kind == RecordingPrintSurface::Op::Text)
            current << QStringLiteral("%1:%2").arg(op.x).arg(op.text);
        else if (op.kind == RecordingPrintSurface::Op::EmptyLine && !current.isEmpty()) {
            out << current.join(u'|');
            current.clear();
        }
    }
    return out;
}

QString Centred(const QString& t)
{
    // Centres text on 71 characters, with the odd blank going to the right. For example, a
    // 16-character text gets 27 blanks before it and 28 after.
    const int pad = 71 - int(t.size());
    return QString(pad / 2, u' ') + t + QString(pad - pad / 2, u' ');
}

// Index of the first line equal to `text`, -1 when none.
int IndexOf(const QStringList& lines, const QString& text)
{
    return int(lines.indexOf(text));
}

const RecordingPrintSurface::Op* FindPicture(const RecordingPrintSurface& s)
{
    // Returns the first Picture op, or nullptr when the receipt drew no QR picture.
    for (const auto& op : s.Ops())
        if (op.kind == RecordingPrintSurface::Op::Picture)
            return &op;
    return nullptr;
}

} // namespace

class TestReceipt : public QObject {
    Q_OBJECT
private slots:
    // A till whose machine has no region.
    void initTestCase() { QLocale::setDefault(Regional::LocaleRegional(QLocale::c())); }
    void wholeCashReceipt();
    void itemLines_data();
    void itemLines();
    void totalInWords_data();
    void totalInWords();
    void paymentLines_data();
    void paymentLines();
    void phoneLine();
    void copyOfAPaidTicket_data();
    void copyOfAPaidTicket();
    void fonts();
    void footer_data();
    void footer();
    void wifiBlockSkipped_data();
    void wifiBlockSkipped();
    void wifiBlockPrinted();
    void joinText_data();
    void joinText();
    void qrPictureHoldsTheCode();
    void qrTooLongGivesNoBlock();
};

void TestReceipt::wholeCashReceipt()
{
    AppGlobals g = CashSale();
    ReceiptData d = Data(g, {{"Coca Cola 600 ml", "18.5", "3", "55.5"}, {"Marlboro Rojo 20", "97.5", "2", "195"}});
    d.footer = QStringLiteral("<c>Gracias por su compra</c>");
    RecordingPrintSurface s;
    // The surface is kept so the test can also check that the document was ended and which pieces
    // were placed.
    const QStringList lines = Print(d, &s);

    // The headings overlap on paper: "Articulo" at 3 overwrites the 't' of "Cant", and "Importe"
    // at 27 overwrites the 'o' of "Precio". The two last empty lines are the closing ones.
    const QStringList expected{
        Centred("Zupaco! - Centro"),
        Centred("Tienda de Conveniencia"),
        Centred("Servicio Todo el Tiempo"),
        "",
        Centred(d.fecha + " = " + d.hora),
        "",
        "Ticket # 57",
        "",
        "CanArticulo           PreciImporte",
        kRule,
        "  3Coca Cola 600 ml         18.5055.50",
        "  2Marlboro Rojo 20         97.5195.00",
        kRule,
        "                  Total $ 250.50",
        "",
        "           Pago en EFECTIVO $250.5",
        "",
        "            Recibimos: $300",
        "       Su CAMBIO $49.5",
        "",
        "( DOSCIENTOS CINCUENTA PESOS 50/100 M.N. )",
        "",
        Centred("Le atendió maria"),
        Centred("Agradecemos su preferencia."),
        "",
        Centred("Gracias por su compra"),
        "",
        "",
    };
    QCOMPARE(lines, expected);
    QVERIFY(s.Ended());
    // No WiFi data is set, so no picture may be drawn.
    QVERIFY(!FindPicture(s));
    // In character cells the fields overlap; each piece is placed at its own column (the
    // printer's font is narrower than a cell, so on paper they stand apart).
    QCOMPARE(PlacedPieces(s), (QStringList{"0:Cant|3:Articulo|22:Precio|27:Importe",
                                           "0:  3|3:Coca Cola 600 ml|21:       18.50|26:       55.50",
                                           "0:  2|3:Marlboro Rojo 20|21:       97.50|26:      195.00"}));
    // On a machine without a region (these tests set none), Mexico's short date.
    QCOMPARE(d.fecha, QStringLiteral("13/12/26"));
    QCOMPARE(d.hora, QStringLiteral("10:05"));
}

void TestReceipt::itemLines_data()
{
    QTest::addColumn<Item>("item");
    QTest::addColumn<QString>("line");
    // The name column holds 21 characters from column 3, and longer names are cut. Price and
    // amount are 12-wide right-aligned fields at 21 and 26, with two decimals and comma thousands.
    QTest::newRow("name of 21 kept") << Item{"Papas Sabritas 45 g x", "17", "1", "17"}
                                     << "0:  1|3:Papas Sabritas 45 g x|21:       17.00|26:       17.00";
    QTest::newRow("longer name cut to 21") << Item{"Galletas Emperador Chocolate 109 g", "21.5", "10", "215"}
                                           << "0: 10|3:Galletas Emperador Ch|21:       21.50|26:      215.00";
    QTest::newRow("thousands") << Item{"Cartón Marlboro", "1250", "2", "2500"}
                               << "0:  2|3:Cartón Marlboro|21:    1,250.00|26:    2,500.00";
    // A quantity that is not whole prints as given ("0.5"). Whole quantities are right-aligned in
    // three places ("  1", " 10").
    QTest::newRow("decimal quantity, price as listed")
        << Item{"Jamón (kg)", "189.9", "0.5", "94.95"} << "0:0.5|3:Jamón (kg)|21:      189.90|26:       94.95";
    // A quantity wider than its field is printed whole and pushes the name right, shortened so it
    // still ends where the others end.
    QTest::newRow("quantity wider than its field printed whole")
        << Item{"Chicle", "1", "1000", "1000"} << "0:1000|4:Chicle|21:        1.00|26:    1,000.00";
    // "1.235" ends at column 4, so the name starts at 5 and keeps 19 characters. That makes it end
    // at 24, where a 21-character name from column 3 ends.
    QTest::newRow("three decimals, long name shortened")
        << Item{"Queso Oaxaca a granel", "17.5", "1.235", "21.61"}
        << "0:1.235|5:Queso Oaxaca a gran|21:       17.50|26:       21.61";
}

void TestReceipt::itemLines()
{
    QFETCH(Item, item);
    QFETCH(QString, line);
    RecordingPrintSurface s;
    const QStringList lines = Print(Data(CashSale(), {item}), &s);
    // Piece group 0 is the heading row and group 1 is the only item.
    QCOMPARE(PlacedPieces(s).value(1), line);
    // The ticket line sits between the two rules.
    const int rule = IndexOf(lines, kRule);
    QVERIFY(rule > 0);
    QCOMPARE(lines.value(rule + 2), kRule);
}

void TestReceipt::totalInWords_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("printed");
    // w120 is 60 'A's then 60 'B's, so the split point between printed lines shows in the text.
    const QString w120 = QString(60, u'A') + QString(60, u'B');
    // The total in words prints its first 50 characters on one line and the rest on the next: 70 →
    // 50 + 20 and 120 → 50 + 70.
    QTest::newRow("50 on one line") << 50 << QStringList{QString(50, u'A').left(50)};
    QTest::newRow("70 as 50 + 20") << 70 << QStringList{w120.left(50), w120.mid(50, 20)};
    QTest::newRow("120 as 50 + 70") << 120 << QStringList{w120.left(50), w120.mid(50, 70)};
}

void TestReceipt::totalInWords()
{
    QFETCH(int, length);
    QFETCH(QStringList, printed);
    ReceiptData d = Data(CashSale(), {{"Agua", "10", "1", "10"}});
    d.totalEnLetra = (length == 50 ? QString(50, u'A') : (QString(60, u'A') + QString(60, u'B'))).left(length);
    const QStringList lines = Print(d);
    // The words sit two lines below the change line. They are followed by one empty line and then
    // the cashier line.
    const int cambio = IndexOf(lines, QStringLiteral("       Su CAMBIO $49.5"));
    QVERIFY(cambio > 0);
    QCOMPARE(lines.mid(cambio + 2, printed.size()), printed);
    QCOMPARE(lines.value(cambio + 2 + int(printed.size())), QString());
    QCOMPARE(lines.value(cambio + 3 + int(printed.size())), Centred("Le atendió maria"));
}

void TestReceipt::paymentLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("absent");
    QTest::newRow("cash") << "EFECTIVO"
                          << "           Pago en EFECTIVO $250.5"
                          << "Pago con TARJETA";
    QTest::newRow("card") << "TARJETA"
                          << "           Pago con TARJETA $259"
                          << "Pago en EFECTIVO";
}

void TestReceipt::paymentLines()
{
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(QString, absent);
    AppGlobals g = CashSale();
    g.PaymentKind = kind;
    g.CardPaid = 259; // 250.50 + a surcharge of 8.50 would not be whole: plain text shows what is stored
    const QStringList lines = Print(Data(g, {{"Agua", "10", "1", "10"}}));
    // The payment line follows PaymentKind: cash shows CashPaid after "Pago en" and card shows
    // CardPaid after "Pago con". The amount-received line is expected in both cases.
    QVERIFY2(lines.contains(shown), qPrintable(lines.join('\n')));
    QVERIFY(!lines.join('\n').contains(absent));
    QVERIFY(lines.contains(QStringLiteral("            Recibimos: $300")));
}

void TestReceipt::phoneLine()
{
    const QStringList with = Print(Data(CashSale(), {{"Recarga Telcel 100", "100", "1", "100"}}, "5512345678"));
    // With a message, the phone line sits between the rule under the items and an extra rule, and
    // the Total line follows. Without one, only the two usual rules appear.
    const int phone = IndexOf(with, QStringLiteral(" Telefono:    5512345678"));
    QVERIFY(phone > 0);
    QCOMPARE(with.value(phone - 1), kRule);
    QVERIFY(with.value(phone - 2).startsWith(QLatin1String("  1Recarga Telcel 100")));
    QCOMPARE(with.value(phone + 1), kRule);
    QVERIFY(with.value(phone + 2).endsWith(QLatin1String("Total $ 250.50")));

    const QStringList without = Print(Data(CashSale(), {{"Recarga Telcel 100", "100", "1", "100"}}));
    QCOMPARE(without.count(kRule), 2);
    QVERIFY(!without.join('\n').contains(QLatin1String("Telefono")));
}

void TestReceipt::copyOfAPaidTicket_data()
{
    QTest::addColumn<qint64>("lastPrinted"); // the ticket of the last receipt this till printed
    QTest::addColumn<bool>("changeKnown");
    // The change is known only when LastReceiptTicket equals the copied ticket's id, 9.
    QTest::newRow("the last one printed here") << qint64(9) << true;
    QTest::newRow("after a restart, or another's") << qint64(0) << false;
}

// A copy is read back from the stored ticket: its number, lines, total, payment and cashier, the
// date of the sale, and "COPIA"; what only the till knew (amount handed over, change, phone) only
// when this till printed it last.
void TestReceipt::copyOfAPaidTicket()
{
    QFETCH(qint64, lastPrinted);
    QFETCH(bool, changeKnown);
    AppGlobals g = CashSale();
    // The current user differs from the stored cashier, so the copy is seen to print the ticket's
    // own user.
    g.CurrentUserName = QStringLiteral("otro");
    g.LastReceiptTicket = lastPrinted;
    // These figures differ from CashSale's 300 and 49.5, so any received or change line in the
    // copy can only come from the LastReceipt fields.
    g.LastReceiptReceived = 100;
    g.LastReceiptChange = 2.5;
    g.LastReceiptMessage = QStringLiteral("5512345678");
    VentasStore::TicketPagado t;
    t.idTicket = 9;
    t.fecha = QDateTime(QDate(2026, 12, 12), QTime(19, 30));
    t.usuario = QStringLiteral("maria");
    t.lineas = SaleLines({{"Agua", "10", "2", "20"}, {"Recarga Telcel 75", "77.5", "1", "77.5"}});
    t.cargo = 97.5;
    t.cuenta = QStringLiteral("EFECTIVO");
    t.abono = 97.5;
    ReceiptData d = DatosCopiaTicket(g, t);
    // The copy's date is the sale's stored date, not the print time.
    QCOMPARE(d.fecha, Regional::FechaCorta(t.fecha.date()));
    const QStringList lines = Print(d);
    const int ticket = IndexOf(lines, QStringLiteral("Ticket # 9"));
    QVERIFY2(ticket > 0, qPrintable(lines.join('\n')));
    // The copy mark is inserted right under the ticket number. That pushes the first item to five
    // lines below it: mark, empty line, headings, rule.
    QCOMPARE(lines.value(ticket + 1), Centred("*** COPIA ***"));
    QVERIFY(lines.value(ticket + 5).startsWith(QLatin1String("  2Agua")));
    QVERIFY(lines.value(ticket + 6).startsWith(QLatin1String("  1Recarga Telcel 75")));
    QVERIFY(lines.contains(QStringLiteral("                   Total $ 97.50")));
    QVERIFY(lines.contains(QStringLiteral("           Pago en EFECTIVO $97.5")));
    QVERIFY(lines.contains(Centred("Le atendió maria")));
    QCOMPARE(lines.contains(QStringLiteral("            Recibimos: $100")), changeKnown);
    QCOMPARE(lines.contains(QStringLiteral("       Su CAMBIO $2.5")), changeKnown);
    QCOMPARE(lines.contains(QStringLiteral(" Telefono:    5512345678")), changeKnown);
    QCOMPARE(lines.join('\n').contains(QLatin1String("Recibimos")), changeKnown);
}

void TestReceipt::fonts()
{
    RecordingPrintSurface s;
    Print(Data(CashSale(), {{"Agua", "10", "1", "10"}}), &s);
    // Lines and LineStarts are parallel, one entry per printed line, with the font in effect at
    // its start. fontOf reports "name size[ bold]" for the first line whose trimmed text starts
    // with the prefix.
    const QStringList lines = s.Lines();
    const auto starts = s.LineStarts();
    QCOMPARE(starts.size(), lines.size());
    auto fontOf = [&](const QString& startsWith) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].trimmed().startsWith(startsWith))
                return QStringLiteral("%1 %2%3")
                    .arg(starts[i].fontName)
                    .arg(starts[i].fontSize)
                    .arg(starts[i].bold ? QStringLiteral(" bold") : QString());
        return QString();
    };
    // The total is bold in the larger font, the change uses the larger font without bold, and the
    // other checked lines use FontA11 8.
    QCOMPARE(fontOf("Total"), QStringLiteral("FontA12 17 bold"));
    QCOMPARE(fontOf("Su CAMBIO"), QStringLiteral("FontA12 12"));
    QCOMPARE(fontOf("Recibimos"), QStringLiteral("FontA11 8"));
    QCOMPARE(fontOf("Zupaco!"), QStringLiteral("FontA11 8"));
    QCOMPARE(fontOf("Ticket # 57"), QStringLiteral("FontA11 8"));
    // The first op sets the scale to characters, which is why every x above is a character column.
    QCOMPARE(s.Ops().first().kind, RecordingPrintSurface::Op::Scale);
    QCOMPARE(s.Ops().first().unit, ScaleUnit::Characters);
}

void TestReceipt::footer_data()
{
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QStringList>("printed");
    using O = std::optional<QString>;
    // The stored footer is split on CRLF, lone CR or LF, and blank or whitespace-only lines are
    // dropped. <c>…</c> centres a line, and <b> markup leaves only its text.
    QTest::newRow("windows breaks, blank lines skipped")
        << O(QStringLiteral("<c>Gracias por su compra</c>\r\n\r\nFacturación:\r\n   \r\n<c>facturas@zupaco.mx</c>\r\n"))
        << QStringList{Centred("Gracias por su compra"), "Facturación:", Centred("facturas@zupaco.mx")};
    QTest::newRow("lone carriage returns and line feeds")
        << O(QStringLiteral("Uno\rDos\nTres")) << QStringList{"Uno", "Dos", "Tres"};
    // UTF-8 text that was decoded as cp1252 is repaired before printing.
    QTest::newRow("utf-8 read as cp1252 repaired")
        << O(QStringLiteral("<c>Vuelva pronto, seÃ±orita</c>")) << QStringList{Centred("Vuelva pronto, señorita")};
    QTest::newRow("bold markup kept") << O(QStringLiteral("<c><b>Promo</b></c>")) << QStringList{Centred("Promo")};
    // An empty string and a missing branch row both print no footer lines.
    QTest::newRow("empty") << O(QString()) << QStringList{};
    QTest::newRow("no branch row") << O() << QStringList{};
}

void TestReceipt::footer()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(QStringList, printed);
    ReceiptData d = Data(CashSale(), {{"Agua", "10", "1", "10"}});
    d.footer = stored;
    const QStringList lines = Print(d);
    const int thanks = IndexOf(lines, Centred("Agradecemos su preferencia."));
    QVERIFY(thanks > 0);
    // After the thanks: an empty line, the footer, the two closing empty lines.
    QCOMPARE(lines.mid(thanks + 2), printed + QStringList({"", ""}));
}

void TestReceipt::wifiBlockSkipped_data()
{
    QTest::addColumn<std::optional<WifiSucursal>>("wifi");
    using O = std::optional<WifiSucursal>;
    // The block is skipped when imprimir_qr is 0, when the network name is empty, or when there is
    // no branch row.
    QTest::newRow("imprimir_qr 0") << O(WifiSucursal{"Zupaco", "clave123", 0});
    QTest::newRow("empty network name") << O(WifiSucursal{"", "clave123", 1});
    QTest::newRow("no branch row") << O();
}

void TestReceipt::wifiBlockSkipped()
{
    QFETCH(std::optional<WifiSucursal>, wifi);
    ReceiptData d = Data(CashSale(), {{"Agua", "10", "1", "10"}});
    d.wifi = wifi;
    RecordingPrintSurface s;
    const QStringList lines = Print(d, &s);
    QVERIFY(!FindPicture(s));
    QVERIFY(!lines.join('\n').contains(QLatin1String("WiFi")));
    // After the thanks only three empty lines remain: the one before where a footer would go, then
    // the two closing ones.
    QCOMPARE(lines.mid(IndexOf(lines, Centred("Agradecemos su preferencia.")) + 1), (QStringList{"", "", ""}));
}

void TestReceipt::wifiBlockPrinted()
{
    ReceiptData d = Data(CashSale(), {{"Agua", "10", "1", "10"}});
    d.footer = QStringLiteral("<c>Vuelva pronto</c>");
    d.wifi = WifiSucursal{QStringLiteral("Zupaco Clientes"), QStringLiteral("clave123"), 1};
    // 4082 is the width the picture is centred in, as the left-edge check below works out.
    RecordingPrintSurface s(4082);
    const QStringList lines = Print(d, &s);

    const int footer = IndexOf(lines, Centred("Vuelva pronto"));
    QVERIFY(footer > 0);
    // Below the footer come the WiFi rule, title, empty line, network name, hint, closing rule and
    // three empty lines. The picture adds no paper line of its own.
    const QStringList block{kRule,
                            Centred("WiFi Gratis para Clientes"),
                            "",
                            Centred("Red: Zupaco Clientes"),
                            Centred("Escanea con tu celular para conectarte."),
                            kRule,
                            "",
                            "",
                            ""};
    QCOMPARE(lines.mid(footer + 1), block);

    const RecordingPrintSurface::Op* pic = FindPicture(s);
    QVERIFY(pic);
    // The picture is placed in twips as a 1200 × 1200 square.
    QCOMPARE(pic->unit, ScaleUnit::Twips);
    QCOMPARE(pic->rect.width(), 1200.0);
    QCOMPARE(pic->rect.height(), 1200.0);
    QCOMPARE(pic->rect.left(), 1441.0); // (4082 - 1200) / 2 rounded
    // Drawn at the line after the title's empty line; the network name 1350 twips further down.
    const auto& ops = s.Ops();
    const int picIndex = int(pic - ops.data());
    const auto& before = ops[picIndex - 2]; // the title's empty line, then the scale change
    QCOMPARE(before.kind, RecordingPrintSurface::Op::EmptyLine);
    // The picture's top is the line after the title's empty line, at 240 twips a line. For
    // example, an empty line at y 30 gives a top of 31 × 240 = 7440.
    QCOMPARE(pic->rect.top(), (before.y + 1) * 240);
    // After the picture, SetY moves 1350 twips below its top (1200 of picture plus 150). The scale
    // then returns to characters, so the network name line lands there.
    QCOMPARE(ops[picIndex + 1].kind, RecordingPrintSurface::Op::SetY);
    QCOMPARE(ops[picIndex + 1].y, pic->rect.top() + 1350);
    QCOMPARE(ops[picIndex + 2].kind, RecordingPrintSurface::Op::Scale);
    QCOMPARE(ops[picIndex + 2].unit, ScaleUnit::Characters);
    int next = picIndex + 1;
    while (ops[next].kind != RecordingPrintSurface::Op::Line)
        ++next;
    const auto& red = ops[next];
    QCOMPARE(red.text, Centred("Red: Zupaco Clientes"));
    QCOMPARE(red.y * 240, pic->rect.top() + 1350);
    // The title is bold, the rest not.
    const auto starts = s.LineStarts();
    // footer + 2 is the title, since footer + 1 is the rule, and footer + 4 is the network name.
    QVERIFY(starts[footer + 2].bold);
    QVERIFY(!starts[footer + 4].bold);
}

void TestReceipt::joinText_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("text");
    // The join text is WIFI:T:WPA2;S:<name>;P:<password>;; with backslash, semicolon, comma, colon
    // and double quote each preceded by a backslash in both fields. Accents stay as they are, and
    // an empty password leaves "P:;".
    QTest::newRow("plain") << "Zupaco Clientes"
                           << "clave123"
                           << "WIFI:T:WPA2;S:Zupaco Clientes;P:clave123;;";
    QTest::newRow("empty password") << "Zupaco"
                                    << ""
                                    << "WIFI:T:WPA2;S:Zupaco;P:;;";
    QTest::newRow("reserved in name") << "Tienda;2"
                                      << "x"
                                      << "WIFI:T:WPA2;S:Tienda\\;2;P:x;;";
    QTest::newRow("every reserved character") << "a\\b;c,d:e\"f"
                                              << "p;a,s:s\"\\"
                                              << "WIFI:T:WPA2;S:a\\\\b\\;c\\,d\\:e\\\"f;P:p\\;a\\,s\\:s\\\"\\\\;;";
    QTest::newRow("accents as they are") << "Café Niño"
                                         << "añejo"
                                         << "WIFI:T:WPA2;S:Café Niño;P:añejo;;";
}

void TestReceipt::joinText()
{
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, text);
    QCOMPARE(WifiJoinText(ssid, password), text);
}

// The picture drawn on the receipt is the symbol of the join text: rendered at one pixel per
// module it matches the encoder's modules exactly.
void TestReceipt::qrPictureHoldsTheCode()
{
    const QString text = WifiJoinText(QStringLiteral("Tienda;2"), QString());
    ReceiptData d = Data(CashSale(), {{"Agua", "10", "1", "10"}});
    d.wifi = WifiSucursal{QStringLiteral("Tienda;2"), QString(), 1};
    RecordingPrintSurface s;
    Print(d, &s);
    const RecordingPrintSurface::Op* pic = FindPicture(s);
    QVERIFY(pic);

    // The reference symbol comes from the same text at LOW error correction. The picture's bounds
    // must be n modules of kQrModuleTwips each.
    const auto qr = qrcodegen::QrCode::encodeText(text.toUtf8().constData(), qrcodegen::QrCode::Ecc::LOW);
    const int n = qr.getSize();
    QCOMPARE(pic->picture.boundingRect(), QRect(0, 0, n * kQrModuleTwips, n * kQrModuleTwips));
    QVERIFY(qr.getErrorCorrectionLevel() != qrcodegen::QrCode::Ecc::LOW || qr.getVersion() >= 1);

    // The picture is drawn at four pixels per module over red. Each module's centre pixel, (4x+2,
    // 4y+2), must be pure black or pure white, so light modules must be painted white rather than
    // left empty.
    const int scale = 4; // pixels per module; sample module centres
    QImage img(n * scale, n * scale, QImage::Format_RGB32);
    img.fill(Qt::red);
    QPainter p(&img);
    p.scale(double(scale) / kQrModuleTwips, double(scale) / kQrModuleTwips);
    p.drawPicture(0, 0, pic->picture);
    p.end();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const QRgb c = img.pixel(x * scale + scale / 2, y * scale + scale / 2);
            QCOMPARE(c, qr.getModule(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
}

void TestReceipt::qrTooLongGivesNoBlock()
{
    // More than a version-40 symbol holds: the receipt goes on without the block.
    ReceiptData d = Data(CashSale(), {{"Agua", "10", "1", "10"}});
    // 3000 characters exceed a version-40 symbol. No picture or WiFi text may appear, but the
    // document must still be ended.
    d.wifi = WifiSucursal{QString(3000, u'x'), QString(), 1};
    RecordingPrintSurface s;
    const QStringList lines = Print(d, &s);
    QVERIFY(!FindPicture(s));
    QVERIFY(!lines.join('\n').contains(QLatin1String("WiFi")));
    QVERIFY(s.Ended());
}

// Unlike the applless main, QTEST_MAIN creates an application object before running the slots.
QTEST_MAIN(TestReceipt)
#include "tst_receipt.moc"
