/*
 * Checks three kinds of text helper with data-driven rows. AmountInWords spells a peso amount in
 * capitals with the cents as NN/100, and rounds its argument in place to whole cents. The UTF-8
 * text helper is expected to turn mis-decoded accented text into the intended characters and to
 * return text that was never mangled unchanged. FormatMoney and FormatCurrency give two decimals
 * with comma thousands, and the currency form puts "$ " after any minus sign.
 */
#include "base/ImporteConLetra.h"
#include "base/Numbers.h"
#include "base/TextoUtf8.h"

#include <QtTest>

class TestTextos : public QObject {
    Q_OBJECT
private slots:
    void amountInWords_data();
    void amountInWords();
    void negativeAmountGivesNothingAndBecomesZero();
    void fixUtf8Text_data();
    void fixUtf8Text();
    void money_data();
    void money();
};

void TestTextos::amountInWords_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");
    QTest::addColumn<double>("rounded");

    // The words are UTF-8 literals, and rounded is the value the argument must hold after the
    // call, since AmountInWords writes its rounded amount back into it.
    auto row = [](const char* name, double amount, const char* words, double rounded) {
        QTest::newRow(name) << amount << QString::fromUtf8(words) << rounded;
    };
    // Zero has no number word before PESO, and exactly one peso reads UN PESO in the singular.
    row("zero", 0, "( PESO 00/100 M.N. )", 0);
    row("one", 1, "( UN PESO 00/100 M.N. )", 1);
    row("one fifty", 1.50, "( UN PESOS 50/100 M.N. )", 1.5);
    row("ten", 10, "( DIEZ PESOS 00/100 M.N. )", 10);
    row("sixteen", 16, "( DIESISEIS PESOS 00/100 M.N. )", 16);
    row("twenty one", 21, "( VEINTIUN PESOS 00/100 M.N. )", 21);
    row("thirty", 30, "( TREINTA PESOS 00/100 M.N. )", 30);
    row("thirty one", 31, "( TREINTA Y UN PESOS 00/100 M.N. )", 31);
    row("hundred", 100, "( CIEN PESOS 00/100 M.N. )", 100);
    row("hundred one", 101, "( CIENTO UN PESOS 00/100 M.N. )", 101);
    row("hundred ten", 110, "( CIENTO DIEZ PESOS 00/100 M.N. )", 110);
    row("hundred fifteen and cents", 115.25, "( CIENTO QUINCE PESOS 25/100 M.N. )", 115.25);
    row("five hundred", 500, "( QUINIENTOS PESOS 00/100 M.N. )", 500);
    row("thousand", 1000, "( UN MIL PESOS 00/100 M.N. )", 1000);
    row("hundred thousand", 100000, "( CIEN MIL PESOS 00/100 M.N. )", 100000);
    row("million", 1000000, "( UN MILLON PESOS 00/100 M.N. )", 1000000);
    row("million one", 1000001, "( UN MILLON UN PESOS 00/100 M.N. )", 1000001);
    row("three million five hundred", 3000500, "( TRES MILLONES QUINIENTOS PESOS 00/100 M.N. )", 3000500);
    row("long", 2345678.90,
        "( DOS MILLONES TRESCIENTOS CUARENTA Y CINCO MIL SEISCIENTOS SETENTA Y OCHO PESOS 90/100 M.N. )", 2345678.90);
    row("largest spelled by the old rules", 999999999.99,
        "( NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE "
        "PESOS 99/100 M.N. )",
        999999999.99);
    // Half to even on the decimal value, not on the binary double.
    row("tie down to even", 0.125, "( PESO 12/100 M.N. )", 0.12);
    row("tie up to even", 0.135, "( PESO 14/100 M.N. )", 0.14);
    row("tie 2.675 (binary just below)", 2.675, "( DOS PESOS 68/100 M.N. )", 2.68);
    // 0.005 is a tie between 0 and 1 cent and goes to the even 0; 0.1251 is past the tie and
    // rounds up to 13 cents.
    row("tie to zero cents", 0.005, "( PESO 00/100 M.N. )", 0);
    row("above the tie", 0.1251, "( PESO 13/100 M.N. )", 0.13);
    row("four decimals", 19.9949, "( DIESINUEVE PESOS 99/100 M.N. )", 19.99);
    // Rounding can carry into the pesos: 1.999 becomes 2.00 before it is spelled.
    row("rounds into the next peso", 1.999, "( DOS PESOS 00/100 M.N. )", 2);
    // Beyond the original range: thousands of millions, then figures.
    row("thousand millions", 1000000000, "( UN MIL MILLONES PESOS 00/100 M.N. )", 1000000000);
    row("thousand millions and one million", 1001000000, "( UN MIL UN MILLONES PESOS 00/100 M.N. )", 1001000000);
    row("billions", 25000000003.5, "( VEINTICINCO MIL MILLONES TRES PESOS 50/100 M.N. )", 25000000003.5);
    // From 1e12 up, the amount is printed in figures with two decimals and no /100 part;
    // 1234567890123.455 still rounds to .46.
    row("too large for words", 1e12, "( 1000000000000.00 PESOS M.N. )", 1e12);
    row("too large, still rounded", 1234567890123.455, "( 1234567890123.46 PESOS M.N. )", 1234567890123.46);
}

void TestTextos::amountInWords()
{
    QFETCH(double, amount);
    QFETCH(QString, words);
    QFETCH(double, rounded);
    double value = amount;
    QCOMPARE(AmountInWords(value), words);
    // The check is exact, so the rounded value must equal the row's literal, for example 0.12 for
    // 0.125.
    QCOMPARE(value, rounded);
}

void TestTextos::negativeAmountGivesNothingAndBecomesZero()
{
    // A negative amount, even one small enough to round to zero cents, returns an empty string and
    // resets the argument to 0.
    double value = -5;
    QCOMPARE(AmountInWords(value), QString());
    QCOMPARE(value, 0.0);
    value = -0.001;
    QCOMPARE(AmountInWords(value), QString());
    QCOMPARE(value, 0.0);
}

void TestTextos::fixUtf8Text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("ascii unchanged") << QStringLiteral("Sucursal Centro 12") << QStringLiteral("Sucursal Centro 12");
    QTest::newRow("enye") << QString::fromUtf8("Ã±") << QString::fromUtf8("ñ");
    QTest::newRow("word with accents") << QString::fromUtf8("CafÃ© con piÃ±a") << QString::fromUtf8("Café con piña");
    // Bytes 0x80-0x9F go through the Windows-1252 table.
    QTest::newRow("euro via 1252") << QString::fromUtf8("â‚¬ 10") << QString::fromUtf8("€ 10");
    QTest::newRow("capital O acute (0x93)") << QString::fromUtf8("Ã“") << QString::fromUtf8("Ó");
    // 0x81 is undefined in 1252; Windows reads it as U+0081.
    QTest::newRow("capital A acute (0x81)") << QString::fromUtf8("Ã\xC2\x81") << QString::fromUtf8("Á");
    // Texts that never were mangled come back as they are.
    QTest::newRow("correct accents unchanged") << QString::fromUtf8("Niño Ñandú") << QString::fromUtf8("Niño Ñandú");
    QTest::newRow("euro sign unchanged") << QString::fromUtf8("€") << QString::fromUtf8("€");
    QTest::newRow("outside the code page unchanged") << QString::fromUtf8("漢字") << QString::fromUtf8("漢字");
}

void TestTextos::fixUtf8Text()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FixUtf8Text(text), expected);
}

void TestTextos::money_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("currency");
    QTest::newRow("zero") << 0.0 << "0.00"
                          << "$ 0.00";
    QTest::newRow("thousands") << 1234.5 << "1,234.50"
                               << "$ 1,234.50";
    QTest::newRow("negative") << -3.0 << "-3.00"
                              << "-$ 3.00";
    QTest::newRow("negative thousands") << -1234.5 << "-1,234.50"
                                        << "-$ 1,234.50";
    QTest::newRow("half a cent rounds up") << 0.005 << "0.01"
                                           << "$ 0.01";
    // -0.004 rounds to zero cents and prints without a minus sign, so no -0.00 appears.
    QTest::newRow("less than half a cent below zero") << -0.004 << "0.00"
                                                      << "$ 0.00";
    // 0.1 + 0.2 is slightly above 0.3 as a double, and rounding to two decimals hides the
    // difference.
    QTest::newRow("a sum that drifted") << 0.1 + 0.2 << "0.30"
                                        << "$ 0.30";
    // 1000000000.125 is an exact tie in binary and prints .13 here, while AmountInWords sends the
    // tie 0.125 to the even .12.
    QTest::newRow("millions") << 1000000000.125 << "1,000,000,000.13"
                              << "$ 1,000,000,000.13";
}

void TestTextos::money()
{
    QFETCH(double, amount);
    QFETCH(QString, money);
    QFETCH(QString, currency);
    QCOMPARE(FormatMoney(amount), money);
    QCOMPARE(FormatCurrency(amount), currency);
}

QTEST_GUILESS_MAIN(TestTextos)
#include "tst_textos.moc"
