// A price box's text to cents, and back.
#include "catalog/precios.h"

#include <QtTest>

class TstPrecios : public QObject {
    Q_OBJECT
private slots:
    void leeCentavos_data();
    void leeCentavos();
    void textoCentavos();
};

void TstPrecios::leeCentavos_data()
{
    QTest::addColumn<QString>("texto");
    // Rows expecting -1 must return no value at all.
    QTest::addColumn<qint64>("centavos"); // -1: refused
    QTest::newRow("entero") << "12" << qint64(1200);
    QTest::newRow("un decimal") << "12.5" << qint64(1250);
    QTest::newRow("dos decimales") << "12.05" << qint64(1205);
    QTest::newRow("punto al final") << "7." << qint64(700);
    QTest::newRow("sin entero") << ".5" << qint64(50);
    QTest::newRow("cero") << "0" << qint64(0);
    QTest::newRow("blancos alrededor") << "  3.10 " << qint64(310);
    // Twelve integer digits is the most accepted. The thirteen-digit row below is refused.
    QTest::newRow("doce enteros") << "999999999999.99" << qint64(99999999999999);
    // A third decimal is refused, not rounded.
    QTest::newRow("tres decimales") << "1.005" << qint64(-1);
    QTest::newRow("negativo") << "-1" << qint64(-1);
    QTest::newRow("coma de miles") << "1,000" << qint64(-1);
    QTest::newRow("coma decimal") << "12,50" << qint64(-1);
    QTest::newRow("letras") << "doce" << qint64(-1);
    QTest::newRow("numero y letras") << "12abc" << qint64(-1);
    QTest::newRow("signo de pesos") << "$12" << qint64(-1);
    QTest::newRow("solo punto") << "." << qint64(-1);
    QTest::newRow("exponente") << "1e3" << qint64(-1);
    QTest::newRow("trece enteros") << "1000000000000" << qint64(-1);
    QTest::newRow("blanco en medio") << "1 2" << qint64(-1);
}

void TstPrecios::leeCentavos()
{
    QFETCH(QString, texto);
    QFETCH(qint64, centavos);
    const std::optional<qint64> leido = LeeCentavos(texto);
    // On a wrong acceptance the message shows the cents that were read.
    if (centavos < 0)
        QVERIFY2(!leido, qPrintable(QString::number(leido.value_or(0))));
    else
        QCOMPARE(leido, std::optional<qint64>(centavos));
}

void TstPrecios::textoCentavos()
{
    // The output always has two decimals and at least one integer digit.
    QCOMPARE(TextoCentavos(1250), QStringLiteral("12.50"));
    QCOMPARE(TextoCentavos(5), QStringLiteral("0.05"));
    QCOMPARE(TextoCentavos(0), QStringLiteral("0.00"));
    // A negative number prints with a minus sign, though the reader refuses negatives, so the
    // round trip below uses only positive values.
    QCOMPARE(TextoCentavos(-300), QStringLiteral("-3.00"));
    QCOMPARE(TextoCentavos(99999999999999), QStringLiteral("999999999999.99"));
    // What is shown reads back to the same cents.
    for (qint64 c : {qint64(1), qint64(10), qint64(99), qint64(100), qint64(123456)})
        QCOMPARE(LeeCentavos(TextoCentavos(c)), std::optional<qint64>(c));
}

// The tests need no application object.
QTEST_APPLESS_MAIN(TstPrecios)
#include "tst_precios.moc"
