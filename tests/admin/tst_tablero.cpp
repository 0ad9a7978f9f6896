// The manager's board: every figure against the plain statement on the line's day (date(),
// hour()), against the income report's totals, lazily read tabs, empty ranges said in Spanish,
// print, PNG and the suggested order, the minimum kept by the article form, and the refusal of
// anyone who is not an administrator.
#include "admin/ReportesStore.h"
#include "admin/TableroStore.h"
#include "admin/frmGerencia.h"
#include "admin/frmTablero.h"
#include "admin/ingresos.h"
#include "base/Regional.h"
#include "catalog/frmArticulo.h"
#include "export/XlsxSpreadsheetExporter.h"
#include "kit/ListView.h"
#include "print/RecordingPrintSurface.h"
#include "support/TestApp.h"
#include "support/XlsxReadBack.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QLineSeries>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <map>

namespace {

// Every other date in the shop is set relative to this day: the days either side of it and the
// same weekday of the five weeks before.
const QDate kDia(2026, 12, 10); // a Thursday

// Amounts go in as decimal text, and the concept column repeats the account name.
void Detalle(DbConnection& db, qint64 ticket, const QString& fecha, const QString& cuenta, const QString& cargo,
             const QString& abono)
{
    db.Execute(QStringLiteral("INSERT INTO ticket_detalle(id_ticket, fecha, cuenta, concepto, cargo, abono) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {ticket, fecha, cuenta, cuenta, cargo, abono});
}

// Every sale line belongs to 'cajero'; status 1 is a live line and 0 a line taken off.
void Linea(DbConnection& db, qint64 ticket, qint64 articulo, const QString& precio, const QString& cantidad,
           const QString& fecha, int status = 1)
{
    db.Execute(QStringLiteral("INSERT INTO venta(id_ticket, id_articulo, precio, cantidad, status, usuario, fecha) "
                              "VALUES (?, ?, ?, ?, ?, 'cajero', ?)"),
               {ticket, articulo, precio, cantidad, status, fecha});
}

// A ticket: its lines (a line of `status` 0 was taken off), its "ARTICULOS" charge (the live
// lines) and its payment ("EFECTIVO", or "TARJETA" with the 3 % surcharge rounded up), all at
// `fecha`.
struct L {
    L(qint64 a, const char* p, const char* c, int s = 1) : articulo(a), precio(p), cantidad(c), status(s) {}
    qint64 articulo;
    const char* precio;
    const char* cantidad;
    int status;
};
void Ticket(DbConnection& db, qint64 id, const QString& fecha, std::initializer_list<L> lineas,
            const char* pago = "EFECTIVO", bool cancelado = false)
{
    // The ticket belongs to shift 1 and 'cajero', with pagada 0 when cancelled and 1 otherwise.
    db.Execute(QStringLiteral("INSERT INTO ticket(id_ticket, fecha, id_turno, id_usuario, pagada) VALUES (?, ?, 1, "
                              "'cajero', ?)"),
               {id, fecha, cancelado ? 0 : 1});
    // The charge sums price × quantity of the live lines, each rounded to the nearest centavo: 3 ×
    // 0.333 = 0.999 becomes 100 centavos.
    Centavos cargo = 0;
    for (const L& l : lineas) {
        // A cancelled ticket writes every line with status 0, so neither its lines nor its charge
        // of 0 add anything anywhere.
        Linea(db, id, l.articulo, QString::fromLatin1(l.precio), QString::fromLatin1(l.cantidad), fecha,
              cancelado ? 0 : l.status);
        if (!cancelado && l.status == 1)
            cargo += Centavos(std::llround(QByteArray(l.precio).toDouble() * QByteArray(l.cantidad).toDouble() * 100));
    }
    // FormatoCentavos groups thousands, so the commas are removed before the text is stored:
    // 123450 becomes 1234.50.
    const QString c = FormatoCentavos(cargo).remove(u',');
    Detalle(db, id, fecha, QStringLiteral("ARTICULOS"), c, QStringLiteral("0"));
    // A cancelled ticket gets only its zero charge line and no payment.
    if (cancelado)
        return;
    if (QByteArray(pago) == "TARJETA") {
        // A 3 % surcharge rounded up to whole pesos and kept in centavos: for 4700, 4700 × 3 +
        // 9999 = 24099, which divided by 10000 gives 2, so 200 centavos and a card payment of
        // 49.00.
        const Centavos comision = (cargo * 3 + 9999) / 10000 * 100;
        Detalle(db, id, fecha, QStringLiteral("TARJETA"), QStringLiteral("0"),
                FormatoCentavos(cargo + comision).remove(u','));
    } else {
        // Any other payment name is written as given, with the charge as the amount paid.
        Detalle(db, id, fecha, QString::fromLatin1(pago), QStringLiteral("0"), c);
    }
}

// The small shop: sections 1 and 2; article 3 without a section and 4 of a deleted one; 22
// articles (10..31) sold in December whose order by amount is the reverse of their order by
// units; tickets at the edges of the day, on the same weekday of the five weeks before, one
// cancelled, one with a line taken off, one paid by card, an account of another name.
void Tienda(DbConnection& db)
{
    db.Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES (1, 'BEBIDAS'), "
               "(2, 'BOTANAS')");
    db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, existencia, almacengeneral, seccion, "
               "existenciaminima) VALUES "
               "(1, '7501', 'REFRESCO COLA 600 ML', 2, 30, 1, 10), " // low: 8 short, the warehouse has 30
               "(2, '7502', 'PAPAS SAL 45 G', 5, 3, 2, 12.5), "      // low: 7.5 short, 3 from the warehouse
               "(3, '7503', 'CHICLE MENTA', 0, 0, NULL, NULL), "     // no minimum: never listed
               "(4, '7504', 'VELADORA BLANCA', 6, 0, 99, 6), "       // at its minimum: not low
               "(5, '7505', 'AGUA 1 L', NULL, 2, 1, 1)");            // no stock written: 0 < 1
    // Articles 10 to 31 are in section 1 with 100 in stock and no minimum, so none of them is ever
    // low.
    for (int i = 10; i < 32; ++i)
        db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, existencia, seccion) VALUES "
                   "(?, CONCAT('80', ?), CONCAT('ARTICULO ', ?), 100, 1)",
                   {i, i, i});

    const QString d = kDia.toString(Qt::ISODate);
    // Ticket 1 makes 18.50 × 2 + 5 = 42.00 at the first second of the day; the card ticket makes
    // 17 + 30 = 47.00 at the last second.
    Ticket(db, 1, d + " 00:00:00", {{1, "18.50", "2"}, {3, "5", "1"}});
    Ticket(db, 2, d + " 23:59:59", {{2, "17", "1"}, {4, "30", "1"}}, "TARJETA");
    Ticket(db, 3, d + " 12:30:00", {{1, "18.50", "1"}, {2, "17", "3", 0}}); // a line taken off
    Ticket(db, 4, d + " 12:45:00", {{1, "18.50", "4"}}, "EFECTIVO", true);  // cancelled
    Ticket(db, 5, d + " 12:50:00", {{3, "3", "0.333"}});                    // cents that round
    // A VALE line with a charge and a payment of 7 is not an account the report sums.
    Detalle(db, 5, d + " 12:50:00", QStringLiteral("VALE"), QStringLiteral("7"), QStringLiteral("7"));
    // A lower-case articulos charge of 9 at 12:51; the direct statements compare the account in
    // binary, so it stays out of the noon figure.
    Detalle(db, 5, d + " 12:51:00", QStringLiteral("articulos"), QStringLiteral("9"), QStringLiteral("0"));
    // Just outside the day.
    Ticket(db, 6, kDia.addDays(-1).toString(Qt::ISODate) + " 23:59:59", {{1, "18.50", "1"}});
    Ticket(db, 7, kDia.addDays(1).toString(Qt::ISODate) + " 00:00:00", {{2, "17", "1"}});
    // The same weekday of the weeks before; the fifth is out of the average.
    qint64 id = 20;
    // Week s sells s colas at midnight (18.50 × s), one bag of crisps at noon paid by card in odd
    // weeks, and one candle at the last second.
    for (int semana = 1; semana <= 5; ++semana) {
        const QString s = kDia.addDays(-7 * semana).toString(Qt::ISODate);
        Ticket(db, id++, s + " 00:00:00", {{1, "18.50", QByteArray::number(semana).constData()}});
        Ticket(db, id++, s + " 12:10:00", {{2, "17", "1"}}, semana % 2 ? "TARJETA" : "EFECTIVO");
        Ticket(db, id++, s + " 23:59:59", {{4, "30", "1"}});
    }
    // December's best sellers: article 10 + k sells k + 1 units at (23 - k) * 10 pesos less a cent.
    for (int k = 0; k < 22; ++k) {
        // Price (23 − k) × 10 − 0.01, so article 10 costs 229.99 and article 31 costs 19.99.
        const QString precio = QString::number((23 - k) * 10 - 0.01, 'f', 2);
        // k % 9 spreads these tickets over 1 to 9 December, all at 09:00.
        const QString fecha = QDate(2026, 12, 1 + k % 9).toString(Qt::ISODate) + " 09:00:00";
        db.Execute(QStringLiteral("INSERT INTO ticket(id_ticket, fecha, id_turno, id_usuario, pagada) VALUES (?, "
                                  "?, 1, 'cajero', 1)"),
                   {100 + k, fecha});
        // Article 10 + k sells k + 1 units: article 10 sells 1 for 229.99, and article 31 sells 22
        // for 19.99 × 22 = 439.78.
        Linea(db, 100 + k, 10 + k, precio, QString::number(k + 1), fecha);
        // The charge text comes from a double product printed with two decimals.
        Detalle(db, 100 + k, fecha, QStringLiteral("ARTICULOS"),
                QString::number(QByteArray(precio.toLatin1()).toDouble() * (k + 1), 'f', 2), QStringLiteral("0"));
    }
}

// The income report's totals of the days from `desde` to `hasta`: charges, cash, card.
VentaDelDia TotalesDelReporte(DbConnection& db, const QDate& desde, const QDate& hasta)
{
    // Replays the income report's loop: a new row on every ticket change, ARTICULOS taken from the
    // charge column, EFECTIVO and TARJETA from the payment column, and other accounts skipped;
    // only the totals row is kept.
    BloqueIngresos b;
    DbResultSet rs = ReportesStore::TraeIngresos(db, desde, hasta);
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 t = rs.Fields("TICKET").ToInt64();
        if (b.EsNuevoTicket(t))
            b.EmpiezaTicket(t, rs.Fields("FECHA").ToDateTime(), QString(), std::nullopt);
        const CuentaIngreso c = CuentaDeTexto(rs.Fields("CUENTA").ToString());
        if (c == CuentaIngreso::Articulos)
            b.Suma(c, CentavosDeTexto(rs.Fields("CARGO").ToString()));
        else if (c != CuentaIngreso::Otra)
            b.Suma(c, CentavosDeTexto(rs.Fields("ABONO").ToString()));
    }
    const QVector<RenglonIngresos> r = b.Termina();
    // No lines at all means no totals row, so every sum is zero.
    if (r.isEmpty())
        return {};
    // In the order charges, cash, card; an account no ticket used counts as 0.
    return {r.last().articulos.value_or(0), r.last().efectivo.value_or(0), r.last().tarjeta.value_or(0)};
}

// Plain statements on the line's day, as a reader would write them.
std::map<int, Centavos> HorasDirecto(DbConnection& db, const QList<QDate>& dias)
{
    // The map holds charge sums by hour, added across all the given days; an hour with no charge
    // has no key, which the callers read as 0.
    std::map<int, Centavos> out;
    for (const QDate& d : dias) {
        // cast(... AS binary) makes the account comparison case-sensitive, so a lower-case
        // articulos is left out.
        DbResultSet rs = db.Execute(QStringLiteral("SELECT hour(fecha), sum(cargo) FROM ticket_detalle WHERE "
                                                   "date(fecha) = ? AND cast(cuenta AS binary) = 'ARTICULOS' "
                                                   "GROUP BY hour(fecha)"),
                                    {d});
        for (; !rs.Eof(); rs.MoveNext())
            out[int(rs.Fields(0).ToInt64())] += CentavosDeTexto(rs.Fields(1).ToString());
    }
    return out;
}

} // namespace

class TstTablero : public QObject {
    Q_OBJECT
private slots:
    void porHoraComoElSqlDirecto_data();
    void porHoraComoElSqlDirecto();
    void porDiaComoElSqlDirecto_data();
    void porDiaComoElSqlDirecto();
    void masVendidosYSeccionesComoElSqlDirecto_data();
    void masVendidosYSeccionesComoElSqlDirecto();
    void existenciaBajaYPedidoSugerido();
    void pedidoSugerido_data();
    void pedidoSugerido();

    void abrePorPestanaYDiceLoVacio();
    void imprimeGuardaPngYExportaElPedido();
    void pedidoSugeridoEnUnArchivoDeVerdad();
    void rechazaAQuienNoEsAdministrador();
    void elMenuAbreElTablero();
    void minimoEnLaFormaDelArticulo_data();
    void minimoEnLaFormaDelArticulo();
};

void TstTablero::porHoraComoElSqlDirecto_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::newRow("orillas del dia, linea quitada, ticket cancelado, tarjeta") << kDia;
    QTest::newRow("un dia de las semanas antes") << kDia.addDays(-7);
    // 3 June 2026 and its four previous weeks have no lines at all.
    QTest::newRow("dia vacio y sus semanas vacias") << QDate(2026, 6, 3);
    // The day after kDia holds only ticket 7's 17.00 at midnight.
    QTest::newRow("solo el dia despues") << kDia.addDays(1);
}

void TstTablero::porHoraComoElSqlDirecto()
{
    QFETCH(QDate, dia);
    TestDatabase t;
    Tienda(t.Db());
    const VentasPorHora v = TableroStore::TraeVentasPorHora(t.Db(), dia);

    const std::map<int, Centavos> delDia = HorasDirecto(t.Db(), {dia});
    // cuatroSemanas is compared with the charges summed over these four dates, so it holds a sum,
    // and Promedio divides it.
    const std::array<QDate, 4> semanas = MismoDiaSemanasAntes(dia);
    const std::map<int, Centavos> antes = HorasDirecto(t.Db(), QList<QDate>(semanas.begin(), semanas.end()));
    Centavos total = 0;
    for (int h = 0; h < 24; ++h) {
        // Both arrays have one slot per hour, 0 to 23; an hour missing from the direct map must be
        // 0.
        QCOMPARE(v.delDia[size_t(h)], delDia.count(h) ? delDia.at(h) : 0);
        QCOMPARE(v.cuatroSemanas[size_t(h)], antes.count(h) ? antes.at(h) : 0);
        total += v.delDia[size_t(h)];
    }
    // The day's bars add up to the income report's charges of that day.
    QCOMPARE(total, TotalesDelReporte(t.Db(), dia, dia).articulos);
    // HayVentas must be true exactly when the day or the four weeks had any charge.
    QCOMPARE(v.HayVentas(), !delDia.empty() || !antes.empty());
    if (dia == kDia) {
        // 00:00:00 and 23:59:59 are the day's; the line taken off and the cancelled ticket count
        // nothing; neither does an account of another name or case.
        QCOMPARE(v.delDia[0], Centavos(4200));
        // The card surcharge of 2.00 is in the payment line, not in the charge, so this hour shows
        // 47.00.
        QCOMPARE(v.delDia[23], Centavos(4700));
        // 18.50 from ticket 3 plus 1.00 rounded from ticket 5's 0.999; the 3 × 17 line taken off
        // and the cancelled ticket 4 add nothing.
        QCOMPARE(v.delDia[12], Centavos(1850 + 100));
        // Weeks 1 to 4 at midnight: 18.50 x (1 + 2 + 3 + 4), averaged.
        QCOMPARE(v.Promedio(0), Centavos(4625));
        // Each of weeks 1 to 4 has one 17.00 at noon, whatever the payment.
        QCOMPARE(v.Promedio(12), Centavos(1700));
    }
}

void TstTablero::porDiaComoElSqlDirecto_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::newRow("diciembre") << QDate(2026, 12, 31);
    QTest::newRow("noviembre") << QDate(2026, 11, 5);
    QTest::newRow("mes vacio") << QDate(2027, 2, 14);
}

void TstTablero::porDiaComoElSqlDirecto()
{
    QFETCH(QDate, mes);
    TestDatabase t;
    Tienda(t.Db());
    const VentasPorDia v = TableroStore::TraeVentasPorDia(t.Db(), mes);
    // Any date gives the first of its month and one entry per day: 31 for December, 30 for
    // November, 28 for February 2027.
    QCOMPARE(v.primero, QDate(mes.year(), mes.month(), 1));
    QCOMPARE(v.dias.size(), mes.daysInMonth());
    for (int d = 1; d <= mes.daysInMonth(); ++d) {
        const QDate dia(mes.year(), mes.month(), d);
        // Sums per account for that one day, 0 when there are none, compared entry by entry.
        DbResultSet rs =
            t.Db().Execute("SELECT coalesce(sum(CASE WHEN cast(cuenta AS binary) = 'ARTICULOS' THEN cargo END), 0), "
                           "coalesce(sum(CASE WHEN cast(cuenta AS binary) = 'EFECTIVO' THEN abono END), 0), "
                           "coalesce(sum(CASE WHEN cast(cuenta AS binary) = 'TARJETA' THEN abono END), 0) "
                           "FROM ticket_detalle WHERE date(fecha) = ?",
                           {dia});
        QCOMPARE(v.dias[d - 1].articulos, CentavosDeTexto(rs.Fields(0).ToString()));
        QCOMPARE(v.dias[d - 1].efectivo, CentavosDeTexto(rs.Fields(1).ToString()));
        QCOMPARE(v.dias[d - 1].tarjeta, CentavosDeTexto(rs.Fields(2).ToString()));
    }
    // The month's total is the income report's totals line of the month.
    const VentaDelDia reporte = TotalesDelReporte(t.Db(), v.primero, v.primero.addMonths(1).addDays(-1));
    QCOMPARE(v.Total().articulos, reporte.articulos);
    QCOMPARE(v.Total().efectivo, reporte.efectivo);
    QCOMPARE(v.Total().tarjeta, reporte.tarjeta);
    QCOMPARE(v.HayVentas(), reporte.articulos != 0 || reporte.efectivo != 0 || reporte.tarjeta != 0);
}

void TstTablero::masVendidosYSeccionesComoElSqlDirecto_data()
{
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QDate>("hasta");
    QTest::newRow("un dia") << kDia << kDia;
    QTest::newRow("diciembre") << QDate(2026, 12, 1) << QDate(2026, 12, 31);
    // The whole of 2026, which holds every sale line.
    QTest::newRow("todo") << QDate(2026, 1, 1) << QDate(2026, 12, 31);
    QTest::newRow("rango vacio") << QDate(2026, 6, 1) << QDate(2026, 6, 30);
}

void TstTablero::masVendidosYSeccionesComoElSqlDirecto()
{
    QFETCH(QDate, desde);
    QFETCH(QDate, hasta);
    TestDatabase t;
    Tienda(t.Db());

    struct Suma {
        qint64 id;
        Centavos importe;
        double unidades;
    };
    QVector<Suma> sumas;
    // Direct sums per article of the live lines in the range, read through CentavosDeTexto like
    // the store's amounts.
    DbResultSet rs = t.Db().Execute("SELECT id_articulo, sum(precio * cantidad), sum(cantidad) FROM venta "
                                    "WHERE date(fecha) BETWEEN ? AND ? AND status = 1 GROUP BY id_articulo",
                                    {desde, hasta});
    for (; !rs.Eof(); rs.MoveNext())
        sumas.append({rs.Fields(0).ToInt64(), CentavosDeTexto(rs.Fields(1).ToString()), rs.Fields(2).ToDouble()});
    // Sorts a copy from most to fewest units or amount, breaks ties by the lower id, and keeps the
    // first kMasVendidos ids.
    auto primeros = [&](bool porUnidades) {
        QVector<Suma> s = sumas;
        std::sort(s.begin(), s.end(), [&](const Suma& a, const Suma& b) {
            if (porUnidades ? a.unidades != b.unidades : a.importe != b.importe)
                return porUnidades ? a.unidades > b.unidades : a.importe > b.importe;
            return a.id < b.id;
        });
        QList<qint64> ids;
        for (int i = 0; i < s.size() && i < kMasVendidos; ++i)
            ids << s[i].id;
        return ids;
    };

    // The store returns one list; PorImporte and PorUnidades each give its first kMasVendidos in
    // their own order.
    const QVector<ArticuloVendido> v = TableroStore::TraeMasVendidos(t.Db(), desde, hasta);
    QList<qint64> porImporte, porUnidades;
    for (const ArticuloVendido& a : PorImporte(v))
        porImporte << a.id;
    for (const ArticuloVendido& a : PorUnidades(v))
        porUnidades << a.id;
    QCOMPARE(porImporte, primeros(false));
    QCOMPARE(porUnidades, primeros(true));
    // Every article the store returns must match the direct amount and units and carry a name.
    for (const ArticuloVendido& a : v) {
        auto it = std::find_if(sumas.begin(), sumas.end(), [&](const Suma& s) { return s.id == a.id; });
        QVERIFY(it != sumas.end());
        QCOMPARE(a.importe, it->importe);
        QCOMPARE(a.unidades, it->unidades);
        QVERIFY(!a.articulo.isEmpty());
    }
    // True for the December row and the whole-year row.
    if (desde.month() == 12 && hasta.day() == 31) {
        // Amount and units disagree at the cut: the 21st and 22nd by units are not first by amount.
        QVERIFY(porImporte != porUnidades);
        // Article 31 sells the most units, 22, yet its 439.78 is among the smallest December
        // amounts.
        QVERIFY(porUnidades.contains(31) && !porImporte.contains(31));
    }

    // By section: no section, and a section since deleted, are one "Sin sección".
    std::map<QString, Centavos> directo;
    // Article 3 has no section, and article 4's section 99 has no row, so both fall under the same
    // coalesced name.
    DbResultSet ss =
        t.Db().Execute("SELECT coalesce(s.seccionarticulos, 'Sin sección'), sum(v.precio * v.cantidad) FROM venta v "
                       "LEFT JOIN articulos a ON a.id_articulo = v.id_articulo LEFT JOIN seccionarticulos s ON "
                       "s.id_seccionarticulos = a.seccion WHERE date(v.fecha) BETWEEN ? AND ? AND v.status = 1 "
                       "GROUP BY coalesce(s.seccionarticulos, 'Sin sección')",
                       {desde, hasta});
    for (; !ss.Eof(); ss.MoveNext())
        directo[ss.Fields(0).ToString()] = CentavosDeTexto(ss.Fields(1).ToString());
    const QVector<VentaSeccion> secciones = TableroStore::TraeVentasPorSeccion(t.Db(), desde, hasta);
    std::map<QString, Centavos> leido;
    for (int i = 0; i < secciones.size(); ++i) {
        leido[secciones[i].nombre] = secciones[i].importe;
        // Sections come back from largest amount to smallest.
        if (i > 0)
            QVERIFY(secciones[i - 1].importe >= secciones[i].importe);
    }
    QCOMPARE(leido, directo);
    if (desde == kDia && hasta == kDia) {
        // 37 + 18.50 of drinks; the chewing gum without a section (5 + 0.999) and the candle of a
        // deleted section (30); the crisps (17) on the card ticket.
        QCOMPARE(leido[QStringLiteral("BEBIDAS")], Centavos(5550));
        // 5 + 0.999 + 30 = 35.999, which reads as 3600 centavos.
        QCOMPARE(leido[QStringLiteral("Sin sección")], Centavos(3600));
        // Ticket 3's three bags were taken off, so only ticket 2's 17.00 counts.
        QCOMPARE(leido[QStringLiteral("BOTANAS")], Centavos(1700));
    }
}

void TstTablero::existenciaBajaYPedidoSugerido()
{
    TestDatabase t;
    Tienda(t.Db());
    const QVector<ExistenciaBaja> bajas = TableroStore::TraeExistenciaBaja(t.Db());
    // Against the plain condition over every article.
    DbResultSet rs = t.Db().Execute("SELECT id_articulo FROM articulos WHERE existenciaminima IS NOT NULL AND "
                                    "ifnull(existencia, 0) < existenciaminima ORDER BY articulo");
    QList<qint64> directo, leido;
    for (; !rs.Eof(); rs.MoveNext())
        directo << rs.Fields(0).ToInt64();
    for (const ExistenciaBaja& e : bajas)
        leido << e.id;
    QCOMPARE(leido, directo);
    QCOMPARE(leido, (QList<qint64>{5, 2, 1})); // AGUA, PAPAS, REFRESCO; not the chewing gum nor the candle
    // bajas[1] is PAPAS: minimum 12.5, warehouse 3.
    QCOMPARE(bajas[1].minimo, 12.5);
    QCOMPARE(bajas[1].bodega, 3.0);
    // AGUA's null stock reads as 0.
    QCOMPARE(bajas[0].existencia, 0.0);
}

void TstTablero::pedidoSugerido_data()
{
    // The expected values follow shortfall = minimum − stock, transfer = the shortfall limited to
    // the warehouse and never below 0, and buy = the rest. For 5, 12.5 and 3: shortfall 7.5,
    // transfer 3, buy 4.5.
    QTest::addColumn<double>("existencia");
    QTest::addColumn<double>("minimo");
    QTest::addColumn<double>("bodega");
    QTest::addColumn<double>("traspasar");
    QTest::addColumn<double>("comprar");
    QTest::newRow("la bodega alcanza") << 2.0 << 10.0 << 30.0 << 8.0 << 0.0;
    QTest::newRow("la bodega no alcanza") << 5.0 << 12.5 << 3.0 << 3.0 << 4.5;
    QTest::newRow("bodega vacia") << 0.0 << 1.0 << 0.0 << 0.0 << 1.0;
    // A negative warehouse transfers nothing, so the whole shortfall of 3 is bought.
    QTest::newRow("bodega negativa") << 1.0 << 4.0 << -2.0 << 0.0 << 3.0;
    // Negative stock raises the shortfall: 1 − (−2) = 3, with 1 from the warehouse and 2 to buy.
    QTest::newRow("tienda negativa") << -2.0 << 1.0 << 1.0 << 1.0 << 2.0;
    // 10 − 3.3 must give exactly 6.7 to transfer and 0.0 to buy; no binary residue may survive
    // into either quantity.
    QTest::newRow("milesimas exactas") << 3.3 << 10.0 << 6.7 << 6.7 << 0.0;
}

void TstTablero::pedidoSugerido()
{
    QFETCH(double, existencia);
    QFETCH(double, minimo);
    QFETCH(double, bodega);
    QFETCH(double, traspasar);
    QFETCH(double, comprar);
    // Id 1, code "1" and name "A", then stock, minimum and warehouse.
    const PedidoSugerido p = SugierePedido({1, "1", "A", existencia, minimo, bodega});
    QCOMPARE(p.traspasar, traspasar);
    QCOMPARE(p.comprar, comprar);
}

void TstTablero::abrePorPestanaYDiceLoVacio()
{
    TestApp app;
    Tienda(app.Db());
    // Neither the default day nor its month has sales.
    app.clock.Set(QDateTime(QDate(2026, 6, 3), QTime(10, 0))); // a day, and a month, without sales
    app.LogInAs("gerente", "ADMI", 1);
    app.main->AbrirTablero(nullptr);
    auto* tablero = app.Find<frmTablero>();
    QVERIFY(tablero && tablero->Autorizado());
    // Empty data is shown inside the tab, not in a dialog.
    QVERIFY(app.dialogs.messages.isEmpty());
    // Only the tab in front was read.
    QVERIFY(tablero->Cargada(frmTablero::Hora));
    for (auto p : {frmTablero::Dia, frmTablero::Vendidos, frmTablero::Seccion, frmTablero::Existencia})
        QVERIFY(!tablero->Cargada(p));
    QVERIFY(tablero->MuestraVacio(frmTablero::Hora));
    QCOMPARE(tablero->TextoVacio(frmTablero::Hora), SinVentasDelDia(QDate(2026, 6, 3)));
    QVERIFY(tablero->TextoVacio(frmTablero::Hora).startsWith("No hubo ventas el "));

    auto* tabs = tablero->findChild<QTabWidget*>("tabTablero");
    // Bringing a tab to the front reads it.
    tabs->setCurrentIndex(frmTablero::Dia);
    QVERIFY(tablero->Cargada(frmTablero::Dia));
    QCOMPARE(tablero->TextoVacio(frmTablero::Dia), QStringLiteral("No hubo ventas en junio de 2026."));
    QVERIFY(!tablero->Cargada(frmTablero::Vendidos));

    // The day with sales: bars and the average line.
    tabs->setCurrentIndex(frmTablero::Hora);
    // The chosen day takes effect only when the show button is clicked.
    tablero->findChild<QDateEdit*>("dtDia")->setDate(kDia);
    tablero->findChild<QPushButton*>("cmdMostrarHora")->click();
    QVERIFY(!tablero->MuestraVacio(frmTablero::Hora));
    QChart* chart = tablero->Vista(frmTablero::Hora)->chart();
    // Bars for the day and a line for the average.
    QCOMPARE(chart->series().size(), 2);
    QVERIFY(chart->title().contains(Regional::FechaCorta(kDia)));

    // Another day moves the same chart's figures.
    tablero->findChild<QDateEdit*>("dtDia")->setDate(kDia.addDays(-7));
    tablero->findChild<QPushButton*>("cmdMostrarHora")->click();
    // The chart object is reused; only its figures and title change.
    QCOMPARE(tablero->Vista(frmTablero::Hora)->chart(), chart);
    QVERIFY(chart->title().contains(Regional::FechaCorta(kDia.addDays(-7))));
    QBarSet* barras = qobject_cast<QBarSeries*>(chart->series()[0])->barSets()[0];
    auto* linea = qobject_cast<QLineSeries*>(chart->series()[1]);
    for (int h = 0; h < 24; ++h) {
        // Bars and line are in pesos, that is, centavos / 100.
        QCOMPARE(barras->at(h), double(tablero->Horas().delDia[size_t(h)]) / 100.0);
        QCOMPARE(linea->at(h).y(), double(tablero->Horas().Promedio(h)) / 100.0);
    }
    // One week before, the midnight ticket sold 1 cola: 18.50.
    QCOMPARE(barras->at(0), 18.50);

    // A month of another length is drawn anew, with its own days.
    tablero->findChild<QDateEdit*>("dtMes")->setDate(QDate(2026, 11, 1));
    tablero->findChild<QPushButton*>("cmdMostrarDia")->click();
    // November draws 30 bars.
    QCOMPARE(
        qobject_cast<QStackedBarSeries*>(tablero->Vista(frmTablero::Dia)->chart()->series()[0])->barSets()[0]->count(),
        30);
    tablero->findChild<QDateEdit*>("dtMes")->setDate(kDia);
    tablero->findChild<QPushButton*>("cmdMostrarDia")->click();
    // The second bar set is compared with the day's card payments: on 10 December, ticket 2's
    // 49.00.
    QCOMPARE(qobject_cast<QStackedBarSeries*>(tablero->Vista(frmTablero::Dia)->chart()->series()[0])
                 ->barSets()[1]
                 ->at(kDia.day() - 1),
             double(tablero->Dias().dias[kDia.day() - 1].tarjeta) / 100.0);
    QVERIFY(tablero->Vista(frmTablero::Dia)->chart()->title().contains("diciembre de 2026"));
    // The title carries the month's charges after "$ ".
    QVERIFY(tablero->Vista(frmTablero::Dia)
                ->chart()
                ->title()
                .contains("$ " + FormatoCentavos(tablero->Dias().Total().articulos)));

    // A range in the wrong order is refused and changes nothing.
    tabs->setCurrentIndex(frmTablero::Vendidos);
    QVERIFY(tablero->Cargada(frmTablero::Vendidos));
    // The tab opens on a range from the first of the clock's month to the clock's day, here 1 to 3
    // June.
    QCOMPARE(tablero->TextoVacio(frmTablero::Vendidos), SinVentasDelRango(QDate(2026, 6, 1), QDate(2026, 6, 3)));
    QVERIFY(tablero->TextoVacio(frmTablero::Vendidos).startsWith("No hubo ventas del "));
    tablero->findChild<QDateEdit*>("dtDesdeVendidos")->setDate(QDate(2026, 12, 31));
    tablero->findChild<QDateEdit*>("dtHastaVendidos")->setDate(QDate(2026, 12, 1));
    tablero->findChild<QPushButton*>("cmdMostrarVendidos")->click();
    // One message appears, and the tab keeps saying it is empty.
    QCOMPARE(app.dialogs.messages.size(), 1);
    QVERIFY(app.dialogs.LastText().startsWith("La fecha inicial"));
    QVERIFY(tablero->MuestraVacio(frmTablero::Vendidos));
    tablero->findChild<QDateEdit*>("dtDesdeVendidos")->setDate(QDate(2026, 12, 1));
    tablero->findChild<QDateEdit*>("dtHastaVendidos")->setDate(QDate(2026, 12, 31));
    tablero->findChild<QPushButton*>("cmdMostrarVendidos")->click();
    QVERIFY(!tablero->MuestraVacio(frmTablero::Vendidos));
    QVERIFY(tablero->Vista(frmTablero::Vendidos)->chart()->title().startsWith("Más vendidos por importe"));
    // Changing the order renames the chart at once, without clicking show.
    tablero->findChild<QComboBox*>("cboOrden")->setCurrentIndex(1);
    QVERIFY(tablero->Vista(frmTablero::Vendidos)->chart()->title().startsWith("Más vendidos por unidades"));

    tabs->setCurrentIndex(frmTablero::Existencia);
    // Three low articles: AGUA, PAPAS and REFRESCO.
    QCOMPARE(tablero->lsGridExistencia()->RowCount(), 3);
    QCOMPARE(tablero->lsGridExistencia()->Text(1, 1), QStringLiteral("PAPAS SAL 45 G"));
    // Row 1 is PAPAS: column 5 transfers 3 and column 6 buys 4.5, as in the pedidoSugerido rows.
    QCOMPARE(tablero->lsGridExistencia()->Text(1, 5), QStringLiteral("3"));
    QCOMPARE(tablero->lsGridExistencia()->Text(1, 6), QStringLiteral("4.5"));
    // With every minimum cleared, nothing is low after the refresh, and the order button is
    // disabled.
    app.Db().Execute("UPDATE articulos SET existenciaminima = NULL");
    tablero->findChild<QPushButton*>("cmdActualizaExistencia")->click();
    QCOMPARE(tablero->TextoVacio(frmTablero::Existencia), SinExistenciaBaja());
    QVERIFY(!tablero->findChild<QPushButton*>("cmdPedidoSugerido")->isEnabled());
}

void TstTablero::imprimeGuardaPngYExportaElPedido()
{
    TestApp app;
    Tienda(app.Db());
    QTemporaryDir carpeta;
    // Files go to a temporary folder that is removed when the test ends.
    app.g.Config.ExportDir = carpeta.path();
    app.g.BusinessName = "Zupaco";
    app.g.BranchName = "Centro";
    // 20:00 on kDia, so the hour tab opens on a day with sales and file names carry 2026-12-10
    // 200000.
    app.clock.Set(QDateTime(kDia, QTime(20, 0)));
    app.LogInAs("gerente", "ADMI", 1);
    app.main->AbrirTablero(nullptr);
    auto* tablero = app.Find<frmTablero>();
    QVERIFY(!tablero->MuestraVacio(frmTablero::Hora));

    // The chart as a picture on the ticket printer, under its heading.
    tablero->findChild<QPushButton*>("cmdImprimir")->click();
    QCOMPARE(app.printer.documents.size(), size_t(1));
    const RecordingPrintSurface& doc = *app.printer.documents[0];
    QVERIFY(doc.Ended());
    const QStringList lineas = doc.Lines();
    // Business name, branch name, then the heading.
    QCOMPARE(lineas.mid(0, 3), (QStringList{"Zupaco", "Centro", "TABLERO"}));
    QVERIFY(lineas[3].startsWith("Ventas por hora del " + Regional::FechaCorta(kDia)));
    const auto dibujo = std::find_if(doc.Ops().begin(), doc.Ops().end(), [](const RecordingPrintSurface::Op& op) {
        return op.kind == RecordingPrintSurface::Op::Picture;
    });
    QVERIFY(dibujo != doc.Ops().end());
    // The picture spans the page's full width and has a positive height.
    QCOMPARE(dibujo->rect.width(), doc.ScaleWidth());
    QVERIFY(dibujo->rect.height() > 0);

    // The same chart as a PNG, a new file each time.
    const QString png = tablero->GuardaPng();
    QVERIFY(png.startsWith(carpeta.path() + "/Tablero Ventas por hora 2026-12-10 200000"));
    const QImage imagen(png);
    QVERIFY(!imagen.isNull());
    QCOMPARE(imagen.size(), tablero->Vista(frmTablero::Hora)->grab().size());
    // The same clock second still yields a different file name.
    const QString otro = tablero->GuardaPng();
    QVERIFY(!otro.isEmpty() && otro != png);

    // A printer that fails says so in Spanish.
    app.printer.failToStart = true;
    // Imprimir returns false and shows why.
    QVERIFY(!tablero->Imprimir());
    QVERIFY(app.dialogs.LastText().startsWith("No se pudo imprimir el tablero."));
    app.printer.failToStart = false;

    // The low-stock list on paper as lines, and the suggested order as a sheet.
    auto* tabs = tablero->findChild<QTabWidget*>("tabTablero");
    tabs->setCurrentIndex(frmTablero::Existencia);
    QVERIFY(tablero->Imprimir());
    const QStringList lista = app.printer.documents.back()->Lines();
    QVERIFY(lista.contains("PAPAS SAL 45 G"));
    // PAPAS's stock 5, minimum 12.5, warehouse 3, transfer 3 and buy 4.5, in fixed-width columns.
    QVERIFY(lista.contains("      5   12.5      3        3    4.5"));
    tablero->findChild<QPushButton*>("cmdPedidoSugerido")->click();
    QCOMPARE(app.spreadsheet.sheets.size(), 1);
    const Spreadsheet& hoja = app.spreadsheet.Last();
    QCOMPARE(hoja.titles[1], QStringLiteral("PEDIDO SUGERIDO DE Zupaco - Centro"));
    QCOMPARE(hoja.headers.size(), 7);
    QCOMPARE(hoja.rows.size(), size_t(3));
    // Row 2 is REFRESCO: 8 short, all 8 from its warehouse of 30, nothing to buy.
    QCOMPARE(hoja.rows[2][1].text, QStringLiteral("REFRESCO COLA 600 ML"));
    QCOMPARE(hoja.rows[2][5].number, 8.0);
    QCOMPARE(hoja.rows[2][6].number, 0.0);
    QCOMPARE(app.dialogs.LastText(), QStringLiteral(" Pedido sugerido exportado a Excel OK "));
}

// Through the real writer, opened as a spreadsheet: the quantities are numbers a manager can sum.
void TstTablero::pedidoSugeridoEnUnArchivoDeVerdad()
{
    TestApp app;
    Tienda(app.Db());
    QTemporaryDir dir;
    // The real exporter writes into a temporary folder and opens the file through the recording
    // launcher.
    XlsxSpreadsheetExporter exporter(dir.path(), app.clock, app.launcher);
    app.g.spreadsheet = &exporter;
    app.g.BusinessName = "Zupaco";
    app.g.BranchName = "Centro";
    app.LogInAs("gerente", "ADMI", 1);
    app.main->AbrirTablero(nullptr);
    auto* tablero = app.Find<frmTablero>();
    tablero->findChild<QTabWidget*>("tabTablero")->setCurrentIndex(frmTablero::Existencia);
    tablero->findChild<QPushButton*>("cmdPedidoSugerido")->click();
    QCOMPARE(app.dialogs.Texts(), QStringList{" Pedido sugerido exportado a Excel OK "});
    // One launch, whose first argument is the written file.
    QCOMPARE(app.launcher.calls.size(), 1);
    const QString path = app.launcher.calls[0].arguments.value(0);
    // This test leaves the clock as TestApp starts it, and the stamp in the name expects that
    // moment.
    QVERIFY(path.endsWith("Pedido sugerido 2026-12-13 100000.xlsx"));
    const QJsonObject libro = ReadXlsxBack(path);
    QCOMPARE(libro["sheets"].toArray().at(0).toString(), QStringLiteral("Hoja1"));
    // Row 2 holds the title, row 5 the headers and row 7 the second article, PAPAS.
    QCOMPARE(XlsxCell(libro, 2, 1)["v"].toString(), QStringLiteral("PEDIDO SUGERIDO DE Zupaco - Centro"));
    QCOMPARE(XlsxCell(libro, 5, 6)["v"].toString(), QStringLiteral("TRASPASAR DE BODEGA"));
    QVERIFY(XlsxCell(libro, 5, 6)["b"].toBool());
    // PAPAS: 7.5 short, 3 from the warehouse, 4.5 to buy.
    QCOMPARE(XlsxCell(libro, 7, 2)["v"].toString(), QStringLiteral("PAPAS SAL 45 G"));
    QCOMPARE(XlsxCell(libro, 7, 6)["v"].toDouble(), 3.0);
    QCOMPARE(XlsxCell(libro, 7, 7)["v"].toDouble(), 4.5);
    // The quantity is stored as a number cell, not as text.
    QCOMPARE(XlsxCell(libro, 7, 7)["t"].toString(), QStringLiteral("number"));
}

void TstTablero::rechazaAQuienNoEsAdministrador()
{
    TestApp app;
    app.LogInAs("cajero", "CAJA", 1);
    app.main->AbrirTablero(nullptr);
    QVERIFY(!app.Find<frmTablero>());
    QCOMPARE(app.dialogs.Texts(), QStringList{"No tiene acceso. "});
    QCOMPARE(app.dialogs.messages[0].icon, MsgIcon::Exclamation);
    // Nothing was read: no statement ran for a cashier (a board built by hand refuses alike).
    auto* hecho = new frmTablero(app.g);
    hecho->ShowForm();
    QVERIFY(!hecho->Autorizado());
    QVERIFY(!hecho->Cargada(frmTablero::Hora));
}

void TstTablero::elMenuAbreElTablero()
{
    TestApp app;
    app.LogInAs("gerente", "ADMI", 1);
    QVERIFY(app.main->AbrirGerencia());
    frmGerencia* menu = app.Find<frmGerencia>();
    auto* boton = menu->findChild<QPushButton*>("cmdTablero");
    QVERIFY(boton && boton->isVisible());
    QCOMPARE(boton->text(), QStringLiteral("Tablero"));
    // Under the shop's name, between the two columns of the eleven buttons.
    const int izquierda = menu->findChild<QPushButton*>("Command12")->geometry().right();
    const int derecha = menu->findChild<QPushButton*>("Command5")->x();
    QVERIFY(boton->x() > izquierda && boton->geometry().right() < derecha);
    QTest::mouseClick(boton, Qt::LeftButton);
    auto* tablero = app.Find<frmTablero>();
    QVERIFY(tablero && tablero->isVisible());
    // The menu stays usable while the board is open.
    QVERIFY(menu->isEnabled());
    // Again: the open board comes forward, no second one.
    app.main->AbrirTablero(nullptr);
    QCOMPARE(app.Find<frmTablero>(), tablero);
    int tableros = 0;
    // Counts the visible sub-windows that hold a board.
    for (QMdiSubWindow* s : app.main->Area()->subWindowList())
        tableros += qobject_cast<frmTablero*>(s->widget()) && s->isVisible();
    QCOMPARE(tableros, 1);
}

void TstTablero::minimoEnLaFormaDelArticulo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("guardado"); // "" for NULL, "x" when refused
    // Minimums are saved with three decimals and an empty box saves NULL; letters, a negative
    // value or a fourth decimal are refused.
    QTest::newRow("entero") << "10"
                            << "10.000";
    // Surrounding spaces are ignored.
    QTest::newRow("con decimales") << " 2.5 "
                                   << "2.500";
    QTest::newRow("cero") << "0"
                          << "0.000";
    QTest::newRow("vacio") << ""
                           << "";
    QTest::newRow("letras") << "diez"
                            << "x";
    QTest::newRow("negativo") << "-1"
                              << "x";
    QTest::newRow("cuatro decimales") << "1.2345"
                                      << "x";
}

void TstTablero::minimoEnLaFormaDelArticulo()
{
    QFETCH(QString, texto);
    QFETCH(QString, guardado);
    TestApp app;
    Tienda(app.Db());
    app.LogInAs("gerente", "ADMI", 1);
    // Edits article 2, PAPAS, whose minimum is 12.5.
    auto* forma = new frmArticulo(app.g, frmArticulo::Modo::Modifica, 2);
    forma->ShowForm();
    auto* caja = forma->findChild<QLineEdit*>("txtExistenciaMinima");
    QVERIFY(caja);
    // The stored minimum is shown with three decimals.
    QCOMPARE(caja->text(), QStringLiteral("12.500"));
    caja->setText(texto);
    const bool ok = forma->Guarda();
    const QString ahora = app.database.Scalar("SELECT existenciaminima FROM articulos WHERE id_articulo = 2");
    if (guardado == "x") {
        QVERIFY(!ok);
        QVERIFY(app.dialogs.LastText().startsWith("La existencia mínima debe ser un número"));
        // A refused value leaves the stored minimum as it was.
        QCOMPARE(ahora, QStringLiteral("12.500"));
    } else {
        QVERIFY(ok);
        QCOMPARE(ahora, guardado);
        // A new article keeps its minimum too.
        auto* alta = new frmArticulo(app.g, frmArticulo::Modo::Alta);
        alta->ShowForm();
        // Code 9999 is not used by Tienda, so the lookup below finds only the new article.
        alta->findChild<QLineEdit*>("txtCodigo")->setText("9999");
        alta->findChild<QLineEdit*>("txtArticulo")->setText("NUEVO");
        alta->findChild<QLineEdit*>("txtExistenciaMinima")->setText(texto);
        QVERIFY(alta->Guarda());
        QCOMPARE(app.database.Scalar("SELECT existenciaminima FROM articulos WHERE codigo = '9999'"), guardado);
    }
}

// Widgets and charts need an application object, which QTEST_MAIN creates.
QTEST_MAIN(TstTablero)
#include "tst_tablero.moc"
