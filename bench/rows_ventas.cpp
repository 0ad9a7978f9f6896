// The sale screen: a scan by code, name search keystrokes, and saving a ticket with its payment;
// the goods receipt's picker.
#include "BenchTable.h"

#include "inventory/frmEntradas.h"
#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"
#include "sales/VentasStore.h"
#include "sales/frmVentas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <cstdio>

namespace {

frmVentas* ventas = nullptr;
// The search box and list, found once: a keystroke is timed, not the bench looking for them.
QLineEdit* ventasBusca = nullptr;
ListView* ventasLista = nullptr;
ListaBusqueda* ventasBusqueda = nullptr;

// The searches run on a thread of their own: the screen's event loop runs until the rows came.
void EsperaFilas(const ListaBusqueda* lista)
{
    while (lista->Buscando())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

frmVentas& Ventas(BenchShop& shop)
{
    if (!ventas) {
        ventas = new frmVentas(shop.g);
        ventas->ShowForm();
        ventas->resize(1126, 695); // its size in the program's main window on a 1366x768 till
        ventasBusca = ventas->findChild<QLineEdit*>(QStringLiteral("txtBuscaArticulo"));
        ventasLista = ventas->findChild<ListView*>(QStringLiteral("lsGridArticulos"));
        ventasBusqueda = ventas->findChild<ListaBusqueda*>();
    }
    return *ventas;
}

void ClearTicket(BenchShop& shop)
{
    Ventas(shop).lsGridDetalle()->ClearRows();
    shop.g.AccountTotal = 0;
    Ventas(shop).ActualizaCuenta();
}

// The search as the screen ran it before the side table: the name index walked for the first
// twenty matches, then their rows.
void BareSearch(BenchShop& shop, const QString& text)
{
    DbResultSet rs = shop.db.Execute(
        QStringLiteral("SELECT a.articulo, a.preciopublico as Precio, a.id_articulo, a.existencia, a.codigo, "
                       "a.seccion from (SELECT id_articulo FROM articulos WHERE articulo like ? ORDER BY articulo, "
                       "id_articulo LIMIT 20) AS f JOIN articulos a ON a.id_articulo = f.id_articulo order by "
                       "a.articulo, a.id_articulo"),
        {QLatin1Char('%') + text.trimmed() + QLatin1Char('%')});
    (void)rs.RecordCount();
}

void ScreenSearch(BenchShop& shop, const QString& text)
{
    frmVentas& v = Ventas(shop);
    ventasBusca->setText(text);
    v.Busquita();
    EsperaFilas(ventasBusqueda);
    (void)ventasLista->RowCount();
}

BenchRow KeystrokeRow(int order, const QString& path, const QStringList& keys)
{
    BenchRow row;
    row.order = order;
    row.path = path;
    row.bareIs = QStringLiteral("`articulo like '%text%'` over the name index, 20 rows");
    row.repetitions = int(keys.size());
    row.keystroke = true;
    row.setUp = [](BenchShop&, int) { FlushScreen(); }; // the keystroke before, painted
    row.program = [keys](BenchShop& shop, int i) { ScreenSearch(shop, keys[i % keys.size()]); };
    row.bare = [keys](BenchShop& shop, int i) { BareSearch(shop, keys[i % keys.size()]); };
    return row;
}

const BenchRowAdded scan{{
    .order = 20,
    .path = QStringLiteral("Scan by code, sale screen (line and total shown)"),
    .bareIs = QStringLiteral("the code statement"),
    .repetitions = 200,
    .scan = true,
    .prepare = [](BenchShop& shop) { ClearTicket(shop); },
    .program =
        [](BenchShop& shop, int i) {
            Ventas(shop).ChecaCodigoArticulo(CodeAt(i));
            if (i % 20 == 0)
                ClearTicket(shop); // a ticket of twenty lines, then the next
        },
    .bare =
        [](BenchShop& shop, int i) {
            DbResultSet rs = VentasStore::ChecaCodigoArticulo(shop.db, 1, CodeAt(i));
            (void)rs.Fields(QStringLiteral("Precio")).ToDouble();
        },
    .finish = [](BenchShop& shop) { ClearTicket(shop); },
}};

// What a cashier types, keystroke by keystroke, on the generated catalogue ("PRODUCT FLAVOUR n G id").
const BenchRowAdded common{
    KeystrokeRow(30, QStringLiteral("Name search keystroke, sale screen: common names"),
                 Keystrokes({QStringLiteral("CERVEZA"), QStringLiteral("PAPAS"), QStringLiteral("GALLETAS"),
                             QStringLiteral("REFRESCO"), QStringLiteral("CHOCOLATE"), QStringLiteral("LECHE LIGHT")},
                            3))};
const BenchRowAdded rare{
    KeystrokeRow(31, QStringLiteral("Name search keystroke, sale screen: one article's name"),
                 Keystrokes({QStringLiteral("PAPAS QUESO 512 G"), QStringLiteral("GALLETAS MANGO 33 G"),
                             QStringLiteral("CAFE LIMON 7 G 3270"), QStringLiteral("JUGO FRESA 990"),
                             QStringLiteral("LECHE MINI 18 G 4456")},
                            3))};
const BenchRowAdded absent{KeystrokeRow(
    32, QStringLiteral("Name search keystroke, sale screen: names not there"),
    Keystrokes({QStringLiteral("CERVESA"), QStringLiteral("XBOX 360"), QStringLiteral("SHAMPOO"),
                QStringLiteral("CHILE LIMON"), QStringLiteral("PAPAS CERVEZA"), QStringLiteral("AGUA 1000 G")},
               3))};
// Every letter and digit, and what follows them (common pairs, rare ones, pairs no name holds).
const QStringList kUnCaracter =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789Ñ").split(QString(), Qt::SkipEmptyParts);
const QStringList kDosCaracteres = {
    QStringLiteral("CE"), QStringLiteral("PA"), QStringLiteral("GA"), QStringLiteral("XB"), QStringLiteral("JU"),
    QStringLiteral("ZZ"), QStringLiteral("LE"), QStringLiteral("QU"), QStringLiteral("MA"), QStringLiteral("G "),
    QStringLiteral("7 "), QStringLiteral("99"), QStringLiteral("0 "), QStringLiteral("AZ"), QStringLiteral("IG"),
    QStringLiteral("KW"), QStringLiteral("Ñ"),  QStringLiteral("FE"), QStringLiteral("XY"), QStringLiteral("5 G")};
// Texts with a wildcard, as typed from the first wildcard on.
QStringList ConComodin()
{
    QStringList keys;
    for (const QString& k :
         Keystrokes({QStringLiteral("LECHE%QU"), QStringLiteral("PAPAS_Q"), QStringLiteral("C%L%G"),
                     QStringLiteral("CER%ZA"), QStringLiteral("A_U"), QStringLiteral("G%7"), QStringLiteral("%ZZ"),
                     QStringLiteral("JUGO%MINI%9"), QStringLiteral("X%Y"), QStringLiteral("PAN_LIGHT%5")},
                    1)) {
        if (k.contains(QLatin1Char('%')) || k.contains(QLatin1Char('_')))
            keys.append(k);
    }
    return keys;
}
const QStringList kConComodin = ConComodin();

const BenchRowAdded oneChar{
    KeystrokeRow(33, QStringLiteral("Name search keystroke, sale screen: one character"), kUnCaracter)};
const BenchRowAdded twoChars{
    KeystrokeRow(34, QStringLiteral("Name search keystroke, sale screen: two characters"), kDosCaracteres)};
const BenchRowAdded wildcards{
    KeystrokeRow(36, QStringLiteral("Name search keystroke, sale screen: with % or _"), kConComodin)};

// A cashier typing into the sale screen's search with the event loop running, key by key: from the
// key press to the list painted with that text's rows. Each text starts from an empty box.
struct Tecla {
    QString texto; // the box's text once the key is typed
    bool primera = false;
};
QVector<Tecla> Tecleo()
{
    QVector<Tecla> teclas;
    for (const QString& t :
         {QStringLiteral("Z"), QStringLiteral("ZZ"), QStringLiteral("PA"), QStringLiteral("LECHE%QU"),
          QStringLiteral("GALLETAS MANGO 33 G 1234"), QStringLiteral("CERVEZA LIGHT"), QStringLiteral("J_GO")}) {
        for (int n = 1; n <= t.size(); ++n)
            teclas.append({t.left(n), n == 1});
    }
    return teclas;
}
const QVector<Tecla> kTecleo = Tecleo();

// Counts the list's paintings.
class Pintado : public QObject {
public:
    int veces = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        veces += e->type() == QEvent::Paint;
        return false;
    }
};
Pintado* pintado = nullptr;

// What the list shows, row by row: a key whose rows are those shown already has nothing to paint.
QVector<QStringList> Mostrado(const ListView* lista)
{
    QVector<QStringList> filas;
    for (int r = 0; r < lista->RowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < lista->ColumnCount(); ++c)
            celdas.append(lista->Text(r, c));
        filas.append(celdas);
    }
    return filas;
}
QVector<QStringList> mostradoAntes;

const BenchRowAdded typing{{
    .order = 37,
    .path = QStringLiteral("Typing in the sale screen's search, event loop running: key to list painted"),
    .bareIs = QStringLiteral("the same text's search (ArticuloSearch), 20 rows"),
    .repetitions = int(kTecleo.size()),
    .prepare =
        [](BenchShop& shop) {
            Ventas(shop);
            ventas->show();
            QApplication::setActiveWindow(ventas);
            pintado = new Pintado;
            ventasLista->viewport()->installEventFilter(pintado);
            QCoreApplication::processEvents();
        },
    .setUp =
        [](BenchShop&, int i) {
            if (kTecleo[i % kTecleo.size()].primera) {
                ventasBusca->clear();
                ventasLista->ClearRows();
                QCoreApplication::processEvents();
            }
            mostradoAntes = Mostrado(ventasLista);
        },
    .program =
        [](BenchShop&, int i) {
            const Tecla& t = kTecleo[i % kTecleo.size()];
            // Counted from the key: the list may paint in the same pass of the event loop that
            // brought its rows.
            const int antes = pintado->veces;
            QTest::keyClick(ventasBusca, t.texto.back().toLatin1());
            if (ventasBusca->text() != t.texto)
                qFatal("the box shows %s", qPrintable(ventasBusca->text()));
            EsperaFilas(ventasBusqueda);
            // Rows changed: until the list painted them; none found ("El articulo no existe" beside
            // the box, the list as it was) or the rows shown already (a longer text of the same
            // article): until the screen's events are done.
            const bool otras = Mostrado(ventasLista) != mostradoAntes;
            QElapsedTimer limite;
            limite.start();
            while (otras && pintado->veces == antes && ventasLista->RowCount() > 0 &&
                   !ventas->findChild<QLabel*>(QStringLiteral("lblNoExiste"))->isVisible() && limite.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            QCoreApplication::processEvents();
            if (limite.elapsed() >= 5000)
                std::fprintf(stderr, "  the list was not painted for %s\n", qPrintable(t.texto));
        },
    .bare = [](BenchShop& shop, int i) { (void)VentasStore::Busquita(shop.db, 1, kTecleo[i % kTecleo.size()].texto); },
    .finish =
        [](BenchShop&) {
            ventasLista->viewport()->removeEventFilter(pintado);
            delete pintado;
            pintado = nullptr;
        },
}};

// The goods-receipt screen's picker: ten rows, the warehouse's columns, typed in upper case.
const QStringList kPickerKeys =
    Keystrokes({QStringLiteral("CERVEZA"), QStringLiteral("GALLETAS MANGO 33 G"), QStringLiteral("CHILE LIMON")}, 3);
frmEntradas* entradas = nullptr;
QLineEdit* entradasBusca = nullptr;
ListView* entradasLista = nullptr;
ListaBusqueda* entradasBusqueda = nullptr;

BenchRow PickerRow(int order, const QString& path, const QStringList& keys)
{
    BenchRow row;
    row.order = order;
    row.path = path;
    row.bareIs = QStringLiteral("`articulo like '%text%'` over the name index, 10 rows");
    row.repetitions = int(keys.size());
    row.keystroke = true;
    row.prepare = [](BenchShop& shop) {
        entradas = new frmEntradas(shop.g);
        entradas->ShowForm();
        entradas->resize(1126, 695);
        entradasBusca = entradas->findChild<QLineEdit*>(QStringLiteral("txtBusca"));
        entradasLista = entradas->findChild<ListView*>(QStringLiteral("lsGridArticulos"));
        entradasBusqueda = entradas->findChild<ListaBusqueda*>();
        EsperaFilas(entradasBusqueda);
    };
    row.setUp = [](BenchShop&, int) { FlushScreen(); }; // the keystroke before, painted
    row.program = [keys](BenchShop&, int i) {
        entradasBusca->setText(keys[i % keys.size()]);
        entradas->Busquita();
        EsperaFilas(entradasBusqueda);
        (void)entradasLista->RowCount();
    };
    row.bare = [keys](BenchShop& shop, int i) {
        DbResultSet rs = shop.db.Execute(
            QStringLiteral("SELECT a.id_articulo, a.articulo AS Articulo, a.preciopublico AS Precio, "
                           "a.almacengeneral AS Existencia FROM (SELECT id_articulo FROM articulos WHERE articulo "
                           "like ? ORDER BY articulo, id_articulo LIMIT 10) AS f JOIN articulos a ON a.id_articulo "
                           "= f.id_articulo ORDER BY a.articulo, a.id_articulo"),
            {QLatin1Char('%') + keys[i % keys.size()].trimmed() + QLatin1Char('%')});
        (void)rs.RecordCount();
    };
    row.finish = [](BenchShop&) {
        delete entradas;
        entradas = nullptr;
    };
    return row;
}

const BenchRowAdded pickerRow{
    PickerRow(35, QStringLiteral("Name search keystroke, goods receipt: common, one article, not there"), kPickerKeys)};
const BenchRowAdded pickerOne{
    PickerRow(38, QStringLiteral("Name search keystroke, goods receipt: one character"), kUnCaracter)};
const BenchRowAdded pickerTwo{
    PickerRow(39, QStringLiteral("Name search keystroke, goods receipt: two characters"), kDosCaracteres)};
const BenchRowAdded pickerWildcard{
    PickerRow(41, QStringLiteral("Name search keystroke, goods receipt: with % or _"), kConComodin)};

// Ten lines of articles spread over the catalogue, as the screen hands them to the store.
VentasStore::TicketAGuardar TenLines(BenchShop& shop, int i)
{
    VentasStore::TicketAGuardar t;
    t.fechaAfecta = shop.clock.now.date();
    t.idTurno = 999; // a shift of its own: the shift list's 2 000 tickets stay as generated
    t.ahora = shop.clock.now;
    t.usuario = QStringLiteral("cajero");
    for (int l = 0; l < 10; ++l) {
        const qint64 id = 1 + (qint64(i) * 7919 + l * 104729) % 1000000;
        t.lineas.append({0, id, 20.5, 1});
        t.total += 20.5;
    }
    return t;
}

const BenchRowAdded ticket{{
    .order = 40,
    .path = QStringLiteral("Save a 10-line ticket and its cash payment (VentasStore)"),
    .bareIs = QStringLiteral("the same inserts and stock updates, one transaction"),
    .repetitions = 30,
    .program =
        [](BenchShop& shop, int i) {
            const VentasStore::TicketAGuardar t = TenLines(shop, i);
            const VentasStore::TicketGuardado saved = VentasStore::GuardaTicket(shop.db, t);
            VentasStore::RegistraPagoEfectivo(shop.db, {saved.idTicket, saved.turno.idTurno, t.ahora}, t.total);
        },
    .bare =
        [](BenchShop& shop, int i) {
            const VentasStore::TicketAGuardar t = TenLines(shop, i + 100000);
            DbConnection& db = shop.db;
            db.Execute(QStringLiteral("START TRANSACTION"));
            const qint64 id = db.Execute(QStringLiteral("INSERT INTO ticket (fechaAfecta, id_turno, id_usuario) "
                                                        "VALUES (?, ?, ?)"),
                                         {t.fechaAfecta, 999, t.usuario})
                                  .InsertId();
            db.Execute(QStringLiteral("INSERT INTO ticket_detalle (id_ticket, cuenta, concepto, cargo) VALUES (?, "
                                      "'ARTICULOS', 'ARTICULOS', ?)"),
                       {id, t.total});
            for (const VentasStore::LineaVenta& l : t.lineas)
                db.Execute(QStringLiteral("INSERT INTO venta (id_ticket, id_articulo, precio, cantidad, status, "
                                          "usuario) VALUES (?, ?, ?, ?, 1, ?)"),
                           {id, l.idArticulo, l.precio, l.cantidad, t.usuario});
            for (const VentasStore::LineaVenta& l : t.lineas)
                db.Execute(QStringLiteral("UPDATE articulos SET existencia = existencia - ? WHERE id_articulo = ?"),
                           {l.cantidad, l.idArticulo});
            db.Execute(QStringLiteral("COMMIT"));
            db.Execute(QStringLiteral("INSERT INTO ticket_detalle (id_ticket, cuenta, concepto, abono) VALUES (?, "
                                      "'EFECTIVO', 'PAGO EN EFECTIVO', ?)"),
                       {id, t.total});
            db.Execute(QStringLiteral("UPDATE ticket SET pagada = 1 WHERE id_ticket = ?"), {id});
        },
}};

} // namespace
