// The search-list component: query on every edit, upper-casing with the caret at the end, what an
// empty result does, and picking a row (as the query returned it) by click, double click or Enter;
// the query in the background: every letter shows at once, a newer text supersedes a slow query.
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "kit/ListView.h"
#include "kit/ListaBusqueda.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QtTest>
#include <mutex>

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
    void newerTextStopsASlowQuery();
    void lettersShowWhileTheServerDoesNotAnswer();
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

// A search box whose query runs on the database in the background: the server answers the text as
// the article's name; a text starting with "S" first sleeps there for a minute.
struct PantallaEnBase {
    QWidget window;
    ListaBusqueda* lista;
    QStringList mostradas; // the texts whose rows the list showed, in order
    std::mutex m;
    QStringList dormidas; // what each minute's sleep answered (1: stopped)

    explicit PantallaEnBase(const DbConnection& modelo)
    {
        lista = new ListaBusqueda(QStringLiteral("txtBusca"), QStringLiteral("lsGridArticulos"), &window);
        lista->SetColumnas({{QStringLiteral("Articulo"), 2000}, {QStringLiteral("id"), 0}});
        lista->SetConsultaEnSegundoPlano<Articulo>(
            modelo,
            [this](const QString& texto) -> ListaBusqueda::Consulta<Articulo> {
                return [this, texto](DbConnection& db) {
                    if (texto == QLatin1String("S")) {
                        // Stopped, the sleep answers 1 or the statement fails as interrupted.
                        QString r;
                        try {
                            r = db.Execute(QStringLiteral("SELECT SLEEP(60)")).Fields(0).ToString() ==
                                        QLatin1String("1")
                                    ? QStringLiteral("stopped")
                                    : QStringLiteral("slept");
                        } catch (const DbError& e) {
                            r = e.Number() == 1317 ? QStringLiteral("stopped") : e.Description();
                        }
                        const std::lock_guard l(m);
                        dormidas << r;
                        if (r != QLatin1String("slept"))
                            return QVector<Articulo>{};
                    }
                    return QVector<Articulo>{{db.Execute(QStringLiteral("SELECT ?"), {texto}).Fields(0).ToString(), 1}};
                };
            },
            [](const Articulo& a) {
                return QStringList{a.nombre, QString::number(a.id)};
            },
            [](const Articulo&) {});
        lista->SetAlMostrar([this](const QString& texto) { mostradas << texto; });
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QLineEdit* Box() const { return lista->Texto(); }
    ListView* List() const { return lista->Lista(); }
    QString Shown() const { return List()->RowCount() > 0 ? List()->Text(0, 0) : QString(); }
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

void TestListaBusqueda::newerTextStopsASlowQuery()
{
    TestDatabase t;
    PantallaEnBase p(t.Db());
    QTest::keyClicks(p.Box(), "S");
    QCOMPARE(p.Box()->text(), QStringLiteral("S"));
    QVERIFY(p.lista->Buscando());
    QTRY_COMPARE(t.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO = "
                                         "'SELECT SLEEP(60)'")),
                 QStringLiteral("1"));
    // The next letter shows while the server still sleeps on the last one...
    QTest::keyClicks(p.Box(), "I");
    QCOMPARE(p.Box()->text(), QStringLiteral("SI"));
    QVERIFY(p.lista->Buscando());
    QVERIFY(p.mostradas.isEmpty());
    // ...and its rows come once the sleep was stopped; the stale rows never show.
    QTRY_COMPARE(p.Shown(), QStringLiteral("SI"));
    QCOMPARE(p.mostradas, QStringList{QStringLiteral("SI")});
    QVERIFY(!p.lista->Buscando());
    const std::lock_guard l(p.m);
    QCOMPARE(p.dormidas, QStringList{QStringLiteral("stopped")});
}

void TestListaBusqueda::lettersShowWhileTheServerDoesNotAnswer()
{
    TestDatabase t;
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection modelo;
    modelo.Open(TestServer::Host(), TestServer::User(), TestServer::Password(), t.Name(), relay.Port());
    PantallaEnBase p(modelo);
    QTest::keyClicks(p.Box(), "A");
    QTRY_COMPARE(p.Shown(), QStringLiteral("A"));

    relay.Hang(true); // a server that takes its time over every statement
    QTest::keyClicks(p.Box(), "B");
    QTest::keyClicks(p.Box(), "C");
    QCOMPARE(p.Box()->text(), QStringLiteral("ABC"));
    QCOMPARE(p.Shown(), QStringLiteral("A"));
    QVERIFY(p.lista->Buscando());
    relay.Hang(false);
    QTRY_COMPARE(p.Shown(), QStringLiteral("ABC"));
    QCOMPARE(p.mostradas, (QStringList{QStringLiteral("A"), QStringLiteral("ABC")}));
}

QTEST_MAIN(TestListaBusqueda)
#include "tst_listabusqueda.moc"
