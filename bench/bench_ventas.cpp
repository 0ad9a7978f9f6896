// Scan and name search on the sale screen, each beside its bare statement on the same connection.
#include "BenchDatabase.h"

#include "common/AppGlobals.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/ListView.h"
#include "sales/VentasStore.h"
#include "sales/frmVentas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// A message box would stop the run: every one is counted instead.
class CountingDialogs : public Dialogs {
public:
    // Each call adds one to shown and answers Ok at once, so code waiting for a choice carries on
    // as if Ok had been pressed.
    MsgAnswer Message(const QString&, MsgIcon, MsgButtons, const QString&) override
    {
        ++shown;
        return MsgAnswer::Ok;
    }
    // Returns no text, so any prompt for input comes back empty.
    std::optional<QString> InputText(const QString&, const QString&, const QString&, bool) override
    {
        return std::nullopt;
    }
    int shown = 0;
};

// Members are built in declaration order, so db, dialogs and clock exist before g is pointed at
// them and before the form is made from g.
struct Shop {
    DbConnection db;
    CountingDialogs dialogs;
    SystemClock clock;
    AppGlobals g;
    frmVentas* ventas = nullptr;

    Shop()
    {
        BenchDatabase::FromEnvironment().Open(db);
        g.Db = &db;
        g.dialogs = &dialogs;
        g.clock = &clock;
        g.CurrentUserName = QStringLiteral("cajero");
        ventas = new frmVentas(g);
        ventas->ShowForm();
        ventas->resize(1126, 695); // the size it has in the program's main window on a 1366x768 till
    }
};

// main sets this to its local Shop before any benchmark runs and clears it after they finish;
// every benchmark reaches the connection and the form through it.
Shop* shop = nullptr;

// Codes spread over the whole catalogue, the same sequence for both cases.
QString CodeAt(int i)
{
    // The id stays within 1 to 1000000, and the code is "75" followed by the id padded to 11
    // digits; for i = 0, (0 + 7) % 1000000 + 1 = 8 gives 7500000000008.
    const qint64 id = 1 + (qint64(i) * 104729 + 7) % 1000000;
    return QStringLiteral("75%1").arg(id, 11, 10, QLatin1Char('0'));
}

// What a cashier types, keystroke by keystroke.
const QStringList kTyping = {QStringLiteral("P"),      QStringLiteral("PA"),    QStringLiteral("PAP"),
                             QStringLiteral("PAPA"),   QStringLiteral("PAPAS"), QStringLiteral("C"),
                             QStringLiteral("CE"),     QStringLiteral("CER"),   QStringLiteral("CERV"),
                             QStringLiteral("CERVEZA")};

void ClearTicket()
{
    // Rows and total are cleared before ActualizaCuenta runs, so the form recomputes its account
    // from an empty ticket.
    shop->ventas->lsGridDetalle()->ClearRows();
    shop->g.AccountTotal = 0;
    shop->ventas->ActualizaCuenta();
}

void BM_Scan_BareStatement(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        // Only the store's statement, with no form, ticket or label; the price is read so the
        // result is used.
        DbResultSet rs = VentasStore::ChecaCodigoArticulo(shop->db, 1, CodeAt(i++));
        benchmark::DoNotOptimize(rs.Fields(QStringLiteral("Precio")).ToDouble());
    }
}

void BM_Scan_ChecaCodigoArticulo(benchmark::State& state)
{
    ClearTicket();
    QLabel* total = shop->ventas->findChild<QLabel*>(QStringLiteral("lblTotal"));
    int i = 0;
    for (auto _ : state) {
        shop->ventas->ChecaCodigoArticulo(CodeAt(i++));
        benchmark::DoNotOptimize(total->text());
        // Every 20 scans the ticket is emptied with the clock stopped, so it does not keep growing
        // across iterations and the emptying is not timed.
        if (i % 20 == 0) {
            state.PauseTiming();
            ClearTicket();
            state.ResumeTiming();
        }
    }
    // shown is never reset, so this counts every message box asked for since the Shop was built,
    // earlier benchmarks included.
    state.counters["messages"] = shop->dialogs.shown;
}

void BM_Search_BareStatement(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        // Cycles through the ten typed texts in the same order the form's benchmark uses.
        DbResultSet rs = VentasStore::Busquita(shop->db, 1, kTyping[i++ % kTyping.size()]);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

void BM_Search_Busquita(benchmark::State& state)
{
    QLineEdit* box = shop->ventas->findChild<QLineEdit*>(QStringLiteral("txtBuscaArticulo"));
    ListView* list = shop->ventas->findChild<ListView*>(QStringLiteral("lsGridArticulos"));
    int i = 0;
    for (auto _ : state) {
        // The box is filled before Busquita runs, standing in for the keystroke; the row count of
        // the article list is read afterwards.
        box->setText(kTyping[i++ % kTyping.size()]);
        shop->ventas->Busquita();
        benchmark::DoNotOptimize(list->RowCount());
    }
    state.counters["messages"] = shop->dialogs.shown;
}

BENCHMARK(BM_Scan_BareStatement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scan_ChecaCodigoArticulo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search_BareStatement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search_Busquita)->Unit(benchmark::kMicrosecond);

// Runs EXPLAIN on the scan and the search statement once, before timing, and prints one line per
// plan row: table, access type, key, estimated rows and extra notes.
void PrintPlans()
{
    const QStringList statements = {
        QStringLiteral("EXPLAIN SELECT articulo, preciopublico as Precio, id_articulo, existencia from articulos where "
                       "codigo like '7500000104736' order by articulo ASC"),
        QStringLiteral("EXPLAIN SELECT a.articulo, a.preciopublico as Precio, a.id_articulo, a.existencia, a.codigo, "
                       "a.seccion from (SELECT id_articulo FROM articulos WHERE articulo like '%PAPAS%' ORDER BY "
                       "articulo, id_articulo LIMIT 20) AS f JOIN articulos a ON a.id_articulo = f.id_articulo "
                       "order by a.articulo, a.id_articulo")};
    for (const QString& sql : statements) {
        DbResultSet rs = shop->db.Execute(sql);
        for (; !rs.Eof(); rs.MoveNext())
            std::printf("plan: table=%s type=%s key=%s rows=%s extra=%s\n",
                        qPrintable(rs.Fields(QStringLiteral("table")).ToString()),
                        qPrintable(rs.Fields(QStringLiteral("type")).ToString()),
                        qPrintable(rs.Fields(QStringLiteral("key")).ToString()),
                        qPrintable(rs.Fields(QStringLiteral("rows")).ToString()),
                        qPrintable(rs.Fields(QStringLiteral("Extra")).ToString()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Unless a platform is already chosen, Qt draws offscreen, so the windows need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The Shop is made after QApplication, since the form's widgets need the application to exist.
    Shop s;
    shop = &s;
    PrintPlans();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shop = nullptr;
    return 0;
}
