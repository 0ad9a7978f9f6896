// The till without its server: a scan and name search keystrokes from the local copy, the journal's
// durable write of a ticket, bringing changed articles into the copy, and sending journalled tickets.
#include "BenchTable.h"

#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"
#include "offline/CopiaLocal.h"
#include "offline/Diario.h"
#include "offline/EnvioDiario.h"
#include "sales/VentasStore.h"
#include "sales/frmVentas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <cstdio>
#include <memory>

namespace {

// The till's files of the benchmark, kept between runs: filling the copy with the whole catalogue
// takes minutes. $TENDARO_BENCH_LOCAL, or a folder of the shop's name under the temporary folder.
QString Carpeta(const BenchShop& shop, const QString& sub)
{
    QString base = qEnvironmentVariable("TENDARO_BENCH_LOCAL");
    if (base.isEmpty())
        base = QDir(QDir::tempPath()).filePath(QStringLiteral("tendaro-bench-local-") + shop.where.name);
    return QDir(base).filePath(sub);
}

// A journal folder of a row: started empty each run, so runs compare.
QString CarpetaVacia(const BenchShop& shop, const QString& sub)
{
    const QString c = Carpeta(shop, sub);
    QDir(c).removeRecursively();
    return c;
}

// Kept to the end of the process, as the sale screens of the other rows are (closing them after
// the application is gone would close their SQLite connections too late).
CopiaLocal* copia = nullptr;
Diario* diarioVenta = nullptr; // the sale screen's journal: the screen sells without a server only with one

// The copy, filled from the shop the first time (not timed) and brought up to date since.
CopiaLocal& Copia(BenchShop& shop)
{
    if (!copia) {
        copia = new CopiaLocal;
        QString error;
        if (!copia->Abre(Carpeta(shop, QStringLiteral("copia")), &error))
            qFatal("%s", qPrintable(error));
        std::fprintf(stderr, "  bringing the local copy up to date (the whole catalogue the first time) ...\n");
        const int n = copia->Actualiza(shop.db);
        std::fprintf(stderr, "  %d articles came in\n", n);
        diarioVenta = new Diario;
        if (!diarioVenta->Abre(CarpetaVacia(shop, QStringLiteral("diario-venta")), &error))
            qFatal("%s", qPrintable(error));
    }
    return *copia;
}

// A sale screen of its own, with the till's copy and journal: offline while `SinServidor` is set.
frmVentas* ventas = nullptr;
QLineEdit* ventasBusca = nullptr;
ListView* ventasLista = nullptr;
ListaBusqueda* ventasBusqueda = nullptr;

frmVentas& Ventas(BenchShop& shop)
{
    if (!ventas) {
        shop.g.copia = &Copia(shop);
        shop.g.diario = diarioVenta;
        ventas = new frmVentas(shop.g);
        ventas->ShowForm();
        ventas->resize(1126, 695);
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

void Scan(BenchShop& shop, int i, bool sinServidor)
{
    shop.g.SinServidor = sinServidor;
    Ventas(shop).ChecaCodigoArticulo(CodeAt(i));
    shop.g.SinServidor = false;
}

const BenchRowAdded scan{{
    .order = 21,
    .path = QStringLiteral("Scan by code without the server, sale screen (from the local copy)"),
    .bareIs = QStringLiteral("the same scan online through the sale screen"),
    .repetitions = 200,
    .prepare = [](BenchShop& shop) { ClearTicket(shop); },
    .setUp =
        [](BenchShop& shop, int i) {
            if (i % 20 == 0)
                ClearTicket(shop); // a ticket of twenty lines, then the next
        },
    .program = [](BenchShop& shop, int i) { Scan(shop, i, true); },
    .bare = [](BenchShop& shop, int i) { Scan(shop, i + 1000, false); },
    .finish = [](BenchShop& shop) { ClearTicket(shop); },
}};

BenchRow KeystrokeRow(int order, const QString& path, const QStringList& keys)
{
    BenchRow row;
    row.order = order;
    row.path = path;
    row.bareIs = QStringLiteral("the copy file's statement alone (CopiaLocal::PorNombreEnArchivo), 20 rows");
    row.repetitions = int(keys.size());
    row.keystroke = true;
    row.prepare = [](BenchShop& shop) {
        Ventas(shop);
        // The screen searches through the name index once it is built: the build is not timed.
        QElapsedTimer reloj;
        reloj.start();
        copia->ConIndice();
        if (!copia->EsperaIndice())
            qFatal("the local copy has no name index");
        std::fprintf(stderr, "  the name index: ready after %.1f s, %.1f MB\n", double(reloj.elapsed()) / 1000,
                     double(copia->BytesDelIndice()) / 1e6);
    };
    row.program = [keys](BenchShop& shop, int i) {
        shop.g.SinServidor = true;
        ventasBusca->setText(keys[i % keys.size()]);
        ventas->Busquita();
        while (ventasBusqueda->Buscando()) // answered on the screen's thread: never
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        (void)ventasLista->RowCount();
        shop.g.SinServidor = false;
    };
    row.bare = [keys](BenchShop& shop, int i) { (void)Copia(shop).PorNombreEnArchivo(keys[i % keys.size()], 1, 20); };
    return row;
}

const BenchRowAdded longTexts{KeystrokeRow(
    22, QStringLiteral("Name search keystroke without the server, sale screen: 3 or more characters"),
    Keystrokes({QStringLiteral("CERVEZA"), QStringLiteral("GALLETAS MANGO 33 G"), QStringLiteral("CAFE LIMON 7 G 3270"),
                QStringLiteral("XBOX 360"), QStringLiteral("CHILE LIMON")},
               3))};
const BenchRowAdded shortTexts{
    KeystrokeRow(23, QStringLiteral("Name search keystroke without the server, sale screen: 1 or 2 characters"),
                 {QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("7"), QStringLiteral("Ñ"),
                  QStringLiteral("X"), QStringLiteral("CE"), QStringLiteral("PA"), QStringLiteral("ZZ"),
                  QStringLiteral("XB"), QStringLiteral("KW"), QStringLiteral("G "), QStringLiteral("99")})};

// A ticket of ten lines spread over the catalogue, as the sale journals it.
TicketDiario TicketDeDiez(BenchShop& shop, int i)
{
    TicketDiario t;
    t.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    t.folio = QStringLiteral("C9-%1").arg(i, 6, 10, QLatin1Char('0'));
    t.fechaAfecta = shop.clock.now.date();
    t.fecha = shop.clock.now;
    t.idTurno = 999; // the shift of the benchmark's own tickets
    t.usuario = QStringLiteral("cajero");
    for (int l = 0; l < 10; ++l) {
        const qint64 id = 1 + (qint64(i) * 7919 + l * 104729) % 1000000;
        t.lineas.append({QUuid::createUuid().toString(QUuid::WithoutBraces), id,
                         QStringLiteral("PRODUCTO %1 DE LA COPIA").arg(id), 20.5, 1, false});
        t.total += 20.5;
    }
    t.pagos.append({QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("EFECTIVO"),
                    QStringLiteral("PAGO EN EFECTIVO"), t.total});
    return t;
}

// A SQLite file of the benchmark's own, on the same disk with the journal's settings.
QString AbreSqlite(const QString& carpeta, const QString& nombre, const QStringList& preparacion)
{
    QDir().mkpath(carpeta);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(QDir(carpeta).filePath(nombre + QStringLiteral(".sqlite")));
    if (!db.open())
        qFatal("%s", qPrintable(db.lastError().text()));
    for (const QString& sql : preparacion) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
    return nombre;
}

void Corre(QSqlQuery& q)
{
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
}

std::unique_ptr<Diario> diario;
std::vector<TicketDiario> aEscribir;

const BenchRowAdded journal{{
    .order = 42,
    .path = QStringLiteral("Journal: a 10-line ticket with its payment written durably (Diario::Escribe)"),
    .bareIs = QStringLiteral("the same data inserted in a SQLite file in WAL with full sync"),
    .repetitions = 50,
    .prepare =
        [](BenchShop& shop) {
            diario = std::make_unique<Diario>();
            QString error;
            if (!diario->Abre(CarpetaVacia(shop, QStringLiteral("diario")), &error))
                qFatal("%s", qPrintable(error));
            AbreSqlite(CarpetaVacia(shop, QStringLiteral("diario-solo")), QStringLiteral("bench_diario_solo"),
                       {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL"),
                        QStringLiteral("CREATE TABLE tickets (orden INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT NOT "
                                       "NULL UNIQUE, folio TEXT NOT NULL, datos TEXT NOT NULL)")});
        },
    .setUp = [](BenchShop& shop, int i) { aEscribir = {TicketDeDiez(shop, i)}; },
    .program = [](BenchShop&, int) { diario->Escribe(aEscribir.front()); },
    .bare =
        [](BenchShop& shop, int i) {
            const TicketDiario t = TicketDeDiez(shop, i + 100000);
            const QString datos =
                Diario::ComoTexto(t); // made outside the timing would favour this side: the journal makes its own
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("bench_diario_solo"), false));
            q.prepare(QStringLiteral("INSERT INTO tickets (uuid, folio, datos) VALUES (?, ?, ?)"));
            q.addBindValue(t.uuid);
            q.addBindValue(t.folio);
            q.addBindValue(datos);
            Corre(q);
        },
    .finish =
        [](BenchShop&) {
            diario.reset();
            QSqlDatabase::removeDatabase(QStringLiteral("bench_diario_solo"));
        },
}};

// Bringing changed articles into the copy: before each repetition 1 000 articles change on the
// server (a block of their own each time), and the copy's mark is set to just before.
constexpr int kCambiados = 1000;
const QString kMarcaCopia = QStringLiteral("bench_marca_copia");

qint64 PrimeroDelBloque(int i)
{
    return 1 + (qint64(i) * 37 % 900) * kCambiados;
}

const BenchRowAdded copyUpdate{{
    .order = 43,
    .path = QStringLiteral("Local copy: 1 000 changed articles brought in (CopiaLocal::Actualiza)"),
    .bareIs = QStringLiteral("their SELECT, and INSERT OR REPLACE into the copy in one transaction"),
    .repetitions = 15,
    .prepare =
        [](BenchShop& shop) {
            // The copy's own file, opened beside it: where the bare side writes, and how the mark is set.
            Copia(shop);
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kMarcaCopia);
            db.setDatabaseName(QDir(Carpeta(shop, QStringLiteral("copia"))).filePath(QStringLiteral("copia.sqlite")));
            if (!db.open())
                qFatal("%s", qPrintable(db.lastError().text()));
        },
    .setUp =
        [](BenchShop& shop, int i) {
            // The copy reads from its mark, kept to the second, less its overlap (two minutes):
            // the mark is the second these articles change in, once the last block's second is
            // over, so that the copy reads this block alone.
            static QString ultimo;
            QString segundo;
            for (;;) {
                segundo = shop.db.Execute(QStringLiteral("SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s')"))
                              .Fields(0)
                              .ToString();
                if (segundo != ultimo)
                    break;
                QThread::msleep(20);
            }
            const qint64 desde = PrimeroDelBloque(i);
            shop.db.Execute(
                QStringLiteral("UPDATE articulos SET modificado = NOW(6) WHERE id_articulo BETWEEN ? AND ?"),
                {desde, desde + kCambiados - 1});
            ultimo =
                shop.db.Execute(QStringLiteral("SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s')")).Fields(0).ToString();
            const QString marca = QDateTime::fromString(segundo, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                      .addSecs(120)
                                      .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            QSqlQuery q(QSqlDatabase::database(kMarcaCopia, false));
            q.prepare(QStringLiteral("INSERT OR REPLACE INTO ajustes (nombre, valor) VALUES ('marca_articulos', ?)"));
            q.addBindValue(marca);
            Corre(q);
        },
    .program =
        [](BenchShop& shop, int) {
            const int n = copia->Actualiza(shop.db);
            if (n < kCambiados)
                qFatal("the copy brought %d articles in, not the %d changed", n, kCambiados);
            if (n > kCambiados)
                std::fprintf(stderr, "  the copy brought %d articles in (%d changed here)\n", n, kCambiados);
        },
    .bare =
        [](BenchShop& shop, int i) {
            const qint64 desde = PrimeroDelBloque(i + 450);
            DbResultSet rs = shop.db.Execute(
                QStringLiteral("SELECT id_articulo, codigo, articulo, preciopublico, preciomatutino, preciovespertino, "
                               "precionocturno, existencia, seccion, DATE_FORMAT(modificado, '%Y-%m-%d %H:%i:%s.%f') "
                               "FROM articulos WHERE id_articulo BETWEEN ? AND ? ORDER BY id_articulo"),
                {desde, desde + kCambiados - 1});
            QSqlDatabase db = QSqlDatabase::database(kMarcaCopia, false);
            db.transaction();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT OR REPLACE INTO articulos (id, codigo, articulo, p1, p2, p3, p4, "
                                     "existencia, seccion) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (; !rs.Eof(); rs.MoveNext()) {
                q.addBindValue(rs.Fields(0).ToInt64());
                q.addBindValue(rs.Fields(1).ToString().trimmed());
                q.addBindValue(rs.Fields(2).ToString());
                for (int c = 3; c < 7; ++c)
                    q.addBindValue(rs.Fields(c).IsNull() ? QVariant() : QVariant(rs.Fields(c).ToDouble()));
                q.addBindValue(rs.Fields(7).ToDouble());
                q.addBindValue(rs.Fields(8).IsNull() ? QVariant() : QVariant(rs.Fields(8).ToInt64()));
                Corre(q);
            }
            db.commit();
        },
    .finish = [](BenchShop&) { QSqlDatabase::removeDatabase(kMarcaCopia); },
}};

// Sending: 100 tickets journalled before each repetition (not timed), then sent; beside saving the
// same tickets online as the sale screen does (the ticket, then its cash payment).
constexpr int kEnviados = 100;
std::unique_ptr<Diario> diarioEnvio;

const BenchRowAdded send{{
    .order = 44,
    .path = QStringLiteral("Sending 100 journalled tickets (EnvioDiario::EnviaPendientes)"),
    .bareIs = QStringLiteral("saving the same 100 tickets and payments online (VentasStore)"),
    .repetitions = 5,
    .prepare =
        [](BenchShop& shop) {
            diarioEnvio = std::make_unique<Diario>();
            QString error;
            if (!diarioEnvio->Abre(CarpetaVacia(shop, QStringLiteral("diario-envio")), &error))
                qFatal("%s", qPrintable(error));
        },
    .setUp =
        [](BenchShop& shop, int i) {
            for (int t = 0; t < kEnviados; ++t) {
                TicketDiario ticket = TicketDeDiez(shop, i * kEnviados + t);
                diarioEnvio->Escribe(ticket);
            }
        },
    .program =
        [](BenchShop& shop, int) {
            const EnvioDiario::Resultado r = EnvioDiario::EnviaPendientes(shop.db, *diarioEnvio);
            if (r.enviados != kEnviados)
                qFatal("%d tickets sent, %d refused", r.enviados, r.rechazados);
        },
    .bare =
        [](BenchShop& shop, int i) {
            for (int n = 0; n < kEnviados; ++n) {
                const TicketDiario d = TicketDeDiez(shop, 500000 + i * kEnviados + n);
                VentasStore::TicketAGuardar t;
                t.fechaAfecta = d.fechaAfecta;
                t.idTurno = d.idTurno;
                t.ahora = d.fecha;
                t.usuario = d.usuario;
                t.uuid = d.uuid;
                for (const LineaDiario& l : d.lineas)
                    t.lineas.append({0, l.idArticulo, l.precio, l.cantidad});
                t.total = d.total;
                const VentasStore::TicketGuardado saved = VentasStore::GuardaTicket(shop.db, t);
                VentasStore::RegistraPagoEfectivo(shop.db, {saved.idTicket, saved.turno.idTurno, t.ahora}, t.total,
                                                  d.pagos.front().uuid);
            }
        },
    .finish = [](BenchShop&) { diarioEnvio.reset(); },
}};

} // namespace
