// A shop's bad day at the sale screen: the server away during a sale, a program that ended between
// "Pagar" and the payment, another till closing the shift, a receipt to print again.
#include "app/frmFrontVenta.h"
#include "data/TurnosStore.h"
#include "kit/ListView.h"
#include "sales/VentasStore.h"
#include "sales/frmFormaDePago.h"
#include "sales/frmPago.h"
#include "sales/frmVentas.h"
#include "support/TcpRelay.h"
#include "support/TestApp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

class TestVentaCaida : public QObject {
    Q_OBJECT
private slots:
    void servidorCaidoDuranteLaVenta();
    void ticketSinCobrarVuelveYSeCobra();
    void cancelarVentaAnulaElTicketGuardado();
    void cerrarTurnoConVentaPreguntaPrimero();
    void turnoCerradoEnOtraCaja();
    void reimprimeElUltimoTicket();
};

namespace {

struct Caja {
    TestApp app;

    explicit Caja(const QString& level = "CAJA")
    {
        DbConnection& db = app.Db();
        db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                   "preciovespertino, precionocturno, existencia, seccion) VALUES "
                   "(10, '7501', 'AGUA 1L', 12.50, 12.50, 12.50, 12.50, 10, NULL), "
                   "(11, '7502', 'ASPIRINA', 30, 30, 30, 30, 5, NULL)");
        db.Execute("INSERT INTO turnos(id_turno, abierto, fechainicio) VALUES (7, 1, '2026-12-13 07:00:00')");
        app.LogInAs("cajero", level, 7);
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
    void Pagar() const { QTest::keyClick(W<QLineEdit>("txtCodigo"), Qt::Key_Return); }
    // Cash, the amount typed and Enter.
    void PagaEnEfectivo(const QString& amount) const
    {
        app.Find<frmFormaDePago>()->Command1_Click();
        QTest::keyClicks(W<QLineEdit>("txtEfectivo", app.Find<frmPago>("frmPagoEfectivo")), amount + "\r");
    }
    QString Stock() { return app.database.Scalar("SELECT GROUP_CONCAT(CAST(existencia AS DOUBLE)) FROM articulos"); }
    // A ticket of this cashier stored at "Pagar" and never paid: the program ended there.
    qint64 TicketGuardadoSinCobrar()
    {
        VentasStore::TicketAGuardar t;
        t.fechaAfecta = QDate(2026, 12, 13);
        t.idTurno = 7;
        t.usuario = "cajero";
        t.lineas = {{0, 10, 12.5, 2, "AGUA 1L"}, {0, 11, 30, 1, "ASPIRINA"}};
        t.total = 55;
        return VentasStore::GuardaTicket(app.Db(), t).idTicket;
    }
};

} // namespace

// The server goes away as a code is scanned and as the payment is confirmed (the answer to its
// COMMIT lost): the cashier sees the waiting notice, the sale stays on screen, and when the server
// answers the scan and the payment go through once.
void TestVentaCaida::servidorCaidoDuranteLaVenta()
{
    Caja c;
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection porRelay;
    porRelay.Open(QString("127.0.0.1:%1").arg(relay.Port()), TestServer::User(), TestServer::Password(),
                  c.app.database.Name());
    c.app.g.Db = &porRelay;
    c.Scan("7501");

    relay.Stop();
    c.app.dialogs.onWait = [&](int intento) {
        if (intento == 2)
            relay.Start();
    };
    c.Scan("7502");
    QCOMPARE(c.app.dialogs.waits.size(), 1);
    QCOMPARE(c.app.dialogs.waits[0].attempts, 2);
    QVERIFY(c.app.dialogs.waits[0].text.startsWith("Esperando al servidor de la base de datos"));
    QVERIFY2(c.app.dialogs.waits[0].details[0].startsWith("Error 20"), qPrintable(c.app.dialogs.waits[0].details[0]));
    QCOMPARE(c.V()->lsGridDetalle()->RowCount(), 2);
    QVERIFY(c.app.dialogs.messages.isEmpty());

    c.Pagar();
    relay.CutAfter("COMMIT");
    c.app.dialogs.onWait = [&](int intento) {
        if (intento == 1)
            relay.Stop();
        if (intento == 3)
            relay.Start();
    };
    c.PagaEnEfectivo("50");
    c.app.g.Db = &c.app.Db();
    QCOMPARE(c.app.dialogs.waits.size(), 2);
    QCOMPARE(c.app.dialogs.waits[1].attempts, 3);
    QCOMPARE(c.app.dialogs.Texts(), QStringList{"Se registro el pago"});
    QCOMPARE(c.app.database.Count("ticket"), 1);
    QCOMPARE(c.app.database.Count("ticket_detalle", "cuenta = 'EFECTIVO' AND abono = 42.5"), 1);
    QCOMPARE(c.app.database.Count("ticket", "pagada = 1"), 1);
    QCOMPARE(c.Stock(), QString("9,4"));
    QCOMPARE(c.app.printer.EndedCount(), 1);
    QCOMPARE(c.V()->lsGridDetalle()->RowCount(), 0); // a fresh sale
}

void TestVentaCaida::ticketSinCobrarVuelveYSeCobra()
{
    Caja c;
    c.V()->CloseForm();
    const qint64 id = c.TicketGuardadoSinCobrar();

    c.app.main->AbrirVentas(); // the same cashier, back after the program ended
    QTRY_COMPARE(c.app.dialogs.Texts(),
                 QStringList{QString("El ticket # %1 quedó guardado sin cobrar.\nCóbrelo, o pida al administrador que "
                                     "cancele la venta.")
                                 .arg(id)});
    QCOMPARE(c.W<QLabel>("lblTicket")->text(), QString::number(id));
    QCOMPARE(c.V()->lsGridDetalle()->RowCount(), 2);
    QCOMPARE(c.V()->lsGridDetalle()->Text(0, 0), QString("AGUA 1L"));
    QCOMPARE(c.V()->lsGridDetalle()->Text(0, 4), QString("25"));
    QCOMPARE(c.W<QLabel>("lblTotal")->text(), QString("$ 55.00"));

    c.Pagar();
    c.PagaEnEfectivo("100");
    QCOMPARE(c.app.database.Count("ticket"), 1);
    QCOMPARE(c.app.database.Count("venta", "status = 1"), 2);
    QCOMPARE(c.app.database.Scalar("SELECT SUM(cargo) - SUM(abono) FROM ticket_detalle"), QString("0.00"));
    QCOMPARE(c.app.database.Count("ticket", "pagada = 1"), 1);
    QCOMPARE(c.Stock(), QString("8,4")); // taken once, at the first "Pagar"
    QVERIFY(c.app.printer.Last().Lines().contains(QString("Ticket # %1").arg(id)));
    // Paid: the next sale starts empty.
    QCOMPARE(c.V()->lsGridDetalle()->RowCount(), 0);
}

void TestVentaCaida::cancelarVentaAnulaElTicketGuardado()
{
    Caja c("ADMI");
    c.V()->CloseForm();
    const qint64 id = c.TicketGuardadoSinCobrar();
    c.app.main->AbrirVentas();
    QCOMPARE(c.V()->lsGridDetalle()->RowCount(), 2);
    QCOMPARE(c.Stock(), QString("8,4"));

    c.W<QToolButton>("cmdCancel")->click();
    QTRY_VERIFY(c.V() == nullptr);
    QCOMPARE(c.app.database.Count("venta", "status = 0"), 2);
    QCOMPARE(c.app.database.Count("venta", "status = 1"), 0);
    QCOMPARE(c.Stock(), QString("10,5"));
    QCOMPARE(c.app.database.Scalar("SELECT cargo FROM ticket_detalle WHERE id_ticket = ?", {id}), QString("0.00"));
    // The front screen lists it at 0; the next sale screen starts empty.
    c.app.main->FrontVenta()->LosTurnos(7);
    QCOMPARE(c.app.main->FrontVenta()->lsGridTurnos()->Text(0, 2), QString("0.00"));
    c.app.dialogs.Clear();
    c.app.main->AbrirVentas();
    QCOMPARE(c.V()->lsGridDetalle()->RowCount(), 0);
    QCoreApplication::processEvents(); // a ticket brought back would be announced by now
    QVERIFY(c.app.dialogs.messages.isEmpty());
}

// Neither "CERRAR TURNO" nor Esc on the leave question throws a sale away unasked.
void TestVentaCaida::cerrarTurnoConVentaPreguntaPrimero()
{
    Caja c;
    c.Scan("7501");
    c.app.dialogs.answers = {MsgAnswer::No};
    c.W<QPushButton>("Command4")->click();
    QCOMPARE(c.app.dialogs.LastText(), QString("Hay una venta sin cobrar en pantalla.\n¿Cancelar la venta y cerrar el "
                                               "turno?"));
    QCOMPARE(c.app.dialogs.messages.last().buttons, MsgButtons::YesNo);
    QCOMPARE(c.app.database.Count("turnos", "abierto = 1"), 1);
    QCOMPARE(c.V()->lsGridDetalle()->RowCount(), 1);
    QVERIFY(c.app.printer.documents.empty());

    c.app.dialogs.answers = {MsgAnswer::Cancel}; // Esc
    c.W<QToolButton>("Image1")->click();
    QCOMPARE(c.app.dialogs.LastText(), QString("Desea guardar estos datos?"));
    QVERIFY(c.V() && !c.V()->IsClosed());
    QCOMPARE(c.V()->lsGridDetalle()->RowCount(), 1);

    // Stored at "Pagar", payment not taken: "Sí" cancels it (voided) and closes the shift.
    c.Pagar();
    QTest::keyClick(c.app.Find<frmFormaDePago>(), Qt::Key_Escape);
    c.app.dialogs.answers = {MsgAnswer::Yes};
    c.W<QPushButton>("Command4")->click();
    QCOMPARE(c.app.database.Count("turnos", "abierto = 1"), 0);
    QCOMPARE(c.app.database.Count("venta", "status = 1"), 0);
    QCOMPARE(c.Stock(), QString("10,5"));
    QCOMPARE(c.app.printer.EndedCount(), 1); // the cash-up
    QTRY_VERIFY(c.V() == nullptr);
}

void TestVentaCaida::turnoCerradoEnOtraCaja()
{
    Caja c;
    DbConnection otraCaja;
    TestServer::Open(otraCaja, c.app.database.Name());
    TurnosStore::CerrarTurno(otraCaja, QDateTime(QDate(2026, 12, 13), QTime(9, 0)), "beto", 7);

    c.Scan("7501");
    c.Pagar();
    QCOMPARE(c.app.dialogs.Texts(),
             QStringList{"El turno 7 ya fue cerrado en otra caja.\nSe abrió el turno 8 y la venta queda en él."});
    QVERIFY(c.app.Find<frmFormaDePago>()); // on to the payment, in the new shift
    QCOMPARE(c.app.g.CurrentShiftId, 8.0);
    QCOMPARE(c.app.main->FrontVenta()->findChild<QLabel*>("lblElTurno")->text(), QString("8"));
    c.PagaEnEfectivo("20");
    QCOMPARE(c.app.database.Scalar("SELECT CONCAT(id_turno, '|', pagada) FROM ticket"), QString("8|1"));
    QCOMPARE(c.app.database.Scalar("SELECT CONCAT(responsable, '|', abierto) FROM turnos WHERE id_turno = 7"),
             QString("beto|0"));
}

void TestVentaCaida::reimprimeElUltimoTicket()
{
    Caja c;
    c.W<QPushButton>("cmdReimprime")->click();
    QCOMPARE(c.app.dialogs.LastText(), QString("No hay ningún ticket cobrado que reimprimir."));
    QVERIFY(c.app.printer.documents.empty());

    c.Scan("7502");
    c.Pagar();
    c.PagaEnEfectivo("50");
    QCOMPARE(c.app.printer.EndedCount(), 1);
    const QStringList original = c.app.printer.Last().Lines();
    c.W<QPushButton>("cmdReimprime")->click(); // from the new sale screen
    QCOMPARE(c.app.printer.EndedCount(), 2);
    QCOMPARE(c.app.printer.titles.last(), QString("Copia ticket 1"));
    QStringList copia = c.app.printer.Last().Lines();
    QVERIFY(copia.contains("Ticket # 1"));
    QCOMPARE(copia.filter("COPIA").size(), 1);
    QVERIFY(copia.contains("            Recibimos: $50"));
    QVERIFY(copia.contains("       Su CAMBIO $20"));
    QVERIFY(copia.contains("           Pago en EFECTIVO $30"));

    // After a restart the front screen prints it from what the database holds.
    c.app.g.LastReceiptTicket = 0;
    c.app.main->FrontVenta()->findChild<QPushButton*>("cmdReimprime")->click();
    QCOMPARE(c.app.printer.EndedCount(), 3);
    copia = c.app.printer.Last().Lines();
    QVERIFY(copia.contains("Ticket # 1"));
    QVERIFY(copia.contains("           Pago en EFECTIVO $30"));
    QVERIFY(copia.filter("Recibimos").isEmpty());
    QCOMPARE(copia.filter("ASPIRINA"), original.filter("ASPIRINA"));
}

QTEST_MAIN(TestVentaCaida)
#include "tst_ventacaida.moc"
