// The name index of the till's copy answers what SQLite's LIKE answers over the same names, in the
// same order, and compares case and accents as the server does.
#include "offline/IndiceNombres.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Connection name shared by initTestCase, agreesWithLike and cleanupTestCase; the in-memory table
// exists only while this named connection stays open.
const QString kConexion = QStringLiteral("tst_indicenombres");

// A shop of names like the benchmark's, and the odd ones a shop really has.
QVector<QPair<qint64, QString>> Nombres()
{
    // Each generated name takes producto[i % 12] and sabor[(i / 12) % 10], so the flavour changes
    // every 12 ids. For example, i = 25 gives "REFRESCO FRESA 25 G 25": the second arg() fills %3
    // with 25 % 97, and the third fills %4 with the id.
    const char* producto[] = {"AGUA",     "REFRESCO", "PAPAS", "GALLETAS", "CHOCOLATE", "CERVEZA",
                              "CIGARROS", "DULCE",    "JUGO",  "LECHE",    "PAN",       "CAFE"};
    const char* sabor[] = {"NATURAL", "LIMON", "FRESA",    "CHILE", "QUESO",
                           "MANGO",   "LIGHT", "ORIGINAL", "EXTRA", "MINI"};
    QVector<QPair<qint64, QString>> n;
    for (int i = 1; i <= 3000; ++i) {
        n.append({i, QStringLiteral("%1 %2 %3 G %4")
                         .arg(QLatin1String(producto[i % 12]), QLatin1String(sabor[(i / 12) % 10]))
                         .arg(i % 97)
                         .arg(i)});
    }
    // The odd names hold LIKE's own wildcards and a backslash, names of one or two characters,
    // lower and mixed case, a double blank, and characters that take two bytes in UTF-8 (½, ×).
    // "AGUA 1L" appears twice, so two rows tie on the name and only the id can order them.
    const QStringList raros = {"ASPIRINA 100%",
                               "50% DESCUENTO",
                               "A_B TORNILLO",
                               "C:\\TEMP",
                               "J",
                               "JO",
                               "ZZ",
                               "7",
                               "PI",
                               "jugo de mango",
                               "Jugo Natural",
                               "AGUA 1L",
                               "AGUA 1L",
                               "X  Y",
                               "BOTANA 100",
                               "TAZA ½ LITRO",
                               "PAN 2×1",
                               "AGUA 2 L"};
    // Ids start at 10000 so they never meet the generated 1..3000; the 18 odd names take
    // 10000..10017.
    for (int i = 0; i < raros.size(); ++i)
        n.append({10000 + i, raros[i]});
    return n;
}

} // namespace

class TestIndiceNombres : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void agreesWithLike_data();
    void agreesWithLike();
    void caseAndAccentsAsTheServer_data();
    void caseAndAccentsAsTheServer();

private:
    // Built once in initTestCase and read by every agreesWithLike row; the pointer is to const, so
    // the index cannot change after Termina.
    std::shared_ptr<const IndiceNombres> indice_;
};

void TestIndiceNombres::initTestCase()
{
    IndiceNombres::Constructor c;
    // The same rows go into an in-memory SQLite table, whose LIKE is the reference every search is
    // checked against.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexion);
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE articulos (id INTEGER PRIMARY KEY, articulo TEXT NOT NULL)")));
    QVERIFY(q.prepare(QStringLiteral("INSERT INTO articulos (id, articulo) VALUES (?, ?)")));
    // Added in an order of their own: the index puts them in name order.
    QVector<QPair<qint64, QString>> nombres = Nombres();
    // Reversing makes the ids arrive in descending order, so any name order the index gives must
    // come from its own sorting.
    std::reverse(nombres.begin(), nombres.end());
    // Each pair goes to the builder and to the table in the same pass, so both hold exactly the
    // same set, duplicates included.
    for (const auto& [id, nombre] : nombres) {
        c.Agrega(id, nombre);
        q.addBindValue(id);
        q.addBindValue(nombre);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // The number passed to Termina comes back from Cambio(). Cuantos() must count every Agrega,
    // the duplicate name too, which is 3018 here.
    indice_ = c.Termina(7);
    QCOMPARE(indice_->Cambio(), 7);
    QCOMPARE(indice_->Cuantos(), int(nombres.size()));
}

void TestIndiceNombres::cleanupTestCase()
{
    // database() is called with open set to false so it fetches the connection without reopening
    // it. The connection is closed before removeDatabase so that no open connection is removed.
    QSqlDatabase::database(kConexion, false).close();
    QSqlDatabase::removeDatabase(kConexion);
}

void TestIndiceNombres::agreesWithLike_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("plain") << "LIMON";
    QTest::newRow("plain, lower case") << "chile 4";
    QTest::newRow("across words") << "A MANGO 1";
    QTest::newRow("one article") << "CAFE MINI 23 G 1895";
    QTest::newRow("one character") << "Q";
    QTest::newRow("one digit") << "7";
    QTest::newRow("two characters") << "ZZ";
    QTest::newRow("two, a blank") << "G ";
    QTest::newRow("a short name's text") << "PI";
    QTest::newRow("percent inside") << "J%GO";
    QTest::newRow("underscore inside") << "J_GO";
    QTest::newRow("underscores and a percent") << "C_F%M_NI";
    QTest::newRow("underscore for a character of two bytes") << "2_1";
    QTest::newRow("underscores around one") << "A _ L";
    QTest::newRow("a character of two bytes alone") << "½";
    QTest::newRow("one character each side of an underscore") << "E_E_E";
    QTest::newRow("underscore between two of one") << "Q_Q";
    QTest::newRow("only a percent") << "%";
    QTest::newRow("only underscores") << "___";
    QTest::newRow("blank") << "   ";
    // The C++ literal is 100\%, so LIKE matches a literal percent sign instead of using it as a
    // wildcard.
    QTest::newRow("escaped percent") << "100\\%";
    QTest::newRow("escaped underscore") << "A\\_B";
    QTest::newRow("escaped backslash") << "C:\\\\";
    QTest::newRow("escaped letter") << "\\JUGO";
    // The SQL pattern becomes %100\%. The backslash escapes the appended percent, so a match must
    // end in a literal "100%", and Patron has to read the trailing backslash the same way.
    QTest::newRow("trailing backslash takes the closing percent") << "100\\";
    QTest::newRow("two blanks") << "X  Y";
    QTest::newRow("no name holds it") << "XBOX 360";
    QTest::newRow("every window there, not together") << "CHILE LIMON";
    QTest::newRow("no window there") << "QW";
}

void TestIndiceNombres::agreesWithLike()
{
    QFETCH(QString, texto);
    // A limit of 1 and of 20 checks that the index cuts the same prefix of the order; 100000 is
    // above every row, so the whole match set is compared.
    for (const int maximo : {1, 20, 100000}) {
        // SQLite folds ASCII letters only, as these names hold; upper() sorts as the index does.
        QSqlQuery q(QSqlDatabase::database(kConexion, false));
        // upper() folds case for ordering, and id breaks ties such as the two "AGUA 1L" rows; the
        // index must yield exactly this order.
        QVERIFY(q.prepare(QStringLiteral("SELECT id FROM articulos WHERE articulo LIKE ? ESCAPE '\\' ORDER BY "
                                         "upper(articulo), id LIMIT ?")));
        // Both sides get the trimmed text. "   " becomes empty, so the pattern is %% and it
        // matches every name; "G " becomes "G".
        q.addBindValue(QStringLiteral("%") + texto.trimmed() + QStringLiteral("%"));
        q.addBindValue(maximo);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QList<qint64> esperado;
        while (q.next())
            esperado.append(q.value(0).toLongLong());

        QList<qint64> hallado;
        for (const IndiceNombres::Hallado& h : indice_->Busca(IndiceNombres::Patron(texto.trimmed()), maximo))
            hallado.append(h.id);
        // Comparing the lists also compares their order, not only their membership.
        QCOMPARE(hallado, esperado);
    }
}

void TestIndiceNombres::caseAndAccentsAsTheServer_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<qint64>>("ids");
    // 1 CAFÉ DE OLLA, 2 Café Molido, 3 cafe soluble, 4 PIÑA EN ALMÍBAR, 5 PINA COLADA, 6 AZÚCAR, 7 ü
    QTest::newRow("without the accent") << "cafe" << QList<qint64>{1, 2, 3};
    QTest::newRow("with the accent") << "CAFÉ" << QList<qint64>{1, 2, 3};
    // PINA COLADA (5) comes before PIÑA EN ALMÍBAR (4) because the eñe compares as ene. After the
    // shared "PINA ", C sorts before E.
    QTest::newRow("eñe as ene") << "piña" << QList<qint64>{5, 4};
    QTest::newRow("accent inside") << "almibar" << QList<qint64>{4};
    QTest::newRow("underscore for an accented letter") << "AZ_CAR" << QList<qint64>{6};
    QTest::newRow("accent and blank") << "é m" << QList<qint64>{2};
    // AZÚCAR, cafe soluble and ü each hold a u once accents are ignored, and they sort as AZUCAR <
    // CAFE SOLUBLE < U.
    QTest::newRow("one letter, a short name among them") << "u" << QList<qint64>{6, 3, 7};
    QTest::newRow("nothing") << "té" << QList<qint64>{};
}

void TestIndiceNombres::caseAndAccentsAsTheServer()
{
    QFETCH(QString, texto);
    QFETCH(QList<qint64>, ids);
    // A fresh index per row, filled in descending id order, so the expected order must come from
    // the names alone.
    IndiceNombres::Constructor c;
    c.Agrega(7, QStringLiteral("ü"));
    c.Agrega(6, QStringLiteral("AZÚCAR"));
    c.Agrega(5, QStringLiteral("PINA COLADA"));
    c.Agrega(4, QStringLiteral("PIÑA EN ALMÍBAR"));
    c.Agrega(3, QStringLiteral("cafe soluble"));
    c.Agrega(2, QStringLiteral("Café Molido"));
    c.Agrega(1, QStringLiteral("CAFÉ DE OLLA"));
    const std::shared_ptr<const IndiceNombres> indice = c.Termina(0);
    QList<qint64> hallado;
    // A limit of 20 exceeds the seven names, so no row is cut by the limit.
    for (const IndiceNombres::Hallado& h : indice->Busca(IndiceNombres::Patron(texto), 20))
        hallado.append(h.id);
    QCOMPARE(hallado, ids);
}

QTEST_MAIN(TestIndiceNombres)
#include "tst_indicenombres.moc"
