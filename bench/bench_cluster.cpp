// One ticket saved with its payment on a three-node Galera cluster, beside the same save on one
// server. Each side gets a small shop of its own (database tendaro_bench_save).
#include "BenchDatabase.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "sales/VentasStore.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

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
    benchmark::RegisterBenchmark("BM_SaveTicket_OneServer", SaveTickets, single.host)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SaveTicket_Cluster", SaveTickets, cluster)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
