#include "common/ArticuloSearch.h"

#include "common/LikeTrigrams.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbTransaction.h"

#include <QVector>
#include <algorithm>
#include <limits>

namespace ArticuloSearch {

namespace {

constexpr int kNoSuchTable = 1146;

// How many of the text's windows are weighed, and how many are walked together.
constexpr int kPesados = 16;
constexpr int kListas = 3;
// Rows of the walked window per round: grows while the rounds find nothing to skip.
constexpr int kVentanaMaxima = 1024;

// Each screen's columns, once over the ids found (a JSON array) and once over the name index walk
// for texts without a window.
struct Sentencias {
    QString porIds;
    QString recorrido;
};

const Sentencias& SentenciasDe(Columnas columnas)
{
    static const Sentencias venta{
        QStringLiteral(
            "SELECT a.articulo, CASE ? WHEN 2 THEN a.preciomatutino WHEN 3 THEN a.preciovespertino WHEN 4 THEN "
            "a.precionocturno ELSE a.preciopublico END AS Precio, a.id_articulo, a.existencia, a.codigo, a.seccion "
            "FROM JSON_TABLE(?, '$[*]' COLUMNS (id_articulo INT PATH '$')) AS f JOIN articulos a ON a.id_articulo = "
            "f.id_articulo ORDER BY a.articulo, a.id_articulo"),
        QStringLiteral(
            "SELECT a.articulo, CASE ? WHEN 2 THEN a.preciomatutino WHEN 3 THEN a.preciovespertino WHEN 4 THEN "
            "a.precionocturno ELSE a.preciopublico END AS Precio, a.id_articulo, a.existencia, a.codigo, a.seccion "
            "FROM (SELECT id_articulo FROM articulos WHERE articulo LIKE ? AND (articulo > ? OR (articulo = ? AND "
            "id_articulo > ?)) ORDER BY articulo, id_articulo LIMIT ?) AS f JOIN articulos a ON a.id_articulo = "
            "f.id_articulo ORDER BY a.articulo, a.id_articulo")};
    static const Sentencias entrada{
        QStringLiteral("SELECT a.id_articulo, a.articulo AS Articulo, a.preciopublico AS Precio, a.almacengeneral AS "
                       "Existencia FROM JSON_TABLE(?, '$[*]' COLUMNS (id_articulo INT PATH '$')) AS f JOIN articulos "
                       "a ON a.id_articulo = f.id_articulo ORDER BY a.articulo, a.id_articulo"),
        QStringLiteral("SELECT a.id_articulo, a.articulo AS Articulo, a.preciopublico AS Precio, a.almacengeneral AS "
                       "Existencia FROM (SELECT id_articulo FROM articulos WHERE articulo LIKE ? AND (articulo > ? OR "
                       "(articulo = ? AND id_articulo > ?)) ORDER BY articulo, id_articulo LIMIT ?) AS f JOIN "
                       "articulos a ON a.id_articulo = f.id_articulo ORDER BY a.articulo, a.id_articulo")};
    static const Sentencias requisicion{
        QStringLiteral("SELECT a.id_articulo, a.articulo AS Articulo, a.almacengeneral AS Existencia FROM "
                       "JSON_TABLE(?, '$[*]' COLUMNS (id_articulo INT PATH '$')) AS f JOIN articulos a ON "
                       "a.id_articulo = f.id_articulo ORDER BY a.articulo, a.id_articulo"),
        QStringLiteral("SELECT a.id_articulo, a.articulo AS Articulo, a.almacengeneral AS Existencia FROM (SELECT "
                       "id_articulo FROM articulos WHERE articulo LIKE ? AND (articulo > ? OR (articulo = ? AND "
                       "id_articulo > ?)) ORDER BY articulo, id_articulo LIMIT ?) AS f JOIN articulos a ON "
                       "a.id_articulo = f.id_articulo ORDER BY a.articulo, a.id_articulo")};
    static const Sentencias catalogo{
        QStringLiteral("SELECT a.id_articulo, a.articulo AS Articulo, a.preciopublico AS Precio, a.preciovespertino AS "
                       "Vespertino, a.precionocturno AS Nocturno, s.seccionarticulos AS Seccion FROM JSON_TABLE(?, "
                       "'$[*]' COLUMNS (id_articulo INT PATH '$')) AS f JOIN articulos a ON a.id_articulo = "
                       "f.id_articulo LEFT JOIN seccionarticulos s ON a.seccion = s.id_seccionarticulos ORDER BY "
                       "a.articulo, a.id_articulo"),
        QStringLiteral("SELECT a.id_articulo, a.articulo AS Articulo, a.preciopublico AS Precio, a.preciovespertino AS "
                       "Vespertino, a.precionocturno AS Nocturno, s.seccionarticulos AS Seccion FROM (SELECT "
                       "id_articulo FROM articulos WHERE articulo LIKE ? AND (articulo > ? OR (articulo = ? AND "
                       "id_articulo > ?)) ORDER BY articulo, id_articulo LIMIT ?) AS f JOIN articulos a ON "
                       "a.id_articulo = f.id_articulo LEFT JOIN seccionarticulos s ON a.seccion = "
                       "s.id_seccionarticulos ORDER BY a.articulo, a.id_articulo")};
    switch (columnas) {
    case Columnas::Entrada:
        return entrada;
    case Columnas::Requisicion:
        return requisicion;
    case Columnas::Catalogo:
        return catalogo;
    case Columnas::Venta:
        break;
    }
    return venta;
}

// How many articles hold each window, in the order given; a window no article holds counts 0.
const QString kTotales = QStringLiteral(
    "SELECT (SELECT articulos FROM articulos_trigramas_total WHERE trigrama = ?), (SELECT articulos FROM "
    "articulos_trigramas_total WHERE trigrama = ?), (SELECT articulos FROM articulos_trigramas_total WHERE trigrama = "
    "?), (SELECT articulos FROM articulos_trigramas_total WHERE trigrama = ?), (SELECT articulos FROM "
    "articulos_trigramas_total WHERE trigrama = ?), (SELECT articulos FROM articulos_trigramas_total WHERE trigrama = "
    "?), (SELECT articulos FROM articulos_trigramas_total WHERE trigrama = ?), (SELECT articulos FROM "
    "articulos_trigramas_total WHERE trigrama = ?), (SELECT articulos FROM articulos_trigramas_total WHERE trigrama = "
    "?), (SELECT articulos FROM articulos_trigramas_total WHERE trigrama = ?), (SELECT articulos FROM "
    "articulos_trigramas_total WHERE trigrama = ?), (SELECT articulos FROM articulos_trigramas_total WHERE trigrama = "
    "?), (SELECT articulos FROM articulos_trigramas_total WHERE trigrama = ?), (SELECT articulos FROM "
    "articulos_trigramas_total WHERE trigrama = ?), (SELECT articulos FROM articulos_trigramas_total WHERE trigrama = "
    "?), (SELECT articulos FROM articulos_trigramas_total WHERE trigrama = ?)");

// One round from a place in name order: the next rows of the rarest window's list (lista 0) and
// the first row of each of the two next rarest lists (listas 1 and 2), all in name order, with
// whether the name matches. Every article the text matches is in all three lists.
const QString kRonda = QStringLiteral(
    "SELECT r.lista, r.articulo, r.id_articulo, r.articulo LIKE ? AS coincide FROM ((SELECT 0 AS lista, articulo, "
    "id_articulo FROM articulos_trigramas WHERE trigrama = ? AND (articulo > ? OR (articulo = ? AND id_articulo > "
    "?)) ORDER BY articulo, id_articulo LIMIT ?) UNION ALL (SELECT 1 AS lista, articulo, id_articulo FROM "
    "articulos_trigramas WHERE trigrama = ? AND (articulo > ? OR (articulo = ? AND id_articulo > ?)) ORDER BY "
    "articulo, id_articulo LIMIT 1) UNION ALL (SELECT 2 AS lista, articulo, id_articulo FROM articulos_trigramas "
    "WHERE trigrama = ? AND (articulo > ? OR (articulo = ? AND id_articulo > ?)) ORDER BY articulo, id_articulo "
    "LIMIT 1)) AS r ORDER BY r.articulo, r.id_articulo, r.lista");

// Rows after (articulo, id) in name order: `id` is the last id left out. From the start: after
// ('', an id below every INT id).
struct Desde {
    QString articulo;
    qint64 id = std::numeric_limits<qint32>::min() - qint64(1);
};

struct Fila {
    int lista = 0;
    QString articulo;
    qint64 id = 0;
    bool coincide = false;
};

QString IdsJson(const QVector<qint64>& ids)
{
    QString json = QStringLiteral("[");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            json += QLatin1Char(',');
        json += QString::number(ids[i]);
    }
    return json + QLatin1Char(']');
}

// The ids of the first `limite` articles after `desde` whose name matches `patron`, walking the
// lists of `trigramas` together: each round reads a window of the rarest list and, to skip ahead,
// where the two next rarest lists go on; an article that matches holds every window, so no match
// lies before the furthest of those.
QVector<qint64> IdsPorTrigramas(DbConnection& db, const QString& patron, const QStringList& trigramas, int limite,
                                Desde desde)
{
    QStringList listas = trigramas;
    if (listas.size() > 1) {
        // Weigh at most kPesados windows, spread over the text.
        QStringList pesados;
        for (int i = 0; i < kPesados && i < listas.size(); ++i)
            pesados.append(listas[listas.size() <= kPesados ? i : i * (listas.size() - 1) / (kPesados - 1)]);
        std::vector<SqlValue> valores;
        for (int i = 0; i < kPesados; ++i)
            valores.emplace_back(i < pesados.size() ? SqlValue(pesados[i]) : SqlValue(nullptr));
        DbResultSet rs = db.Execute(kTotales, valores);
        QVector<std::pair<qint64, QString>> porTotal;
        for (int i = 0; i < pesados.size(); ++i) {
            const qint64 total = rs.Fields(i).ToInt64();
            if (total <= 0)
                return {};
            porTotal.append({total, pesados[i]});
        }
        std::stable_sort(porTotal.begin(), porTotal.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        listas.clear();
        for (const auto& [total, trigrama] : porTotal)
            listas.append(trigrama);
    }
    listas = listas.mid(0, kListas);

    QVector<qint64> ids;
    int ventana = limite + 8;
    for (;;) {
        std::vector<SqlValue> valores{patron};
        for (int l = 0; l < kListas; ++l) {
            valores.emplace_back(l < listas.size() ? SqlValue(listas[l]) : SqlValue(nullptr));
            valores.emplace_back(desde.articulo);
            valores.emplace_back(desde.articulo);
            valores.emplace_back(desde.id);
            if (l == 0)
                valores.emplace_back(ventana);
        }
        DbResultSet rs = db.Execute(kRonda, valores);
        QVector<Fila> filas;
        filas.reserve(rs.RecordCount());
        for (; !rs.Eof(); rs.MoveNext())
            filas.append({int(rs.Fields(0).ToInt64()), rs.Fields(1).ToString(), rs.Fields(2).ToInt64(),
                          rs.Fields(3).ToInt64() != 0});

        int enVentana = 0, ultimaDeVentana = -1, masLejana = -1;
        bool agotada = false;
        for (int i = 0; i < filas.size(); ++i) {
            if (filas[i].lista == 0) {
                ++enVentana;
                ultimaDeVentana = i;
                if (filas[i].coincide && ids.size() < limite)
                    ids.append(filas[i].id);
            } else {
                masLejana = i;
            }
        }
        for (int l = 1; l < listas.size(); ++l)
            agotada |= std::none_of(filas.cbegin(), filas.cend(), [l](const Fila& f) { return f.lista == l; });
        // A list with nothing left ends the search: no later article holds all the windows.
        if (ids.size() >= limite || enVentana < ventana || agotada)
            return ids;

        const Fila& ultima = filas[ultimaDeVentana];
        if (masLejana > ultimaDeVentana && filas[masLejana].id != ultima.id) {
            // Jump to the furthest list: nothing before it holds every window.
            desde = {filas[masLejana].articulo, filas[masLejana].id - 1};
            ventana = limite + 8;
        } else {
            desde = {ultima.articulo, ultima.id};
            ventana = std::min(ventana * 2, kVentanaMaxima);
        }
    }
}

bool FaltaTablaDeBusqueda(const DbError& e)
{
    return e.Number() == kNoSuchTable && e.Description().contains(QLatin1String("articulos_trigramas"));
}

} // namespace

DbResultSet Busca(DbConnection& db, const Busqueda& busqueda)
{
    const QString patron = QLatin1Char('%') + busqueda.texto.trimmed() + QLatin1Char('%');
    const int limite = std::max(1, busqueda.limite);
    Desde desde;
    if (busqueda.despuesDe)
        desde = {busqueda.despuesDe->articulo, busqueda.despuesDe->idArticulo};
    const Sentencias& s = SentenciasDe(busqueda.columnas);
    auto conColumnas = [&](const QString& sql, std::initializer_list<SqlValue> resto) {
        std::vector<SqlValue> valores;
        if (busqueda.columnas == Columnas::Venta)
            valores.emplace_back(busqueda.horario);
        valores.insert(valores.end(), resto.begin(), resto.end());
        return db.Execute(sql, valores);
    };
    auto recorrido = [&] {
        return conColumnas(s.recorrido, {patron, desde.articulo, desde.articulo, desde.id, limite});
    };

    const QStringList trigramas = LikeTrigrams(patron);
    if (trigramas.isEmpty())
        return recorrido();
    try {
        // One snapshot for every round and the rows: a till writing meanwhile is seen whole or not at all.
        DbTransaction lectura(db);
        const QVector<qint64> ids = IdsPorTrigramas(db, patron, trigramas, limite, desde);
        DbResultSet filas = conColumnas(s.porIds, {IdsJson(ids)});
        lectura.Commit();
        return filas;
    } catch (const DbError& e) {
        if (!FaltaTablaDeBusqueda(e))
            throw;
    }
    return recorrido();
}

std::optional<QString> RevisaTablas(DbConnection& db)
{
    DbResultSet rs = db.Execute(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME "
                       "IN ('articulos_trigramas', 'articulos_trigramas_total')"));
    if (rs.Fields(0).ToInt64() == 2)
        return std::nullopt;
    return QStringLiteral("La base de datos %1 no tiene las tablas de la búsqueda de artículos por nombre. Pida que "
                          "ejecuten sql/upgrade.sql de esta versión del programa en el servidor (mariadb %1 < "
                          "sql/upgrade.sql). Mientras tanto la búsqueda por nombre es más lenta.")
        .arg(db.Database());
}

} // namespace ArticuloSearch
