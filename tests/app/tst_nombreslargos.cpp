// Long names that differ only at their end, or only in a word of their middle, show differently in
// every article list at 1024 x 768: a cashier or a storekeeper picks the row by what the list shows.
#include "admin/frmGerencia.h"
#include "catalog/frmArticulos.h"
#include "inventory/frmEntradas.h"
#include "inventory/frmRequisicion.h"
#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"
#include "sales/frmVentas.h"
#include "support/TestApp.h"

#include <QImage>
#include <QLineEdit>
#include <QtTest>

// Checks that long article names whose only difference is near the end or in the middle still
// paint differently in each article list.
class TestNombresLargos : public QObject {
    Q_OBJECT
private slots:
    void longNamesTellApart_data();
    void longNamesTellApart();
};

namespace {

// Which screen's article list a data row checks.
enum class Lista { Venta, Entradas, Requisicion, Catalogo };

// What the list paints in a cell.
QImage Celda(ListView* list, int row, int column)
{
    // Grabs the cell's rectangle from the viewport, so the image is what is actually painted,
    // after any eliding.
    return list->viewport()->grab(list->visualRect(list->model()->index(row, column))).toImage();
}

} // namespace

Q_DECLARE_METATYPE(Lista)

void TestNombresLargos::longNamesTellApart_data()
{
    QTest::addColumn<Lista>("lista");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QStringList>("distintos");
    // The six names differ only in the final digit that fills %1.
    const QString alFinal = "CERVEZA LIGHT LATA 355 ML SIX PACK PROMOCION VERANO CON VASO DE REGALO 123%1";
    const QStringList digitos = {"0", "1", "2", "3", "4", "5"};
    // The six names differ only in the word that fills %1.
    const QString enMedio = "CERVEZA MODELO %1 LATA 355 ML SIX PACK PROMOCION VERANO";
    const QStringList palabras = {"AMBAR", "CLARA", "ESPECIAL", "LIGHT", "NEGRA", "OBSCURA"};
    const std::pair<const char*, Lista> listas[] = {{"sale screen", Lista::Venta},
                                                    {"goods receipt", Lista::Entradas},
                                                    {"requisition", Lista::Requisicion},
                                                    {"article catalogue", Lista::Catalogo}};
    // Each of the four lists gets both an end row and a middle row.
    for (const auto& [nombre, lista] : listas) {
        QTest::addRow("%s, at the end", nombre) << lista << alFinal << digitos;
        QTest::addRow("%s, in the middle", nombre) << lista << enMedio << palabras;
    }
}

void TestNombresLargos::longNamesTellApart()
{
    QFETCH(Lista, lista);
    QFETCH(QString, nombre);
    QFETCH(QStringList, distintos);
    TestApp app;
    // The fixed size sets the column widths the test depends on.
    app.main->setGeometry(0, 0, 1024, 768);
    QVERIFY(QTest::qWaitForWindowExposed(app.main.get()));
    for (int i = 0; i < 6; ++i)
        app.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                         "preciovespertino, precionocturno, existencia, almacengeneral) VALUES (?, ?, ?, 18.50, "
                         "18.50, 18.50, 18.50, 24, 120)",
                         {100 + i, QString("750100000%1").arg(i), nombre.arg(distintos[i])});
    const bool venta = lista == Lista::Venta;
    // The sale screen runs as a CAJA cashier; the other lists open from the management menu,
    // logged in as ADMI.
    app.LogInAs(venta ? "cajero" : "gerente", venta ? "CAJA" : "ADMI", 7);

    FormBase* pantalla = nullptr;
    if (venta) {
        app.main->AbrirVentas();
        pantalla = app.Find<frmVentas>();
    } else {
        QVERIFY(app.main->AbrirGerencia());
        FormBase* menu = app.main->Gerencia();
        if (lista == Lista::Entradas) {
            app.main->AbrirEntradas(menu);
            pantalla = app.Find<frmEntradas>();
        } else if (lista == Lista::Requisicion) {
            app.main->AbrirRequisicion(menu);
            pantalla = app.Find<frmRequisicion>();
        } else {
            app.main->AbrirArticulos(menu);
            pantalla = app.Find<frmArticulos>();
        }
    }
    QVERIFY(pantalla);
    auto* list = pantalla->findChild<ListView*>("lsGridArticulos");
    // The catalogue loads its rows by itself; the other lists fill only after a search text is
    // typed.
    if (auto* catalogo = qobject_cast<frmArticulos*>(pantalla)) {
        QTRY_VERIFY(!catalogo->Buscando());
    } else {
        auto* busqueda = pantalla->findChild<ListaBusqueda*>();
        QTest::keyClicks(busqueda->Texto(), "CERVEZA");
        QTRY_VERIFY(!busqueda->Buscando());
    }
    QTRY_COMPARE(list->RowCount(), 6);
    QCoreApplication::processEvents();

    int columna = -1;
    // Finds the name column by its text instead of a fixed index.
    for (int c = 0; c < list->ColumnCount() && columna < 0; ++c) {
        if (list->Text(1, c).startsWith("CERVEZA"))
            columna = c;
    }
    QVERIFY(columna >= 0);
    const QString a = list->Text(1, columna), b = list->Text(3, columna);
    QCOMPARE(a, nombre.arg(distintos[1]));
    QCOMPARE(b, nombre.arg(distintos[3]));
    // Without a selection or current row, rows 1 and 3 share their background, so any difference
    // in the images comes from the text.
    list->clearSelection();
    list->setCurrentIndex(QModelIndex());
    QCoreApplication::processEvents();
    // The column is narrower than the name (else nothing here is tested), yet rows 1 and 3 (the
    // same background) paint differently.
    QVERIFY2(list->fontMetrics().horizontalAdvance(a) > list->columnWidth(columna),
             qPrintable(QString("the name fits its %1 px").arg(list->columnWidth(columna))));
    QVERIFY(Celda(list, 1, columna) != Celda(list, 3, columna));
}

QTEST_MAIN(TestNombresLargos)
#include "tst_nombreslargos.moc"
