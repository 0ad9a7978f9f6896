// The till's local copy against a real server: filled, then brought up to date with only what
// changed (a rename, a new price, a deletion), read as the sale reads it; its name index follows
// what the sender's own object of the copy brings in, and a copy file of the older version is
// upgraded where it is.
#include "base/Passwords.h"
#include "offline/CopiaLocal.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList Nombres(const QVector<CopiaLocal::Articulo>& articulos)
{
    QStringList n;
    for (const CopiaLocal::Articulo& a : articulos)
        n.append(a.articulo);
    return n;
}

} // namespace

class TestCopiaLocal : public QObject {
    Q_OBJECT
private slots:
    void filledThenBroughtUpToDate();
    void usersSeenOnThisTill();
    void nameIndexFollowsTheSender();
    void olderCopyUpgradedInPlace();
};

void TestCopiaLocal::filledThenBroughtUpToDate()
{
    TestDatabase t;
    t.Db().Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES (2, 'TELCEL'), "
                   "(3, 'BOTANAS')");
    t.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                   "preciovespertino, precionocturno, existencia, seccion) VALUES "
                   "(10, '7501', 'AGUA 1L', 12.50, 11, NULL, 14, 10, 3), "
                   "(11, '7502', 'ASPIRINA 100%', 30, 30, 30, 30, NULL, NULL), "
                   "(12, '7503', 'RECARGA TELCEL 50', 50, 50, 50, 50, 0, 2)");
    t.Db().Execute("INSERT INTO sucursales(id_sucursal, sucursal, domicilio, wifi_ssid, imprimir_qr) VALUES "
                   "(1, 'CENTRO', 'JUAREZ 1', 'zupaco', 1)");
    QTemporaryDir dir;
    CopiaLocal c;
    QVERIFY(c.Abre(dir.path()));
    QVERIFY(!c.Llena());
    QCOMPARE(c.Actualiza(t.Db()), 3);
    QVERIFY(c.Llena());
    QVERIFY(!(QFileInfo(dir.filePath("copia.sqlite")).permissions() & (QFile::ReadOther | QFile::ReadGroup)));

    auto agua = c.PorCodigo(" 7501 ", 1);
    QVERIFY(agua);
    QCOMPARE(agua->articulo, QString("AGUA 1L"));
    QCOMPARE(*agua->precio, 12.5);
    QCOMPARE(agua->existencia, 10.0);
    QVERIFY(!c.PorCodigo("7501", 3)->precio); // no price in that band
    QVERIFY(!c.PorCodigo("9999", 1));
    // As the server's search reads it: % and _ stand for any text and any character.
    QCOMPARE(c.PorNombre("0%", 1).size(), 2);
    QCOMPARE(c.PorNombre(" a_u ", 1).size(), 1);
    QCOMPARE(c.PorNombre("0\\%", 1).size(), 1); // a backslash takes the % as it is
    QCOMPARE(c.PorNombre("a", 1).size(), 3);
    QCOMPARE(c.SeccionDelArticulo(12), std::optional<QString>("TELCEL"));
    QCOMPARE(c.LaSucursal()->sucursal, QString("CENTRO"));
    QCOMPARE(c.Horarios().size(), 4);

    // Renamed and repriced on the server while the till was away; one deleted (its queue row),
    // one added. Only those come in.
    t.Db().Execute("UPDATE articulos SET articulo = 'AGUA NATURAL 1L', preciopublico = 13.5 WHERE id_articulo = 10");
    t.Db().Execute("DELETE FROM articulos WHERE id_articulo = 11");
    t.Db().Execute("INSERT INTO ecomando(id_articulo, comando) VALUES (11, '3')");
    t.Db().Execute(
        "INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico) VALUES (13, '7504', 'CHICLE', 2)");
    QVERIFY(c.Actualiza(t.Db()) >= 2);
    QCOMPARE(c.PorCodigo("7501", 1)->articulo, QString("AGUA NATURAL 1L"));
    QCOMPARE(*c.PorCodigo("7501", 1)->precio, 13.5);
    QVERIFY(!c.PorCodigo("7502", 1));
    QCOMPARE(c.PorCodigo("7504", 1)->articulo, QString("CHICLE"));
    QCOMPARE(c.PorNombre("AGUA", 1).size(), 1);
}

void TestCopiaLocal::usersSeenOnThisTill()
{
    QTemporaryDir dir;
    CopiaLocal c;
    QVERIFY(c.Abre(dir.path()));
    c.GuardaUsuario("Beto", HashPassword("1234"), "CAJA");
    const auto u = c.ElUsuario("beto");
    QVERIFY(u);
    QVERIFY(PasswordMatches(u->hash, "1234"));
    QVERIFY(!PasswordMatches(u->hash, "12345"));
    QCOMPARE(u->nivel, QString("CAJA"));
    QVERIFY(!c.ElUsuario("ana"));
}

void TestCopiaLocal::nameIndexFollowsTheSender()
{
    TestDatabase t;
    t.Db().Execute(
        "INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino) VALUES "
        "(10, '7501', 'AGUA 1L', 12, 11), (11, '7502', 'CAFÉ DE OLLA', 30, 28), (12, '7503', 'LECHE', 20, 19)");
    QTemporaryDir dir;
    CopiaLocal pantalla; // the screen's, opened at the start before the copy was ever filled
    QVERIFY(pantalla.Abre(dir.path()));
    pantalla.ConIndice();
    QVERIFY(!pantalla.EsperaIndice());
    CopiaLocal remitente; // the sender's thread's object
    QVERIFY(remitente.Abre(dir.path()));
    remitente.Actualiza(t.Db());
    QVERIFY(pantalla.EsperaIndice());
    // The index folds the accent, as the server does; the file's LIKE does not.
    QCOMPARE(Nombres(pantalla.PorNombre(" cafe ", 2)), QStringList{"CAFÉ DE OLLA"});
    QCOMPARE(*pantalla.PorNombre("cafe", 2).front().precio, 28.0);
    QVERIFY(pantalla.PorNombreEnArchivo("cafe", 2).isEmpty());

    // Renamed, deleted and added on the server; brought in by the other object.
    t.Db().Execute("UPDATE articulos SET articulo = 'CAFE EXPRESS', preciomatutino = 9 WHERE id_articulo = 10");
    t.Db().Execute("DELETE FROM articulos WHERE id_articulo = 12");
    t.Db().Execute("INSERT INTO ecomando(id_articulo, comando) VALUES (12, '3')");
    t.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico) VALUES (13, '7504', "
                   "'CAFETERA', 300)");
    remitente.Actualiza(t.Db());
    const QVector<CopiaLocal::Articulo> cafe = pantalla.PorNombre("CAFE", 2);
    QCOMPARE(Nombres(cafe), (QStringList{"CAFÉ DE OLLA", "CAFE EXPRESS", "CAFETERA"}));
    QCOMPARE(*cafe[1].precio, 9.0);
    QVERIFY(!cafe[2].precio);
    QCOMPARE(Nombres(pantalla.PorNombre("CAFE", 2, 2)), (QStringList{"CAFÉ DE OLLA", "CAFE EXPRESS"}));
    QVERIFY(pantalla.PorNombre("AGUA", 1).isEmpty());
    QVERIFY(pantalla.PorNombre("LECHE", 1).isEmpty());

    // Many changes at once: the index is built again, and answers the same.
    const size_t antes = pantalla.BytesDelIndice();
    t.Db().Execute("SET SESSION max_recursive_iterations = 20000");
    t.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico) WITH RECURSIVE s(n) AS "
                   "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 10001) SELECT 100 + n, CONCAT('C', n), "
                   "CONCAT('CLAVO ', n), 1 FROM s");
    remitente.Actualiza(t.Db());
    const QVector<CopiaLocal::Articulo> clavos = pantalla.PorNombre("clavo 99", 1);
    QCOMPARE(clavos.size(), 20);
    QVERIFY(pantalla.EsperaIndice());
    QVERIFY(pantalla.BytesDelIndice() > antes);
    QCOMPARE(Nombres(pantalla.PorNombre("clavo 99", 1)), Nombres(clavos));
    QCOMPARE(Nombres(pantalla.PorNombre("clavo 99", 1)), Nombres(pantalla.PorNombreEnArchivo("clavo 99", 1)));
    QCOMPARE(Nombres(pantalla.PorNombre("CAFE", 2)), (QStringList{"CAFÉ DE OLLA", "CAFE EXPRESS", "CAFETERA"}));
}

void TestCopiaLocal::olderCopyUpgradedInPlace()
{
    TestDatabase t;
    t.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico) VALUES "
                   "(10, '7501', 'CAFÉ DE OLLA', 30), (11, '7502', 'LECHE', 20)");
    QTemporaryDir dir;
    {
        // The copy as the version before kept it, filled.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vieja"));
        db.setDatabaseName(dir.filePath("copia.sqlite"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE articulos (id INTEGER PRIMARY KEY, codigo TEXT NOT NULL, articulo TEXT NOT NULL, "
                       "p1 REAL, p2 REAL, p3 REAL, p4 REAL, existencia REAL NOT NULL DEFAULT 0, seccion INTEGER)"));
        QVERIFY(q.exec("CREATE TABLE ajustes (nombre TEXT PRIMARY KEY, valor TEXT)"));
        QVERIFY(q.exec("INSERT INTO articulos (id, codigo, articulo, p1) VALUES (10, '7501', 'CAFÉ DE OLLA', 30), "
                       "(11, '7502', 'LECHE', 20)"));
        QVERIFY(q.exec("INSERT INTO ajustes (nombre, valor) VALUES ('marca_articulos', '2000-01-01 00:00:00')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("vieja"));

    CopiaLocal pantalla;
    QVERIFY(pantalla.Abre(dir.path()));
    QVERIFY(pantalla.Llena());
    QCOMPARE(pantalla.PorCodigo("7502", 1)->articulo, QString("LECHE"));
    pantalla.ConIndice();
    QVERIFY(pantalla.EsperaIndice());
    QCOMPARE(Nombres(pantalla.PorNombre("cafe", 1)), QStringList{"CAFÉ DE OLLA"});

    t.Db().Execute("UPDATE articulos SET articulo = 'CAFÉ CON LECHE' WHERE id_articulo = 11");
    CopiaLocal remitente;
    QVERIFY(remitente.Abre(dir.path()));
    remitente.Actualiza(t.Db());
    QCOMPARE(Nombres(pantalla.PorNombre("cafe", 1)), (QStringList{"CAFÉ CON LECHE", "CAFÉ DE OLLA"}));
}

QTEST_MAIN(TestCopiaLocal)
#include "tst_copialocal.moc"
