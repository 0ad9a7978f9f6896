/*
 * Runs the database set-up script against the secure test server and checks the result from both
 * sides. It checks the shop database with its tables, triggers and demo data, an owner-only
 * password file, and a till account that does the shop's daily work over TLS yet is denied schema
 * changes, other databases, accounts and server files. initTestCase() creates the shop, a
 * neighbouring database, and the account, all named after the process id; cleanupTestCase() drops
 * them. The tests share this state in the order they are declared, reusing the account and
 * password file made at the start. admin_ is the administrator connection that every check uses.
 */
#include "catalog/ArticulosStore.h"
#include "catalog/NombresStore.h"
#include "data/ArticuloSearch.h"
#include "data/BitacoraStore.h"
#include "data/SesionStore.h"
#include "data/SucursalStore.h"
#include "data/TurnosStore.h"
#include "data/UsuarioStore.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "install/SecureServer.h"
#include "inventory/InventarioStore.h"
#include "sales/VentasStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The server's set-up on a fresh server: the shop's database, and a till's account that runs the
// shop and can change nothing else.
class TestTillAccount : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void setUpMadeTheDatabaseAndAPrivatePassword();
    void tillRunsTheShop();
    void tillCannotChangeTheServer_data();
    void tillCannotChangeTheServer();
    void plainLinkIsRefused();
    void setUpAgainKeepsThePasswordAndTakesBackExtraRights();
    void badNamesChangeNothing_data();
    void badNamesChangeNothing();

private:
    // Runs the set-up script with the administrator's credentials plus the given options and
    // returns its exit code, or -1 if it times out or does not exit normally; output is merged,
    // handed back on request, and printed when the code is not zero.
    int SetUp(const QStringList& extra, QString* output = nullptr);
    void OpenTill(DbConnection& db, bool tls = true);
    QString AdminScalar(const QString& sql);

    // Holds the till's password file; the directory and file go away with the test object.
    QTemporaryDir tmp_;
    QString shop_, other_, till_, passwordFile_;
    // Opened once in initTestCase() and used for all preparation and verification queries.
    DbConnection admin_;
};

int TestTillAccount::SetUp(const QStringList& extra, QString* output)
{
    QProcess p;
    // Merged so that error lines and normal output arrive as one text, which badNamesChangeNothing
    // searches.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The script path comes from the TENDARO_SETUP_DB macro, and the administrator password is
    // passed as a file.
    p.start(QStringLiteral("bash"),
            QStringList{QStringLiteral(TENDARO_SETUP_DB), "--host", "127.0.0.1", "--port",
                        QString::number(SecureServer::Port()), "--admin-user", SecureServer::AdminUser(),
                        "--admin-password-file", SecureServer::AdminPasswordFile()} +
                extra);
    // Two minutes at most; a script that hangs yields -1 instead of blocking the suite.
    if (!p.waitForFinished(120000))
        return -1;
    const QString out = QString::fromUtf8(p.readAll());
    if (output)
        *output = out;
    if (p.exitCode() != 0)
        qWarning().noquote() << out;
    // A crash gives -1, which never matches an expected 0 or 2.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void TestTillAccount::OpenTill(DbConnection& db, bool tls)
{
    QFile f(passwordFile_);
    // A failing QVERIFY here only returns from this helper; the caller goes on with an unopened
    // connection, and its own checks then fail.
    QVERIFY(f.open(QIODevice::ReadOnly));
    // With TLS the right CA is given; with tls false the connection is plain, without a CA.
    db.SetTls(tls, tls ? SecureServer::Ca() : QString());
    // The password is the file's first line, trimmed. shop_ is the default database, so the till's
    // unqualified table names refer to the shop.
    db.Open(QStringLiteral("127.0.0.1"), till_, QString::fromUtf8(f.readLine()).trimmed(), shop_, SecureServer::Port());
}

QString TestTillAccount::AdminScalar(const QString& sql)
{
    DbResultSet rs = admin_.Execute(sql);
    // An empty string when the query returns no row.
    return rs.Eof() ? QString() : rs.Fields(0).ToString();
}

void TestTillAccount::initTestCase()
{
    // Names built from the process id keep parallel or repeated runs on the same server apart.
    const QString n = QString::number(QCoreApplication::applicationPid());
    shop_ = "tienda_" + n;
    // What a database-level grant on tienda_N would also open if its "_" were left a wildcard.
    other_ = "tiendaX" + n;
    till_ = "caja" + n;
    passwordFile_ = tmp_.filePath(QStringLiteral("till/caja.pass"));
    // Opened with no default database, so every administrator statement names its database
    // explicitly.
    admin_.Open(QStringLiteral("127.0.0.1"), SecureServer::AdminUser(), SecureServer::AdminPassword(), QString(),
                SecureServer::Port());
    // Removes anything left by an earlier run that happened to have the same process id.
    for (const QString& db : {shop_, other_})
        admin_.Execute("DROP DATABASE IF EXISTS `" + db + "`");
    // The neighbouring database gets a table with one row that the till must not be able to read.
    admin_.Execute("CREATE DATABASE `" + other_ + "`");
    admin_.Execute("CREATE TABLE `" + other_ + "`.secreto (x INT PRIMARY KEY)");
    admin_.Execute("INSERT INTO `" + other_ + "`.secreto VALUES (1)");
    // Dropped so that the set-up script creates the account from scratch.
    admin_.Execute("DROP USER IF EXISTS '" + till_ + "'@'127.0.0.1'");
    // --demo fills the shop with sample data, and --require-tls makes the account refuse plain
    // connections, as plainLinkIsRefused checks.
    QCOMPARE(SetUp({"--database", shop_, "--demo", "--till", till_, "--from", "127.0.0.1", "--password-file",
                    passwordFile_, "--require-tls"}),
             0);
}

void TestTillAccount::cleanupTestCase()
{
    for (const QString& db : {shop_, other_})
        admin_.Execute("DROP DATABASE IF EXISTS `" + db + "`");
    admin_.Execute("DROP USER IF EXISTS '" + till_ + "'@'127.0.0.1'");
}

void TestTillAccount::setUpMadeTheDatabaseAndAPrivatePassword()
{
    // Four named tables must exist, among them the two side tables of the name search.
    QCOMPARE(AdminScalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + shop_ +
                         "' AND TABLE_NAME IN ('ticket', 'venta', 'articulos_ngramas', 'articulos_ngramas_total')"),
             QStringLiteral("4"));
    // Exactly three triggers in the shop schema.
    QCOMPARE(AdminScalar("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = '" + shop_ + "'"),
             QStringLiteral("3"));
    QVERIFY(AdminScalar("SELECT COUNT(*) FROM `" + shop_ + "`.articulos").toInt() > 0); // the demo shop
    const QFileInfo pass(passwordFile_);
    // At least 20 bytes of generated password.
    QVERIFY(pass.size() >= 20);
    // The User flags are masked off, so the remainder must be exactly owner read and write: no
    // group, other or execute bits.
    QCOMPARE(pass.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
}

void TestTillAccount::tillRunsTheShop()
{
    DbConnection till;
    OpenTill(till);
    QVERIFY(till.IsEncrypted());
    // A fixed moment keeps the shift and ticket dates the same on every run.
    const QDateTime now(QDate(2026, 12, 13), QTime(9, 0));

    // Login: the user's mark on the till, the user's row.
    QVERIFY(SesionStore::TomaMarcaUsuario(till, QStringLiteral("cajero"), QStringLiteral("caja-1")));
    SesionStore::LimitaSilencio(till, 600);
    // The user and password come from the demo data loaded at set-up.
    QVERIFY(UsuarioStore::AutenticaUsuario(till, QStringLiteral("cajero"), QStringLiteral("cajero123")));
    UsuarioStore::MarcaEnSistema(till, QStringLiteral("cajero"), 1);
    const qint64 turno = TurnosStore::UneOAbreTurno(till, now).idTurno;
    QVERIFY(turno > 0);

    // A sale, paid in cash; the name search and its side tables.
    QVERIFY(!ArticuloSearch::RevisaTablas(till));
    // An empty search limited to 2 must return two demo articles, used as the lines of the sale.
    const QVector<ArticuloSearch::Articulo> found = ArticuloSearch::Busca(till, QString(), 2);
    QCOMPARE(found.size(), 2);
    VentasStore::TicketAGuardar t;
    t.fechaAfecta = now.date();
    t.idTurno = turno;
    t.ahora = now;
    t.usuario = QStringLiteral("cajero");
    // 30 matches the two lines, 10 × 1 + 10 × 2.
    t.total = 30;
    t.lineas = {LineaVenta(0, found[0].idArticulo, 10, 1), LineaVenta(0, found[1].idArticulo, 10, 2)};
    const qint64 ticket = VentasStore::GuardaTicket(till, t).idTicket;
    // 50 in cash for a total of 30; yaEstaba must be false for this first payment of the ticket.
    QVERIFY(!VentasStore::RegistraPagoEfectivo(till, {ticket, turno, now}, 50).yaEstaba);
    BitacoraStore::Escribe(till, QStringLiteral("cajero"), QStringLiteral("COBRO"));
    SesionStore::SueltaMarcaUsuario(till, QStringLiteral("cajero"), QStringLiteral("caja-1"));

    // Goods received, a requisition to the store.
    InventarioStore::GuardaEntrada(till, {{found[0].idArticulo, found[0].articulo, 7.5, 12}},
                                   QStringLiteral("gerente"));
    const qint64 almacen = NombresStore::Agrega(till, NombresStore::kAlmacenes, QStringLiteral("BODEGA NORTE"));
    InventarioStore::GuardaRequisicion(till, {{found[0].idArticulo, found[0].articulo, 4}}, almacen);

    // The catalogues: articles (their triggers keep the name search), sections, users, branch, printer.
    Articulo a;
    a.codigo = QStringLiteral("990001");
    a.articulo = QStringLiteral("GALLETAS DE PRUEBA");
    a.preciopublico = 1500;
    const qint64 articulo = ArticulosStore::AgregaArticulo(till, a).id;
    a.id = articulo;
    a.articulo = QStringLiteral("GALLETAS DE AVENA");
    QCOMPARE(ArticulosStore::ActualizaArticulo(till, a).resultado, ArticuloGuardado::Guardado);
    // After the rename the search finds the new name, so the article triggers ran under the till's
    // rights.
    QCOMPARE(ArticuloSearch::Busca(till, QStringLiteral("AVENA"), 5).size(), 1);
    // Deleting the article must also clear its search rows, which is verified at the end.
    ArticulosStore::EliminaArticulo(till, articulo);
    const qint64 seccion = NombresStore::Agrega(till, NombresStore::kSecciones, QStringLiteral("DULCES"));
    QVERIFY(NombresStore::Renombra(till, NombresStore::kSecciones, seccion, QStringLiteral("DULCERIA")));
    QVERIFY(NombresStore::Renombra(till, NombresStore::kAlmacenes, almacen, QStringLiteral("BODEGA SUR")));
    const std::optional<qint64> usuario =
        UsuarioStore::AgregaUsuario(till, {QStringLiteral("nueva"), QStringLiteral("clave123"),
                                           QStringLiteral("Nueva Cajera"), QStringLiteral("CAJA")});
    QVERIFY(usuario);
    QCOMPARE(UsuarioStore::BorraUsuario(till, *usuario, QStringLiteral("gerente")), UsuarioStore::Borrado::Hecho);
    std::optional<Sucursal> sucursal = SucursalStore::PrimeraSucursal(till);
    QVERIFY(sucursal);
    sucursal->domicilio = QStringLiteral("Av. Hidalgo 5");
    QVERIFY(SucursalStore::ActualizaSucursal(till, *sucursal));
    SucursalStore::GuardaImpresoraTicket(till, QStringLiteral("TM-T20"));

    // The shift closed.
    QCOMPARE(TurnosStore::CerrarTurno(till, now.addSecs(8 * 3600), QStringLiteral("gerente"), turno),
             TurnosStore::Cierre::Cerrado);
    UsuarioStore::SalirDelSistema(till, QStringLiteral("cajero"));

    const QString db = "`" + shop_ + "`.";
    // Each step is checked through the administrator's connection: the ticket is marked paid.
    QCOMPARE(AdminScalar("SELECT pagada FROM " + db + "ticket WHERE id_ticket = " + QString::number(ticket)),
             QStringLiteral("1"));
    QVERIFY(
        !AdminScalar("SELECT fechacierre FROM " + db + "turnos WHERE id_turno = " + QString::number(turno)).isEmpty());
    QCOMPARE(AdminScalar("SELECT COUNT(*) FROM " + db + "entradas"), QStringLiteral("1"));
    QCOMPARE(AdminScalar("SELECT COUNT(*) FROM " + db + "requisicion_detalle"), QStringLiteral("1"));
    // No search rows remain for the deleted article, so the delete trigger also ran for the till.
    QCOMPARE(AdminScalar("SELECT COUNT(*) FROM " + db +
                         "articulos_ngramas WHERE id_articulo = " + QString::number(articulo)),
             QStringLiteral("0"));
    // The printer set by the till is stored in the row named CUPON.
    QCOMPARE(AdminScalar("SELECT impresoraticket FROM " + db + "impresoraticket WHERE impresora = 'CUPON'"),
             QStringLiteral("TM-T20"));
}

void TestTillAccount::tillCannotChangeTheServer_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("create a table") << "CREATE TABLE intruso (x INT PRIMARY KEY)";
    QTest::newRow("alter a table") << "ALTER TABLE articulos ADD COLUMN intruso INT";
    QTest::newRow("drop a table") << "DROP TABLE bitacora";
    QTest::newRow("empty a table at once") << "TRUNCATE TABLE bitacora";
    QTest::newRow("make a trigger")
        << "CREATE TRIGGER intruso BEFORE INSERT ON bitacora FOR EACH ROW SET NEW.movimiento = 'x'";
    // The shop name is plain letters, digits and an underscore, so it needs no quoting here.
    QTest::newRow("drop the database") << "DROP DATABASE " + shop_;
    // A fresh name, so failure can only come from missing rights, not from a name that already
    // exists.
    QTest::newRow("make a database") << "CREATE DATABASE intruso" + QString::number(QCoreApplication::applicationPid());
    // Even on its own database, the till must not hand out rights.
    QTest::newRow("grant") << "GRANT SELECT ON `" + shop_ + "`.* TO '" + till_ + "'@'127.0.0.1' WITH GRANT OPTION";
    QTest::newRow("make an account") << "CREATE USER 'intruso'@'%' IDENTIFIED BY 'x'";
    // The neighbouring name would match a database-level grant if the underscore in the shop name
    // were treated as a wildcard.
    QTest::newRow("read another database") << "SELECT x FROM `" + other_ + "`.secreto";
    QTest::newRow("read the accounts") << "SELECT user, host FROM mysql.user";
    // Writing a file on the server needs a server-wide right that the till must not hold.
    QTest::newRow("write a file on the server") << "SELECT 1 INTO OUTFILE '/tmp/tendaro-intruso'";
    // FLUSH needs a server administration right.
    QTest::newRow("close every table") << "FLUSH TABLES";
}

void TestTillAccount::tillCannotChangeTheServer()
{
    QFETCH(QString, sql);
    DbConnection till;
    OpenTill(till);
    // Counts tables, columns, databases, accounts and triggers in one string, so any partial
    // effect of the refused statement shows up as a difference afterwards.
    const QString before = AdminScalar("SELECT CONCAT((SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                       "TABLE_SCHEMA = '" +
                                       shop_ +
                                       "'), '|', (SELECT COUNT(*) FROM "
                                       "information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
                                       shop_ +
                                       "'), '|', "
                                       "(SELECT COUNT(*) FROM information_schema.SCHEMATA), '|', (SELECT COUNT(*) FROM "
                                       "mysql.user), '|', (SELECT COUNT(*) FROM information_schema.TRIGGERS))");
    try {
        till.Execute(sql);
        QFAIL("the till's account was allowed to");
    } catch (const DbError& e) {
        // 1044/1045/1142/1227: access denied to the database, the command or the privilege.
        QVERIFY2(QList<int>({1044, 1045, 1142, 1227}).contains(e.Number()), qPrintable(e.Detail()));
    }
    QCOMPARE(AdminScalar("SELECT CONCAT((SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                         "TABLE_SCHEMA = '" +
                         shop_ +
                         "'), '|', (SELECT COUNT(*) FROM "
                         "information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
                         shop_ +
                         "'), '|', "
                         "(SELECT COUNT(*) FROM information_schema.SCHEMATA), '|', (SELECT COUNT(*) FROM "
                         "mysql.user), '|', (SELECT COUNT(*) FROM information_schema.TRIGGERS))"),
             before);
    // The server runs on this machine, so the file would appear here if the write had gone
    // through.
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/tendaro-intruso")));
}

void TestTillAccount::plainLinkIsRefused()
{
    DbConnection till;
    try {
        // The account was created with --require-tls, so a plain connection must either fail with
        // an access error or, if it opens at all, turn out to be encrypted.
        OpenTill(till, false);
        QVERIFY2(!till.IsOpen() || till.IsEncrypted(), "a plain connection was let in");
    } catch (const DbError& e) {
        QCOMPARE(e.Number(), 1045);
    }
}

void TestTillAccount::setUpAgainKeepsThePasswordAndTakesBackExtraRights()
{
    QFile f(passwordFile_);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray password = f.readAll();
    f.close();
    // Extra rights and a row of shop data are added first, to see what a second set-up run does to
    // each.
    admin_.Execute("GRANT ALTER, DROP ON `" + shop_ + "`.* TO '" + till_ + "'@'127.0.0.1'");
    admin_.Execute("INSERT INTO `" + shop_ + "`.bitacora (UserId, movimiento) VALUES ('x', 'antes')");
    // A re-run without --demo against an existing shop and account.
    QCOMPARE(SetUp({"--database", shop_, "--till", till_, "--from", "127.0.0.1", "--password-file", passwordFile_,
                    "--require-tls"}),
             0);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The existing password file is kept byte for byte, not regenerated.
    QCOMPARE(f.readAll(), password);
    QCOMPARE(AdminScalar("SELECT COUNT(*) FROM `" + shop_ + "`.bitacora WHERE movimiento = 'antes'"),
             QStringLiteral("1")); // the shop's data is kept
    DbConnection till;
    OpenTill(till);
    // The granted ALTER right has been taken back.
    QVERIFY_THROWS_EXCEPTION(DbError, till.Execute(QStringLiteral("ALTER TABLE bitacora ADD COLUMN intruso INT")));
    // COUNT(*) always yields one row; this checks that reading the shop still works after the
    // rights were reset.
    QCOMPARE(till.Execute(QStringLiteral("SELECT COUNT(*) FROM bitacora")).RecordCount(), 1);
}

void TestTillAccount::badNamesChangeNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row carries a quote or a forbidden account that the script must refuse before it runs
    // any SQL.
    QTest::newRow("database name with a quote") << QStringList{"--database", "x`; DROP DATABASE mysql; --"};
    QTest::newRow("account name with a quote")
        << QStringList{"--database", shop_, "--till", "x'@'%' IDENTIFIED BY 'y", "--password-file", passwordFile_};
    // The administrator's account must not become a till, which would rewrite its password and
    // rights.
    QTest::newRow("the administrator as a till")
        << QStringList{"--database", shop_, "--till", SecureServer::AdminUser(), "--password-file", passwordFile_};
    QTest::newRow("host with a quote") << QStringList{"--database", shop_,    "--till",          till_,
                                                      "--from",     "%'; --", "--password-file", passwordFile_};
}

void TestTillAccount::badNamesChangeNothing()
{
    QFETCH(QStringList, arguments);
    const QString before = AdminScalar("SELECT CONCAT((SELECT COUNT(*) FROM mysql.user), '|', (SELECT COUNT(*) FROM "
                                       "information_schema.SCHEMATA))");
    QString output;
    // Exit code 2 means refused input, reported on a line prefixed with the script's name.
    QCOMPARE(SetUp(arguments, &output), 2);
    QVERIFY2(output.contains(QStringLiteral("tendaro-setup-db: ")), qPrintable(output));
    QCOMPARE(AdminScalar("SELECT CONCAT((SELECT COUNT(*) FROM mysql.user), '|', (SELECT COUNT(*) FROM "
                         "information_schema.SCHEMATA))"),
             before);
    // The administrator must still hold SUPER; quotes are doubled in the SQL literal to match the
    // quoted GRANTEE form.
    QCOMPARE(AdminScalar("SELECT COUNT(*) FROM information_schema.USER_PRIVILEGES WHERE GRANTEE LIKE '''admin''@%' "
                         "AND PRIVILEGE_TYPE = 'SUPER'"),
             QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestTillAccount)
#include "tst_tillaccount.moc"
