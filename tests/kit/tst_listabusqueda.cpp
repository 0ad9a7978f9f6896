// The search-list component: query on every edit, upper-casing with the caret at the end, what an
// empty result does, and picking a row (as the query returned it) by click, double click or Enter.
#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"

#include <QLineEdit>
#include <QtTest>

struct Articulo {
    QString nombre;
    int id = 0;
};

class TestListaBusqueda : public QObject {
    Q_OBJECT
private slots:
    void queryOnEveryEditUpperCasedWhereAsked_data();
    void queryOnEveryEditUpperCasedWhereAsked();
    void emptyResult();
    void pickByClickDoubleClickOrEnter();
};

namespace {

const QVector<Articulo> kCatalogo = {{"AGUA 1L", 10}, {"ASPIRINA", 11}, {"PAPAS", 13}};

struct Pantalla {
    QWidget window;
    ListaBusqueda* lista;
    QStringList consultas;
    QVector<int> elegidos;
    int sinResultados = 0;

    Pantalla()
    {
        lista = new ListaBusqueda(QStringLiteral("txtBusca"), QStringLiteral("lsGridArticulos"), &window);
        lista->SetColumnas({{QStringLiteral("Articulo"), 2000}, {QStringLiteral("id"), 0}});
        lista->SetConsulta<Articulo>(
            [this](const QString& texto) {
                consultas << texto;
                QVector<Articulo> out;
                for (const Articulo& a : kCatalogo)
                    if (a.nombre.contains(texto.trimmed(), Qt::CaseInsensitive))
                        out << a;
                return out;
            },
            [](const Articulo& a) {
                return QStringList{a.nombre, QString::number(a.id)};
            },
            [this](const Articulo& a) { elegidos << a.id; });
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QLineEdit* Box() const { return lista->Texto(); }
    ListView* List() const { return lista->Lista(); }
    QPoint Row(int r) const { return List()->visualRect(List()->model()->index(r, 0)).center(); }
};

} // namespace

void TestListaBusqueda::queryOnEveryEditUpperCasedWhereAsked_data()
{
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("queries");
    QTest::newRow("as typed") << false << "Pa" << QStringList{"P", "Pa"};
    QTest::newRow("upper case") << true << "PA" << QStringList{"P", "PA"};
}

void TestListaBusqueda::queryOnEveryEditUpperCasedWhereAsked()
{
    QFETCH(bool, upper);
    QFETCH(QString, shown);
    QFETCH(QStringList, queries);
    Pantalla p;
    p.lista->SetMayusculas(upper);
    QTest::keyClicks(p.Box(), "Pa");
    QCOMPARE(p.Box()->text(), shown);
    QCOMPARE(p.Box()->cursorPosition(), 2);
    QCOMPARE(p.consultas, queries);
    QCOMPARE(p.List()->RowCount(), 1);
    QCOMPARE(p.List()->Text(0, 0), QString("PAPAS"));
    QCOMPARE(p.List()->ColumnHeader(0), QString("Articulo"));
    QVERIFY(p.List()->isColumnHidden(1));

    // Typed in the middle, the caret still ends at the end of the upper-cased text.
    p.Box()->setCursorPosition(0);
    QTest::keyClicks(p.Box(), "x");
    QCOMPARE(p.Box()->text(), upper ? QString("XPA") : QString("xPa"));
    QCOMPARE(p.Box()->cursorPosition(), upper ? 3 : 1);
}

void TestListaBusqueda::emptyResult()
{
    Pantalla p;
    QTest::keyClicks(p.Box(), "A");
    QCOMPARE(p.List()->RowCount(), 3);
    QTest::keyClicks(p.Box(), "zz"); // by default the list shows the empty result
    QCOMPARE(p.List()->RowCount(), 0);

    p.lista->SetSinResultados([&p] { ++p.sinResultados; });
    p.Box()->clear();
    QTest::keyClicks(p.Box(), "ASP");
    QCOMPARE(p.List()->RowCount(), 1);
    QTest::keyClicks(p.Box(), "zz"); // with a handler the list keeps the last rows
    QCOMPARE(p.sinResultados, 2);
    QCOMPARE(p.List()->RowCount(), 1);
    p.lista->Elige(0);
    QCOMPARE(p.elegidos, QVector<int>{11}); // and the rows it keeps are still the ones picked
}

void TestListaBusqueda::pickByClickDoubleClickOrEnter()
{
    Pantalla p;
    QTest::keyClicks(p.Box(), "A");         // AGUA 1L, ASPIRINA, PAPAS
    QTest::keyClick(p.Box(), Qt::Key_Down); // to the list, first row selected
    QCOMPARE(QApplication::focusWidget(), p.List());
    QCOMPARE(p.List()->SelectedRow(), 0);
    QTest::keyClick(p.List(), Qt::Key_Return);
    QCOMPARE(p.elegidos, QVector<int>{10});
    QTest::mouseClick(p.List()->viewport(), Qt::LeftButton, {}, p.Row(1));
    QCOMPARE(p.elegidos, (QVector<int>{10, 11}));

    p.elegidos.clear();
    p.lista->SetElegirConDobleClic(true);
    QTest::mouseClick(p.List()->viewport(), Qt::LeftButton, {}, p.Row(2));
    QVERIFY(p.elegidos.isEmpty());
    QTest::mouseDClick(p.List()->viewport(), Qt::LeftButton, {}, p.Row(2));
    QCOMPARE(p.elegidos, QVector<int>{13}); // once, not once per click
    QTest::keyClick(p.List(), Qt::Key_Return);
    QCOMPARE(p.elegidos, (QVector<int>{13, 13}));
}

QTEST_MAIN(TestListaBusqueda)
#include "tst_listabusqueda.moc"
