#include "data/SesionStore.h"
#include "data/TurnosStore.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "sales/VentasStore.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <thread>

// Tills on a three-node Galera cluster (scripts/cluster, started by the "galera" fixture): two
// tills on two nodes selling the same articles at once, and a node killed under a till.
class TestCluster : public QObject {
    Q_OBJECT
private slots:
    void twoTillsOnTwoNodesSellTheSameArticles();
    void twoTillsStartingOnTwoNodesOpenOneShift();
    void oneCashierOnOneTillAcrossNodes();
    void tillGoesOnWhenItsNodeIsKilled(); // last: it leaves the cluster with two nodes
};

namespace {

QString ClusterDir()
{
    return qEnvironmentVariable("TENDARO_CLUSTER_DIR");
}

QString ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            ("no " + path + ": the cluster is not running; run the tests through ctest").toStdString());
    return QString::fromUtf8(f.readAll()).trimmed();
}

// "127.0.0.1:p1,127.0.0.1:p2,127.0.0.1:p3", the node numbered `first` (from 1) first.
QString NodesFrom(int first)
{
    QStringList nodes = ReadFile(ClusterDir() + "/hosts").split(',');
    std::rotate(nodes.begin(), nodes.begin() + (first - 1), nodes.end());
    return nodes.join(',');
}

QString Node(int n)
{
    return NodesFrom(n).section(',', 0, 0);
}

// A database of our own on the cluster, made from sql/schema.sql, present on every node.
class ClusterDatabase {
public:
    ClusterDatabase()
    {
        static int counter = 0;
        name_ = QStringLiteral("t_cluster_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter++);
        admin_.Open(NodesFrom(1), TestServer::User(), TestServer::Password(), QString());
        admin_.Execute(QStringLiteral("CREATE DATABASE `") + name_ +
                       "` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
        admin_.Execute(QStringLiteral("USE `") + name_ + "`");
        admin_.ExecuteScript(TestDatabase::SchemaSql());
        // Reads wait until this node has applied every change the cluster committed before them.
        admin_.Execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        for (int n = 2; n <= 3; ++n) {
            DbConnection other;
            other.Open(Node(n), TestServer::User(), TestServer::Password(), QString());
            other.Execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
            other.Execute(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = ?"),
                          {name_});
        }
    }
    ~ClusterDatabase()
    {
        try {
            admin_.Execute(QStringLiteral("DROP DATABASE IF EXISTS `") + name_ + "`");
        } catch (...) {
        }
    }
    DbConnection& Admin() { return admin_; }
    // A till whose first node has applied everything written so far: a node applies what another
    // committed a moment after, and the test's own rows were written a moment ago.
    void OpenTill(DbConnection& till, int firstNode)
    {
        DbConnection wait;
        wait.Open(Node(firstNode), TestServer::User(), TestServer::Password(), name_);
        wait.Execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        wait.Execute(QStringLiteral("SELECT COUNT(*) FROM articulos"));
        till.Open(NodesFrom(firstNode), TestServer::User(), TestServer::Password(), name_);
    }
    QString Scalar(const QString& sql, std::initializer_list<SqlValue> values = {})
    {
        DbResultSet rs = admin_.Execute(sql, values);
        return rs.Eof() ? QString() : rs.Fields(0).ToString();
    }

private:
    QString name_;
    DbConnection admin_;
};

// Three articles, 1000 of each in stock, and an open shift.
qint64 LlenaTienda(DbConnection& db)
{
    db.Execute(QStringLiteral("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, existencia) VALUES "
                              "(1, '7501', 'REFRESCO', 10, 1000), (2, '7502', 'PAPAS', 5.5, 1000), "
                              "(3, '7503', 'DULCE', 20, 1000)"));
    return db.Execute(QStringLiteral("INSERT INTO turnos(abierto, fechainicio) VALUES (1, '2026-12-13 08:00:00')"))
        .InsertId();
}

VentasStore::TicketAGuardar Ticket(qint64 turno, const QString& usuario)
{
    VentasStore::TicketAGuardar t;
    t.fechaAfecta = QDate(2026, 12, 13);
    t.idTurno = double(turno);
    t.usuario = usuario;
    t.lineas = {{0, 1, 10, 1}, {0, 2, 5.5, 2}, {0, 3, 20, 0.5}};
    t.total = 10 + 11 + 10;
    return t;
}

} // namespace

void TestCluster::twoTillsOnTwoNodesSellTheSameArticles()
{
    ClusterDatabase c;
    const qint64 turno = LlenaTienda(c.Admin());
    constexpr int kTickets = 200;
    struct Till {
        QString usuario;
        int node;
        DbConnection db;
        QVector<qint64> ids;
        QString error;
    } tills[2];
    tills[0].usuario = QStringLiteral("cajaA");
    tills[0].node = 1;
    tills[1].usuario = QStringLiteral("cajaB");
    tills[1].node = 2;
    for (Till& t : tills)
        c.OpenTill(t.db, t.node);

    auto sell = [turno](Till& t) {
        try {
            for (int i = 0; i < kTickets; ++i)
                t.ids << VentasStore::GuardaTicket(t.db, Ticket(turno, t.usuario)).idTicket;
        } catch (const DbError& e) {
            t.error =
                e.Detail() + QStringLiteral(" retries=%1 sold=%2").arg(t.db.TransactionRetries()).arg(t.ids.size());
        }
    };
    std::thread other(sell, std::ref(tills[1]));
    sell(tills[0]);
    other.join();

    for (Till& t : tills) {
        QVERIFY2(t.error.isEmpty(), qPrintable(t.usuario + ": " + t.error));
        QCOMPARE(t.db.CurrentServer(), Node(t.node));
        QCOMPARE(t.ids.size(), kTickets);
        // Each number the till was given is a ticket of its own, stored once.
        QCOMPARE(QSet<qint64>(t.ids.begin(), t.ids.end()).size(), kTickets);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM ticket WHERE id_usuario = ? AND id_turno = ?"),
                          {t.usuario, turno}),
                 QString::number(kTickets));
        QCOMPARE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM ticket WHERE id_ticket IN (?, ?) AND id_usuario = ?"),
                          {t.ids.first(), t.ids.last(), t.usuario}),
                 QStringLiteral("2"));
    }
    const int retries = tills[0].db.TransactionRetries() + tills[1].db.TransactionRetries();
    qInfo("%d conflicts between the two nodes, each run again", retries);
    QVERIFY(retries > 0);

    QCOMPARE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM venta")), QString::number(2 * kTickets * 3));
    // Every ticket holds its own three lines and one charge of the whole ticket.
    QCOMPARE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM ticket t WHERE (SELECT COUNT(*) FROM venta v WHERE "
                                     "v.id_ticket = t.id_ticket AND v.usuario = t.id_usuario) <> 3 OR (SELECT "
                                     "COUNT(*) FROM ticket_detalle d WHERE d.id_ticket = t.id_ticket AND d.cuenta = "
                                     "'ARTICULOS' AND d.cargo = 31) <> 1")),
             QStringLiteral("0"));
    QCOMPARE(c.Scalar(QStringLiteral("SELECT GROUP_CONCAT(existencia ORDER BY id_articulo) FROM articulos")),
             QStringLiteral("600.000,200.000,800.000"));
}

// Two tills starting at the same moment on two nodes of a fresh shop: one shift, which both join.
void TestCluster::twoTillsStartingOnTwoNodesOpenOneShift()
{
    ClusterDatabase c;
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        c.Admin().Execute(QStringLiteral("UPDATE turnos SET abierto = 0"));
        DbConnection a, b;
        c.OpenTill(a, 1);
        c.OpenTill(b, 2);
        TurnosStore::TurnoAbierto ta, tb;
        QString error;
        std::atomic<int> ready{0};
        auto start = [&ready](DbConnection& db, TurnosStore::TurnoAbierto& out, QString* err) {
            ++ready;
            while (ready.load() < 2) {
            }
            try {
                out = TurnosStore::UneOAbreTurno(db, QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
            } catch (const DbError& e) {
                if (err)
                    *err = e.Detail();
            }
        };
        QString otherError;
        std::thread other(start, std::ref(b), std::ref(tb), &otherError);
        start(a, ta, &error);
        other.join();
        QVERIFY2(error.isEmpty() && otherError.isEmpty(), qPrintable(error + otherError));
        QCOMPARE(ta.idTurno, tb.idTurno);
        QVERIFY(ta.nuevo != tb.nuevo);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM turnos WHERE abierto = 1")), QStringLiteral("1"));
    }
    QCOMPARE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM turnos")), QString::number(kRounds));
}

// The same cashier on tills of two nodes: the second is refused, also when both log in at the
// same moment; a till whose mark lapsed (frozen) and was taken on the other node finds out.
void TestCluster::oneCashierOnOneTillAcrossNodes()
{
    ClusterDatabase c;
    const QString cajero = QStringLiteral("cajero");
    {
        DbConnection a, b;
        c.OpenTill(a, 1);
        c.OpenTill(b, 2);
        QVERIFY(SesionStore::TomaMarcaUsuario(a, cajero, QStringLiteral("caja-a")));
        QVERIFY(!SesionStore::TomaMarcaUsuario(b, cajero, QStringLiteral("caja-b")));
        QVERIFY(SesionStore::RenuevaMarca(a, cajero, QStringLiteral("caja-a")));
        // Leaving lets the other node's till in.
        SesionStore::SueltaMarcaUsuario(a, cajero, QStringLiteral("caja-a"));
        QVERIFY(SesionStore::TomaMarcaUsuario(b, cajero, QStringLiteral("caja-b")));
        SesionStore::SueltaMarcaUsuario(b, cajero, QStringLiteral("caja-b"));
    }
    for (int round = 0; round < 6; ++round) {
        DbConnection a, b;
        c.OpenTill(a, 1);
        c.OpenTill(b, 2);
        std::atomic<int> ready{0};
        bool tomoA = false, tomoB = false;
        QString errorA, errorB;
        auto login = [&ready](DbConnection& db, const QString& dueno, bool& tomo, QString& error) {
            ++ready;
            while (ready.load() < 2) {
            }
            try {
                tomo = SesionStore::TomaMarcaUsuario(db, QStringLiteral("cajero"), dueno);
            } catch (const DbError& e) {
                error = e.Detail();
            }
        };
        std::thread other(login, std::ref(b), QStringLiteral("caja-b"), std::ref(tomoB), std::ref(errorB));
        login(a, QStringLiteral("caja-a"), tomoA, errorA);
        other.join();
        QVERIFY2(errorA.isEmpty() && errorB.isEmpty(), qPrintable(errorA + errorB));
        QVERIFY2(tomoA != tomoB, qPrintable(QStringLiteral("round %1: %2 %3").arg(round).arg(tomoA).arg(tomoB)));
        DbConnection& holder = tomoA ? a : b;
        SesionStore::SueltaMarcaUsuario(holder, cajero, tomoA ? QStringLiteral("caja-a") : QStringLiteral("caja-b"));
    }
    // Till A froze past its mark's time; the cashier logs in on node 2; A's next beat finds out.
    DbConnection a, b;
    c.OpenTill(a, 1);
    c.OpenTill(b, 2);
    QVERIFY(SesionStore::TomaMarcaUsuario(a, cajero, QStringLiteral("caja-a")));
    c.Admin().Execute(QStringLiteral("UPDATE marcas_usuario SET vence = NOW() - INTERVAL 1 SECOND"));
    QVERIFY(SesionStore::TomaMarcaUsuario(b, cajero, QStringLiteral("caja-b")));
    QVERIFY(!SesionStore::RenuevaMarca(a, cajero, QStringLiteral("caja-a")));
    QVERIFY(SesionStore::RenuevaMarca(b, cajero, QStringLiteral("caja-b")));
}

void TestCluster::tillGoesOnWhenItsNodeIsKilled()
{
    ClusterDatabase c;
    const qint64 turno = LlenaTienda(c.Admin());
    DbConnection till;
    c.OpenTill(till, 3);
    QCOMPARE(till.CurrentServer(), Node(3));
    // Two articles scanned: the ticket is on the screen, not stored yet.
    QCOMPARE(VentasStore::ChecaCodigoArticulo(till, 1, QStringLiteral("7501")).RecordCount(), 1);
    QCOMPARE(VentasStore::ChecaCodigoArticulo(till, 1, QStringLiteral("7502")).RecordCount(), 1);

    const qint64 pid = ReadFile(ClusterDir() + "/node3/mysqld.pid").toLongLong();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);

    // The next scan goes through the next node of the list.
    DbResultSet scan = VentasStore::ChecaCodigoArticulo(till, 1, QStringLiteral("7503"));
    QCOMPARE(scan.RecordCount(), 1);
    QCOMPARE(scan.Fields(QStringLiteral("articulo")).ToString(), QStringLiteral("DULCE"));
    QCOMPARE(till.CurrentServer(), Node(1));

    const VentasStore::TicketGuardado saved = VentasStore::GuardaTicket(till, Ticket(turno, QStringLiteral("cajaC")));
    QCOMPARE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM ticket")), QStringLiteral("1"));
    QCOMPARE(c.Scalar(QStringLiteral("SELECT CONCAT(id_ticket, '/', id_turno) FROM ticket")),
             QStringLiteral("%1/%2").arg(saved.idTicket).arg(turno));
    QCOMPARE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM venta WHERE id_ticket = ?"), {saved.idTicket}),
             QStringLiteral("3"));
    QCOMPARE(c.Scalar(QStringLiteral("SELECT GROUP_CONCAT(existencia ORDER BY id_articulo) FROM articulos")),
             QStringLiteral("999.000,998.000,999.500"));
}

QTEST_GUILESS_MAIN(TestCluster)
#include "tst_cluster.moc"
