#include "data/ArticuloSearch.h"

#include "data/LikeNgrams.h"
#include "db/DbConnection.h"
#include "db/DbError.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <limits>

namespace ArticuloSearch {

QString Articulo::Precio(int horario) const
{
    switch (horario) {
    case 2:
        return preciomatutino;
    case 3:
        return preciovespertino;
    case 4:
        return precionocturno;
    default:
        return preciopublico;
    }
}

namespace {

constexpr int kNoSuchTable = 1146;

// How many of the text's windows are weighed, and how many lists a round reads.
constexpr int kPesados = 24;
constexpr int kListas = 5;
// Rows of the walked list per round: it grows while the other lists give nothing to skip.
constexpr int kVentanaMaxima = 256;

// How many articles hold each window, by its place in the order asked; null where none does. The
// windows come as a small table of values joined to the totals' key (one statement the server
// plans once, where a subquery per window cost it more than the lookups); the collation is the
// side table's, as a window compared with its key must be.
const QString kTotales = QStringLiteral(
    "WITH v (i, ngrama) AS (VALUES (0, ?), (1, ?), (2, ?), (3, ?), (4, ?), (5, ?), (6, ?), (7, ?), (8, ?), (9, ?), "
    "(10, ?), (11, ?), (12, ?), (13, ?), (14, ?), (15, ?), (16, ?), (17, ?), (18, ?), (19, ?), (20, ?), (21, ?), (22, "
    "?), (23, ?)) SELECT v.i, t.articulos FROM v LEFT JOIN articulos_ngramas_total t ON "
    "t.ngrama = v.ngrama COLLATE utf8mb4_unicode_ci ORDER BY v.i");

// One round from a place in name order: the next rows of the walked list (lista 0), with whether
// their name matches and, for those that match, the article's columns, and the first row of each
// other list (listas 1 to n-1), all in name order. An article the text matches is in every list.
// One statement per number of lists: a list the text does not have costs the server a part of
// the union all the same.
QString Ronda(int listas)
{
    QString partes = QStringLiteral(
        "(SELECT 0 AS lista, articulo, id_articulo FROM articulos_ngramas WHERE ngrama = ? AND (articulo > ? OR "
        "(articulo = ? AND id_articulo > ?)) ORDER BY articulo, id_articulo LIMIT ?)");
    for (int l = 1; l < listas; ++l) {
        partes += QStringLiteral(" UNION ALL (SELECT %1 AS lista, articulo, id_articulo FROM articulos_ngramas WHERE "
                                 "ngrama = ? AND (articulo > ? OR (articulo = ? AND id_articulo > ?)) ORDER BY "
                                 "articulo, id_articulo LIMIT 1)")
                      .arg(l);
    }
    return QStringLiteral(
               "SELECT r.lista, r.articulo, r.id_articulo, r.articulo LIKE ? AS coincide, a.codigo, a.preciopublico, "
               "a.preciomatutino, a.preciovespertino, a.precionocturno, a.existencia, a.almacengeneral, a.seccion, "
               "s.seccionarticulos FROM (%1) AS r LEFT JOIN articulos a ON r.lista = 0 AND r.articulo LIKE ? AND "
               "a.id_articulo = r.id_articulo LEFT JOIN seccionarticulos s ON s.id_seccionarticulos = a.seccion "
               "ORDER BY r.articulo, r.id_articulo, r.lista")
        .arg(partes);
}
const QString kRondas[kListas] = {Ronda(1), Ronda(2), Ronda(3), Ronda(4), Ronda(5)};

// Texts without a window: the name index walked to the first matches.
const QString kRecorrido = QStringLiteral(
    "SELECT a.id_articulo, a.articulo, a.codigo, a.preciopublico, a.preciomatutino, a.preciovespertino, "
    "a.precionocturno, a.existencia, a.almacengeneral, a.seccion, s.seccionarticulos FROM (SELECT id_articulo FROM "
    "articulos WHERE articulo LIKE ? AND (articulo > ? OR (articulo = ? AND id_articulo > ?)) ORDER BY articulo, "
    "id_articulo LIMIT ?) AS f JOIN articulos a ON a.id_articulo = f.id_articulo LEFT JOIN seccionarticulos s ON "
    "s.id_seccionarticulos = a.seccion ORDER BY a.articulo, a.id_articulo");

// One list of the side table read in name order with the whole pattern weighed in the server, up
// to the page: texts of one or two characters (every article of the list holds the text, but
// for what the collation's equal windows add) and texts with a wildcard, in one statement.
const QString kPorLista = QStringLiteral(
    "SELECT a.id_articulo, a.articulo, a.codigo, a.preciopublico, a.preciomatutino, a.preciovespertino, "
    "a.precionocturno, a.existencia, a.almacengeneral, a.seccion, s.seccionarticulos FROM (SELECT id_articulo FROM "
    "articulos_ngramas WHERE ngrama = ? AND (articulo > ? OR (articulo = ? AND id_articulo > ?)) AND articulo LIKE ? "
    "ORDER BY articulo, id_articulo LIMIT ?) AS f JOIN articulos a ON a.id_articulo = f.id_articulo LEFT JOIN "
    "seccionarticulos s ON s.id_seccionarticulos = a.seccion ORDER BY a.articulo, a.id_articulo");

// The first page of the whole catalogue: the name index read from its start, no condition to weigh.
const QString kPrimeraPagina = QStringLiteral(
    "SELECT a.id_articulo, a.articulo, a.codigo, a.preciopublico, a.preciomatutino, a.preciovespertino, "
    "a.precionocturno, a.existencia, a.almacengeneral, a.seccion, s.seccionarticulos FROM articulos a LEFT JOIN "
    "seccionarticulos s ON s.id_seccionarticulos = a.seccion ORDER BY a.articulo, a.id_articulo LIMIT ?");

// The rows after (articulo, id) in name order. From the start: after ('', an id below any INT id).
struct Desde {
    QString articulo;
    qint64 id = std::numeric_limits<qint32>::min() - qint64(1);
};

// Reads the article columns from `first` on: codigo, the four prices, existencia, almacengeneral,
// seccion, the section's name.
void LeeColumnas(const DbResultSet& rs, int first, Articulo& a)
{
    QString* columnas[] = {&a.codigo,     &a.preciopublico,  &a.preciomatutino, &a.preciovespertino, &a.precionocturno,
                           &a.existencia, &a.almacengeneral, &a.seccion,        &a.nombreSeccion};
    for (QString* c : columnas)
        *c = rs.Fields(first++).ToString();
}

// Windows' totals read a moment ago, by database and window. They only steer which list is walked
// (any window of the text gives the same rows), so one a few seconds old serves as well; a window
// that no article held is never taken from here, since one may have been added since.
constexpr qint64 kTotalVigenteMs = 5000;
struct Visto {
    qint64 total = 0;
    qint64 cuando = 0;
};
QMutex vistosMutex;
QHash<QString, Visto> vistos;

QString ClaveVisto(const DbConnection& db, const QString& ventana)
{
    return db.Database() + QChar(0x1f) + ventana;
}

std::optional<qint64> TotalVisto(const DbConnection& db, const QString& ventana)
{
    const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker lock(&vistosMutex);
    const auto it = vistos.constFind(ClaveVisto(db, ventana));
    if (it == vistos.cend() || ahora - it->cuando > kTotalVigenteMs)
        return std::nullopt;
    return it->total;
}

void GuardaTotal(const DbConnection& db, const QString& ventana, qint64 total)
{
    const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker lock(&vistosMutex);
    if (vistos.size() > 4096) // a day of typing does not pile up
        vistos.clear();
    if (total > 0)
        vistos.insert(ClaveVisto(db, ventana), {total, ahora});
    else
        vistos.remove(ClaveVisto(db, ventana));
}

// The lists a search reads, the walked one first: the rarest window, then, one at a time, the
// window that covers most characters of the text no list covers yet (the rarer on a tie), so that
// together they say most about the whole text; then the rarest left. At most kPesados windows are
// weighed, the long ones first. Empty when a window is in no article: nothing matches.
// A short text has no more windows than a round reads lists: all are read without weighing them
// (a round trip less for a keystroke), the long ones walked first as the likelier rare; a window
// in no article then gives an empty list and the round finds nothing.
QList<LikeNgram> EligeListas(DbConnection& db, const QList<LikeNgram>& ventanas)
{
    QList<LikeNgram> porLargo = ventanas;
    std::stable_sort(porLargo.begin(), porLargo.end(), [](const auto& a, const auto& b) { return a.size > b.size; });
    if (porLargo.size() <= kListas)
        return porLargo;
    const QList<LikeNgram> pesados = porLargo.mid(0, kPesados);
    QList<std::pair<qint64, LikeNgram>> porTotal;
    // The keystroke before weighed most of these windows: when one of them is rare enough for a
    // round to read its whole list, the known ones are chosen among without asking again.
    bool raro = false;
    for (const LikeNgram& v : pesados) {
        if (const std::optional<qint64> total = TotalVisto(db, v.text)) {
            porTotal.append({*total, v});
            raro |= *total <= kVentanaMaxima;
        }
    }
    if (!raro) {
        porTotal.clear();
        std::vector<SqlValue> valores;
        for (int i = 0; i < kPesados; ++i) // the places not asked for hold a window no name has
            valores.emplace_back(i < pesados.size() ? pesados[i].text : QString());
        DbResultSet rs = db.Execute(kTotales, valores);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int i = int(rs.Fields(0).ToInt64());
            if (i >= pesados.size())
                continue;
            const qint64 total = rs.Fields(1).ToInt64();
            GuardaTotal(db, pesados[i].text, total);
            if (total <= 0)
                return {};
            porTotal.append({total, pesados[i]});
        }
    }
    std::stable_sort(porTotal.begin(), porTotal.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    QList<LikeNgram> listas;
    QSet<int> cubiertos;
    auto nuevos = [&](const LikeNgram& v) {
        int n = 0;
        for (int c = v.at; c < v.at + v.size; ++c)
            n += !cubiertos.contains(c);
        return n;
    };
    while (listas.size() < kListas && !porTotal.isEmpty()) {
        int mejor = 0; // rarest first: the first of the most covering is the rarer
        for (int i = 1; i < porTotal.size() && !listas.isEmpty(); ++i) {
            if (nuevos(porTotal[i].second) > nuevos(porTotal[mejor].second))
                mejor = i;
        }
        const LikeNgram v = porTotal.takeAt(mejor).second;
        for (int c = v.at; c < v.at + v.size; ++c)
            cubiertos.insert(c);
        listas.append(v);
    }
    return listas;
}

struct Fila {
    int lista = 0;
    bool coincide = false;
    Articulo articulo;
};

// Walks the chosen lists together from `desde`: each round reads the next rows of the rarest list
// and where every other list goes on; no article before the furthest of those holds every window,
// so the walk jumps there. With `rondas`, at most that many rounds: `sigue` then gets the place
// where the walk stopped (every row before it weighed), or nothing when the walk is over.
QVector<Articulo> PorVentanas(DbConnection& db, const QString& patron, const QList<LikeNgram>& listas, int limite,
                              Desde desde, int rondas = std::numeric_limits<int>::max(),
                              std::optional<Desde>* sigue = nullptr)
{
    QVector<Articulo> hallados;
    QSet<qint64> vistos; // an article renamed between two rounds is listed once
    int ventana = limite + 8;
    if (sigue)
        sigue->reset();
    for (int ronda = 0;; ++ronda) {
        if (ronda == rondas) {
            if (sigue)
                *sigue = desde;
            return hallados;
        }
        std::vector<SqlValue> valores{patron};
        for (int l = 0; l < listas.size(); ++l) {
            valores.emplace_back(listas[l].text);
            valores.emplace_back(desde.articulo);
            valores.emplace_back(desde.articulo);
            valores.emplace_back(desde.id);
            if (l == 0)
                valores.emplace_back(ventana);
        }
        valores.emplace_back(patron); // only the rows that match read their article
        DbResultSet rs = db.Execute(kRondas[listas.size() - 1], valores);
        QVector<Fila> filas;
        filas.reserve(rs.RecordCount());
        for (; !rs.Eof(); rs.MoveNext()) {
            Fila f;
            f.lista = int(rs.Fields(0).ToInt64());
            f.articulo.articulo = rs.Fields(1).ToString();
            f.articulo.idArticulo = rs.Fields(2).ToInt64();
            f.coincide = rs.Fields(3).ToInt64() != 0;
            if (f.lista == 0)
                LeeColumnas(rs, 4, f.articulo);
            filas.append(std::move(f));
        }

        int enVentana = 0, ultimaDeVentana = -1, masLejana = -1;
        for (int i = 0; i < filas.size(); ++i) {
            if (filas[i].lista != 0) {
                masLejana = i;
                continue;
            }
            ++enVentana;
            ultimaDeVentana = i;
            if (filas[i].coincide && hallados.size() < limite && !vistos.contains(filas[i].articulo.idArticulo)) {
                vistos.insert(filas[i].articulo.idArticulo);
                hallados.append(filas[i].articulo);
            }
        }
        bool agotada = false; // a list with nothing left: no later article holds every window
        for (int l = 1; l < listas.size(); ++l)
            agotada |= std::none_of(filas.cbegin(), filas.cend(), [l](const Fila& f) { return f.lista == l; });
        if (hallados.size() >= limite || enVentana < ventana || agotada)
            return hallados;

        const Articulo& ultima = filas[ultimaDeVentana].articulo;
        const Articulo& lejana = masLejana >= 0 ? filas[masLejana].articulo : ultima;
        if (masLejana > ultimaDeVentana && lejana.idArticulo != ultima.idArticulo) {
            desde = {lejana.articulo, lejana.idArticulo - 1}; // from that row on
            ventana = limite + 8;
        } else {
            desde = {ultima.articulo, ultima.idArticulo};
            ventana = std::min(ventana * 2, kVentanaMaxima);
        }
    }
}

QVector<Articulo> Lee(DbResultSet rs)
{
    QVector<Articulo> hallados;
    hallados.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        Articulo a;
        a.idArticulo = rs.Fields(0).ToInt64();
        a.articulo = rs.Fields(1).ToString();
        LeeColumnas(rs, 2, a);
        hallados.append(std::move(a));
    }
    return hallados;
}

QVector<Articulo> PorNombre(DbConnection& db, const QString& patron, int limite, const Desde& desde)
{
    return Lee(db.Execute(kRecorrido, {patron, desde.articulo, desde.articulo, desde.id, limite}));
}

QVector<Articulo> PorLista(DbConnection& db, const QString& patron, const LikeNgram& lista, int limite,
                           const Desde& desde)
{
    return Lee(db.Execute(kPorLista, {lista.text, desde.articulo, desde.articulo, desde.id, patron, limite}));
}

bool ConComodin(const QString& texto)
{
    return texto.contains(QLatin1Char('%')) || texto.contains(QLatin1Char('_'));
}

// Whether the rounds over several lists serve the text: a plain text of three or more characters.
// Shorter windows (a list of most of the catalogue) are weighed in the server over the rarest list,
// in one statement.
bool PorRondas(const QString& texto, const QList<LikeNgram>& ventanas)
{
    if (ConComodin(texto))
        return false;
    return std::all_of(ventanas.cbegin(), ventanas.cend(), [](const LikeNgram& v) { return v.size >= 3; });
}

// Rounds a text with a wildcard walks first. Its windows meet in far fewer names than the rarest
// holds alone ("PAN_LIGHT": the rounds jump to the PAN LIGHT names, where one statement over the
// PAN list read every PAN before them), but where they meet in many names that the pattern does
// not match (a wildcard's order or its one character), rounds would be many round trips: after
// these the one statement weighs the rest of the rarest list from where the rounds stopped.
constexpr int kRondasComodin = 2;

// A wildcard's one character splits a text's windows: "PAN_L" has "PAN" and "L", the second in
// nearly every name, so nothing tells where the two meet. The names' own windows across it are in
// the totals: when one alone matches the slice (its case and accents as the collation has them),
// every name the text matches holds it and its list serves as a plain window's; when none does, no
// name matches. Several: left alone. Empty when nothing matches; the windows found otherwise.
const QString kCruzada = QStringLiteral(
    "SELECT ngrama FROM articulos_ngramas_total WHERE ngrama LIKE ? AND articulos > 0 ORDER BY ngrama LIMIT 2");

std::optional<QList<LikeNgram>> VentanasCruzadas(DbConnection& db, const QString& texto)
{
    QList<LikeNgram> halladas;
    int lugar = -1000; // apart from the plain windows' places: they cover characters of their own
    for (const QStringList& tramo : LikeTramos(texto)) {
        // The slice of five (else three) that starts and ends with a character, holds a wildcard
        // and the most characters.
        int mejor = -1, tamano = 0, letras = -1;
        for (int size : {5, 3}) {
            for (int i = 0; i + size <= tramo.size(); ++i) {
                if (tramo[i].isEmpty() || tramo[i + size - 1].isEmpty())
                    continue;
                int n = 0;
                for (int k = i; k < i + size; ++k)
                    n += !tramo[k].isEmpty();
                if (n < size && n > letras) {
                    mejor = i;
                    tamano = size;
                    letras = n;
                }
            }
            if (mejor >= 0)
                break;
        }
        if (mejor < 0)
            continue;
        QString patron;
        for (int k = mejor; k < mejor + tamano; ++k) {
            const QString& t = tramo[k];
            if (t.isEmpty())
                patron += QLatin1Char('_');
            else if (t == QLatin1String("%") || t == QLatin1String("_") || t == QLatin1String("\\"))
                patron += QLatin1Char('\\') + t;
            else
                patron += t;
        }
        DbResultSet rs = db.Execute(kCruzada, {patron});
        if (rs.Eof())
            return std::nullopt;
        const QString ventana = rs.Fields(0).ToString();
        rs.MoveNext();
        if (rs.Eof())
            halladas.append({ventana, lugar, tamano});
        lugar += 10;
    }
    return halladas;
}

} // namespace

QVector<Articulo> Busca(DbConnection& db, const QString& texto, int limite, const std::optional<Llave>& despuesDe)
{
    const int tope = std::max(1, limite);
    // The catalogue opening: the cheapest statement there is for it.
    if (!despuesDe && texto.trimmed().isEmpty())
        return Lee(db.Execute(kPrimeraPagina, {tope}));
    const QString patron = QLatin1Char('%') + texto.trimmed() + QLatin1Char('%');
    Desde desde;
    if (despuesDe)
        desde = {despuesDe->articulo, despuesDe->idArticulo};

    QList<LikeNgram> ventanas = LikeNgrams(patron);
    try {
        if (texto.contains(QLatin1Char('_'))) {
            const std::optional<QList<LikeNgram>> cruzadas = VentanasCruzadas(db, texto.trimmed());
            if (!cruzadas)
                return {};
            ventanas += *cruzadas;
        }
        if (ventanas.isEmpty())
            return PorNombre(db, patron, tope, desde);
        const QList<LikeNgram> listas = EligeListas(db, ventanas);
        if (listas.isEmpty())
            return {};
        if (ConComodin(texto.trimmed()) && listas.size() > 1) {
            std::optional<Desde> sigue;
            QVector<Articulo> hallados = PorVentanas(db, patron, listas, tope, desde, kRondasComodin, &sigue);
            if (!sigue || hallados.size() >= tope)
                return hallados;
            QSet<qint64> ya; // renamed between the statements: listed once
            for (const Articulo& a : hallados)
                ya.insert(a.idArticulo);
            for (Articulo& a : PorLista(db, patron, listas.first(), tope - int(hallados.size()), *sigue)) {
                if (!ya.contains(a.idArticulo))
                    hallados.append(std::move(a));
            }
            return hallados;
        }
        if (!PorRondas(texto.trimmed(), ventanas))
            return PorLista(db, patron, listas.first(), tope, desde);
        return PorVentanas(db, patron, listas, tope, desde);
    } catch (const DbError& e) {
        if (e.Number() != kNoSuchTable || !e.Description().contains(QLatin1String("articulos_ngramas")))
            throw;
    }
    return PorNombre(db, patron, tope, desde);
}

std::optional<QString> RevisaTablas(DbConnection& db)
{
    DbResultSet rs = db.Execute(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME "
                       "IN ('articulos_ngramas', 'articulos_ngramas_total')"));
    if (rs.Fields(0).ToInt64() == 2)
        return std::nullopt;
    return QStringLiteral("La base de datos %1 no tiene las tablas de la búsqueda de artículos por nombre. Pida que "
                          "ejecuten sql/upgrade.sql de esta versión del programa en el servidor (mariadb %1 < "
                          "sql/upgrade.sql). Mientras tanto la búsqueda por nombre es más lenta.")
        .arg(db.Database());
}

} // namespace ArticuloSearch
