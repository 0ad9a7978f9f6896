// The till's local copy against a real server: filled, then brought up to date with only what
// changed (a rename, a new price, a deletion), read as the sale reads it.
#include "base/Passwords.h"
#include "offline/CopiaLocal.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestCopiaLocal : public QObject {
    Q_OBJECT
private slots:
    void filledThenBroughtUpToDate();
    void usersSeenOnThisTill();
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

QTEST_MAIN(TestCopiaLocal)
#include "tst_copialocal.moc"
