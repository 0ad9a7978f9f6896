// One table of every hot path on the generated large shop: each beside its bare statement, with
// their ratio and the process's peak memory while the row ran. Rows live in bench/rows_*.cpp.
#include "BenchTable.h"

#include "base/Regional.h"
#include "db/DbError.h"
#include "kit/AppStyle.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// The peak resident memory starts again from the current one (Linux 4.0 and later).
void ResetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double PeakMemoryMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

struct Times {
    std::vector<double> ms;
    double Median() const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
    }
    double Worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// One repetition timed, and the peak memory it reached, counted from what the process holds
// before it. With `trim`, the heap the other side freed is given back first so that neither
// side's peak is the other's (the pages then come back at a cost: only for rows about memory).
double Timed(const std::function<void(BenchShop&, int)>& f, BenchShop& shop, int i, bool trim, double& peakMb)
{
    if (trim)
        malloc_trim(0);
    ResetPeakMemory();
    const auto t0 = Clock::now();
    f(shop, i);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    peakMb = std::max(peakMb, PeakMemoryMb());
    return ms;
}

struct Result {
    const BenchRow* row;
    Times program, bare;
    double programPeakMb = 0, barePeakMb = 0;
    int messages = 0;
};

QString Ms(double ms)
{
    return QString::number(ms, 'f', ms < 10 ? 3 : 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AplicaEstiloAplicacion();         // the screens as the program styles them (its main window does this)
    Regional::AplicaLocaleRegional(); // dates as the program writes and reads them (its start does this)
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    std::vector<BenchRow> rows = BenchRows();
    std::stable_sort(rows.begin(), rows.end(), [](const BenchRow& a, const BenchRow& b) { return a.order < b.order; });

    std::vector<Result> results;
    try {
        BenchShop shop;
        // A shop's server has its tables in memory; one that just started reads them from disk.
        std::fprintf(stderr, "Reading the shop into the server's memory ...\n");
        // Minutes for the side table on a busy machine: no read timeout for these.
        DbConnection lectura;
        lectura.SetReadTimeout(0);
        shop.where.Open(lectura);
        for (const char* sql :
             {"SELECT COUNT(*) FROM articulos",
              "SELECT COUNT(*) FROM articulos FORCE INDEX "
              "(ix_articulos_articulo)",
              "SELECT COUNT(*) FROM articulos FORCE INDEX "
              "(ix_articulos_codigo)",
              "SELECT COUNT(*) FROM articulos_ngramas", "SELECT COUNT(*) FROM articulos_sin_indice",
              "SELECT COUNT(*) FROM ticket", "SELECT COUNT(*) FROM ticket_detalle", "SELECT COUNT(*) FROM venta"})
            lectura.Execute(QString::fromLatin1(sql));
        for (const BenchRow& row : rows) {
            if (!only.isEmpty() && !row.path.contains(only, Qt::CaseInsensitive) && !row.scan)
                continue;
            std::fprintf(stderr, "%s ...\n", qPrintable(row.path));
            Result r{&row, {}, {}, 0, 0, 0};
            if (row.prepare)
                row.prepare(shop);
            // One untimed round of each side first: caches and lazy set-up are not the row's cost.
            auto programa = [&](int i) {
                if (row.setUp)
                    row.setUp(shop, i);
                if (i == 0) {
                    row.program(shop, 0);
                    shop.dialogs.Clear(); // a message of the untimed round is not the row's
                } else
                    r.program.ms.push_back(Timed(row.program, shop, i, row.memory, r.programPeakMb));
            };
            auto desnudo = [&](int i) {
                if (i == 0) {
                    row.bare(shop, 0);
                    shop.dialogs.Clear();
                } else
                    r.bare.ms.push_back(Timed(row.bare, shop, i, row.memory, r.barePeakMb));
            };
            if (row.keystroke) {
                // Keystrokes are compared with the scan, each of whose repetitions follows a read of
                // a fraction of a millisecond. A keystroke's bare side reads the whole name index
                // (0.1 to 0.4 s) and leaves the processor's caches cold for whatever runs next: a
                // keystroke timed right after it took about 1.5 to 1.7 times as long as one typed
                // after the keystroke before. The bare statements run in a block of their own, the
                // keystrokes one after another, as typed.
                for (int i = 0; i <= row.repetitions; ++i)
                    desnudo(i);
                for (int i = 0; i <= row.repetitions; ++i)
                    programa(i);
            } else {
                programa(0);
                desnudo(0);
                for (int i = 1; i <= row.repetitions; ++i) {
                    desnudo(i);
                    programa(i);
                }
            }
            r.messages = int(shop.dialogs.messages.size());
            if (r.messages)
                std::fprintf(stderr, "  messages: %s\n", qPrintable(shop.dialogs.Texts().join(QStringLiteral(" | "))));
            if (row.finish)
                row.finish(shop);
            results.push_back(r);
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%d: %s\n", e.Number(), qPrintable(e.Description()));
        return 1;
    }

    std::optional<double> scan;
    for (const Result& r : results) {
        if (r.row->scan)
            scan = r.program.Median();
    }
    std::printf("| Hot path | Bare side | n | Program median ms | Bare median ms | Program / bare | Program worst ms | "
                "Median / scan | Worst / scan | Program peak RSS MB | Bare peak RSS MB |\n");
    std::printf("|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const Result& r : results) {
        const double pm = r.program.Median(), bm = r.bare.Median();
        QString vsScan = QStringLiteral("|  |  ");
        if (r.row->keystroke && scan && *scan > 0)
            vsScan = QStringLiteral("| %1 | %2 ")
                         .arg(QString::number(pm / *scan, 'f', 1), QString::number(r.program.Worst() / *scan, 'f', 1));
        std::printf("| %s%s | %s | %d | %s | %s | %s | %s %s| %.0f | %.0f |\n", qPrintable(r.row->path),
                    r.messages ? qPrintable(QStringLiteral(" (%1 messages!)").arg(r.messages)) : "",
                    qPrintable(r.row->bareIs), r.row->repetitions, qPrintable(Ms(pm)), qPrintable(Ms(bm)),
                    qPrintable(bm > 0 ? QString::number(pm / bm, 'f', 2) : QStringLiteral("-")),
                    qPrintable(Ms(r.program.Worst())), qPrintable(vsScan), r.programPeakMb, r.barePeakMb);
    }
    if (scan)
        std::printf("\nKeystrokes are compared with the scan by code through the sale screen (%s ms median).\n",
                    qPrintable(Ms(*scan)));
    std::fflush(stdout); // whatever the rows leave behind at the process's end, the table is out
    return 0;
}
