/*
 * Runs the database layer against a live test server: DbConnection binding values into statement
 * text and executing it, DbResultSet cursors and field lookup, DbError numbers and their
 * classification, DbTransaction nesting and rollback, script splitting, and the retry decision
 * used by transactions. Most tests build a fresh TestDatabase, send every statement through its
 * Db() connection, and check results either through the returned result set or through the
 * fixture's Count and Scalar helpers. Data-driven tests pair a _data function that fills QTest
 * columns with a test that fetches them row by row. Lost sessions are produced by a second
 * connection that sends KILL CONNECTION with the first connection's ThreadId.
 */
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbTransaction.h"
#include "db/RunTransaction.h"
#include "db/SqlScript.h"
#include "support/TestDatabase.h"

#include <QtTest>

// Qt Test runs each private slot as one test case, and a slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestDb : public QObject {
    Q_OBJECT
private slots:
    void textsRoundTripExactly_data();
    void textsRoundTripExactly();
    void nullsAndNumbers();
    void placeholdersOnlyOutsideQuotes();
    void wrongValueCountIsRefused();
    void rowCountAndMoves();
    void resultHasOneOwner();
    void errorCarriesServerNumber();
    void droppedConnectionIsReopenedOnce();
    void droppedConnectionInsideTransactionIsReported();
    void transactionRollsBackUnlessCommitted();
    void demoShopLoads();
    void scriptSplitsAsTheClient_data();
    void scriptSplitsAsTheClient();
    void scriptWithTriggerBodyRuns();
    void conflictsRunAgain_data();
    void conflictsRunAgain();
    void triggerLoadFailureClosesTheNodesTables();
};

void TestDb::textsRoundTripExactly_data()
{
    // Each row's text is written through bound placeholders and must read back unchanged, so
    // quoting, escaping and multi-byte characters are all covered by one pair of statements.
    QTest::addColumn<QString>("text");
    QTest::newRow("apostrophes") << QStringLiteral("O'Brien's 'quoted'");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Tendaro\\net10.0 \\' \\\\");
    QTest::newRow("like wildcards") << QStringLiteral("100% _real_ %");
    QTest::newRow("accents") << QStringLiteral("Pingüinos, niño, acción, ÁÉÍÓÚ ñ");
    QTest::newRow("emoji") << QStringLiteral("Café ☕ 🍺🇲🇽");
    QTest::newRow("sql looking") << QStringLiteral("x'); DROP TABLE huser; -- ?");
    QTest::newRow("question mark") << QStringLiteral("¿Qué? ?");
    // A null QString is expected to come back as an equal QString from ToString, as QCOMPARE
    // treats null and empty strings as equal.
    QTest::newRow("empty") << QString();
}

void TestDb::textsRoundTripExactly()
{
    QFETCH(QString, text);
    TestDatabase t;
    DbConnection& db = t.Db();
    DbResultSet ins =
        db.Execute(QStringLiteral("INSERT INTO bitacora(UserId, movimiento) VALUES (?, ?)"), {text, text});
    qint64 id = ins.InsertId();
    QVERIFY(id > 0);
    DbResultSet rs = db.Execute(
        QStringLiteral("SELECT UserId, movimiento FROM bitacora WHERE id_bitacora = ? AND movimiento = ?"), {id, text});
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields(QStringLiteral("movimiento")).ToString(), text);
    QCOMPARE(rs.Fields(QStringLiteral("USERID")).ToString(), text); // names match without regard to case
    // The SQL-looking row must be stored as plain data, which leaves the huser table without rows.
    QCOMPARE(t.Count(QStringLiteral("huser")), qint64(0));
}

void TestDb::nullsAndNumbers()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    db.Execute(QStringLiteral("INSERT INTO articulos(codigo, articulo, preciopublico, existencia, seccion) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {"A1", "Uno", 1234.5, 0.1 + 0.2 - 0.3 + 2.25, nullptr});
    DbResultSet rs = db.Execute(QStringLiteral("SELECT preciopublico, existencia, seccion, preciomatutino, "
                                               "id_articulo FROM articulos"));
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields(QStringLiteral("preciopublico")).ToString(), QStringLiteral("1234.50"));
    QCOMPARE(rs.Fields(QStringLiteral("preciopublico")).ToDouble(), 1234.5);
    QCOMPARE(rs.Fields(QStringLiteral("existencia")).ToDouble(), 2.25);
    QVERIFY(rs.Fields(QStringLiteral("seccion")).IsNull());
    QVERIFY(rs.Fields(QStringLiteral("preciomatutino")).IsNull());
    QCOMPARE(rs.Fields(QStringLiteral("preciomatutino")).ToString(), QString());
    QCOMPARE(rs.Fields(QStringLiteral("preciomatutino")).ToDouble(), 0.0);
    QCOMPARE(rs.Fields(QStringLiteral("id_articulo")).Type(), DbField::Kind::Integer);

    // Numbers go in as plain decimal text with a point, never with an exponent.
    QCOMPARE(db.Bind(QStringLiteral("?, ?, ?, ?"), {1e-7, 12345678901.25, -3.5, qint64(9007199254740993LL)}),
             QStringLiteral("0.0000001, 12345678901.25, -3.5, 9007199254740993"));
    // Dates bind as quoted yyyy-MM-dd, date-times as quoted yyyy-MM-dd hh:mm:ss, and nullptr as
    // the bare word NULL.
    QCOMPARE(
        db.Bind(QStringLiteral("?, ?, ?"), {QDate(2026, 1, 2), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), nullptr}),
        QStringLiteral("'2026-01-02', '2026-01-02 03:04:05', NULL"));
}

void TestDb::placeholdersOnlyOutsideQuotes()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    // Question marks inside single, double and backtick quotes, after a doubled quote or after a
    // backslash-escaped quote are left as text; only the bare one takes the single value, quoted
    // as 'x'.
    QCOMPARE(db.Bind(QStringLiteral("SELECT '?', \"?\", `?`, ?, 'it''s ?', 'a\\'?'"), {"x"}),
             QStringLiteral("SELECT '?', \"?\", `?`, 'x', 'it''s ?', 'a\\'?'"));
    // The apostrophe in the bound value must be escaped by Bind, otherwise the statement would not
    // parse and v would not read back as it's.
    DbResultSet rs = db.Execute(QStringLiteral("SELECT '?' AS q, ? AS v"), {"it's"});
    QCOMPARE(rs.Fields(QStringLiteral("q")).ToString(), QStringLiteral("?"));
    QCOMPARE(rs.Fields(QStringLiteral("v")).ToString(), QStringLiteral("it's"));
}

void TestDb::wrongValueCountIsRefused()
{
    TestDatabase t;
    // Too few and too many values both raise DbError rather than leaving a placeholder unfilled or
    // dropping a value.
    QVERIFY_THROWS_EXCEPTION(DbError, t.Db().Execute(QStringLiteral("SELECT ?, ?"), {1}));
    QVERIFY_THROWS_EXCEPTION(DbError, t.Db().Execute(QStringLiteral("SELECT ?"), {1, 2}));
}

void TestDb::rowCountAndMoves()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    for (int i = 1; i <= 3; ++i)
        db.Execute(QStringLiteral("INSERT INTO turnos(abierto, fechainicio) VALUES (?, ?)"),
                   {i % 2, QDateTime(QDate(2026, 12, i), QTime(8, 0))});
    DbResultSet rs =
        db.Execute(QStringLiteral("SELECT id_turno, fechainicio, fechacierre FROM turnos ORDER BY id_turno"));
    QCOMPARE(rs.RecordCount(), 3);
    QCOMPARE(rs.FieldCount(), 3);
    QCOMPARE(rs.FieldName(1), QStringLiteral("fechainicio"));
    QVERIFY(!rs.Eof());
    // A fresh result is positioned on its first row, so Fields works without a MoveFirst.
    QCOMPARE(rs.Fields(0).ToInt64(), qint64(1));
    QCOMPARE(rs.Fields(QStringLiteral("fechainicio")).ToDateTime(), QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    rs.MoveLast();
    QCOMPARE(rs.Fields(0).ToInt64(), qint64(3));
    rs.MoveFirst();
    QList<qint64> seen;
    for (; !rs.Eof(); rs.MoveNext())
        seen << rs.Fields(QStringLiteral("ID_TURNO")).ToInt64();
    QCOMPARE(seen, (QList<qint64>{1, 2, 3}));
    rs.MoveNext(); // past the end stays at the end
    QVERIFY(rs.Eof());
    // Reading a field while at Eof raises DbError instead of returning an empty field.
    QVERIFY_THROWS_EXCEPTION(DbError, rs.Fields(0));
    rs.MoveFirst();
    QVERIFY_THROWS_EXCEPTION(DbError, rs.Fields(QStringLiteral("no_such_column")));

    DbResultSet none = db.Execute(QStringLiteral("SELECT id_turno FROM turnos WHERE id_turno > 99"));
    QCOMPARE(none.RecordCount(), 0);
    QVERIFY(none.Eof());

    DbResultSet upd = db.Execute(QStringLiteral("UPDATE turnos SET abierto = 0 WHERE abierto = 1"));
    // An UPDATE returns no rows, so RecordCount is 0 while AffectedRows gives the two rows changed
    // from 1 to 0.
    QCOMPARE(upd.RecordCount(), 0);
    QCOMPARE(upd.AffectedRows(), qint64(2));
    // After CloseRecordset the earlier SELECT result reports no rows.
    rs.CloseRecordset();
    QCOMPARE(rs.RecordCount(), 0);
}

void TestDb::resultHasOneOwner()
{
    // DbResultSet cannot be copied, so a result and its cursor have a single holder and can only
    // be moved.
    static_assert(!std::is_copy_constructible_v<DbResultSet> && !std::is_copy_assignable_v<DbResultSet>);
    TestDatabase t;
    DbConnection& db = t.Db();
    DbResultSet rs = db.Execute(QStringLiteral("SELECT 1 AS a, 2 AS A, 3 AS b UNION ALL SELECT 4, 5, 6"));
    // The first column of a name wins, whatever the case it is asked in, on every row.
    QCOMPARE(rs.Fields(QStringLiteral("A")).ToInt64(), qint64(1));
    QCOMPARE(rs.Fields(QStringLiteral("a")).ToInt64(), qint64(1));
    // Column names a, A and b give index 2 for B, so lookups ignore case and take the first match.
    QCOMPARE(rs.FieldIndex(QStringLiteral("B")), 2);
    QCOMPARE(rs.FieldIndex(QStringLiteral("c")), -1);
    rs.MoveNext();
    QCOMPARE(rs.Fields(QStringLiteral("b")).ToInt64(), qint64(6));

    // Moved with its cursor; the one left behind is empty.
    DbResultSet moved(std::move(rs));
    QCOMPARE(moved.Fields(QStringLiteral("a")).ToInt64(), qint64(4));
    QCOMPARE(rs.RecordCount(), 0); // NOLINT(bugprone-use-after-move): a moved-from result is empty
    QVERIFY(rs.Eof());
    QCOMPARE(rs.FieldCount(), 0);
    // Move-assigning a new result replaces the old columns as well as the rows, so a is no longer
    // found.
    moved = db.Execute(QStringLiteral("SELECT 7 AS c"));
    QCOMPARE(moved.RecordCount(), 1);
    QCOMPARE(moved.Fields(QStringLiteral("C")).ToInt64(), qint64(7));
    QCOMPARE(moved.FieldIndex(QStringLiteral("a")), -1);
}

void TestDb::errorCarriesServerNumber()
{
    TestDatabase t;
    try {
        t.Db().Execute(QStringLiteral("SELECT * FROM no_such_table"));
        QFAIL("no error raised");
    } catch (const DbError& e) {
        // Selecting from a table that does not exist yields the server's error number 1146 and a
        // description naming that table.
        QCOMPARE(e.Number(), 1146);
        QVERIFY2(e.Description().contains(QStringLiteral("no_such_table")), qPrintable(e.Description()));
    }
    try {
        t.Db().Execute(QStringLiteral("SELEC 1"));
        QFAIL("no error raised");
    } catch (const DbError& e) {
        QCOMPARE(e.Number(), 1064);
    }
    DbConnection closed;
    try {
        // Port 1 is expected to refuse the connection, and a failed connect is classed as a lost
        // connection rather than a server error.
        closed.Open(TestServer::Host(), TestServer::User(), TestServer::Password(), QString(), 1);
        QFAIL("connected to a closed port");
    } catch (const DbError& e) {
        QVERIFY(e.IsConnectionLost());
    }
}

void TestDb::droppedConnectionIsReopenedOnce()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    unsigned long before = db.ThreadId();
    DbConnection killer;
    TestServer::Open(killer);
    // The KILL is sent from a separate connection, so the first connection only learns of it when
    // it next sends a statement.
    killer.Execute(QStringLiteral("KILL CONNECTION ?"), {qint64(before)});
    // The first statement after the server dropped us works: reopened and retried.
    DbResultSet rs = db.Execute(QStringLiteral("SELECT COUNT(*) AS n FROM horarios"));
    QCOMPARE(rs.Fields(QStringLiteral("n")).ToInt64(), qint64(4));
    // The retry happens exactly once and the server hands out a new thread id for the new session.
    QCOMPARE(db.Reconnects(), 1);
    QVERIFY(db.ThreadId() != before);
    // utf8mb4 again on the new session.
    QCOMPARE(db.Execute(QStringLiteral("SELECT ? AS e"), {QStringLiteral("🍺")}).Fields(0).ToString(),
             QStringLiteral("🍺"));
}

void TestDb::droppedConnectionInsideTransactionIsReported()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    DbConnection killer;
    TestServer::Open(killer);
    {
        // While a DbTransaction is open a lost session must not be reopened silently, since the
        // first insert went with the old session.
        DbTransaction tx(db);
        db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
        killer.Execute(QStringLiteral("KILL CONNECTION ?"), {qint64(db.ThreadId())});
        // Retrying on a fresh session would store half the change: the failure is reported.
        QVERIFY_THROWS_EXCEPTION(DbError, db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)")));
    }
    // Both inserts are absent once tx is destroyed: the first died with the killed session and the
    // second was never stored.
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(0));
}

void TestDb::transactionRollsBackUnlessCommitted()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    try {
        DbTransaction tx(db);
        db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
        {
            // The inner DbTransaction shares the outer one, so its Commit does not store anything
            // by itself.
            DbTransaction inner(db); // joins the outer one
            db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
            inner.Commit();
        }
        // This throws out of the try block before tx.Commit, so tx is destroyed uncommitted and
        // both earlier inserts, the inner one included, are rolled back.
        db.Execute(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        tx.Commit();
    } catch (const DbError& e) {
        QCOMPARE(e.Number(), 1146);
    }
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(0));
    {
        DbTransaction tx(db);
        db.Execute(QStringLiteral("INSERT INTO turnos(abierto) VALUES (1)"));
        tx.Commit();
    }
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(1));
    // Once every DbTransaction has ended the connection's depth is back to 0.
    QCOMPARE(db.TransactionDepth(), 0);
}

void TestDb::demoShopLoads()
{
    TestDatabase t;
    // The demo script runs through ExecuteScript, so its statements are split the same way as in
    // scriptSplitsAsTheClient.
    t.Db().ExecuteScript(TestDatabase::DemoSql());
    QCOMPARE(t.Count(QStringLiteral("sucursales")), qint64(1));
    QCOMPARE(t.Scalar(QStringLiteral("SELECT nivel FROM huser WHERE username = 'gerente'")), QStringLiteral("ADMI"));
    QCOMPARE(t.Scalar(QStringLiteral("SELECT nivel FROM huser WHERE username = 'cajero'")), QStringLiteral("CAJA"));
    // Both demo users have passwords stored as argon2id hashes, recognised by the prefix of the
    // stored text.
    QCOMPARE(t.Count(QStringLiteral("huser"), QStringLiteral("userpassword LIKE '$argon2id$%'")), qint64(2));
    QVERIFY(t.Count(QStringLiteral("articulos")) >= 55);
    for (const char* s : {"MEDICINA1", "TELCEL", "MOVISTAR"})
        QCOMPARE(t.Count(QStringLiteral("seccionarticulos"), QStringLiteral("seccionarticulos = '%1'").arg(s)),
                 qint64(1));
    QCOMPARE(t.Scalar(QStringLiteral("SELECT wifi_ssid FROM sucursales")), QStringLiteral("Zupaco-Clientes"));
    QCOMPARE(t.Scalar(QStringLiteral("SELECT impresora FROM impresoraticket WHERE id_impresora = 1")),
             QStringLiteral("CUPON"));
    // Band 1 covers the whole day.
    QCOMPARE(t.Scalar(QStringLiteral("SELECT CONCAT(inicial, '-', final) FROM horarios WHERE horario = 1")),
             QStringLiteral("0.00-24.00"));
}

void TestDb::scriptSplitsAsTheClient_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    // Whitespace around each statement and the text after the last delimiter are dropped, so blank
    // pieces produce no statements.
    QTest::newRow("plain") << QStringLiteral("SELECT 1;\n SELECT 2 ;\n\n")
                           << QStringList{QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")};
    QTest::newRow("delimiters in quotes and comments")
        << QStringLiteral("SELECT 'a;b', \"c;\", `d;`, 'it''s;', 'x\\';y'; -- e; f\nSELECT /* g; */ 2;# h;\n")
        << QStringList{QStringLiteral("SELECT 'a;b', \"c;\", `d;`, 'it''s;', 'x\\';y'"),
                       QStringLiteral("-- e; f\nSELECT /* g; */ 2")};
    QTest::newRow("comment alone is no statement")
        << QStringLiteral("SELECT 1; -- the end\n") << QStringList{QStringLiteral("SELECT 1")};
    QTest::newRow("delimiter changed after a comment")
        << QStringLiteral("SELECT 1;\n-- bodies\nDELIMITER //\nCREATE TRIGGER t BEGIN SET @a = 1; SET @b = 2; "
                          "END//\ndelimiter ;\nSELECT 3;")
        << QStringList{QStringLiteral("SELECT 1"), QStringLiteral("CREATE TRIGGER t BEGIN SET @a = 1; SET @b = 2; END"),
                       QStringLiteral("SELECT 3")};
    // DELIMITER only counts at the start of a statement; after SELECT 'x' it is ordinary text
    // ended by the semicolon.
    QTest::newRow("DELIMITER inside a statement is text")
        << QStringLiteral("SELECT 'x'\nDELIMITER //;") << QStringList{QStringLiteral("SELECT 'x'\nDELIMITER //")};
}

void TestDb::scriptSplitsAsTheClient()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QCOMPARE(SqlScriptStatements(script), statements);
}

void TestDb::scriptWithTriggerBodyRuns()
{
    TestDatabase t;
    // The trigger body's semicolons are kept by the $$ delimiter, so the trigger stores 21 doubled
    // to 42 and appends ';' to 'a;b'.
    t.Db().ExecuteScript(
        QStringLiteral("CREATE TABLE guion (n INT, nota VARCHAR(20));\n"
                       "DELIMITER $$\n"
                       "CREATE TRIGGER guion_doble BEFORE INSERT ON guion FOR EACH ROW\n"
                       "BEGIN\n  SET NEW.n = NEW.n * 2;\n  SET NEW.nota = CONCAT(NEW.nota, ';');\nEND$$\n"
                       "DELIMITER ;\n"
                       "INSERT INTO guion VALUES (21, 'a;b');"));
    QCOMPARE(t.Scalar(QStringLiteral("SELECT CONCAT(n, ' ', nota) FROM guion")), QStringLiteral("42 a;b;"));
    // A failing statement stops the script with the server's error.
    QVERIFY_THROWS_EXCEPTION(DbError, t.Db().ExecuteScript(QStringLiteral("INSERT INTO guion VALUES (1, 'x');\n"
                                                                          "INSERT INTO no_hay VALUES (1);\n"
                                                                          "INSERT INTO guion VALUES (2, 'y');")));
    // The script stops at the missing table: the row from the first script plus (1, 'x') give 2,
    // and (2, 'y') is never run.
    QCOMPARE(t.Count(QStringLiteral("guion")), qint64(2));
}

void TestDb::conflictsRunAgain_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("again");
    // IsConflict decides from both the number and the text: 1064 counts only with the trigger-body
    // message, not as an ordinary syntax error, and a duplicate key is never retried.
    QTest::newRow("deadlock") << 1213 << "Deadlock found when trying to get lock" << true;
    QTest::newRow("lock wait") << 1205 << "Lock wait timeout exceeded" << true;
    QTest::newRow("triggers not loaded") << 1064 << "Unknown trigger has an error in its body: 'Query was empty'"
                                         << true;
    QTest::newRow("a statement's own syntax") << 1064 << "You have an error in your SQL syntax" << false;
    QTest::newRow("duplicate key") << 1062 << "Duplicate entry '1' for key 'PRIMARY'" << false;
}

void TestDb::conflictsRunAgain()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(bool, again);
    QCOMPARE(DbError(number, text).IsConflict(), again);
}

// The node would hand the next attempt the same copy of the table: its unused tables are closed
// first. Other conflicts close nothing.
void TestDb::triggerLoadFailureClosesTheNodesTables()
{
    TestDatabase t;
    // SHOW SESSION STATUS returns name and value columns, so column 1 holds this session's flush
    // count.
    auto flushes = [&t] {
        DbResultSet rs = t.Db().Execute(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_flush'"));
        return rs.Fields(1).ToInt64();
    };
    const qint64 before = flushes();
    // A deadlock is worth retrying and leaves the flush count unchanged.
    QVERIFY(
        TransactionRetry::Again(t.Db(), DbError(1213, QStringLiteral("Deadlock found when trying to get lock")), 1));
    QCOMPARE(flushes(), before);
    // The trigger-body failure is also retried, but first runs one flush on this session, raising
    // the count by exactly 1.
    QVERIFY(TransactionRetry::Again(
        t.Db(), DbError(1064, QStringLiteral("Unknown trigger has an error in its body: 'Query was empty'")), 1));
    QCOMPARE(flushes(), before + 1);
    // Both calls to Again count as retries on the connection, giving 2.
    QCOMPARE(t.Db().TransactionRetries(), 2);
}

// Builds a main that runs every TestDb slot without creating a GUI application.
QTEST_GUILESS_MAIN(TestDb)
#include "tst_db.moc"
