/*
 * Tests the spreadsheet export: XlsxSpreadsheetExporter writes a Spreadsheet into an .xlsx file in
 * a folder, reports progress through a callback and hands the finished file to a launcher. Each
 * test builds an exporter over a temporary folder, the shared fake clock and a recording launcher,
 * exports, then reads the workbook back as JSON through ReadXlsxBack and XlsxCell to check layout,
 * cell types, formats and column widths. Other tests check that failures and a killed process
 * leave no file, that names never collide, where the export folder comes from, and the retry
 * through ExportaConReintento. main also serves as the child process for the kill test.
 */
#include "base/Settings.h"
#include "base/SharedState.h"
#include "export/ExportaConReintento.h"
#include "export/XlsxSpreadsheetExporter.h"
#include "support/TestPorts.h"
#include "support/XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QStringList FilesIn(const QString& folder)
{
    // Hidden and system entries are listed too, so a leftover temporary or dot file also counts.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Records every progress call as a (written, total) pair so a test can check the sequence
// afterwards.
struct Progress {
    QVector<QPair<qsizetype, qsizetype>> calls;
    ExportProgress Fn()
    {
        // The lambda captures this, so the Progress must outlive the export that calls it.
        return [this](qsizetype written, qsizetype total) { calls.append({written, total}); };
    }
    // Starts at 0, never goes back, and (when finished) ends with every row written.
    bool Moved(qsizetype total, bool finished) const
    {
        if (calls.isEmpty() || calls.first() != qMakePair(qsizetype(0), total))
            return false;
        for (qsizetype i = 1; i < calls.size(); ++i)
            if (calls[i].first < calls[i - 1].first || calls[i].second != total)
                return false;
        // With total 3, the calls (0,3),(2,3),(3,3) pass only when finished is true, and
        // (0,3),(2,3) pass only when it is false.
        return finished == (calls.last().first == total);
    }
};

// Three titles, eight headers and three rows: large and negative money, a UTF-8 name with
// guillemets, an empty text, an invalid date, a formula-like text and a short row. Several tests
// reuse this sheet.
Spreadsheet ReceiptSheet()
{
    Spreadsheet s;
    s.what = QStringLiteral("Entrada de mercancia");
    s.titles[0] = Spreadsheet::ProgramTitle();
    s.titles[1] = QStringLiteral("ENTRADA DE MERCANCIA AL ALMACEN GENERAL Zupaco! - Centro");
    s.titles[2] = QStringLiteral("DEL 13/12/2026");
    s.headers = {"id_articulo", "Articulo", "Precio", "Cantidad", "Importe", "id_orden", "Existencia", "Fecha"};
    using C = SpreadsheetCell;
    QDateTime when(QDate(2026, 12, 13), QTime(23, 59, 59));
    // The id is a whole number beyond 32 bits; the read-back expects it as a number with format 0.
    s.rows.push_back({C::Number(7501055300075), C::Text("COCA COLA 600ML"), C::Money(1234.5), C::Number(2.5, "0.000"),
                      C::Money(3086.25), C::Number(1), C::Number(12, "0.000"), C::DateTime(when)});
    s.rows.push_back({C::Number(42), C::Text("CAFÉ ÑANDÚ MOLIDO «ESPECIAL» DE ALTURA 1KG"), C::Money(-3),
                      C::Number(1, "0.000"), C::Money(-3), C::Number(2), C::Text(""), C::DateTime({})});
    // A text that looks like a formula stays text; a short row leaves the rest empty.
    s.rows.push_back({C::Number(43), C::Text("=1+1")});
    return s;
}

} // namespace

class TestXlsxExport : public QObject {
    Q_OBJECT

    FakeClock clock;

private slots:
    void displayTextFollowsTheFormat_data();
    void displayTextFollowsTheFormat();
    void writesTheSheetAsTheListShowsIt();
    void longListsHaveNoLimit();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
    void neverOverwritesAnExport();
    void killedWhileWritingLeavesNothing();
    void exportFolderSetting_data();
    void exportFolderSetting();
    void anotherFolderAfterAFailure_data();
    void anotherFolderAfterAFailure();
};

void TestXlsxExport::displayTextFollowsTheFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("money") << 1234.5 << "#,##0.00"
                           << "1,234.50";
    QTest::newRow("money millions, negative") << -1234567.891 << "#,##0.00"
                                              << "-1,234,567.89";
    // A value that rounds to zero shows without a minus sign.
    QTest::newRow("tiny negative rounds to zero") << -0.001 << "#,##0.00"
                                                  << "0.00";
    // The minus sign goes before the currency prefix, not after it.
    QTest::newRow("currency prefix") << -3.0 << "$ #,##0.00"
                                     << "-$ 3.00";
    QTest::newRow("quantity") << 2.5 << "0.000"
                              << "2.500";
    QTest::newRow("id") << 7501055300075.0 << "0"
                        << "7501055300075";
    QTest::newRow("grouped whole") << 1000000.0 << "#,##0"
                                   << "1,000,000";
    QTest::newRow("optional decimals") << 2.5 << "0.##"
                                       << "2.5";
    QTest::newRow("quoted suffix") << 16.0 << "0\" pzas\""
                                   << "16 pzas";
}

void TestXlsxExport::displayTextFollowsTheFormat()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(SpreadsheetCell::Number(value, format).DisplayText(), shown);
}

void TestXlsxExport::writesTheSheetAsTheListShowsIt()
{
    QTemporaryDir dir;
    RecordingLauncher launcher;
    XlsxSpreadsheetExporter exporter(dir.path() + "/Documentos", clock, launcher); // made when missing
    Spreadsheet s = ReceiptSheet();
    Progress progress;

    ExportResult r = exporter.Export(s, progress.Fn());
    QVERIFY2(r.ok, qPrintable(r.error));
    // The file name is the sheet's what, then the stamp, then .xlsx.
    QCOMPARE(r.path, dir.path() + "/Documentos/Entrada de mercancia 2026-12-13 100000.xlsx");
    QCOMPARE(FilesIn(dir.path() + "/Documentos"), QStringList{"Entrada de mercancia 2026-12-13 100000.xlsx"});
    QVERIFY(progress.Moved(3, true));
    QCOMPARE(launcher.calls.size(), 1);
    // The written file is opened exactly once, with xdg-open and the path as its only argument.
    QCOMPARE(launcher.calls[0].program, QStringLiteral("xdg-open"));
    QCOMPARE(launcher.calls[0].arguments, QStringList{r.path});

    QJsonObject book = ReadXlsxBack(r.path);
    QCOMPARE(book["sheets"].toArray(), QJsonArray{"Hoja1"});
    // The three titles are merged across A to F even though there are eight headers.
    QCOMPARE(book["merges"].toArray(), (QJsonArray{"A1:F1", "A2:F2", "A3:F3"}));
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(XlsxCell(book, row, 1)["v"].toString(), s.titles[row - 1]);
    for (int c = 1; c <= s.headers.size(); ++c) {
        // Row 4 stays empty between the titles and the headers; the headers sit on row 5 in bold,
        // and the data starts on row 6.
        QCOMPARE(XlsxCell(book, 4, c)["t"].toString(), QStringLiteral("empty"));
        QCOMPARE(XlsxCell(book, 5, c)["v"].toString(), s.headers[c - 1]);
        QVERIFY2(XlsxCell(book, 5, c)["b"].toBool(), qPrintable(QString("header %1 bold").arg(c)));
    }
    // Five rows above the data plus three data rows; the short third row still counts.
    QCOMPARE(book["rows"].toArray().size(), 5 + 3);

    struct Expect {
        int row, column;
        QString type;
        QVariant value;
        QString format;
    };
    // Money cells carry #,##0.00 and dates a date format. Empty text and an invalid date become
    // empty cells.
    const Expect cells[] = {
        {6, 1, "number", 7501055300075.0, "0"},
        {6, 2, "text", "COCA COLA 600ML", "General"},
        {6, 3, "number", 1234.5, "#,##0.00"},
        {6, 4, "number", 2.5, "0.000"},
        {6, 5, "number", 3086.25, "#,##0.00"},
        {6, 8, "date", "2026-12-13T23:59:59", "yyyy-mm-dd hh:mm:ss"},
        {7, 2, "text", "CAFÉ ÑANDÚ MOLIDO «ESPECIAL» DE ALTURA 1KG", "General"},
        {7, 3, "number", -3.0, "#,##0.00"},
        {7, 7, "empty", QVariant(), "General"},
        {7, 8, "empty", QVariant(), "General"},
        {8, 2, "text", "=1+1", "General"},
        {8, 3, "empty", QVariant(), "General"},
    };
    for (const Expect& e : cells) {
        QJsonObject c = XlsxCell(book, e.row, e.column);
        const QString where = QString("row %1 column %2: %3")
                                  .arg(e.row)
                                  .arg(e.column)
                                  .arg(QString::fromUtf8(QJsonDocument(c).toJson(QJsonDocument::Compact)));
        QVERIFY2(c["t"].toString() == e.type, qPrintable(where));
        if (e.value.isValid())
            QVERIFY2(c["v"].toVariant() == e.value, qPrintable(where));
        QVERIFY2(c["f"].toString() == e.format, qPrintable(where));
        QVERIFY2(!c["b"].toBool(), qPrintable(where));
    }

    // Each column at least as wide as its widest text (headers and cells as shown; the merged
    // titles do not widen column A).
    QJsonObject widths = book["widths"].toObject();
    QCOMPARE(widths.size(), s.headers.size());
    for (int c = 0; c < s.headers.size(); ++c) {
        // Example for column B: the header Articulo has 8 characters and the widest cell is the
        // 42-character CAFÉ name, so the width must lie in [42, 67).
        qsizetype widest = s.headers[c].size();
        for (const auto& row : s.rows)
            if (size_t(c) < row.size())
                widest = std::max(widest, row[size_t(c)].DisplayText().size());
        const QString letter(QChar('A' + c));
        const double width = widths[letter].toDouble();
        QVERIFY2(width >= widest, qPrintable(QString("%1: %2 < %3").arg(letter).arg(width).arg(widest)));
        // The upper bound, widest * 1.5 + 4, leaves room for padding but catches a column sized
        // from the wrong text.
        QVERIFY2(width < widest * 1.5 + 4, qPrintable(QString("%1: %2 for %3").arg(letter).arg(width).arg(widest)));
    }
}

void TestXlsxExport::longListsHaveNoLimit()
{
    QTemporaryDir dir;
    RecordingLauncher launcher;
    XlsxSpreadsheetExporter exporter(dir.path(), clock, launcher);
    Spreadsheet s;
    s.what = QStringLiteral("Reporte de ingresos");
    s.headers = {"FECHA", "TICKET", "USUARIO", "TURNO", "ARTICULOS"};
    const int lines = 70000;
    const QDateTime start(QDate(2026, 11, 1), QTime(8, 0));
    for (int i = 1; i <= lines; ++i)
        s.rows.push_back({SpreadsheetCell::DateTime(start.addSecs(i * 30)), SpreadsheetCell::Number(i),
                          SpreadsheetCell::Text("cajero"), SpreadsheetCell::Number(i / 100),
                          SpreadsheetCell::Money(i * 0.25)});
    Progress progress;

    ExportResult r = exporter.Export(s, progress.Fn());
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(progress.Moved(lines, true));
    QVERIFY2(progress.calls.size() > 100, "the progress bar moves while the rows are written");

    // The workbook read back here is compared only by its count of data rows and by its first and
    // last rows.
    QJsonObject book = ReadXlsxBack(r.path, true);
    QCOMPARE(book["dataRows"].toInt(), lines);
    QCOMPARE(book["first"].toArray(), (QJsonArray{"2026-11-01T08:00:30", 1, "cajero", 0, 0.25}));
    QCOMPARE(book["last"].toArray(),
             (QJsonArray{start.addSecs(lines * 30).toString(Qt::ISODate), lines, "cajero", lines / 100, lines * 0.25}));
}

void TestXlsxExport::failuresLeaveNoFile_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder blocked by a file") << "blocked"
                                              << "no se pudo crear la carpeta de exportación";
    QTest::newRow("disk full while writing") << "full"
                                             << "(¿disco lleno?)";
    QTest::newRow("more lines than a sheet holds") << "huge"
                                                   << "una hoja admite 1048571 como máximo";
}

void TestXlsxExport::failuresLeaveNoFile()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QTemporaryDir dir;
    RecordingLauncher launcher;
    QString folder = dir.path() + "/export";
    QVERIFY(QDir().mkpath(folder));
    Spreadsheet s = ReceiptSheet();
    if (setup == "blocked") {
        QFile blocker(dir.path() + "/archivo");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // A plain file stands where a folder of the path should be, so the export folder cannot be
        // created.
        folder = blocker.fileName() + "/export";
    } else if (setup == "full") {
        // These rows are enough to pass the 16 KiB file-size limit set below.
        for (int i = 0; i < 20000; ++i)
            s.rows.push_back({SpreadsheetCell::Number(i), SpreadsheetCell::Text(QString("ARTICULO %1").arg(i))});
    } else {
        // 1048576 - 5 + 1 = 1048572 rows: one more than the 1048571 rows left in a sheet of
        // 1048576 after the five rows above the data.
        s.rows.resize(1048576 - 5 + 1);
    }
    XlsxSpreadsheetExporter exporter(folder, clock, launcher);
    Progress progress;

    ExportResult r;
    if (setup == "full") {
        // The file system refuses every byte past 16 KiB, as a full disk would.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 16 * 1024;
        // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending
        // the process. The limit and the handler are restored right after the export, before the
        // checks.
        auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        r = exporter.Export(s, progress.Fn());
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
    } else {
        r = exporter.Export(s, progress.Fn());
    }

    QVERIFY2(!r.ok, qPrintable(r.path));
    QVERIFY(r.path.isEmpty());
    QVERIFY2(r.error.startsWith("No se pudo exportar la lista a Excel: "), qPrintable(r.error));
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
    // For the blocked row this folder was made but never reached; for the other rows it is where
    // the export wrote. Either way no file may be left, temporary ones included.
    QCOMPARE(FilesIn(dir.path() + "/export"), QStringList{});
    QVERIFY(launcher.calls.isEmpty());
    // Progress may never have started; if it did, it must begin at (0, rows) and stop short of the
    // last row.
    QVERIFY(progress.calls.isEmpty() || progress.Moved(qsizetype(s.rows.size()), false));
}

void TestXlsxExport::neverOverwritesAnExport()
{
    QTemporaryDir dir;
    RecordingLauncher launcher;
    XlsxSpreadsheetExporter exporter(dir.path(), clock, launcher);
    QStringList paths;
    // Each export gets the same clock stamp, so the names collide and the later files get (2) and
    // (3).
    for (const QString article : {"PRIMERA", "SEGUNDA", "TERCERA"}) {
        Spreadsheet s;
        s.what = QStringLiteral("../Reporte de ingresos"); // the name cannot leave the folder
        s.headers = {"Articulo"};
        s.rows.push_back({SpreadsheetCell::Text(article)});
        ExportResult r = exporter.Export(s);
        QVERIFY2(r.ok, qPrintable(r.error));
        paths << r.path;
    }
    // The ../ in what does not carry into the name: the file lands in dir itself, under a name
    // starting with -.
    const QString base = dir.path() + "/-Reporte de ingresos 2026-12-13 100000";
    QCOMPARE(paths, (QStringList{base + ".xlsx", base + " (2).xlsx", base + " (3).xlsx"}));
    QCOMPARE(FilesIn(dir.path()).size(), 3);
    QCOMPARE(XlsxCell(ReadXlsxBack(paths[0]), 6, 1)["v"].toString(), QStringLiteral("PRIMERA"));
    QCOMPARE(XlsxCell(ReadXlsxBack(paths[1]), 6, 1)["v"].toString(), QStringLiteral("SEGUNDA"));
    QCOMPARE(XlsxCell(ReadXlsxBack(paths[2]), 6, 1)["v"].toString(), QStringLiteral("TERCERA"));
}

void TestXlsxExport::exportFolderSetting_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    // The order is the option, then the environment, then the settings file, then the Documents
    // folder.
    QTest::newRow("option first") << QStringList{"--export-dir", "/srv/opcion"} << "/srv/entorno"
                                  << "/srv/archivo"
                                  << "/srv/opcion";
    QTest::newRow("then environment") << QStringList{} << "/srv/entorno"
                                      << "/srv/archivo"
                                      << "/srv/entorno";
    QTest::newRow("then settings file") << QStringList{} << ""
                                        << "/srv/archivo"
                                        << "/srv/archivo";
    QTest::newRow("else documents") << QStringList{} << ""
                                    << "" << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void TestXlsxExport::exportFolderSetting()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QTemporaryDir config;
    // Points the config home at a temporary folder, so Settings::FilePath lands there (checked
    // below) and the user's own settings are not touched.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (environment.isEmpty())
        qunsetenv("TENDARO_EXPORT_DIR");
    else
        qputenv("TENDARO_EXPORT_DIR", environment.toLocal8Bit());
    if (!file.isEmpty()) {
        // The QSettings object is scoped to this block, so its destructor writes the value to disk
        // before Load reads the file.
        QSettings ini(Settings::FilePath(), QSettings::IniFormat);
        ini.setValue("export/dir", file);
    }
    QVERIFY(Settings::FilePath().startsWith(config.path()));

    Settings out;
    QString message;
    int code = -1;
    QVERIFY2(Settings::Load(QStringList{"tendaro"} + arguments, out, message, code), qPrintable(message));
    QCOMPARE(out.ExportDir, expected);
    // Rows share the process environment, so both variables are unset before the next row.
    qunsetenv("TENDARO_EXPORT_DIR");
    qunsetenv("XDG_CONFIG_HOME");
}

// A folder that cannot be written: the user reads why, picks another and the same sheet is written
// there; or he gives up, and nothing is written anywhere.
void TestXlsxExport::anotherFolderAfterAFailure_data()
{
    QTest::addColumn<bool>("picksAnother");
    QTest::newRow("picks a folder that can be written") << true;
    QTest::newRow("gives up") << false;
}

void TestXlsxExport::anotherFolderAfterAFailure()
{
    QFETCH(bool, picksAnother);
    QTemporaryDir dir;
    QFile blocker(dir.path() + "/archivo");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    const QString blocked = blocker.fileName() + "/export";
    const QString good = dir.path() + "/otra";
    QVERIFY(QDir().mkpath(good));
    RecordingLauncher launcher;
    // The exporter starts on a folder under a plain file, so the first attempt fails.
    XlsxSpreadsheetExporter exporter(blocked, clock, launcher);
    ScriptedDialogs dialogs;
    AppGlobals g;
    g.dialogs = &dialogs;
    g.spreadsheet = &exporter;
    // One answer to the error question, and the folder to pick if the picker is shown.
    dialogs.answers = {picksAnother ? MsgAnswer::Yes : MsgAnswer::No};
    dialogs.folders = {good};

    // The error is shown with a Yes/No question. Yes opens the folder picker at the failed folder
    // and retries the same sheet there; No returns the failure.
    const ExportResult r = ExportaConReintento(g, ReceiptSheet());
    QCOMPARE(r.ok, picksAnother);
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages[0].text.startsWith("No se pudo exportar la lista a Excel"));
    QVERIFY(dialogs.messages[0].text.endsWith("¿Desea elegir otra carpeta e intentarlo de nuevo?"));
    QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
    QCOMPARE(dialogs.messages[0].buttons, MsgButtons::YesNo);
    QCOMPARE(dialogs.folderStarts, picksAnother ? QStringList{blocked} : QStringList{});
    const QStringList written = FilesIn(good);
    QCOMPARE(written.size(), picksAnother ? 1 : 0);
    if (picksAnother) {
        QCOMPARE(r.path, good + "/" + written[0]);
        // After a retry, the exporter keeps the picked folder.
        QCOMPARE(exporter.Folder(), good);
        const QJsonObject back = ReadXlsxBack(r.path);
        // The retried file holds the whole sheet, titles and the UTF-8 row alike.
        QCOMPARE(XlsxCell(back, 1, 1)["v"].toString(), Spreadsheet::ProgramTitle());
        QCOMPARE(XlsxCell(back, 7, 2)["v"].toString(), QStringLiteral("CAFÉ ÑANDÚ MOLIDO «ESPECIAL» DE ALTURA 1KG"));
    }
}

// Run as a child: an export of many rows, the program killed half way through writing them.
static int ExportaYMuere(const QString& folder)
{
    FakeClock reloj;
    RecordingLauncher launcher;
    XlsxSpreadsheetExporter exporter(folder, reloj, launcher);
    Spreadsheet s;
    s.what = QStringLiteral("Reporte de ingresos");
    s.headers = {"TICKET", "USUARIO"};
    for (int i = 0; i < 20000; ++i)
        s.rows.push_back({SpreadsheetCell::Number(i), SpreadsheetCell::Text("cajero")});
    // SIGKILL cannot be caught or ignored, so once more than 5000 rows are written the process
    // ends mid-write without running any cleanup of its own.
    exporter.Export(s, [](qsizetype written, qsizetype) {
        if (written > 5000)
            std::raise(SIGKILL);
    });
    return 0;
}

void TestXlsxExport::killedWhileWritingLeavesNothing()
{
    QTemporaryDir dir;
    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This variable tells main in the child to run ExportaYMuere instead of the tests.
    env.insert("TENDARO_HIJO_EXPORTA", dir.path());
    hijo.setProcessEnvironment(env);
    hijo.start(QCoreApplication::applicationFilePath(), {});
    // Allows up to two minutes for the child; being killed shows as CrashExit.
    QVERIFY(hijo.waitForFinished(120000));
    QCOMPARE(hijo.exitStatus(), QProcess::CrashExit);
    // Nothing may remain in the folder, not even a hidden temporary file.
    QCOMPARE(FilesIn(dir.path()), QStringList{});
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The child check comes before qExec, so the child never runs the test suite.
    const QByteArray hijo = qgetenv("TENDARO_HIJO_EXPORTA");
    if (!hijo.isEmpty())
        return ExportaYMuere(QString::fromLocal8Bit(hijo));
    TestXlsxExport tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_xlsxexport.moc"
