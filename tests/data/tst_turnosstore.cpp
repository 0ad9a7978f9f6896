#include "data/TurnosStore.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/RunTransaction.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <barrier>
#include <thread>

// Shifts shared by several tills: opened once, closed once, and a sale's check that its shift is
// still open holding off a close until the sale is stored.
class TstTurnosStore : public QObject {
    Q_OBJECT
private slots:
    void dosCajasCierranElMismoTurno();
    void cierreCuyaRespuestaSePerdio();
    void dosCajasSinTurnoAbrenUno();
    void elCierreEsperaALaVentaQueGuarda();
    void articulosDelTicket();
};

namespace {

const QDateTime kCierre(QDate(2026, 12, 13), QTime(22, 0, 5));

qint64 AbreTurno(DbConnection& db)
{
    return db.Execute(QStringLiteral("INSERT INTO turnos(abierto, fechainicio) VALUES (1, '2026-12-13 08:00:00')"))
        .InsertId();
}

// Runs `a` here and `b` on another thread, started together.
template <typename A, typename B> void AlMismoTiempo(A&& a, B&& b)
{
    std::barrier juntos(2);
    std::exception_ptr falloB;
    std::thread otro([&] {
        try {
            juntos.arrive_and_wait();
            b();
        } catch (...) {
            falloB = std::current_exception();
        }
    });
    juntos.arrive_and_wait();
    a();
    otro.join();
    if (falloB)
        std::rethrow_exception(falloB);
}

} // namespace

void TstTurnosStore::dosCajasCierranElMismoTurno()
{
    TestDatabase t;
    DbConnection otra;
    TestServer::Open(otra, t.Name());
    const qint64 turno = AbreTurno(t.Db());

    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        t.Db().Execute(QStringLiteral("UPDATE turnos SET abierto = 1, fechacierre = NULL, responsable = NULL"));
        TurnosStore::Cierre a{}, b{};
        AlMismoTiempo([&] { a = TurnosStore::CerrarTurno(t.Db(), kCierre, QStringLiteral("ana"), turno); },
                      [&] { b = TurnosStore::CerrarTurno(otra, kCierre.addSecs(1), QStringLiteral("beto"), turno); });
        // One closes it; the other is told it was closed and writes nothing.
        QVERIFY((a == TurnosStore::Cierre::Cerrado) != (b == TurnosStore::Cierre::Cerrado));
        const QString quien = a == TurnosStore::Cierre::Cerrado ? QStringLiteral("ana") : QStringLiteral("beto");
        const QDateTime cuando = a == TurnosStore::Cierre::Cerrado ? kCierre : kCierre.addSecs(1);
        QCOMPARE(t.Scalar(QStringLiteral("SELECT CONCAT(abierto, ' ', responsable, ' ', fechacierre) FROM turnos")),
                 QStringLiteral("0 %1 %2").arg(quien, cuando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    }
    // A close of a shift closed long ago, or of no shift at all, writes nothing either.
    QCOMPARE(TurnosStore::CerrarTurno(otra, kCierre.addDays(1), QStringLiteral("ana"), turno),
             TurnosStore::Cierre::YaCerrado);
    QCOMPARE(TurnosStore::CerrarTurno(otra, kCierre, QStringLiteral("ana"), 999), TurnosStore::Cierre::YaCerrado);
}

void TstTurnosStore::cierreCuyaRespuestaSePerdio()
{
    TestDatabase t;
    const qint64 turno = AbreTurno(t.Db());
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection caja;
    caja.Open(QStringLiteral("127.0.0.1:%1").arg(relay.Port()), TestServer::User(), TestServer::Password(), t.Name());

    relay.CutAfter("COMMIT");
    try {
        TurnosStore::CerrarTurno(caja, kCierre, QStringLiteral("ana"), turno);
        QFAIL("the cut went unnoticed");
    } catch (const DbError& e) {
        QVERIFY2(e.OutcomeUnknown(), qPrintable(e.Detail()));
    }
    // Run again as it was, it finds its own close: done, not "already closed".
    QCOMPARE(TurnosStore::CerrarTurno(caja, kCierre, QStringLiteral("ana"), turno), TurnosStore::Cierre::Cerrado);
    QCOMPARE(TurnosStore::CerrarTurno(caja, kCierre, QStringLiteral("beto"), turno), TurnosStore::Cierre::YaCerrado);
}

void TstTurnosStore::dosCajasSinTurnoAbrenUno()
{
    TestDatabase t;
    DbConnection otra;
    TestServer::Open(otra, t.Name());
    t.Db().Execute(QStringLiteral("INSERT INTO turnos(abierto, fechainicio) VALUES (0, '2026-12-12 08:00:00')"));

    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        t.Db().Execute(QStringLiteral("UPDATE turnos SET abierto = 0"));
        TurnosStore::TurnoAbierto a, b;
        AlMismoTiempo([&] { a = TurnosStore::UneOAbreTurno(t.Db(), kCierre); },
                      [&] { b = TurnosStore::UneOAbreTurno(otra, kCierre); });
        QCOMPARE(a.idTurno, b.idTurno);
        QVERIFY(a.nuevo != b.nuevo);
        QCOMPARE(t.Count(QStringLiteral("turnos"), QStringLiteral("abierto = 1")), qint64(1));
    }
    // With one open, it is joined.
    const TurnosStore::TurnoAbierto c = TurnosStore::UneOAbreTurno(otra, kCierre);
    QVERIFY(!c.nuevo);
    QCOMPARE(t.Count(QStringLiteral("turnos")), qint64(6));
}

void TstTurnosStore::elCierreEsperaALaVentaQueGuarda()
{
    TestDatabase t;
    DbConnection otra;
    TestServer::Open(otra, t.Name());
    const qint64 turno = AbreTurno(t.Db());

    // A sale checks its shift, and while it stores its ticket another till closes the shift: the
    // close waits for the sale, so the ticket is in the shift the cash-up reports.
    const qint64 idOtra = qint64(otra.ThreadId());
    std::atomic<bool> cerrado{false};
    std::thread cierre;
    RunTransaction(t.Db(), [&] {
        QVERIFY(TurnosStore::SigueAbierto(t.Db(), turno));
        if (!cierre.joinable()) {
            cierre = std::thread([&] {
                TurnosStore::CerrarTurno(otra, kCierre, QStringLiteral("beto"), turno);
                cerrado = true;
            });
        }
        // The close is on its way, held by this transaction's lock.
        QTRY_COMPARE(t.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ? AND "
                                             "INFO LIKE '%FOR UPDATE'"),
                              {idOtra}),
                     QStringLiteral("1"));
        QVERIFY(!cerrado);
        t.Db().Execute(QStringLiteral("INSERT INTO ticket(id_turno, id_usuario) VALUES (?, 'ana')"), {turno});
    });
    cierre.join();
    QVERIFY(cerrado);
    QVERIFY(!TurnosStore::SigueAbierto(t.Db(), turno));
    QCOMPARE(t.Count(QStringLiteral("ticket"), QStringLiteral("id_turno = %1").arg(turno)), qint64(1));
}

void TstTurnosStore::articulosDelTicket()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, existencia) VALUES (1, 'a', 'CAFE', 3), (2, "
               "'b', 'PAN', 9)");
    const char* venta = "INSERT INTO venta(id_ticket, id_articulo, precio, cantidad, status, fecha) VALUES (?, ?, ?, "
                        "?, ?, ?)";
    db.Execute(venta, {5, 2, 4.5, 2, 1, "2026-12-01 10:02:00"});
    db.Execute(venta, {5, 1, 14, 1, 1, "2026-12-01 10:01:00"});
    db.Execute(venta, {5, 1, 14, 1, 0, "2026-12-01 10:03:00"}); // removed from the ticket
    db.Execute(venta, {6, 1, 14, 1, 1, "2026-12-01 10:04:00"});
    DbResultSet rs = TurnosStore::DameArticulosTicket(db, 5);
    QCOMPARE(rs.RecordCount(), 2);
    QCOMPARE(rs.Fields("Articulo").ToString(), QStringLiteral("CAFE"));
    rs.MoveNext();
    QCOMPARE(rs.Fields("Articulo").ToString(), QStringLiteral("PAN"));
    QCOMPARE(rs.Fields("Importe").ToDouble(), 9.0);
    QCOMPARE(TurnosStore::DameArticulosTicket(db, 7).RecordCount(), 0);
}

QTEST_GUILESS_MAIN(TstTurnosStore)
#include "tst_turnosstore.moc"
