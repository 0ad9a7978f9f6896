/*
 * Checks that Busca returns the same rows, in the same order, as a plain LIKE statement over
 * articulos sorted by name and id. Each test builds a TestDatabase and fills it with
 * LlenaCatalogo. Plano is the reference answer and Busqueda_ reduces Busca's result to (name, id)
 * pairs so the two can be compared directly. VerificaIndice checks the side tables
 * articulos_trigramas and articulos_trigramas_total against the current names. The upgrade test
 * drops those tables and the triggers in kDisparadores to recreate an older database, then
 * rebuilds them with sql/upgrade.sql through CorreScript.
 */
#include "common/ArticuloSearch.h"
#include "db/DbConnection.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QtTest>

using namespace ArticuloSearch;

namespace {

using Filas = QList<std::pair<QString, qint64>>; // (articulo, id_articulo) in the order listed

// Names that try the collation, the wildcards and the quoting, and a small regular catalogue
// (product, flavour, number) whose windows are all common: the search must skip and walk.
void LlenaCatalogo(DbConnection& db)
{
    const QStringList nombres = {"PINGÜINOS MARINELA",
                                 "pingüinos light",
                                 "PINGUINO PELUCHE",
                                 "Piña en almíbar",
                                 "PIÑA COLADA",
                                 "PINA SECA",
                                 "DESCUENTO 10% EXTRA",
                                 "DESCUENTO 100 PESOS",
                                 "COD_BARRAS",
                                 "CODXBARRAS",
                                 "D'GARI GELATINA",
                                 "CABLE \\ USB",
                                 "RUTA C:\\TEMP",
                                 "STRAßE",
                                 "STRASSE",
                                 "agua",
                                 "AGUA",
                                 "Agua",
                                 "AB",
                                 "A",
                                 "",
                                 "ABC ",
                                 "X  Y",
                                 "REGALO \U0001F381 SORPRESA",
                                 "COCA COLA 600 ML",
                                 "coca cola 2 l",
                                 "Coca-Cola Light",
                                 "CAFÉ",
                                 "cafe",
                                 "Café de olla"};
    // The codigo is the first 20 characters of the name, so the empty name gets an empty codigo.
    for (const QString& n : nombres)
        db.Execute(QStringLiteral("INSERT INTO articulos (codigo, articulo) VALUES (?, ?)"), {n.left(20), n});
    // More ties than a page: 25 articles named the same.
    db.Execute(QStringLiteral("INSERT INTO articulos (codigo, articulo) SELECT CONCAT('T', seq), 'AGUA' FROM "
                              "seq_1_to_25"));
    // Example: seq 7 gives ELT(2) 'PAPAS', (7 DIV 6) % 5 = 1 gives 'LIMON', 7 % 7 = 0, and section
    // 1 + 7 % 3 = 2, which makes "PAPAS LIMON 0 G". The rows with seq % 6 = 0 are the 500 named
    // AGUA.
    db.Execute(QStringLiteral(
        "INSERT INTO articulos (codigo, articulo, seccion) SELECT CONCAT('G', seq), CONCAT(ELT(1 + seq % 6, 'AGUA', "
        "'PAPAS', 'CERVEZA', 'CHILES', 'GALLETAS', 'LECHE'), ' ', ELT(1 + (seq DIV 6) % 5, 'CHILE', 'LIMON', 'QUESO', "
        "'MANGO', 'LIGHT'), ' ', seq % 7, ' G'), 1 + seq % 3 FROM seq_1_to_3000"));
    // Sections run from 1 to 3, but only 1 and 2 get a name row here.
    db.Execute(QStringLiteral("INSERT INTO seccionarticulos (id_seccionarticulos, seccionarticulos) VALUES (1, "
                              "'BEBIDAS'), (2, 'BOTANAS')"));
}

// What the plain statement answers.
Filas Plano(DbConnection& db, const QString& texto, int limite)
{
    // The text is trimmed and wrapped in %, and its own %, _ and backslash stay wildcards and
    // escapes, so Busca must read the text the same way. Ordering by id as well as name fixes the
    // order of rows with equal names.
    DbResultSet rs = db.Execute(QStringLiteral("SELECT articulo, id_articulo FROM articulos WHERE articulo like ? "
                                               "order by articulo, id_articulo LIMIT ?"),
                                {QLatin1Char('%') + texto.trimmed() + QLatin1Char('%'), limite});
    Filas filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.append({rs.Fields(0).ToString(), rs.Fields(1).ToInt64()});
    return filas;
}

// Columns are read by name, so this works whatever order the Venta set uses. despues carries the
// key of the previous page's last row.
Filas Busqueda_(DbConnection& db, const QString& texto, int limite, std::optional<Llave> despues = std::nullopt)
{
    DbResultSet rs = Busca(db, {texto, limite, despues, Columnas::Venta, 1});
    Filas filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.append(
            {rs.Fields(QStringLiteral("articulo")).ToString(), rs.Fields(QStringLiteral("id_articulo")).ToInt64()});
    return filas;
}

// The texts cover blanks, case and accents, bare and escaped wildcards, quotes and backslashes, an
// emoji, texts with no match, and texts of fewer than three characters.
const QStringList kTextos = {
    "",        "   ",         "a",        "pi",          "PIN",       "pingu",      "PINGÜ",
    "piña",    "pina",        "ñ",        "%",           "_",         "10%",        "10\\%",
    "0\\%X",   "D'G",         "'",        "\\",          "E \\ U",    "C:\\T",      "_BARRAS",
    "COD\\_",  "D_B",         "STRASSE",  "straße",      "AGUA",      "gua",        "zzz",
    "QQQ",     "a%e",         "  coca  ", "COCA COLA",   "OLA L",     "\U0001F381", "\U0001F381 S",
    "PAPAS Q", "CHILE L",     "QUESO 5",  "S LIMON 3 G", "S QUESO",   "O 3 G",      "S L",
    "PAPAS C", "GALLETAS CH", "ABC",      "ABC ",        "X  Y",      "X Y",        "AB\\",
    "cafe",    "CAFÉ DE",     "E 6 G",    "HILE",        "LLETAS MAN"};

// The side table and its totals are exactly what the names give.
void VerificaIndice(TestDatabase& t)
{
    // The binary cast means a case-only rename must rewrite the side rows, even though the
    // collation treats the old and new names as equal.
    QCOMPARE(t.Scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM articulos_trigramas t LEFT JOIN articulos a ON a.id_articulo = t.id_articulo "
                 "AND CAST(a.articulo AS BINARY) = CAST(t.articulo AS BINARY) WHERE a.id_articulo IS NULL")),
             QStringLiteral("0"));
    // The side table must hold exactly the distinct (window, id) pairs. Windows here start at
    // positions 1 to 148, which covers every three-character window of a name up to 150
    // characters.
    QCOMPARE(t.Scalar(QStringLiteral("SELECT COUNT(*) FROM articulos_trigramas")),
             t.Scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM (WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                 "148) SELECT DISTINCT SUBSTRING(articulo, i, 3), id_articulo FROM articulos JOIN n ON i <= "
                 "CHAR_LENGTH(articulo) - 2) AS v")));
    // Each total must equal its window's row count. A total left for a window that no row has any
    // more must be 0.
    QCOMPARE(t.Scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM articulos_trigramas_total tt LEFT JOIN (SELECT trigrama, COUNT(*) AS c FROM "
                 "articulos_trigramas GROUP BY trigrama) g ON g.trigrama = tt.trigrama WHERE tt.articulos <> "
                 "COALESCE(g.c, 0)")),
             QStringLiteral("0"));
    // The reverse check: no window in the side table is missing from the totals.
    QCOMPARE(
        t.Scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT trigrama FROM articulos_trigramas GROUP BY trigrama) "
                                "g LEFT JOIN articulos_trigramas_total tt ON tt.trigrama = g.trigrama WHERE "
                                "tt.trigrama IS NULL")),
        QStringLiteral("0"));
}

void CorreScript(DbConnection& db, const QString& archivo)
{
    QFile f(QStringLiteral(TENDARO_SOURCE_DIR "/sql/") + archivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    db.ExecuteScript(QString::fromUtf8(f.readAll()));
}

// All eight are dropped to recreate a database from before the name search, and all eight are
// counted after the upgrade.
const QStringList kDisparadores = {"articulos_trigramas_alta",        "articulos_trigramas_alta_total",
                                   "articulos_trigramas_baja",        "articulos_trigramas_baja_total",
                                   "articulos_trigramas_cambio_baja", "articulos_trigramas_cambio_baja_total",
                                   "articulos_trigramas_cambio_alta", "articulos_trigramas_cambio_alta_total"};

} // namespace

class TestArticuloSearch : public QObject {
    Q_OBJECT
private slots:
    void agreesWithThePlainStatement();
    void pagesFollowOneAnother();
    void eachScreenGetsItsColumns();
    void seesWhatAnotherConnectionWroteAtTheNextKeystroke();
    void upgradeBuildsTheIndexOnceAndAgain();
};

void TestArticuloSearch::agreesWithThePlainStatement()
{
    TestDatabase t;
    LlenaCatalogo(t.Db());
    // Nothing runs between the inserts and this check, so the inserts alone must have filled the
    // side tables.
    VerificaIndice(t);
    for (const QString& texto : kTextos) {
        // Limits 1 and 3 end inside runs of equal names. Limit 1000 is larger than the 528 rows
        // that AGUA matches.
        for (int limite : {1, 3, 20, 1000}) {
            const Filas esperadas = Plano(t.Db(), texto, limite);
            const Filas halladas = Busqueda_(t.Db(), texto, limite);
            if (halladas != esperadas)
                qWarning() << "text" << texto << "limit" << limite << "expected" << esperadas << "got" << halladas;
            QCOMPARE(halladas, esperadas);
        }
    }
    // The fixture tries what it means to: accents and case match, ß is not "SS", ties run past a page.
    QCOMPARE(Busqueda_(t.Db(), QStringLiteral("pingu"), 20).size(), 3);
    QCOMPARE(Busqueda_(t.Db(), QStringLiteral("STRASSE"), 20).size(), 1);
    // 28 is "agua", "AGUA" and "Agua" plus the 25 ties. 500 is the generated rows with seq % 6 =
    // 0.
    QCOMPARE(Plano(t.Db(), QStringLiteral("AGUA"), 1000).size(), 28 + 500);
}

void TestArticuloSearch::pagesFollowOneAnother()
{
    TestDatabase t;
    LlenaCatalogo(t.Db());
    for (const QString& texto : {QStringLiteral("AGUA"), QStringLiteral("PAPAS Q"), QStringLiteral("a"),
                                 QStringLiteral("LIMON 3"), QStringLiteral("pin")}) {
        Filas todas;
        std::optional<Llave> despues;
        for (;;) {
            // Pages hold 7 rows. A short page ends the loop, so when the total is a multiple of 7
            // the last page is empty.
            const Filas pagina = Busqueda_(t.Db(), texto, 7, despues);
            todas += pagina;
            if (pagina.size() < 7)
                break;
            despues = Llave{pagina.last().first, pagina.last().second};
        }
        // The joined pages must equal one unlimited answer, with no row lost or repeated at a page
        // boundary, even inside the 528 AGUA rows.
        QCOMPARE(todas, Plano(t.Db(), texto, 100000));
    }
}

void TestArticuloSearch::eachScreenGetsItsColumns()
{
    TestDatabase t;
    LlenaCatalogo(t.Db());
    // The four prices differ, so each shown value tells which column it came from.
    t.Db().Execute(QStringLiteral("UPDATE articulos SET preciopublico = 10, preciomatutino = 11, preciovespertino = "
                                  "12, precionocturno = 13, existencia = 4, almacengeneral = 9 WHERE codigo = 'G7'"));
    const QString nombre = t.Scalar(QStringLiteral("SELECT articulo FROM articulos WHERE codigo = 'G7'"));
    QCOMPARE(nombre, QStringLiteral("PAPAS LIMON 0 G"));
    struct Caso {
        Columnas columnas;
        int horario;
        QStringList encabezados;
        QStringList valores;
    };
    // horario 3 shows preciovespertino (12) and 4 shows precionocturno (13). Entrada and
    // Requisicion show almacengeneral (9) as their stock. An empty expected value means the
    // article's id. Header names and their order are checked exactly.
    const QList<Caso> casos = {
        {Columnas::Venta,
         3,
         {"articulo", "Precio", "id_articulo", "existencia", "codigo", "seccion"},
         {nombre, "12.00", "", "4.000", "G7", "2"}},
        {Columnas::Venta,
         4,
         {"articulo", "Precio", "id_articulo", "existencia", "codigo", "seccion"},
         {nombre, "13.00", "", "4.000", "G7", "2"}},
        {Columnas::Venta, // no band: the public price
         0,
         {"articulo", "Precio", "id_articulo", "existencia", "codigo", "seccion"},
         {nombre, "10.00", "", "4.000", "G7", "2"}},
        {Columnas::Entrada, 1, {"id_articulo", "Articulo", "Precio", "Existencia"}, {"", nombre, "10.00", "9.000"}},
        {Columnas::Requisicion, 1, {"id_articulo", "Articulo", "Existencia"}, {"", nombre, "9.000"}},
        {Columnas::Catalogo,
         1,
         {"id_articulo", "Articulo", "Precio", "Vespertino", "Nocturno", "Seccion"},
         {"", nombre, "10.00", "12.00", "13.00", "BOTANAS"}},
    };
    const QString id = t.Scalar(QStringLiteral("SELECT id_articulo FROM articulos WHERE codigo = 'G7'"));
    // Through the windows, and through the name index (no three plain characters in a row).
    for (const QString& texto : {nombre, QStringLiteral("PA_AS_LI_ON_0")}) {
        for (const Caso& c : casos) {
            DbResultSet rs = Busca(t.Db(), {texto, 1000, std::nullopt, c.columnas, c.horario});
            // The column count must equal the header count, so a screen gets no extra columns.
            QCOMPARE(rs.FieldCount(), c.encabezados.size());
            // Several articles can share this name, so the loop walks to G7's id.
            while (!rs.Eof() && rs.Fields(QStringLiteral("id_articulo")).ToString() != id)
                rs.MoveNext();
            QVERIFY2(!rs.Eof(), qPrintable(texto));
            for (int i = 0; i < c.encabezados.size(); ++i) {
                QCOMPARE(rs.FieldName(i), c.encabezados[i]);
                QCOMPARE(rs.Fields(i).ToString(), c.valores[i].isEmpty() ? id : c.valores[i]);
            }
        }
    }
    // An article whose section row is gone lists an empty section.
    t.Db().Execute(QStringLiteral("DELETE FROM seccionarticulos WHERE id_seccionarticulos = 2"));
    DbResultSet rs = Busca(t.Db(), {nombre, 1, std::nullopt, Columnas::Catalogo, 1});
    // With limit 1 any same-named row may come first. Each such row has seq ≡ 1 mod 6, so its
    // section 1 + seq % 3 is 2, and its name row was just deleted.
    QVERIFY(rs.Fields(QStringLiteral("Seccion")).IsNull());
}

void TestArticuloSearch::seesWhatAnotherConnectionWroteAtTheNextKeystroke()
{
    TestDatabase t;
    LlenaCatalogo(t.Db());
    DbConnection otra; // another till, a manager's screen, the nightly price program
    TestServer::Open(otra, t.Name());
    const QString id = t.Scalar(QStringLiteral("SELECT id_articulo FROM articulos WHERE articulo = 'PINA SECA'"));

    struct Paso {
        const char* cambio;
        QStringList textos;
    };
    // The steps cover an insert, a rename, a case-only rename, a rename to two letters (which has
    // no window), a change to other columns of every row, an id change, a delete, and an appended
    // suffix.
    const QList<Paso> pasos = {
        {"INSERT INTO articulos (codigo, articulo) VALUES ('N1', 'MANGO ENCHILADO NUEVO')",
         {"ENCHI", "NUEVO", "MANGO"}},
        {"UPDATE articulos SET articulo = 'TAMARINDO SECO' WHERE articulo = 'PINA SECA'", {"PINA", "TAMAR", "SEC"}},
        {"UPDATE articulos SET articulo = 'tamarindo seco' WHERE articulo = 'TAMARINDO SECO'", {"TAMAR", "o s"}},
        {"UPDATE articulos SET articulo = 'TS' WHERE articulo = 'tamarindo seco'", {"TAMAR", "TS", "T"}},
        {"UPDATE articulos SET existencia = existencia - 1, preciopublico = 3", {"PAPAS", "coca"}},
        {"UPDATE articulos SET id_articulo = 99999 WHERE codigo = 'N1'", {"ENCHI", "MANGO E"}},
        {"DELETE FROM articulos WHERE articulo LIKE '%CHILES%'", {"CHILES", "ILES", "CHILE"}},
        {"UPDATE articulos SET articulo = CONCAT(articulo, ' X') WHERE articulo LIKE '%LECHE%'",
         {"LECHE", "G X", "LIGHT"}},
    };
    for (const Paso& paso : pasos) {
        // The keystroke before the change, on this till...
        for (const QString& texto : paso.textos)
            Busqueda_(t.Db(), texto, 20);
        otra.Execute(QString::fromUtf8(paso.cambio));
        // ...and the next one sees it.
        for (const QString& texto : paso.textos) {
            // The reference runs on the writing connection, so it sees the change for certain.
            for (int limite : {1, 20, 1000})
                QCOMPARE(Busqueda_(t.Db(), texto, limite), Plano(otra, texto, limite));
        }
        // Checked after every step, so the triggers must follow updates, deletes and id changes.
        VerificaIndice(t);
    }
    // The renamed PINA SECA keeps its id and is the only match.
    QCOMPARE(Busqueda_(t.Db(), QStringLiteral("TS"), 5), (Filas{{QStringLiteral("TS"), id.toLongLong()}}));
}

void TestArticuloSearch::upgradeBuildsTheIndexOnceAndAgain()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    // A shop's database from before the name search: no side tables, no triggers.
    for (const QString& d : kDisparadores)
        db.Execute(QStringLiteral("DROP TRIGGER ") + d);
    db.Execute(QStringLiteral("DROP TABLE articulos_trigramas, articulos_trigramas_total"));
    // The catalogue goes in with no triggers in place, so no name is indexed.
    LlenaCatalogo(db);

    // With the tables missing, RevisaTablas returns a message naming the script and the database.
    const std::optional<QString> aviso = RevisaTablas(db);
    QVERIFY(aviso);
    QVERIFY(aviso->contains(QStringLiteral("sql/upgrade.sql")));
    QVERIFY(aviso->contains(t.Name()));
    // Busca must still answer correctly without the side tables.
    for (const QString& texto : {QStringLiteral("PAPAS Q"), QStringLiteral("pingu"), QStringLiteral("a")})
        QCOMPARE(Busqueda_(db, texto, 20), Plano(db, texto, 20)); // slower, same rows

    CorreScript(db, QStringLiteral("upgrade.sql"));
    QVERIFY(!RevisaTablas(db));
    // The backslashes make _ literal in LIKE. 8 is every name in kDisparadores.
    QCOMPARE(t.Count(QStringLiteral("information_schema.TRIGGERS"),
                     QStringLiteral("TRIGGER_SCHEMA = DATABASE() AND TRIGGER_NAME LIKE 'articulos\\_trigramas\\_%'")),
             8);
    // The script indexed the names that were already there.
    VerificaIndice(t);
    for (const QString& texto : kTextos)
        QCOMPARE(Busqueda_(db, texto, 20), Plano(db, texto, 20));

    // Run again with every trigger in place, it leaves the side table alone...
    db.Execute(QStringLiteral("INSERT INTO articulos_trigramas VALUES ('zzz', 'marca', 0)"));
    CorreScript(db, QStringLiteral("upgrade.sql"));
    // The marker survived, so the rerun did not rebuild the side table.
    QCOMPARE(t.Count(QStringLiteral("articulos_trigramas"), QStringLiteral("articulo = 'marca'")), 1);
    db.Execute(QStringLiteral("DELETE FROM articulos_trigramas WHERE articulo = 'marca'"));

    // ...and with one missing, names written meanwhile are indexed again.
    db.Execute(QStringLiteral("DROP TRIGGER articulos_trigramas_cambio_alta"));
    // This rename happens while a trigger is missing, so its new windows are not written until the
    // script runs again.
    db.Execute(QStringLiteral("UPDATE articulos SET articulo = 'PAPAS SIN INDICE' WHERE codigo = 'G1'"));
    CorreScript(db, QStringLiteral("upgrade.sql"));
    VerificaIndice(t);
    QCOMPARE(Busqueda_(db, QStringLiteral("SIN IND"), 20).size(), 1);
}

QTEST_APPLESS_MAIN(TestArticuloSearch)
#include "tst_articulosearch.moc"
