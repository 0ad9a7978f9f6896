#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbTransaction.h"
#include "db/RunTransaction.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <barrier>
#include <thread>

// The connection lost and found again: a server that goes away between two statements, a cluster
// node that dies, a statement cut off after it reached the server, and transactions run again
// when another till got in their way.
class TestDbReconnect : public QObject {
    Q_OBJECT
private slots:
    void keepsTryingUntilTheServerIsBack();
    void writeThatReachedTheServerIsNotSentAgain();
    void writeAfterTheServerHungUpGoesThrough();
    void serverThatStopsAnsweringCountsAsLost();
    void longWaitLetsASlowReadFinish();
    void movesToTheNextServerThatAnswers();
    void commitCutOffIsNotRunAgain();
    void transactionLostMidwayRunsAgainOnce();
    void deadlockIsRunAgainAndStoredOnce();
};

namespace {

QString Via(const TcpRelay& relay)
{
    return QStringLiteral("127.0.0.1:%1").arg(relay.Port());
}
QString Direct()
{
    return QStringLiteral("127.0.0.1:%1").arg(TestServer::Port());
}

void OpenOn(DbConnection& db, const QString& hosts, const TestDatabase& t)
{
    db.Open(hosts, TestServer::User(), TestServer::Password(), t.Name());
}

qint64 Turnos(DbConnection& db)
{
    return db.Execute(QStringLiteral("SELECT COUNT(*) FROM turnos")).Fields(0).ToInt64();
}

} // namespace

void TestDbReconnect::keepsTryingUntilTheServerIsBack()
{
    TestDatabase t;
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection db;
    OpenOn(db, Via(relay), t);
    QCOMPARE(Turnos(db), qint64(0));

    relay.Stop();
    // Every statement while the server is away tries to connect, and says so in Spanish.
    for (int i = 0; i < 3; ++i) {
        try {
            db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
            QFAIL("stored with the server away");
        } catch (const DbError& e) {
            QVERIFY2(e.IsConnectionLost(), qPrintable(e.Detail()));
            QVERIFY2(e.Number() == 2002 || e.Number() == 2003, qPrintable(e.Detail()));
            QVERIFY(!e.OutcomeUnknown()); // never sent
            QVERIFY(e.UserText().startsWith(QStringLiteral("No hay conexión con el servidor")));
            QVERIFY(e.Detail().contains(QString::number(e.Number())));
        }
    }
    QVERIFY(!db.IsOpen());
    QCOMPARE(db.CurrentServer(), QString());

    relay.Start();
    // Back: the statement that could not be sent goes through once.
    db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(1));
    QCOMPARE(db.CurrentServer(), Via(relay));
    QCOMPARE(db.Execute(QStringLiteral("SELECT ? AS e"), {QStringLiteral("ñ🍺")}).Fields(0).ToString(),
             QStringLiteral("ñ🍺"));
}

void TestDbReconnect::writeThatReachedTheServerIsNotSentAgain()
{
    TestDatabase t;
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection db;
    OpenOn(db, Via(relay), t);

    // A read cut off after it reached the server is simply read again.
    relay.CutAfter("SELECT COUNT(*) FROM turnos");
    QCOMPARE(Turnos(db), qint64(0));
    QCOMPARE(db.Reconnects(), 1);

    relay.CutAfter("INSERT INTO turnos");
    try {
        db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
        QFAIL("no error raised");
    } catch (const DbError& e) {
        QVERIFY2(e.IsConnectionLost() && e.OutcomeUnknown(), qPrintable(e.Detail()));
        QVERIFY(e.UserText().contains(QStringLiteral("No se sabe si el cambio quedó guardado")));
    }
    // It ran once and was not sent a second time; the next statement connects again.
    QCOMPARE(Turnos(db), qint64(1));
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(1));
}

void TestDbReconnect::writeAfterTheServerHungUpGoesThrough()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    DbConnection killer;
    TestServer::Open(killer);
    const qint64 session = qint64(db.ThreadId());
    // Closed by the server while idle (killed, restarted, timed out): seen before anything is sent.
    killer.Execute(QStringLiteral("KILL CONNECTION ?"), {session});
    QTRY_COMPARE(
        killer.Execute(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = ?"), {session})
            .Fields(0)
            .ToInt64(),
        qint64(0));
    db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(1));
    QCOMPARE(db.Reconnects(), 1);
}

void TestDbReconnect::serverThatStopsAnsweringCountsAsLost()
{
    TestDatabase t;
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection db;
    db.SetReadTimeout(1);
    OpenOn(db, Via(relay), t);
    QCOMPARE(Turnos(db), qint64(0));

    // Connected, but nothing comes back: the till hears of it instead of waiting for ever.
    relay.Hang(true);
    try {
        Turnos(db);
        QFAIL("an answer from a server that does not answer");
    } catch (const DbError& e) {
        QVERIFY2(e.IsConnectionLost(), qPrintable(e.Detail()));
        QVERIFY(e.UserText().startsWith(QStringLiteral("No hay conexión con el servidor")));
    }
    relay.Hang(false);
    db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(1));
}

// The till's short limit stands for a lost server; a report that takes longer on a server that is
// there gets its answer inside a long wait, on the open session, and the short limit comes back.
void TestDbReconnect::longWaitLetsASlowReadFinish()
{
    TestDatabase t;
    DbConnection db;
    db.SetReadTimeout(1);
    OpenOn(db, TestServer::Host() + ':' + QString::number(TestServer::Port()), t);
    const QString slow = QStringLiteral("SELECT SLEEP(1.5) + COUNT(*) FROM turnos");
    {
        DbConnection::LongWait wait(db, 5);
        QCOMPARE(db.Execute(slow).Fields(0).ToInt64(), qint64(0));
        QCOMPARE(db.Reconnects(), 0);
        QCOMPARE(db.ReadTimeout(), 5u);
    }
    QCOMPARE(db.ReadTimeout(), 1u);
    try {
        db.Execute(slow);
        QFAIL("the short limit did not come back");
    } catch (const DbError& e) {
        QVERIFY2(e.IsConnectionLost(), qPrintable(e.Detail()));
    }
}

void TestDbReconnect::movesToTheNextServerThatAnswers()
{
    TestDatabase t;
    TcpRelay a(TestServer::Host(), TestServer::Port()), b(TestServer::Host(), TestServer::Port());
    DbConnection db;
    // The first that answers, with blanks around the entries and the default port for a bare host.
    a.Stop();
    db.Open(QStringLiteral(" %1 , %2 ,127.0.0.1 ").arg(Via(a), Via(b)), TestServer::User(), TestServer::Password(),
            t.Name(), TestServer::Port());
    QCOMPARE(db.CurrentServer(), Via(b));
    QCOMPARE(db.Servers().size(), 3);
    QCOMPARE(db.Servers()[2].port, TestServer::Port());

    // b goes away: the next one in the list, then round to the start.
    a.Start();
    b.Stop();
    QCOMPARE(Turnos(db), qint64(0));
    QCOMPARE(db.CurrentServer(), Direct());
    db.Close();
    OpenOn(db, Via(a) + "," + Via(b), t);
    b.Start();
    a.Stop();
    QCOMPARE(Turnos(db), qint64(0));
    QCOMPARE(db.CurrentServer(), Via(b));
    QCOMPARE(db.Reconnects(), 2);

    // None answers: one error naming each server.
    b.Stop();
    try {
        Turnos(db);
        QFAIL("no error raised");
    } catch (const DbError& e) {
        QVERIFY(e.IsConnectionLost());
        QVERIFY2(e.Description().contains(Via(a)) && e.Description().contains(Via(b)), qPrintable(e.Description()));
    }
    // A login refused by the server is not taken for a server that is down.
    a.Start();
    DbConnection wrong;
    try {
        wrong.Open(Via(b) + "," + Via(a), TestServer::User(), TestServer::Password(), QStringLiteral("no_such_db"));
        QFAIL("opened a database that does not exist");
    } catch (const DbError& e) {
        QCOMPARE(e.Number(), 1049);
    }
}

void TestDbReconnect::commitCutOffIsNotRunAgain()
{
    TestDatabase t;
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection db;
    OpenOn(db, Via(relay), t);
    int runs = 0;
    relay.CutAfter("COMMIT");
    try {
        RunTransaction(db, [&] {
            ++runs;
            db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
        });
        QFAIL("no error raised");
    } catch (const DbError& e) {
        QVERIFY2(e.OutcomeUnknown(), qPrintable(e.Detail()));
    }
    QCOMPARE(runs, 1);
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(1));
    QCOMPARE(db.TransactionDepth(), 0);
}

void TestDbReconnect::transactionLostMidwayRunsAgainOnce()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    DbConnection killer;
    TestServer::Open(killer);
    int runs = 0;
    const qint64 id = RunTransaction(db, [&] {
        ++runs;
        db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
        if (runs == 1)
            killer.Execute(QStringLiteral("KILL CONNECTION ?"), {qint64(db.ThreadId())});
        // On the first run this is where the session is found gone, with the insert undone.
        return db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (0)")).InsertId();
    });
    QCOMPARE(runs, 2);
    QVERIFY(id > 0);
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(2));
    QCOMPARE(db.TransactionRetries(), 1);

    // A plain transaction whose session is lost is not carried on in a new one.
    {
        DbTransaction tx(db);
        db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
        killer.Execute(QStringLiteral("KILL CONNECTION ?"), {qint64(db.ThreadId())});
        QVERIFY_THROWS_EXCEPTION(DbError, db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)")));
        QVERIFY_THROWS_EXCEPTION(DbError, db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)")));
        QVERIFY_THROWS_EXCEPTION(DbError, tx.Commit());
    }
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(2));
}

void TestDbReconnect::deadlockIsRunAgainAndStoredOnce()
{
    TestDatabase t;
    DbConnection& a = t.Db();
    a.Execute(QStringLiteral("INSERT INTO articulos(id_articulo, codigo, articulo, existencia) VALUES "
                             "(1, 'A', 'Uno', 10), (2, 'B', 'Dos', 10)"));
    DbConnection b;
    TestServer::Open(b, t.Name());

    // Each takes one article, then reaches for the other's: one of them is chosen to fail.
    std::barrier both(2);
    auto sell = [&both](DbConnection& db, int first, int second, int& runs) {
        RunTransaction(db, [&] {
            ++runs;
            db.Execute(QStringLiteral("UPDATE articulos SET existencia = existencia - 1 WHERE id_articulo = ?"),
                       {first});
            if (runs == 1)
                both.arrive_and_wait();
            db.Execute(QStringLiteral("UPDATE articulos SET existencia = existencia - 1 WHERE id_articulo = ?"),
                       {second});
            db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
        });
    };
    int runsA = 0, runsB = 0;
    std::exception_ptr failedB;
    std::thread other([&] {
        try {
            sell(b, 2, 1, runsB);
        } catch (...) {
            failedB = std::current_exception();
        }
    });
    sell(a, 1, 2, runsA);
    other.join();
    QVERIFY(!failedB);
    QCOMPARE(runsA + runsB, 3);
    QCOMPARE(a.TransactionRetries() + b.TransactionRetries(), 1);
    QCOMPARE(
        t.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CAST(existencia AS SIGNED) ORDER BY id_articulo) FROM articulos")),
        QStringLiteral("8,8"));
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(2));
}

QTEST_GUILESS_MAIN(TestDbReconnect)
#include "tst_dbreconnect.moc"
