// The spreadsheet export of a month of a busy shop (30 000 report lines of eight columns), through
// the export port, against libxlsxwriter alone writing the same cells with the same options.
// Needs no database: the lines are made up in memory before timing.
#include "base/Clock.h"
#include "base/Launcher.h"
#include "export/XlsxSpreadsheetExporter.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

// Rows written per export; below the title and header rows, the data fills sheet rows 5 to 30004.
constexpr int kLines = 30000;

// Every call returns the same moment, so the exporter's work does not vary with the time of the
// run.
struct FixedClock : Clock {
    QDateTime Now() const override { return QDateTime(QDate(2026, 12, 13), QTime(10, 15, 2)); }
};

// Opens nothing: only the writing is measured.
struct NoLauncher : Launcher {
    bool StartDetached(const QString&, const QStringList&) override { return true; }
    void Start(const QString&, const QStringList&, std::function<void(const QString&)>,
               std::function<void(int)> onFinished) override
    {
        // Calls back at once with 0, as though the started program had already finished.
        onFinished(0);
    }
};

struct Line {
    QDateTime fecha;
    double ticket, turno, articulos, efectivo, tarjeta;
    QString usuario;
};

// Worked line: i = 3 gives amount 10 + 111/100 = 11.11, ticket 100003, turno 1, efectivo 0 and
// tarjeta 11.11 (i divisible by 3 goes to the card), and usuario "cajero" (odd i); lines are 86
// seconds apart, so 30000 of them span just under 30 days.
std::vector<Line> MakeLines()
{
    std::vector<Line> lines;
    const QDateTime start(QDate(2026, 11, 1), QTime(7, 0));
    for (int i = 0; i < kLines; ++i) {
        // The remainder keeps every amount between 10 and 1009.99.
        double amount = 10 + (i * 37 % 100000) / 100.0;
        lines.push_back({start.addSecs(i * 86), double(100000 + i), double(1 + i / 1000), amount, i % 3 ? amount : 0,
                         i % 3 ? 0 : amount, i % 2 ? "cajero" : "gerente"});
    }
    return lines;
}

const QStringList kHeaders = {"FECHA",     "TICKET",      "USUARIO",  "TURNO",
                              "ARTICULOS", "TOTINGRESOS", "EFECTIVO", "TARJETAS"};

void BM_Export_LibxlsxwriterAlone(benchmark::State& state)
{
    // The same cells as plain C data, ready for the library.
    struct CLine {
        lxw_datetime fecha;
        double ticket, turno, articulos, efectivo, tarjeta;
        std::string usuario;
    };
    std::vector<CLine> lines;
    // Converted once before the timed loop, so both benchmarks time only the writing of cells that
    // are already built.
    for (const Line& l : MakeLines()) {
        QDate d = l.fecha.date();
        QTime t = l.fecha.time();
        lines.push_back({{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())},
                         l.ticket,
                         l.turno,
                         l.articulos,
                         l.efectivo,
                         l.tarjeta,
                         l.usuario.toStdString()});
    }
    // Each iteration overwrites the same file, and the temporary directory is removed when the
    // function returns.
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/alone.xlsx").toStdString();
    for (auto _ : state) {
        lxw_workbook_options options = {};
        // In libxlsxwriter's constant memory mode a row is flushed once the next row is begun, so
        // cells must be written row by row, in order, as the loop below does.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Hoja1");
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        lxw_format* dateTime = workbook_add_format(book);
        format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
        lxw_format* whole = workbook_add_format(book);
        format_set_num_format(whole, "0");
        lxw_format* money = workbook_add_format(book);
        format_set_num_format(money, "#,##0.00");
        for (lxw_col_t c = 0; c < 8; ++c)
            worksheet_set_column(sheet, c, c, 14, nullptr);
        // Three title rows are merged over columns 0 to 5, row 3 is left empty, headers go on row
        // 4 and data starts on row 5.
        worksheet_merge_range(sheet, 0, 0, 0, 5, "Tendaro - Sistema de Punto de Venta", nullptr);
        worksheet_merge_range(sheet, 1, 0, 1, 5, "REPORTE DE Zupaco! - Centro", nullptr);
        worksheet_merge_range(sheet, 2, 0, 2, 5, "DEL 01-noviembre-2026 AL 30-noviembre-2026", nullptr);
        for (int c = 0; c < 8; ++c)
            worksheet_write_string(sheet, 4, lxw_col_t(c), kHeaders[c].toUtf8().constData(), bold);
        lxw_row_t r = 5;
        for (CLine& l : lines) {
            worksheet_write_datetime(sheet, r, 0, &l.fecha, dateTime);
            worksheet_write_number(sheet, r, 1, l.ticket, whole);
            worksheet_write_string(sheet, r, 2, l.usuario.c_str(), nullptr);
            worksheet_write_number(sheet, r, 3, l.turno, whole);
            worksheet_write_number(sheet, r, 4, l.articulos, money);
            // articulos goes into both ARTICULOS and TOTINGRESOS, as in the exporter's rows, so
            // both sides write the same cells.
            worksheet_write_number(sheet, r, 5, l.articulos, money);
            worksheet_write_number(sheet, r, 6, l.efectivo, money);
            worksheet_write_number(sheet, r, 7, l.tarjeta, money);
            ++r;
        }
        // Closing writes the workbook out; a failure marks the benchmark with an error.
        if (workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("workbook_close failed");
    }
    state.counters["lines"] = kLines;
}

void BM_Export_SpreadsheetExporter(benchmark::State& state)
{
    Spreadsheet sheet;
    sheet.what = QStringLiteral("Reporte de ingresos");
    // The exporter gets the same three titles and headers as the direct writer; the first title
    // comes from ProgramTitle.
    sheet.titles[0] = Spreadsheet::ProgramTitle();
    sheet.titles[1] = QStringLiteral("REPORTE DE Zupaco! - Centro");
    sheet.titles[2] = QStringLiteral("DEL 01-noviembre-2026 AL 30-noviembre-2026");
    sheet.headers = kHeaders;
    using C = SpreadsheetCell;
    // Rows are built before timing, one SpreadsheetCell per column, in header order.
    for (const Line& l : MakeLines())
        sheet.rows.push_back({C::DateTime(l.fecha), C::Number(l.ticket), C::Text(l.usuario), C::Number(l.turno),
                              C::Money(l.articulos), C::Money(l.articulos), C::Money(l.efectivo), C::Money(l.tarjeta)});
    QTemporaryDir dir;
    FixedClock clock;
    NoLauncher launcher;
    XlsxSpreadsheetExporter exporter(dir.path(), clock, launcher);
    qsizetype progressCalls = 0;
    for (auto _ : state) {
        // The progress callback only counts its calls and ignores its two arguments.
        ExportResult r = exporter.Export(sheet, [&](qsizetype, qsizetype) { ++progressCalls; });
        if (!r.ok) {
            // A failed export records the exporter's message and leaves the loop.
            state.SkipWithError(r.error.toUtf8().constData());
            break;
        }
        state.PauseTiming();
        // The written file is removed with the clock stopped, so each export starts without the
        // last one's file and the removal is not timed.
        QFile::remove(r.path);
        state.ResumeTiming();
    }
    state.counters["lines"] = kLines;
    // kAvgIterations divides the total by the iteration count, giving progress calls per export.
    state.counters["progress_calls"] = benchmark::Counter(double(progressCalls), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_Export_LibxlsxwriterAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export_SpreadsheetExporter)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
