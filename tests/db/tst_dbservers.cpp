/*
 * Checks how a comma-separated list of database servers is split into host and port pairs, and
 * that loading the settings refuses a list that does not parse. The parse rows call
 * DbServerList::Parse directly, with 3306 as the port for entries that name none. The settings
 * rows go through Settings::Load, fed from command-line arguments, the environment variable or the
 * settings file, and then parse what was kept using the loaded port. Environment variables and the
 * settings file are cleared before and after use, so one row cannot feed the next.
 */
#include "base/Settings.h"
#include "db/DbServerList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

// The list of database servers, as typed in the settings.
class TestDbServers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listParsed_data();
    void listParsed();
    void settingsRefuseABadList_data();
    void settingsRefuseABadList();
    void settingsFileKeepsTheWholeList();
};

void TestDbServers::initTestCase()
{
    // Test mode moves QStandardPaths locations away from the user's own. The settings file there
    // is then deleted and both variables are unset, so Load sees only what each test supplies.
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(Settings::FilePath());
    qunsetenv("TENDARO_DB_HOST");
    qunsetenv("TENDARO_DB_PORT");
}

void TestDbServers::listParsed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("servers"); // "host:port" joined by blanks, or the error's words
    QTest::addColumn<bool>("ok");
    QTest::newRow("one host") << "localhost"
                              << "localhost:3306" << true;
    QTest::newRow("cluster") << "db1,db2:3307,db3"
                             << "db1:3306 db2:3307 db3:3306" << true;
    QTest::newRow("blanks around") << "  db1 ,\tdb2 : 3307 "
                                   << "db1:3306 db2:3307" << true;
    // A bare IPv6 address such as ::1 is taken whole as the host rather than split at its last
    // colon, and Text() writes it back in brackets with the default port.
    QTest::newRow("ipv6") << "[::1]:3307,::1,[fe80::1]"
                          << "[::1]:3307 [::1]:3306 [fe80::1]:3306" << true;
    // A list of nothing but blanks gives an empty list that still counts as success.
    QTest::newRow("blank text") << "   "
                                << "" << true;
    QTest::newRow("empty entry") << "db1,,db3"
                                 << "Servidor 2 de la lista «db1,,db3»: está vacío" << false;
    // The list quoted in the message is trimmed, so the text "db1, " appears as «db1,».
    QTest::newRow("trailing comma") << "db1, "
                                    << "Servidor 2 de la lista «db1,»: está vacío" << false;
    QTest::newRow("leading comma") << ",db1"
                                   << "Servidor 1" << false;
    QTest::newRow("empty port") << "db1:"
                                << "el puerto «» no es válido" << false;
    QTest::newRow("port zero") << "db1,db2:0"
                               << "Servidor 2 de la lista «db1,db2:0»: el puerto «0»" << false;
    QTest::newRow("port too big") << "db1:65536"
                                  << "el puerto «65536» no es válido (de 1 a 65535)" << false;
    QTest::newRow("port not a number") << "db1:tres"
                                       << "el puerto «tres»" << false;
    QTest::newRow("no host") << ":3307"
                             << "le falta el nombre del servidor" << false;
    QTest::newRow("open bracket") << "[::1:3307"
                                  << "falta el «]»" << false;
}

void TestDbServers::listParsed()
{
    QFETCH(QString, text);
    QFETCH(QString, servers);
    QFETCH(bool, ok);
    QString error;
    // On failure the optional is empty and the reason is written into error. On success error must
    // stay empty.
    std::optional<QVector<DbServer>> list = DbServerList::Parse(text, 3306, &error);
    QCOMPARE(list.has_value(), ok);
    if (ok) {
        QStringList got;
        for (const DbServer& s : *list)
            got << s.Text();
        QCOMPARE(got.join(' '), servers);
        QVERIFY(error.isEmpty());
    } else {
        // Only a fragment of the message is checked, so each row pins just the part it cares
        // about.
        QVERIFY2(error.contains(servers), qPrintable(error));
    }
}

void TestDbServers::settingsRefuseABadList_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("hosts"); // the list kept, or "" when refused
    QTest::addColumn<QString>("message");
    QTest::newRow("command line") << QStringList{"--db-host", " db1 , db2:3307,db3 "} << QString()
                                  << " db1 , db2:3307,db3 " << QString();
    QTest::newRow("port for the bare hosts")
        << QStringList{"--db-host", "db1,db2", "--db-port", "3310"} << QString() << "db1,db2" << QString();
    QTest::newRow("empty entry") << QStringList{"--db-host", "db1,,db3"} << QString() << QString()
                                 << "Servidores de la base de datos inválidos (--db-host, TENDARO_DB_HOST o db/host): "
                                    "Servidor 2 de la lista «db1,,db3»: está vacío";
    QTest::newRow("environment") << QStringList() << "db1,db2:99999" << QString() << "el puerto «99999» no es válido";
}

void TestDbServers::settingsRefuseABadList()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, hosts);
    QFETCH(QString, message);
    // The variable is set only for rows that use it and unset right after Load, so it never leaks
    // into later rows.
    if (!environment.isEmpty())
        qputenv("TENDARO_DB_HOST", environment.toUtf8());
    Settings s;
    QString text;
    int code = -1;
    const bool ok = Settings::Load(QStringList{"tendaro"} + arguments, s, text, code);
    qunsetenv("TENDARO_DB_HOST");
    QCOMPARE(ok, message.isEmpty());
    if (ok) {
        // A good list is kept exactly as typed, blanks included, and must still parse with the
        // port Load settled on.
        QCOMPARE(s.DbHost, hosts);
        QVERIFY(DbServerList::Parse(s.DbHost, s.DbPort).has_value());
    } else {
        // A refused list makes Load return false, set exit code 2 and put the explanation into
        // text.
        QCOMPARE(code, 2);
        QVERIFY2(text.contains(message), qPrintable(text));
    }
}

void TestDbServers::settingsFileKeepsTheWholeList()
{
    // As a person types it: without quotes, which QSettings reads as a list of three.
    QDir().mkpath(QFileInfo(Settings::FilePath()).path());
    QFile file(Settings::FilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[db]\nhost=db1, db2:3307, db3\n");
    file.close();
    Settings s;
    QString text;
    int code = -1;
    const bool ok = Settings::Load({QStringLiteral("tendaro")}, s, text, code);
    // The file is removed before the checks, so a failing check cannot leave it behind for other
    // tests.
    QFile::remove(Settings::FilePath());
    QVERIFY2(ok, qPrintable(text));
    // QSettings splits the unquoted value at its commas into three trimmed strings. Load joins
    // them back with bare commas, so the blanks after each comma are gone.
    QCOMPARE(s.DbHost, QStringLiteral("db1,db2:3307,db3"));
    QCOMPARE(DbServerList::Parse(s.DbHost, s.DbPort)->value(1), (DbServer{QStringLiteral("db2"), 3307}));
    QCOMPARE(DbServerList::Parse(s.DbHost, s.DbPort)->size(), 3);
}

QTEST_GUILESS_MAIN(TestDbServers)
#include "tst_dbservers.moc"
