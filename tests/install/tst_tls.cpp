/*
 * Checks the till's TLS link to the secure test server. A connection made with the right CA is
 * encrypted, as the server itself reports, and stays encrypted after the server kills its session.
 * Connections that cannot be verified fail with client error 2026 and stay closed. At start-up,
 * ConnectDatabase either connects with no message or shows one error dialog and records exit code
 * 1.
 */
#include "app/Startup.h"
#include "base/SharedState.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "install/SecureServer.h"
#include "support/TestDatabase.h"
#include "support/TestPorts.h"

#include <QtTest>

// The encrypted link of a till that reaches its server across the shop's network.
class TestTls : public QObject {
    Q_OBJECT
private slots:
    void requiredTlsConnectsAndTheServerSeesItEncrypted();
    void refusedWhenTheServerCannotBeTrusted_data();
    void refusedWhenTheServerCannotBeTrusted();
    void startupOverTlsAndItsRefusal();
};

static QString SessionCipher(DbConnection& db)
{
    // Asks the server for this session's cipher; the value is empty when the link is plain.
    DbResultSet rs = db.Execute(QStringLiteral(
        "SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'Ssl_cipher'"));
    return rs.Eof() ? QString() : rs.Fields(0).ToString();
}

void TestTls::requiredTlsConnectsAndTheServerSeesItEncrypted()
{
    DbConnection db;
    db.SetTls(true, SecureServer::Ca());
    db.Open(QStringLiteral("127.0.0.1"), SecureServer::AdminUser(), SecureServer::AdminPassword(), QString(),
            SecureServer::Port());
    QVERIFY(db.IsEncrypted());
    QVERIFY2(!SessionCipher(db).isEmpty(), "the server sees a plain connection");
    // A new session after a lost one keeps the link encrypted.
    db.Execute(QStringLiteral("SELECT 1"));
    const unsigned long before = db.ThreadId();
    DbConnection admin;
    admin.Open(QStringLiteral("127.0.0.1"), SecureServer::AdminUser(), SecureServer::AdminPassword(), QString(),
               SecureServer::Port());
    // A second connection kills the first one's session; QTRY_VERIFY then polls until the first
    // connection has a new thread id and still reports a cipher.
    admin.Execute(QStringLiteral("KILL ?"), {qint64(before)});
    QTRY_VERIFY(!SessionCipher(db).isEmpty() && db.ThreadId() != before);
    QVERIFY(db.IsEncrypted());
}

void TestTls::refusedWhenTheServerCannotBeTrusted_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("plainServer");
    QTest::addColumn<QString>("ca");
    QTest::newRow("certificate of another CA") << "127.0.0.1" << false << SecureServer::OtherCa();
    QTest::newRow("name not on the certificate") << "127.0.0.2" << false << SecureServer::Ca();
    // The plain test server offers no TLS, yet TLS is required here.
    QTest::newRow("server without TLS") << "127.0.0.1" << true << SecureServer::Ca();
}

void TestTls::refusedWhenTheServerCannotBeTrusted()
{
    QFETCH(QString, host);
    QFETCH(bool, plainServer);
    QFETCH(QString, ca);
    DbConnection db;
    db.SetTls(true, ca);
    try {
        if (plainServer)
            db.Open(host, TestServer::User(), TestServer::Password(), QString(), TestServer::Port());
        else
            db.Open(host, SecureServer::AdminUser(), SecureServer::AdminPassword(), QString(), SecureServer::Port());
        QFAIL("connected to a server that cannot be trusted");
    } catch (const DbError& e) {
        // 2026 is the client's TLS connection error.
        QCOMPARE(e.Number(), 2026);
    }
    QVERIFY(!db.IsOpen());
}

// The settings reach the connection at start-up; a refused certificate says what went wrong.
void TestTls::startupOverTlsAndItsRefusal()
{
    // The right CA and then a wrong one, each with fresh fakes and a fresh connection.
    for (const QString& ca : {SecureServer::Ca(), SecureServer::OtherCa()}) {
        ScriptedDialogs dialogs;
        RecordingAppExit exit;
        FakeClock clock;
        DbConnection db;
        AppGlobals g;
        g.Db = &db;
        g.dialogs = &dialogs;
        g.exit = &exit;
        g.clock = &clock;
        g.Config.DbTls = true;
        g.Config.DbTlsCa = ca;
        g.Config.SupportEmail = QStringLiteral("ayuda@tienda.mx");
        const bool ok = ConnectDatabase(g, QStringLiteral("127.0.0.1"), QStringLiteral("mysql"),
                                        SecureServer::AdminUser(), SecureServer::AdminPassword(), SecureServer::Port());
        if (ca == SecureServer::Ca()) {
            QVERIFY(ok);
            QVERIFY(db.IsEncrypted());
            QVERIFY(dialogs.messages.isEmpty());
            continue;
        }
        QVERIFY(!ok);
        // The exit code is recorded by the fake instead of ending the process.
        QCOMPARE(exit.code, 1);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Sin Conexión Segura"));
        QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
        QVERIFY2(dialogs.messages[0].text.startsWith(QStringLiteral(
                     "No se pudo establecer la conexión cifrada con el servidor de la base de datos:\n")),
                 qPrintable(dialogs.messages[0].text));
        QVERIFY(dialogs.messages[0].text.contains(QStringLiteral("correo electronico:ayuda@tienda.mx")));
        // The message carries the error number after its explanation and the support address.
        QVERIFY(dialogs.messages[0].text.contains(QStringLiteral("Detalle: Error 2026")));
    }
}

QTEST_GUILESS_MAIN(TestTls)
#include "tst_tls.moc"
