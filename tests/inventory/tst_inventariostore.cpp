// The inventory's statements against the database: numbers, pickers, receipts and requisitions
// in one transaction, two managers at once, and the stock listings.
#include "db/DbError.h"
#include "db/DbTransaction.h"
#include "inventory/InventarioStore.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <thread>

using namespace InventarioStore;

using Lines = QVector<QPair<qint64, double>>; // article, quantity
using Stocks = QMap<qint64, QString>;         // article -> "almacengeneral|existencia"
// Qt's data-driven tests can only carry a custom type in an addColumn/QFETCH column once it is
// declared as a metatype, so both aliases are registered here.
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(Stocks)

class TestInventarioStore : public QObject {
    Q_OBJECT
private slots:
    void numbersStartAtOne();
    void pickerList();
    void receiptRaisesWarehouseStock_data();
    void receiptRaisesWarehouseStock();
    void requisitionMovesStock_data();
    void requisitionMovesStock();
    void requisitionBeyondStockStoresNothing_data();
    void requisitionBeyondStockStoresNothing();
    void failureHalfwayStoresNothing();
    void twoReceiptsAtOnceAddUp();
    void twoRequisitionsAtOnceNeverOverdraw();
    void warehousesInUse();
    void listings();
    void pagedListingAgreesWithTheSingleStatement_data();
    void pagedListingAgreesWithTheSingleStatement();
};

namespace {

// Rows that use this id check that the top of a signed 32-bit column is read back whole.
// numbersStartAtOne also expects the next number after 2147483646 to be exactly this value.
const qint64 kMaxInt = 2147483647; // the id columns' INT

// Fixture rows, each chosen for a case. AGUA 1L and agua 1l differ only in case, so they tie on
// the name and are ordered by id. PAPAS has NULL in both stock columns. CAFÉ ÑANDÚ has accents and
// no section. ZZ ULTIMO and section ULTIMA use the highest id. Section VACIA has no articles.
void Shop(DbConnection& db)
{
    db.Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES (1, 'BOTANAS'), "
               "(2, 'BEBIDAS'), (3, 'VACIA'), (2147483647, 'ULTIMA')");
    db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, existencia, almacengeneral, "
               "seccion) VALUES "
               "(10, '7501', 'AGUA 1L', 12.50, 4, 10, 2), "
               "(11, '7502', 'agua 1l', 11, 0, 2.5, 2), "
               "(12, '7503', 'PAPAS', 25, NULL, NULL, 1), "
               "(13, '7504', 'CAFÉ ÑANDÚ', 80, 1, 3, NULL), "
               "(2147483647, '7505', 'ZZ ULTIMO', 5, 0, 7, 2147483647)");
}

// "almacengeneral|existencia" of an article, as plain numbers ("" for null).
QString Stock(TestDatabase& t, qint64 id)
{
    // CONCAT_WS leaves out NULL arguments, so each column is first turned into '' by COALESCE;
    // that keeps the separator in place. PAPAS reads "|" and AGUA 1L reads "10|4". The CAST to
    // DOUBLE prints the decimal columns in short form, for example 12.5 and not a padded scale.
    return t.Scalar("SELECT CONCAT_WS('|', COALESCE(CAST(almacengeneral AS DOUBLE), ''), "
                    "COALESCE(CAST(existencia AS DOUBLE), '')) FROM articulos WHERE id_articulo = ?",
                    {id});
}

// Takes a snapshot of every article, not only those in a test's lines. Comparing whole snapshots
// makes any stray change to another article fail the test.
Stocks AllStocks(TestDatabase& t)
{
    Stocks out;
    DbResultSet rs = t.Db().Execute("SELECT id_articulo FROM articulos");
    for (; !rs.Eof(); rs.MoveNext())
        out.insert(rs.Fields(0).ToInt64(), Stock(t, rs.Fields(0).ToInt64()));
    return out;
}

// This is the name the lines carry, not the database's name. When an article has been deleted, the
// refusal can only report this name, and failureHalfwayStoresNothing expects exactly it.
QString Name(qint64 id)
{
    return QString("articulo %1").arg(id);
}

// Every receipt line costs 9.5; receiptRaisesWarehouseStock reads that cost back from each stored
// row.
QVector<LineaEntrada> Receipt(const Lines& lines)
{
    QVector<LineaEntrada> out;
    for (const auto& l : lines)
        out.append({l.first, Name(l.first), 9.5, l.second});
    return out;
}

QVector<LineaRequisicion> Requisition(const Lines& lines)
{
    QVector<LineaRequisicion> out;
    for (const auto& l : lines)
        out.append({l.first, Name(l.first), l.second});
    return out;
}

// Builds one "id|name|stock" string per row; a null stock leaves the last field empty, as in
// "12|PAPAS|".
QStringList Rows(const RenglonesExistencia& r)
{
    QStringList out;
    for (qsizetype i = 0; i < r.Cuantos(); ++i)
        out << QString("%1|%2|%3").arg(r.IdArticulo(i)).arg(r.Articulo(i), r.ExistenciaTexto(i));
    return out;
}

// Waits until the other connection is held on a row we locked: it is still inside its locking
// read, which cannot finish while our transaction is open.
bool WaitsForOurLock(DbConnection& db, const DbConnection& other)
{
    // Polls the processlist up to 20 seconds for the other connection's thread while its current
    // statement ends in FOR UPDATE, and returns false on timeout. The concurrency tests expect the
    // store's locking reads to be such statements.
    return QTest::qWaitFor(
        [&] {
            DbResultSet rs = db.Execute("SELECT COUNT(*) FROM information_schema.processlist WHERE id = ? AND info "
                                        "LIKE '%FOR UPDATE'",
                                        {qint64(other.ThreadId())});
            return rs.Fields(0).ToInt64() > 0;
        },
        20000);
}

} // namespace

// Each next number is the highest stored id plus one, and 1 on an empty table. The ids 3, 41 and 7
// give 42 whatever their insert order, and 2147483646 gives kMaxInt.
void TestInventarioStore::numbersStartAtOne()
{
    TestDatabase t;
    QCOMPARE(CreaConsecutivoEntrada(t.Db()), 1);
    QCOMPARE(CreaConsecutivoRequisicion(t.Db()), 1);
    t.Db().Execute("INSERT INTO entradas(id_entrada, id_articulo, cantidad) VALUES (3, 1, 1), (41, 1, 1), (7, 1, 1)");
    t.Db().Execute("INSERT INTO requisicion_detalle(id_requisicion, id_articulo, cantidad) VALUES (2147483646, 1, 1)");
    QCOMPARE(CreaConsecutivoEntrada(t.Db()), 42);
    QCOMPARE(CreaConsecutivoRequisicion(t.Db()), kMaxInt);
}

// The twelve rows B10..B21 (ids 100..111) bring the shop to seventeen articles, so the ten-row cap
// of an empty search shows. The order is by name, then by id for equal names: AGUA 1L (10), agua
// 1l (11), B10.
void TestInventarioStore::pickerList()
{
    TestDatabase t;
    Shop(t.Db());
    for (int i = 0; i < 12; ++i)
        t.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo) VALUES (?, 'x', CONCAT('B', ?))",
                       {i + 100, i + 10});
    QVector<ArticuloBodega> first = ArticulosDeBodega(t.Db(), "");
    QCOMPARE(first.size(), 10);
    QCOMPARE(first[0].articulo, QString("AGUA 1L"));
    QCOMPARE(first[1].articulo, QString("agua 1l"));
    QCOMPARE(first[2].articulo, QString("B10"));

    const QVector<ArticuloBodega> found = ArticulosDeBodega(t.Db(), "  AGUA ");
    QCOMPARE(found.size(), 2); // any case, blanks around the text ignored
    QCOMPARE(found[0].idArticulo, 10);
    QCOMPARE(found[0].precio, 12.5);
    // The picker's stock is the warehouse column (almacengeneral): AGUA 1L shows 10, not its store
    // stock of 4.
    QCOMPARE(found[0].existencia, std::optional<double>(10));
    QCOMPARE(found[1].existencia, std::optional<double>(2.5));
    const QVector<ArticuloBodega> papas = ArticulosDeBodega(t.Db(), "PAP");
    QCOMPARE(papas.size(), 1);
    QVERIFY(!papas[0].existencia.has_value()); // no stock recorded
    QCOMPARE(ArticulosDeBodega(t.Db(), "ñandú")[0].idArticulo, 13);
    QCOMPARE(ArticulosDeBodega(t.Db(), "ULTIMO")[0].idArticulo, kMaxInt);
    QVERIFY(ArticulosDeBodega(t.Db(), "NO EXISTE").isEmpty());
}

// A receipt adds only to almacengeneral and never touches existencia. 10 + 2.5 = 12.5. A NULL
// warehouse stock counts as 0, so 0 + 3 = 3 while the store stays NULL. Article 10 gets 10 + 1 +
// 2.125 = 13.125 and article 11 gets 2.5 + 0.25 = 2.75. The highest id goes 7 + 1 = 8.
void TestInventarioStore::receiptRaisesWarehouseStock_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Stocks>("changed"); // the other articles keep their stock
    QTest::newRow("decimals") << Lines{{10, 2.5}} << Stocks{{10, "12.5|4"}};
    QTest::newRow("no stock recorded counts as 0") << Lines{{12, 3}} << Stocks{{12, "3|"}};
    QTest::newRow("two lines of one article add up")
        << Lines{{10, 1}, {11, 0.25}, {10, 2.125}} << Stocks{{10, "13.125|4"}, {11, "2.75|0"}};
    QTest::newRow("highest id") << Lines{{kMaxInt, 1}} << Stocks{{kMaxInt, "8|0"}};
}

void TestInventarioStore::receiptRaisesWarehouseStock()
{
    QFETCH(Lines, lines);
    QFETCH(Stocks, changed);
    TestDatabase t;
    Shop(t.Db());
    // The expected map is the full snapshot with only the listed articles replaced, so an article
    // outside the lines that changed would fail the comparison.
    Stocks expected = AllStocks(t);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected[it.key()] = it.value();

    GuardaEntrada(t.Db(), Receipt(lines), "gerente");
    QCOMPARE(AllStocks(t), expected);
    QCOMPARE(t.Count("entradas"), lines.size());
    // The test expects one row per line, numbered in the order the lines were given, so reading by
    // id_entrada walks them in step with the lines.
    DbResultSet rs = t.Db().Execute("SELECT id_articulo, costo, cantidad, usuario FROM entradas ORDER BY id_entrada");
    for (const auto& l : lines) {
        QCOMPARE(rs.Fields(0).ToInt64(), l.first);
        QCOMPARE(rs.Fields(1).ToDouble(), 9.5);
        QCOMPARE(rs.Fields(2).ToDouble(), l.second);
        QCOMPARE(rs.Fields(3).ToString(), QString("gerente"));
        rs.MoveNext();
    }
}

void TestInventarioStore::requisitionMovesStock_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Stocks>("changed");
    QTest::newRow("decimals") << Lines{{10, 2.5}} << Stocks{{10, "7.5|6.5"}};
    QTest::newRow("all of it") << Lines{{11, 2.5}} << Stocks{{11, "0|2.5"}};
    QTest::newRow("two lines of one article add up, up to the stock")
        << Lines{{10, 3.3}, {13, 1}, {10, 6.7}} << Stocks{{10, "0|14"}, {13, "2|2"}};
    QTest::newRow("highest id") << Lines{{kMaxInt, 7}} << Stocks{{kMaxInt, "0|7"}};
}

void TestInventarioStore::requisitionMovesStock()
{
    QFETCH(Lines, lines);
    QFETCH(Stocks, changed);
    TestDatabase t;
    Shop(t.Db());
    Stocks expected = AllStocks(t);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected[it.key()] = it.value();

    // kMaxInt is the warehouse id here, and every detail row must carry it whole in id_almacen.
    GuardaRequisicion(t.Db(), Requisition(lines), kMaxInt);
    QCOMPARE(AllStocks(t), expected);
    QCOMPARE(t.Count("requisicion_detalle", QString("id_almacen = %1").arg(kMaxInt)), lines.size());
    QCOMPARE(t.Scalar("SELECT CAST(SUM(cantidad) AS DOUBLE) FROM requisicion_detalle").toDouble(),
             std::accumulate(lines.begin(), lines.end(), 0.0, [](double s, const auto& l) { return s + l.second; }));
}

// The article, stock and asked columns describe the refusal. Quantities are summed per article
// before the check: 1 + 6 + 4 = 11 is over 10, although each line fits on its own. Article 12 has
// NULL stock, counted as 0, so it is refused after article 11's line passed.
void TestInventarioStore::requisitionBeyondStockStoresNothing_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<qint64>("article");
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("asked");
    QTest::newRow("one line above") << Lines{{13, 3.001}} << qint64(13) << 3.0 << 3.001;
    QTest::newRow("two lines, each fits, together above")
        << Lines{{10, 1}, {10, 6}, {10, 4}} << qint64(10) << 10.0 << 11.0;
    QTest::newRow("no stock recorded") << Lines{{11, 1}, {12, 1}} << qint64(12) << 0.0 << 1.0;
}

void TestInventarioStore::requisitionBeyondStockStoresNothing()
{
    QFETCH(Lines, lines);
    TestDatabase t;
    Shop(t.Db());
    const Stocks before = AllStocks(t);
    // For a lack of stock the refusal names the article as the database has it; compare the
    // deleted-article case, which can only use the line's name.
    try {
        GuardaRequisicion(t.Db(), Requisition(lines), 1);
        QFAIL("saved beyond the stock");
    } catch (const LineaRechazada& e) {
        QCOMPARE(e.motivo, LineaRechazada::Motivo::SinExistencia);
        QFETCH(qint64, article);
        QCOMPARE(e.articulo, t.Scalar("SELECT articulo FROM articulos WHERE id_articulo = ?", {article}));
        QTEST(e.existencia, "stock");
        QTEST(e.pedido, "asked");
    }
    // A refusal must leave no stock change, no detail row and no transaction open on the
    // connection.
    QCOMPARE(AllStocks(t), before);
    QCOMPARE(t.Count("requisicion_detalle"), 0);
    QCOMPARE(t.Db().TransactionDepth(), 0);
}

// The trigger fires only for article 13, the last line, after the updates for 10 and 11 were
// already made. The checks after it show those updates roll back with the failure.
void TestInventarioStore::failureHalfwayStoresNothing()
{
    TestDatabase t;
    Shop(t.Db());
    const Stocks before = AllStocks(t);
    // A receipt fails at its last stock update, a requisition at its last store update: every
    // row and stock change before it goes too.
    t.Db().Execute("CREATE TRIGGER articulos_falla BEFORE UPDATE ON articulos FOR EACH ROW BEGIN IF "
                   "NEW.id_articulo = 13 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF; "
                   "END");
    try {
        GuardaEntrada(t.Db(), Receipt({{10, 1}, {11, 1}, {13, 1}}), "gerente");
        QFAIL("the receipt was saved");
    } catch (const DbError& e) {
        // The DbError carries the MESSAGE_TEXT set by the trigger's SIGNAL.
        QCOMPARE(e.Description(), QString("falla de prueba"));
    }
    // Every line fits its stock (1 from 10, 2.5 and 3), so this failure comes from the trigger and
    // not from the stock check.
    QVERIFY_THROWS_EXCEPTION(DbError, GuardaRequisicion(t.Db(), Requisition({{10, 1}, {11, 1}, {13, 1}}), 1));
    QCOMPARE(t.Count("entradas"), 0);
    QCOMPARE(t.Count("requisicion_detalle"), 0);
    QCOMPARE(AllStocks(t), before);
    QCOMPARE(t.Db().TransactionDepth(), 0);

    // An article deleted since it was picked stops the save by name.
    t.Db().Execute("DELETE FROM articulos WHERE id_articulo = 11");
    // Screen 0 saves a receipt and screen 1 a requisition. Article 10 comes before the deleted 11
    // in both, and its stock must end as it started. The trigger is still in place but fires only
    // for 13, which is not in these lines.
    for (int screen = 0; screen < 2; ++screen) {
        try {
            if (screen == 0)
                GuardaEntrada(t.Db(), Receipt({{10, 1}, {11, 1}}), "gerente");
            else
                GuardaRequisicion(t.Db(), Requisition({{10, 1}, {11, 1}}), 1);
            QFAIL("saved a line of a deleted article");
        } catch (const LineaRechazada& e) {
            QCOMPARE(e.motivo, LineaRechazada::Motivo::NoExiste);
            QCOMPARE(e.articulo, Name(11));
        }
    }
    QCOMPARE(Stock(t, 10), before[10]);
    QCOMPARE(t.Count("entradas") + t.Count("requisicion_detalle"), 0);
}

// The second connection's receipt has to wait on row 10, which the open first transaction has
// locked. Once that commits, it must read 15, not 10, and add 7 on top.
void TestInventarioStore::twoReceiptsAtOnceAddUp()
{
    TestDatabase t;
    Shop(t.Db());
    DbConnection other;
    TestServer::Open(other, t.Name());

    // The first manager's receipt is stored but not yet committed when the second one saves.
    std::optional<DbTransaction> first(std::in_place, t.Db());
    GuardaEntrada(t.Db(), Receipt({{10, 5}}), "gerente");
    QString secondError = "not finished";
    // secondError starts non-empty and is cleared only at the end of the try, so a thread that
    // never finishes its save cannot pass the check.
    std::thread second([&] {
        try {
            GuardaEntrada(other, Receipt({{13, 1}, {10, 7}}), "otro");
            secondError.clear();
        } catch (const std::exception& e) {
            secondError = e.what();
        }
    });
    // waited is checked only after the join. A failed QVERIFY returns at once, and returning with
    // the thread still joinable would make std::thread's destructor terminate the run.
    const bool waited = WaitsForOurLock(t.Db(), other);
    first->Commit();
    first.reset();
    second.join();
    QVERIFY(waited);
    QCOMPARE(secondError, QString());
    // Article 13: 3 + 1 = 4 in the warehouse, store 1 unchanged. The three entradas rows are one
    // from the first receipt and two from the second.
    QCOMPARE(Stock(t, 10), QString("22|4")); // 10 + 5 + 7
    QCOMPARE(Stock(t, 13), QString("4|1"));
    QCOMPARE(t.Count("entradas"), 3);
}

// Row 10 is locked by the first requisition's open transaction. The second one's line for 13 comes
// before its line for 10, so its refusal must also undo or skip that earlier line.
void TestInventarioStore::twoRequisitionsAtOnceNeverOverdraw()
{
    TestDatabase t;
    Shop(t.Db());
    DbConnection other;
    TestServer::Open(other, t.Name());

    // Both picked the water with 10 in the warehouse and move 6; the second reads the stock again
    // once the first has committed, finds 4 and stores nothing.
    std::optional<DbTransaction> first(std::in_place, t.Db());
    GuardaRequisicion(t.Db(), Requisition({{10, 6}}), 1);
    std::optional<LineaRechazada> refused;
    QString otherError;
    std::thread second([&] {
        try {
            GuardaRequisicion(other, Requisition({{13, 1}, {10, 6}}), 1);
        } catch (const LineaRechazada& e) {
            // A refusal is copied out of the thread. Any other exception lands in otherError with
            // its text, so the test shows it.
            refused = e;
        } catch (const std::exception& e) {
            otherError = e.what();
        }
    });
    const bool waited = WaitsForOurLock(t.Db(), other);
    first->Commit();
    first.reset();
    second.join();
    QVERIFY(waited);
    QCOMPARE(otherError, QString());
    QVERIFY(refused.has_value());
    QCOMPARE(refused->existencia, 4.0);
    QCOMPARE(refused->pedido, 6.0);
    // After both: 13 keeps 3|1, and only the first requisition's single detail row exists.
    QCOMPARE(Stock(t, 10), QString("4|10")); // 10 - 6 | 4 + 6
    QCOMPARE(Stock(t, 13), QString("3|1"));  // the second requisition's other line is not stored
    QCOMPARE(t.Count("requisicion_detalle"), 1);
}

// Only warehouses with eliminado equal to 1 come back; 0 and 2 are left out. They are ordered by
// name, so ALMACEN GENERAL (id 3) comes before ZONA NORTE (id 1).
void TestInventarioStore::warehousesInUse()
{
    TestDatabase t;
    t.Db().Execute("INSERT INTO almacenes(id_almacen, almacen, eliminado) VALUES (1, 'ZONA NORTE', 1), (2, 'BAJA', 0), "
                   "(3, 'ALMACEN GENERAL', 1), (2147483647, 'OTRA', 2)");
    const QVector<Almacen> a = BuscaAlmacen(t.Db());
    QCOMPARE(a.size(), 2);
    QCOMPARE(a[0].almacen, QString("ALMACEN GENERAL"));
    QCOMPARE(a[0].idAlmacen, 3);
    QCOMPARE(a[1].almacen, QString("ZONA NORTE"));
    QCOMPARE(a[1].eliminado, 1);
}

// Twenty more articles, B10..B29 with store 1 and warehouse 2, make 25 in all. BuscaArticulos
// stops at 20 rows. Tienda lists existencia (AGUA 1L 4) and Bodega lists almacengeneral (agua 1l
// 2.5).
void TestInventarioStore::listings()
{
    TestDatabase t;
    Shop(t.Db());
    for (int i = 0; i < 20; ++i)
        t.Db().Execute(
            "INSERT INTO articulos(id_articulo, codigo, articulo, existencia, almacengeneral) VALUES (?, 'x', "
            "CONCAT('B', ?), 1, 2)",
            {i + 100, i + 10});
    const QStringList tienda = Rows(BuscaArticulos(t.Db(), Existencia::Tienda));
    QCOMPARE(tienda.size(), 20);
    QCOMPARE(tienda.mid(0, 3), (QStringList{"10|AGUA 1L|4", "11|agua 1l|0", "100|B10|1"}));
    QCOMPARE(Rows(BuscaArticulos(t.Db(), Existencia::Bodega))[1], QString("11|agua 1l|2.5"));

    // A section lists all its articles; one without a section is never in a section's list.
    QCOMPARE(Rows(Busquita(t.Db(), Existencia::Bodega, 2)), (QStringList{"10|AGUA 1L|10", "11|agua 1l|2.5"}));
    QCOMPARE(Rows(Busquita(t.Db(), Existencia::Tienda, 1)), QStringList{"12|PAPAS|"});
    QCOMPARE(Rows(Busquita(t.Db(), Existencia::Tienda, kMaxInt)), QStringList{"2147483647|ZZ ULTIMO|0"});
    QVERIFY(Busquita(t.Db(), Existencia::Tienda, 3).Vacio());

    // The full catalogue has no 20-row cap and takes in all 25 articles, also CAFÉ ÑANDÚ, which
    // has no section. ZZ ULTIMO sorts last by name.
    const QStringList todos = Rows(BuscaTodosLosArticulos(t.Db(), Existencia::Tienda));
    QCOMPARE(todos.size(), 25);
    QVERIFY(todos.contains("13|CAFÉ ÑANDÚ|1"));
    QCOMPARE(todos.last(), QString("2147483647|ZZ ULTIMO|0"));
    QCOMPARE(t.Db().TransactionDepth(), 0);
}

// perPage 3 puts a page break inside the four names equal to CAFE (ids 1, 3, 5, 9). 9 is exactly
// the row count. 50000 fits everything on one page.
void TestInventarioStore::pagedListingAgreesWithTheSingleStatement_data()
{
    QTest::addColumn<int>("perPage");
    QTest::newRow("one row a page") << 1;
    QTest::newRow("pages split the ties") << 3;
    QTest::newRow("page of exactly all") << 9;
    QTest::newRow("one page") << 50000;
}

// The paged reading must list exactly what one ORDER BY articulo, id_articulo gives. Within a run
// of equal names it goes by id, so a page break inside the tie neither repeats a row nor skips
// one.
void TestInventarioStore::pagedListingAgreesWithTheSingleStatement()
{
    QFETCH(int, perPage);
    TestDatabase t;
    // Names equal for the database's collation (case, accents, trailing blanks) tie on the name and
    // go by id; an empty name sorts first.
    t.Db().Execute("INSERT INTO articulos(id_articulo, articulo, existencia, almacengeneral, seccion) VALUES "
                   "(5, 'CAFE', 1, 1, 1), (3, 'café', 2, 2, 1), (9, 'Cafe ', 3, 3, 1), (1, 'CAFÉ', NULL, 4, 1), "
                   "(7, '', 5, 5, 1), (2, 'AGUA', 6, 6, 1), (8, 'ZANAHORIA', 7, NULL, 1), (4, 'AGUA', 8, 8, 2), "
                   "(6, 'ÑAME', 9, 9, 1)");
    auto single = [&](const QString& where) {
        QStringList out;
        DbResultSet rs = t.Db().Execute("SELECT id_articulo, articulo, existencia FROM articulos " + where +
                                        " ORDER BY articulo, id_articulo");
        for (; !rs.Eof(); rs.MoveNext())
            out << QString("%1|%2|%3")
                       .arg(rs.Fields(0).ToString(), rs.Fields(1).ToString(),
                            rs.Fields(2).IsNull() ? QString() : QString::number(rs.Fields(2).ToDouble()));
        return out;
    };
    QCOMPARE(Rows(BuscaTodosLosArticulos(t.Db(), Existencia::Tienda, perPage)), single(""));
    // Article 4 is in section 2, so section 1's listing holds eight of the nine rows.
    QCOMPARE(Rows(Busquita(t.Db(), Existencia::Tienda, 1, perPage)), single("WHERE seccion = 1"));
    // Two empty lists would also compare equal above, so the count makes sure all nine rows
    // actually come through.
    QCOMPARE(Rows(BuscaTodosLosArticulos(t.Db(), Existencia::Tienda, perPage)).size(), 9);
}

// Only a QCoreApplication is needed here, since nothing in these tests shows a widget.
QTEST_GUILESS_MAIN(TestInventarioStore)
#include "tst_inventariostore.moc"
