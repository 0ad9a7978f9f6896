/*
 * Checks two helpers on a test database of its own per test. WriteAuditLog stores the current
 * user, the movement text and a date in the bitacora table. LoadListView replaces any columns and
 * rows already in a ListView with the result set's column aliases and rows, showing two decimals
 * for prices and empty text for NULL. It reads the result set to its end and leaves it there.
 * Widths the caller sets after loading are kept when SetRows replaces the rows.
 */
#include "base/SharedState.h"
#include "data/BitacoraStore.h"
#include "db/DbConnection.h"
#include "kit/ListView.h"
#include "kit/LlenaLista.h"
#include "support/TestDatabase.h"

#include <QtTest>

class TestLlenaLista : public QObject {
    Q_OBJECT
private slots:
    void writeAuditLogStoresUserAndMovement();
    void loadListViewFillsColumnsAndRows();
    void loadListViewWithoutRowsKeepsColumns();
    void replacedRowsKeepCallerWidths();
};

void TestLlenaLista::writeAuditLogStoresUserAndMovement()
{
    TestDatabase t;
    AppGlobals g;
    g.Db = &t.Db();
    // A name with an apostrophe; the lookup below finds it, so it is stored exactly as written.
    g.CurrentUserName = QStringLiteral("O'Brien");
    WriteAuditLog(g, QStringLiteral("El usuario intento Modificar Precio del Articulo"));
    WriteAuditLog(g, QStringLiteral("Acceso al Sistema"));
    QCOMPARE(t.Count(QStringLiteral("bitacora")), 2);
    // Ordering by id_bitacora with LIMIT 1 picks the first write, so the order of the two writes
    // is checked too.
    QCOMPARE(t.Scalar(QStringLiteral("SELECT movimiento FROM bitacora WHERE UserId = ? ORDER BY id_bitacora LIMIT 1"),
                      {QStringLiteral("O'Brien")}),
             QStringLiteral("El usuario intento Modificar Precio del Articulo"));
    QCOMPARE(
        t.Count(QStringLiteral("bitacora"), QStringLiteral("fecha IS NOT NULL AND movimiento = 'Acceso al Sistema'")),
        1);
}

void TestLlenaLista::loadListViewFillsColumnsAndRows()
{
    TestDatabase t;
    t.Db().Execute(
        QStringLiteral("INSERT INTO articulos (codigo, articulo, preciopublico) VALUES (?, ?, ?), (?, ?, ?)"),
        {QStringLiteral("750100"), QStringLiteral("Piña en almíbar ÑANDÚ"), 23.5, QStringLiteral("750200"),
         QStringLiteral("Café"), nullptr});
    DbResultSet rs = t.Db().Execute(
        QStringLiteral("SELECT codigo AS Codigo, articulo AS `Descripción`, preciopublico AS Precio FROM articulos "
                       "ORDER BY codigo"));
    ListView list;
    // A stale column and row that loading must drop: afterwards there are 3 columns and 2 rows.
    list.AddColumn(QStringLiteral("vieja"));
    list.AddRow(QStringLiteral("fila vieja"));
    LoadListView(list, rs);

    QCOMPARE(list.ColumnCount(), 3);
    QCOMPARE(list.ColumnHeader(0), QStringLiteral("Codigo"));
    QCOMPARE(list.ColumnHeader(1), QStringLiteral("Descripción"));
    QCOMPARE(list.ColumnHeader(2), QStringLiteral("Precio"));
    QVERIFY(list.GridLines());
    QCOMPARE(list.RowCount(), 2);
    QCOMPARE(list.Text(0, 0), QStringLiteral("750100"));
    QCOMPARE(list.Text(0, 1), QStringLiteral("Piña en almíbar ÑANDÚ"));
    // The stored 23.5 comes back as "23.50", with two decimals.
    QCOMPARE(list.Text(0, 2), QStringLiteral("23.50"));
    QCOMPARE(list.Text(1, 1), QStringLiteral("Café"));
    QCOMPARE(list.Text(1, 2), QString()); // null
    QVERIFY(rs.Eof());                    // read to the end, left open for the caller
    QCOMPARE(rs.RecordCount(), 2);
}

void TestLlenaLista::loadListViewWithoutRowsKeepsColumns()
{
    TestDatabase t;
    DbResultSet rs = t.Db().Execute(QStringLiteral("SELECT codigo AS Codigo, articulo AS Articulo FROM articulos"));
    ListView list;
    // A placeholder row that loading an empty result set must still clear, while the headers come
    // from the query.
    list.AddRow(QString());
    LoadListView(list, rs);
    QCOMPARE(list.ColumnCount(), 2);
    QCOMPARE(list.ColumnHeader(1), QStringLiteral("Articulo"));
    QCOMPARE(list.RowCount(), 0);
    // The model underneath also has both columns, not only the view's headers.
    QCOMPARE(list.model()->columnCount(), 2);
}

void TestLlenaLista::replacedRowsKeepCallerWidths()
{
    // Screens set widths after loading; replacing the rows must not undo them.
    TestDatabase t;
    DbResultSet rs = t.Db().Execute(QStringLiteral("SELECT 1 AS Uno, 'dos' AS Dos UNION ALL SELECT 3, NULL"));
    ListView list;
    LoadListView(list, rs);
    // A width of 0 hides the column, as checked below.
    list.SetColumnWidthTwips(0, 0);
    list.SetColumnWidthTwips(1, 2880);
    // One row replaces the two that LoadListView put in.
    list.SetRows({QStringList{QStringLiteral("a"), QStringLiteral("b")}});
    QVERIFY(list.isColumnHidden(0));
    QCOMPARE(list.ColumnWidthTwips(0), 0.0);
    // The width read back may differ slightly from the twips set, hence the tolerance of 30.
    QVERIFY(qAbs(list.ColumnWidthTwips(1) - 2880) < 30);
    QCOMPARE(list.Text(0, 1), QStringLiteral("b"));
}

QTEST_MAIN(TestLlenaLista)
#include "tst_llenalista.moc"
