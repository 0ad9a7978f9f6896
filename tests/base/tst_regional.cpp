// Dates and times in the machine's regional formats, Spanish (Mexico) on a C/POSIX machine.
#include "base/Regional.h"

#include <QtTest>

class TestRegional : public QObject {
    Q_OBJECT
private slots:
    void formats_data();
    void formats();
    void cleanup() { QLocale::setDefault(QLocale::system()); }
};

void TestRegional::formats_data()
{
    QTest::addColumn<QLocale>("sistema");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("fechaHora");
    QTest::addColumn<QString>("captura");  // a date typed in a box
    QTest::addColumn<QString>("temprano"); // one digit where the format allows it
    QTest::newRow("C") << QLocale::c() << "es_MX"
                       << "13/12/26 17:05:09"
                       << "13/12/2026"
                       << "02/01/26 00:00:00";
    QTest::newRow("POSIX") << QLocale(QStringLiteral("POSIX")) << "es_MX"
                           << "13/12/26 17:05:09"
                           << "13/12/2026"
                           << "02/01/26 00:00:00";
    QTest::newRow("Mexico") << QLocale(QLocale::Spanish, QLocale::Mexico) << "es_MX"
                            << "13/12/26 17:05:09"
                            << "13/12/2026"
                            << "02/01/26 00:00:00";
    QTest::newRow("Spain") << QLocale(QLocale::Spanish, QLocale::Spain) << "es_ES"
                           << "13/12/26 17:05:09"
                           << "13/12/2026"
                           << "2/1/26 0:00:00";
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << "de_DE"
                             << "13.12.26 17:05:09"
                             << "13.12.2026"
                             << "02.01.26 00:00:00";
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << "en_US"
                                   << "12/13/26 5:05:09 PM"
                                   << "12/13/2026"
                                   << "1/2/26 12:00:00 AM";
}

void TestRegional::formats()
{
    QFETCH(QLocale, sistema);
    QFETCH(QString, fechaHora);
    const QLocale regional = Regional::LocaleRegional(sistema);
    QTEST(regional.name(), "locale");
    QLocale::setDefault(regional);
    const QDateTime momento(QDate(2026, 12, 13), QTime(17, 5, 9));
    // No month name in English, no time zone: what the screens and the receipt print.
    QString texto = Regional::FechaHora(momento);
    texto.replace(QChar(0x202F), u' '); // newer locale data puts a narrow blank before "PM"
    QCOMPARE(texto, fechaHora);
    QTEST(momento.date().toString(Regional::FormatoFechaCaptura()), "captura");
    // Another day and a time that pads: not the previous day's text, nor its time's digits.
    texto = Regional::FechaHora(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
    texto.replace(QChar(0x202F), u' ');
    QTEST(texto, "temprano");
}

QTEST_GUILESS_MAIN(TestRegional)
#include "tst_regional.moc"
