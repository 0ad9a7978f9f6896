// The till on its own: the server hangs in the middle of a sale, the till goes on from its local
// copy without the waiting notice, numbers the tickets with its folio, journals them before the
// receipts print, and the journal reaches the server once when it answers again.
#include "db/DbError.h"
#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"
#include "offline/CopiaLocal.h"
#include "offline/Diario.h"
#include "offline/EnvioDiario.h"
#include "sales/frmFormaDePago.h"
#include "sales/frmPago.h"
#include "sales/frmVentas.h"
#include "support/TcpRelay.h"
#include "support/TestApp.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class TestVentaSinServidor : public QObject {
    Q_OBJECT
private slots:
    void serverHangsTheTillSellsByItself();
    void withoutALocalCopyTheTillWaitsAsBefore();
    void nameSearchWithoutServerListsFromTheCopy();
};

namespace {

struct Caja {
    TestApp app;
    TcpRelay relay{TestServer::Host(), TestServer::Port()};
    DbConnection porRelay;
    QTemporaryDir dir;
    Diario diario;
    CopiaLocal copia;

    explicit Caja(bool conCopia)
    {
        DbConnection& db = app.Db();
        db.Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES (2, 'TELCEL')");
        db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                   "preciovespertino, precionocturno, existencia, seccion) VALUES "
                   "(10, '7501', 'AGUA 1L', 12.50, 12.50, 12.50, 12.50, 10, NULL), "
                   "(11, '7502', 'ASPIRINA', 30, 30, 30, 30, 5, NULL)");
        db.Execute("INSERT INTO turnos(id_turno, abierto, fechainicio) VALUES (7, 1, '2026-12-13 07:00:00')");
        porRelay.SetReadTimeout(1);
        porRelay.Open(QString("127.0.0.1:%1").arg(relay.Port()), TestServer::User(), TestServer::Password(),
                      app.database.Name());
        app.g.Db = &porRelay;
        if (conCopia) {
            QVERIFY(diario.Abre(dir.path()));
            QVERIFY(copia.Abre(dir.path()));
            copia.Actualiza(db);
            copia.ConIndice(); // as the program's own copy: the name search from the index
            QVERIFY(copia.EsperaIndice());
            app.g.diario = &diario;
            app.g.copia = &copia;
        }
        app.LogInAs("cajero", "CAJA", 7);
        app.main->AbrirFrontVenta();
        app.main->AbrirVentas();
    }
    frmVentas* V() const { return app.Find<frmVentas>(); }
    template <class T> T* W(const QString& name, QObject* in = nullptr) const
    {
        T* w = (in ? in : V())->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    void Scan(const QString& code) const
    {
        QTest::keyClicks(W<QLineEdit>("txtCodigo"), code);
        QTest::keyClick(W<QLineEdit>("txtCodigo"), Qt::Key_Return);
    }
    void PagaEnEfectivo(const QString& amount) const
    {
        QTest::keyClick(W<QLineEdit>("txtCodigo"), Qt::Key_Return);
        app.Find<frmFormaDePago>()->Command1_Click();
        QTest::keyClicks(W<QLineEdit>("txtEfectivo", app.Find<frmPago>("frmPagoEfectivo")), amount + "\r");
    }
};

} // namespace

void TestVentaSinServidor::serverHangsTheTillSellsByItself()
{
    Caja c(true);
    c.Scan("7501"); // online
    QVERIFY(!c.app.g.SinServidor);

    c.relay.Hang(true);
    c.Scan("7502"); // the server does not answer: from the copy, no waiting notice
    QVERIFY(c.app.g.SinServidor);
    QVERIFY(c.app.dialogs.waits.isEmpty());
    QCOMPARE(c.V()->Lineas().size(), 2);
    c.PagaEnEfectivo("50");
    QCOMPARE(c.diario.CuantosPendientes(), 1);
    QVERIFY2(c.app.printer.Last().Lines().contains("Ticket # C1-000001 (sin conexión)"),
             qPrintable(c.app.printer.Last().Lines().join('\n')));

    // The next ticket starts without asking the server.
    c.Scan("7501");
    c.Scan("7501");
    c.PagaEnEfectivo("25");
    QCOMPARE(c.diario.CuantosPendientes(), 2);
    QVERIFY(c.app.printer.Last().Lines().contains("Ticket # C1-000002 (sin conexión)"));
    QVERIFY(c.app.dialogs.waits.isEmpty());
    QCOMPARE(c.app.database.Count("ticket"), 0);

    // The server answers again: the journal goes in once, with the folios and the paid prices.
    c.relay.Hang(false);
    c.app.Db().Execute("UPDATE articulos SET preciopublico = 99 WHERE id_articulo = 10");
    QCOMPARE(EnvioDiario::EnviaPendientes(c.app.Db(), c.diario).enviados, 2);
    QCOMPARE(EnvioDiario::EnviaPendientes(c.app.Db(), c.diario).enviados, 0);
    QCOMPARE(c.app.database.Scalar("SELECT GROUP_CONCAT(folio ORDER BY folio) FROM ticket"),
             QString("C1-000001,C1-000002"));
    QCOMPARE(c.app.database.Scalar("SELECT CAST(SUM(abono) AS DOUBLE) FROM ticket_detalle WHERE cuenta = 'EFECTIVO'"),
             QString("67.5"));
    QCOMPARE(
        c.app.database.Scalar("SELECT GROUP_CONCAT(CAST(existencia AS DOUBLE) ORDER BY id_articulo) FROM articulos"),
        QString("7,4"));
    QCOMPARE(c.app.database.Scalar("SELECT CAST(SUM(cantidad) AS DOUBLE) FROM venta WHERE id_articulo = 10 AND "
                                   "precio = 12.5"),
             QString("3"));
}

// A till without its own disk keeps the old way: the waiting notice, then the server.
void TestVentaSinServidor::withoutALocalCopyTheTillWaitsAsBefore()
{
    Caja c(false);
    c.relay.Stop();
    c.app.dialogs.onWait = [&](int intento) {
        if (intento == 2)
            c.relay.Start();
    };
    c.Scan("7501");
    QCOMPARE(c.app.dialogs.waits.size(), 1);
    QVERIFY(!c.app.g.SinServidor);
    QCOMPARE(c.V()->Lineas().size(), 1);
}

// The name search meets the hung server first: the till goes on from its copy, and the next texts
// are answered from the copy at once, with no waiting notice.
void TestVentaSinServidor::nameSearchWithoutServerListsFromTheCopy()
{
    Caja c(true);
    auto* box = c.W<QLineEdit>("txtBuscaArticulo");
    auto* list = c.W<ListView>("lsGridArticulos");
    c.relay.Hang(true);
    QTest::keyClicks(box, "ASP");
    QTRY_VERIFY_WITH_TIMEOUT(c.app.g.SinServidor && !c.V()->findChild<ListaBusqueda*>()->Buscando(), 10000);
    QCOMPARE(list->RowCount(), 1);
    QCOMPARE(list->Text(0, 0), QString("ASPIRINA"));

    box->clear();
    QTest::keyClicks(box, "agua");
    QVERIFY(!c.V()->findChild<ListaBusqueda*>()->Buscando());
    QCOMPARE(list->RowCount(), 1);
    QCOMPARE(list->Text(0, 0), QString("AGUA 1L"));
    QVERIFY(c.app.dialogs.waits.isEmpty());
}

QTEST_MAIN(TestVentaSinServidor)
#include "tst_ventasinservidor.moc"
