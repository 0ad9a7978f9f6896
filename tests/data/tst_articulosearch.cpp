#include "data/ArticuloSearch.h"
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
    for (const QString& n : nombres)
        db.Execute(QStringLiteral("INSERT INTO articulos (codigo, articulo) VALUES (?, ?)"), {n.left(20), n});
    // More ties than a page: 25 articles named the same.
    db.Execute(QStringLiteral("INSERT INTO articulos (codigo, articulo) SELECT CONCAT('T', seq), 'AGUA' FROM "
                              "seq_1_to_25"));
    db.Execute(QStringLiteral(
        "INSERT INTO articulos (codigo, articulo, seccion) SELECT CONCAT('G', seq), CONCAT(ELT(1 + seq % 6, 'AGUA', "
        "'PAPAS', 'CERVEZA', 'CHILES', 'GALLETAS', 'LECHE'), ' ', ELT(1 + (seq DIV 6) % 5, 'CHILE', 'LIMON', 'QUESO', "
        "'MANGO', 'LIGHT'), ' ', seq % 7, ' G'), 1 + seq % 3 FROM seq_1_to_3000"));
    db.Execute(QStringLiteral("INSERT INTO seccionarticulos (id_seccionarticulos, seccionarticulos) VALUES (1, "
                              "'BEBIDAS'), (2, 'BOTANAS')"));
}

// What the plain statement answers.
Filas Plano(DbConnection& db, const QString& texto, int limite)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT articulo, id_articulo FROM articulos WHERE articulo like ? "
                                               "order by articulo, id_articulo LIMIT ?"),
                                {QLatin1Char('%') + texto.trimmed() + QLatin1Char('%'), limite});
    Filas filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.append({rs.Fields(0).ToString(), rs.Fields(1).ToInt64()});
    return filas;
}

Filas Busqueda_(DbConnection& db, const QString& texto, int limite, std::optional<Llave> despues = std::nullopt)
{
    Filas filas;
    for (const Articulo& a : Busca(db, texto, limite, despues))
        filas.append({a.articulo, a.idArticulo});
    return filas;
}

const QStringList kTextos = {
    "", "   ", "a", "pi", "PIN", "pingu", "PINGÜ", "piña", "pina", "ñ", "%", "_", "10%", "10\\%", "0\\%X", "D'G", "'",
    "\\", "E \\ U", "C:\\T", "_BARRAS", "COD\\_", "D_B", "STRASSE", "straße", "AGUA", "gua", "zzz", "QQQ", "a%e",
    "  coca  ", "COCA COLA", "OLA L", "\U0001F381", "\U0001F381 S", "PAPAS Q", "CHILE L", "QUESO 5", "S LIMON 3 G",
    "S QUESO", "O 3 G", "S L", "PAPAS C", "GALLETAS CH", "ABC", "ABC ", "X  Y", "X Y", "AB\\", "cafe", "CAFÉ DE",
    "E 6 G", "HILE", "LLETAS MAN",
    // One and two characters: plain letters, accents, case, the collation's equal pairs, blanks
    // around them, characters no name holds.
    "A", "b", "é", "É", "ü", "ß", "ss", "SS", "z", "zz", "ga", " g ", "  6", "6 ", "o ", "-", "\\", "'a", "🎁",
    // Wildcards among plain characters.
    "a_", "_a", "%a", "a%", "a%e", "P_P", "le%qu", "LECHE%QU", "C%L%G", "GA%ON%3", "é%a", "o%\\", "S_L", "%%", "__",
    "_ _", "PIN%Ñ", "6%G", "G%6", "Ñ%", "X%Z",
    // Windows that meet in many names the pattern does not match (the order of a wildcard, its one
    // character): the rounds stop and one statement goes on from there.
    "LIGHT%S", "6%LIGHT", "E%QUESO 1", "A%S_L", "O%LIMON_1",
    // A wildcard's one character between windows: the names' windows across it, one, several or none.
    "PAPAS_Q", "LECHE_L", "E_Q", "HILE_L", "PI_A", "pi_a", "AG_A", "QQ_Q", "CHILES_L", "A_U%S", "P_P_S", "COD\\_B_R",
    "S_QUESO_", "_ILE_"};

// The side table and its totals are exactly what the names give.
void VerificaIndice(TestDatabase& t)
{
    QCOMPARE(t.Scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM articulos_ngramas t LEFT JOIN articulos a ON a.id_articulo = t.id_articulo "
                 "AND CAST(a.articulo AS BINARY) = CAST(t.articulo AS BINARY) WHERE a.id_articulo IS NULL")),
             QStringLiteral("0"));
    QCOMPARE(t.Scalar(QStringLiteral("SELECT COUNT(*) FROM articulos_ngramas")),
             t.Scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM (WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                 "150) SELECT DISTINCT SUBSTRING(articulo, i, l.largo), id_articulo FROM articulos JOIN n JOIN (SELECT "
                 "1 AS largo UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 5) AS l ON i + l.largo - 1 <= "
                 "CHAR_LENGTH(articulo)) AS v")));
    QCOMPARE(t.Scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM articulos_ngramas_total tt LEFT JOIN (SELECT ngrama, COUNT(*) AS c FROM "
                 "articulos_ngramas GROUP BY ngrama) g ON g.ngrama = tt.ngrama WHERE tt.articulos <> "
                 "COALESCE(g.c, 0)")),
             QStringLiteral("0"));
    QCOMPARE(t.Scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT ngrama FROM articulos_ngramas GROUP BY ngrama) "
                                     "g LEFT JOIN articulos_ngramas_total tt ON tt.ngrama = g.ngrama WHERE "
                                     "tt.ngrama IS NULL")),
             QStringLiteral("0"));
}

void CorreScript(DbConnection& db, const QString& archivo)
{
    QFile f(QStringLiteral(TENDARO_SOURCE_DIR "/sql/") + archivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    db.ExecuteScript(QString::fromUtf8(f.readAll()));
}

const QStringList kDisparadores = {"articulos_ngramas_alta", "articulos_ngramas_baja", "articulos_ngramas_cambio"};

// The eight triggers of the previous version, one statement each.
const QStringList kDisparadoresAnteriores = {"articulos_ngramas_alta",        "articulos_ngramas_alta_total",
                                             "articulos_ngramas_baja",        "articulos_ngramas_baja_total",
                                             "articulos_ngramas_cambio_baja", "articulos_ngramas_cambio_baja_total",
                                             "articulos_ngramas_cambio_alta", "articulos_ngramas_cambio_alta_total"};

} // namespace

class TestArticuloSearch : public QObject {
    Q_OBJECT
private slots:
    void agreesWithThePlainStatement();
    void pagesFollowOneAnother();
    void rowsCarryTheirColumns();
    void seesWhatAnotherConnectionWroteAtTheNextKeystroke();
    void upgradeBuildsTheIndexOnceAndAgain();
};

void TestArticuloSearch::agreesWithThePlainStatement()
{
    TestDatabase t;
    LlenaCatalogo(t.Db());
    VerificaIndice(t);
    for (const QString& texto : kTextos) {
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
            const Filas pagina = Busqueda_(t.Db(), texto, 7, despues);
            todas += pagina;
            if (pagina.size() < 7)
                break;
            despues = Llave{pagina.last().first, pagina.last().second};
        }
        QCOMPARE(todas, Plano(t.Db(), texto, 100000));
    }
}

void TestArticuloSearch::rowsCarryTheirColumns()
{
    TestDatabase t;
    LlenaCatalogo(t.Db());
    t.Db().Execute(QStringLiteral("UPDATE articulos SET preciopublico = 10, preciomatutino = 11, preciovespertino = "
                                  "12, precionocturno = NULL, existencia = 4, almacengeneral = 9 WHERE codigo = 'G7'"));
    const qint64 id = t.Scalar(QStringLiteral("SELECT id_articulo FROM articulos WHERE codigo = 'G7'")).toLongLong();
    // Through the rounds over the windows, through one list weighed in the server (wildcards; one
    // character), through the name index (no plain character), and as the whole catalogue's first
    // page.
    for (const QString& texto : {QStringLiteral("PAPAS LIMON 0 G"), QStringLiteral("PA_AS_LI_ON_0"),
                                 QStringLiteral("0"), QStringLiteral("%"), QString()}) {
        const QVector<Articulo> filas = Busca(t.Db(), texto, 100000);
        const auto a =
            std::find_if(filas.cbegin(), filas.cend(), [id](const Articulo& f) { return f.idArticulo == id; });
        QVERIFY2(a != filas.cend(), qPrintable(texto));
        QCOMPARE(a->articulo, QStringLiteral("PAPAS LIMON 0 G"));
        QCOMPARE(a->codigo, QStringLiteral("G7"));
        QCOMPARE(QStringList({a->Precio(1), a->Precio(2), a->Precio(3), a->Precio(4), a->Precio(0)}),
                 QStringList({"10.00", "11.00", "12.00", "", "10.00"})); // no band: the public price
        QCOMPARE(a->existencia, QStringLiteral("4.000"));
        QCOMPARE(a->almacengeneral, QStringLiteral("9.000"));
        QCOMPARE(a->seccion, QStringLiteral("2"));
        QCOMPARE(a->nombreSeccion, QStringLiteral("BOTANAS"));
    }
    // An article whose section row is gone lists its section id and no name.
    t.Db().Execute(QStringLiteral("DELETE FROM seccionarticulos WHERE id_seccionarticulos = 2"));
    const QVector<Articulo> filas = Busca(t.Db(), QStringLiteral("PAPAS LIMON 0 G"), 1);
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0].seccion, QStringLiteral("2"));
    QCOMPARE(filas[0].nombreSeccion, QString());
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
    const QList<Paso> pasos = {
        {"INSERT INTO articulos (codigo, articulo) VALUES ('N1', 'MANGO ENCHILADO NUEVO')",
         {"ENCHI", "NUEVO", "MANGO"}},
        {"UPDATE articulos SET articulo = 'TAMARINDO SECO' WHERE articulo = 'PINA SECA'", {"PINA", "TAMAR", "SEC"}},
        {"UPDATE articulos SET articulo = 'tamarindo seco' WHERE articulo = 'TAMARINDO SECO'", {"TAMAR", "o s"}},
        {"UPDATE articulos SET articulo = 'TS' WHERE articulo = 'tamarindo seco'", {"TAMAR", "TS", "T"}},
        {"UPDATE articulos SET articulo = 'Ñu' WHERE codigo = 'G5'", {"ñ", "Ñu", "u", "N%u", "Ñ_", "G5"}},
        {"UPDATE articulos SET articulo = 'zz top' WHERE codigo = 'G6'", {"z", "zz", "z%p", "_z", "ñ"}},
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
            for (int limite : {1, 20, 1000})
                QCOMPARE(Busqueda_(t.Db(), texto, limite), Plano(otra, texto, limite));
        }
        VerificaIndice(t);
    }
    QCOMPARE(Busqueda_(t.Db(), QStringLiteral("TS"), 5), (Filas{{QStringLiteral("TS"), id.toLongLong()}}));
}

void TestArticuloSearch::upgradeBuildsTheIndexOnceAndAgain()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    // A new database and an upgraded one must end alike: the side tables and triggers are written
    // twice, in sql/schema.sql and sql/upgrade.sql.
    const auto definiciones = [&db] {
        QString out = db.Execute(QStringLiteral("SELECT GROUP_CONCAT(TRIGGER_NAME, ' ', ACTION_ORDER, ' ', "
                                                "ACTION_STATEMENT ORDER BY TRIGGER_NAME SEPARATOR '\\n') FROM "
                                                "information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()"))
                          .Fields(0)
                          .ToString();
        for (const QString& tabla : {QStringLiteral("articulos_ngramas"), QStringLiteral("articulos_ngramas_total")})
            out += db.Execute(QStringLiteral("SHOW CREATE TABLE ") + tabla).Fields(1).ToString();
        return out;
    };
    const QString nueva = definiciones();
    QVERIFY(nueva.contains(QStringLiteral("articulos_ngramas_cambio")));

    // A shop's database from before the name search: no side tables, no triggers.
    for (const QString& d : kDisparadores)
        db.Execute(QStringLiteral("DROP TRIGGER ") + d);
    db.Execute(QStringLiteral("DROP TABLE articulos_ngramas, articulos_ngramas_total"));
    LlenaCatalogo(db);

    const std::optional<QString> aviso = RevisaTablas(db);
    QVERIFY(aviso);
    QVERIFY(aviso->contains(QStringLiteral("sql/upgrade.sql")));
    QVERIFY(aviso->contains(t.Name()));
    for (const QString& texto : {QStringLiteral("PAPAS Q"), QStringLiteral("pingu"), QStringLiteral("a")})
        QCOMPARE(Busqueda_(db, texto, 20), Plano(db, texto, 20)); // slower, same rows

    CorreScript(db, QStringLiteral("upgrade.sql"));
    QVERIFY(!RevisaTablas(db));
    QCOMPARE(definiciones(), nueva);
    QCOMPARE(t.Count(QStringLiteral("information_schema.TRIGGERS"),
                     QStringLiteral("TRIGGER_SCHEMA = DATABASE() AND TRIGGER_NAME LIKE 'articulos\\_ngramas\\_%'")),
             3);
    VerificaIndice(t);
    for (const QString& texto : kTextos)
        QCOMPARE(Busqueda_(db, texto, 20), Plano(db, texto, 20));

    // Run again with every trigger in place, it leaves the side table alone...
    db.Execute(QStringLiteral("INSERT INTO articulos_ngramas VALUES ('zzz', 'marca', 0)"));
    CorreScript(db, QStringLiteral("upgrade.sql"));
    QCOMPARE(t.Count(QStringLiteral("articulos_ngramas"), QStringLiteral("articulo = 'marca'")), 1);
    db.Execute(QStringLiteral("DELETE FROM articulos_ngramas WHERE articulo = 'marca'"));

    // ...but the previous versions' side tables lack the windows of one and two characters: over
    // their triggers (eight of one statement each, or three without those windows) the side table
    // is built again and the triggers replaced.
    const QList<QStringList> anteriores = {kDisparadoresAnteriores, kDisparadores};
    for (const QStringList& disparadores : anteriores) {
        for (const QString& d : kDisparadores)
            db.Execute(QStringLiteral("DROP TRIGGER ") + d);
        for (const QString& d : disparadores) {
            db.Execute(
                QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON articulos FOR EACH ROW SET @anterior = 1").arg(d));
        }
        db.Execute(QStringLiteral("DELETE FROM articulos_ngramas WHERE CHAR_LENGTH(ngrama) < 3"));
        CorreScript(db, QStringLiteral("upgrade.sql"));
        QCOMPARE(definiciones(), nueva);
        VerificaIndice(t);
        for (const QString& texto : {QStringLiteral("a"), QStringLiteral("Ñ"), QStringLiteral("ga"),
                                     QStringLiteral("le%qu"), QStringLiteral("P_P")})
            QCOMPARE(Busqueda_(db, texto, 20), Plano(db, texto, 20));
        for (const QString& d : disparadores) {
            if (!kDisparadores.contains(d))
                db.Execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + d);
        }
    }

    // ...and with one missing, names written meanwhile are indexed again.
    db.Execute(QStringLiteral("DROP TRIGGER articulos_ngramas_cambio"));
    db.Execute(QStringLiteral("UPDATE articulos SET articulo = 'PAPAS SIN INDICE' WHERE codigo = 'G1'"));
    CorreScript(db, QStringLiteral("upgrade.sql"));
    VerificaIndice(t);
    QCOMPARE(Busqueda_(db, QStringLiteral("SIN IND"), 20).size(), 1);
}

QTEST_APPLESS_MAIN(TestArticuloSearch)
#include "tst_articulosearch.moc"
