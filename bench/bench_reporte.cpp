// The income report of a month of a busy shop (January 2026 of the benchmark shop: 30 000 tickets,
// 90 000 account lines) beside its bare statement on the same connection, and its export through
// the screen with the progress bar moving.
#include "BenchDatabase.h"

#include "admin/ReportesStore.h"
#include "admin/frmReporteIngresos.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Launcher.h"
#include "base/SharedState.h"
#include "export/XlsxSpreadsheetExporter.h"
#include "kit/ListView.h"

#include "kit/CajaFecha.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QDate kPrimero(2026, 1, 1);
const QDate kUltimo(2026, 1, 31);

// A message box would stop the run: every one is counted instead.
class CountingDialogs : public Dialogs {
public:
    MsgAnswer Message(const QString& text, MsgIcon, MsgButtons, const QString&) override
    {
        if (!text.contains(QStringLiteral("Datos exportados")))
            ++failures;
        return MsgAnswer::Ok;
    }
    std::optional<QString> InputText(const QString&, const QString&, const QString&, bool, int) override
    {
        return std::nullopt;
    }
    int failures = 0;
};

// Opens nothing: only the writing is measured.
struct NoLauncher : Launcher {
    bool StartDetached(const QString&, const QStringList&) override { return true; }
    void Start(const QString&, const QStringList&, std::function<void(const QString&)>,
               std::function<void(int)> onFinished) override
    {
        onFinished(0);
    }
};

struct Shop {
    DbConnection db;
    CountingDialogs dialogs;
    SystemClock clock;
    NoLauncher launcher;
    QTemporaryDir folder;
    XlsxSpreadsheetExporter exporter{folder.path(), clock, launcher};
    AppGlobals g;

    Shop()
    {
        BenchDatabase::FromEnvironment().Open(db);
        g.Db = &db;
        g.dialogs = &dialogs;
        g.clock = &clock;
        g.launcher = &launcher;
        g.spreadsheet = &exporter;
        g.BusinessName = QStringLiteral("Zupaco!");
        g.BranchName = QStringLiteral("Sucursal Centro");
    }

    // A report screen as the menu opens it, on the benchmark month.
    frmReporteIngresos* Report()
    {
        auto* form = new frmReporteIngresos(g);
        form->ShowForm();
        form->resize(1000, 640);
        form->findChild<CajaFecha*>(QStringLiteral("dtFechaInicial"))->setDate(kPrimero);
        form->findChild<CajaFecha*>(QStringLiteral("dtFechaFinal"))->setDate(kUltimo);
        return form;
    }
};

Shop* shop = nullptr;

void Close(frmReporteIngresos* form)
{
    form->CloseForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_Ingresos_BareStatement(benchmark::State& state)
{
    for (auto _ : state) {
        DbResultSet rs = ReportesStore::TraeIngresos(shop->db, kPrimero, kUltimo);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

// "Crear lista" on a fresh screen until the block and its totals line are in the list.
void BM_Ingresos_TraeIngresos(benchmark::State& state)
{
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frmReporteIngresos* form = shop->Report();
        auto* crear = form->findChild<QPushButton*>(QStringLiteral("cmdCreaLista"));
        state.ResumeTiming();
        crear->click();
        lines = form->lsGrid()->RowCount();
        state.PauseTiming();
        Close(form);
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
}

// "Exportar a Excel" of the month's list, the progress bar moving, until the file is written.
void BM_Ingresos_Exportar(benchmark::State& state)
{
    frmReporteIngresos* form = shop->Report();
    form->TraeIngresos();
    auto* barra = form->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    int moves = 0;
    QObject::connect(barra, &QProgressBar::valueChanged, [&moves](int) { ++moves; });
    auto* exportar = form->findChild<QPushButton*>(QStringLiteral("cmdToExcel"));
    for (auto _ : state)
        exportar->click();
    state.counters["lines"] = form->lsGrid()->RowCount();
    state.counters["bar_moves"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
    state.counters["failures"] = shop->dialogs.failures;
    Close(form);
    for (const QString& f : QDir(shop->folder.path()).entryList(QDir::Files))
        QFile::remove(shop->folder.path() + '/' + f);
}

// Most of the time is the server's: timed by the clock on the wall, not this process's CPU.
BENCHMARK(BM_Ingresos_BareStatement)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ingresos_TraeIngresos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ingresos_Exportar)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plan of the report's statement for the month and for one day: a month that is a large part
// of the table may be read whole; a day, or a month of years of sales, goes through the index.
void PrintPlan(const QDate& primero, const QDate& ultimo)
{
    DbResultSet rs = shop->db.Execute(
        QStringLiteral("EXPLAIN select ticket_detalle.fecha as FECHA, ticket_detalle.id_ticket as TICKET, "
                       "ticket_detalle.cuenta as CUENTA, ticket_detalle.cargo as CARGO, ticket_detalle.abono as ABONO, "
                       "ticket.id_usuario as USUARIO, ticket.id_turno as TURNO from ticket_detalle left join ticket "
                       "on ticket.id_ticket = ticket_detalle.id_ticket where (ticket_detalle.fecha >= ? and "
                       "ticket_detalle.fecha < ?) or (ticket_detalle.fecha >= ? and ticket_detalle.fecha < ?) order "
                       "by TICKET, FECHA ASC, ticket_detalle.id_detalle"),
        {primero, ultimo.addDays(1), ultimo, ultimo.addDays(1)});
    for (; !rs.Eof(); rs.MoveNext())
        std::printf("plan %s..%s: table=%s type=%s key=%s rows=%s extra=%s\n",
                    qPrintable(primero.toString(Qt::ISODate)), qPrintable(ultimo.toString(Qt::ISODate)),
                    qPrintable(rs.Fields(QStringLiteral("table")).ToString()),
                    qPrintable(rs.Fields(QStringLiteral("type")).ToString()),
                    qPrintable(rs.Fields(QStringLiteral("key")).ToString()),
                    qPrintable(rs.Fields(QStringLiteral("rows")).ToString()),
                    qPrintable(rs.Fields(QStringLiteral("Extra")).ToString()));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Shop s;
    shop = &s;
    PrintPlan(kPrimero, kUltimo);
    PrintPlan(QDate(2026, 1, 15), QDate(2026, 1, 15));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shop = nullptr;
    return 0;
}
