/*
 * Keeps the till's journal in one SQLite file. Each ticket is one compact JSON text in the tickets
 * table, beside its uuid, folio, state (0 pending, 1 sent, 2 refused), server id and refusal
 * reason. Escribe upserts by uuid, Pendientes and Ilegibles read the state-0 rows back in order of
 * first writing, and MarcaEnviado or MarcaRechazado move a row on once the server answered. Folios
 * are counted per till in their own table, while manager notes and audit-log entries wait in two
 * more tables until they are taken or removed. Every failed statement becomes a std::runtime_error
 * through Falla.
 */
#include "offline/Diario.h"

#include "offline/BaseLocal.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <stdexcept>

namespace {

// Ids are written as decimal strings rather than JSON numbers, so a qint64 keeps every digit
// instead of passing through a double; DeJson reads them back with toLongLong.
QJsonObject AJson(const TicketDiario& t)
{
    QJsonArray lineas;
    for (const LineaDiario& l : t.lineas) {
        lineas.append(QJsonObject{{"uuid", l.uuid},
                                  {"id_articulo", QString::number(l.idArticulo)},
                                  {"articulo", l.articulo},
                                  {"precio", l.precio},
                                  {"cantidad", l.cantidad},
                                  {"anulada", l.anulada}});
    }
    QJsonArray pagos;
    for (const PagoDiario& p : t.pagos)
        pagos.append(QJsonObject{{"uuid", p.uuid}, {"cuenta", p.cuenta}, {"concepto", p.concepto}, {"abono", p.abono}});
    // orden and idTicketServidor are left out of the text: the row's own columns hold them, and
    // Pendientes and Busca put them back after parsing.
    return QJsonObject{{"uuid", t.uuid},
                       {"folio", t.folio},
                       {"fechaAfecta", t.fechaAfecta.toString(Qt::ISODate)},
                       {"fecha", t.fecha.toString(Qt::ISODate)},
                       {"id_turno", QString::number(t.idTurno)},
                       {"usuario", t.usuario},
                       {"total", t.total},
                       {"lineas", lineas},
                       {"pagos", pagos},
                       {"telefono", t.telefono},
                       {"autorizaciones", QJsonArray::fromStringList(t.autorizaciones)},
                       {"en_servidor", t.enServidor}};
}

} // namespace

QString Diario::ComoTexto(const TicketDiario& t)
{
    return QString::fromUtf8(QJsonDocument(AJson(t)).toJson(QJsonDocument::Compact));
}

namespace {

// Returns nullopt only for text that is not a JSON object or has no uuid; any other missing key
// falls to its type's default (empty string, 0, false, invalid date), so a record lacking fields
// still reads.
std::optional<TicketDiario> DeJson(const QByteArray& datos)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(datos, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    TicketDiario t;
    t.uuid = o.value("uuid").toString();
    if (t.uuid.isEmpty())
        return std::nullopt;
    t.folio = o.value("folio").toString();
    t.fechaAfecta = QDate::fromString(o.value("fechaAfecta").toString(), Qt::ISODate);
    t.fecha = QDateTime::fromString(o.value("fecha").toString(), Qt::ISODate);
    t.idTurno = o.value("id_turno").toString().toLongLong();
    t.usuario = o.value("usuario").toString();
    t.total = o.value("total").toDouble();
    for (const QJsonValue& v : o.value("lineas").toArray()) {
        const QJsonObject l = v.toObject();
        t.lineas.append({l.value("uuid").toString(), l.value("id_articulo").toString().toLongLong(),
                         l.value("articulo").toString(), l.value("precio").toDouble(), l.value("cantidad").toDouble(),
                         l.value("anulada").toBool()});
    }
    for (const QJsonValue& v : o.value("pagos").toArray()) {
        const QJsonObject p = v.toObject();
        t.pagos.append({p.value("uuid").toString(), p.value("cuenta").toString(), p.value("concepto").toString(),
                        p.value("abono").toDouble()});
    }
    t.telefono = o.value("telefono").toString();
    for (const QJsonValue& v : o.value("autorizaciones").toArray())
        t.autorizaciones.append(v.toString());
    t.enServidor = o.value("en_servidor").toBool();
    return t;
}

// Every failed statement of the journal ends here, so callers see one exception type carrying
// SQLite's own message.
[[noreturn]] void Falla(const QSqlQuery& q)
{
    throw std::runtime_error(("No se pudo escribir el diario de la caja: " + q.lastError().text()).toStdString());
}

void Corre(QSqlQuery& q)
{
    if (!q.exec())
        Falla(q);
}

} // namespace

bool Diario::Abre(const QString& carpeta, QString* error)
{
    // archivo_ is set before opening, so Archivo() names the file even when the open fails.
    archivo_ = QDir(carpeta).filePath(QStringLiteral("diario.sqlite"));
    // WAL with synchronous=FULL makes a commit wait for the disk before exec returns, which
    // Escribe's promise rests on; IF NOT EXISTS lets an existing journal open with its rows
    // intact.
    return AbreArchivo(
        carpeta, QStringLiteral("diario.sqlite"), QStringLiteral("el diario de la caja"),
        {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
         "CREATE TABLE IF NOT EXISTS tickets (orden INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT NOT NULL UNIQUE, "
         "folio TEXT NOT NULL DEFAULT '', estado INTEGER NOT NULL DEFAULT 0, id_servidor INTEGER NOT NULL DEFAULT 0, "
         "motivo TEXT NOT NULL DEFAULT '', datos TEXT NOT NULL)",
         "CREATE TABLE IF NOT EXISTS folios (caja INTEGER PRIMARY KEY, ultimo INTEGER NOT NULL)",
         "CREATE TABLE IF NOT EXISTS avisos (id INTEGER PRIMARY KEY AUTOINCREMENT, texto TEXT NOT NULL, mostrado "
         "INTEGER NOT NULL DEFAULT 0)",
         "CREATE TABLE IF NOT EXISTS bitacora (id INTEGER PRIMARY KEY AUTOINCREMENT, usuario TEXT NOT NULL, "
         "movimiento TEXT NOT NULL, fecha TEXT NOT NULL)"},
        error);
}

QString Diario::SiguienteFolio(unsigned caja)
{
    QSqlDatabase db = Base();
    QSqlQuery q(db);
    // One statement both creates the till's counter at 1 and bumps it, and RETURNING hands back
    // the value it wrote, so no separate read can see a stale count; with ultimo at 122 it stores
    // and returns 123.
    q.prepare(QStringLiteral("INSERT INTO folios (caja, ultimo) VALUES (?, 1) ON CONFLICT(caja) DO UPDATE SET ultimo = "
                             "ultimo + 1 RETURNING ultimo"));
    q.addBindValue(qint64(caja));
    Corre(q);
    if (!q.next())
        Falla(q);
    const qint64 n = q.value(0).toLongLong();
    q.finish();
    // The number is padded to six digits, so till 2 and n 123 give "C2-000123"; past 999999 the
    // folio simply grows longer.
    return QStringLiteral("C%1-%2").arg(caja).arg(n, 6, 10, QLatin1Char('0'));
}

void Diario::AlcanzaFolio(unsigned caja, qint64 ultimo)
{
    QSqlQuery q(Base());
    // MAX keeps the counter from going back: with 130 stored and 120 passed it stays 130. A till
    // without a row starts at `ultimo` itself, so the next SiguienteFolio gives ultimo + 1.
    q.prepare(QStringLiteral("INSERT INTO folios (caja, ultimo) VALUES (?, ?) ON CONFLICT(caja) DO UPDATE SET ultimo = "
                             "MAX(ultimo, excluded.ultimo)"));
    q.addBindValue(qint64(caja));
    q.addBindValue(ultimo);
    Corre(q);
}

void Diario::Escribe(TicketDiario& t)
{
    QSqlDatabase db = Base();
    QSqlQuery q(db);
    // A rewrite of the same uuid replaces folio and data, but state and server id only rise: a
    // ticket already sent (1) or refused (2) is not reset to pending (0) by a later write, and a
    // known server id is not lost to 0. orden stays that of the first insert, so sending follows
    // the order of first writing.
    q.prepare(QStringLiteral("INSERT INTO tickets (uuid, folio, estado, id_servidor, datos) VALUES (?, ?, ?, ?, ?) ON "
                             "CONFLICT(uuid) DO UPDATE SET folio = excluded.folio, datos = excluded.datos, estado = "
                             "MAX(estado, excluded.estado), id_servidor = MAX(id_servidor, excluded.id_servidor) "
                             "RETURNING orden"));
    q.addBindValue(t.uuid);
    q.addBindValue(t.folio);
    // enServidor marks a ticket the sale already stored online, so it goes in as sent and
    // Pendientes never offers it.
    q.addBindValue(int(t.enServidor ? EstadoDiario::Enviado : EstadoDiario::Pendiente));
    q.addBindValue(t.idTicketServidor);
    q.addBindValue(ComoTexto(t));
    Corre(q);
    // t.orden is set only when the statement handed back a row.
    if (q.next())
        t.orden = q.value(0).toLongLong();
}

QVector<TicketDiario> Diario::Pendientes() const
{
    QVector<TicketDiario> out;
    QSqlQuery q(Base());
    // Rows whose data no longer parses are skipped here; Ilegibles names them instead.
    q.prepare(QStringLiteral("SELECT orden, datos FROM tickets WHERE estado = 0 ORDER BY orden"));
    Corre(q);
    while (q.next()) {
        if (std::optional<TicketDiario> t = DeJson(q.value(1).toString().toUtf8())) {
            t->orden = q.value(0).toLongLong();
            out.append(*t);
        }
    }
    return out;
}

int Diario::CuantosPendientes() const
{
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM tickets WHERE estado = 0"));
    Corre(q);
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<TicketDiario> Diario::Busca(const QString& uuid) const
{
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("SELECT orden, datos, id_servidor FROM tickets WHERE uuid = ?"));
    q.addBindValue(uuid);
    Corre(q);
    if (!q.next())
        return std::nullopt;
    // nullopt both for an unknown uuid and for a row whose JSON does not parse.
    std::optional<TicketDiario> t = DeJson(q.value(1).toString().toUtf8());
    if (t) {
        t->orden = q.value(0).toLongLong();
        t->idTicketServidor = q.value(2).toLongLong();
    }
    return t;
}

EstadoDiario Diario::Estado(const QString& uuid) const
{
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("SELECT estado FROM tickets WHERE uuid = ?"));
    q.addBindValue(uuid);
    Corre(q);
    // An unknown uuid reads as Pendiente, the same as a ticket not yet sent.
    return q.next() ? EstadoDiario(q.value(0).toInt()) : EstadoDiario::Pendiente;
}

void Diario::MarcaEnviado(const QString& uuid, qint64 idTicketServidor)
{
    // A "sent" mark lost with the power sends the ticket again, which the server stores once: it
    // needs no wait for the disk, unlike the ticket itself.
    QSqlQuery q(Base());
    if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        Falla(q);
    q.prepare(QStringLiteral("UPDATE tickets SET estado = 1, id_servidor = ? WHERE uuid = ?"));
    q.addBindValue(idTicketServidor);
    q.addBindValue(uuid);
    const bool hecho = q.exec();
    QSqlQuery full(Base());
    const bool restaurado = full.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    if (!hecho)
        Falla(q);
    if (!restaurado)
        Falla(full);
}

void Diario::MarcaRechazado(const QString& uuid, const QString& motivo)
{
    QSqlQuery q(Base());
    // State 2 takes the ticket out of Pendientes and CuantosPendientes, and Escribe's MAX keeps a
    // later write from making it pending again.
    q.prepare(QStringLiteral("UPDATE tickets SET estado = 2, motivo = ? WHERE uuid = ?"));
    q.addBindValue(motivo);
    q.addBindValue(uuid);
    Corre(q);
}

QStringList Diario::Ilegibles() const
{
    QStringList out;
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("SELECT orden, folio, datos FROM tickets WHERE estado = 0 ORDER BY orden"));
    Corre(q);
    while (q.next()) {
        if (!DeJson(q.value(2).toString().toUtf8()))
            out.append(q.value(1).toString().isEmpty() ? QStringLiteral("#%1").arg(q.value(0).toLongLong())
                                                       : q.value(1).toString());
    }
    return out;
}

void Diario::GuardaAviso(const QString& texto)
{
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("INSERT INTO avisos (texto) VALUES (?)"));
    q.addBindValue(texto);
    Corre(q);
}

QStringList Diario::TomaAvisos()
{
    QStringList out;
    QSqlDatabase db = Base();
    QSqlQuery q(db);
    // Marking and reading happen in one statement, so two calls never both return the same note.
    q.prepare(QStringLiteral("UPDATE avisos SET mostrado = 1 WHERE mostrado = 0 RETURNING texto, id"));
    Corre(q);
    QVector<QPair<qint64, QString>> filas;
    while (q.next())
        filas.append({q.value(1).toLongLong(), q.value(0).toString()});
    // RETURNING gives no set order; sorting the (id, text) pairs by id returns the notes oldest
    // first.
    std::sort(filas.begin(), filas.end());
    for (const auto& f : filas)
        out.append(f.second);
    return out;
}

void Diario::AnotaBitacora(const QString& usuario, const QString& movimiento, const QDateTime& fecha)
{
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("INSERT INTO bitacora (usuario, movimiento, fecha) VALUES (?, ?, ?)"));
    q.addBindValue(usuario);
    q.addBindValue(movimiento);
    // Stored as ISO text, which BitacoraPorEnviar parses back with the same format.
    q.addBindValue(fecha.toString(Qt::ISODate));
    Corre(q);
}

QVector<EntradaBitacora> Diario::BitacoraPorEnviar() const
{
    QVector<EntradaBitacora> out;
    QSqlQuery q(Base());
    // Entries stay until QuitaBitacora removes each by id, so a send cut short repeats only what
    // was not yet removed.
    q.prepare(QStringLiteral("SELECT id, usuario, movimiento, fecha FROM bitacora ORDER BY id"));
    Corre(q);
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                    QDateTime::fromString(q.value(3).toString(), Qt::ISODate)});
    return out;
}

void Diario::QuitaBitacora(qint64 id)
{
    QSqlQuery q(Base());
    q.prepare(QStringLiteral("DELETE FROM bitacora WHERE id = ?"));
    q.addBindValue(id);
    Corre(q);
}
