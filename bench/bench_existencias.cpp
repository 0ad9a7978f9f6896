// The stock listing's "Todos" on the generated shop of 1 000 000 articles: through the screen (the
// question answered, the rows read a page at a time into the compact list), beside the single
// statement the listing stands for, and beside the same rows put in the kit's list view by
// LoadListView. "rss_mb" is the process's peak resident memory after the run, "rows_mb" what the
// listing's rows take.
#include "BenchDatabase.h"

#include "base/SharedState.h"
#include "db/DbConnection.h"
#include "inventory/frmExistencia.h"
#include "kit/ListView.h"
#include "kit/LlenaLista.h"
#include "support/TestPorts.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

DbConnection* db = nullptr;

double PeakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

const QString kSentenciaUnica = QStringLiteral(
    "select articulos.id_articulo, articulos.articulo AS Articulo, articulos.existencia AS Existencias from articulos "
    "Left Join seccionarticulos On articulos.seccion = seccionarticulos.id_seccionarticulos order by "
    "articulos.articulo");

void BM_Todos_Pantalla(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    FakeClock clock;
    AppGlobals g;
    g.Db = db;
    g.dialogs = &dialogs;
    g.clock = &clock;
    auto* f = new frmExistencia(g, TextosExistencia::Tienda());
    f->ShowForm();
    auto* todos = f->findChild<QPushButton*>(QStringLiteral("Command2"));
    for (auto _ : state) {
        todos->click();
        benchmark::DoNotOptimize(f->lsGridArticulos()->model()->rowCount());
    }
    state.counters["rows"] = double(f->Renglones().Cuantos());
    state.counters["rows_mb"] = f->Renglones().Bytes() / 1048576.0;
    state.counters["rss_mb"] = PeakRssMb();
    f->CloseForm();
}

void BM_Todos_SentenciaUnica(benchmark::State& state)
{
    for (auto _ : state) {
        DbResultSet rs = db->Execute(kSentenciaUnica);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
    state.counters["rss_mb"] = PeakRssMb();
}

void BM_Todos_LoadListView(benchmark::State& state)
{
    ListView list;
    list.resize(800, 600);
    list.show();
    for (auto _ : state) {
        DbResultSet rs = db->Execute(kSentenciaUnica);
        LoadListView(list, rs);
        benchmark::DoNotOptimize(list.RowCount());
    }
    state.counters["rows"] = list.RowCount();
    state.counters["rss_mb"] = PeakRssMb();
}

// Each in its own process run (--benchmark_filter) to see its own peak memory; in one run the
// peak is the largest so far.
BENCHMARK(BM_Todos_Pantalla)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Todos_SentenciaUnica)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Todos_LoadListView)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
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
