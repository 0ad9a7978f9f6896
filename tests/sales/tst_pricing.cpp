// Pure rules of the sale: price band, card surcharge, change, promotion, top-up sections, ping host.
#include "sales/frmPing.h"
#include "sales/pricing.h"

#include <QtTest>

using Sections = QVector<std::optional<QString>>;
Q_DECLARE_METATYPE(Sections)

class TestPricing : public QObject {
    Q_OBJECT
private slots:
    void bandChoice_data();
    void bandChoice();
    void surcharge_data();
    void surcharge();
    void change_data();
    void change();
    void promotion_data();
    void promotion();
    void topupSection();
    void pingHost_data();
    void pingHost();
};

// Turns a clock time into seconds since midnight, with milliseconds as a fraction. For example,
// At(7, 0, 0, 10) = 7·3600 + 0.010 = 25200.01, the instant just after 7:00 that shows a band's
// start is exclusive.
static double At(int h, int m = 0, int s = 0, int ms = 0)
{
    return h * 3600 + m * 60 + s + ms / 1000.0;
}

void TestPricing::bandChoice_data()
{
    // Each row is (band number, start hour, end hour), passed in that order to SetBand. Hours may
    // be fractional, so 14.5 to 15.25 means 14:30 to 15:15.
    QTest::addColumn<QVector<QVector<double>>>("rows"); // horario, inicial, final
    QTest::addColumn<double>("t");
    // "band" is what ElegirHorario returns, with 0 when no loaded band covers the time.
    // "priceBand" is HorarioDePrecio's answer, which these rows expect to fall back to 1 wherever
    // band is 0.
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("priceBand");
    // Band 1 spans 0 to 24, yet midnight expects band 0. So a time equal to a band's start never
    // falls inside it, and the same holds for band 2 at exactly 7:00.
    const QVector<QVector<double>> dayAndMorning{{1, 0, 24}, {2, 7, 12}};
    QTest::newRow("09:00 band 2 replaces band 1") << dayAndMorning << At(9) << 2 << 2;
    QTest::newRow("13:00 public price") << dayAndMorning << At(13) << 1 << 1;
    QTest::newRow("07:00:00.00 bound exclusive") << dayAndMorning << At(7) << 1 << 1;
    QTest::newRow("07:00:00.01 inside") << dayAndMorning << At(7, 0, 0, 10) << 2 << 2;
    QTest::newRow("12:00 end exclusive") << dayAndMorning << At(12) << 1 << 1;
    // At 9:30 all four rows cover the time, and band 4 is expected for both columns.
    QTest::newRow("highest band wins") << QVector<QVector<double>>{{1, 0, 24}, {2, 6, 20}, {3, 8, 18}, {4, 9, 10}}
                                       << At(9, 30) << 4 << 4;
    // 15:10 is 54600 s, which lies inside 14.5 h = 52200 s and 15.25 h = 54900 s.
    QTest::newRow("fractional hours") << QVector<QVector<double>>{{3, 14.5, 15.25}} << At(15, 10) << 3 << 3;
    QTest::newRow("band numbers other than 1..4 ignored")
        << QVector<QVector<double>>{{5, 0, 24}, {0, 0, 24}, {2.5, 0, 24}} << At(9) << 0 << 1;
    QTest::newRow("no band loaded: public price") << QVector<QVector<double>>{} << At(9) << 0 << 1;
    QTest::newRow("midnight with a 0..24 band: public price") << dayAndMorning << At(0) << 0 << 1;
    QTest::newRow("gap between bands: public price")
        << QVector<QVector<double>>{{2, 6, 12}, {3, 13, 20}} << At(12, 30) << 0 << 1;
}

void TestPricing::bandChoice()
{
    QFETCH(QVector<QVector<double>>, rows);
    QFETCH(double, t);
    PriceBands bands;
    // Rows are loaded in order. Each row needs at least three values for r[2] to exist.
    for (const auto& r : rows)
        bands.SetBand(r[0], r[1], r[2]);
    QTEST(ElegirHorario(bands, t), "band");
    QTEST(HorarioDePrecio(bands, t), "priceBand");
}

void TestPricing::surcharge_data()
{
    QTest::addColumn<double>("due");
    QTest::addColumn<double>("surcharge");
    // The expected values follow 3% of the amount due rounded up to a whole unit: 101 → 3.03 → 4,
    // 250.5 → 7.515 → 8, 0.01 → 1, 0 → 0. For 100, the double product 3.0000000000000004 must
    // still round to 3.
    QTest::newRow("100 -> 3 (not 4 from 3.0000000000000004)") << 100.0 << 3.0;
    QTest::newRow("101 -> 4") << 101.0 << 4.0;
    QTest::newRow("200 -> 6 whole stays") << 200.0 << 6.0;
    QTest::newRow("250.50 -> 8") << 250.5 << 8.0;
    QTest::newRow("0.01 -> 1") << 0.01 << 1.0;
    QTest::newRow("nothing due") << 0.0 << 0.0;
}

void TestPricing::surcharge()
{
    QFETCH(double, due);
    QTEST(RecargoTarjeta(due), "surcharge");
}

void TestPricing::change_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("toPay");
    QTest::addColumn<double>("change");
    QTest::addColumn<bool>("covers");
    // "covers" tells whether the typed amount reaches the total. When it does not, the change
    // comes back negative, e.g. 100 − 250.5 = −150.5.
    QTest::newRow("300 for 250.50") << "300" << 250.5 << 49.5 << true;
    QTest::newRow("100 for 250.50 hidden") << "100" << 250.5 << -150.5 << false;
    QTest::newRow("exact 250.5 shows") << "250.5" << 250.5 << 0.0 << true;
    // Only a leading number in the typed text is read. "20abc" counts as 20, while "abc" gives no
    // amount, so the change is minus the whole amount due.
    QTest::newRow("20abc counts as 20") << "20abc" << 15.0 << 5.0 << true;
    QTest::newRow("no number") << "abc" << 10.0 << -10.0 << false;
    // "1,500" gives −10, the same as text with no number, so a comma yields no amount rather than
    // 1 or 1500.
    QTest::newRow("comma never read as 1") << "1,500" << 10.0 << -10.0 << false;
    // 0.1 + 0.2 is 0.30000000000000004 as a double. Paying "0.3" must still give exactly 0 and
    // count as covering, so the change is settled to the cent.
    QTest::newRow("cents do not drift") << "0.3" << 0.1 + 0.2 << 0.0 << true;
}

void TestPricing::change()
{
    QFETCH(QString, typed);
    QFETCH(double, toPay);
    const Cambio c = CalculaCambio(typed, toPay);
    QTEST(c.change, "change");
    QTEST(c.covers, "covers");
}

void TestPricing::promotion_data()
{
    QTest::addColumn<Sections>("sections");
    QTest::addColumn<bool>("blocked");
    // An empty optional stands for a ticket line whose article has no section.
    const std::optional<QString> none;
    // Blocking needs at least one MEDICINA1 line with every other line either MEDICINA1 or without
    // a section. The match is exact and case-sensitive, and an empty ticket never blocks.
    QTest::newRow("only MEDICINA1") << Sections{QString("MEDICINA1"), QString("MEDICINA1")} << true;
    QTest::newRow("MEDICINA1 and another") << Sections{QString("MEDICINA1"), QString("BOTANAS")} << false;
    QTest::newRow("MEDICINA1 and one without section") << Sections{QString("MEDICINA1"), none} << true;
    QTest::newRow("lower case does not count") << Sections{QString("medicina1")} << false;
    QTest::newRow("blank inside does not count") << Sections{QString("MEDICINA 1")} << false;
    QTest::newRow("no MEDICINA1") << Sections{QString("BOTANAS"), none} << false;
    QTest::newRow("empty ticket") << Sections{} << false;
}

void TestPricing::promotion()
{
    QFETCH(Sections, sections);
    QTEST(PromocionBloqueaCobro(sections), "blocked");
}

void TestPricing::topupSection()
{
    // Only the two exact upper-case names give sections 1 and 2. Any other text, including a
    // different case, gives 0.
    QCOMPARE(SeccionRecarga("TELCEL"), 1);
    QCOMPARE(SeccionRecarga("MOVISTAR"), 2);
    QCOMPARE(SeccionRecarga("Telcel"), 0);
    QCOMPARE(SeccionRecarga("BOTANAS"), 0);
}

void TestPricing::pingHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("valid");
    // Accepted hosts are dot-separated names, IPv4 addresses and IPv6 addresses.
    QTest::newRow("name") << "localhost" << true;
    QTest::newRow("dotted name") << "db.tienda-centro.mx" << true;
    QTest::newRow("ipv4") << "192.168.1.10" << true;
    QTest::newRow("ipv6") << "fe80::1" << true;
    QTest::newRow("empty") << "" << false;
    // A leading hyphen would read as a command-line option for ping, so it is rejected. Empty
    // text, inner blanks, ';' and '|', a label ending in a hyphen, and an empty label between dots
    // are rejected as well.
    QTest::newRow("option injection") << "-f" << false;
    QTest::newRow("shell command") << "localhost; rm -rf /" << false;
    QTest::newRow("blank inside") << "local host" << false;
    QTest::newRow("pipe") << "a|b" << false;
    QTest::newRow("label ending in hyphen") << "bad-.mx" << false;
    QTest::newRow("empty label") << "a..b" << false;
}

void TestPricing::pingHost()
{
    QFETCH(QString, host);
    QTEST(EsHostValido(host), "valid");
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object, which these pure
// functions do not need.
QTEST_APPLESS_MAIN(TestPricing)
#include "tst_pricing.moc"
