/*
 * Tests the income report window against a seeded database: opening it from the management menu,
 * building the list, the article balloon on hover, typed dates, and export through a recording
 * spreadsheet writer and through the real file writer. init gives each test a fresh TestApp. Most
 * tests seed the same five tickets with CargaVentas, then AbreReporte opens the report and sets
 * its date range. Expected texts follow the report's formatting: money with two decimals and empty
 * cells where a value is missing.
 */
#include "admin/frmGerencia.h"
#include "admin/frmReporteIngresos.h"
#include "export/XlsxSpreadsheetExporter.h"
#include "kit/CajaFecha.h"
#include "kit/GloboAyuda.h"
#include "kit/ListView.h"
#include "support/TestApp.h"
#include "support/XlsxReadBack.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

class TstFrmReporteIngresos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void abreDesdeElMenu();
    void creaLista();
    void globoDeArticulos();
    void fechasTecleadas_data();
    void fechasTecleadas();
    void exporta_data();
    void exporta();
    void exportaUnArchivoDeVerdad();

private:
    void CargaVentas();
    frmReporteIngresos* AbreReporte(const QDate& primero, const QDate& ultimo);
    void Click(const char* name) { QTest::mouseClick(form->findChild<QPushButton*>(name), Qt::LeftButton); }

    std::unique_ptr<TestApp> app;
    QPointer<frmReporteIngresos> form;
};

void TstFrmReporteIngresos::init()
{
    // A fresh application per test, so no report, rows or dialogs carry over between tests.
    app = std::make_unique<TestApp>();
    // The branch name reappears in the exported sheet's second title.
    app->g.BranchName = QStringLiteral("Sucursal Centro");
    // Logs in with the administrator profile; tst_gerencia shows the management menu refusing a
    // cashier's.
    app->LogInAs(QStringLiteral("gerente"), QStringLiteral("ADMI"), 1);
}

void TstFrmReporteIngresos::cleanup()
{
    // Clears the guarded pointer before the application and its windows go.
    form = nullptr;
    app.reset();
}

// Ticket 1 paid in two cash rows and a card row; ticket 2 on an account that is neither; ticket 3
// has no row in ticket; ticket 4 is the day before the range and ticket 5 the day after.
void TstFrmReporteIngresos::CargaVentas()
{
    DbConnection& db = app->Db();
    // Tickets 4 and 5 sit one second before and exactly at the start of the day after the usual
    // two-day range, so they test both ends. Ticket 3 has no row here, so its user and shift come
    // out empty. Its detail rows sit on the last second of the final day, so they show that day is
    // included.
    db.Execute("INSERT INTO ticket(id_ticket, fecha, id_turno, id_usuario, pagada) VALUES (1, '2026-12-01 09:00:00', "
               "7, 'ana', 1), (2, '2026-12-01 12:00:00', 8, 'luis', 1), (4, '2026-11-30 23:59:59', 7, 'ana', 1), "
               "(5, '2026-12-03 00:00:00', 9, 'ana', 1)");
    const char* detalle = "INSERT INTO ticket_detalle(id_ticket, fecha, cuenta, concepto, cargo, abono) VALUES (?, ?, "
                          "?, ?, ?, ?)";
    struct D {
        int ticket;
        const char* fecha;
        const char* cuenta;
        double cargo, abono;
    };
    // Ticket 1 takes 50 and 10.10 in cash plus 43 by card against its 103.10 of articles. The
    // concepto column repeats the account name.
    for (const D& d :
         {D{1, "2026-12-01 09:00:00", "ARTICULOS", 103.10, 0}, D{1, "2026-12-01 09:01:00", "EFECTIVO", 0, 50},
          D{1, "2026-12-01 09:02:00", "EFECTIVO", 0, 10.10}, D{1, "2026-12-01 09:03:00", "TARJETA", 0, 43},
          D{2, "2026-12-01 12:00:00", "ARTICULOS", 20.50, 0}, D{2, "2026-12-01 12:01:00", "CREDITO", 0, 20.50},
          D{3, "2026-12-02 23:59:59", "ARTICULOS", 15.25, 0}, D{3, "2026-12-02 23:59:59", "TARJETA", 0, 15.25},
          D{4, "2026-11-30 23:59:59", "ARTICULOS", 500, 0}, D{4, "2026-11-30 23:59:59", "EFECTIVO", 0, 500},
          D{5, "2026-12-03 00:00:00", "ARTICULOS", 700, 0}})
        db.Execute(detalle, {d.ticket, d.fecha, d.cuenta, d.cuenta, d.cargo, d.abono});
    db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, existencia) VALUES (1, 'c', 'Cigarros', 5), "
               "(2, 'ch', 'Chicle', 9)");
    const char* venta = "INSERT INTO venta(id_ticket, id_articulo, precio, cantidad, status, fecha) VALUES (?, ?, ?, "
                        "?, ?, ?)";
    // Ticket 1's two live lines are 2 × 15.5 and 1 × 3, which the hover balloon lists.
    db.Execute(venta, {1, 1, 15.5, 2, 1, "2026-12-01 08:59:00"});
    db.Execute(venta, {1, 2, 3, 1, 1, "2026-12-01 08:59:30"});
    db.Execute(venta, {2, 2, 3, 5, 0, "2026-12-01 11:59:00"}); // removed: ticket 2 has no live line
}

frmReporteIngresos* TstFrmReporteIngresos::AbreReporte(const QDate& primero, const QDate& ultimo)
{
    // Opened with no opener, straight from the main window; calling it again finds the same
    // report, which creaLista relies on.
    app->main->AbrirReporteIngresos(nullptr);
    form = app->Find<frmReporteIngresos>();
    // The ranges are set on the date boxes directly; fechasTecleadas covers typed input.
    form->findChild<CajaFecha*>("dtFechaInicial")->setDate(primero);
    form->findChild<CajaFecha*>("dtFechaFinal")->setDate(ultimo);
    return form;
}

void TstFrmReporteIngresos::abreDesdeElMenu()
{
    // AbrirGerencia returns whether the menu opened.
    QVERIFY(app->main->AbrirGerencia());
    frmGerencia* menu = app->main->Gerencia();
    // Command7 is the menu's "Reporte de tickets" button.
    auto* boton = menu->findChild<QPushButton*>("Command7");
    boton->click();
    form = app->Find<frmReporteIngresos>();
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("REPORTE DE INGRESOS"));
    QVERIFY(menu->Frame()->isEnabled()); // the menu stays usable beside the report
    // A second click must not open another report.
    boton->click();
    QCOMPARE(app->Find<frmReporteIngresos>(), form.data()); // one report, brought forward

    // Both days start on today (the clock's), with an empty list.
    QCOMPARE(form->findChild<CajaFecha*>("dtFechaInicial")->date(), QDate(2026, 12, 13));
    QCOMPARE(form->findChild<CajaFecha*>("dtFechaFinal")->date(), QDate(2026, 12, 13));
    QCOMPARE(form->lsGrid()->RowCount(), 0);
    const QStringList encabezados{"FECHA",     "TICKET",      "USUARIO",  "TURNO",
                                  "ARTICULOS", "TOTINGRESOS", "EFECTIVO", "TARJETAS"};
    // Each header in its declared order.
    for (int c = 0; c < encabezados.size(); ++c) {
        QCOMPARE(form->lsGrid()->ColumnHeader(c), encabezados[c]);
        // Never narrower than declared, and wide enough for its header.
        QVERIFY(form->lsGrid()->columnWidth(c) >=
                form->lsGrid()->header()->fontMetrics().horizontalAdvance(encabezados[c]));
    }
    QCOMPARE(form->findChild<QLabel*>("lblBrivanto")->text(), QStringLiteral("  Software Tendaro  "));
    QCOMPARE(form->findChild<QPushButton*>("cmdCreaLista")->text(), QStringLiteral("Crear lista"));
    QCOMPARE(form->findChild<QPushButton*>("cmdToExcel")->text(), QStringLiteral("Exportar a Excel"));
    // The balloon's settings as the form configures them, compared as they stand.
    Class1* tip = form->ToolTip();
    QCOMPARE(tip->BackColor(), quint32(8438015));
    QCOMPARE(tip->Estilo(), 1);
    QCOMPARE(tip->Icono(), 1);
    QCOMPARE(tip->Duracion(), 50000);

    // Image1 is the report's close picture; closing the report leaves the menu open and enabled.
    QTest::mouseClick(form->findChild<QToolButton*>("Image1"), Qt::LeftButton);
    QVERIFY(form->IsClosed());
    QVERIFY(!menu->IsClosed() && menu->Frame()->isEnabled());
}

void TstFrmReporteIngresos::creaLista()
{
    CargaVentas();
    AbreReporte(QDate(2026, 12, 1), QDate(2026, 12, 2));
    ListView* lista = form->lsGrid();
    QSignalSpy insertados(lista->model(), &QAbstractItemModel::rowsInserted);

    // Ticket 1's cash cell shows only its last cash row (10.10), while the totals line sums every
    // row: 50 + 10.10 = 60.10 cash, 43 + 15.25 = 58.25 card, 103.10 + 20.50 + 15.25 = 138.85
    // articles. Ticket 2's account is neither cash nor card, so both its cells stay empty.
    const QVector<QStringList> bloque{
        {"01/12/26 09:00:00", "1", "ana", "7", "103.10", "103.10", "10.10", "43.00"},
        {"01/12/26 12:00:00", "2", "luis", "8", "20.50", "20.50", "", ""},
        {"02/12/26 23:59:59", "3", "", "", "15.25", "15.25", "", "15.25"},
        {"", "TOT$", "", "", "138.85", "138.85", "60.10", "58.25"},
    };
    // Each press appends its own block and totals line below what the list holds.
    for (int vez = 1; vez <= 2; ++vez) {
        // The second press appends rather than replaces: after two presses the list holds 2 × 4 =
        // 8 rows.
        Click("cmdCreaLista");
        QCOMPARE(insertados.size(), vez); // the block in one insertion
        QCOMPARE(lista->RowCount(), vez * bloque.size());
        for (int r = 0; r < bloque.size(); ++r)
            for (int c = 0; c < 8; ++c)
                QCOMPARE(lista->Text((vez - 1) * bloque.size() + r, c), bloque[r][c]);
    }
    // Dates and totals fit their columns.
    for (int c : {0, 4, 7})
        QVERIFY(lista->columnWidth(c) > lista->fontMetrics().horizontalAdvance(lista->Text(c == 0 ? 0 : 3, c)));
    // The list shows the typed lines.
    const QVector<RenglonIngresos>& renglones = form->Renglones();
    // The typed rows behind the list, one per list row.
    QCOMPARE(renglones.size(), lista->RowCount());
    // Row 2 is ticket 3, whose missing ticket row leaves the shift unset rather than zero.
    QCOMPARE(renglones[2].ticket, qint64(3));
    QCOMPARE(renglones[2].turno, std::nullopt);
    // Row 3 is the first totals line, with cash in centavos: 60.10 gives 6010.
    QCOMPARE(renglones[3].efectivo, std::optional<Centavos>(6010));
    // Row 7 is the second block's totals line.
    QVERIFY(renglones[7].total);

    // Days without lines add nothing, not even a totals line.
    AbreReporte(QDate(2026, 12, 10), QDate(2026, 12, 11));
    Click("cmdCreaLista");
    QCOMPARE(lista->RowCount(), 8);
    QCOMPARE(insertados.size(), 2);
}

void TstFrmReporteIngresos::globoDeArticulos()
{
    CargaVentas();
    AbreReporte(QDate(2026, 12, 1), QDate(2026, 12, 2));
    Click("cmdCreaLista");
    ListView* lista = form->lsGrid();
    Class1* tip = form->ToolTip();

    // Hovering row 0 (ticket 1) opens the balloon with its two live lines, each as quantity X
    // price = amount.
    emit lista->RowHovered(0);
    QWidget* ventana = tip->TipWindow();
    QVERIFY(ventana);
    QCOMPARE(tip->ShownTitle(), QStringLiteral("Ticket : 1"));
    QCOMPARE(tip->ShownText(), QStringLiteral("Articulos Vendidos: 2\nPara el Ticket: 1\n\n"
                                              "Articulo: Cigarros - 2 X 15.5 = 31\nArticulo: Chicle - 1 X 3 = 3"));
    QCOMPARE(tip->ShownBackground(), QColor(0xFF, 0xC0, 0x80));

    // The same line, the totals line or no line: the balloon stays as it is.
    for (int row : {0, 3, -1, 99}) {
        emit lista->RowHovered(row);
        QCOMPARE(tip->TipWindow(), ventana);
        QCOMPARE(tip->ShownTitle(), QStringLiteral("Ticket : 1"));
    }

    // A ticket without live lines says 0 and lists none of the previous ticket's.
    emit lista->RowHovered(1);
    QCOMPARE(tip->ShownTitle(), QStringLiteral("Ticket : 2"));
    QCOMPARE(tip->ShownText(), QStringLiteral("Articulos Vendidos: 0\nPara el Ticket: 2\n"));
    QCOMPARE(form->ArticulosCount(), 0);
}

// Dates typed as people type them run that range; a date that is not one runs nothing and says so.
void TstFrmReporteIngresos::fechasTecleadas_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    // An empty message means the run is accepted without any dialog.
    QTest::addColumn<int>("renglones"); // -1: refused
    QTest::addColumn<QString>("mensaje");
    // Two-day ranges give three tickets plus the totals line, 4 rows; the single final day gives
    // ticket 3 plus totals, 2 rows. Slashes, missing zeros, two-digit years and bare digits all
    // read as day/month/year.
    QTest::newRow("con diagonales") << "01/12/2026"
                                    << "02/12/2026" << 4 << "";
    QTest::newRow("sin ceros") << "1/12/2026"
                               << "2/12/26" << 4 << "";
    QTest::newRow("solo cifras") << "01122026"
                                 << "021226" << 4 << "";
    QTest::newRow("un día") << "2/12/2026"
                            << "2/12/2026" << 2 << "";
    // An impossible day or month refuses the run, and the message names which box holds it.
    QTest::newRow("31 de febrero") << "31/02/2026"
                                   << "02/12/2026" << -1
                                   << "La fecha inicial \"31/02/2026\" no es una fecha del calendario. Escríbala como "
                                      "día/mes/año, por ejemplo 01/01/2025, 1/1/25 o 01012025, o elíjala en el "
                                      "calendario.";
    QTest::newRow("mes 13 al final") << "01/12/2026"
                                     << "01/13/2026" << -1
                                     << "La fecha final \"01/13/2026\" no es una fecha del calendario. Escríbala "
                                        "como día/mes/año, por ejemplo 01/01/2025, 1/1/25 o 01012025, o elíjala en el "
                                        "calendario.";
}

void TstFrmReporteIngresos::fechasTecleadas()
{
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(int, renglones);
    CargaVentas();
    // Both boxes start on a day without sales, so only the typed range can produce rows.
    AbreReporte(QDate(2026, 12, 13), QDate(2026, 12, 13));
    for (auto [nombre, texto] : {std::pair{"dtFechaInicial", inicial}, std::pair{"dtFechaFinal", final}}) {
        QLineEdit* caja = form->findChild<CajaFecha*>(nombre)->Texto();
        // Selecting everything first makes the typed text replace the date already shown.
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        // Typing does not leave the box, so the end of editing is signalled by hand to make the
        // box read the text.
        emit caja->editingFinished();
    }
    // Only messages raised by this run count.
    app->dialogs.Clear();
    Click("cmdCreaLista");
    if (renglones < 0) {
        // QTEST compares with the current row's "mensaje" column.
        QTEST(app->dialogs.LastText(), "mensaje");
        QCOMPARE(app->dialogs.messages.last().icon, MsgIcon::Exclamation);
        QCOMPARE(form->lsGrid()->RowCount(), 0);
        return;
    }
    QVERIFY(app->dialogs.messages.isEmpty());
    QCOMPARE(form->lsGrid()->RowCount(), renglones);
}

void TstFrmReporteIngresos::exporta_data()
{
    // An empty failure means the writer succeeds; otherwise it fails with that message and the
    // test answers the retry question.
    QTest::addColumn<QString>("falla");
    QTest::addColumn<bool>("otraCarpeta");
    const QString llena = QStringLiteral("No se pudo escribir el archivo: disco lleno");
    QTest::newRow("bien") << QString() << false;
    QTest::newRow("falla el escritor") << llena << false;
    QTest::newRow("falla y elige otra carpeta") << llena << true;
}

void TstFrmReporteIngresos::exporta()
{
    QFETCH(QString, falla);
    QFETCH(bool, otraCarpeta);
    CargaVentas();
    // In the retry case the second write succeeds, giving two recorded sheets.
    app->spreadsheet.failWith = falla;
    if (!falla.isEmpty()) {
        app->dialogs.answers = {otraCarpeta ? MsgAnswer::Yes : MsgAnswer::No};
        // The folder handed back when another folder is chosen.
        app->dialogs.folders = {QStringLiteral("/media/usb")};
    }
    AbreReporte(QDate(2026, 12, 1), QDate(2026, 12, 2));
    Click("cmdCreaLista");
    auto* barra = form->findChild<QProgressBar*>("ProgressBar1");
    QVector<int> valores;
    // Records every value the progress bar takes during the export.
    connect(barra, &QProgressBar::valueChanged, this, [&valores](int v) { valores << v; });
    // The totals line's articles and cash texts, to show afterwards that exporting leaves the list
    // as it was.
    const QStringList antes{form->lsGrid()->Text(3, 4), form->lsGrid()->Text(3, 6)};

    Click("cmdToExcel");
    QCOMPARE(app->spreadsheet.sheets.size(), otraCarpeta ? 2 : 1);
    const Spreadsheet& hoja = app->spreadsheet.Last();
    QCOMPARE(hoja.what, QStringLiteral("Reporte de ingresos"));
    QCOMPARE(hoja.titles[0], QStringLiteral("Tendaro - Sistema de Punto de Venta"));
    // The second title carries the branch name set in init.
    QCOMPARE(hoja.titles[1], QStringLiteral("REPORTE DE Zupaco! - Sucursal Centro"));
    QCOMPARE(hoja.titles[2], QStringLiteral("DEL 01-diciembre-2026 AL 02-diciembre-2026"));
    QCOMPARE(hoja.headers,
             (QStringList{"FECHA", "TICKET", "USUARIO", "TURNO", "ARTICULOS", "TOTINGRESOS", "EFECTIVO", "TARJETAS"}));
    QCOMPARE(int(hoja.rows.size()), 4);
    // The sheet shows what the list shows, with numbers as numbers.
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c < 8; ++c)
            QCOMPARE(hoja.rows[r][c].DisplayText(), form->lsGrid()->Text(r, c));
    QCOMPARE(hoja.rows[0][0].kind, SpreadsheetCell::Kind::DateTime);
    QCOMPARE(hoja.rows[3][4].kind, SpreadsheetCell::Kind::Number);
    QCOMPARE(hoja.rows[3][4].number, 138.85);

    // The bar runs from 0 to one step per line and goes back to 0 either way.
    QCOMPARE(barra->maximum(), 4);
    QCOMPARE(barra->value(), 0);
    QVERIFY(!valores.isEmpty());
    QCOMPARE(valores.last(), 0);
    // The failure question is the writer's message followed by the retry question.
    const QString pregunta = falla + QStringLiteral("\n\n¿Desea elegir otra carpeta e intentarlo de nuevo?");
    if (falla.isEmpty()) {
        QVERIFY(valores.contains(4));
        QCOMPARE(app->dialogs.Texts(), QStringList{" Datos exportados a Excel OK "});
        QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Information);
    } else if (otraCarpeta) {
        QVERIFY(valores.contains(4));
        QCOMPARE(app->dialogs.Texts(), (QStringList{pregunta, " Datos exportados a Excel OK "}));
        QCOMPARE(app->spreadsheet.Folder(), QStringLiteral("/media/usb"));
    } else {
        // Without a retry the bar never reached its last step, yet it still returned to 0.
        QVERIFY(!valores.contains(4));
        QCOMPARE(app->dialogs.Texts(), QStringList{pregunta});
        QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Error);
    }
    QCOMPARE(form->lsGrid()->RowCount(), 4);
    QCOMPARE((QStringList{form->lsGrid()->Text(3, 4), form->lsGrid()->Text(3, 6)}), antes);
}

// Through the real writer: the file opens with the numbers summing to the totals line (each
// ticket with one row per account, as a sale writes them; of several, the cell shows the last).
void TstFrmReporteIngresos::exportaUnArchivoDeVerdad()
{
    CargaVentas();
    // Removing ticket 1's second cash row leaves one row per account, so its cash cell (50) is all
    // of its cash and the columns sum to the totals line.
    app->Db().Execute("DELETE FROM ticket_detalle WHERE id_ticket = 1 AND cuenta = 'EFECTIVO' AND abono = 10.10");
    QTemporaryDir dir;
    // The real writer, given the test's clock and launcher; the launcher records the file it is
    // asked to open.
    XlsxSpreadsheetExporter exporter(dir.path(), app->clock, app->launcher);
    app->g.spreadsheet = &exporter;
    // The range now takes in tickets 4 and 5: five tickets plus the totals line make 6 rows.
    AbreReporte(QDate(2026, 11, 30), QDate(2026, 12, 3));
    Click("cmdCreaLista");
    QCOMPARE(form->lsGrid()->RowCount(), 6);
    Click("cmdToExcel");
    QCOMPARE(app->dialogs.Texts(), QStringList{" Datos exportados a Excel OK "});
    QCOMPARE(app->launcher.calls.size(), 1);
    const QString path = app->launcher.calls[0].arguments.value(0);
    // The file name ends with the report name and the test clock's date and time.
    QVERIFY(path.endsWith(QStringLiteral("Reporte de ingresos 2026-12-13 100000.xlsx")));

    const QJsonObject libro = ReadXlsxBack(path);
    QCOMPARE(libro["sheets"].toArray().at(0).toString(), QStringLiteral("Hoja1"));
    // Sheet cells count from 1: the third title on row 3, headers on row 5, tickets on rows 6 to
    // 10, totals on row 11.
    QCOMPARE(XlsxCell(libro, 3, 1)["v"].toString(), QStringLiteral("DEL 30-noviembre-2026 AL 03-diciembre-2026"));
    QCOMPARE(XlsxCell(libro, 5, 6)["v"].toString(), QStringLiteral("TOTINGRESOS"));
    QVERIFY(XlsxCell(libro, 5, 6)["b"].toBool());
    QCOMPARE(XlsxCell(libro, 6, 1)["t"].toString(), QStringLiteral("date"));
    QCOMPARE(XlsxCell(libro, 6, 1)["v"].toString(), QStringLiteral("2026-12-01T09:00:00"));
    // Rows follow ticket number, so ticket 4's earlier date comes after tickets 1 to 3.
    QCOMPARE(XlsxCell(libro, 9, 1)["v"].toString(), QStringLiteral("2026-11-30T23:59:59")); // by ticket
    QCOMPARE(XlsxCell(libro, 8, 3)["t"].toString(), QStringLiteral("empty"));               // ticket 3: no user
    QCOMPARE(XlsxCell(libro, 11, 2)["v"].toString(), QStringLiteral("TOT$"));
    // For each money column, empty cells are skipped and amounts are summed in whole centavos via
    // llround, so binary fractions cannot break the comparison.
    for (int col = 5; col <= 8; ++col) {
        qint64 suma = 0;
        for (int row = 6; row <= 10; ++row) {
            const QJsonObject c = XlsxCell(libro, row, col);
            if (c["t"].toString() == QLatin1String("empty"))
                continue;
            QCOMPARE(c["t"].toString(), QStringLiteral("number"));
            QCOMPARE(c["f"].toString(), QStringLiteral("#,##0.00"));
            suma += std::llround(c["v"].toDouble() * 100);
        }
        const QJsonObject total = XlsxCell(libro, 11, col);
        QCOMPARE(total["t"].toString(), QStringLiteral("number"));
        QCOMPARE(suma, std::llround(total["v"].toDouble() * 100));
    }
    // 103.10 + 20.50 + 15.25 + 500 + 700 = 1338.85 of articles, that is 133885 centavos.
    QCOMPARE(std::llround(XlsxCell(libro, 11, 5)["v"].toDouble() * 100), Q_INT64_C(133885));
}

QTEST_MAIN(TstFrmReporteIngresos)
#include "tst_frmreporteingresos.moc"
