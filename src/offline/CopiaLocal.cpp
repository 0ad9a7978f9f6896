#include "offline/CopiaLocal.h"

#include "db/DbConnection.h"
#include "db/DbResultSet.h"
#include "offline/BaseLocal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

namespace {

constexpr int kLote = 5000;
// A transaction that wrote an article before the last look and committed after it has a mark
// older than the last one seen: each look starts this much earlier (reading a row twice is harmless).
constexpr int kSolapeSegundos = 120;

void Corre(QSqlQuery& q)
{
    if (!q.exec())
        throw std::runtime_error(("Copia local de la caja: " + q.lastError().text()).toStdString());
}

QVariant Precio(const DbField& f)
{
    return f.IsNull() ? QVariant() : QVariant(f.ToDouble());
}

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

bool CopiaLocal::Abre(const QString& carpeta, QString* error)
{
    return AbreArchivo(
        carpeta, QStringLiteral("copia.sqlite"), QStringLiteral("la copia local"),
        {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
         "CREATE TABLE IF NOT EXISTS articulos (id INTEGER PRIMARY KEY, codigo TEXT NOT NULL, articulo TEXT NOT NULL, "
         "p1 REAL, p2 REAL, p3 REAL, p4 REAL, existencia REAL NOT NULL DEFAULT 0, seccion INTEGER)",
         "CREATE INDEX IF NOT EXISTS ix_codigo ON articulos (codigo COLLATE NOCASE)",
         "CREATE INDEX IF NOT EXISTS ix_articulo ON articulos (articulo COLLATE NOCASE)",
         "CREATE TABLE IF NOT EXISTS secciones (id INTEGER PRIMARY KEY, nombre TEXT NOT NULL)",
         "CREATE TABLE IF NOT EXISTS horarios (horario INTEGER PRIMARY KEY, inicial REAL, final REAL)",
         "CREATE TABLE IF NOT EXISTS sucursal (id INTEGER PRIMARY KEY, sucursal TEXT, domicilio TEXT, footer TEXT, "
         "ssid TEXT, password TEXT, qr INTEGER)",
         "CREATE TABLE IF NOT EXISTS ajustes (nombre TEXT PRIMARY KEY, valor TEXT)",
         "CREATE TABLE IF NOT EXISTS usuarios (username TEXT PRIMARY KEY COLLATE NOCASE, hash TEXT NOT NULL, "
         "nivel TEXT NOT NULL)"},
        error);
}

namespace {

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

void PonAjuste(QSqlDatabase& db, const QString& nombre, const QString& valor)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO ajustes (nombre, valor) VALUES (?, ?)"));
    q.addBindValue(nombre);
    q.addBindValue(valor);
    Corre(q);
}

} // namespace

bool CopiaLocal::Llena() const
{
    return !Ajuste(Base(), QStringLiteral("marca_articulos")).isEmpty();
}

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
    const QString borradoVisto = Ajuste(Base(), QStringLiteral("marca_ecomando"));
    DbResultSet borrados = server.Execute(QStringLiteral("SELECT id_ecomando, id_articulo FROM ecomando WHERE "
                                                         "id_ecomando > ? ORDER BY id_ecomando"),
                                          {borradoVisto.isEmpty() ? qint64(0) : borradoVisto.toLongLong()});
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
            for (int i = 0; i < 5; ++i)
                q.addBindValue(sucursal.Fields(i).ToString());
            q.addBindValue(sucursal.Fields(5).ToInt64());
            Corre(q);
        }
        PonAjuste(db, QStringLiteral("impresora"), impresora.Eof() ? QString() : impresora.Fields(0).ToString());
        QString ultimo = borradoVisto;
        q.prepare(QStringLiteral("DELETE FROM articulos WHERE id = ?"));
        for (; !borrados.Eof(); borrados.MoveNext()) {
            q.addBindValue(borrados.Fields(1).ToInt64());
            Corre(q);
            ultimo = borrados.Fields(0).ToString();
        }
        PonAjuste(db, QStringLiteral("marca_ecomando"), ultimo);
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }

    // The articles changed since the last look, a batch at a time, in the order of their mark.
    QString marca = Ajuste(Base(), QStringLiteral("marca_articulos"));
    if (!marca.isEmpty()) {
        QDateTime m = QDateTime::fromString(marca.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        marca = m.addSecs(-kSolapeSegundos).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    } else {
        marca = QStringLiteral("1970-01-01 00:00:00");
    }
    qint64 ultimoId = 0;
    int total = 0;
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
            QSqlQuery q(db);
            q.prepare(
                QStringLiteral("INSERT OR REPLACE INTO articulos (id, codigo, articulo, p1, p2, p3, p4, existencia, "
                               "seccion) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (; !rs.Eof(); rs.MoveNext(), ++n) {
                q.addBindValue(rs.Fields(0).ToInt64());
                q.addBindValue(rs.Fields(1).ToString().trimmed());
                q.addBindValue(rs.Fields(2).ToString());
                for (int i = 3; i < 7; ++i)
                    q.addBindValue(Precio(rs.Fields(i)));
                q.addBindValue(rs.Fields(7).ToDouble());
                q.addBindValue(rs.Fields(8).IsNull() ? QVariant() : QVariant(rs.Fields(8).ToInt64()));
                Corre(q);
                marca = rs.Fields(9).ToString();
                ultimoId = rs.Fields(0).ToInt64();
            }
            PonAjuste(db, QStringLiteral("marca_articulos"), marca);
            db.commit();
        } catch (...) {
            db.rollback();
            throw;
        }
        total += n;
        if (n < kLote)
            break;
    }
    if (Ajuste(Base(), QStringLiteral("marca_articulos")).isEmpty()) {
        PonAjuste(db, QStringLiteral("marca_articulos"), marca);
    }
    return total;
}

namespace {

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

QVector<CopiaLocal::Articulo> CopiaLocal::PorNombre(const QString& texto, int band, int maximo) const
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

std::optional<QString> CopiaLocal::NombreSeccion(qint64 idSeccion) const
{
    return UnTexto(Base(), QStringLiteral("SELECT nombre FROM secciones WHERE id = ?"), idSeccion);
}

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

QString CopiaLocal::Impresora() const
{
    return Ajuste(Base(), QStringLiteral("impresora"));
}

void CopiaLocal::GuardaUsuario(const QString& username, const QString& passwordHash, const QString& nivel)
{
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO usuarios (username, hash, nivel) VALUES (?, ?, ?)"));
    q.addBindValue(username);
    q.addBindValue(passwordHash);
    q.addBindValue(nivel);
    Corre(q);
}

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

qint64 CopiaLocal::ElTurno() const
{
    return Ajuste(Base(), QStringLiteral("turno")).toLongLong();
}
