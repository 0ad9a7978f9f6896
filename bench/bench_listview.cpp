// Filling a list view from a query result: 100 000 articles of the generated shop, the way the
// catalogue screens load them, and fitting the columns to their contents afterwards.
#include "BenchDatabase.h"

#include "db/DbConnection.h"
#include "kit/ListView.h"
#include "kit/LlenaLista.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Set in main before any benchmark runs, and dereferenced by every benchmark.
DbConnection* db = nullptr;

// With ORDER BY and LIMIT on the same table, every run reads the same 100 000 rows, so the query
// and load benchmarks work on identical data.
const QString kSelect =
    QStringLiteral("SELECT id_articulo, codigo, articulo, preciopublico AS Precio, existencia FROM articulos "
                   "ORDER BY id_articulo LIMIT 100000");

void BM_Query_100000(benchmark::State& state)
{
    for (auto _ : state) {
        DbResultSet rs = db->Execute(kSelect);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

void BM_LoadListView_100000(benchmark::State& state)
{
    ListView list;
    list.resize(800, 600);
    list.show();
    for (auto _ : state) {
        // The query is paused out so only LoadListView's filling of the list is timed;
        // BM_Query_100000 times the query alone.
        state.PauseTiming();
        DbResultSet rs = db->Execute(kSelect);
        state.ResumeTiming();
        LoadListView(list, rs);
        benchmark::DoNotOptimize(list.RowCount());
    }
    state.counters["rows"] = list.RowCount();
}

void BM_AjustarAnchoColumna_100000(benchmark::State& state)
{
    ListView list;
    list.resize(800, 600);
    list.show();
    // Loaded once, outside the loop: each iteration refits the columns of the same filled list.
    DbResultSet rs = db->Execute(kSelect);
    LoadListView(list, rs);
    for (auto _ : state)
        Ajustar_Ancho_Columna(list, -2);
}

BENCHMARK(BM_Query_100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadListView_100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AjustarAnchoColumna_100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Unless the caller chose a platform, Qt runs offscreen so the list views need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DbConnection connection;
    BenchDatabase::FromEnvironment().Open(connection);
    db = &connection;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
