/*
 * Table-driven tests check that CajaFecha::Lee turns typed text into a date under a given region
 * format, and that the box rewrites accepted text in full while leaving rejected text untouched
 * for an error message. lee_data supplies rows of format, text and expected date, and lee runs Lee
 * on each row. The widget test sets the default locale first, so that the expected dd/MM/yyyy text
 * holds.
 */
#include "kit/CajaFecha.h"

#include <QLineEdit>
#include <QtTest>

// A date box reads a date as people type it, or says it is none: never another date.
class TestCajaFecha : public QObject {
    Q_OBJECT
private slots:
    void lee_data();
    void lee();
    void laCajaMuestraLaFechaEntera();
};

void TestCajaFecha::lee_data()
{
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("fecha"); // invalid: no date
    // Day-first format shared by most rows; the typed separators may differ from its slashes, as
    // the rows with dashes, blanks and points show.
    const QString mx = QStringLiteral("dd/MM/yyyy");
    QTest::newRow("with slashes") << mx << "01/01/2025" << QDate(2025, 1, 1);
    QTest::newRow("one digit day and month") << mx << "1/1/2025" << QDate(2025, 1, 1);
    QTest::newRow("day before month") << mx << "13/12/2026" << QDate(2026, 12, 13);
    QTest::newRow("dashes and blanks around") << mx << " 5-3-2026 " << QDate(2026, 3, 5);
    QTest::newRow("points") << mx << "05.03.2026" << QDate(2026, 3, 5);
    // The two-digit year 25 is expected to read as 2025.
    QTest::newRow("two-digit year") << mx << "1/1/25" << QDate(2025, 1, 1);
    // With no separators, the digit count decides the split in format order: eight digits as
    // 2+2+4, six as 2+2+2, so 311226 gives 31 December 2026.
    QTest::newRow("digits only, eight") << mx << "01012025" << QDate(2025, 1, 1);
    QTest::newRow("digits only, six") << mx << "311226" << QDate(2026, 12, 31);
    QTest::newRow("29 February of a leap year") << mx << "29/02/2028" << QDate(2028, 2, 29);
    // From here to the empty row each text must give no date: impossible calendar days, a short
    // year, seven digits, letters, two parts or nothing.
    QTest::newRow("31 February") << mx << "31/02/2026" << QDate();
    QTest::newRow("29 February of another year") << mx << "29/02/2026" << QDate();
    QTest::newRow("month 13") << mx << "01/13/2026" << QDate();
    QTest::newRow("day 0") << mx << "00/12/2026" << QDate();
    QTest::newRow("three-digit year") << mx << "1/1/202" << QDate();
    QTest::newRow("seven digits") << mx << "0101202" << QDate();
    QTest::newRow("letters") << mx << "uno/1/2025" << QDate();
    QTest::newRow("two parts") << mx << "01/2025" << QDate();
    QTest::newRow("empty") << mx << "" << QDate();
    QTest::newRow("year first in another region") << "yyyy-MM-dd"
                                                  << "2025-01-31" << QDate(2025, 1, 31);
    QTest::newRow("month first in another region") << "M/d/yyyy"
                                                   << "12/13/2026" << QDate(2026, 12, 13);
    // Under M/d/yyyy the same eight-digit split takes the month first, so 12132026 gives 13
    // December 2026.
    QTest::newRow("digits, month first") << "M/d/yyyy"
                                         << "12132026" << QDate(2026, 12, 13);
}

void TestCajaFecha::lee()
{
    QFETCH(QString, formato);
    QFETCH(QString, texto);
    QFETCH(QDate, fecha);
    // value_or(QDate()) maps an empty result to an invalid date, so it equals the invalid QDate()
    // of the rejecting rows.
    QCOMPARE(CajaFecha::Lee(texto, formato).value_or(QDate()), fecha);
}

void TestCajaFecha::laCajaMuestraLaFechaEntera()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    CajaFecha caja;
    caja.Texto()->setText(QStringLiteral("1/1/25"));
    // The signal is emitted by hand, as a user leaving the field would, so that the box reads the
    // text.
    emit caja.Texto()->editingFinished();
    QCOMPARE(caja.date(), QDate(2025, 1, 1));
    // Accepted text is written back in full: 1/1/25 shows as 01/01/2025.
    QCOMPARE(caja.Texto()->text(), QStringLiteral("01/01/2025"));
    // A text that is no date stays as typed, for the screen to refuse with this message.
    caja.Texto()->setText(QStringLiteral("31/02/2026"));
    emit caja.Texto()->editingFinished();
    QCOMPARE(caja.Texto()->text(), QStringLiteral("31/02/2026"));
    QVERIFY(!caja.Fecha());
    // Only the start of the message is compared.
    QVERIFY(caja.MensajeNoEsFecha(QStringLiteral("inicial"))
                .startsWith(QStringLiteral("La fecha inicial \"31/02/2026\" no es una fecha del calendario.")));
}

QTEST_MAIN(TestCajaFecha)
#include "tst_cajafecha.moc"
