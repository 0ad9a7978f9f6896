// Every screen fits a 1024 x 768 till screen: the window inside the main window's work area, no
// control outside it, no button or text cut short, the sale screen's amounts whole and its lists
// without a horizontal scroll bar.
#include "admin/frmGerencia.h"
#include "admin/frmReporteIngresos.h"
#include "admin/frmTablero.h"
#include "app/frmFrontVenta.h"
#include "catalog/frmArticulo.h"
#include "catalog/frmArticulos.h"
#include "catalog/frmUsuarios.h"
#include "inventory/frmEntradas.h"
#include "kit/CajaFecha.h"
#include "kit/ListView.h"
#include "sales/frmFormaDePago.h"
#include "sales/frmVentas.h"
#include "support/TestApp.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// One value per screen checked; the order matters, since screensFit logs in as an administrator
// for every value from Gerencia on.
enum class Pantalla {
    Splash,
    Login,
    Front,
    Venta,
    Cantidad,
    Autorizacion,
    Precio,
    FormaDePago,
    Efectivo,
    Tarjeta,
    Telefono,
    Salir,
    Gerencia,
    ReporteIngresos,
    Entradas,
    Requisicion,
    ExistenciaTienda,
    ExistenciaBodega,
    Articulos,
    ArticuloAlta,
    ArticuloModifica,
    Secciones,
    Almacenes,
    UsuariosCatalogo,
    Usuario,
    Sucursal,
    ImpresoraTicket,
    Tablero,
    TableroExistencia
};

// The one in front, as the cashier sees it.
FormBase* EnFrente(TestApp& app)
{
    // Only the active MDI subwindow counts, so the screen a row is about must be the last one
    // opened or activated.
    QMdiSubWindow* sub = app.main->Area()->activeSubWindow();
    return sub ? qobject_cast<FormBase*>(sub->widget()) : nullptr;
}

// Names of visible controls of `form` that reach outside the work area.
QStringList FueraDelArea(FormBase* form, QWidget* area)
{
    // Holds one line per offence, listing the window and then each control, so a failure message
    // names everything that overflows.
    QStringList out;
    const QRect inside = area->rect();
    // The window's frame is mapped into the work area's coordinates, so both rectangles are
    // compared in one system.
    const QRect frame(form->Frame()->mapTo(area, QPoint(0, 0)), form->Frame()->size());
    if (!inside.contains(frame))
        out << QStringLiteral("window %1").arg(form->objectName());
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Hidden controls and Qt's own internal children, named "qt_…", are left out.
        if (!w->isVisibleTo(form) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Cells and editors inside a list scroll with it; the list itself is checked.
        if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()) == nullptr && w->parentWidget() &&
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget()))
            continue;
        // For example a button reported as "QPushButton cmdSalir at 940,700 120x40" reaches 1060
        // px across, past a 1024 px area.
        const QRect r(w->mapTo(area, QPoint(0, 0)), w->size());
        if (!inside.contains(r))
            out << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    return out;
}

// Tells an amount from other text: only dollar signs, spaces, digits, commas, dots and minus
// signs, at least one of them, so "$ 1,234.50" matches and "AGUA 1L" or an empty text does not.
bool EsImporte(const QString& text)
{
    static const QRegularExpression importe(QStringLiteral("^[$ 0-9,.-]+$"));
    return importe.match(text).hasMatch();
}

// Names of visible buttons and one-line labels of `form` narrower than their text, read-only boxes
// whose amount does not fit, and read-only boxes whose longer text does not show its beginning:
// what a user would see cut short.
QStringList Recortados(FormBase* form)
{
    // Each control can add several lines; falta collects how many pixels of its text do not show.
    QStringList out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        int falta = 0;
        auto* label = qobject_cast<QLabel*>(w);
        auto* edit = qobject_cast<QLineEdit*>(w);
        // A button, or a one-line label with text, is short by how much its minimum size hint
        // exceeds its present width.
        if (qobject_cast<QAbstractButton*>(w) || (label && !label->wordWrap() && !label->text().isEmpty()))
            falta = w->minimumSizeHint().width() - w->width();
        // A layout given less than its widgets' minimum lays them over each other.
        const int minimo = std::max(w->minimumWidth(), w->layout() ? w->layout()->minimumSize().width() : 0);
        // A squeezed control is reported here, and the else chain then skips the wrapped-label and
        // read-only-box checks for it; a shortfall already put in falta is still reported below.
        if (minimo > w->width())
            out << QStringLiteral("%1 %2 squeezed to %3 of %4 px")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                       .arg(w->width())
                       .arg(minimo);
        else if (label && label->wordWrap() && label->heightForWidth(label->width()) > label->height())
            out << QStringLiteral("QLabel %1 needs %2 px of height, has %3")
                       .arg(label->objectName())
                       .arg(label->heightForWidth(label->width()))
                       .arg(label->height());
        else if (edit && edit->isReadOnly())
            falta = edit->fontMetrics().horizontalAdvance(edit->text()) + 6 - edit->contentsRect().width();
        // A cut text that is not an amount passes if the box still shows its beginning (cursor at
        // 0); amounts must always fit whole.
        if (falta > 0 && edit && !EsImporte(edit->text()) && edit->cursorPosition() == 0)
            falta = 0;
        // A list shows its amounts whole, and every text of a column fitted to its texts; one
        // that fits its width does not scroll sideways.
        if (auto* list = qobject_cast<ListView*>(w)) {
            // A list counts as elastic when any of its columns stretches; only such a list is
            // blamed for a horizontal scroll bar.
            bool elastica = false;
            for (int c = 0; c < list->ColumnCount(); ++c)
                elastica = elastica || list->header()->sectionResizeMode(c) == QHeaderView::Stretch;
            if (elastica && list->horizontalScrollBar()->isVisible())
                out << QStringLiteral("%1 scrolls sideways").arg(list->objectName());
            for (int c = 0; c < list->ColumnCount(); ++c) {
                // Only visible columns that size to their contents or are right-aligned like
                // amounts have their cells measured.
                if (list->isColumnHidden(c) || (list->header()->sectionResizeMode(c) != QHeaderView::ResizeToContents &&
                                                !(list->ColumnAlignment(c) & Qt::AlignRight)))
                    continue;
                // The style keeps this much clear on each side of a cell's text.
                const int margen = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
                // At most the first 30 rows are measured.
                for (int r = 0; r < list->RowCount() && r < 30; ++r) {
                    // A cell is short when its text plus a margin on both sides exceeds the
                    // column: an 80 px text with 3 px margins in an 84 px column is short by 2 px.
                    const int cut =
                        list->fontMetrics().horizontalAdvance(list->Text(r, c)) + 2 * margen - list->columnWidth(c);
                    if (cut > 0)
                        out << QStringLiteral("%1 row %2 column %3 \"%4\" short by %5 px")
                                   .arg(list->objectName())
                                   .arg(r)
                                   .arg(c)
                                   .arg(list->Text(r, c))
                                   .arg(cut);
                }
            }
        }
        // Any shortfall still left after the exemptions above is reported once for the control.
        if (falta > 0)
            out << QStringLiteral("%1 %2 short by %3 px")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                       .arg(falta);
    }
    return out;
}

// The same long branch name goes into the database and into the session, so every place that shows
// the branch gets the long text.
const char* const kSucursalLarga = "Sucursal Centro Histórico Oaxaca de Juárez Plaza de la Danza y Soledad";

// What a busy shop fills the management screens with: long names, the largest amounts.
void LlenaTienda(DbConnection& db)
{
    // The upsert sets the long name whether or not branch 1 already exists.
    db.Execute("INSERT INTO sucursales(id_sucursal, sucursal, domicilio) VALUES (1, ?, 'Av. Juárez 123') "
               "ON DUPLICATE KEY UPDATE sucursal = VALUES(sucursal)",
               {kSucursalLarga});
    // Section 3 is the one the thirty articles below belong to, giving lists a long section name.
    db.Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES "
               "(3, 'DULCES, CHOCOLATES Y GOLOSINAS DE IMPORTACION')");
    db.Execute("INSERT INTO almacenes(id_almacen, almacen, eliminado) VALUES (1, 'ALMACEN GENERAL', 1), "
               "(2, 'BODEGA DEL SEGUNDO PISO JUNTO A LA ESCALERA DE SERVICIO', 1)");
    // Thirty articles with ids 100 to 129, the same long description numbered by i, the largest
    // prices and stocks; article 100 is the one the article-edit row opens.
    for (int i = 0; i < 30; ++i)
        db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                   "preciovespertino, precionocturno, existencia, almacengeneral, seccion) VALUES "
                   "(?, CONCAT('75010', ?), CONCAT('CHOCOLATE CON LECHE Y ALMENDRAS TOSTADAS EDICION ESPECIAL ', ?), "
                   "999999.99, 999999.99, 999999.99, 999999.99, 9999.999, 9999.999, 3)",
                   {100 + i, i, i});
    // A user with a long full name and a five-digit access count, to widen the users catalogue.
    db.Execute("INSERT INTO huser(username, userpassword, nombre, nivel, totalaccesos, borrado, enSistema) VALUES "
               "('supervisora.noche', 'x', 'MARIA GUADALUPE HERNANDEZ DE LA ROSA VILLASEÑOR', 'ADMI', 99999, 0, 0)");
    // Ticket 99999 is dated inside the income report's range (1 to 31 December) and on the day the
    // board's clock is set to.
    db.Execute("INSERT INTO ticket(id_ticket, fecha, id_turno, id_usuario, pagada) VALUES "
               "(99999, '2026-12-01 09:00:00', 99999, 'supervisora.noche', 1)");
    const char* detalle = "INSERT INTO ticket_detalle(id_ticket, fecha, cuenta, concepto, cargo, abono) VALUES "
                          "(99999, '2026-12-01 09:00:00', ?, ?, ?, ?)";
    // The charge of 9,999,999.99 equals the two payments together: 4,999,999.99 in cash plus
    // 5,000,000.00 by card.
    db.Execute(detalle, {"ARTICULOS", "ARTICULOS", 9999999.99, 0});
    db.Execute(detalle, {"EFECTIVO", "EFECTIVO", 0, 4999999.99});
    db.Execute(detalle, {"TARJETA", "TARJETA", 0, 5000000.00});
}

} // namespace

// Needed so Pantalla can be a data column and read back with QFETCH.
Q_DECLARE_METATYPE(Pantalla)

class TestFits1024 : public QObject {
    Q_OBJECT
private slots:
    void screensFit_data();
    void screensFit();
};

// One data row per Pantalla value, named after the screen it opens.
void TestFits1024::screensFit_data()
{
    QTest::addColumn<Pantalla>("pantalla");
    QTest::newRow("splash") << Pantalla::Splash;
    QTest::newRow("login") << Pantalla::Login;
    QTest::newRow("front screen") << Pantalla::Front;
    QTest::newRow("sale screen") << Pantalla::Venta;
    QTest::newRow("quantity keypad") << Pantalla::Cantidad;
    QTest::newRow("price authorisation") << Pantalla::Autorizacion;
    QTest::newRow("price keypad") << Pantalla::Precio;
    QTest::newRow("payment choice") << Pantalla::FormaDePago;
    QTest::newRow("cash") << Pantalla::Efectivo;
    QTest::newRow("card") << Pantalla::Tarjeta;
    QTest::newRow("top-up number") << Pantalla::Telefono;
    QTest::newRow("leaving") << Pantalla::Salir;
    QTest::newRow("management menu") << Pantalla::Gerencia;
    QTest::newRow("income report") << Pantalla::ReporteIngresos;
    QTest::newRow("goods receipt") << Pantalla::Entradas;
    QTest::newRow("requisition") << Pantalla::Requisicion;
    QTest::newRow("store stock") << Pantalla::ExistenciaTienda;
    QTest::newRow("warehouse stock") << Pantalla::ExistenciaBodega;
    QTest::newRow("article catalogue") << Pantalla::Articulos;
    QTest::newRow("new article") << Pantalla::ArticuloAlta;
    QTest::newRow("article edit") << Pantalla::ArticuloModifica;
    QTest::newRow("sections") << Pantalla::Secciones;
    QTest::newRow("warehouses") << Pantalla::Almacenes;
    QTest::newRow("users") << Pantalla::UsuariosCatalogo;
    QTest::newRow("new user") << Pantalla::Usuario;
    QTest::newRow("branch") << Pantalla::Sucursal;
    QTest::newRow("ticket printer") << Pantalla::ImpresoraTicket;
    QTest::newRow("board") << Pantalla::Tablero;
    QTest::newRow("board, low stock") << Pantalla::TableroExistencia;
}

void TestFits1024::screensFit()
{
    QFETCH(Pantalla, pantalla);
    TestApp app;
    // The main window takes exactly the till's screen size before anything is opened or measured.
    app.main->setGeometry(0, 0, 1024, 768);
    // Waiting for exposure makes the geometry real, so later sizes come from an actual layout.
    QVERIFY(QTest::qWaitForWindowExposed(app.main.get()));
    // Section 2 and article 12 give the top-up screen its carrier's article; article 10 is the
    // long-named, dearest one every sale scans.
    app.Db().Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES (2, 'TELCEL')");
    app.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                     "preciovespertino, precionocturno, existencia, seccion) VALUES "
                     "(10, '7501', 'GALLETAS EMPERADOR CHOCOLATE RELLENAS 109 G', 999999.99, 999999.99, 999999.99, "
                     "999999.99, 10, NULL), (12, '7503', 'RECARGA TELCEL 50', 50, 50, 50, 50, 0, 2)");
    LlenaTienda(app.Db());
    // Set before the status bar is filled, so its panel carries the long branch name.
    app.g.BranchName = QString::fromUtf8(kSucursalLarga);
    // Front, Precio and every screen from Gerencia on need an administrator; the rest are opened
    // by a cashier, all on shift 7.
    const bool admin = pantalla == Pantalla::Front || pantalla == Pantalla::Precio || pantalla >= Pantalla::Gerencia;
    // Autorizacion and Precio both press F7 in a sale and differ only in this level: "ADMIN" for
    // Precio, "CAJA" for Autorizacion.
    app.LogInAs(admin ? "gerente" : "cajero", pantalla == Pantalla::Precio ? "ADMIN" : admin ? "ADMI" : "CAJA", 7);
    app.main->LlenaBarraDeEstado();

    // Stays null unless vende ran; the sale-screen checks at the end use that to know whether a
    // sale exists.
    frmVentas* venta = nullptr;
    auto vende = [&] {
        app.main->AbrirVentas();
        venta = app.Find<frmVentas>();
        QLineEdit* code = venta->findChild<QLineEdit*>("txtCodigo");
        // Three scans of code 7501 give the sale several lines of the long-named article.
        for (int i = 0; i < 3; ++i)
            QTest::keyClicks(code, "7501\r");
        // The largest a line can be: 9 999 of the dearest price.
        venta->CambiaCantidad(0, 9999);
        venta->CargoArticuloACuenta(999999.99, 9999); // as the keypad does on closing
        // The search fills the article list, which the end of the test needs to have rows.
        QTest::keyClicks(venta->findChild<QLineEdit*>("txtBuscaArticulo"), "GALLETAS");
        // The code box is returned so callers can press function keys in it.
        return code;
    };
    // This switch reaches the screen itself, or the management menu for every management screen;
    // the second switch opens the management screens from that menu.
    switch (pantalla) {
    case Pantalla::Splash:
        app.main->AbrirSplash();
        break;
    case Pantalla::Login:
        app.main->AbrirLogin();
        break;
    case Pantalla::Front: {
        // The shift list with a card payment of a long concept and the largest amounts.
        app.Db().Execute("INSERT INTO ticket(id_ticket, fecha, id_turno, id_usuario, pagada) VALUES "
                         "(5000, '2026-12-13 09:00:00', 7, 'gerente', 1)");
        const char* detalle = "INSERT INTO ticket_detalle(id_ticket, fecha, cuenta, concepto, cargo, abono) "
                              "VALUES (5000, '2026-12-13 09:00:00', ?, ?, ?, ?)";
        app.Db().Execute(detalle, {"ARTICULOS", "ARTICULOS", 9999999.99, 0});
        app.Db().Execute(detalle, {"TARJETA", "PAGO CON TARJETA CONFIRMADO POR LA TERMINAL", 0, 9999999.99});
        app.main->AbrirFrontVenta();
        // Shows the current shift's list, which holds the ticket just inserted.
        app.main->FrontVenta()->findChild<QPushButton*>("cmdVentaActual")->click();
        break;
    }
    case Pantalla::Venta:
        vende();
        break;
    case Pantalla::Cantidad:
        // F6 on the code box opens the quantity keypad over the sale.
        QTest::keyClick(vende(), Qt::Key_F6);
        break;
    case Pantalla::Autorizacion:
    case Pantalla::Precio:
        QTest::keyClick(vende(), Qt::Key_F7);
        break;
    case Pantalla::FormaDePago:
        // F12 opens the payment choice; the cash and card rows then press its first or second
        // button.
        QTest::keyClick(vende(), Qt::Key_F12);
        break;
    case Pantalla::Efectivo:
        QTest::keyClick(vende(), Qt::Key_F12);
        app.Find<frmFormaDePago>()->Command1_Click();
        break;
    case Pantalla::Tarjeta:
        QTest::keyClick(vende(), Qt::Key_F12);
        app.Find<frmFormaDePago>()->Command2_Click();
        break;
    case Pantalla::Telefono:
        app.main->AbrirVentas();
        // The top-up number screen opens over an open sale screen.
        app.main->AbrirNumeroTelefono(Carrier::Telcel);
        break;
    case Pantalla::Salir:
        app.main->AbrirSalir();
        break;
    case Pantalla::Gerencia:
        // AbrirGerencia returns false when the menu does not open, which would fail the row here.
        QVERIFY(app.main->AbrirGerencia());
        break;
    default:
        QVERIFY(app.main->AbrirGerencia());
        break;
    }
    // The management menu is the parent the screens below are opened from.
    FormBase* menu = app.main->Gerencia();
    switch (pantalla) {
    case Pantalla::ReporteIngresos: {
        app.main->AbrirReporteIngresos(menu);
        auto* report = app.Find<frmReporteIngresos>();
        // The range takes in ticket 99999 and its largest amounts before the report is fetched.
        report->findChild<CajaFecha*>("dtFechaInicial")->setDate(QDate(2026, 12, 1));
        report->findChild<CajaFecha*>("dtFechaFinal")->setDate(QDate(2026, 12, 31));
        report->TraeIngresos();
        break;
    }
    case Pantalla::Entradas: {
        app.main->AbrirEntradas(menu);
        auto* entradas = app.Find<frmEntradas>();
        // Searching and entering a row loads an article into the entry panel; 9999.999 is the
        // largest quantity a line gets.
        QTest::keyClicks(entradas->findChild<QLineEdit*>("txtBusca"), "CHOCOLATE");
        auto* articulos = entradas->findChild<ListView*>("lsGridArticulos");
        articulos->selectRow(0);
        QTest::keyClick(articulos, Qt::Key_Return);
        QTest::keyClicks(entradas->findChild<QLineEdit*>("txtCantidad"), "9999.999");
        entradas->cmdAgregar_Click();
        articulos->selectRow(1);
        QTest::keyClick(articulos, Qt::Key_Return); // the entry panel open again, over the lines
        break;
    }
    case Pantalla::Requisicion:
        app.main->AbrirRequisicion(menu);
        break;
    case Pantalla::ExistenciaTienda:
        app.main->AbrirExistenciaTienda(menu);
        break;
    case Pantalla::ExistenciaBodega:
        app.main->AbrirExistenciaBodega(menu);
        break;
    case Pantalla::Articulos:
        app.main->AbrirArticulos(menu);
        // A selected row shows the list as it looks in use.
        app.Find<frmArticulos>()->findChild<ListView*>("lsGridArticulos")->selectRow(0);
        break;
    case Pantalla::ArticuloAlta:
    case Pantalla::ArticuloModifica: {
        app.main->AbrirArticulos(menu);
        auto* articulos = app.Find<frmArticulos>();
        // Alta opens an empty article form; Modifica loads article 100 from LlenaTienda.
        auto* articulo = pantalla == Pantalla::ArticuloAlta ? new frmArticulo(app.g, frmArticulo::Modo::Alta)
                                                            : new frmArticulo(app.g, frmArticulo::Modo::Modifica, 100);
        articulo->ShowForm(articulos);
        break;
    }
    case Pantalla::Secciones:
        app.main->AbrirAltaSeccionArticulos(menu);
        break;
    case Pantalla::Almacenes:
        app.main->AbrirAltaAlmacenes(menu);
        break;
    case Pantalla::UsuariosCatalogo:
        app.main->AbrirUsuariosCatalogo(menu);
        break;
    case Pantalla::Usuario:
        app.main->AbrirUsuariosCatalogo(menu);
        (new frmUsuarios(app.g))->ShowForm();
        break;
    case Pantalla::Sucursal:
        app.main->AbrirSucursal(menu);
        break;
    case Pantalla::ImpresoraTicket:
        app.main->AbrirImpresoraTicket(menu);
        break;
    case Pantalla::Tablero:
    case Pantalla::TableroExistencia: {
        // The busy day's hours; the long names and largest stocks in the low-stock list.
        app.clock.Set(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
        // Every article's stock (9999.999 at most) falls below this minimum, and the large
        // general-store figure widens the stock columns.
        app.Db().Execute("UPDATE articulos SET existenciaminima = 99999999.999, almacengeneral = 99999999.999");
        app.main->AbrirTablero(menu);
        auto* tablero = app.Find<frmTablero>();
        if (pantalla == Pantalla::TableroExistencia)
            tablero->findChild<QTabWidget*>("tabTablero")->setCurrentIndex(frmTablero::Existencia);
        break;
    }
    default:
        break;
    }
    // Whatever is active after opening is what gets measured, so a row whose screen did not come
    // to the front fails here.
    FormBase* form = EnFrente(app);
    QVERIFY(form);
    QTRY_VERIFY(form->isVisible());
    // Posted layout and resize events are delivered before measuring, so sizes are final.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    // The MDI viewport is the work area: what lies outside it is hidden under the main window's
    // frame or bars.
    const QStringList fuera = FueraDelArea(form, app.main->Area()->viewport());
    QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join('\n')));
    const QStringList cortos = Recortados(form);
    QVERIFY2(cortos.isEmpty(), qPrintable(cortos.join('\n')));
    // The status bar's panels read whole below every screen (a long one shortened with "…").
    for (QLabel* panel : app.main->StatusBar1()->findChildren<QLabel*>()) {
        // Only visible panels are checked; each must be at least as wide as its minimum size hint.
        if (panel->isVisible())
            QVERIFY2(panel->width() >= panel->minimumSizeHint().width(),
                     qPrintable(QStringLiteral("%1 \"%2\" %3 < %4")
                                    .arg(panel->objectName(), panel->text())
                                    .arg(panel->width())
                                    .arg(panel->minimumSizeHint().width())));
    }
    // Runs only when the sale screen itself is in front, not when a keypad or payment screen
    // opened over it.
    if (venta && form == venta) {
        // The biggest total there is, whole; the lists fit their columns.
        auto* total = venta->findChild<QLabel*>("lblTotal");
        // The total must begin with "$ 10,", coming from the lines entered in vende, and the label
        // must be wide enough for its whole text.
        QVERIFY2(total->text().startsWith("$ 10,"), qPrintable(total->text()));
        QVERIFY2(total->width() >= total->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(total->width()).arg(total->sizeHint().width())));
        // The paid and balance labels must be visible as well as wide enough.
        for (const char* name : {"lblPago", "lblSaldo"}) {
            auto* l = venta->findChild<QLabel*>(name);
            QVERIFY2(l->isVisible() && l->width() >= l->sizeHint().width(), name);
        }
        // Both lists must have rows, so the scroll-bar check is made with content in them.
        for (const char* name : {"lsGridDetalle", "lsGridArticulos"}) {
            auto* list = venta->findChild<ListView*>(name);
            QVERIFY2(list->RowCount() > 0, name);
            // The column widths, 0 for hidden columns, go into the failure message to show which
            // column pushes the list too wide.
            QString widths;
            for (int c = 0; c < list->ColumnCount(); ++c)
                widths += QStringLiteral(" %1").arg(list->isColumnHidden(c) ? 0 : list->columnWidth(c));
            QVERIFY2(
                !list->horizontalScrollBar()->isVisible(),
                qPrintable(QStringLiteral("%1: columns%2 in %3").arg(name, widths).arg(list->viewport()->width())));
        }
    }
}

QTEST_MAIN(TestFits1024)
#include "tst_fits1024.moc"
