/*
 * Checks that ReportesStore::TraeIngresos returns exactly the ticket_detalle lines that a plain
 * query picks by comparing date(fecha) with the two days, in the same order. It also checks that
 * each line carries its ticket's user and shift, or nulls when the ticket has no row. Lines sit at
 * the first and last second of each day, so a range boundary off by a second changes the counts.
 * Every test builds its own TestDatabase.
 */
#include "admin/ReportesStore.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

// One account line: its ticket, when, which account, charge and payment.
void Linea(DbConnection& db, qint64 ticket, const QString& fecha, const QString& cuenta, double cargo, double abono)
{
    // The account name fills concepto too.
    db.Execute(QStringLiteral("INSERT INTO ticket_detalle(id_ticket, fecha, cuenta, concepto, cargo, abono) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {ticket, fecha, cuenta, cuenta, cargo, abono});
}

// Lines at the edges of every day from 27 November to 5 December: a ticket per day with its
// charge at 00:00:00, a payment at 00:00:01 and another at 23:59:59, and one ticket whose lines
// run over three days.
void LineasEnLasOrillas(DbConnection& db)
{
    // Tickets 100 to 108, one for each of the nine days, three lines each: 27 lines.
    qint64 ticket = 100;
    for (QDate d(2026, 11, 27); d <= QDate(2026, 12, 5); d = d.addDays(1), ++ticket) {
        const QString dia = d.toString(Qt::ISODate);
        Linea(db, ticket, dia + " 00:00:00", "ARTICULOS", ticket, 0);
        Linea(db, ticket, dia + " 00:00:01", "EFECTIVO", 0, 1);
        Linea(db, ticket, dia + " 23:59:59", "TARJETA", 0, ticket - 1);
    }
    // Ticket 50's three lines fall on 30 November, 1 December and 2 December, one on each.
    Linea(db, 50, "2026-11-30 23:59:59", "ARTICULOS", 10, 0);
    Linea(db, 50, "2026-12-01 00:00:00", "EFECTIVO", 0, 4);
    Linea(db, 50, "2026-12-02 12:00:00", "TARJETA", 0, 6);
}

// Each row becomes one pipe-joined string, so comparing the lists checks values and order
// together.
QStringList Renglones(DbResultSet rs)
{
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << QStringList{rs.Fields("FECHA").ToString(), rs.Fields("TICKET").ToString(),
                           rs.Fields("CUENTA").ToString(), rs.Fields("CARGO").ToString(), rs.Fields("ABONO").ToString()}
                   .join('|');
    return out;
}

} // namespace

class TstReportesStore : public QObject {
    Q_OBJECT
private slots:
    void rangoAcordeConLaCondicionPorDia_data();
    void rangoAcordeConLaCondicionPorDia();
    void usuarioYTurnoDelTicket();
};

void TstReportesStore::rangoAcordeConLaCondicionPorDia_data()
{
    QTest::addColumn<QDate>("primero");
    QTest::addColumn<QDate>("ultimo");
    QTest::addColumn<int>("lineas");
    // 1 December: ticket 104's three lines plus ticket 50's line of that day make 4; the range
    // below has 4 days × 3 + ticket 50's 3 = 15.
    QTest::newRow("un dia") << QDate(2026, 12, 1) << QDate(2026, 12, 1) << 4;
    QTest::newRow("un rango") << QDate(2026, 11, 29) << QDate(2026, 12, 2) << 15;
    // With the first day after the last, the between part matches nothing and only the two end
    // days count: 3 lines on 3 December plus 3 on 29 November make 6. The next two rows add ticket
    // 50's lines on their end days, 3 + 3 + 2 = 8.
    QTest::newRow("primero despues del ultimo") << QDate(2026, 12, 3) << QDate(2026, 11, 29) << 6;
    QTest::newRow("dias contiguos al reves") << QDate(2026, 12, 2) << QDate(2026, 12, 1) << 8;
    QTest::newRow("fin de mes al reves") << QDate(2026, 12, 1) << QDate(2026, 11, 30) << 8;
    // Nine days of 3 lines plus ticket 50's 3 make 30.
    QTest::newRow("todo") << QDate(2026, 11, 27) << QDate(2026, 12, 5) << 30;
    QTest::newRow("sin lineas") << QDate(2027, 1, 1) << QDate(2027, 1, 31) << 0;
}

// The range on fecha returns exactly the rows of the condition on date(fecha), in the same order.
void TstReportesStore::rangoAcordeConLaCondicionPorDia()
{
    QFETCH(QDate, primero);
    QFETCH(QDate, ultimo);
    QFETCH(int, lineas);
    TestDatabase t;
    LineasEnLasOrillas(t.Db());

    const QString d1 = primero.toString(Qt::ISODate);
    const QString d2 = ultimo.toString(Qt::ISODate);
    // Strictly between the two days, or equal to either, ordered by ticket and then time.
    const QStringList porDia = Renglones(t.Db().Execute(
        QStringLiteral(
            "select ticket_detalle.fecha as FECHA, ticket_detalle.id_ticket as TICKET, ticket_detalle.cuenta "
            "as CUENTA, ticket_detalle.cargo as CARGO, ticket_detalle.abono as ABONO from ticket_detalle "
            "where ((? < date(ticket_detalle.fecha) and ? > date(ticket_detalle.fecha)) or (? = "
            "date(ticket_detalle.fecha)) or (? = date(ticket_detalle.fecha))) order by TICKET, FECHA ASC;"),
        {d1, d2, d1, d2}));
    const QStringList porRango = Renglones(ReportesStore::TraeIngresos(t.Db(), primero, ultimo));
    QCOMPARE(porRango, porDia);
    QCOMPARE(porRango.size(), lineas);
}

void TstReportesStore::usuarioYTurnoDelTicket()
{
    TestDatabase t;
    DbConnection& db = t.Db();
    // Tickets 1 and 3 have ticket rows; ticket 2's line has none.
    db.Execute("INSERT INTO ticket(id_ticket, fecha, id_turno, id_usuario, pagada) VALUES (1, '2026-12-01', 7, "
               "'ana', 1), (3, '2026-12-01', 8, 'luis', 1)");
    Linea(db, 1, "2026-12-01 10:00:00", "ARTICULOS", 5, 0);
    Linea(db, 2, "2026-12-01 10:05:00", "ARTICULOS", 6, 0); // no row in ticket
    Linea(db, 3, "2026-12-01 10:10:00", "ARTICULOS", 7, 0);
    DbResultSet rs = ReportesStore::TraeIngresos(db, QDate(2026, 12, 1), QDate(2026, 12, 1));
    // Ticket 2's line is still returned, in ticket order between the other two.
    QCOMPARE(rs.RecordCount(), 3);
    const QVector<QPair<QVariant, QVariant>> esperado{{"ana", 7}, {QVariant(), QVariant()}, {"luis", 8}};
    for (const auto& e : esperado) {
        QCOMPARE(rs.Fields("USUARIO").IsNull(), e.first.isNull());
        QCOMPARE(rs.Fields("TURNO").IsNull(), e.second.isNull());
        // Values are compared only where one is expected; for ticket 2 only the two nulls are
        // checked.
        if (!e.first.isNull()) {
            QCOMPARE(rs.Fields("USUARIO").ToString(), e.first.toString());
            QCOMPARE(rs.Fields("TURNO").ToInt64(), e.second.toLongLong());
        }
        rs.MoveNext();
    }
}

QTEST_APPLESS_MAIN(TstReportesStore)
#include "tst_reportesstore.moc"
