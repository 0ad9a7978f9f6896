// What a keypad accepts as a quantity or a price: the exact value, or the reason in Spanish.
#include "base/NumeroTecleado.h"
#include "sales/LimitesCaptura.h"

#include <QtTest>

using namespace LimitesCaptura;

// Each test is a data-driven pair: the _data slot fills a table of rows and Qt Test runs the
// matching slot once per row.
class TestLimitesCaptura : public QObject {
    Q_OBJECT
private slots:
    void valores_data();
    void valores();
    void formatoCantidad_data();
    void formatoCantidad();
};

void TestLimitesCaptura::valores_data()
{
    QTest::addColumn<bool>("precio");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("mensaje");
    // Every rejection in the quantity and price rows is checked against one of these exact Spanish
    // sentences, so rewording a message fails the rows that use it.
    const QString noNum = "La cantidad debe ser un número, por ejemplo 2 o 1.5.";
    const QString cero = "La cantidad debe ser mayor que cero.";
    const QString grande = "La cantidad no puede pasar de 9999.";
    const QString pGrande = "El precio no puede pasar de $ 999,999.99.";
    // Quantities.
    QTest::newRow("q whole") << false << "3" << true << 3.0 << "";
    QTest::newRow("q blanks around") << false << "  2.5 " << true << 2.5 << "";
    QTest::newRow("q three decimals") << false << "1.235" << true << 1.235 << "";
    // Trailing zeros are dropped before decimals are counted, so four written decimals still pass
    // as 1.25.
    QTest::newRow("q trailing zeros do not count") << false << "1.2500" << true << 1.25 << "";
    QTest::newRow("q below one is a weight") << false << ".5" << true << 0.5 << "";
    QTest::newRow("q the limit") << false << "9999" << true << 9999.0 << "";
    QTest::newRow("q four decimals") << false << "1.23456789" << false << 0.0
                                     << "La cantidad admite hasta 3 decimales.";
    // One thousandth over 9999 already fails, so the limit is inclusive at exactly 9999.
    QTest::newRow("q past the limit") << false << "9999.001" << false << 0.0 << grande;
    // A long digit string still parses as a number and fails only the size limit, not the format
    // check.
    QTest::newRow("q barcode scanned") << false << "7501055300075" << false << 0.0 << grande;
    QTest::newRow("q eleven nines") << false << "99999999999" << false << 0.0 << grande;
    // Zero written with three decimals passes the decimal count and is rejected only by the
    // positive check.
    QTest::newRow("q zero") << false << "0.000" << false << 0.0 << cero;
    // A leading minus is read as a number and rejected as not above zero, not as bad text.
    QTest::newRow("q negative") << false << "-2" << false << 0.0 << cero;
    // Text made only of blanks counts as empty, matching the trimming shown in the blanks-around
    // row.
    QTest::newRow("q empty") << false << " " << false << 0.0 << "Escribe la cantidad.";
    QTest::newRow("q letters") << false << "2a" << false << 0.0 << noNum;
    QTest::newRow("q two points") << false << "1.2.3" << false << 0.0 << noNum;
    QTest::newRow("q point alone") << false << "." << false << 0.0 << noNum;
    // Commas get the shared message from NumeroTecleado, whether the comma looks decimal or like a
    // thousands separator.
    QTest::newRow("q comma") << false << "1,5" << false << 0.0 << NumeroTecleado::MensajeComa();
    QTest::newRow("q thousands comma") << false << "1,500" << false << 0.0 << NumeroTecleado::MensajeComa();
    // Exponent notation is refused even though many float parsers would read 1e3 as 1000.
    QTest::newRow("q exponent is no number") << false << "1e3" << false << 0.0 << noNum;
    // Prices.
    QTest::newRow("p cents") << true << "12.50" << true << 12.5 << "";
    QTest::newRow("p the limit") << true << "999999.99" << true << 999999.99 << "";
    QTest::newRow("p leading zeros") << true << "0000012" << true << 12.0 << "";
    QTest::newRow("p three decimals") << true << "12.505" << false << 0.0 << "El precio admite hasta 2 decimales.";
    // 999999.99 plus one cent.
    QTest::newRow("p a cent too much") << true << "1000000" << false << 0.0 << pGrande;
    QTest::newRow("p barcode scanned") << true << "7501055300075" << false << 0.0 << pGrande;
    QTest::newRow("p zero") << true << "0" << false << 0.0 << "El precio debe ser mayor que cero.";
    QTest::newRow("p comma") << true << "1,50" << false << 0.0 << NumeroTecleado::MensajeComa();
    QTest::newRow("p exponent is no number")
        << true << "1e3" << false << 0.0 << "El precio debe ser un número, por ejemplo 12 o 12.50.";
    QTest::newRow("p letters") << true << "doce" << false << 0.0
                               << "El precio debe ser un número, por ejemplo 12 o 12.50.";
}

void TestLimitesCaptura::valores()
{
    QFETCH(bool, precio);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(double, valor);
    QFETCH(QString, mensaje);
    // The precio column picks which reader runs on the same typed text.
    const Captura c = precio ? LeePrecio(typed) : LeeCantidad(typed);
    // Rejected rows expect valor 0.0 and accepted rows expect an empty message, so each reader is
    // checked to clear the field it does not use.
    QCOMPARE(c.ok, ok);
    QCOMPARE(c.mensaje, mensaje);
    // Exactly the double the column's decimal text reads back as.
    QCOMPARE(c.valor, valor);
}

void TestLimitesCaptura::formatoCantidad_data()
{
    QTest::addColumn<double>("cantidad");
    QTest::addColumn<QString>("texto");
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("half") << 1.5 << "1.5";
    QTest::newRow("three decimals") << 1.235 << "1.235";
    QTest::newRow("largest") << 9999.0 << "9999";
}

void TestLimitesCaptura::formatoCantidad()
{
    QFETCH(double, cantidad);
    QFETCH(QString, texto);
    // Whole numbers print with no decimal point and fractions keep only their written digits.
    QCOMPARE(FormatoCantidad(cantidad), texto);
}

// Runs the tests without a GUI application; the .moc include below is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestLimitesCaptura)
#include "tst_limitescaptura.moc"
