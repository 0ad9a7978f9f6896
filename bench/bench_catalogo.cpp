// The article catalogue on the million-article shop: opening it and one keystroke of its search,
// each beside the bare statement that reads the same first page; and the memory the list holds
// as it is scrolled page after page.
#include "BenchDatabase.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "catalog/ArticulosStore.h"
#include "catalog/frmArticulos.h"
#include "kit/ListView.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// A message box would stop the run: every one is counted instead.
class CountingDialogs : public Dialogs {
public:
    MsgAnswer Message(const QString&, MsgIcon, MsgButtons, const QString&) override
    {
        ++shown;
        return MsgAnswer::Ok;
    }
    std::optional<QString> InputText(const QString&, const QString&, const QString&, bool, int) override
    {
        return std::nullopt;
    }
    int shown = 0;
};

struct Shop {
    DbConnection db;
    CountingDialogs dialogs;
    SystemClock clock;
    AppGlobals g;

    Shop()
    {
        BenchDatabase::FromEnvironment().Open(db);
        g.Db = &db;
        g.dialogs = &dialogs;
        g.clock = &clock;
    }
};

Shop* shop = nullptr;

// What a manager types, keystroke by keystroke.
const QStringList kTyping = {QStringLiteral("P"),      QStringLiteral("PA"),    QStringLiteral("PAP"),
                             QStringLiteral("PAPA"),   QStringLiteral("PAPAS"), QStringLiteral("C"),
                             QStringLiteral("CE"),     QStringLiteral("CER"),   QStringLiteral("CERV"),
                             QStringLiteral("CERVEZA")};

// The resident memory of the process, in KiB.
double ResidentKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4 : 0;
}

// The first page read and walked, nothing shown: the plain statement the catalogue's search
// stands for.
int ReadPage(const QString& text)
{
    DbResultSet rs = shop->db.Execute(
        QStringLiteral("SELECT a.id_articulo, a.articulo AS Articulo, a.preciopublico AS Precio, a.preciovespertino AS "
                       "Vespertino, a.precionocturno AS Nocturno, s.seccionarticulos AS Seccion FROM articulos a LEFT "
                       "JOIN seccionarticulos s ON a.seccion = s.id_seccionarticulos WHERE a.articulo LIKE ? ORDER BY "
                       "a.articulo, a.id_articulo LIMIT ?"),
        {QLatin1Char('%') + text.trimmed() + QLatin1Char('%'), frmArticulos::kPagina});
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext())
        n += rs.Fields(1).ToString().size() > 0;
    return n;
}

void BM_Catalogo_BarePrimeraPagina(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPage(QString()));
}

// From the click on "Articulos" until the list holds its first rows.
void BM_Catalogo_Abrir(benchmark::State& state)
{
    for (auto _ : state) {
        auto* f = new frmArticulos(shop->g);
        f->ShowForm();
        benchmark::DoNotOptimize(f->Lista()->RowCount());
        state.PauseTiming();
        f->CloseForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["messages"] = shop->dialogs.shown;
}

// What opening does once the form's widgets exist: the whole catalogue's first page into the list.
void BM_Catalogo_BuscaArticulos(benchmark::State& state)
{
    auto* f = new frmArticulos(shop->g);
    f->ShowForm();
    for (auto _ : state) {
        f->BuscaArticulos();
        benchmark::DoNotOptimize(f->Lista()->RowCount());
    }
    state.counters["messages"] = shop->dialogs.shown;
    f->CloseForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_Catalogo_BareTecla(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPage(kTyping[i++ % kTyping.size()]));
}

// One keystroke in the search box until the list shows its rows.
void BM_Catalogo_Tecla(benchmark::State& state)
{
    auto* f = new frmArticulos(shop->g);
    f->ShowForm();
    auto* box = f->findChild<QLineEdit*>(QStringLiteral("txtBusca"));
    int i = 0;
    for (auto _ : state) {
        box->setText(kTyping[i++ % kTyping.size()]);
        f->Busquita();
        benchmark::DoNotOptimize(f->Lista()->RowCount());
    }
    state.counters["messages"] = shop->dialogs.shown;
    f->CloseForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Scrolls to the end of the list `range(0)` times, one page each: the rows held and the memory
// grow with the pages seen, not with the catalogue.
void BM_Catalogo_Desplazar(benchmark::State& state)
{
    const int pages = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* f = new frmArticulos(shop->g);
        f->resize(1100, 620);
        f->ShowForm();
        QScrollBar* bar = f->Lista()->verticalScrollBar();
        QCoreApplication::processEvents();
        const double before = ResidentKiB();
        state.ResumeTiming();
        for (int p = 0; p < pages; ++p) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        state.PauseTiming();
        state.counters["rows"] = f->Lista()->RowCount();
        state.counters["grown_KiB"] = ResidentKiB() - before;
        f->CloseForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["messages"] = shop->dialogs.shown;
}

// Timed by the wall clock: most of the work is the server's.
BENCHMARK(BM_Catalogo_BarePrimeraPagina)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogo_Abrir)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogo_BuscaArticulos)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogo_BareTecla)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogo_Tecla)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogo_Desplazar)->Arg(10)->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void PrintPlans()
{
    for (const QString& text : {QString(), QStringLiteral("CERVEZA")}) {
        const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
        DbResultSet rs = shop->db.Execute(
            QStringLiteral("EXPLAIN SELECT id_articulo FROM articulos WHERE articulo LIKE ? ORDER BY articulo, "
                           "id_articulo LIMIT 50"),
            {pattern});
        for (; !rs.Eof(); rs.MoveNext())
            std::printf("plan '%s': table=%s type=%s key=%s rows=%s extra=%s\n", qPrintable(text),
                        qPrintable(rs.Fields(QStringLiteral("table")).ToString()),
                        qPrintable(rs.Fields(QStringLiteral("type")).ToString()),
                        qPrintable(rs.Fields(QStringLiteral("key")).ToString()),
                        qPrintable(rs.Fields(QStringLiteral("rows")).ToString()),
                        qPrintable(rs.Fields(QStringLiteral("Extra")).ToString()));
    }
    DbResultSet n = shop->db.Execute(QStringLiteral("SELECT COUNT(*) FROM articulos"));
    std::printf("articles: %s\n", qPrintable(n.Fields(0).ToString()));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Shop s;
    shop = &s;
    PrintPlans();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shop = nullptr;
    return 0;
}
