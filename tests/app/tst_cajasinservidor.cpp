// A till with its own disk on a bad day: the cashier who logged in on it before logs in again with
// the server down, a stranger is refused, the management menu waits for the server, and the shift is
// closed only once this till's journalled sales reached the server.
#include "app/frmFrontVenta.h"
#include "app/frmLogin.h"
#include "data/SesionStore.h"
#include "offline/CopiaLocal.h"
#include "offline/Diario.h"
#include "sales/frmFormaDePago.h"
#include "sales/frmPago.h"
#include "sales/frmVentas.h"
#include "support/TcpRelay.h"
#include "support/TestApp.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class TstCajaSinServidor : public QObject {
    Q_OBJECT
private slots:
    void loginVentaYCierreSinServidor();
};

namespace {

void Escribe(frmLogin* f, const QString& user, const QString& pass)
{
    auto box = [f](const char* name) { return f->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    QTest::keyClicks(box("txtUserName"), user);
    QTest::keyClick(box("txtUserName"), Qt::Key_Return);
    QTest::keyClicks(box("txtPassword"), pass);
    QTest::keyClick(box("txtPassword"), Qt::Key_Return);
}

} // namespace

void TstCajaSinServidor::loginVentaYCierreSinServidor()
{
    TestApp app;
    app.AddUser("cajero", "c1", "CAJA");
    app.AddUser("ana", "a1", "ADMI");
    app.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, existencia) VALUES "
                     "(10, '7501', 'AGUA 1L', 12.50, 10)");
    app.Db().Execute("INSERT INTO turnos(id_turno, abierto, fechainicio) VALUES (7, 1, '2026-12-13 07:00:00')");
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection caja;
    caja.SetReadTimeout(1);
    caja.Open(QString("127.0.0.1:%1").arg(relay.Port()), TestServer::User(), TestServer::Password(),
              app.database.Name());
    app.g.Db = &caja;
    QTemporaryDir dir;
    Diario diario;
    CopiaLocal copia;
    QVERIFY(diario.Abre(dir.path()) && copia.Abre(dir.path()));
    copia.Actualiza(app.Db());
    app.g.diario = &diario;
    app.g.copia = &copia;

    // Online first: the login leaves the cashier and the shift on the till's disk.
    app.main->AbrirLogin();
    Escribe(app.Find<frmLogin>(), "cajero", "c1");
    QVERIFY(app.Find<frmVentas>());
    QVERIFY(copia.ElUsuario("cajero"));
    QCOMPARE(copia.ElTurno(), qint64(7));
    QVERIFY(!copia.ElUsuario("ana"));
    app.Find<frmVentas>()->CloseForm();
    app.Find<frmFrontVenta>()->CloseForm();
    app.g.CurrentUserName.clear();
    caja.SetOnReconnect({});

    // The server stops; the till starts again.
    relay.Stop();
    app.dialogs.Clear();
    app.main->AbrirLogin();
    frmLogin* login = app.Find<frmLogin>();
    QVERIFY(app.g.SinServidor);
    QCOMPARE(login->findChild<QLabel*>("lblTurno")->text(), QString("7 (sin conexión)"));
    QVERIFY(app.dialogs.messages.isEmpty());
    Escribe(login, "ana", "a1"); // never logged in here
    QCOMPARE(app.dialogs.Texts(), QStringList{"No hay conexión con el servidor y el usuario \"ana\" no ha entrado "
                                              "antes en esta caja: no puede entrar hasta que el servidor responda."});
    QVERIFY(!login->IsClosed());
    app.dialogs.Clear();
    Escribe(login, "cajero", "mala");
    QCOMPARE(app.dialogs.Texts(), QStringList{"Nombre de usuario o contraseña invalidos, intenta otra vez."});
    app.dialogs.Clear();
    Escribe(login, "cajero", "c1");
    QVERIFY(app.dialogs.messages.isEmpty());
    QCOMPARE(app.g.CurrentUserName, QString("cajero"));
    QCOMPARE(app.g.CurrentShiftId, 7.0);
    QVERIFY(!app.main->AbrirGerencia());
    QVERIFY(app.dialogs.LastText().startsWith("No hay conexión con el servidor: el menú de gerencia"));

    // A sale offline, then the close: refused while the sale waits, done once it reached the server.
    frmVentas* v = app.Find<frmVentas>();
    QVERIFY(v);
    QTest::keyClicks(v->findChild<QLineEdit*>("txtCodigo"), "7501\r");
    QTest::keyClick(v->findChild<QLineEdit*>("txtCodigo"), Qt::Key_Return);
    app.Find<frmFormaDePago>()->Command1_Click();
    QTest::keyClicks(app.Find<frmPago>("frmPagoEfectivo")->findChild<QLineEdit*>("txtEfectivo"), "20\r");
    QCOMPARE(diario.CuantosPendientes(), 1);
    app.dialogs.Clear();
    app.Find<frmFrontVenta>()->BotonCerrarTurno();
    QCOMPARE(app.dialogs.Texts(),
             QStringList{"No se puede cerrar el turno: 1 ventas de esta caja aún no llegan al servidor (no hay "
                         "conexión con él). Ciérrelo en cuanto el servidor responda."});
    QCOMPARE(app.database.Scalar("SELECT abierto FROM turnos WHERE id_turno = 7"), QString("1"));

    relay.Start();
    app.g.SinServidor = false;
    // Back online, the cashier who logged in without the server holds the mark from the next beat.
    app.main->LatidoSesion();
    QVERIFY(!app.g.MarcaDeSesion.isEmpty());
    QCOMPARE(app.database.Scalar("SELECT dueno FROM marcas_usuario WHERE usuario = 'cajero'"), app.g.MarcaDeSesion);
    DbConnection otraCaja;
    TestServer::Open(otraCaja, app.database.Name());
    QVERIFY(!SesionStore::TomaMarcaUsuario(otraCaja, "cajero", "otra-caja"));
    QVERIFY(app.Find<frmVentas>());
    app.Find<frmFrontVenta>()->BotonCerrarTurno();
    QCOMPARE(diario.CuantosPendientes(), 0);
    QCOMPARE(app.database.Scalar("SELECT abierto FROM turnos WHERE id_turno = 7"), QString("0"));
    QCOMPARE(app.database.Scalar("SELECT CONCAT(folio, '|', id_turno) FROM ticket"), QString("C1-000001|7"));
    QCOMPARE(app.database.Scalar("SELECT CAST(existencia AS DOUBLE) FROM articulos"), QString("9"));
}

QTEST_MAIN(TstCajaSinServidor)
#include "tst_cajasinservidor.moc"
