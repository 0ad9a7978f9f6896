/*
 * Drives the login screen, the exit dialog and the main window through a TestApp that records
 * every dialog, every exit request and the time of a settable clock, then checks what they leave
 * in the database and in the application globals. Each test function and data row gets a fresh
 * TestApp from init, destroyed in cleanup. Most tests open a shift, add a user, open the login
 * through the main window and type user and password followed by Return, as a cashier would. Extra
 * DbConnection objects to the same database act as other tills that take or probe a user's mark,
 * and a separate connection ends server sessions with KILL CONNECTION.
 */
#include "app/frmFrontVenta.h"
#include "app/frmLogin.h"
#include "app/frmSalir.h"
#include "data/SesionStore.h"
#include "data/UsuarioStore.h"
#include "db/DbError.h"
#include "sales/frmVentas.h"
#include "support/TcpRelay.h"
#include "support/TestApp.h"
#include "tst_shifts_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

class TstLogin : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void turnoAlCargar_data();
    void turnoAlCargar();
    void sinRedAlCargarTerminaElPrograma();
    void otraFallaAlCargarBuscaElTurnoEnElAcceso();
    void accesoDenegado_data();
    void accesoDenegado();
    void usuarioEnOtraCajaTerminaElPrograma();
    void marcaDeUnProgramaMuerto();
    void marcaDeUnaCajaApagada();
    void marcaTomadaEnOtroServidor_data();
    void marcaTomadaEnOtroServidor();
    void marcaPerdidaVuelveAlAcceso();
    void accesoCorrecto_data();
    void accesoCorrecto();
    void servidorDelClusterEnLaBarra();
    void passwordEnClaroSeCambiaPorHash();
    void teclado();
    void cancelarTerminaElPrograma();
    void salirLiberaAlUsuario();
    void ventanaPrincipalNoSeCierra();

private:
    // Asks the main window to open the login and returns whatever frmLogin the app then finds;
    // tests that depend on it check the pointer with QVERIFY.
    frmLogin* AbreLogin();
    void Escribe(frmLogin* f, const QString& user, const QString& pass);
    QLineEdit* Box(frmLogin* f, const char* name) { return f->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // Reads a status bar label by object name; when no such label exists it returns a marker text,
    // so a test can assert that a panel is absent, as accesoCorrecto does for Servidor with a
    // single server.
    QString Panel(const char* name)
    {
        auto* l = app->main->StatusBar1()->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<sin panel>");
    }

    // Rebuilt by init for every test function and data row, so no database rows, dialogs or exit
    // requests carry over.
    std::unique_ptr<TestApp> app;
};

void TstLogin::init()
{
    app = std::make_unique<TestApp>();
    // Panel2 in accesoCorrecto is expected to start with this branch name.
    app->g.BranchName = QStringLiteral("Sucursal Centro");
}

void TstLogin::cleanup()
{
    // Destroying the app here ends its windows and connections before the next init builds a new
    // one.
    app.reset();
}

frmLogin* TstLogin::AbreLogin()
{
    app->main->AbrirLogin();
    return app->Find<frmLogin>();
}

void TstLogin::Escribe(frmLogin* f, const QString& user, const QString& pass)
{
    // Return in the user box moves the focus to the password box (teclado checks this); Return in
    // the password box submits the login.
    QTest::keyClicks(Box(f, "txtUserName"), user);
    QTest::keyClick(Box(f, "txtUserName"), Qt::Key_Return);
    QTest::keyClicks(Box(f, "txtPassword"), pass);
    QTest::keyClick(Box(f, "txtPassword"), Qt::Key_Return);
}

void TstLogin::turnoAlCargar_data()
{
    // Each entry opens one shift with that flag, ids given in order from 1, so {0, 1, 0} leaves
    // shift 2 as the only open one.
    QTest::addColumn<QList<int>>("abiertos"); // abierto flag of each existing shift, by id
    QTest::addColumn<int>("esperado");        // shift joined (0: a new one)
    QTest::newRow("ninguno") << QList<int>{} << 0;
    QTest::newRow("solo cerrados") << QList<int>{0, 0} << 0;
    QTest::newRow("uno abierto") << QList<int>{0, 1, 0} << 2;
    // Shifts 1, 2 and 3 are open and 4 is closed: the highest open id, 3, is expected.
    QTest::newRow("varios abiertos: el mas reciente") << QList<int>{1, 1, 1, 0} << 3;
}

void TstLogin::turnoAlCargar()
{
    QFETCH(QList<int>, abiertos);
    QFETCH(int, esperado);
    for (int a : abiertos)
        fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-12 08:00:00"), a);

    frmLogin* f = AbreLogin();
    QVERIFY(f);
    // Counted after the login opened, so a shift created by the login is included.
    const qint64 turnos = app->database.Count(QStringLiteral("turnos"));
    // Zero means the login must report the missing shift, then create one; its id equals the new
    // row count, e.g. two closed shifts give three rows and shift 3.
    if (esperado == 0) {
        QCOMPARE(app->dialogs.Texts(), (QStringList{"No hay turno abierto", "Turno abierto"}));
        QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Error);
        QCOMPARE(app->dialogs.messages[1].icon, MsgIcon::Information);
        QCOMPARE(turnos, qint64(abiertos.size() + 1));
        esperado = int(turnos);
        // The new shift starts at the test clock's time, not at the time of the existing shifts.
        QCOMPARE(app->database.Scalar(QStringLiteral("SELECT fechainicio FROM turnos WHERE id_turno = ?"), {esperado}),
                 QStringLiteral("2026-12-13 10:00:00"));
    } else {
        QVERIFY(app->dialogs.messages.isEmpty());
        QCOMPARE(turnos, qint64(abiertos.size()));
    }
    // CurrentShiftId is held as a double, hence the conversion before comparing.
    QCOMPARE(app->g.CurrentShiftId, double(esperado));
    QCOMPARE(f->findChild<QLabel*>(QStringLiteral("lblTurno"))->text(), QString::number(esperado));
}

void TstLogin::sinRedAlCargarTerminaElPrograma()
{
    DbConnection sinServidor; // never opened: every statement fails as a lost connection does
    // The unopened connection is in place only while the login loads; the real one is restored at
    // once so later checks and cleanup use it.
    app->g.Db = &sinServidor;
    AbreLogin();
    app->g.Db = &app->Db();
    QCOMPARE(app->dialogs.messages.size(), 1);
    QCOMPARE(app->dialogs.LastText(),
             QStringLiteral("Por favor, ingrese a la red para tener acceso al sistema. Se cerrará el sistema."));
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Error);
    QCOMPARE(app->dialogs.messages[0].title, QStringLiteral("Sin Conexión a la Red"));
    QCOMPARE(app->exit.requests, 1);
    // A failed network start ends with a nonzero code, unlike Cancel, which exits with 0.
    QVERIFY(app->exit.code != 0);
}

void TstLogin::otraFallaAlCargarBuscaElTurnoEnElAcceso()
{
    app->AddUser(QStringLiteral("cajero"), QStringLiteral("c1"), QStringLiteral("CAJA"));
    // With the table renamed the shift query fails with an error that is not a lost connection; it
    // is renamed back before typing so the login itself can find or create the shift.
    app->Db().Execute(QStringLiteral("RENAME TABLE turnos TO turnos_fuera"));
    frmLogin* f = AbreLogin();
    app->Db().Execute(QStringLiteral("RENAME TABLE turnos_fuera TO turnos"));
    QVERIFY(f && !f->IsClosed());
    QVERIFY(app->dialogs.messages.isEmpty());
    QCOMPARE(app->exit.requests, 0);
    // No shift was found at load, so the id stays 0 until the login succeeds.
    QCOMPARE(app->g.CurrentShiftId, 0.0);

    // Nobody sells outside a shift: the login looks for it again.
    Escribe(f, QStringLiteral("cajero"), QStringLiteral("c1"));
    QVERIFY(app->Find<frmFrontVenta>());
    // The table was empty, so the one open shift after the login has id 1.
    QCOMPARE(app->g.CurrentShiftId, 1.0);
    QCOMPARE(app->database.Count(QStringLiteral("turnos"), QStringLiteral("abierto = 1")), qint64(1));
}

void TstLogin::accesoDenegado_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("pass");
    QTest::newRow("password equivocado") << "cajero"
                                         << "c2";
    QTest::newRow("usuario desconocido") << "nadie"
                                         << "c1";
    QTest::newRow("usuario vacio") << ""
                                   << "c1";
    // The password comparison keeps case: C1 must not match c1.
    QTest::newRow("mayusculas en el password") << "cajero"
                                               << "C1";
    // Quote characters in either box must not widen the match to other rows.
    QTest::newRow("inyeccion") << "cajero' OR '1'='1"
                               << "x' OR '1'='1";
}

void TstLogin::accesoDenegado()
{
    QFETCH(QString, user);
    QFETCH(QString, pass);
    app->AddUser(QStringLiteral("cajero"), QStringLiteral("c1"), QStringLiteral("CAJA"));
    fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    frmLogin* f = AbreLogin();
    // Waiting for the active window makes the later focus checks meaningful.
    QVERIFY(QTest::qWaitForWindowActive(app->main.get()));

    Escribe(f, user, pass);
    QCOMPARE(app->dialogs.Texts(), QStringList{"Nombre de usuario o contraseña invalidos, intenta otra vez."});
    QCOMPARE(app->dialogs.messages[0].title, QStringLiteral("Acceso Denegado"));
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::None);
    QVERIFY(!f->IsClosed());
    QVERIFY(Box(f, "txtPassword")->text().isEmpty());
    // QTRY because the focus returns to the user box through the event loop, after the dialog.
    QTRY_VERIFY(Box(f, "txtUserName")->hasFocus());
    QVERIFY(!app->Find<frmFrontVenta>());
    // A refused attempt leaves enSistema at 0.
    QCOMPARE(app->database.Scalar(QStringLiteral("SELECT enSistema FROM huser WHERE username = 'cajero'")),
             QStringLiteral("0"));
    QCOMPARE(app->exit.requests, 0);
    QCOMPARE(app->dialogs.messages.size(), 1); // no "Falta Password" from the focus moving back
}

void TstLogin::usuarioEnOtraCajaTerminaElPrograma()
{
    app->AddUser(QStringLiteral("cajero"), QStringLiteral("c1"), QStringLiteral("CAJA"), 1);
    fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    // Another till, logged in as the same user, holds the user's mark.
    DbConnection otraCaja;
    // A second connection to the same database plays the other till; TomaMarcaUsuario returns true
    // when it gets the mark.
    TestServer::Open(otraCaja, app->database.Name());
    QVERIFY(SesionStore::TomaMarcaUsuario(otraCaja, QStringLiteral("cajero"), QStringLiteral("otraCaja")));

    Escribe(AbreLogin(), QStringLiteral("cajero"), QStringLiteral("c1"));
    QCOMPARE(app->dialogs.Texts(), QStringList{"Usuario en sistema, no puede tener acceso"});
    QCOMPARE(app->dialogs.messages[0].title, QStringLiteral("Acceso Denegado"));
    // A refusal here ends the program, unlike a wrong password, and no bitacora row is written.
    QCOMPARE(app->exit.requests, 1);
    QVERIFY(!app->Find<frmFrontVenta>());
    QCOMPARE(app->database.Count(QStringLiteral("bitacora")), qint64(0));
}

void TstLogin::marcaDeUnProgramaMuerto()
{
    app->AddUser(QStringLiteral("cajero"), QStringLiteral("c1"), QStringLiteral("CAJA"));
    fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    DbConnection killer;
    // Opened without a database name; it is used only to end other sessions.
    TestServer::Open(killer);

    // The till that was killed: logged in (enSistema = 1, the mark held), then its session gone.
    {
        // The inner scope destroys the killed connection's object before the cashier comes back.
        DbConnection muerta;
        TestServer::Open(muerta, app->database.Name());
        QVERIFY(SesionStore::TomaMarcaUsuario(muerta, QStringLiteral("cajero"), QStringLiteral("muerta")));
        UsuarioStore::MarcaEnSistema(muerta, QStringLiteral("cajero"), 1);
        // Ending the session on the server drops the mark it held, while huser still says
        // enSistema = 1.
        killer.Execute(QStringLiteral("KILL CONNECTION ?"), {qint64(muerta.ThreadId())});
    }
    // The same cashier comes back without anybody touching the database.
    Escribe(AbreLogin(), QStringLiteral("cajero"), QStringLiteral("c1"));
    QVERIFY(app->dialogs.messages.isEmpty());
    QCOMPARE(app->exit.requests, 0);
    QVERIFY(app->Find<frmFrontVenta>());
    QCOMPARE(app->database.Scalar(QStringLiteral("SELECT enSistema FROM huser WHERE username = 'cajero'")),
             QStringLiteral("1"));

    // Now really in the system: a second till is refused, also after this till's session was
    // lost (a server restart) and opened again by its next beat.
    DbConnection otraCaja;
    TestServer::Open(otraCaja, app->database.Name());
    // Upper case CAJERO is refused too: the mark does not depend on the case of the user name.
    QVERIFY(!SesionStore::TomaMarcaUsuario(otraCaja, QStringLiteral("CAJERO"), QStringLiteral("otraCaja")));
    killer.Execute(QStringLiteral("KILL CONNECTION ?"), {qint64(app->Db().ThreadId())});
    app->main->LatidoSesion();
    // LatidoSesion reconnects the killed session once and is expected to take the mark again, so
    // the other till is still refused.
    QCOMPARE(app->Db().Reconnects(), 1);
    QVERIFY(!SesionStore::TomaMarcaUsuario(otraCaja, QStringLiteral("cajero"), QStringLiteral("otraCaja")));

    // Leaving lets the mark go at once.
    app->main->AbrirSalir();
    QTest::mouseClick(app->Find<frmSalir>()->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    // Right after the OK in frmSalir, the other till can take the mark.
    QVERIFY(SesionStore::TomaMarcaUsuario(otraCaja, QStringLiteral("cajero"), QStringLiteral("otraCaja")));
}

// A till switched off never ends its session; the server ends it once it is silent, so the
// cashier is not kept out for hours. The logged-in session, and the one opened again, say so.
void TstLogin::marcaDeUnaCajaApagada()
{
    app->AddUser(QStringLiteral("cajero"), QStringLiteral("c1"), QStringLiteral("CAJA"));
    fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    // The session silence limit the login should set, as the text the server reports for
    // wait_timeout.
    const QString limite = QString::number(SesionStore::kSegundosSinSenal);
    // The server default must differ, otherwise the next checks could pass without the login
    // setting anything.
    QVERIFY(app->Db().Execute(QStringLiteral("SELECT @@SESSION.wait_timeout")).Fields(0).ToString() != limite);
    Escribe(AbreLogin(), QStringLiteral("cajero"), QStringLiteral("c1"));
    QVERIFY(app->Find<frmFrontVenta>());
    QCOMPARE(app->Db().Execute(QStringLiteral("SELECT @@SESSION.wait_timeout")).Fields(0).ToString(), limite);
    DbConnection killer;
    TestServer::Open(killer);
    killer.Execute(QStringLiteral("KILL CONNECTION ?"), {qint64(app->Db().ThreadId())});
    app->main->LatidoSesion();
    QCOMPARE(app->Db().Reconnects(), 1);
    // The reconnected session gets the same limit as the first one.
    QCOMPARE(app->Db().Execute(QStringLiteral("SELECT @@SESSION.wait_timeout")).Fields(0).ToString(), limite);

    // The server keeps its word: a silent session's mark goes by itself.
    DbConnection apagada;
    TestServer::Open(apagada, app->database.Name());
    QVERIFY(SesionStore::TomaMarcaUsuario(apagada, QStringLiteral("ana"), QStringLiteral("apagada")));
    // Lowers this session's silence limit to one second, so the server ends it soon.
    SesionStore::LimitaSilencio(apagada, 1);
    DbConnection otraCaja;
    TestServer::Open(otraCaja, app->database.Name());
    QVERIFY(!SesionStore::TomaMarcaUsuario(otraCaja, QStringLiteral("ana"), QStringLiteral("otraCaja")));
    // Retried for up to 15 seconds until the server has ended the silent session and its mark is
    // free.
    QTRY_VERIFY_WITH_TIMEOUT(SesionStore::TomaMarcaUsuario(otraCaja, QStringLiteral("ana"), QStringLiteral("otraCaja")),
                             15000);
}

// A mark taken through another node of a cluster: that node's lock is not this server's, only
// the user's row tells. Renewed lately it keeps the user out; lapsed, the till takes it.
void TstLogin::marcaTomadaEnOtroServidor_data()
{
    QTest::addColumn<QString>("vence");
    QTest::addColumn<bool>("rechazado");
    // The SQL expression is pasted into the insert below as the row's expiry.
    QTest::newRow("renovada hace poco") << "NOW() + INTERVAL 60 SECOND" << true;
    QTest::newRow("vencida") << "NOW() - INTERVAL 1 SECOND" << false;
}

void TstLogin::marcaTomadaEnOtroServidor()
{
    QFETCH(QString, vence);
    QFETCH(bool, rechazado);
    app->AddUser(QStringLiteral("cajero"), QStringLiteral("c1"), QStringLiteral("CAJA"));
    fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    // A mark row owned by a till on another node; no lock on this server backs it.
    app->Db().Execute(QStringLiteral("INSERT INTO marcas_usuario(usuario, dueno, servidor, vence) VALUES ('cajero', "
                                     "'caja-del-nodo-2', 'nodo2:3306', ") +
                      vence + QStringLiteral(")"));
    Escribe(AbreLogin(), QStringLiteral("cajero"), QStringLiteral("c1"));
    DbConnection otraCaja;
    TestServer::Open(otraCaja, app->database.Name());
    // IS_USED_LOCK gives NULL when no session holds the named lock; NombreMarca builds that name
    // from the database and the user.
    const bool candadoLibre = otraCaja
                                  .Execute(QStringLiteral("SELECT IS_USED_LOCK(?)"),
                                           {SesionStore::NombreMarca(app->database.Name(), QStringLiteral("cajero"))})
                                  .Fields(0)
                                  .IsNull();
    const QString dueno = app->database.Scalar(QStringLiteral("SELECT dueno FROM marcas_usuario"));
    if (rechazado) {
        QCOMPARE(app->dialogs.Texts(), QStringList{"Usuario en sistema, no puede tener acceso"});
        QCOMPARE(app->exit.requests, 1);
        // Refused, the till keeps no lock that would keep the user out of this server's tills.
        QVERIFY(candadoLibre);
        QCOMPARE(dueno, QStringLiteral("caja-del-nodo-2"));
    } else {
        QVERIFY(app->dialogs.messages.isEmpty());
        QVERIFY(app->Find<frmFrontVenta>());
        QVERIFY(!candadoLibre);
        // A lapsed row is taken over: its owner becomes this till's session mark.
        QCOMPARE(dueno, app->g.MarcaDeSesion);
    }
}

// Another till took the user's mark while this one was frozen: the next beat finds out, this till
// stops selling as that user and shows the login; the other till's mark stays.
void TstLogin::marcaPerdidaVuelveAlAcceso()
{
    app->AddUser(QStringLiteral("cajero"), QStringLiteral("c1"), QStringLiteral("CAJA"));
    fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    Escribe(AbreLogin(), QStringLiteral("cajero"), QStringLiteral("c1"));
    QVERIFY(app->Find<frmVentas>());
    app->main->LatidoSesion();
    // A beat with the mark still owned by this till shows nothing.
    QVERIFY(app->dialogs.messages.isEmpty());

    // Rewrites the row as if another till on another node took the mark meanwhile.
    app->Db().Execute(QStringLiteral("UPDATE marcas_usuario SET dueno = 'la-otra-caja', servidor = 'nodo2:3306'"));
    app->main->LatidoSesion();
    // QTRY because the sale screen closes and the login opens after the beat, through the event
    // loop.
    QTRY_VERIFY(app->Find<frmLogin>());
    QCOMPARE(app->dialogs.Texts(),
             QStringList{"El usuario cajero entró en otra caja mientras esta no tenía conexión con el servidor. Esta "
                         "caja deja de vender como cajero: vuelva a entrar."});
    QVERIFY(!app->Find<frmVentas>());
    QVERIFY(app->g.CurrentUserName.isEmpty());
    QCOMPARE(app->database.Scalar(QStringLiteral("SELECT dueno FROM marcas_usuario")), QStringLiteral("la-otra-caja"));
    DbConnection otraCaja;
    TestServer::Open(otraCaja, app->database.Name());
    // This till is expected to release its own lock once it gives up the user.
    QVERIFY(otraCaja
                .Execute(QStringLiteral("SELECT IS_USED_LOCK(?)"),
                         {SesionStore::NombreMarca(app->database.Name(), QStringLiteral("cajero"))})
                .Fields(0)
                .IsNull());
}

void TstLogin::accesoCorrecto_data()
{
    QTest::addColumn<QString>("nivel");
    QTest::addColumn<bool>("enSistemaNulo");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("panelNivel");
    QTest::newRow("administrador") << "ADMI" << false << true << "Nivel: Administrador";
    // The level is compared with its case: lower case admi is not an administrator and the panel
    // shows the level as stored.
    QTest::newRow("admi en minusculas no es administrador") << "admi" << false << false << "Nivel: admi";
    // A NULL enSistema must not block the login and becomes 1 afterwards.
    QTest::newRow("cajero con enSistema nulo") << "CAJA" << true << false << "Nivel: CAJA";
}

void TstLogin::accesoCorrecto()
{
    QFETCH(QString, nivel);
    QFETCH(bool, enSistemaNulo);
    QFETCH(bool, admin);
    QFETCH(QString, panelNivel);
    app->AddUser(QStringLiteral("ana"), QStringLiteral("secreta"), nivel);
    // totalaccesos at 41, so one successful login is expected to leave 42.
    app->Db().Execute(QStringLiteral("UPDATE huser SET totalaccesos = 41, enSistema = ? WHERE username = 'ana'"),
                      {enSistemaNulo ? SqlValue() : SqlValue(0)});
    const qint64 turno = fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    app->g.CurrentTicketId = 99;

    // QPointer because the login may be deleted once it closes; the check below accepts deleted or
    // closed.
    QPointer<frmLogin> f = AbreLogin();
    Escribe(f, QStringLiteral("ana"), QStringLiteral("secreta"));

    QVERIFY(f.isNull() || f->IsClosed());
    QCOMPARE(app->g.CurrentUserName, QStringLiteral("ana"));
    QCOMPARE(app->g.CurrentUserLevel, nivel);
    QCOMPARE(app->g.IsAdmin, admin);
    QCOMPARE(app->g.CurrentShiftId, double(turno));
    DbResultSet rs =
        app->Db().Execute(QStringLiteral("SELECT enSistema, totalaccesos FROM huser WHERE username = 'ana'"));
    QCOMPARE(rs.Fields(QStringLiteral("enSistema")).ToInt64(), qint64(1));
    QCOMPARE(rs.Fields(QStringLiteral("totalaccesos")).ToInt64(), qint64(42));
    QCOMPARE(app->database.Count(QStringLiteral("bitacora"),
                                 QStringLiteral("UserId = 'ana' AND movimiento = 'Acceso al Sistema'")),
             qint64(1));

    // The front screen underneath, the sale screen on top.
    frmFrontVenta* front = app->Find<frmFrontVenta>();
    frmVentas* ventas = app->Find<frmVentas>();
    QVERIFY(front);
    QVERIFY(ventas);
    // The sale screen opens last, so it is the active sub-window.
    QCOMPARE(app->main->Area()->activeSubWindow(), ventas->SubWindow());

    QVERIFY(app->main->StatusBar1()->isVisible());
    QCOMPARE(Panel("Panel1"), QStringLiteral(" Sistema Tendaro ") + AppGlobals::VersionText() + " ");
    QCOMPARE(Panel("Panel2"), QStringLiteral("Sucursal Centro - Zupaco!"));
    QCOMPARE(Panel("Fecha"), QStringLiteral("13/12/26"));
    QCOMPARE(Panel("Hora"), QStringLiteral("10:00:00"));
    QCOMPARE(Panel("Panel5"), QStringLiteral("Usuario: ana"));
    QCOMPARE(Panel("Panel6"), panelNivel);
    QCOMPARE(Panel("Panel7"), QStringLiteral("TURNO: ") + QString::number(turno));
    QCOMPARE(Panel("Servidor"), QStringLiteral("<sin panel>")); // one server: the bar as always
    // Moves the test clock three seconds past the next midnight; the time panel follows on its
    // own, hence QTRY, and the date panel changes with it.
    app->clock.Set(QDateTime(QDate(2026, 12, 14), QTime(0, 0, 3)));
    QTRY_COMPARE(Panel("Hora"), QStringLiteral("00:00:03"));
    QCOMPARE(Panel("Fecha"), QStringLiteral("14/12/26"));
}

void TstLogin::servidorDelClusterEnLaBarra()
{
    // Two relays forward to the same server, each on its own port, so each address can be cut
    // alone by stopping its relay.
    TcpRelay a(TestServer::Host(), TestServer::Port()), b(TestServer::Host(), TestServer::Port());
    const QString nodoA = QStringLiteral("127.0.0.1:%1").arg(a.Port()),
                  nodoB = QStringLiteral("127.0.0.1:%1").arg(b.Port());
    // A comma-separated host list; the bar shows the first address after the login, so it is tried
    // first.
    app->Db().Open(nodoA + "," + nodoB, TestServer::User(), TestServer::Password(), app->database.Name());
    app->AddUser(QStringLiteral("ana"), QStringLiteral("secreta"), QStringLiteral("CAJA"));
    fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    Escribe(AbreLogin(), QStringLiteral("ana"), QStringLiteral("secreta"));
    QVERIFY(app->Find<frmFrontVenta>());
    QCOMPARE(Panel("Servidor"), QStringLiteral("Servidor: ") + nodoA);

    // The node goes down: the next statement moves to the other one, and the bar follows.
    a.Stop();
    // The next statement is what moves the connection to the second address.
    app->Db().Execute(QStringLiteral("SELECT 1"));
    QTRY_COMPARE(Panel("Servidor"), QStringLiteral("Servidor: ") + nodoB);
    b.Stop();
    // With both relays stopped the statement throws DbError and the bar reports no connection.
    QVERIFY_THROWS_EXCEPTION(DbError, app->Db().Execute(QStringLiteral("SELECT 1")));
    QTRY_COMPARE(Panel("Servidor"), QStringLiteral("Servidor: sin conexión"));
}

void TstLogin::passwordEnClaroSeCambiaPorHash()
{
    // Inserted directly, with the password as plain text in userpassword.
    app->Db().Execute(
        QStringLiteral("INSERT INTO huser(username, userpassword, nivel) VALUES ('viejo', 'abc123', 'CAJA')"));
    fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    Escribe(AbreLogin(), QStringLiteral("viejo"), QStringLiteral("abc123"));
    QVERIFY(app->Find<frmFrontVenta>());
    const QString stored =
        app->database.Scalar(QStringLiteral("SELECT userpassword FROM huser WHERE username = 'viejo'"));
    // After a successful login the stored value is expected to be an argon2id hash; the stored
    // text is printed if not.
    QVERIFY2(stored.startsWith(QLatin1String("$argon2id$")), qPrintable(stored));
}

void TstLogin::teclado()
{
    fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    frmLogin* f = AbreLogin();
    QVERIFY(QTest::qWaitForWindowActive(app->main.get()));
    QLineEdit* user = Box(f, "txtUserName");
    QLineEdit* pass = Box(f, "txtPassword");
    QTRY_VERIFY(user->hasFocus());
    // The password box hides what is typed.
    QCOMPARE(pass->echoMode(), QLineEdit::Password);

    QTest::keyClicks(user, QStringLiteral("ana"));
    QTest::keyClick(user, Qt::Key_Return);
    QTRY_VERIFY(pass->hasFocus());
    QVERIFY(app->dialogs.messages.isEmpty());

    // Leaving the empty password box brings the focus back with a message.
    QTest::keyClick(pass, Qt::Key_Tab);
    QTRY_COMPARE(app->dialogs.Texts(), QStringList{"Falta Password"});
    QTRY_VERIFY(pass->hasFocus());

    // With a password typed the focus moves freely.
    QTest::keyClicks(pass, QStringLiteral("x"));
    QTest::keyClick(pass, Qt::Key_Tab);
    QTRY_VERIFY(user->hasFocus());
    // The Tab from a filled password box added no second dialog.
    QCOMPARE(app->dialogs.messages.size(), 1);
}

void TstLogin::cancelarTerminaElPrograma()
{
    fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    frmLogin* f = AbreLogin();
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    QCOMPARE(app->exit.requests, 1);
    // Cancel exits with code 0.
    QCOMPARE(app->exit.code, 0);
    QVERIFY(app->dialogs.messages.isEmpty());
}

void TstLogin::salirLiberaAlUsuario()
{
    app->AddUser(QStringLiteral("cajero"), QStringLiteral("c1"), QStringLiteral("CAJA"), 1);
    fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
    // Puts the app in the logged-in state without going through the login screen.
    app->LogInAs(QStringLiteral("cajero"), QStringLiteral("CAJA"), 1);
    app->main->AbrirSalir();
    frmSalir* salir = app->Find<frmSalir>();
    QVERIFY(salir);
    QCOMPARE(salir->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("¿Qué desea hacer?"));
    // Option1 is checked by default, so OK logs the user out.
    QVERIFY(salir->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());

    QTest::mouseClick(salir->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    QCOMPARE(app->dialogs.Texts(), QStringList{"Usuario cajero ha salido del sistema."});
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Information);
    QCOMPARE(app->exit.requests, 1);
    QCOMPARE(app->exit.code, 0);
    QCOMPARE(app->database.Scalar(QStringLiteral("SELECT enSistema FROM huser WHERE username = 'cajero'")),
             QStringLiteral("0"));

    // The next start lets the same user in.
    app->exit.ending = false;
    app->dialogs.Clear();
    Escribe(AbreLogin(), QStringLiteral("cajero"), QStringLiteral("c1"));
    QVERIFY(app->Find<frmFrontVenta>());
    QVERIFY(!app->dialogs.Texts().contains(QStringLiteral("Usuario en sistema, no puede tener acceso")));
}

void TstLogin::ventanaPrincipalNoSeCierra()
{
    // close() returns false because the main window refuses to close and shows a message instead.
    QVERIFY(!app->main->close());
    QCOMPARE(app->dialogs.Texts(), QStringList{"No puede cerrar el sistema desde aqui!"});
    QVERIFY(app->main->isVisible());
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
