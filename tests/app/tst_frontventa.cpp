/*
 * Tests the front sales screen through a TestApp. Each test gets a fresh app with a named branch
 * and one open shift, logs in, and opens the screen from the main window. It then clicks buttons
 * by object name and checks labels, the shift list, the balloon tip, the shift's database row, the
 * global shift totals and the lines sent to the fake printer. CargaVentas seeds tickets, and
 * Encabezado and Pie build the fixed top and bottom of every printed report. The closing tests
 * also cover a missing user, a shift already closed elsewhere, a server lost during commit, and
 * printer failures.
 */
#include "app/frmFrontVenta.h"
#include "app/frmSalir.h"
#include "data/TurnosStore.h"
#include "kit/GloboAyuda.h"
#include "kit/ListView.h"
#include "support/TcpRelay.h"
#include "support/TestApp.h"
#include "tst_shifts_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using fixture::Detalle;

// QTest runs each private slot between init and cleanup, and a slot ending in _data feeds rows to
// the slot of the same name.
class TstFrontVenta : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void vista_data();
    void vista();
    void listaDelTurno();
    void turnoSinTickets();
    void globoDeArticulos();
    void cerrarTurno();
    void cerrarTurnoSinUsuarioNoHaceNada();
    void turnoYaCerradoEnOtraCaja();
    void cierreEsperaAlServidor();
    void impresoraFallaAlCerrar_data();
    void impresoraFallaAlCerrar();
    void imprimirListado();
    void imprimirAntesDeCargarLaLista();

private:
    // By default this logs in at the administrator level; vista passes each level with another
    // user.
    frmFrontVenta* AbreFront(const QString& user = QStringLiteral("gerente"),
                             const QString& nivel = QStringLiteral("ADMI"));
    void CargaVentas();
    // The button is looked up on each call, so the click always reaches the screen currently held
    // in front.
    void Click(const char* name)
    {
        QTest::mouseClick(front->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    static QStringList Encabezado(const QString& fin);
    static QStringList Pie(const QString& primero, const QString& ultimo, const QString& ahora);

    std::unique_ptr<TestApp> app;
    // A QPointer goes null when the widget is deleted, which lets cerrarTurno accept a front
    // screen that was either closed or destroyed.
    QPointer<frmFrontVenta> front;
    // The id of the shift opened in init, which every test logs into.
    qint64 turno = 0;
};

namespace {
// The 39-character separator line used throughout the printed reports.
const QString kIguales(39, QLatin1Char('='));
}

void TstFrontVenta::init()
{
    app = std::make_unique<TestApp>();
    // This branch name must appear both in lblSucursal and in the report footer built by Pie.
    app->g.BranchName = QStringLiteral("Sucursal Centro");
    turno = fixture::AbreTurno(app->Db(), QStringLiteral("2026-12-13 08:00:00"));
}

void TstFrontVenta::cleanup()
{
    // front is cleared before the app goes away, so every test starts with a new screen, database
    // and clock.
    front = nullptr;
    app.reset();
}

frmFrontVenta* TstFrontVenta::AbreFront(const QString& user, const QString& nivel)
{
    // The login is bound to turno, so the screen shows and lists that shift.
    app->LogInAs(user, nivel, turno);
    app->main->AbrirFrontVenta();
    front = app->Find<frmFrontVenta>();
    return front;
}

// Ticket 1 cash and card, ticket 2 cash, ticket 3 in another shift, ticket 4 on an account the
// list does not know, plus an empty detail row that never shows.
void TstFrontVenta::CargaVentas()
{
    DbConnection& db = app->Db();
    // A second shift, so ticket 3 can be placed outside turno and must stay out of its list and
    // totals.
    const qint64 otro = fixture::AbreTurno(db, QStringLiteral("2026-12-12 08:00:00"), 0);
    fixture::AgregaTicket(db, turno, QStringLiteral("2026-12-13 09:15:00"),
                          {Detalle{"ARTICULOS", "ARTICULOS", 103, 0}, Detalle{"EFECTIVO", "EFECTIVO", 0, 60},
                           Detalle{"TARJETA", "TARJETA", 0, 43}, Detalle{"EFECTIVO", "CAMBIO", 0, 0}});
    fixture::AgregaTicket(db, turno, QStringLiteral("2026-12-13 09:40:00"),
                          {Detalle{"ARTICULOS", "ARTICULOS", 20, 0}, Detalle{"EFECTIVO", "EFECTIVO", 0, 20}});
    fixture::AgregaTicket(db, otro, QStringLiteral("2026-12-12 12:00:00"),
                          {Detalle{"ARTICULOS", "ARTICULOS", 500, 0}, Detalle{"EFECTIVO", "EFECTIVO", 0, 500}});
    fixture::AgregaTicket(db, turno, QStringLiteral("2026-12-13 10:05:00"), {Detalle{"CREDITO", "FIADO", 15, 0}});
}

// fin is the shift-end line: the close time for cerrarTurno, or the current clock time when an
// open shift is listed.
QStringList TstFrontVenta::Encabezado(const QString& fin)
{
    return {"       Zupaco!",
            "  Tu tienda de conveniencia",
            "       que te conviene",
            "",
            "Corte de caja del dia",
            "13/12/26",
            "",
            "TURNO # 1",
            "USUARIO : gerente",
            kIguales,
            "Inicio Turno: 13-12-2026 08:00:00",
            "Fin Turno: " + fin};
}

// primero and ultimo are the first and last ticket numbers of the shift, and ahora is the print
// time.
QStringList TstFrontVenta::Pie(const QString& primero, const QString& ultimo, const QString& ahora)
{
    return {"",
            kIguales,
            "",
            " Ticket inicial : " + primero,
            " Ticket final : " + ultimo,
            kIguales,
            "",
            "Responsable: ____________________",
            "",
            "",
            "Turno: ____________________",
            "",
            "",
            "13/12/26 = " + ahora,
            "",
            "Sucursal Centro - Zupaco!"};
}

void TstFrontVenta::vista_data()
{
    QTest::addColumn<QString>("nivel");
    QTest::addColumn<bool>("admin");
    QTest::newRow("administrador") << "ADMI" << true;
    QTest::newRow("cajero") << "CAJA" << false;
}

void TstFrontVenta::vista()
{
    QFETCH(QString, nivel);
    QFETCH(bool, admin);
    QVERIFY(AbreFront(QStringLiteral("ana"), nivel));
    auto label = [this](const char* n) { return front->findChild<QLabel*>(QString::fromLatin1(n))->text(); };
    QCOMPARE(label("lblSucursal"), QStringLiteral("Sucursal Centro"));
    QCOMPARE(label("FechaPrincipal"), QStringLiteral("13/12/26"));
    // The screen's date, its label and the global today date must all agree with the test clock's
    // day.
    QCOMPARE(front->FechaPrincipalText(), QStringLiteral("13/12/26"));
    QCOMPARE(app->g.TodayDate, QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
    QCOMPARE(label("lblElTurno"), QString::number(turno));
    // The test clock reads 10:00:00 when the screen opens. After it moves by seven seconds, the
    // label only changes on the screen's own timer, so QTRY_COMPARE polls until it does.
    QCOMPARE(label("lblhora"), QStringLiteral("10:00:00"));
    app->clock.Set(QDateTime(QDate(2026, 12, 13), QTime(10, 0, 7)));
    QTRY_COMPARE(label("lblhora"), QStringLiteral("10:00:07"));

    // The management frame and button appear only for ADMI, and Image3 takes their place for other
    // levels.
    QCOMPARE(front->findChild<QGroupBox*>(QStringLiteral("Frame2"))->isVisible(), admin);
    QCOMPARE(front->findChild<QPushButton*>(QStringLiteral("Command2"))->isVisible(), admin);
    QCOMPARE(front->findChild<QLabel*>(QStringLiteral("Image3"))->isVisible(), !admin);

    Class1* tip = front->ToolTip();
    QCOMPARE(tip->BackColor(), quint32(8438015));
    QCOMPARE(tip->Estilo(), 1);
    QCOMPARE(tip->Icono(), 1);
    QCOMPARE(tip->Duracion(), 50000);

    // "GERENCIA": refused to others; for an administrator the management menu takes the front
    // screen's place.
    front->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    if (admin) {
        QVERIFY(app->dialogs.messages.isEmpty());
        QVERIFY(app->main->Gerencia());
    } else {
        QCOMPARE(app->dialogs.Texts(), QStringList{"No tiene acceso. "});
        QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Exclamation);
        QVERIFY(!app->main->Gerencia());
    }
    // Only an administrator leaves the front screen, since the management menu replaces it.
    QCOMPARE(front->IsClosed(), admin);
}

void TstFrontVenta::listaDelTurno()
{
    CargaVentas();
    // A cancelled ticket: its charge set to 0, listed at 0.
    fixture::AgregaTicket(app->Db(), turno, QStringLiteral("2026-12-13 10:20:00"),
                          {Detalle{"ARTICULOS", "ARTICULOS", 0, 0}});
    AbreFront();
    ListView* lista = front->lsGridTurnos();
    // The list is filled only by cmdVentaActual, never when the screen opens.
    QCOMPARE(lista->RowCount(), 0); // empty until asked for
    Click("cmdVentaActual");

    // Ticket 3 belongs to the other shift and is absent, and ticket 1 shows its card payment of
    // 43.00. Cash sums 60 from ticket 1 and 20 from ticket 2, giving 80.00 over 2 payments; card
    // gives 43.00 over 1; together 123.00 over 3. Ticket 4 has no payment row and shows blanks.
    const QVector<QStringList> esperado{
        {"13/12/26 09:15:00", "1", "43.00", "TARJETA"},
        {"13/12/26 09:40:00", "2", "20.00", "EFECTIVO"},
        {"13/12/26 10:05:00", "4", "", ""},
        {"13/12/26 10:20:00", "5", "0.00", ""},
        {"", "", "----------", ""},
        {"", "EFE$", "80.00", "2"},
        {"", "TAR$", "43.00", "1"},
        {"", "", "----------", ""},
        {"", "TOT$", "123.00", "3"},
    };
    QCOMPARE(lista->RowCount(), esperado.size());
    for (int r = 0; r < esperado.size(); ++r)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(lista->Text(r, c), esperado[r][c]);
    // Loading the list also sets the global first/last ticket and the cash and card totals, and
    // the last ticket counts the cancelled ticket 5.
    QCOMPARE(app->g.ShiftFirstTicket, 1.0);
    QCOMPARE(app->g.ShiftLastTicket, 5.0);
    QCOMPARE(app->g.ShiftCashTotal, 80.0);
    QCOMPARE(app->g.ShiftCardTotal, 43.0);

    // Reloading gives the same list, not a longer one.
    Click("cmdVentaActual");
    QCOMPARE(lista->RowCount(), esperado.size());
}

void TstFrontVenta::turnoSinTickets()
{
    AbreFront();
    // Stale values set here must be reset to zero when the shift has no tickets.
    app->g.ShiftCashTotal = 5;
    app->g.ShiftLastTicket = 9;
    Click("cmdVentaActual");
    QCOMPARE(front->lsGridTurnos()->RowCount(), 0);
    QCOMPARE(app->g.ShiftFirstTicket, 0.0);
    QCOMPARE(app->g.ShiftLastTicket, 0.0);
    QCOMPARE(app->g.ShiftCashTotal, 0.0);
    QCOMPARE(app->g.ShiftCardTotal, 0.0);
}

void TstFrontVenta::globoDeArticulos()
{
    CargaVentas();
    DbConnection& db = app->Db();
    const qint64 cig = fixture::AgregaArticulo(db, QStringLiteral("Cigarros"));
    const qint64 chicle = fixture::AgregaArticulo(db, QStringLiteral("Chicle"));
    fixture::AgregaVenta(db, 1, cig, 15.5, 2, QStringLiteral("2026-12-13 09:14:00"));
    fixture::AgregaVenta(db, 1, chicle, 3, 1, QStringLiteral("2026-12-13 09:14:30"));
    // The trailing 0 marks the line as removed, so the balloon counts 2 articles and leaves out
    // the 5 X 3 line.
    fixture::AgregaVenta(db, 1, chicle, 3, 5, QStringLiteral("2026-12-13 09:14:40"), 0); // removed line
    AbreFront();
    Click("cmdVentaActual");
    ListView* lista = front->lsGridTurnos();
    Class1* tip = front->ToolTip();

    // Hovering ticket 1's row opens the balloon with one line per live article, each quantity X
    // price = amount (2 X 15.5 = 31).
    emit lista->RowHovered(0);
    QWidget* ventana = tip->TipWindow();
    QVERIFY(ventana);
    QCOMPARE(tip->ShownTitle(), QStringLiteral("Ticket : 1"));
    QCOMPARE(tip->ShownIcon(), 1);
    QCOMPARE(tip->ShownBackground(), QColor(0xFF, 0xC0, 0x80));
    QCOMPARE(tip->ShownText(), QStringLiteral("Articulos Vendidos: 2\nPara el Ticket: 1\n\n"
                                              "Articulo: Cigarros - 2 X 15.5 = 31\nArticulo: Chicle - 1 X 3 = 3"));

    // Same row, a summary row, or no row: the balloon stays as it is.
    for (int row : {0, 4, 7, -1}) {
        emit lista->RowHovered(row);
        QCOMPARE(tip->TipWindow(), ventana);
        QCOMPARE(tip->ShownTitle(), QStringLiteral("Ticket : 1"));
    }

    // A ticket without live lines shows none of the previous ticket's.
    emit lista->RowHovered(1);
    QCOMPARE(tip->ShownTitle(), QStringLiteral("Ticket : 2"));
    // With no live lines, the text ends after the ticket line with a single newline and carries no
    // article text.
    QCOMPARE(tip->ShownText(), QStringLiteral("Articulos Vendidos: 0\nPara el Ticket: 2\n"));

    // A ticket sold without the server is known by its folio too, beside the server's number.
    db.Execute(QStringLiteral("UPDATE ticket SET folio = 'C2-000007' WHERE id_ticket = 2"));
    Click("cmdVentaActual");
    emit lista->RowHovered(0);
    emit lista->RowHovered(1);
    QCOMPARE(tip->ShownTitle(), QStringLiteral("Ticket : 2 (C2-000007)"));
    QCOMPARE(tip->ShownText(), QStringLiteral("Articulos Vendidos: 0\nPara el Ticket: 2 (C2-000007)\n"));
}

void TstFrontVenta::cerrarTurno()
{
    CargaVentas();
    AbreFront();
    // The close time stored and printed comes from this test clock.
    app->clock.Set(QDateTime(QDate(2026, 12, 13), QTime(22, 30, 0)));
    Click("Command4");

    DbResultSet rs = app->Db().Execute(QStringLiteral("SELECT * FROM turnos WHERE id_turno = ?"), {turno});
    QCOMPARE(rs.Fields(QStringLiteral("abierto")).ToInt64(), qint64(0));
    QCOMPARE(rs.Fields(QStringLiteral("fechacierre")).ToString(), QStringLiteral("2026-12-13 22:30:00"));
    QCOMPARE(rs.Fields(QStringLiteral("responsable")).ToString(), QStringLiteral("gerente"));
    // A closed shift leaves no current shift id.
    QCOMPARE(app->g.CurrentShiftId, 0.0);

    QCOMPARE(app->printer.EndedCount(), 1);
    QStringList esperado = Encabezado(QStringLiteral("13-12-2026 22:30:00"));
    esperado << "" << kIguales << ""
             << " Total EFECTIVO : $80.00"
             << " Total TARJETA : $43.00"
             << " Total INGRESO : $123.00";
    // The last ticket is 4 because this test adds no ticket 5. The report also carries only
    // totals, not the ticket rows shown by imprimirListado.
    esperado << Pie(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("22:30:00"));
    QCOMPARE(app->printer.Last().Lines(), esperado);
    // Every printed line starts in the same non-bold font at size 8.5.
    for (const auto& op : app->printer.Last().LineStarts()) {
        QCOMPARE(op.fontName, QStringLiteral("FontA11"));
        QCOMPARE(op.fontSize, 8.5);
        QVERIFY(!op.bold);
    }

    // On to the leave screen.
    QVERIFY(front.isNull() || front->IsClosed());
    QVERIFY(app->Find<frmSalir>());
}

void TstFrontVenta::cerrarTurnoSinUsuarioNoHaceNada()
{
    AbreFront();
    // With no user name, closing must change nothing: the shift stays open, nothing prints and the
    // screen stays.
    app->g.CurrentUserName.clear();
    Click("Command4");
    QCOMPARE(app->database.Count(QStringLiteral("turnos"), QStringLiteral("abierto = 1")), qint64(1));
    QVERIFY(app->printer.documents.empty());
    QCOMPARE(app->g.CurrentShiftId, turno);
    QVERIFY(!front->IsClosed());
}

void TstFrontVenta::turnoYaCerradoEnOtraCaja()
{
    AbreFront();
    DbConnection otraCaja;
    // A second connection to the same database closes the shift first, as another till would.
    TestServer::Open(otraCaja, app->database.Name());
    QCOMPARE(
        TurnosStore::CerrarTurno(otraCaja, QDateTime(QDate(2026, 12, 13), QTime(21, 0)), QStringLiteral("beto"), turno),
        TurnosStore::Cierre::Cerrado);

    Click("Command4");
    // The screen must notice the earlier close, warn, print nothing, and keep beto's close time
    // and user.
    QCOMPARE(app->dialogs.Texts(), QStringList{"El turno 1 ya fue cerrado; no se imprime otro corte de caja."});
    QVERIFY(app->printer.documents.empty());
    QCOMPARE(app->database.Scalar(QStringLiteral("SELECT CONCAT(responsable, ' ', fechacierre) FROM turnos")),
             QStringLiteral("beto 2026-12-13 21:00:00"));
    QVERIFY(!front->IsClosed());
    QVERIFY(!app->Find<frmSalir>());
}

void TstFrontVenta::cierreEsperaAlServidor()
{
    // The till reaches the server only through this relay, so the test can cut and restore the
    // link.
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection caja;
    caja.Open(QStringLiteral("127.0.0.1:%1").arg(relay.Port()), TestServer::User(), TestServer::Password(),
              app->database.Name());
    app->g.Db = &caja;
    AbreFront();

    // The server goes away as the close is confirmed, its answer lost; it comes back while the
    // till waits, and the close goes through once, with one report.
    relay.CutAfter("COMMIT");
    app->dialogs.onWait = [&](int intento) {
        if (intento == 1)
            relay.Stop();
        if (intento == 3)
            relay.Start();
    };
    Click("Command4");
    // g.Db is pointed back at the app's connection before caja, a local, goes out of scope while
    // the app lives on until cleanup.
    app->g.Db = &app->Db();
    QCOMPARE(app->dialogs.waits.size(), 1);
    QCOMPARE(app->dialogs.waits[0].attempts, 3);
    QVERIFY(app->dialogs.waits[0].text.startsWith(QStringLiteral("Esperando al servidor de la base de datos")));
    // The first detail of the wait dialog holds the connection error that started the wait.
    QVERIFY2(app->dialogs.waits[0].details[0].startsWith(QStringLiteral("Error 20")),
             qPrintable(app->dialogs.waits[0].details[0]));
    QVERIFY(app->dialogs.messages.isEmpty());
    // Exactly one closed row for gerente proves the retried close was not applied twice.
    QCOMPARE(app->database.Count(QStringLiteral("turnos"), QStringLiteral("abierto = 0 AND responsable = 'gerente'")),
             qint64(1));
    QCOMPARE(app->printer.EndedCount(), 1);
    QVERIFY(app->Find<frmSalir>());
}

void TstFrontVenta::impresoraFallaAlCerrar_data()
{
    QTest::addColumn<bool>("alEmpezar");
    QTest::addColumn<int>("despuesDe");
    // One row fails when printing starts; the other lets the report begin and fails partway
    // through.
    QTest::newRow("no empieza") << true << -1;
    QTest::newRow("falla a media hoja") << false << 12;
}

void TstFrontVenta::impresoraFallaAlCerrar()
{
    QFETCH(bool, alEmpezar);
    QFETCH(int, despuesDe);
    AbreFront();
    app->printer.failToStart = alEmpezar;
    app->printer.failAfter = despuesDe;
    Click("Command4");
    QCOMPARE(app->dialogs.messages.size(), 1);
    QVERIFY2(app->dialogs.LastText().startsWith(QStringLiteral("No se pudo imprimir el corte de caja.")),
             qPrintable(app->dialogs.LastText()));
    // In both rows the shift is closed before printing, so it stays closed and the screen still
    // moves on to frmSalir.
    QVERIFY(app->dialogs.LastText().endsWith(QStringLiteral("El turno ya quedó cerrado.")));
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Error);
    QCOMPARE(app->database.Count(QStringLiteral("turnos"), QStringLiteral("abierto = 1")), qint64(0));
    QCOMPARE(app->g.CurrentShiftId, 0.0);
    QVERIFY(app->Find<frmSalir>());
}

void TstFrontVenta::imprimirListado()
{
    CargaVentas();
    AbreFront();
    Click("cmdVentaActual");
    app->clock.Set(QDateTime(QDate(2026, 12, 13), QTime(11, 0, 0)));
    Click("cmdImprimir");

    // A ticket line is the number right-justified to 10 characters, two spaces, then the payment
    // right-justified to 12.
    auto renglon = [](const QString& ticket, const QString& abono) {
        return ticket.rightJustified(10) + "  " + abono.rightJustified(12);
    };
    // The shift is still open, so its end line shows the print time.
    QStringList esperado = Encabezado(QStringLiteral("13-12-2026 11:00:00")); // open: ends now
    esperado << kIguales << "TICKET      ABONO" << kIguales;
    esperado << renglon("1", "43.00") << renglon("2", "20.00") << renglon("4", "");
    esperado << QString(12, ' ') + "----------"
             << "EFE$        80.00"
             << "TAR$        43.00" << QString(12, ' ') + "----------"
             << "TOT$        123.00";
    esperado << Pie(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("11:00:00"));
    QCOMPARE(app->printer.EndedCount(), 1);
    QCOMPARE(app->printer.Last().Lines(), esperado);

    // Listing leaves the shift as it was.
    QCOMPARE(app->database.Count(QStringLiteral("turnos"), QStringLiteral("abierto = 1")), qint64(1));
    QCOMPARE(app->g.CurrentShiftId, turno);
    QVERIFY(!front->IsClosed());
}

void TstFrontVenta::imprimirAntesDeCargarLaLista()
{
    CargaVentas();
    AbreFront();
    // Printing before any load lists no tickets, reports 0 for both the first and last ticket, and
    // uses the starting clock time of 10:00:00.
    Click("cmdImprimir");
    QStringList esperado = Encabezado(QStringLiteral("13-12-2026 10:00:00"));
    esperado << kIguales << "TICKET      ABONO" << kIguales;
    esperado << Pie(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("10:00:00"));
    QCOMPARE(app->printer.Last().Lines(), esperado);
}

// QTEST_MAIN builds the application and runs every test slot in turn. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstFrontVenta)
#include "tst_frontventa.moc"
