// The catalogue's statements against the database: the article pages, the article writes with
// their markers, the deletion queue, sections and warehouses, users, branch and ticket printer.
#include "base/Passwords.h"
#include "catalog/ArticulosStore.h"
#include "catalog/NombresStore.h"
#include "data/SucursalStore.h"
#include "data/UsuarioStore.h"
#include "db/DbError.h"
#include "support/TestDatabase.h"

#include <QtTest>

// Each private slot is one QtTest case, and each case opens its own TestDatabase, so no case sees
// rows that another case wrote.
class TstCatalogStores : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs the next slot once for each row added here, and each row's values are read back
    // in that slot through QFETCH.
    void paginasAgreeWithTheSingleStatement_data();
    void paginasAgreeWithTheSingleStatement();
    void paginaColumns();
    void addAndEditWriteMarkersAndPrices();
    void codeBelongsToOneArticle();
    void editOfAVanishedArticleWritesNothing();
    void deleteQueuesInOneTransaction();
    void sectionsAndWarehouses();
    void newUserIsHashedAndLogsIn();
    void deletedUserIsRefused();
    void branchUpdateNeedsTheBranch();
    void ticketPrinterWrittenAndReadBack();
};

namespace {

// Inserts a bare article with a public price of 1 and no other prices, so tests can seed rows with
// chosen ids and names without going through ArticulosStore; the id is passed back unchanged.
qint64 Inserta(DbConnection& db, qint64 id, const QString& nombre, const QString& codigo = QString())
{
    db.Execute(
        QStringLiteral("INSERT INTO articulos (id_articulo, codigo, articulo, preciopublico) VALUES (?, ?, ?, 1)"),
        {id, codigo, nombre});
    return id;
}

// Every id of the search, page after page.
QVector<qint64> Recorre(DbConnection& db, const QString& texto, int limite)
{
    QVector<qint64> ids;
    // Empty for the first call, so the first page starts at the beginning of the ordering;
    // afterwards it holds the key of the last row already seen.
    std::optional<ArticuloSearch::Llave> despues;
    // The guard caps the walk at 1000 pages, so a store that kept returning full pages would end
    // the loop instead of hanging the test.
    for (int guard = 0; guard < 1000; ++guard) {
        const QVector<ArticuloCatalogo> page = ArticulosStore::PaginaCatalogo(db, texto, limite, despues);
        for (const ArticuloCatalogo& a : page)
            ids.append(a.id);
        // A short page is the last one. When the total is an exact multiple of the limit, one more
        // empty page is fetched: 10 rows in pages of 2 make five full pages and then an empty one.
        if (page.size() < limite)
            break;
        // The key carries both the name and the id because names repeat ("AGUA" three times); a
        // key of the name alone would skip or repeat the rows that share it.
        despues = ArticuloSearch::Llave{page.last().articulo, page.last().id};
    }
    return ids;
}

// Builds the reference answer in one statement, with the same filter (trimmed text between %
// signs) and the same order by name and then id that the pages are expected to follow.
QVector<qint64> Todos(DbConnection& db, const QString& texto)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT id_articulo FROM articulos WHERE articulo LIKE ? "
                                               "ORDER BY articulo, id_articulo"),
                                {QLatin1Char('%') + texto.trimmed() + QLatin1Char('%')});
    QVector<qint64> ids;
    for (; !rs.Eof(); rs.MoveNext())
        ids.append(rs.Fields(0).ToInt64());
    return ids;
}

} // namespace

void TstCatalogStores::paginasAgreeWithTheSingleStatement_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("limite");
    // Limits of 1, 2 and 3 put page boundaries at different places, including between rows with
    // equal names.
    QTest::newRow("todo, de uno en uno") << "" << 1;
    QTest::newRow("todo, de dos en dos") << "" << 2;
    QTest::newRow("todo, de tres en tres") << "" << 3;
    QTest::newRow("filtro") << "gua" << 2;
    QTest::newRow("filtro con blancos") << "  gua " << 1;
    QTest::newRow("filtro sin resultados") << "zzz" << 2;
    // A limit larger than the table gives one short page, so the loop stops after the first call.
    QTest::newRow("pagina mayor que todo") << "" << 500;
}

// Names that compare equal in the database's collation (case, accents, trailing blanks) and
// repeated names: the pages must still give every article once, in the statement's order.
void TstCatalogStores::paginasAgreeWithTheSingleStatement()
{
    QFETCH(QString, texto);
    QFETCH(int, limite);
    TestDatabase t;
    DbConnection& db = t.Db();
    Inserta(db, 5, "AGUA");
    Inserta(db, 2, "AGUA");
    Inserta(db, 9, "agua");
    Inserta(db, 3, QStringLiteral("ÁGUA"));
    Inserta(db, 7, "AGUA ");
    Inserta(db, 4, "AGUACATE");
    Inserta(db, 1, "ZANAHORIA");
    Inserta(db, 8, "PAGUA");
    Inserta(db, 2147483000, "AGUA"); // ids past 16 bits and near the top of INT
    // An empty name sorts before every other name, so it is the first row whenever there is no
    // filter.
    Inserta(db, 6, "");

    const QVector<qint64> esperado = Todos(db, texto);
    QCOMPARE(Recorre(db, texto, limite), esperado);
    // With no filter all ten rows must come back, so the comparison cannot pass just because the
    // reference statement found nothing.
    if (texto.trimmed().isEmpty())
        QCOMPARE(esperado.size(), 10);
}

void TstCatalogStores::paginaColumns()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    db.Execute("INSERT INTO seccionarticulos (id_seccionarticulos, seccionarticulos) VALUES (3, 'BOTANAS')");
    db.Execute(
        "INSERT INTO articulos (id_articulo, articulo, preciopublico, preciovespertino, precionocturno, seccion) "
        "VALUES (1, 'A CON SECCION', 12.50, 0, NULL, 3), (2, 'B SIN SECCION', 1234.05, 1, 2, NULL), "
        "(3, 'C SECCION BORRADA', NULL, NULL, NULL, 99)");
    // Prices come back as whole hundredths: 12.50 gives 1250 and 1234.05 gives 123405. A stored 0
    // stays 0, while NULL becomes nullopt.
    const QVector<ArticuloCatalogo> p = ArticulosStore::PaginaCatalogo(db, QString(), 10, std::nullopt);
    QCOMPARE(p.size(), 3);
    QCOMPARE(p[0].articulo, QStringLiteral("A CON SECCION"));
    QCOMPARE(p[0].precio, std::optional<qint64>(1250));
    QCOMPARE(p[0].vespertino, std::optional<qint64>(0));
    QCOMPARE(p[0].nocturno, std::nullopt);
    QCOMPARE(p[0].seccion, QStringLiteral("BOTANAS"));
    QCOMPARE(p[1].precio, std::optional<qint64>(123405));
    // A NULL section and a section id with no row in seccionarticulos (99 for article 3) both give
    // an empty section name, and the article is still listed.
    QCOMPARE(p[1].seccion, QString());
    QCOMPARE(p[2].id, qint64(3));
    QCOMPARE(p[2].seccion, QString());
}

void TstCatalogStores::addAndEditWriteMarkersAndPrices()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    Articulo a;
    a.codigo = "7501";
    a.articulo = "REFRESCO";
    a.preciopublico = 1250;
    a.preciovespertino = 0;
    a.seccion = 0;
    const ArticuloGuardado alta = ArticulosStore::AgregaArticulo(db, a);
    QCOMPARE(alta.resultado, ArticuloGuardado::Guardado);
    QVERIFY(alta.id > 0);
    // IFNULL turns NULL into the word NULL, so the single string tells a missing value apart from
    // 0 and also shows the comando marker.
    const QString fila = QStringLiteral("SELECT CONCAT_WS('|', codigo, articulo, IFNULL(preciopublico, 'NULL'), "
                                        "IFNULL(preciovespertino, 'NULL'), IFNULL(precionocturno, 'NULL'), "
                                        "IFNULL(seccion, 'NULL'), comando) FROM articulos WHERE id_articulo = ?");
    // 1250 hundredths are stored as 12.50. The unset night price is stored as NULL, section 0 is
    // kept as 0, and an insert writes comando 2.
    QCOMPARE(t.Scalar(fila, {alta.id}), QStringLiteral("7501|REFRESCO|12.50|0.00|NULL|0|2"));

    std::optional<Articulo> leido = ArticulosStore::TraeArticulo(db, alta.id);
    QVERIFY(leido);
    QCOMPARE(leido->preciopublico, std::optional<qint64>(1250));
    QCOMPARE(leido->precionocturno, std::nullopt);
    QCOMPARE(leido->seccion, std::optional<qint64>(0));

    leido->preciopublico = 1399;
    // 99999999999999 hundredths must round-trip exactly as 999999999999.99, which checks that the
    // conversion keeps every digit of a large price.
    leido->precionocturno = 99999999999999;
    // Reset optionals must be written as NULL, not as 0.
    leido->preciovespertino.reset();
    leido->seccion.reset();
    QCOMPARE(ArticulosStore::ActualizaArticulo(db, *leido).resultado, ArticuloGuardado::Guardado);
    // An edit writes comando 1 and leaves the code and the name it was not given as they were.
    QCOMPARE(t.Scalar(fila, {alta.id}), QStringLiteral("7501|REFRESCO|13.99|NULL|999999999999.99|NULL|1"));
    QCOMPARE(ArticulosStore::TraeArticulo(db, 424242), std::nullopt);
}

void TstCatalogStores::codeBelongsToOneArticle()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    Inserta(db, 1, "AGUA", "7501");
    Inserta(db, 2, "PAPAS", "7502");
    Inserta(db, 3, "SIN CODIGO");

    Articulo nuevo;
    nuevo.codigo = "7501";
    nuevo.articulo = "AGUA GRANDE";
    // The taken code is refused before anything is written: the result names the article that
    // holds the code, and the count stays at 3.
    ArticuloGuardado r = ArticulosStore::AgregaArticulo(db, nuevo);
    QCOMPARE(r.resultado, ArticuloGuardado::CodigoOcupado);
    QCOMPARE(r.otroConElCodigo, QStringLiteral("AGUA"));
    QCOMPARE(t.Count("articulos"), qint64(3));

    // Editing keeps its own code, cannot take another's; an empty code is never taken.
    std::optional<Articulo> papas = ArticulosStore::TraeArticulo(db, 2);
    papas->articulo = "PAPAS 45G";
    // Saving an article with the code it already has is not a conflict.
    QCOMPARE(ArticulosStore::ActualizaArticulo(db, *papas).resultado, ArticuloGuardado::Guardado);
    papas->codigo = "7501";
    QCOMPARE(ArticulosStore::ActualizaArticulo(db, *papas).resultado, ArticuloGuardado::CodigoOcupado);
    // A refused edit leaves the whole row unchanged, including its old code.
    QCOMPARE(t.Scalar("SELECT codigo FROM articulos WHERE id_articulo = 2"), QStringLiteral("7502"));
    nuevo.codigo.clear();
    QCOMPARE(ArticulosStore::AgregaArticulo(db, nuevo).resultado, ArticuloGuardado::Guardado);
    // Two rows, article 3 and the new one, now share the empty code, so an empty code never counts
    // as taken.
    QCOMPARE(t.Count("articulos", "codigo = ''"), qint64(2));
}

void TstCatalogStores::editOfAVanishedArticleWritesNothing()
{
    TestDatabase t;
    Articulo a;
    a.id = 77;
    a.articulo = "FANTASMA";
    // An edit whose id matches no row reports NoExiste and does not fall back to an insert.
    QCOMPARE(ArticulosStore::ActualizaArticulo(t.Db(), a).resultado, ArticuloGuardado::NoExiste);
    QCOMPARE(t.Count("articulos"), qint64(0));
}

void TstCatalogStores::deleteQueuesInOneTransaction()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    Inserta(db, 40000, "CHICLE");
    Inserta(db, 40001, "CHICLE MENTA");
    ArticulosStore::EliminaArticulo(db, 40000);
    QCOMPARE(t.Count("articulos", "id_articulo = 40000"), qint64(0));
    // Deleting removes the row and queues the id in ecomando with comando 3.
    QCOMPARE(t.Scalar("SELECT CONCAT(id_articulo, '|', comando) FROM ecomando"), QStringLiteral("40000|3"));

    // The queue cannot be written: the article stays.
    db.Execute("RENAME TABLE ecomando TO ecomando_fuera");
    QVERIFY_THROWS_EXCEPTION(DbError, ArticulosStore::EliminaArticulo(db, 40001));
    // The failed delete throws DbError, and the article is still there, so the delete and the
    // queue write commit or roll back together.
    QCOMPARE(t.Count("articulos", "id_articulo = 40001"), qint64(1));
    // The renamed table still holds only the first entry.
    QCOMPARE(t.Count("ecomando_fuera"), qint64(1));
}

void TstCatalogStores::sectionsAndWarehouses()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    const qint64 s = NombresStore::Agrega(db, NombresStore::kSecciones, " BOTANAS ");
    // Names are stored exactly as given, blanks included, and a repeated name makes a second row
    // rather than being refused.
    NombresStore::Agrega(db, NombresStore::kSecciones, " BOTANAS ");
    QCOMPARE(NombresStore::Lista(db, NombresStore::kSecciones).size(), 2);
    QCOMPARE(NombresStore::TraeSeccion(db, s)->nombre, QStringLiteral(" BOTANAS "));
    QVERIFY(NombresStore::Renombra(db, NombresStore::kSecciones, s, "DULCES"));
    QCOMPARE(NombresStore::Lista(db, NombresStore::kSecciones).first().nombre, QStringLiteral("DULCES"));
    // Renombra returns false when no row has the id.
    QVERIFY(!NombresStore::Renombra(db, NombresStore::kSecciones, 999, "NADA"));
    QCOMPARE(NombresStore::TraeSeccion(db, 999), std::nullopt);

    db.Execute("INSERT INTO almacenes (id_almacen, almacen, eliminado) VALUES (5, 'VIEJO', 0)");
    const qint64 a = NombresStore::Agrega(db, NombresStore::kAlmacenes, "BODEGA");
    // A new warehouse is written with eliminado = 1.
    QCOMPARE(t.Scalar("SELECT eliminado FROM almacenes WHERE id_almacen = ?", {a}), QStringLiteral("1"));
    const QVector<RenglonNombre> listados = NombresStore::Lista(db, NombresStore::kAlmacenes);
    // Only rows with eliminado = 1 are listed, so warehouse 5 (eliminado 0) is left out.
    QCOMPARE(listados.size(), 1);
    QCOMPARE(listados.first().nombre, QStringLiteral("BODEGA"));
    QVERIFY(NombresStore::Renombra(db, NombresStore::kAlmacenes, a, "BODEGA NORTE"));
    // Renaming is also refused for the row with eliminado 0, and its name stays as it was.
    QVERIFY(!NombresStore::Renombra(db, NombresStore::kAlmacenes, 5, "REVIVIDO"));
    QCOMPARE(t.Scalar("SELECT almacen FROM almacenes WHERE id_almacen = 5"), QStringLiteral("VIEJO"));
}

void TstCatalogStores::newUserIsHashedAndLogsIn()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    const std::optional<qint64> n = UsuarioStore::AgregaUsuario(db, {"ana", "s3creta", "Ana Pérez", "CAJA"});
    QVERIFY(n);
    const QString stored = t.Scalar("SELECT userpassword FROM huser WHERE numero = ?", {*n});
    QVERIFY(IsPasswordHash(stored));
    // The stored value is a hash that does not contain the clear password.
    QVERIFY(!stored.contains("s3creta"));
    QCOMPARE(t.Scalar("SELECT CONCAT_WS('|', nombre, nivel, totalaccesos, borrado) FROM huser WHERE numero = ?", {*n}),
             QStringLiteral("Ana Pérez|CAJA|0|0"));
    const std::optional<UserRow> u = UsuarioStore::AutenticaUsuario(db, "ana", "s3creta");
    QVERIFY(u);
    QCOMPARE(u->numero, *n);
    QCOMPARE(UsuarioStore::AutenticaUsuario(db, "ana", "otra"), std::nullopt);

    // A name an active user has is refused, whatever the password.
    QCOMPARE(UsuarioStore::AgregaUsuario(db, {"ana", "x", "Otra Ana", "ADMI"}), std::nullopt);
    QCOMPARE(t.Count("huser"), qint64(1));
}

void TstCatalogStores::deletedUserIsRefused()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    const qint64 n = *UsuarioStore::AgregaUsuario(db, {"luis", "l1", "Luis", "CAJA"});
    // The second argument is passed as given; the call reports Hecho.
    QCOMPARE(UsuarioStore::BorraUsuario(db, n, "gerente"), UsuarioStore::Borrado::Hecho);
    QCOMPARE(UsuarioStore::AutenticaUsuario(db, "luis", "l1"), std::nullopt);
    // A plain-text row of an older program, flagged deleted, is refused and left as it was.
    db.Execute("INSERT INTO huser (username, userpassword, nivel, borrado) VALUES ('viejo', 'v1', 'ADMI', 1)");
    QCOMPARE(UsuarioStore::AutenticaUsuario(db, "viejo", "v1"), std::nullopt);
    // A deleted plain-text row is refused, and its stored password is left as it was rather than
    // rewritten.
    QCOMPARE(t.Scalar("SELECT userpassword FROM huser WHERE username = 'viejo'"), QStringLiteral("v1"));

    // The name is free again: a new user may take it and log in; the list keeps both.
    const std::optional<qint64> otro = UsuarioStore::AgregaUsuario(db, {"luis", "l2", "Luis Nuevo", "CAJA"});
    QVERIFY(otro);
    QCOMPARE(UsuarioStore::AutenticaUsuario(db, "luis", "l2")->numero, *otro);
    // The old password fails because only the new row's hash can match.
    QCOMPARE(UsuarioStore::AutenticaUsuario(db, "luis", "l1"), std::nullopt);
    const QVector<UsuarioCatalogo> lista = UsuarioStore::Usuarios(db);
    // Usuarios lists deleted rows too: the deleted "luis" comes first with borrado 1, and an
    // active row follows.
    QCOMPARE(lista.size(), 3);
    QCOMPARE(lista[0].username, QStringLiteral("luis"));
    QCOMPARE(lista[0].borrado, 1);
    QCOMPARE(lista[1].borrado, 0);
}

void TstCatalogStores::branchUpdateNeedsTheBranch()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    // The branch is created with the chosen id 7 and an empty trailing member.
    SucursalStore::AgregaSucursal(db, {7, "CENTRO", "Juárez 1", "10.0.0.7", QString(), {}});
    Sucursal s = *SucursalStore::PrimeraSucursal(db);
    QCOMPARE(s.id, qint64(7));
    QCOMPARE(s.ip, QStringLiteral("10.0.0.7"));
    s.sucursal = "NORTE";
    s.domicilio = "Hidalgo 2";
    s.ip = "10.0.0.8";
    QVERIFY(SucursalStore::ActualizaSucursal(db, s));
    QCOMPARE(t.Scalar("SELECT CONCAT_WS('|', id_sucursal, sucursal, domicilio, ip_sucursal) FROM sucursales"),
             QStringLiteral("7|NORTE|Hidalgo 2|10.0.0.8"));
    // An update is matched by id. With id 0 nothing matches, so the call returns false and no new
    // row is added.
    s.id = 0;
    s.sucursal = "CERO";
    QVERIFY(!SucursalStore::ActualizaSucursal(db, s));
    QCOMPARE(t.Scalar("SELECT sucursal FROM sucursales"), QStringLiteral("NORTE"));
    QCOMPARE(t.Count("sucursales"), qint64(1));
}

void TstCatalogStores::ticketPrinterWrittenAndReadBack()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    SucursalStore::GuardaImpresoraTicket(db, "EPSON_TM-T20");
    QCOMPARE(SucursalStore::ImpresoraTicket(db), std::optional<QString>("EPSON_TM-T20"));
    QCOMPARE(t.Count("impresoraticket"), qint64(1));
    // A database without the row gets it.
    db.Execute("DELETE FROM impresoraticket");
    SucursalStore::GuardaImpresoraTicket(db, "PDF");
    QCOMPARE(SucursalStore::ImpresoraTicket(db), std::optional<QString>("PDF"));
    // The inserted row gets id 1.
    QCOMPARE(t.Scalar("SELECT id_impresora FROM impresoraticket"), QStringLiteral("1"));
}

// The generated main runs every slot without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstCatalogStores)
#include "tst_catalogstores.moc"
