// The journal on a real file and the sending of it to a real server: a till killed after its
// seventh ticket, an answer lost after COMMIT, two senders at once, a refused ticket.
#include "db/DbError.h"
#include "offline/Diario.h"
#include "offline/EnvioDiario.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>
#include <csignal>
#include <thread>

namespace {

QString Uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Ticket `n` of a day offline: cash or card, a top-up, a price changed by a supervisor, a voided line.
TicketDiario Venta(Diario& d, int n)
{
    TicketDiario t;
    t.uuid = Uuid();
    t.folio = d.SiguienteFolio(2);
    t.fechaAfecta = QDate(2026, 12, 13);
    t.fecha = QDateTime(QDate(2026, 12, 13), QTime(10, 0).addSecs(60 * n));
    t.idTurno = 7;
    t.usuario = "cajero";
    t.lineas.append({Uuid(), 10, "AGUA 1L", 12.5, 2, false});
    if (n % 4 == 1) {
        t.lineas.append({Uuid(), 12, "RECARGA TELCEL 50", 50, 1, false});
        t.telefono = "5512345678";
    }
    if (n % 5 == 2) {
        t.lineas.append({Uuid(), 11, "ASPIRINA", 25, 1, false}); // listed at 30
        t.autorizaciones.append("super|ASPIRINA|25");
    }
    if (n % 6 == 3)
        t.lineas.append({Uuid(), 11, "ASPIRINA", 30, 3, true});
    for (const LineaDiario& l : t.lineas)
        t.total += l.anulada ? 0 : l.precio * l.cantidad;
    if (n % 2 == 0)
        t.pagos.append({Uuid(), "EFECTIVO", "PAGO EN EFECTIVO", t.total});
    else
        t.pagos.append({Uuid(), "TARJETA", "PAGO CON TARJETA COMISION DE: 2.00", t.total + 2});
    d.Escribe(t);
    return t;
}

void Articles(DbConnection& db)
{
    db.Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES (1, 'MEDICINA'), "
               "(2, 'TELCEL'), (3, 'BOTANAS')");
    db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
               "preciovespertino, precionocturno, existencia, seccion) VALUES "
               "(10, '7501', 'AGUA 1L', 13.50, 11, 13, 14, 1000, 3), "
               "(11, '7502', 'ASPIRINA', 30, 30, 30, 30, 100, 1), "
               "(12, '7503', 'RECARGA TELCEL 50', 50, 50, 50, 50, 0, 2)");
    db.Execute("INSERT INTO turnos(id_turno, abierto, fechainicio) VALUES (7, 1, '2026-12-13 07:00:00')");
}

// What the 20 tickets of Venta() must leave on the server.
struct Esperado {
    double agua = 0, aspirina = 0, recarga = 0, efectivo = 0, tarjeta = 0;
};
Esperado Suma(const QVector<TicketDiario>& ts)
{
    Esperado e;
    for (const TicketDiario& t : ts) {
        for (const LineaDiario& l : t.lineas) {
            if (l.anulada)
                continue;
            (l.idArticulo == 10 ? e.agua : l.idArticulo == 11 ? e.aspirina : e.recarga) += l.cantidad;
        }
        for (const PagoDiario& p : t.pagos)
            (p.cuenta == "EFECTIVO" ? e.efectivo : e.tarjeta) += p.abono;
    }
    return e;
}

void Verifica(TestDatabase& t, const QVector<TicketDiario>& ts)
{
    const Esperado e = Suma(ts);
    QCOMPARE(t.Count("ticket"), qint64(ts.size()));
    QCOMPARE(t.Scalar("SELECT GROUP_CONCAT(CAST(existencia AS DOUBLE) ORDER BY id_articulo) FROM articulos"),
             QString("%1,%2,%3").arg(1000 - e.agua).arg(100 - e.aspirina).arg(-e.recarga));
    QCOMPARE(t.Scalar("SELECT CAST(SUM(abono) AS DOUBLE) FROM ticket_detalle WHERE cuenta = 'EFECTIVO'").toDouble(),
             e.efectivo);
    QCOMPARE(t.Scalar("SELECT CAST(SUM(abono) AS DOUBLE) FROM ticket_detalle WHERE cuenta = 'TARJETA'").toDouble(),
             e.tarjeta);
    for (const TicketDiario& j : ts) {
        QCOMPARE(t.Scalar("SELECT CONCAT(folio, '|', pagada, '|', CAST(d.cargo AS DOUBLE)) FROM ticket JOIN "
                          "ticket_detalle d USING (id_ticket) WHERE ticket.uuid = ? AND d.cuenta = 'ARTICULOS'",
                          {j.uuid}),
                 QString("%1|1|%2").arg(j.folio).arg(j.total));
    }
    // The paid price stays, whatever the server's price now: the supervisor's 25, not 30.
    QVERIFY(t.Count("venta", "id_articulo = 11 AND precio = 25 AND status = 1") > 0);
    QVERIFY(t.Count("venta", "status = 0") > 0); // the voided lines, kept as such
    // The supervisor's checks reached the audit log with their tickets, once each.
    qint64 autorizaciones = 0;
    for (const TicketDiario& j : ts) {
        autorizaciones += j.autorizaciones.size();
        for (const QString& a : j.autorizaciones)
            QCOMPARE(t.Count("bitacora", QString("movimiento = 'Ticket %1: %2'").arg(j.folio, a)), qint64(1));
    }
    QVERIFY(autorizaciones > 0);
    QCOMPARE(t.Count("bitacora"), autorizaciones);
}

} // namespace

class TestDiario : public QObject {
    Q_OBJECT
private slots:
    void killedTillSendsEveryWholeTicketOnce();
    void lostAnswerAndTwoSendersStoreOnce();
    void refusedTicketDoesNotHoldTheOthersBack();
    void folioNeverRepeatsAndFilesArePrivate();
    void foliosGoOnAfterTheServers();
    void paymentOfATicketStoredOnline();
    void ticketStoredOnlineThenChangedOffline();
    void auditEntriesMadeOfflineReachTheServer();
};

// Run as a child: journals tickets and dies by SIGKILL right after the seventh, as a till whose
// power went.
static int Hijo(const QString& carpeta)
{
    Diario d;
    if (!d.Abre(carpeta))
        return 3;
    for (int n = 0; n < 20; ++n) {
        Venta(d, n);
        if (n == 6)
            std::raise(SIGKILL);
    }
    return 0;
}

// Run as a child: sends the journal and dies by SIGKILL when the server has committed the fifth
// ticket and the journal does not know it yet, the worst moment of a send.
static int HijoEnvia(const QString& carpeta, const QString& base)
{
    Diario d;
    if (!d.Abre(carpeta))
        return 3;
    DbConnection db;
    db.Open(TestServer::Host(), TestServer::User(), TestServer::Password(), base, TestServer::Port());
    int enviados = 0;
    for (const TicketDiario& t : d.Pendientes()) {
        const qint64 id = EnvioDiario::EnviaTicket(db, t);
        if (++enviados == 5)
            std::raise(SIGKILL);
        d.MarcaEnviado(t.uuid, id);
    }
    return 0;
}

static void CorreHijo(const QString& variable, const QString& valor)
{
    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, valor);
    hijo.setProcessEnvironment(env);
    hijo.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(hijo.waitForFinished(60000));
    QCOMPARE(hijo.exitStatus(), QProcess::CrashExit);
}

void TestDiario::killedTillSendsEveryWholeTicketOnce()
{
    QTemporaryDir dir;
    CorreHijo("TENDARO_HIJO_DIARIO", dir.path());
    if (QTest::currentTestFailed())
        return;

    TestDatabase t;
    Articles(t.Db());
    Diario d;
    QVERIFY(d.Abre(dir.path()));
    QVector<TicketDiario> ts = d.Pendientes();
    QCOMPARE(ts.size(), 7);
    // Selling goes on after the restart: the folios go on, never repeated.
    for (int n = 7; n < 20; ++n)
        ts.append(Venta(d, n));
    QCOMPARE(ts[7].folio, QString("C2-000008"));

    // The answer of the first send lost after its COMMIT.
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection caja;
    caja.Open(QString("127.0.0.1:%1").arg(relay.Port()), TestServer::User(), TestServer::Password(), t.Name());
    relay.CutAfter("COMMIT");
    EnvioDiario::Resultado r = EnvioDiario::EnviaPendientes(caja, d);
    QVERIFY(r.sinServidor);
    QCOMPARE(r.enviados, 0);
    QCOMPARE(t.Count("ticket"), 1); // the first went in; the till could not know

    // Killed in the middle of sending, between the server's commit and the journal's mark.
    CorreHijo("TENDARO_HIJO_ENVIA", dir.path() + '|' + t.Name());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(t.Count("ticket"), 5);
    QCOMPARE(d.CuantosPendientes(), 16);

    r = EnvioDiario::EnviaPendientes(caja, d);
    QVERIFY(!r.sinServidor);
    QCOMPARE(r.enviados, 16);
    QCOMPARE(d.CuantosPendientes(), 0);
    Verifica(t, ts);
    QCOMPARE(EnvioDiario::EnviaPendientes(caja, d).enviados, 0);
}

void TestDiario::lostAnswerAndTwoSendersStoreOnce()
{
    QTemporaryDir dir;
    TestDatabase t;
    Articles(t.Db());
    QVector<TicketDiario> ts;
    {
        Diario d;
        QVERIFY(d.Abre(dir.path()));
        for (int n = 0; n < 20; ++n)
            ts.append(Venta(d, n));
    }
    // Two senders on the same journal at once (a till's sender and its shift close), each with its
    // own connection and its own handle on the file.
    auto envia = [&] {
        Diario d;
        d.Abre(dir.path());
        DbConnection db;
        TestServer::Open(db, t.Name());
        for (int intento = 0; intento < 50 && d.CuantosPendientes() > 0; ++intento)
            EnvioDiario::EnviaPendientes(db, d);
    };
    std::thread a(envia), b(envia);
    a.join();
    b.join();
    Diario d;
    QVERIFY(d.Abre(dir.path()));
    QCOMPARE(d.CuantosPendientes(), 0);
    Verifica(t, ts);
}

void TestDiario::refusedTicketDoesNotHoldTheOthersBack()
{
    QTemporaryDir dir;
    TestDatabase t;
    Articles(t.Db());
    Diario d;
    QVERIFY(d.Abre(dir.path()));
    const TicketDiario a = Venta(d, 0);
    TicketDiario malo = Venta(d, 2);
    malo.usuario = QString(300, 'x'); // longer than the server's column: refused outright
    d.Escribe(malo);
    TicketDiario borrado = Venta(d, 4);
    borrado.lineas.append({Uuid(), 99, "ARTICULO BORRADO", 7, 1, false});
    borrado.total += 7;
    borrado.pagos[0].abono = borrado.total;
    d.Escribe(borrado);

    const EnvioDiario::Resultado r = EnvioDiario::EnviaPendientes(t.Db(), d);
    QCOMPARE(r.enviados, 2);
    QCOMPARE(r.rechazados, 1);
    QCOMPARE(d.Estado(malo.uuid), EstadoDiario::Rechazado);
    QCOMPARE(d.Estado(borrado.uuid), EstadoDiario::Enviado);
    // The sale of an article deleted meanwhile is stored as sold, and both are in the audit log.
    QCOMPARE(t.Count("venta", "id_articulo = 99 AND precio = 7"), 1);
    QCOMPARE(t.Count("bitacora", QString("movimiento LIKE '%%1%'").arg(malo.folio)), 1);
    QCOMPARE(t.Count("bitacora", QString("movimiento LIKE '%%1%ARTICULO BORRADO%'").arg(borrado.folio)), 1);
}

void TestDiario::folioNeverRepeatsAndFilesArePrivate()
{
    QTemporaryDir dir;
    QString ultimo;
    for (int vez = 0; vez < 2; ++vez) {
        Diario d;
        QVERIFY(d.Abre(dir.path()));
        const QString f = d.SiguienteFolio(3);
        QVERIFY(f > ultimo);
        ultimo = d.SiguienteFolio(3);
        Venta(d, vez);
    }
    QCOMPARE(ultimo, QString("C3-000004"));
    const QFile::Permissions otros = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    for (const QString& f : {QString("diario.sqlite"), QString("diario.sqlite-wal")}) {
        const QFileInfo info(dir.filePath(f));
        if (info.exists())
            QVERIFY2(!(info.permissions() & otros), qPrintable(f));
    }
    QVERIFY(QFileInfo::exists(dir.filePath("diario.sqlite")));

    // A last write cut short (its text broken on the disk): the whole tickets before it are sent,
    // the cut one is reported.
    {
        Diario d;
        QVERIFY(d.Abre(dir.path()));
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "corta");
        raw.setDatabaseName(d.Archivo());
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        QVERIFY(
            q.exec("UPDATE tickets SET datos = substr(datos, 1, 40) WHERE orden = (SELECT MAX(orden) FROM tickets)"));
        q = QSqlQuery();
        raw.close();
    }
    QSqlDatabase::removeDatabase("corta");
    Diario d;
    QVERIFY(d.Abre(dir.path()));
    QCOMPARE(d.Pendientes().size(), 1);
    QCOMPARE(d.Ilegibles(), QStringList{"C2-000002"});
}

// A till whose files were lost starts its folios again after the highest the server holds for
// it (other tills' folios and a journal already further on left as they are).
void TestDiario::foliosGoOnAfterTheServers()
{
    TestDatabase t;
    t.Db().Execute("INSERT INTO ticket(id_turno, id_usuario, pagada, folio) VALUES (1, 'cajero', 1, 'C2-000007'), "
                   "(1, 'cajero', 1, 'C2-000041'), (1, 'cajero', 1, 'C21-000100'), (1, 'cajero', 1, 'C3-000900')");
    QTemporaryDir dir;
    Diario d;
    QVERIFY(d.Abre(dir.path()));
    EnvioDiario::AlcanzaFolios(t.Db(), d, 2);
    QCOMPARE(d.SiguienteFolio(2), QString("C2-000042"));
    for (int i = 0; i < 10; ++i)
        d.SiguienteFolio(2);
    EnvioDiario::AlcanzaFolios(t.Db(), d, 2);
    QCOMPARE(d.SiguienteFolio(2), QString("C2-000053"));
    EnvioDiario::AlcanzaFolios(t.Db(), d, 5); // none on the server yet
    QCOMPARE(d.SiguienteFolio(5), QString("C5-000001"));
    t.Db().Execute("INSERT INTO ticket(id_turno, id_usuario, pagada, folio) VALUES (1, 'cajero', 1, 'C2-1000000')");
    EnvioDiario::AlcanzaFolios(t.Db(), d, 2);
    QCOMPARE(d.SiguienteFolio(2), QString("C2-1000001"));
}

// The ticket was stored at "Pagar" while the server answered; only its payment went to the journal.
// It is paid once, and a ticket that turned out paid after all (a lost answer) is left as it is.
void TestDiario::paymentOfATicketStoredOnline()
{
    TestDatabase t;
    Articles(t.Db());
    t.Db().Execute("INSERT INTO ticket(id_ticket, id_turno, id_usuario, pagada) VALUES (50, 7, 'cajero', 0), "
                   "(51, 7, 'cajero', 1)");
    t.Db().Execute("INSERT INTO ticket_detalle(id_ticket, cuenta, concepto, cargo, abono) VALUES (50, 'ARTICULOS', "
                   "'ARTICULOS', 25, 0), (51, 'ARTICULOS', 'ARTICULOS', 25, 0), (51, 'EFECTIVO', 'PAGO EN EFECTIVO', "
                   "0, 25)");
    for (qint64 id : {50, 51}) {
        TicketDiario j;
        j.uuid = Uuid();
        j.idTicketServidor = id;
        j.fecha = QDateTime(QDate(2026, 12, 13), QTime(11, 0));
        j.idTurno = 7;
        j.usuario = "cajero";
        j.lineas.append({Uuid(), 10, "AGUA 1L", 12.5, 2, false});
        j.pagos.append({Uuid(), "EFECTIVO", "PAGO EN EFECTIVO", 25});
        t.Db().Execute("INSERT INTO venta(id_articulo, precio, cantidad, id_ticket, status, usuario, uuid) VALUES "
                       "(10, 12.5, 2, ?, 1, 'cajero', ?)",
                       {id, j.lineas[0].uuid});
        QCOMPARE(EnvioDiario::EnviaTicket(t.Db(), j), id);
        QCOMPARE(EnvioDiario::EnviaTicket(t.Db(), j), id);
    }
    QCOMPARE(t.Count("ticket"), 2);
    QCOMPARE(t.Count("ticket_detalle", "cuenta = 'EFECTIVO'"), 2);
    QCOMPARE(t.Scalar("SELECT GROUP_CONCAT(pagada ORDER BY id_ticket) FROM ticket"), QString("1,1"));
    QCOMPARE(t.Count("venta"), 2); // its lines were stored with it, not again
    QCOMPARE(t.Scalar("SELECT CAST(existencia AS DOUBLE) FROM articulos WHERE id_articulo = 10"), QString("1000"));
}

// Stored at "Pagar", then changed without the server before it was paid: a quantity raised, a line
// voided, a line added. The server's ticket ends as the customer paid for it, stock moved once.
void TestDiario::ticketStoredOnlineThenChangedOffline()
{
    TestDatabase t;
    Articles(t.Db());
    const QString agua = Uuid(), aspirina = Uuid(), nueva = Uuid();
    t.Db().Execute("INSERT INTO ticket(id_ticket, id_turno, id_usuario, pagada) VALUES (60, 7, 'cajero', 0)");
    t.Db().Execute("INSERT INTO ticket_detalle(id_ticket, cuenta, concepto, cargo, abono) VALUES (60, 'ARTICULOS', "
                   "'ARTICULOS', 55, 0)");
    t.Db().Execute("INSERT INTO venta(id_articulo, precio, cantidad, id_ticket, status, usuario, uuid) VALUES "
                   "(10, 12.5, 2, 60, 1, 'cajero', ?), (11, 30, 1, 60, 1, 'cajero', ?)",
                   {agua, aspirina});
    t.Db().Execute("UPDATE articulos SET existencia = existencia - 2 WHERE id_articulo = 10");
    t.Db().Execute("UPDATE articulos SET existencia = existencia - 1 WHERE id_articulo = 11");
    TicketDiario j;
    j.uuid = Uuid();
    j.idTicketServidor = 60;
    j.fecha = QDateTime(QDate(2026, 12, 13), QTime(11, 5));
    j.idTurno = 7;
    j.usuario = "cajero";
    j.lineas.append({agua, 10, "AGUA 1L", 12.5, 3, false});
    j.lineas.append({nueva, 11, "ASPIRINA", 25, 2, false});
    j.pagos.append({Uuid(), "EFECTIVO", "PAGO EN EFECTIVO", 87.5});
    QCOMPARE(EnvioDiario::EnviaTicket(t.Db(), j), 60);
    QCOMPARE(EnvioDiario::EnviaTicket(t.Db(), j), 60); // a lost answer: sent again, nothing moves twice
    QCOMPARE(t.Scalar("SELECT GROUP_CONCAT(CONCAT(id_articulo, 'x', CAST(cantidad AS DOUBLE), '@', CAST(precio AS "
                      "DOUBLE), ':', status) ORDER BY id_venta) FROM venta"),
             QString("10x3@12.5:1,11x1@30:0,11x2@25:1"));
    QCOMPARE(t.Scalar("SELECT GROUP_CONCAT(CAST(existencia AS DOUBLE) ORDER BY id_articulo) FROM articulos"),
             QString("997,98,0"));
    QCOMPARE(t.Scalar("SELECT CONCAT(t.pagada, '|', CAST(d.cargo AS DOUBLE)) FROM ticket t JOIN ticket_detalle d "
                      "USING (id_ticket) WHERE d.cuenta = 'ARTICULOS'"),
             QString("1|87.5"));
    QCOMPARE(t.Count("ticket_detalle", "cuenta = 'EFECTIVO'"), 1);
}

// The drawer opened by a supervisor without the server: into the server's audit log with the
// time it happened, once, when the server answers again.
void TestDiario::auditEntriesMadeOfflineReachTheServer()
{
    QTemporaryDir dir;
    Diario d;
    QVERIFY(d.Abre(dir.path()));
    const QDateTime cuando(QDate(2026, 12, 13), QTime(9, 41, 5));
    d.AnotaBitacora("cajero", "Cajon abierto por el supervisor super (sin conexión)", cuando);
    TestDatabase t;
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection caja;
    caja.Open(QString("127.0.0.1:%1").arg(relay.Port()), TestServer::User(), TestServer::Password(), t.Name());
    relay.Stop();
    QVERIFY(EnvioDiario::EnviaPendientes(caja, d).sinServidor);
    QCOMPARE(d.BitacoraPorEnviar().size(), 1);
    relay.Start();
    QVERIFY(!EnvioDiario::EnviaPendientes(caja, d).sinServidor);
    QVERIFY(d.BitacoraPorEnviar().isEmpty());
    QCOMPARE(t.Scalar("SELECT CONCAT(UserId, '|', movimiento, '|', fecha) FROM bitacora"),
             QString("cajero|Cajon abierto por el supervisor super (sin conexión)|2026-12-13 09:41:05"));
    EnvioDiario::EnviaPendientes(caja, d);
    QCOMPARE(t.Count("bitacora"), qint64(1));
}

int main(int argc, char** argv)
{
    const QByteArray hijo = qgetenv("TENDARO_HIJO_DIARIO");
    if (!hijo.isEmpty()) {
        QCoreApplication app(argc, argv);
        return Hijo(QString::fromLocal8Bit(hijo));
    }
    const QByteArray envia = qgetenv("TENDARO_HIJO_ENVIA");
    if (!envia.isEmpty()) {
        QCoreApplication app(argc, argv);
        const QString v = QString::fromLocal8Bit(envia);
        return HijoEnvia(v.section('|', 0, 0), v.section('|', 1));
    }
    QCoreApplication app(argc, argv);
    TestDiario tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_diario.moc"
