/*
 * Unit-checks the income report's helpers: decimal text to whole centavos and back to grouped
 * text, account names to CuentaIngreso, the BloqueIngresos builder, and how a row renders as texts
 * or spreadsheet cells. The builder turns account lines into ticket rows plus a totals row. It is
 * driven in order: EsNuevoTicket tells whether an id differs from the open ticket, EmpiezaTicket
 * opens a row, Suma adds to it, and Termina hands back the rows and starts over. The locale is set
 * once before every test, so grouping, decimals and dates come out as on the shop's machine.
 */
#include "admin/ingresos.h"
#include "base/Regional.h"

#include <QtTest>

class TstIngresos : public QObject {
    Q_OBJECT
private slots:
    // The shop's machine: a C locale stands for Spanish (Mexico).
    void initTestCase() { QLocale::setDefault(Regional::LocaleRegional(QLocale::c())); }
    void centavosDeTexto_data();
    void centavosDeTexto();
    void formatoCentavos_data();
    void formatoCentavos();
    void cuentas();
    void bloque();
    void bloqueSinMovimientos();
    void sumaExactaDeMuchosCentavos();
    void renglonesComoTextoYCeldas();
    void fechaLarga_data();
    void fechaLarga();
};

// Amounts such as 2.345 have no exact binary form, so these rows check that the third decimal
// still rounds half away from zero: 2.345 gives 235, -2.345 gives -235, and 9.995 carries into
// 1000.
void TstIngresos::centavosDeTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("decimal del servidor") << "1234.50" << qint64(123450);
    QTest::newRow("entero") << "103" << qint64(10300);
    QTest::newRow("un decimal") << "0.5" << qint64(50);
    QTest::newRow("negativo") << "-0.50" << qint64(-50);
    QTest::newRow("tercer decimal redondea") << "2.345" << qint64(235);
    QTest::newRow("tercer decimal no redondea") << "2.344" << qint64(234);
    QTest::newRow("negativo redondea lejos del cero") << "-2.345" << qint64(-235);
    QTest::newRow("redondeo que sube de peso") << "9.995" << qint64(1000);
    QTest::newRow("el mayor de DECIMAL(14,2)") << "999999999999.99" << Q_INT64_C(99999999999999);
    // Empty and non-numeric text both come back as 0, which cannot be told from a real zero.
    QTest::newRow("vacio") << "" << qint64(0);
    QTest::newRow("sin numero") << "abc" << qint64(0);
}

void TstIngresos::centavosDeTexto()
{
    QFETCH(QString, texto);
    QFETCH(qint64, centavos);
    QCOMPARE(CentavosDeTexto(texto), centavos);
}

// Expected texts put a comma every three digits, a dot and always two decimals, with the minus
// sign before the digits even below one peso.
void TstIngresos::formatoCentavos_data()
{
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("texto");
    QTest::newRow("cero") << qint64(0) << "0.00";
    QTest::newRow("centavos") << qint64(5) << "0.05";
    QTest::newRow("miles") << qint64(123450) << "1,234.50";
    QTest::newRow("millones") << Q_INT64_C(123456789) << "1,234,567.89";
    QTest::newRow("negativo") << qint64(-50) << "-0.50";
    QTest::newRow("negativo con miles") << qint64(-100000) << "-1,000.00";
    QTest::newRow("el mayor") << Q_INT64_C(99999999999999) << "999,999,999,999.99";
}

void TstIngresos::formatoCentavos()
{
    QFETCH(qint64, centavos);
    QFETCH(QString, texto);
    QCOMPARE(FormatoCentavos(centavos), texto);
}

void TstIngresos::cuentas()
{
    QCOMPARE(CuentaDeTexto("ARTICULOS"), CuentaIngreso::Articulos);
    QCOMPARE(CuentaDeTexto("EFECTIVO"), CuentaIngreso::Efectivo);
    QCOMPARE(CuentaDeTexto("TARJETA"), CuentaIngreso::Tarjeta);
    // Exact: another spelling is another account.
    for (const char* otra : {"efectivo", "TARJETAS", "CREDITO", " EFECTIVO", ""})
        QCOMPARE(CuentaDeTexto(QString::fromLatin1(otra)), CuentaIngreso::Otra);
}

void TstIngresos::bloque()
{
    const QDateTime t1(QDate(2026, 12, 1), QTime(9, 0));
    const QDateTime t2(QDate(2026, 12, 1), QTime(9, 30));
    BloqueIngresos b;
    // A builder with no open ticket reports any id as new; once 7 is open, only a different id is
    // new.
    QVERIFY(b.EsNuevoTicket(7));
    b.EmpiezaTicket(7, t1, "cajero", 3);
    QVERIFY(!b.EsNuevoTicket(7));
    b.Suma(CuentaIngreso::Articulos, 10000);
    b.Suma(CuentaIngreso::Efectivo, 6000);
    b.Suma(CuentaIngreso::Efectivo, 4000); // the cell shows the last, the total holds both
    b.Suma(CuentaIngreso::Otra, 99999);    // in no column and no total
    QVERIFY(b.EsNuevoTicket(8));
    // An empty user and no shift are what a ticket with no row in ticket carries.
    b.EmpiezaTicket(8, t2, QString(), std::nullopt);
    b.Suma(CuentaIngreso::Articulos, 4300);
    b.Suma(CuentaIngreso::Tarjeta, 4300);

    const QVector<RenglonIngresos> r = b.Termina();
    QCOMPARE(r.size(), 3);
    QCOMPARE(r[0].ticket, qint64(7));
    QCOMPARE(r[0].fecha, t1);
    QCOMPARE(r[0].usuario, QStringLiteral("cajero"));
    QCOMPARE(r[0].turno, std::optional<qint64>(3));
    QCOMPARE(r[0].articulos, std::optional<Centavos>(10000));
    // 4000 is ticket 7's last Efectivo amount, while the totals row below holds 6000 + 4000 =
    // 10000.
    QCOMPARE(r[0].efectivo, std::optional<Centavos>(4000));
    QCOMPARE(r[0].tarjeta, std::nullopt);
    QVERIFY(!r[0].total);
    QCOMPARE(r[1].efectivo, std::nullopt);
    QCOMPARE(r[1].tarjeta, std::optional<Centavos>(4300));
    QVERIFY(r[2].total);
    // Totals: 10000 + 4300 of charges, 6000 + 4000 of cash, 4300 of card; Otra's 99999 appears
    // nowhere.
    QCOMPARE(r[2].articulos, std::optional<Centavos>(14300));
    QCOMPARE(r[2].efectivo, std::optional<Centavos>(10000));
    QCOMPARE(r[2].tarjeta, std::optional<Centavos>(4300));

    // The builder starts over: a second block has its own totals.
    b.EmpiezaTicket(9, t2, "ana", 4);
    b.Suma(CuentaIngreso::Efectivo, 1);
    const QVector<RenglonIngresos> otra = b.Termina();
    QCOMPARE(otra.size(), 2);
    // The totals row holds 0, not unset, for an account no ticket used, and a cash total of 1
    // shows that the first block's 10000 is gone.
    QCOMPARE(otra[1].articulos, std::optional<Centavos>(0));
    QCOMPARE(otra[1].efectivo, std::optional<Centavos>(1));
}

void TstIngresos::bloqueSinMovimientos()
{
    BloqueIngresos b;
    QVERIFY(b.Termina().isEmpty()); // not even a totals line
}

void TstIngresos::sumaExactaDeMuchosCentavos()
{
    // A hundred thousand lines of 0.10 sum to exactly 10,000.00; added as binary fractions they
    // drift away from it.
    BloqueIngresos b;
    double flotante = 0;
    for (int i = 0; i < 100000; ++i) {
        // Each iteration opens its own ticket with a null date, empty user and no shift, so each
        // 0.10 lands in a fresh row.
        b.EmpiezaTicket(i + 1, {}, {}, {});
        b.Suma(CuentaIngreso::Efectivo, CentavosDeTexto("0.10"));
        flotante += 0.10;
    }
    // Checks the premise: if the double sum happened to reach 10000.0 exactly, the test would show
    // nothing.
    QVERIFY(flotante != 10000.0);
    const QVector<RenglonIngresos> r = b.Termina();
    // 100000 × 10 centavos = 1000000 centavos; column 6 of the totals row is cash and reads
    // 10,000.00.
    QCOMPARE(TextosDelRenglon(r.last()).at(6), QStringLiteral("10,000.00"));
}

void TstIngresos::renglonesComoTextoYCeldas()
{
    using K = SpreadsheetCell::Kind;
    RenglonIngresos t;
    t.fecha = QDateTime(QDate(2026, 12, 1), QTime(23, 59, 59));
    t.ticket = 1234;
    t.usuario = "cajero";
    t.turno = 12;
    t.articulos = 123450;
    // A zero card amount differs from an unset one: zero prints 0.00 and gives a Number cell,
    // while the unset cash prints nothing and gives an Empty cell.
    t.tarjeta = 0;
    QCOMPARE(TextosDelRenglon(t),
             (QStringList{"01/12/26 23:59:59", "1234", "cajero", "12", "1,234.50", "1,234.50", "", "0.00"}));
    std::vector<SpreadsheetCell> c = CeldasDelRenglon(t);
    QCOMPARE(int(c.size()), 8);
    QCOMPARE(c[0].kind, K::DateTime);
    QCOMPARE(c[0].dateTime, t.fecha);
    QCOMPARE(c[1].kind, K::Number);
    QCOMPARE(c[1].DisplayText(), QStringLiteral("1234"));
    QCOMPARE(c[2].kind, K::Text);
    QCOMPARE(c[3].kind, K::Number);
    QCOMPARE(c[3].DisplayText(), QStringLiteral("12"));
    for (int i : {4, 5}) {
        QCOMPARE(c[i].kind, K::Number);
        // The cell number is the amount in pesos, 123450 / 100 = 1234.5, while its display keeps
        // the grouped two-decimal text.
        QCOMPARE(c[i].number, 1234.5);
        QCOMPARE(c[i].DisplayText(), QStringLiteral("1,234.50"));
    }
    QCOMPARE(c[6].kind, K::Empty);
    QCOMPARE(c[7].DisplayText(), QStringLiteral("0.00"));

    // A ticket with no row in ticket: empty user and shift.
    RenglonIngresos huerfano;
    huerfano.fecha = t.fecha;
    huerfano.ticket = 5;
    QCOMPARE(TextosDelRenglon(huerfano).mid(2, 2), (QStringList{"", ""}));
    c = CeldasDelRenglon(huerfano);
    QCOMPARE(c[2].kind, K::Empty);
    QCOMPARE(c[3].kind, K::Empty);

    RenglonIngresos total;
    total.total = true;
    total.articulos = 100;
    total.efectivo = 0;
    total.tarjeta = 100;
    // The totals row leaves date, user and shift blank and puts the text TOT$ where the ticket
    // number goes; column 5 repeats the charge here as in the row above.
    QCOMPARE(TextosDelRenglon(total), (QStringList{"", "TOT$", "", "", "1.00", "1.00", "0.00", "1.00"}));
    c = CeldasDelRenglon(total);
    QCOMPARE(c[0].kind, K::Empty);
    QCOMPARE(c[1].kind, K::Text);
    QCOMPARE(c[1].text, QStringLiteral("TOT$"));
    QCOMPARE(c[6].kind, K::Number);
    QCOMPARE(c[6].number, 0.0);
}

void TstIngresos::fechaLarga_data()
{
    // Expected form: two-digit day, lower-case Spanish month name and four-digit year, joined by
    // hyphens.
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QString>("texto");
    QTest::newRow("enero") << QDate(2026, 1, 5) << "05-enero-2026";
    QTest::newRow("septiembre") << QDate(2026, 9, 30) << "30-septiembre-2026";
    QTest::newRow("diciembre") << QDate(2026, 12, 13) << "13-diciembre-2026";
}

void TstIngresos::fechaLarga()
{
    QFETCH(QDate, fecha);
    QFETCH(QString, texto);
    QCOMPARE(FechaLarga(fecha), texto);
}

QTEST_APPLESS_MAIN(TstIngresos)
#include "tst_ingresos.moc"
