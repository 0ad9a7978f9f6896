/*
 * Keeps a SQLite copy of the server's articles, sections, shifts, branch, printer and users so the
 * till can answer without the server. Actualiza reads the small tables whole and the deleted
 * articles in one transaction, then the articles changed since the stored mark in batches, and
 * each write raises a change counter kept in ajustes. A background thread builds a name index from
 * one snapshot and records the counter it stood at. PorNombre searches that index, leaves out ids
 * touched since, adds the changed rows that match, and uses a LIKE on the file when no index is
 * ready.
 */
#include "offline/CopiaLocal.h"

#include "db/DbConnection.h"
#include "db/DbResultSet.h"
#include "offline/BaseLocal.h"
#include "offline/IndiceNombres.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_set>

namespace {

// Articles per server query and per local transaction; a batch shorter than this ends the reading.
constexpr int kLote = 5000;
// A transaction that wrote an article before the last look and committed after it has a mark
// older than the last one seen: each look starts this much earlier (reading a row twice is harmless).
constexpr int kSolapeSegundos = 120;
// Articles changed since the name index was built that a search still checks one by one; beyond
// them the index is built again.
constexpr size_t kRehacerIndice = 10000;

// Failure becomes an exception so the caller's catch rolls back the open transaction.
void Corre(QSqlQuery& q)
{
    if (!q.exec())
        throw std::runtime_error(("Copia local de la caja: " + q.lastError().text()).toStdString());
}

// A missing price stays NULL in the copy rather than 0, so LeeArticulo leaves the article's price
// empty.
QVariant Precio(const DbField& f)
{
    return f.IsNull() ? QVariant() : QVariant(f.ToDouble());
}

// Bands 2 to 4 pick p2 to p4; 1, 0 or anything else picks p1. Only these four names ever come out,
// and they go into the statement text.
const char* ColumnaPrecio(int band)
{
    switch (band) {
    case 2:
        return "p2";
    case 3:
        return "p3";
    case 4:
        return "p4";
    default:
        return "p1";
    }
}

} // namespace

namespace {

// Empty text both when the setting has no row and when it was stored empty.
QString Ajuste(const QSqlDatabase& db, const QString& nombre)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT valor FROM ajustes WHERE nombre = ?"));
    q.addBindValue(nombre);
    Corre(q);
    return q.next() ? q.value(0).toString() : QString();
}

// The first row's text of a statement on one id, when there is a row.
std::optional<QString> UnTexto(const QSqlDatabase& db, const QString& sql, qint64 id)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(id);
    Corre(q);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

// INSERT OR REPLACE on the primary key, so writing a setting again keeps one row.
void PonAjuste(QSqlDatabase& db, const QString& nombre, const QString& valor)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO ajustes (nombre, valor) VALUES (?, ?)"));
    q.addBindValue(nombre);
    q.addBindValue(valor);
    Corre(q);
}

// The next value of the articles' change counter, inside the transaction that writes them: the
// name index knows the value it was built at and reads what changed after.
qint64 SiguienteCambio(QSqlDatabase& db)
{
    // A counter never written reads as 0, so the first call returns 1. A stored "41" gives 42 and
    // stores "42".
    const qint64 c = Ajuste(db, QStringLiteral("cambio_articulos")).toLongLong() + 1;
    PonAjuste(db, QStringLiteral("cambio_articulos"), QString::number(c));
    return c;
}

} // namespace

// The preparation is all IF NOT EXISTS, so reopening an existing copy keeps its data. WAL lets the
// index thread read a snapshot while this connection writes.
bool CopiaLocal::Abre(const QString& carpeta, QString* error)
{
    if (!AbreArchivo(
            carpeta, QStringLiteral("copia.sqlite"), QStringLiteral("la copia local"),
            {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
             "CREATE TABLE IF NOT EXISTS articulos (id INTEGER PRIMARY KEY, codigo TEXT NOT NULL, "
             "articulo TEXT NOT NULL, p1 REAL, p2 REAL, p3 REAL, p4 REAL, existencia REAL NOT NULL DEFAULT 0, "
             "seccion INTEGER, cambio INTEGER NOT NULL DEFAULT 0)",
             "CREATE INDEX IF NOT EXISTS ix_codigo ON articulos (codigo COLLATE NOCASE)",
             "CREATE INDEX IF NOT EXISTS ix_articulo ON articulos (articulo COLLATE NOCASE)",
             "CREATE TABLE IF NOT EXISTS secciones (id INTEGER PRIMARY KEY, nombre TEXT NOT NULL)",
             "CREATE TABLE IF NOT EXISTS horarios (horario INTEGER PRIMARY KEY, inicial REAL, final REAL)",
             "CREATE TABLE IF NOT EXISTS sucursal (id INTEGER PRIMARY KEY, sucursal TEXT, domicilio TEXT, footer TEXT, "
             "ssid TEXT, password TEXT, qr INTEGER)",
             "CREATE TABLE IF NOT EXISTS ajustes (nombre TEXT PRIMARY KEY, valor TEXT)",
             "CREATE TABLE IF NOT EXISTS usuarios (username TEXT PRIMARY KEY COLLATE NOCASE, hash TEXT NOT NULL, "
             "nivel TEXT NOT NULL)",
             "CREATE TABLE IF NOT EXISTS borrados (id INTEGER PRIMARY KEY, cambio INTEGER NOT NULL)",
             "CREATE INDEX IF NOT EXISTS ix_borrados_cambio ON borrados (cambio)"},
            error))
        return false;
    // A copy of an older version has no change counter: it gets one, every article counted as
    // there before the first index, and a filled one counts as filled whole.
    try {
        QSqlDatabase db = Base();
        QSqlQuery q(db);
        auto tieneCambio = [&q] {
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('articulos') WHERE name = 'cambio'"));
            Corre(q);
            return q.next() && q.value(0).toInt() > 0;
        };
        // Checked first without a lock so the usual case, a current file, takes no write lock.
        if (!tieneCambio()) {
            // The write lock comes before the second check, so two objects opening the same older
            // file at once don't both add the column: the second finds it and only commits.
            q.prepare(QStringLiteral("BEGIN IMMEDIATE"));
            Corre(q);
            try {
                if (!tieneCambio()) {
                    q.prepare(QStringLiteral("ALTER TABLE articulos ADD COLUMN cambio INTEGER NOT NULL DEFAULT 0"));
                    Corre(q);
                    // Existing rows all get cambio 0, below any index's counter, so a copy that
                    // was already filled can have its index built at once.
                    if (!Ajuste(db, QStringLiteral("marca_articulos")).isEmpty())
                        PonAjuste(db, QStringLiteral("articulos_completos"), QStringLiteral("1"));
                }
                q.prepare(QStringLiteral("COMMIT"));
                Corre(q);
            } catch (...) {
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                throw;
            }
        }
        // Made only once the column surely exists; it serves PorNombre's cambio > ? query.
        q.prepare(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_cambio ON articulos (cambio)"));
        Corre(q);
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
    return true;
}

bool CopiaLocal::Llena() const
{
    return !Ajuste(Base(), QStringLiteral("marca_articulos")).isEmpty();
}

// Returns how many articles were written. Server or local failures throw after rolling back the
// transaction in progress; batches already committed stay, and the next call goes on from their
// mark.
int CopiaLocal::Actualiza(DbConnection& server)
{
    QSqlDatabase db = Base();
    // The small tables whole, read before anything is written here.
    DbResultSet secciones =
        server.Execute(QStringLiteral("SELECT id_seccionarticulos, seccionarticulos FROM seccionarticulos"));
    DbResultSet horarios = server.Execute(QStringLiteral("SELECT horario, inicial, final FROM horarios"));
    DbResultSet sucursal = server.Execute(QStringLiteral(
        "select sucursal, domicilio, footer_dinamico, wifi_ssid, wifi_password, imprimir_qr from sucursales order by "
        "id_sucursal limit 1"));
    DbResultSet impresora =
        server.Execute(QStringLiteral("SELECT impresoraticket FROM impresoraticket WHERE impresora = 'CUPON'"));
    // Empty on the first call, so 0 is sent and every deletion on the server is read.
    const QString borradoVisto = Ajuste(Base(), QStringLiteral("marca_ecomando"));
    DbResultSet borrados = server.Execute(QStringLiteral("SELECT id_ecomando, id_articulo FROM ecomando WHERE "
                                                         "id_ecomando > ? ORDER BY id_ecomando"),
                                          {borradoVisto.isEmpty() ? qint64(0) : borradoVisto.toLongLong()});
    // Sections, shifts, branch, printer and deletions change together, so a reader never finds the
    // sections emptied half way.
    db.transaction();
    try {
        QSqlQuery q(db);
        q.exec(QStringLiteral("DELETE FROM secciones"));
        q.prepare(QStringLiteral("INSERT INTO secciones (id, nombre) VALUES (?, ?)"));
        for (; !secciones.Eof(); secciones.MoveNext()) {
            q.addBindValue(secciones.Fields(0).ToInt64());
            q.addBindValue(secciones.Fields(1).ToString());
            Corre(q);
        }
        q.exec(QStringLiteral("DELETE FROM horarios"));
        q.prepare(QStringLiteral("INSERT INTO horarios (horario, inicial, final) VALUES (?, ?, ?)"));
        for (; !horarios.Eof(); horarios.MoveNext()) {
            q.addBindValue(horarios.Fields(0).ToInt64());
            q.addBindValue(horarios.Fields(1).ToDouble());
            q.addBindValue(horarios.Fields(2).ToDouble());
            Corre(q);
        }
        q.exec(QStringLiteral("DELETE FROM sucursal"));
        if (!sucursal.Eof()) {
            q.prepare(
                QStringLiteral("INSERT INTO sucursal (id, sucursal, domicilio, footer, ssid, password, qr) VALUES "
                               "(1, ?, ?, ?, ?, ?, ?)"));
            // The first five columns as text, the sixth (imprimir_qr) as a number.
            for (int i = 0; i < 5; ++i)
                q.addBindValue(sucursal.Fields(i).ToString());
            q.addBindValue(sucursal.Fields(5).ToInt64());
            Corre(q);
        }
        PonAjuste(db, QStringLiteral("impresora"), impresora.Eof() ? QString() : impresora.Fields(0).ToString());
        QString ultimo = borradoVisto;
        // One counter value for all this pass's deletions. Each deleted id also goes into
        // borrados, so PorNombre drops it from an index built before.
        const qint64 cambio = SiguienteCambio(db);
        q.prepare(QStringLiteral("DELETE FROM articulos WHERE id = ?"));
        QSqlQuery b(db);
        b.prepare(QStringLiteral("INSERT OR REPLACE INTO borrados (id, cambio) VALUES (?, ?)"));
        for (; !borrados.Eof(); borrados.MoveNext()) {
            q.addBindValue(borrados.Fields(1).ToInt64());
            Corre(q);
            b.addBindValue(borrados.Fields(1).ToInt64());
            b.addBindValue(cambio);
            Corre(b);
            // Rows come in id order, so this ends as the highest id read; with no rows the old
            // mark is written back unchanged.
            ultimo = borrados.Fields(0).ToString();
        }
        PonAjuste(db, QStringLiteral("marca_ecomando"), ultimo);
        db.commit();
        ++escrituras_;
    } catch (...) {
        db.rollback();
        throw;
    }

    // The articles changed since the last look, a batch at a time, in the order of their mark.
    QString marca = Ajuste(Base(), QStringLiteral("marca_articulos"));
    if (!marca.isEmpty()) {
        // left(19) drops the fraction the server's format adds. A mark at 10:05:00.25 is read
        // again from 10:03:00.
        QDateTime m = QDateTime::fromString(marca.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        marca = m.addSecs(-kSolapeSegundos).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    } else {
        // First pass: every article with a later modificado is read.
        marca = QStringLiteral("1970-01-01 00:00:00");
    }
    qint64 ultimoId = 0;
    int total = 0;
    // Paging on (modificado, id) after the last row read, so articles sharing one timestamp across
    // a batch boundary are neither skipped nor read twice. The first query uses id 0 and takes
    // every row at the mark itself.
    for (;;) {
        DbResultSet rs = server.Execute(
            QStringLiteral(
                "SELECT id_articulo, codigo, articulo, preciopublico, preciomatutino, preciovespertino, "
                "precionocturno, existencia, seccion, DATE_FORMAT(modificado, '%Y-%m-%d %H:%i:%s.%f') FROM "
                "articulos WHERE modificado > ? OR (modificado = ? AND id_articulo > ?) ORDER BY modificado, "
                "id_articulo LIMIT ?"),
            {marca, marca, ultimoId, kLote});
        if (rs.Eof())
            break;
        int n = 0;
        db.transaction();
        try {
            // Each batch gets its own counter value, higher than any index built before it
            // commits.
            const qint64 cambio = SiguienteCambio(db);
            QSqlQuery q(db);
            q.prepare(
                QStringLiteral("INSERT OR REPLACE INTO articulos (id, codigo, articulo, p1, p2, p3, p4, existencia, "
                               "seccion, cambio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (; !rs.Eof(); rs.MoveNext(), ++n) {
                q.addBindValue(rs.Fields(0).ToInt64());
                // Codes are stored trimmed, matching the trimmed code PorCodigo looks for.
                q.addBindValue(rs.Fields(1).ToString().trimmed());
                q.addBindValue(rs.Fields(2).ToString());
                for (int i = 3; i < 7; ++i)
                    q.addBindValue(Precio(rs.Fields(i)));
                q.addBindValue(rs.Fields(7).ToDouble());
                q.addBindValue(rs.Fields(8).IsNull() ? QVariant() : QVariant(rs.Fields(8).ToInt64()));
                q.addBindValue(cambio);
                Corre(q);
                // The last row's full timestamp and id carry over to the next query. The mark is
                // stored only with the batch's commit, so a failure resumes from the last
                // committed batch.
                marca = rs.Fields(9).ToString();
                ultimoId = rs.Fields(0).ToInt64();
            }
            PonAjuste(db, QStringLiteral("marca_articulos"), marca);
            db.commit();
            ++escrituras_;
        } catch (...) {
            db.rollback();
            throw;
        }
        total += n;
        if (n < kLote)
            break;
    }
    // When the server sent no articles on a first pass, the mark is still stored, so Llena reports
    // the copy as filled.
    if (Ajuste(Base(), QStringLiteral("marca_articulos")).isEmpty()) {
        PonAjuste(db, QStringLiteral("marca_articulos"), marca);
    }
    // Every article of the server came in at least once: the name index is worth building.
    if (Ajuste(Base(), QStringLiteral("articulos_completos")).isEmpty())
        PonAjuste(db, QStringLiteral("articulos_completos"), QStringLiteral("1"));
    ++escrituras_;
    return total;
}

namespace {

// Columns in the order every SELECT below uses: id, code, name, the band's price, stock, section.
// A NULL section reads as 0.
CopiaLocal::Articulo LeeArticulo(const QSqlQuery& q)
{
    CopiaLocal::Articulo a;
    a.idArticulo = q.value(0).toLongLong();
    a.codigo = q.value(1).toString();
    a.articulo = q.value(2).toString();
    if (!q.value(3).isNull())
        a.precio = q.value(3).toDouble();
    a.existencia = q.value(4).toDouble();
    a.seccion = q.value(5).toLongLong();
    return a;
}

} // namespace

// A blank code returns nothing without a query. The code matches ignoring case; when several
// articles share it, the first by name is returned.
std::optional<CopiaLocal::Articulo> CopiaLocal::PorCodigo(const QString& codigo, int band) const
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return std::nullopt;
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("SELECT id, codigo, articulo, %1, existencia, seccion FROM articulos WHERE codigo = ? "
                             "COLLATE NOCASE ORDER BY articulo LIMIT 1")
                  .arg(QLatin1String(ColumnaPrecio(band))));
    q.addBindValue(c);
    Corre(q);
    if (!q.next())
        return std::nullopt;
    return LeeArticulo(q);
}

// The text is wrapped in % so it matches anywhere in the name: "cafe" becomes "%cafe%". SQLite's
// LIKE ignores case only for ASCII letters.
QVector<CopiaLocal::Articulo> CopiaLocal::PorNombreEnArchivo(const QString& texto, int band, int maximo) const
{
    QVector<Articulo> out;
    // The server's search, read the same way: % and _ stand for any text and any one character,
    // a backslash takes the next character as it is.
    const QString patron = texto.trimmed();
    QSqlQuery q(Base());
    q.prepare(
        QStringLiteral("SELECT id, codigo, articulo, %1, existencia, seccion FROM articulos WHERE articulo LIKE ? "
                       "ESCAPE '\\' ORDER BY articulo COLLATE NOCASE LIMIT ?")
            .arg(QLatin1String(ColumnaPrecio(band))));
    q.addBindValue(QStringLiteral("%") + patron + QStringLiteral("%"));
    q.addBindValue(maximo);
    Corre(q);
    while (q.next())
        out.append(LeeArticulo(q));
    return out;
}

namespace {

// The index's order: the folded name, then the id.
constexpr auto EnOrdenDeNombre = [](const auto& a, const auto& b) {
    // Used on both the changed articles and the index's findings, which both have plegado and id;
    // equal names fall back to the id, so the merged order is fixed.
    return a.plegado != b.plegado ? a.plegado < b.plegado : a.id < b.id;
};

} // namespace

// The name index and what the screen's thread keeps beside it.
struct CopiaLocal::Indice {
    QString ruta; // the copy's file, for the thread that builds

    std::mutex m;
    std::condition_variable termino;
    // The newest finished index, set by the building thread.
    std::shared_ptr<const IndiceNombres> listo; // under m
    // True from ConstruyeIndice until its thread finishes: one build at a time.
    bool construyendo = false;                  // under m
    // Set by the destructor; the builder checks it every 4096 rows and hands it to Termina.
    std::atomic<bool> cancelar{false};
    std::thread hilo;

    // The screen's thread only: the index in use and the articles changed since it was built,
    // read again when the file changed.
    struct Cambiado {
        std::string plegado;
        qint64 id;
    };
    std::shared_ptr<const IndiceNombres> enUso;
    // data_version at the last read of the changes; -1 forces a new read.
    qint64 version = -1;
    // escrituras_ at the last read of the changes.
    quint64 escrituras = 0;
    std::vector<Cambiado> cambiados; // in name order; deleted ones left out
    // Ids written or deleted after the index's counter; the index's results leave them out.
    std::unordered_set<qint64> tocados;
};

CopiaLocal::CopiaLocal() = default;

// The building thread holds a reference into *indice_, so it has to stop and be joined before the
// object goes.
CopiaLocal::~CopiaLocal()
{
    if (indice_) {
        indice_->cancelar = true;
        if (indice_->hilo.joinable())
            indice_->hilo.join();
    }
}

// Only once, and only on an open copy; IndiceListo starts the first build when the copy is
// complete.
void CopiaLocal::ConIndice()
{
    if (indice_ || !Abierta())
        return;
    indice_ = std::make_unique<Indice>();
    indice_->ruta = Base().databaseName();
    IndiceListo();
}

bool CopiaLocal::Completa() const
{
    return !Ajuste(Base(), QStringLiteral("articulos_completos")).isEmpty();
}

// The flag is taken under the lock, so a call during a build just returns. The old thread is
// joined before a new one is assigned, since assigning to a joinable std::thread terminates the
// program.
void CopiaLocal::ConstruyeIndice() const
{
    Indice& ind = *indice_;
    {
        std::lock_guard<std::mutex> l(ind.m);
        if (ind.construyendo)
            return;
        ind.construyendo = true;
    }
    if (ind.hilo.joinable())
        ind.hilo.join(); // the last build's thread, already at its end
    ind.hilo = std::thread([&ind] {
        // Each build opens its own connection on its own thread, so each needs a name never used
        // before.
        static std::atomic<int> hechos{0};
        const QString conexion = QStringLiteral("tendaro-indice-%1").arg(hechos.fetch_add(1));
        std::shared_ptr<const IndiceNombres> hecho;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
            db.setDatabaseName(ind.ruta);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            if (db.open()) {
                // The names and the counter they stand at, read in one snapshot.
                db.transaction();
                QSqlQuery q(db);
                q.setForwardOnly(true);
                qint64 cambio = 0;
                if (q.exec(QStringLiteral("SELECT valor FROM ajustes WHERE nombre = 'cambio_articulos'")) && q.next())
                    cambio = q.value(0).toLongLong();
                q.finish();
                if (q.exec(QStringLiteral("SELECT id, articulo FROM articulos"))) {
                    IndiceNombres::Constructor c;
                    for (int n = 0; q.next(); ++n) {
                        // Looks at the flag once every 4096 rows.
                        if ((n & 0xFFF) == 0 && ind.cancelar)
                            break;
                        c.Agrega(q.value(0).toLongLong(), q.value(1).toString());
                    }
                    // A cancelled or failed read leaves hecho empty, and listo keeps the previous
                    // index.
                    if (!ind.cancelar && q.lastError().type() == QSqlError::NoError)
                        hecho = c.Termina(cambio, &ind.cancelar);
                }
                q.finish();
                db.commit();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(conexion);
        std::lock_guard<std::mutex> l(ind.m);
        if (hecho)
            ind.listo = std::move(hecho);
        ind.construyendo = false;
        // Wakes EsperaIndice.
        ind.termino.notify_all();
    });
}

// Switches to a newer finished index and forces its changes to be read again. It starts a build
// when none is in use, none is running and the copy is complete. The result is null until a build
// finishes.
std::shared_ptr<const IndiceNombres> CopiaLocal::IndiceListo() const
{
    Indice& ind = *indice_;
    bool construyendo;
    {
        std::lock_guard<std::mutex> l(ind.m);
        if (ind.listo && ind.listo != ind.enUso) {
            ind.enUso = ind.listo;
            ind.version = -1; // what changed since is read again for this one
        }
        construyendo = ind.construyendo;
    }
    if (!ind.enUso && !construyendo && Completa())
        ConstruyeIndice();
    return ind.enUso;
}

// Blocks until no build is running. It returns false without ConIndice, or when the build produced
// no index.
bool CopiaLocal::EsperaIndice() const
{
    if (!indice_)
        return false;
    IndiceListo(); // starts the first build when the copy has one to build
    {
        std::unique_lock<std::mutex> l(indice_->m);
        indice_->termino.wait(l, [this] { return !indice_->construyendo; });
    }
    return IndiceListo() != nullptr;
}

size_t CopiaLocal::BytesDelIndice() const
{
    if (!indice_)
        return 0;
    std::lock_guard<std::mutex> l(indice_->m);
    return indice_->listo ? indice_->listo->Bytes() : 0;
}

QVector<CopiaLocal::Articulo> CopiaLocal::PorNombre(const QString& texto, int band, int maximo) const
{
    const std::shared_ptr<const IndiceNombres> indice = indice_ ? IndiceListo() : nullptr;
    if (!indice)
        return PorNombreEnArchivo(texto, band, maximo);
    Indice& ind = *indice_;
    QSqlDatabase db = Base();

    // What changed since the index was built: read again only when the file changed.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("PRAGMA data_version"));
    Corre(q);
    const qint64 version = q.next() ? q.value(0).toLongLong() : -2;
    // Another connection's commit moves data_version. Actualiza on this connection raises
    // escrituras_ instead.
    if (version != ind.version || escrituras_ != ind.escrituras) {
        ind.cambiados.clear();
        ind.tocados.clear();
        // Changed articles come with their names, deleted ids with NULL. Both go into tocados;
        // only names go into cambiados.
        q.prepare(QStringLiteral("SELECT id, articulo FROM articulos WHERE cambio > ? UNION ALL SELECT id, NULL FROM "
                                 "borrados WHERE cambio > ?"));
        q.addBindValue(indice->Cambio());
        q.addBindValue(indice->Cambio());
        Corre(q);
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            ind.tocados.insert(id);
            if (!q.value(1).isNull())
                ind.cambiados.push_back({IndiceNombres::Pliega(q.value(1).toString()), id});
        }
        std::sort(ind.cambiados.begin(), ind.cambiados.end(), EnOrdenDeNombre);
        ind.version = version;
        ind.escrituras = escrituras_;
        // Past 10000 touched ids a new index is built in the background while this one keeps
        // serving.
        if (ind.tocados.size() > kRehacerIndice)
            ConstruyeIndice();
    }

    // The index's first names, without those that changed, beside the changed ones that match.
    const IndiceNombres::Patron patron(texto.trimmed());
    std::function<bool(qint64)> fuera;
    // With nothing touched, fuera stays empty and Busca has no id to check.
    if (!ind.tocados.empty())
        fuera = [&ind](qint64 id) { return ind.tocados.count(id) > 0; };
    // At most maximo findings from the index. The changed ones that match are added, all are
    // sorted together and cut back: maximo 20, with 20 from the index and 3 changed matches, gives
    // 23 sorted and the first 20 kept.
    QVector<IndiceNombres::Hallado> hallados = indice->Busca(patron, maximo, fuera);
    for (const Indice::Cambiado& c : ind.cambiados) {
        if (patron.Coincide(c.plegado))
            hallados.append({c.id, c.plegado});
    }
    std::stable_sort(hallados.begin(), hallados.end(), EnOrdenDeNombre);
    if (hallados.size() > maximo)
        hallados.resize(maximo);
    if (hallados.isEmpty())
        return {};

    // Their rows, in one statement.
    QString ids = QStringLiteral("[");
    for (const IndiceNombres::Hallado& h : hallados) {
        if (ids.size() > 1)
            ids += QLatin1Char(',');
        ids += QString::number(h.id);
    }
    ids += QLatin1Char(']');
    q.prepare(QStringLiteral("SELECT id, codigo, articulo, %1, existencia, seccion FROM articulos WHERE id IN "
                             "(SELECT value FROM json_each(?))")
                  .arg(QLatin1String(ColumnaPrecio(band))));
    q.addBindValue(ids);
    Corre(q);
    // IN returns rows in no set order, so they are keyed by id and put back in the findings'
    // order.
    QHash<qint64, Articulo> filas;
    while (q.next()) {
        Articulo a = LeeArticulo(q);
        filas.insert(a.idArticulo, std::move(a));
    }
    QVector<Articulo> out;
    out.reserve(hallados.size());
    for (const IndiceNombres::Hallado& h : hallados) {
        const auto it = filas.constFind(h.id);
        if (it != filas.constEnd()) // gone since: another object of the copy deleted it just now
            out.append(*it);
    }
    return out;
}

std::optional<QString> CopiaLocal::NombreSeccion(qint64 idSeccion) const
{
    return UnTexto(Base(), QStringLiteral("SELECT nombre FROM secciones WHERE id = ?"), idSeccion);
}

// Nothing when the article has no section or its section isn't in the copy.
std::optional<QString> CopiaLocal::SeccionDelArticulo(qint64 idArticulo) const
{
    const std::optional<QString> nombre = UnTexto(
        Base(), QStringLiteral("SELECT s.nombre FROM articulos a JOIN secciones s ON s.id = a.seccion WHERE a.id = ?"),
        idArticulo);
    return nombre ? std::optional<QString>(nombre->trimmed()) : std::nullopt;
}

QVector<CopiaLocal::Horario> CopiaLocal::Horarios() const
{
    QVector<Horario> out;
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("SELECT horario, inicial, final FROM horarios ORDER BY horario"));
    Corre(q);
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble()});
    return out;
}

// Actualiza writes only row 1; nothing before the first update or when the server had no branch.
std::optional<CopiaLocal::Sucursal> CopiaLocal::LaSucursal() const
{
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("SELECT sucursal, domicilio, footer, ssid, password, qr FROM sucursal WHERE id = 1"));
    Corre(q);
    if (!q.next())
        return std::nullopt;
    return Sucursal{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString(), q.value(4).toString(), q.value(5).toInt()};
}

// Empty before the first update or when the server has no 'CUPON' printer.
QString CopiaLocal::Impresora() const
{
    return Ajuste(Base(), QStringLiteral("impresora"));
}

// The username column ignores case, so "ANA" replaces "ana".
void CopiaLocal::GuardaUsuario(const QString& username, const QString& passwordHash, const QString& nivel)
{
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO usuarios (username, hash, nivel) VALUES (?, ?, ?)"));
    q.addBindValue(username);
    q.addBindValue(passwordHash);
    q.addBindValue(nivel);
    Corre(q);
}

// Found ignoring case, through the column's collation.
std::optional<CopiaLocal::Usuario> CopiaLocal::ElUsuario(const QString& username) const
{
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("SELECT username, hash, nivel FROM usuarios WHERE username = ?"));
    q.addBindValue(username);
    Corre(q);
    if (!q.next())
        return std::nullopt;
    return Usuario{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

void CopiaLocal::GuardaTurno(qint64 idTurno)
{
    QSqlDatabase db = Base();
    PonAjuste(db, QStringLiteral("turno"), QString::number(idTurno));
}

// 0 when no shift was ever saved.
qint64 CopiaLocal::ElTurno() const
{
    return Ajuste(Base(), QStringLiteral("turno")).toLongLong();
}
