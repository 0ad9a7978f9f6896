// One ticket saved with its payment on a three-node Galera cluster, beside the same save on one
// server. Each side gets a small shop of its own (database tendaro_bench_save).
#include "BenchDatabase.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "sales/VentasStore.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

const QString kDatabase = QStringLiteral("tendaro_bench_save");

// A fresh shop: ten articles with plenty of stock and an open shift. Returns the shift.
qint64 MakeShop(DbConnection& db)
{
    db.Execute(QStringLiteral("DROP DATABASE IF EXISTS `") + kDatabase + "`");
    db.Execute(QStringLiteral("CREATE DATABASE `") + kDatabase + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    db.Execute(QStringLiteral("USE `") + kDatabase + "`");
    QFile schema(QStringLiteral(TENDARO_SOURCE_DIR "/sql/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        throw DbError(-1, QStringLiteral("no sql/schema.sql"));
    db.ExecuteScript(QString::fromUtf8(schema.readAll()));
    for (int i = 1; i <= 10; ++i)
        db.Execute(QStringLiteral("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, existencia) "
                                  "VALUES (?, ?, ?, ?, 1000000)"),
                   {i, QStringLiteral("75%1").arg(i), QStringLiteral("ARTICULO %1").arg(i), 10 + i});
    return db.Execute(QStringLiteral("INSERT INTO turnos(abierto, fechainicio) VALUES (1, NOW())")).InsertId();
}

// How a server keeps a commit: its flush settings and whether its data directory is in memory.
struct Durabilidad {
    QString flushLog, syncBinlog, datadir;
    bool enMemoria = false;
    QString Texto() const
    {
        return QStringLiteral("flush_log_at_trx_commit=%1 sync_binlog=%2 %3")
            .arg(flushLog, syncBinlog, enMemoria ? "in memory" : "on disk");
    }
};

Durabilidad LeeDurabilidad(DbConnection& db)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT @@innodb_flush_log_at_trx_commit, @@sync_binlog, @@datadir"));
    Durabilidad d{rs.Fields(0).ToString(), rs.Fields(1).ToString(), rs.Fields(2).ToString()};
    // The servers run on this machine: the file system under the data directory says where it is.
    QFile mounts(QStringLiteral("/proc/mounts"));
    QString mejor;
    if (mounts.open(QIODevice::ReadOnly)) {
        for (const QByteArray& linea : mounts.readAll().split('\n')) {
            const QList<QByteArray> campos = linea.split(' ');
            if (campos.size() < 3)
                continue;
            const QString punto = QString::fromUtf8(campos[1]);
            if (d.datadir.startsWith(punto) && punto.size() >= mejor.size()) {
                mejor = punto;
                d.enMemoria = campos[2] == "tmpfs" || campos[2] == "ramfs";
            }
        }
    }
    return d;
}

// Every node of the cluster flushes as the single server does; the cluster must be on disk as the
// single server is: a cluster in memory against a server on disk compares two different promises.
std::optional<QString> IgualaDurabilidad(const BenchDatabase& b, const QString& hosts)
{
    DbConnection single;
    single.Open(b.host, b.user, b.password, QString(), b.port);
    const Durabilidad uno = LeeDurabilidad(single);
    for (const QString& host : hosts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        DbConnection nodo;
        nodo.Open(host, b.user, b.password, QString(), b.port);
        nodo.Execute(QStringLiteral("SET GLOBAL innodb_flush_log_at_trx_commit = ?"), {uno.flushLog.toInt()});
        nodo.Execute(QStringLiteral("SET GLOBAL sync_binlog = ?"), {uno.syncBinlog.toInt()});
        const Durabilidad d = LeeDurabilidad(nodo);
        std::printf("%s: %s\n", qPrintable(host), qPrintable(d.Texto()));
        if (d.enMemoria != uno.enMemoria)
            return QStringLiteral("%1 keeps its data %2, the single server %3: start both on disk (scripts/cluster "
                                  "without --tmp)")
                .arg(host, d.enMemoria ? "in memory" : "on disk", uno.enMemoria ? "in memory" : "on disk");
    }
    std::printf("single server: %s\n", qPrintable(uno.Texto()));
    std::fflush(stdout);
    return std::nullopt;
}

void SaveTickets(benchmark::State& state, const QString& hosts)
{
    const BenchDatabase b = BenchDatabase::FromEnvironment();
    DbConnection db;
    try {
        db.Open(hosts, b.user, b.password, QString(), b.port);
        const qint64 turno = MakeShop(db);
        VentasStore::TicketAGuardar t;
        t.fechaAfecta = QDate::currentDate();
        t.idTurno = double(turno);
        t.usuario = QStringLiteral("cajero");
        for (int i = 1; i <= 10; ++i) {
            t.lineas.append({0, i, 10.0 + i, 1});
            t.total += 10.0 + i;
        }
        for (auto _ : state) {
            const VentasStore::TicketGuardado saved = VentasStore::GuardaTicket(db, t);
            VentasStore::RegistraPagoEfectivo(db, {saved.idTicket, turno, {}}, t.total);
        }
        state.counters["retries"] = db.TransactionRetries();
        state.SetLabel(db.CurrentServer().toStdString());
        db.Execute(QStringLiteral("DROP DATABASE `") + kDatabase + "`");
    } catch (const DbError& e) {
        state.SkipWithError(e.Detail().toStdString().c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const BenchDatabase single = BenchDatabase::FromEnvironment();
    const QString cluster = qEnvironmentVariable("TENDARO_BENCH_CLUSTER");
    if (cluster.isEmpty()) {
        std::fprintf(stderr, "TENDARO_BENCH_CLUSTER: the TENDARO_DB_HOST list that scripts/cluster printed\n");
        return 2;
    }
    try {
        if (const std::optional<QString> distinta = IgualaDurabilidad(single, cluster)) {
            std::fprintf(stderr, "%s\n", qPrintable(*distinta));
            return 2;
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Detail()));
        return 2;
    }
    benchmark::RegisterBenchmark("BM_SaveTicket_OneServer", SaveTickets, single.host)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SaveTicket_Cluster", SaveTickets, cluster)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
