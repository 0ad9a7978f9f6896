// Pure rules of the inventory screens: reading a typed quantity, the stock check, the compact rows
// of a listing and the stock report's layout.
#include "inventory/RenglonesExistencia.h"
#include "inventory/ReporteExistencias.h"
#include "inventory/cantidades.h"
#include "print/PrintMarkup.h"
#include "print/RecordingPrintSurface.h"

#include <QtTest>

class TestInventoryRules : public QObject {
    Q_OBJECT
private slots:
    void quantity_data();
    void quantity();
    void stockCheck_data();
    void stockCheck();
    void compactRows();
    void report();
    void reportHeaderPositions_data();
    void reportHeaderPositions();
    void reportOfAnEmptySection();
};

// A quantity is trimmed and must be plain digits with at most one decimal point and three
// decimals. It must be above zero and at most 999999. A comma gets its own message, and an
// exponent counts as not a number. Every refused row expects valor 0.
void TestInventoryRules::quantity_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("why"); // a piece of the message
    QTest::newRow("whole") << "12" << true << 12.0 << "";
    QTest::newRow("decimals, blanks around") << " 2.5 " << true << 2.5 << "";
    QTest::newRow("three decimals") << "0.125" << true << 0.125 << "";
    QTest::newRow("leading point") << ".5" << true << 0.5 << "";
    QTest::newRow("empty") << "" << false << 0.0 << "Escriba la cantidad";
    QTest::newRow("blanks only") << "   " << false << 0.0 << "Escriba la cantidad";
    QTest::newRow("letters") << "abc" << false << 0.0 << "no es un número";
    QTest::newRow("number then letters") << "12abc" << false << 0.0 << "no es un número";
    QTest::newRow("comma decimal") << "2,5" << false << 0.0 << "Use el punto";
    QTest::newRow("thousands comma") << "1,500" << false << 0.0 << "Use el punto";
    QTest::newRow("at the line's limit") << "999999" << true << 999999.0 << "";
    QTest::newRow("a thousandth over") << "999999.001" << false << 0.0 << "no puede pasar de 999999";
    QTest::newRow("a barcode as quantity") << "99999999999999" << false << 0.0 << "no puede pasar de 999999";
    QTest::newRow("exponent") << "1e3" << false << 0.0 << "no es un número";
    QTest::newRow("zero") << "0" << false << 0.0 << "mayor que cero";
    QTest::newRow("zero with decimals") << "0.000" << false << 0.0 << "mayor que cero";
    QTest::newRow("negative") << "-3" << false << 0.0 << "mayor que cero";
    QTest::newRow("four decimals") << "1.2345" << false << 0.0 << "tres decimales";
}

void TestInventoryRules::quantity()
{
    QFETCH(QString, typed);
    QFETCH(QString, why);
    const CantidadLeida c = LeeCantidad(typed);
    QTEST(c.ok, "ok");
    QTEST(c.valor, "value");
    // An empty expected piece means success: the reason must then be empty too. Otherwise the
    // reason only has to contain the piece, and it is printed on failure.
    if (why.isEmpty())
        QVERIFY(c.motivo.isEmpty());
    else
        QVERIFY2(c.motivo.contains(why), qPrintable(c.motivo));
}

// The check allows for binary rounding in summed decimals. 0.1 + 0.2 is slightly above 0.3 as a
// double, yet it must count as enough. A thousandth over is refused, and a negative stock is never
// enough.
void TestInventoryRules::stockCheck_data()
{
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("asked");
    QTest::addColumn<bool>("enough");
    QTest::newRow("below") << 10.0 << 9.0 << true;
    QTest::newRow("at") << 10.0 << 10.0 << true;
    QTest::newRow("above by a thousandth") << 10.0 << 10.001 << false;
    QTest::newRow("3.3 + 6.7 out of 10") << 10.0 << 3.3 + 6.7 << true;
    QTest::newRow("0.1 + 0.2 out of 0.3") << 0.3 << 0.1 + 0.2 << true;
    QTest::newRow("negative stock") << -2.0 << 1.0 << false;
}

void TestInventoryRules::stockCheck()
{
    QFETCH(double, stock);
    QFETCH(double, asked);
    QTEST(AlcanzaExistencia(stock, asked), "enough");
}

// Ids run to the 64-bit maximum and an empty name reads back as an empty QString. A missing stock
// gives empty text, while 12.0 prints as "12" and 2.125 keeps all its decimals.
void TestInventoryRules::compactRows()
{
    RenglonesExistencia r;
    r.Agrega(7, u"CAFÉ ÑANDÚ 1KG", 12.0);
    r.Agrega(8, u"", std::nullopt);
    r.Agrega(9223372036854775807LL, u"AGUA", 2.125);
    QCOMPARE(r.Cuantos(), 3);
    QCOMPARE(r.Articulo(0), QString("CAFÉ ÑANDÚ 1KG"));
    QCOMPARE(r.Articulo(1), QString());
    QCOMPARE(r.Articulo(2), QString("AGUA"));
    QCOMPARE(r.IdArticulo(2), 9223372036854775807LL);
    QCOMPARE(r.ExistenciaTexto(0), QString("12"));
    QVERIFY(!r.Existencia(1).has_value());
    QCOMPARE(r.ExistenciaTexto(1), QString());
    QCOMPARE(r.ExistenciaTexto(2), QString("2.125")); // every decimal of the stock column
}

namespace {

// The rows are held by pointer only, so the caller's RenglonesExistencia has to outlive the
// report. The widths add to 1440 + 6000 + 1440 = 8880 twips.
ReporteExistencias Reporte(const RenglonesExistencia& rows)
{
    ReporteExistencias r;
    r.negocio = "Zupaco!";
    r.sucursal = "Centro";
    r.titulo = "Existencias de Articulos BODEGA";
    r.subtitulo = "ALMACEN GENERAL";
    r.fecha = "13/12/2026";
    r.hora = "10:00:00";
    r.columnas = {{"id_articulo", 1440}, {"Articulo", 6000}, {"Existencias", 1440}};
    r.renglones = &rows;
    return r;
}

// The texts printed with their x position, in order.
QStringList Placed(const RecordingPrintSurface& s)
{
    QStringList out;
    for (const auto& op : s.Ops())
        if (op.kind == RecordingPrintSurface::Op::Text || op.kind == RecordingPrintSurface::Op::Line)
            out << QString("%1@%2").arg(op.text).arg(op.x);
    return out;
}

} // namespace

// 4000 twips of paper is 200 points at 20 twips a point. The first column's header is not printed,
// so Articulo starts at 0 and the stock header sits at the article column's share. Stock values
// are right-padded to ten characters at 90 points. A NULL prints as ten blanks; a wider value or a
// long name is printed whole.
void TestInventoryRules::report()
{
    RenglonesExistencia rows;
    rows.Agrega(1, u"AGUA 1L", 12.5);
    rows.Agrega(2, u"UN NOMBRE DE ARTICULO MUY LARGO QUE LLEGA HASTA LA EXISTENCIA", std::nullopt);
    rows.Agrega(3, u"CIGARROS", 123456789012.5); // wider than its field: printed whole
    RecordingPrintSurface s(4000);               // 200 points of paper
    ImprimeExistencias(s, Reporte(rows));

    const QString iguales(32, '=');
    QCOMPARE(Placed(s),
             (QStringList{"Zupaco!@0", "Centro@0", "Existencias de Articulos BODEGA@0", "ALMACEN GENERAL@0",
                          "13/12/2026 10:00:00@0", iguales + "@0", "Articulo@0",
                          // 200 x 6000 / 8880 = 135.1
                          "Existencias@135", iguales + "@0", "AGUA 1L@0", "      12.5@90",
                          "UN NOMBRE DE ARTICULO MUY LARGO QUE LLEGA HASTA LA EXISTENCIA@0", QString(10, ' ') + "@90",
                          "CIGARROS@0", "123456789012.5@90", iguales + "@0", "Tendaro@0"}));
    // Title setting for the heading and the closing, body setting for the list.
    QString bold;
    for (const auto& op : s.Ops()) {
        if (op.kind != RecordingPrintSurface::Op::Text && op.kind != RecordingPrintSurface::Op::Line)
            continue;
        QCOMPARE(op.fontName, QString("FontA11"));
        QCOMPARE(op.fontSize, 8.5);
        QCOMPARE(op.unit, ScaleUnit::Points);
        bold += op.bold ? 'B' : '-';
    }
    // 5 bold heading lines, then 10 plain: two separators, two headers and six row texts. The
    // closing separator and the last text are bold again, 17 in all.
    QCOMPARE(bold, QString("BBBBB----------BB"));
    QVERIFY(s.Ended());
}

// All four columns are 100 twips wide. The first is not printed, so each later header moves by one
// quarter of the paper, rounded half to even, and the rounded step accumulates. 250 points gives
// 62.5, rounded to 62, so the next header is at 124. 254 gives 63.5 and 64, then 128. 250.4 gives
// 62.6 and 63, then 126.
void TestInventoryRules::reportHeaderPositions_data()
{
    QTest::addColumn<double>("paperTwips");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("third");
    // Columns 100, 100, 200 twips: the article column takes a quarter of the paper. An exact
    // half goes to the even neighbour.
    QTest::newRow("62.5 -> 62") << 250.0 * 20 << 62.0 << 124.0;
    QTest::newRow("63.5 -> 64") << 254.0 * 20 << 64.0 << 128.0;
    QTest::newRow("62.6 -> 63") << 250.4 * 20 << 63.0 << 126.0;
}

void TestInventoryRules::reportHeaderPositions()
{
    QFETCH(double, paperTwips);
    RenglonesExistencia rows;
    ReporteExistencias r = Reporte(rows);
    r.columnas = {{"id", 100}, {"Articulo", 100}, {"Existencias", 100}, {"Otra", 100}};
    RecordingPrintSurface s(paperTwips);
    ImprimeExistencias(s, r);
    QStringList headers;
    for (const QString& p : Placed(s))
        if (p.startsWith("Existencias@") || p.startsWith("Otra@"))
            headers << p;
    QFETCH(double, second);
    QFETCH(double, third);
    QCOMPARE(headers, (QStringList{QString("Existencias@%1").arg(second), QString("Otra@%1").arg(third)}));
}

// With no rows the header line is followed by its separator, an empty line and at once the closing
// separator. Index 3 is the subtitle, after the business, branch and title lines.
void TestInventoryRules::reportOfAnEmptySection()
{
    RenglonesExistencia none;
    RecordingPrintSurface s(4000);
    ReporteExistencias r = Reporte(none);
    r.subtitulo = "BOTANAS";
    ImprimeExistencias(s, r);
    const QStringList lines = s.Lines();
    const QString iguales(32, '=');
    const qsizetype header = lines.indexOf(QRegularExpression("^Articulo +Existencias$"));
    QVERIFY2(header > 0, qPrintable(lines.join('\n')));
    QCOMPARE(lines[header - 1], iguales);
    QCOMPARE(lines[header + 1], iguales);
    QCOMPARE(lines[header + 2], QString()); // no article line, straight to the closing
    QCOMPARE(lines[header + 3], iguales);
    QCOMPARE(lines[3], QString("BOTANAS"));
}

// Only a QCoreApplication is used, since the report is drawn on a recording surface and never
// shown.
QTEST_GUILESS_MAIN(TestInventoryRules)
#include "tst_inventory_rules.moc"
