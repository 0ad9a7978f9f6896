#include "db/DbField.h"
#include "db/LeadingNumber.h"

#include <QtTest>
#include <ctime>

// Values read from result columns: numbers by their leading digits, dates from their digits.
class TestDbValues : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void datesFromTheirDigits_data();
    void datesFromTheirDigits();
    void localTimeAcrossClockChanges_data();
    void localTimeAcrossClockChanges();
};

namespace {

DbField Field(const QByteArray& bytes, DbField::Kind kind)
{
    // Builds a field named f over the bytes, giving their length explicitly.
    return DbField(QStringLiteral("f"), kind, bytes.constData(), (unsigned long)bytes.size());
}

} // namespace

void TestDbValues::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("digits then letters") << "20abc" << 20.0;
    QTest::newRow("blanks first") << "  1.5x" << 1.5;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative") << "-3.25" << -3.25;
    QTest::newRow("plus") << "+7" << 7.0;
    // Blanks between digits are skipped, so a grouped number reads whole. A comma is not skipped
    // and ends the number, as the accented row shows.
    QTest::newRow("blanks inside") << "1 234.5" << 1234.5;
    QTest::newRow("blank after sign") << "- \t4" << -4.0;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("currency sign first") << "$5" << 0.0;
    // Only a sign, digits and one point are read. An e, a second point or any other character
    // stops the number.
    QTest::newRow("exponent not read") << "1e5" << 1.0;
    QTest::newRow("non-ASCII digits") << "١٢" << 0.0;
    QTest::newRow("accented text after") << "12,5 pesos ñ" << 12.0;
    QTest::newRow("decimal column") << "1234.50" << 1234.5;
    QTest::newRow("tenth exactly") << "0.1" << 0.1;
    // 9007199254740993 is 2^53 + 1, beyond what a double holds exactly. The expected value is the
    // compiler's rounding of the same literal, and QCOMPARE on doubles is fuzzy (about 12
    // significant digits), so these rows do not pin bit-exact rounding.
    QTest::newRow("long") << "9007199254740993" << 9007199254740993.0;
}

void TestDbValues::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(LeadingNumber(text), number);
    const QByteArray utf8 = text.toUtf8();
    // The byte overload sees UTF-8, so multi-byte characters such as the non-ASCII digits or ñ
    // must stop it just as they stop the QString overload.
    QCOMPARE(LeadingNumber(utf8.constData(), utf8.size()), number);
    QCOMPARE(Field(utf8, DbField::Kind::Text).ToDouble(), number);
}

void TestDbValues::datesFromTheirDigits_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time"); // invalid: no date-time
    // A date alone reads as midnight, so its date-time is valid.
    QTest::newRow("date") << QByteArray("2026-12-01") << QDate(2026, 12, 1) << QTime(0, 0);
    QTest::newRow("date-time") << QByteArray("2026-02-28 23:59:59") << QDate(2026, 2, 28) << QTime(23, 59, 59);
    // The fraction is dropped. QDateTime equality counts milliseconds, so 08:05:09.123456 must
    // read as exactly 08:05:09.
    QTest::newRow("fraction") << QByteArray("2026-12-01 08:05:09.123456") << QDate(2026, 12, 1) << QTime(8, 5, 9);
    QTest::newRow("zero date") << QByteArray("0000-00-00 00:00:00") << QDate() << QTime();
    QTest::newRow("no such day") << QByteArray("2026-02-30") << QDate() << QTime();
    // Only the exact form yyyy-MM-dd HH:mm:ss gives a date-time. A one-digit hour, missing
    // seconds, a T separator or hour 24 leave it invalid, while the leading date is still read.
    QTest::newRow("one-digit hour") << QByteArray("2026-12-01 8:05:09") << QDate(2026, 12, 1) << QTime();
    QTest::newRow("no seconds") << QByteArray("2026-12-01 08:05") << QDate(2026, 12, 1) << QTime();
    QTest::newRow("T between") << QByteArray("2026-12-01T08:05:09") << QDate(2026, 12, 1) << QTime();
    QTest::newRow("hour 24") << QByteArray("2026-12-01 24:00:00") << QDate(2026, 12, 1) << QTime();
    QTest::newRow("time of day only") << QByteArray("08:05:09") << QDate() << QTime();
    QTest::newRow("text") << QByteArray("mañana") << QDate() << QTime();
}

void TestDbValues::datesFromTheirDigits()
{
    QFETCH(QByteArray, value);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    const DbField f = Field(value, DbField::Kind::DateTime);
    QCOMPARE(f.ToDate(), date);
    const QDateTime dt = f.ToDateTime();
    // A date-time exists only when both the date and the time are valid.
    QCOMPARE(dt.isValid(), time.isValid() && date.isValid());
    if (dt.isValid()) {
        QCOMPARE(dt, QDateTime(date, time));
        // Formatting both values checks that the read value shows the same wall-clock text as one
        // built from the expected date and time.
        QCOMPARE(dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                 QDateTime(date, time).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        QCOMPARE(f.Value().toDateTime(), dt);
    }
    // A default-constructed field must give a null QDateTime.
    QVERIFY(DbField().ToDateTime().isNull());
}

void TestDbValues::localTimeAcrossClockChanges_data()
{
    // POSIX rules, so no zone files are needed. Each zone has its own year: the offsets are kept
    // per date and hour for the life of the process.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("value");
    const QByteArray onHour = "PST8PDT,M3.2.0,M11.1.0";                         // 2026: 8 March, 1 November at 02:00
    const QByteArray halfHour = "<+0530>-5:30<+0630>,M3.2.0/2:30,M11.1.0/2:30"; // 2027: 14 March, 7 November
    for (const char* v : {"2026-01-10 12:00:00", "2026-03-08 01:59:59", "2026-03-08 02:30:00", "2026-03-08 03:00:00",
                          "2026-03-08 03:00:01", "2026-11-01 00:59:59", "2026-11-01 01:00:00", "2026-11-01 01:30:00",
                          "2026-11-01 02:00:00", "2026-11-01 02:30:00"})
        QTest::newRow(v) << onHour << QByteArray(v);
    for (const char* v : {"2027-03-14 02:00:00", "2027-03-14 02:29:59", "2027-03-14 02:45:00", "2027-03-14 03:40:00",
                          "2027-11-07 01:45:00", "2027-11-07 02:15:00", "2027-11-07 02:45:00", "2027-11-07 03:00:00"})
        QTest::newRow(v) << halfHour << QByteArray(v);
}

void TestDbValues::localTimeAcrossClockChanges()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, value);
    // TZ is changed, and tzset called, only when the row's zone differs from the current one.
    // tzset makes the C library reread TZ for its local-time conversions.
    if (qgetenv("TZ") != zone) {
        qputenv("TZ", zone);
        tzset();
    }
    const QDateTime read = Field(value, DbField::Kind::DateTime).ToDateTime();
    // The expected value is Qt's own local QDateTime built from the same text. The read must
    // therefore resolve a skipped time, such as 02:30 on 8 March, and a repeated one, such as
    // 01:30 on 1 November, exactly as Qt does.
    const QDateTime local(QDate::fromString(QString::fromLatin1(value.left(10)), Qt::ISODate),
                          QTime::fromString(QString::fromLatin1(value.mid(11)), Qt::ISODate));
    // Twice: the second comes from the kept offset.
    for (int i = 0; i < 2; ++i) {
        const QDateTime again = i ? Field(value, DbField::Kind::DateTime).ToDateTime() : read;
        QCOMPARE(again.isValid(), local.isValid());
        // Comparing the instant, date, time and offset separately tells a wrong offset apart from
        // a wrong wall-clock time.
        QCOMPARE(again.toMSecsSinceEpoch(), local.toMSecsSinceEpoch());
        QCOMPARE(again.date(), local.date());
        QCOMPARE(again.time(), local.time());
        QCOMPARE(again.offsetFromUtc(), local.offsetFromUtc());
    }
}

QTEST_GUILESS_MAIN(TestDbValues)
#include "tst_dbvalues.moc"
