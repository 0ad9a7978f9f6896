/*
 * Drives the program's start and main window through TestApp: the connection to a test server, the
 * splash and its hand-over to the login, the ticket printer choice, the nightly sync window, fatal
 * database errors, and how the main window and stacked forms close. Each test builds its own
 * TestApp and afterwards reads what its dialogs, exit, printer and launcher members hold, or sets
 * its clock before a tick. Tests that connect through MDIForm_Load call PointAtTestServer first.
 * The others work on the connection app.Db() already has.
 */
#include "app/MDIPrincipal.h"
#include "app/Startup.h"
#include "app/frmLogin.h"
#include "app/frmSplash.h"
#include "db/DbError.h"
#include "support/TestApp.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void startsAgainstTheServerAndShowsTheSplash();
    void splashWithoutBranchWarnsAndContinues();
    void databaseWithoutTheNameSearchSaysWhichScriptToRun();
    void splashTakesTheLowestBranch();
    void splashHandsOverOnEnterOnce();
    void connectionFailureEndsTheProgram();
    void blankHostSkipsOpening();
    void ticketPrinterSelection_data();
    void ticketPrinterSelection();
    void nightWindow_data();
    void nightWindow();
    void nightlySyncStartsTheConfiguredProgramOnce();
    void unhandledDbErrorShowsSpanishThenNumberAndEnds();
    void closeRequestIsRefused();
    void closingAFormBringsBackTheOneUnderIt();
};

// Copies the test server's host, port, user and password, plus this TestApp's own database name,
// into the configuration, so MDIForm_Load connects to the same database the test seeds through
// app.Db().
static void PointAtTestServer(TestApp& app)
{
    app.g.Config.DbHost = TestServer::Host();
    app.g.Config.DbPort = TestServer::Port();
    app.g.Config.DbName = app.database.Name();
    app.g.Config.DbUser = TestServer::User();
    app.g.Config.DbPassword = TestServer::Password();
}

void TestStartup::startsAgainstTheServerAndShowsTheSplash()
{
    TestApp app;
    PointAtTestServer(app);
    // The branch row has to exist before MDIForm_Load, because the splash it opens reads the
    // branch name and address into g.
    app.Db().Execute(QStringLiteral("INSERT INTO sucursales(id_sucursal, sucursal, domicilio) VALUES (1, ?, ?)"),
                     {"Sucursal Centro", "Av. Juárez 123"});
    QVERIFY(app.main->MDIForm_Load());
    QCOMPARE(app.main->windowTitle(), QStringLiteral("Tendaro"));
    // The main timer is expected to be running with an interval of 65535 ms; its tick is
    // Timer1_Timer, which the nightly sync test calls by hand.
    QCOMPARE(app.main->Timer1()->interval(), 65535);
    QVERIFY(app.main->Timer1()->isActive());
    QCOMPARE(app.g.DatabaseName, app.database.Name());
    QVERIFY(!app.g.NightlySyncDone);
    auto* splash = app.Find<frmSplash>();
    QVERIFY(splash);
    QCOMPARE(app.g.BranchName, QStringLiteral("Sucursal Centro"));
    QCOMPARE(app.g.BranchAddress, QStringLiteral("Av. Juárez 123"));
    QCOMPARE(app.g.BusinessName, QStringLiteral("Zupaco!"));
    QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Versión %1.%2.%3")
                                                                                   .arg(TENDARO_VERSION_MAJOR)
                                                                                   .arg(TENDARO_VERSION_MINOR)
                                                                                   .arg(TENDARO_VERSION_PATCH));
    QCOMPARE(splash->Timer1()->interval(), 5000);
    QVERIFY(app.dialogs.messages.isEmpty());
    // The splash timer hands over to the login.
    splash->Timer1()->setInterval(1);
    splash->Timer1()->start();
    QTRY_VERIFY(app.Find<frmLogin>() != nullptr);
    QVERIFY(app.Find<frmSplash>() == nullptr);
}

void TestStartup::databaseWithoutTheNameSearchSaysWhichScriptToRun()
{
    TestApp app;
    PointAtTestServer(app);
    app.Db().Execute(QStringLiteral("INSERT INTO sucursales(id_sucursal, sucursal) VALUES (1, 'Centro')"));
    app.Db().Execute(QStringLiteral("DROP TABLE articulos_ngramas_total")); // a database from before the search
    QVERIFY(app.main->MDIForm_Load());
    // The missing table gives exactly one exclamation message that names the upgrade script, while
    // MDIForm_Load still returns true.
    QCOMPARE(app.dialogs.messages.size(), 1);
    QVERIFY(app.dialogs.messages[0].text.contains(QStringLiteral("sql/upgrade.sql")));
    QCOMPARE(app.dialogs.messages[0].icon, MsgIcon::Exclamation);
    QVERIFY(app.Find<frmSplash>()); // and the program goes on
}

void TestStartup::splashWithoutBranchWarnsAndContinues()
{
    TestApp app;
    // A non-empty BranchName set beforehand shows that the splash clears it when no sucursales row
    // exists, instead of keeping a stale value.
    app.g.BranchName = QStringLiteral("old");
    (new frmSplash(app.g, app.main.get()))->ShowForm();
    QCOMPARE(app.dialogs.messages.size(), 1);
    QCOMPARE(app.dialogs.messages[0].text,
             QStringLiteral("Verifique, no esta configurada la sucursal, avise al supervisor!"));
    QCOMPARE(app.dialogs.messages[0].icon, MsgIcon::Error);
    QCOMPARE(app.dialogs.messages[0].title, QString());
    QCOMPARE(app.g.BranchName, QString());
    auto* splash = app.Find<frmSplash>();
    QVERIFY(splash);
    // A mouse click on the splash hands over to the login right away, as the timer and the Enter
    // key also do in the other tests.
    QTest::mouseClick(splash, Qt::LeftButton);
    QVERIFY(app.Find<frmLogin>() != nullptr);
}

void TestStartup::splashTakesTheLowestBranch()
{
    TestApp app;
    // The rows are inserted out of id order, so getting Centro proves the splash takes the lowest
    // id_sucursal (3), not the first or the last row inserted.
    app.Db().Execute(
        QStringLiteral("INSERT INTO sucursales(id_sucursal, sucursal, domicilio) VALUES (7, 'Norte', 'N'), "
                       "(3, 'Centro', 'C'), (5, 'Sur', 'S')"));
    (new frmSplash(app.g, app.main.get()))->ShowForm();
    QCOMPARE(app.g.BranchName, QStringLiteral("Centro"));
    QCOMPARE(app.g.BranchAddress, QStringLiteral("C"));
}

void TestStartup::splashHandsOverOnEnterOnce()
{
    TestApp app;
    app.Db().Execute(QStringLiteral("INSERT INTO sucursales(id_sucursal, sucursal) VALUES (1, 'Centro')"));
    auto* splash = new frmSplash(app.g, app.main.get());
    splash->ShowForm();
    QTest::keyClick(splash, Qt::Key_Return);
    splash->Continuar(); // a late timer tick after the key must not open a second login
    QCoreApplication::processEvents();
    // Every subwindow in the MDI area is counted, so a second login opened by the late Continuar
    // would show up as 2.
    int logins = 0;
    for (auto* sub : app.main->Area()->subWindowList())
        logins += qobject_cast<frmLogin*>(sub->widget()) ? 1 : 0;
    QCOMPARE(logins, 1);
}

void TestStartup::connectionFailureEndsTheProgram()
{
    TestApp app;
    PointAtTestServer(app);
    app.g.Config.DbPort = 1; // nothing listens there
    app.g.Config.SupportEmail = QStringLiteral("ayuda@tienda.mx");
    // MDIForm_Load returns false when the connection fails. The single message puts SupportEmail
    // after "correo electronico:", and the program is asked to end with a non-zero code before any
    // splash opens.
    QVERIFY(!app.main->MDIForm_Load());
    QCOMPARE(app.dialogs.messages.size(), 1);
    const auto& m = app.dialogs.messages[0];
    QCOMPARE(m.title, QStringLiteral("Sin Conexión a la Red"));
    QCOMPARE(m.icon, MsgIcon::Error);
    QCOMPARE(m.text, QStringLiteral("No tiene conexión a la red Internet/Intranet,\n"
                                    "o el servidor de la base de datos está detenido.\n"
                                    "\n"
                                    "Por favor verifique y de aviso al administrador del sistema. \n"
                                    "correo electronico:ayuda@tienda.mx\n"
                                    "\n"
                                    "Se cerrará el sistema."));
    QVERIFY(app.exit.ending);
    QVERIFY(app.exit.code != 0);
    QVERIFY(app.Find<frmSplash>() == nullptr);
}

void TestStartup::blankHostSkipsOpening()
{
    TestApp app;
    // A local DbConnection goes into g.Db so that ConnectDatabase works on it and not on the
    // test's open connection.
    DbConnection db;
    app.g.Db = &db;
    // A host made only of blanks makes ConnectDatabase return true with no message and no exit
    // request, and it opens nothing.
    QVERIFY(
        ConnectDatabase(app.g, QStringLiteral("  "), QStringLiteral("ventazupaco"), QStringLiteral("root"), QString()));
    QVERIFY(app.dialogs.messages.isEmpty());
    QVERIFY(!app.exit.ending);
    // The first statement fails later, as any unreachable server would.
    QVERIFY_THROWS_EXCEPTION(DbError, db.Execute(QStringLiteral("SELECT 1")));
    // Without this line, g.Db would still point at db after db is destroyed at the end of this
    // function.
    app.g.Db = &app.Db();
}

void TestStartup::ticketPrinterSelection_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    // stored is what the impresoraticket row holds, and expected is the current printer
    // afterwards: the stored name only on an exact, case-sensitive match with an installed
    // printer, otherwise PDF.
    QTest::newRow("installed") << "EPSON_TM-T20"
                               << "EPSON_TM-T20";
    QTest::newRow("not installed keeps the default") << "Impresora Vieja"
                                                     << "PDF";
    QTest::newRow("names are case-sensitive") << "epson_tm-t20"
                                              << "PDF";
    QTest::newRow("empty") << ""
                           << "PDF";
}

void TestStartup::ticketPrinterSelection()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    TestApp app;
    // Row id_impresora 1 is updated, not inserted, so the database TestApp prepares must already
    // hold that row.
    app.Db().Execute(QStringLiteral("UPDATE impresoraticket SET impresoraticket = ? WHERE id_impresora = 1"), {stored});
    LoadTicketPrinter(app.g);
    // TicketPrinterName keeps the stored text even when that printer is not chosen, as the empty
    // and mismatched-case rows show.
    QCOMPARE(app.g.TicketPrinterName, stored);
    QCOMPARE(app.printer.CurrentPrinter(), expected);
}

void TestStartup::nightWindow_data()
{
    // Ticks are seconds since midnight. In the first row, 3*h+29*60 = 12540 is before the window,
    // 12605 starts the sync, and 13500 and 14340 find it already done.
    QTest::addColumn<QList<double>>("ticks");
    QTest::addColumn<QList<bool>>("starts");
    const double h = 3600;
    QTest::newRow("once per night") << QList<double>{3 * h + 29 * 60, 3 * h + 30 * 60 + 5, 3 * h + 45 * 60,
                                                     3 * h + 59 * 60}
                                    << QList<bool>{false, true, false, false};
    // The window is open at both ends: 12600 (3:30) starts nothing, while 14399.9 does.
    QTest::newRow("bounds exclusive") << QList<double>{12600.0, 14399.9} << QList<bool>{false, true};
    // A tick at exactly 14400 starts nothing but clears done, so the next tick inside the window
    // (12700) starts again and 12800 does not.
    QTest::newRow("4:00 clears for the next night")
        << QList<double>{12700.0, 14400.0, 12700.0, 12800.0} << QList<bool>{true, false, true, false};
    QTest::newRow("daytime never") << QList<double>{0.0, 10 * h, 23 * h} << QList<bool>{false, false, false};
}

void TestStartup::nightWindow()
{
    QFETCH(QList<double>, ticks);
    QFETCH(QList<bool>, starts);
    // done carries over between the ticks of one row, which is how NightlySyncTick knows a start
    // already happened; it begins false, as on a fresh night.
    bool done = false;
    for (int i = 0; i < ticks.size(); ++i)
        QCOMPARE(NightlySyncTick(done, ticks[i]), starts[i]);
}

void TestStartup::nightlySyncStartsTheConfiguredProgramOnce()
{
    TestApp app;
    // The program path and the arguments hold blanks, an ampersand and a semicolon, so the
    // comparisons below show they reach the launcher unsplit and unchanged.
    app.g.Config.SyncProgram = QStringLiteral("/opt/tendaro/sync price & tax");
    app.g.Config.SyncArguments = {QStringLiteral("--once"), QStringLiteral("a b;c")};
    app.clock.Set(QDateTime(QDate(2026, 12, 14), QTime(3, 29)));
    // 3:29 is before the window, so nothing is launched; 3:31 launches, and 3:32 finds
    // NightlySyncDone set, which leaves one detached call.
    app.main->Timer1_Timer();
    QVERIFY(app.launcher.calls.isEmpty());
    app.clock.Set(QDateTime(QDate(2026, 12, 14), QTime(3, 31)));
    app.main->Timer1_Timer();
    app.clock.Set(QDateTime(QDate(2026, 12, 14), QTime(3, 32)));
    app.main->Timer1_Timer();
    QCOMPARE(app.launcher.calls.size(), 1);
    QCOMPARE(app.launcher.calls[0].program, app.g.Config.SyncProgram);
    QCOMPARE(app.launcher.calls[0].arguments, app.g.Config.SyncArguments);
    QVERIFY(app.launcher.calls[0].detached);
    QVERIFY(app.g.NightlySyncDone);
}

void TestStartup::unhandledDbErrorShowsSpanishThenNumberAndEnds()
{
    TestApp app;
    // A query on a missing table gives a real DbError to pass on. The expected text is the Spanish
    // notice, a blank line, then "Detalle:" with the error number and the message naming the
    // current database.
    try {
        app.Db().Execute(QStringLiteral("SELECT * FROM no_such_table"));
    } catch (const DbError& e) {
        ReportUnhandledDbError(app.g, e);
    }
    QCOMPARE(app.dialogs.messages.size(), 1);
    const QString text = app.dialogs.messages[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("Error de la base de datos.\nSe cerrará el sistema.\n\n")),
             qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("\n\nDetalle: Error 1146: Table '") + app.g.DatabaseName +
                           QStringLiteral(".no_such_table' doesn't exist")),
             qPrintable(text));
    QCOMPARE(app.dialogs.messages[0].icon, MsgIcon::Error);
    QVERIFY(app.exit.ending);
    QCOMPARE(app.exit.code, 1);
}

void TestStartup::closeRequestIsRefused()
{
    TestApp app;
    // close() returns false, the main window stays shown and exactly one refusal message is
    // recorded; the window also has no close button.
    QVERIFY(!app.main->close());
    QVERIFY(app.main->isVisible());
    QCOMPARE(app.dialogs.Texts(), QStringList{QStringLiteral("No puede cerrar el sistema desde aqui!")});
    QVERIFY(!(app.main->windowFlags() & Qt::WindowCloseButtonHint));
    // The program's own end closes it without the question.
    app.exit.EndProgram(0);
    QVERIFY(app.main->close());
    QCOMPARE(app.dialogs.messages.size(), 1);
}

void TestStartup::closingAFormBringsBackTheOneUnderIt()
{
    TestApp app;
    // front and sale are plain FormBase subwindows opened one after the other; ShowForm(sale)
    // opens choice over sale and disables sale's frame while choice is open.
    auto* front = new FormBase(app.g);
    front->ShowForm();
    auto* sale = new FormBase(app.g);
    sale->ShowForm();
    // A choice form over the sale that hands over to a payment form: the sale stays disabled
    // between them and must not fall behind the front screen.
    auto* choice = new FormBase(app.g);
    choice->ShowForm(sale);
    QVERIFY(!sale->Frame()->isEnabled());
    choice->CloseForm();
    QCOMPARE(app.main->Area()->activeSubWindow(), sale->SubWindow());
    // pay opens over sale too, and later opens on top by itself. When pay closes, later stays the
    // active subwindow and sale's frame is enabled again.
    auto* pay = new FormBase(app.g);
    pay->ShowForm(sale);
    auto* later = new FormBase(app.g); // opened on top before `pay` closes
    later->ShowForm();
    pay->CloseForm();
    QCOMPARE(app.main->Area()->activeSubWindow(), later->SubWindow());
    QVERIFY(sale->Frame()->isEnabled());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
