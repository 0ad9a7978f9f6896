// The sale's statements against a real database: numbering, look-ups, saving and payments.
#include "data/TurnosStore.h"
#include "db/DbError.h"
#include "sales/VentasStore.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace VentasStore;

// Each slot builds its own TestDatabase, so no test sees rows that another one stored. Each _data
// slot feeds the slot of the same name, one run per row.
class TestVentasStore : public QObject {
    Q_OBJECT
private slots:
    void numbering();
    void codeLookupUsesBandColumn_data();
    void codeLookupUsesBandColumn();
    void codeMatchesExactly_data();
    void codeMatchesExactly();
    void searchListsTwentyInNameOrder();
    void searchAgreesWithTheSingleStatement_data();
    void searchAgreesWithTheSingleStatement();
    void sections();
    void saveStoresRowsInOrder();
    void saveTakesTheDatabaseNumberAcrossAGap();
    void stockOfTwoLinesOfOneArticleAddsUp();
    void secondSaveStoresNothingTwice();
    void failureInTheMiddleStoresNothing();
    void payments();
    void shiftClosedMeanwhile();
    void lostAnswerIsStoredOnce();
    void tillIdsMakeALostAnswerCertain();
    void voidingGivesTheStockBack();
    void unpaidTicketAndLastPaid();
    void unpaidTicketOfTheShiftClosedLastComesBack();
};

// Article 10 has a different price in each price column, for the band checks. Article 11 has a
// NULL stock and article 12 a stock of 0. Article 2147483000 has a large id, a NULL morning price
// and no section. Section 1 has blanks around its name, for the trim check.
static void Articles(DbConnection& db)
{
    db.Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES (1, ' MEDICINA1 '), "
               "(2, 'TELCEL'), (3, 'BOTANAS')");
    db.Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
               "preciovespertino, precionocturno, existencia, seccion) VALUES "
               "(10, '7501', 'AGUA 1L', 12.50, 11, 13, 14, 10, 3), "
               "(11, '7502', 'ASPIRINA', 30, 30, 30, 30, NULL, 1), "
               "(12, '7503', 'RECARGA TELCEL 50', 50, 50, 50, 50, 0, 2), "
               "(2147483000, '7504', 'SIN SECCION', 5, NULL, 5, 5, 4, NULL)");
    // The shift the tickets are stored in.
    db.Execute("INSERT INTO turnos(id_turno, abierto, fechainicio) VALUES (7, 1, '2026-12-13 07:00:00')");
}

// The number follows the highest stored id: none stored gives 1, and after id 41 it gives 42.
void TestVentasStore::numbering()
{
    TestDatabase t;
    // The empty table is covered by the inline note; the 1 here is the first number handed out.
    QCOMPARE(CreaTicket(t.Db()), 1); // empty table
    t.Db().Execute("INSERT INTO ticket(id_ticket, id_turno) VALUES (41, 1)");
    QCOMPARE(CreaTicket(t.Db()), 42);
}

// Band 1 to 4 selects preciopublico, preciomatutino, preciovespertino and precionocturno. For
// article 7501 these hold 12.5, 11, 13 and 14.
void TestVentasStore::codeLookupUsesBandColumn_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("price");
    QTest::newRow("public") << 1 << 12.5;
    QTest::newRow("morning") << 2 << 11.0;
    QTest::newRow("afternoon") << 3 << 13.0;
    QTest::newRow("night") << 4 << 14.0;
}

void TestVentasStore::codeLookupUsesBandColumn()
{
    QFETCH(int, band);
    TestDatabase t;
    Articles(t.Db());
    // The band picks which price column comes back under the name Precio.
    DbResultSet rs = ChecaCodigoArticulo(t.Db(), band, "7501");
    QCOMPARE(rs.RecordCount(), 1);
    QTEST(rs.Fields("Precio").ToDouble(), "price");
    QCOMPARE(rs.Fields("articulo").ToString(), QString("AGUA 1L"));
    // An unknown code gives an empty result, not an exception.
    QCOMPARE(ChecaCodigoArticulo(t.Db(), band, "9999").RecordCount(), 0);
    // Ids past 32767 and past 2^31 of an unsigned reading come back whole.
    QCOMPARE(ChecaCodigoArticulo(t.Db(), band, "7504").Fields("id_articulo").ToInt64(), Q_INT64_C(2147483000));
}

// The typed text is trimmed of blanks and then compared as a whole code. % and _ count as plain
// characters. An empty "found" means no row may come back.
void TestVentasStore::codeMatchesExactly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found"); // "" = no article
    QTest::newRow("exact") << "750105530007"
                           << "COCA COLA 600";
    QTest::newRow("a prefix of a longer code") << "7501055300"
                                               << "PREFIJO";
    QTest::newRow("blanks around") << " 7501055300075 \t"
                                   << "COCA COLA 355";
    QTest::newRow("percent alone") << "%"
                                   << "";
    QTest::newRow("percent after a prefix") << "7501055300%"
                                            << "";
    QTest::newRow("underscore for a digit") << "750105530007_"
                                            << "";
    // Blanks trimmed to nothing must not find the article stored with an empty code.
    QTest::newRow("only blanks") << "   "
                                 << "";
}

// Codes chosen so every pattern above would find an article if it were read as a pattern.
void TestVentasStore::codeMatchesExactly()
{
    QFETCH(QString, typed);
    QFETCH(QString, found);
    TestDatabase t;
    // The three codes nest, each a prefix of the next, so a prefix or wildcard reading of the
    // typed text would return a row.
    t.Db().Execute("INSERT INTO articulos(codigo, articulo, preciopublico) VALUES "
                   "('7501055300', 'PREFIJO', 1), ('750105530007', 'COCA COLA 600', 18), "
                   "('7501055300075', 'COCA COLA 355', 15), ('', 'ACEITE SIN CODIGO', 40)");
    // Band 1, the public price, for every row.
    DbResultSet rs = ChecaCodigoArticulo(t.Db(), 1, typed);
    // Exactly one row when an article is expected, none otherwise.
    QCOMPARE(rs.RecordCount(), found.isEmpty() ? 0 : 1);
    if (!found.isEmpty())
        QCOMPARE(rs.Fields("articulo").ToString(), found);
}

// The articles are inserted from 25 down to 1 and zero-padded to two digits. The order of the
// result therefore comes from the names, not from the order the rows were inserted.
void TestVentasStore::searchListsTwentyInNameOrder()
{
    TestDatabase t;
    for (int i = 25; i >= 1; --i)
        t.Db().Execute("INSERT INTO articulos(codigo, articulo, preciopublico) VALUES (?, ?, 1)",
                       {QString::number(i), QString("PAPAS %1").arg(i, 2, 10, QChar('0'))});
    t.Db().Execute("INSERT INTO articulos(codigo, articulo, preciopublico) VALUES ('x', 'CHOCOLATE', 2)");
    // The blanks around "PAS" are trimmed, and the text is matched anywhere in the name. All 25
    // PAPAS rows match, and the result is cut at 20: PAPAS 01 through PAPAS 20.
    const QVector<ArticuloEncontrado> rows = Busquita(t.Db(), 1, "  PAS ");
    QCOMPARE(rows.size(), 20);
    QCOMPARE(rows.first().articulo, QString("PAPAS 01"));
    // The price comes back as text with two decimals: 1 becomes "1.00".
    QCOMPARE(rows.first().precio, QString("1.00"));
    QCOMPARE(rows.last().articulo, QString("PAPAS 20"));
    // Empty text matches all 26 names and is still cut at 20.
    QCOMPARE(Busquita(t.Db(), 1, "").size(), 20);
    // "COLA" is found inside CHOCOLATE.
    QCOMPARE(Busquita(t.Db(), 1, "COLA").size(), 1); // anywhere in the name
    QCOMPARE(Busquita(t.Db(), 1, "zzz").size(), 0);
}

void TestVentasStore::searchAgreesWithTheSingleStatement_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ties at the twentieth row") << "PAPAS";
    QTest::newRow("empty") << "";
    // The names are stored with ü. Whether "pinguino" matches them is left to the column's
    // collation; only the agreement of the two searches is required.
    QTest::newRow("accents either way") << "pinguino";
    QTest::newRow("wildcard percent") << "A%S";
    QTest::newRow("wildcard underscore") << "P_PAS";
    QTest::newRow("apostrophe") << "D'OR";
    QTest::newRow("no match") << "ZZZ";
    QTest::newRow("middle of the name") << "OLA";
}

// The sale's search (the shared name search) returns exactly the rows of the plain statement, in the
// same order, with the price of each band.
void TestVentasStore::searchAgreesWithTheSingleStatement()
{
    QFETCH(QString, text);
    TestDatabase t;
    // Thirty rows share the name PAPAS. Order by name then id_articulo decides which 20 come back,
    // so both searches must break the tie the same way. Stock is i % 7 and section is i % 3.
    for (int i = 0; i < 30; ++i) // thirty articles of one name: ties across the LIMIT
        t.Db().Execute("INSERT INTO articulos(codigo, articulo, preciopublico, preciomatutino, preciovespertino, "
                       "precionocturno, existencia, seccion) VALUES (?, 'PAPAS', ?, ?, ?, ?, ?, ?)",
                       {QString::number(i), i, i + 1, i + 2, i + 3, i % 7, i % 3});
    // Names holding %, _, an apostrophe, accents and lower case. Only the public and afternoon
    // prices are set; the other two price columns take the table's default.
    for (const char* name : {"PINGÜINOS", "Pingüino chico", "PAPAS%SAL", "AS_OS", "COCA COLA", "D'ORO", "papas"})
        t.Db().Execute("INSERT INTO articulos(codigo, articulo, preciopublico, preciovespertino) VALUES ('c', ?, 9, 8)",
                       {QString::fromUtf8(name)});
    // Indexed by band - 1, in the same order as ChecaCodigoArticulo's bands.
    const char* columns[] = {"preciopublico", "preciomatutino", "preciovespertino", "precionocturno"};
    for (int band = 1; band <= 4; ++band) {
        // Only the call under test gets the blanks around the text, so it must trim them to match
        // the reference statement, which uses the text as given.
        const QVector<ArticuloEncontrado> fast = Busquita(t.Db(), band, "  " + text + " ");
        // The reference puts the text between % signs in a LIKE, so % and _ inside the text act as
        // wildcards there, and the search under test must return those same rows.
        DbResultSet plain = t.Db().Execute(
            QStringLiteral("SELECT articulo, %1 as Precio, id_articulo, existencia, codigo, seccion from articulos  "
                           "where articulo like ? order by articulo, id_articulo LIMIT 20")
                .arg(QLatin1String(columns[band - 1])),
            {"%" + text + "%"});
        // Same number of rows, including zero for "ZZZ".
        QCOMPARE(fast.size(), plain.RecordCount());
        for (const ArticuloEncontrado& a : fast) {
            // The six fields in the order of the reference SELECT's columns, compared as strings.
            const QStringList found{a.articulo,   a.precio, QString::number(a.idArticulo),
                                    a.existencia, a.codigo, a.seccion};
            QStringList listed;
            for (int c = 0; c < plain.FieldCount(); ++c)
                listed.append(plain.Fields(c).ToString());
            QCOMPARE(found, listed);
            // The reference result advances one row for each row of the search under test, so
            // order is checked as well as content.
            plain.MoveNext();
        }
    }
}

// SeccionDelArticulo trims the section name and gives nullopt for an article with no section.
// ChecaLaSeccion takes the section id as text and gives nullopt for empty text and for an unknown
// id.
void TestVentasStore::sections()
{
    TestDatabase t;
    Articles(t.Db());
    QCOMPARE(SeccionDelArticulo(t.Db(), 11), std::optional<QString>("MEDICINA1")); // trimmed
    QCOMPARE(SeccionDelArticulo(t.Db(), Q_INT64_C(2147483000)), std::nullopt);
    QCOMPARE(ChecaLaSeccion(t.Db(), "2"), std::optional<QString>("TELCEL"));
    QCOMPARE(ChecaLaSeccion(t.Db(), ""), std::nullopt);
    QCOMPARE(ChecaLaSeccion(t.Db(), "99"), std::nullopt);
}

// Fills what every test ticket shares: the date, shift 7 and the user. Each line is {idVenta,
// article, price, quantity}, where an idVenta of 0 marks a line not stored yet.
static TicketAGuardar Ticket(QVector<LineaVenta> lines, double total)
{
    TicketAGuardar t;
    t.fechaAfecta = QDate(2026, 12, 13);
    t.idTurno = 7;
    t.usuario = "cajero";
    t.total = total;
    t.lineas = std::move(lines);
    return t;
}

void TestVentasStore::saveStoresRowsInOrder()
{
    TestDatabase t;
    Articles(t.Db());
    // Total 12.5 + 2 × 30 + 50 = 122.5.
    TicketGuardado s = GuardaTicket(t.Db(), Ticket({{0, 10, 12.5, 1}, {0, 11, 30, 2}, {0, 12, 50, 1}}, 122.5));
    QCOMPARE(t.Count("ticket"), 1);
    // The head keeps the date, shift and user, with pagada at 0 until a payment is registered.
    QCOMPARE(t.Scalar("SELECT CONCAT(fechaAfecta, '|', id_turno, '|', id_usuario, '|', pagada) FROM ticket"),
             QString("2026-12-13|7|cajero|0"));
    // One charge row, ARTICULOS, carrying the whole total and the new head's id.
    QCOMPARE(t.Scalar("SELECT CONCAT(cuenta, '|', concepto, '|', cargo, '|', id_ticket) FROM ticket_detalle"),
             QString("ARTICULOS|ARTICULOS|122.50|%1").arg(s.idTicket));
    // One sale id per line, returned in line order.
    QCOMPARE(s.idsVenta.size(), 3);
    QCOMPARE(
        t.Scalar(
            "SELECT GROUP_CONCAT(CONCAT(id_articulo, 'x', CAST(cantidad AS DOUBLE), '@', precio) ORDER BY id_venta) "
            "FROM venta WHERE id_ticket = ? AND status = 1 AND usuario = 'cajero'",
            {s.idTicket}),
        QString("10x1@12.50,11x2@30.00,12x1@50.00"));
    // The returned ids are exactly the stored rows, in the same order.
    QCOMPARE(t.Scalar("SELECT GROUP_CONCAT(id_venta ORDER BY id_venta) FROM venta"),
             QString("%1,%2,%3").arg(s.idsVenta[0]).arg(s.idsVenta[1]).arg(s.idsVenta[2]));
    // Stock from the database's own value; a missing stock counts as 0.
    QCOMPARE(t.Scalar("SELECT GROUP_CONCAT(CAST(existencia AS DOUBLE) ORDER BY id_articulo) FROM articulos WHERE "
                      "id_articulo < 13"),
             QString("9,-2,-1"));
}

// CreaTicket's number is only an offer; the save uses the id its own insert gets.
void TestVentasStore::saveTakesTheDatabaseNumberAcrossAGap()
{
    TestDatabase t;
    Articles(t.Db());
    t.Db().Execute("INSERT INTO ticket(id_ticket, id_turno) VALUES (41, 1)");
    QCOMPARE(CreaTicket(t.Db()), 42);
    // Moves the next auto-increment value past 42, so the two numbers differ.
    t.Db().Execute("ALTER TABLE ticket AUTO_INCREMENT = 100"); // another till, or a cluster's step
    TicketGuardado s = GuardaTicket(t.Db(), Ticket({{0, 10, 12.5, 1}}, 12.5));
    // The head, its charge and its line all go under 100.
    QCOMPARE(s.idTicket, 100);
    QCOMPARE(t.Count("venta", "id_ticket = 100"), 1);
    QCOMPARE(t.Count("ticket_detalle", "id_ticket = 100"), 1);
    // Nothing is stored under the offered 42.
    QCOMPARE(t.Count("venta", "id_ticket = 42") + t.Count("ticket_detalle", "id_ticket = 42"), 0);
}

void TestVentasStore::stockOfTwoLinesOfOneArticleAddsUp()
{
    TestDatabase t;
    Articles(t.Db());
    // Two lines of article 10 in one ticket, 3 and 2, then a second ticket of 1: 10 - 5 - 1 = 4.
    GuardaTicket(t.Db(), Ticket({{0, 10, 12.5, 3}, {0, 10, 12.5, 2}}, 62.5));
    // A second till sold one meanwhile: relative updates keep it.
    GuardaTicket(t.Db(), Ticket({{0, 10, 12.5, 1}}, 12.5));
    QCOMPARE(t.Scalar("SELECT CAST(existencia AS DOUBLE) FROM articulos WHERE id_articulo = 10"), QString("4"));
}

void TestVentasStore::secondSaveStoresNothingTwice()
{
    TestDatabase t;
    Articles(t.Db());
    TicketGuardado first = GuardaTicket(t.Db(), Ticket({{0, 10, 12.5, 1}, {0, 11, 30, 1}, {0, 12, 50, 1}}, 92.5));

    // Saved again unchanged: nothing new.
    TicketAGuardar same = Ticket({}, 92.5);
    // Same head id, and each line carries the sale id it was stored with: an unchanged second
    // save.
    same.idTicket = first.idTicket;
    for (int i = 0; i < 3; ++i)
        same.lineas.append({first.idsVenta[i], QVector<qint64>{10, 11, 12}[i], QVector<double>{12.5, 30, 50}[i], 1});
    GuardaTicket(t.Db(), same);
    QCOMPARE(t.Count("ticket"), 1);
    QCOMPARE(t.Count("ticket_detalle"), 1);
    QCOMPARE(t.Count("venta"), 3);
    // Article 10 stays at 9, so the stock is not taken a second time.
    QCOMPARE(t.Scalar("SELECT CAST(existencia AS DOUBLE) FROM articulos WHERE id_articulo = 10"), QString("9"));

    // Then: the aspirin line removed, the water's quantity set to 3, a new line of water added.
    TicketAGuardar changed = Ticket(
        {{first.idsVenta[0], 10, 12.5, 3}, {first.idsVenta[2], 12, 50, 1}, {0, 10, 12.5, 1}}, 12.5 * 3 + 50 + 12.5);
    changed.idTicket = first.idTicket;
    // The first stored line's quantity goes from 1 to 3, the aspirin line is left out, the top-up
    // line is kept, and one line with id 0 is new.
    TicketGuardado second = GuardaTicket(t.Db(), changed);
    QCOMPARE(second.idTicket, first.idTicket);
    QCOMPARE(second.idsVenta[0], first.idsVenta[0]);
    // The new line gets a fresh sale id, higher than the ones stored before.
    QVERIFY(second.idsVenta[2] > first.idsVenta[2]);
    QCOMPARE(t.Count("ticket"), 1);
    QCOMPARE(t.Count("ticket_detalle"), 1);
    // The charge is recomputed: 37.5 + 50 + 12.5 = 100.00.
    QCOMPARE(t.Scalar("SELECT cargo FROM ticket_detalle"), QString("100.00"));
    // Only the three current lines keep status 1; the dropped aspirin line does not.
    QCOMPARE(
        t.Scalar("SELECT GROUP_CONCAT(CONCAT(id_articulo, 'x', CAST(cantidad AS DOUBLE)) ORDER BY id_venta) FROM venta "
                 "WHERE status = 1"),
        QString("10x3,12x1,10x1"));
    QCOMPARE(t.Scalar("SELECT GROUP_CONCAT(CAST(existencia AS DOUBLE) ORDER BY id_articulo) FROM articulos WHERE "
                      "id_articulo < 13"),
             QString("6,0,-1")); // 10 - 3 - 1; the aspirin's unit came back; one top-up sold
    // The charge equals the sum of price × quantity over the lines still at status 1.
    QCOMPARE(
        t.Scalar("SELECT CAST(SUM(precio * cantidad) AS DECIMAL(14,2)) FROM venta WHERE id_ticket = ? AND status = 1",
                 {first.idTicket}),
        t.Scalar("SELECT cargo FROM ticket_detalle"));
}

void TestVentasStore::failureInTheMiddleStoresNothing()
{
    TestDatabase t;
    Articles(t.Db());
    // The third line's insert fails after the head, the charge and two lines went in.
    t.Db().Execute("CREATE TRIGGER venta_falla BEFORE INSERT ON venta FOR EACH ROW BEGIN IF NEW.cantidad = 13 THEN "
                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF; END");
    // The trigger refuses the third line (quantity 13), and GuardaTicket lets the DbError out
    // after undoing everything it had stored.
    QVERIFY_THROWS_EXCEPTION(DbError,
                             GuardaTicket(t.Db(), Ticket({{0, 10, 12.5, 1}, {0, 11, 30, 2}, {0, 12, 50, 13}}, 722.5)));
    QCOMPARE(t.Count("ticket"), 0);
    QCOMPARE(t.Count("ticket_detalle"), 0);
    QCOMPARE(t.Count("venta"), 0);
    // Article 10's stock is back at 10, so the first line's deduction was undone too.
    QCOMPARE(t.Scalar("SELECT CAST(existencia AS DOUBLE) FROM articulos WHERE id_articulo = 10"), QString("10"));
    // The connection is usable and not left inside a transaction.
    QCOMPARE(t.Db().TransactionDepth(), 0);
    // The same connection stores a ticket afterwards.
    GuardaTicket(t.Db(), Ticket({{0, 10, 12.5, 1}}, 12.5));
    QCOMPARE(t.Count("ticket"), 1);
}

void TestVentasStore::payments()
{
    TestDatabase t;
    Articles(t.Db());
    TicketGuardado a = GuardaTicket(t.Db(), Ticket({{0, 10, 250.5, 1}}, 250.5));
    // The payment names the ticket and shift 7 and leaves the time empty.
    RegistraPagoEfectivo(t.Db(), {a.idTicket, 7, {}}, 250.5);
    TicketGuardado b = GuardaTicket(t.Db(), Ticket({{0, 11, 100, 1}}, 100));
    // Card payment with the commission text "3.00" and an amount of 103, that is 100 plus 3. The
    // commission goes into the concept text.
    RegistraPagoTarjeta(t.Db(), {b.idTicket, 7, {}}, "3.00", 103);
    QCOMPARE(t.Scalar("SELECT CONCAT(cuenta, '|', concepto, '|', abono) FROM ticket_detalle WHERE id_ticket = ? AND "
                      "abono > 0",
                      {a.idTicket}),
             QString("EFECTIVO|PAGO EN EFECTIVO|250.50"));
    QCOMPARE(t.Scalar("SELECT CONCAT(cuenta, '|', concepto, '|', abono) FROM ticket_detalle WHERE id_ticket = ? AND "
                      "abono > 0",
                      {b.idTicket}),
             QString("TARJETA|PAGO CON TARJETA COMISION DE: 3.00|103.00"));
    // Both heads are marked paid.
    QCOMPARE(t.Count("ticket", "pagada = 1"), 2);
    // Only the payment row comes back, not the charge, and its first column is fecha.
    DbResultSet rs = PonePagosEnGrid(t.Db(), b.idTicket);
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.FieldName(0), QString("fecha"));
    QCOMPARE(rs.Fields("abono").ToDouble(), 103.0);
}

// NULL stock is shown as 0, and only the ids below 13 are listed, which leaves out the article
// with the large id.
static QString Stock(TestDatabase& t)
{
    return t.Scalar("SELECT GROUP_CONCAT(CAST(COALESCE(existencia, 0) AS DOUBLE) ORDER BY id_articulo) FROM articulos "
                    "WHERE id_articulo < 13");
}

// Another till closed the shift: the ticket, a later ticket and a payment go to the open shift,
// never to the closed one.
void TestVentasStore::shiftClosedMeanwhile()
{
    TestDatabase t;
    Articles(t.Db());
    DbConnection otraCaja;
    // A second connection to the same database, acting as another till.
    TestServer::Open(otraCaja, t.Name());
    const QDateTime cierre(QDate(2026, 12, 13), QTime(15, 0));
    // Shift 7 is closed from the other connection, under another user.
    TurnosStore::CerrarTurno(otraCaja, cierre, "beto", 7);

    TicketAGuardar a = Ticket({{0, 10, 12.5, 1}}, 12.5);
    // The save's clock is one minute after the close, and the shift it opens starts at that time,
    // 15:01:00.
    a.ahora = cierre.addSecs(60);
    const TicketGuardado sa = GuardaTicket(t.Db(), a);
    // cambio: the ticket did not stay in shift 7. nuevo: this save opened the shift.
    QVERIFY(sa.turno.cambio && sa.turno.nuevo);
    QCOMPARE(t.Scalar("SELECT CONCAT(id_turno, '|', abierto, '|', fechainicio) FROM turnos WHERE id_turno <> 7"),
             QString("%1|1|2026-12-13 15:01:00").arg(sa.turno.idTurno));
    // A till that has not heard yet joins that shift; nothing is stored in the closed one.
    const TicketGuardado sb = GuardaTicket(t.Db(), Ticket({{0, 11, 30, 1}}, 30));
    // The second save joins the shift the first one opened instead of opening another.
    QVERIFY(sb.turno.cambio && !sb.turno.nuevo);
    QCOMPARE(sb.turno.idTurno, sa.turno.idTurno);
    QCOMPARE(t.Count("ticket", "id_turno = 7"), 0);
    // Exactly one open shift remains.
    QCOMPARE(t.Count("turnos", "abierto = 1"), 1);

    // Paid after that shift was closed too: the ticket moves to the shift open now with its payment.
    TurnosStore::CerrarTurno(otraCaja, cierre.addSecs(120), "beto", sa.turno.idTurno);
    // The payment is made in the shift the till believes is open, three minutes after the close,
    // but that shift was closed too. It is not treated as already stored, and it opens a further
    // shift.
    const PagoRegistrado p = RegistraPagoEfectivo(t.Db(), {sa.idTicket, sa.turno.idTurno, cierre.addSecs(180)}, 12.5);
    QVERIFY(!p.yaEstaba && p.turno.cambio && p.turno.nuevo);
    // The ticket's shift moves to the shift the payment went to, and the ticket is marked paid.
    QCOMPARE(t.Scalar("SELECT CONCAT(id_turno, '|', pagada) FROM ticket WHERE id_ticket = ?", {sa.idTicket}),
             QString("%1|1").arg(p.turno.idTurno));
    // One cash row, not one per shift.
    QCOMPARE(t.Count("ticket_detalle", QString("id_ticket = %1 AND cuenta = 'EFECTIVO'").arg(sa.idTicket)), 1);
}

// The connection cut right after the COMMIT went out: the save and the payment run again as they
// were and find what the first run stored.
void TestVentasStore::lostAnswerIsStoredOnce()
{
    TestDatabase t;
    Articles(t.Db());
    // The relay sits between this connection and the server, so the test can cut the link at a
    // chosen statement.
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection caja;
    caja.Open(QString("127.0.0.1:%1").arg(relay.Port()), TestServer::User(), TestServer::Password(), t.Name());

    TicketAGuardar ticket = Ticket({{0, 10, 12.5, 2}, {0, 11, 30, 1}}, 55);
    qint64 insertado = 0;
    // The COMMIT reaches the server, but its answer never comes back.
    relay.CutAfter("COMMIT");
    try {
        // insertado is filled with the inserted head id even though the call throws.
        GuardaTicket(caja, ticket, &insertado);
        QFAIL("the cut went unnoticed");
    } catch (const DbError& e) {
        // OutcomeUnknown reports that the commit may or may not have happened.
        QVERIFY2(e.OutcomeUnknown(), qPrintable(e.Detail()));
    }
    QVERIFY(insertado > 0);
    // The second run is given the unconfirmed id, finds the rows stored under it and returns them
    // instead of storing anew.
    ticket.idSinConfirmar = insertado;
    const TicketGuardado saved = GuardaTicket(caja, ticket, &insertado);
    QCOMPARE(saved.idTicket, ticket.idSinConfirmar);
    QCOMPARE(t.Count("ticket"), 1);
    QCOMPARE(t.Count("ticket_detalle"), 1);
    QCOMPARE(t.Scalar("SELECT GROUP_CONCAT(id_venta ORDER BY id_venta) FROM venta"),
             QString("%1,%2").arg(saved.idsVenta[0]).arg(saved.idsVenta[1]));
    // The stock is taken once: 10 - 2 = 8, 0 - 1 = -1, and article 12 stays at 0.
    QCOMPARE(Stock(t), QString("8,-1,0"));

    // Shift 7 and no time.
    const PagoARegistrar pago{saved.idTicket, 7, {}};
    relay.CutAfter("COMMIT");
    // The cut payment throws; the rerun reports yaEstaba and adds no second cash row.
    QVERIFY_THROWS_EXCEPTION(DbError, RegistraPagoEfectivo(caja, pago, 55));
    QVERIFY(RegistraPagoEfectivo(caja, pago, 55).yaEstaba);
    QCOMPARE(t.Count("ticket_detalle", "cuenta = 'EFECTIVO'"), 1);

    // A head that was not stored after all (rolled back): the next save stores the ticket anew.
    TicketAGuardar otro = Ticket({{0, 10, 12.5, 1}}, 12.5);
    // An id 50 past the stored one, which was never stored.
    otro.idSinConfirmar = saved.idTicket + 50;
    // The save does not take the given id; it stores the ticket under a new one.
    QVERIFY(GuardaTicket(caja, otro).idTicket != otro.idSinConfirmar);
    QCOMPARE(t.Count("ticket"), 2);
}

// The ids made on the till alone (no head number kept from the lost run): the ticket, its lines and
// its payment are found by them and stored once; a line added after the lost save is stored too.
void TestVentasStore::tillIdsMakeALostAnswerCertain()
{
    TestDatabase t;
    Articles(t.Db());
    TcpRelay relay(TestServer::Host(), TestServer::Port());
    DbConnection caja;
    caja.Open(QString("127.0.0.1:%1").arg(relay.Port()), TestServer::User(), TestServer::Password(), t.Name());

    TicketAGuardar ticket = Ticket({{0, 10, 12.5, 2}, {0, 11, 30, 1}}, 55);
    // NuevoUuid gives the head and each line an id made on the till, without asking the server.
    ticket.uuid = NuevoUuid();
    for (LineaVenta& l : ticket.lineas)
        l.uuid = NuevoUuid();
    relay.CutAfter("COMMIT");
    // No insertado pointer is passed this time, so the head can be found again only by its uuid.
    QVERIFY_THROWS_EXCEPTION(DbError, GuardaTicket(caja, ticket));
    const qint64 stored = TicketPorUuid(caja, ticket.uuid);
    QVERIFY(stored > 0);

    // A line added after the lost save, with its own uuid; the total becomes 25 + 30 + 50 = 105.
    ticket.lineas.append(LineaVenta(0, 12, 50, 1));
    ticket.lineas.last().uuid = NuevoUuid();
    ticket.total = 105;
    // The head and the two earlier lines are found by their uuids and not stored again; only the
    // new line is added.
    const TicketGuardado saved = GuardaTicket(caja, ticket);
    QCOMPARE(saved.idTicket, stored);
    QCOMPARE(t.Count("ticket"), 1);
    QCOMPARE(t.Count("ticket_detalle"), 1);
    QCOMPARE(t.Count("venta"), 3);
    QCOMPARE(t.Scalar("SELECT CAST(cargo AS DOUBLE) FROM ticket_detalle"), QString("105"));
    // 10 - 2 = 8, 0 - 1 = -1, 0 - 1 = -1.
    QCOMPARE(Stock(t), QString("8,-1,-1"));

    // The payment: a second row with the same id is refused by the server itself.
    const PagoARegistrar pago{saved.idTicket, 7, {}};
    // The payment's own uuid, reused on the rerun.
    const QString uuid = NuevoUuid();
    relay.CutAfter("COMMIT");
    QVERIFY_THROWS_EXCEPTION(DbError, RegistraPagoTarjeta(caja, pago, "4.00", 109, uuid));
    QVERIFY(RegistraPagoTarjeta(caja, pago, "4.00", 109, uuid).yaEstaba);
    QCOMPARE(t.Count("ticket_detalle", "cuenta = 'TARJETA'"), 1);
    // The refusal holds even for a different ticket and account.
    QVERIFY_THROWS_EXCEPTION(
        DbError, t.Db().Execute("INSERT INTO ticket_detalle(id_ticket, cuenta, uuid) VALUES (1, 'X', ?)", {uuid}));
}

void TestVentasStore::voidingGivesTheStockBack()
{
    TestDatabase t;
    Articles(t.Db());
    // Stock after the sale: 10 - 3 = 7, 0 - 2 = -2.
    const TicketGuardado s = GuardaTicket(t.Db(), Ticket({{0, 10, 12.5, 3}, {0, 11, 30, 2}}, 97.5));
    QCOMPARE(Stock(t), QString("7,-2,0"));
    // Voiding sets the lines to status 0, gives back their quantities and sets the charge to 0.00.
    QCOMPARE(AnulaTicket(t.Db(), s.idTicket), Anulacion::Anulado);
    QCOMPARE(t.Count("venta", "status = 1"), 0);
    QCOMPARE(t.Count("venta", "status = 0"), 2);
    QCOMPARE(Stock(t), QString("10,0,0"));
    QCOMPARE(t.Scalar("SELECT GROUP_CONCAT(CONCAT(cuenta, ':', cargo)) FROM ticket_detalle"),
             QString("ARTICULOS:0.00"));
    // Run again (its answer lost), nothing comes back twice.
    QCOMPARE(AnulaTicket(t.Db(), s.idTicket), Anulacion::Anulado);
    QCOMPARE(Stock(t), QString("10,0,0"));

    // A paid ticket is not voided.
    const TicketGuardado pagado = GuardaTicket(t.Db(), Ticket({{0, 10, 12.5, 1}}, 12.5));
    RegistraPagoEfectivo(t.Db(), {pagado.idTicket, 7, {}}, 12.5);
    // A paid ticket is answered with YaPagado, and its line and stock are left as they were: 10 -
    // 1 = 9.
    QCOMPARE(AnulaTicket(t.Db(), pagado.idTicket), Anulacion::YaPagado);
    QCOMPARE(t.Count("venta", QString("id_ticket = %1 AND status = 1").arg(pagado.idTicket)), 1);
    QCOMPARE(Stock(t), QString("9,0,0"));
}

void TestVentasStore::unpaidTicketAndLastPaid()
{
    TestDatabase t;
    Articles(t.Db());
    // No tickets at all gives nullopt.
    QCOMPARE(UltimoTicketPagado(t.Db(), "cajero"), std::nullopt);
    // Not this user's, voided, and in another shift: none of them comes back.
    TicketAGuardar ajeno = Ticket({{0, 10, 12.5, 1}}, 12.5);
    ajeno.usuario = "ana";
    GuardaTicket(t.Db(), ajeno);
    // A ticket stored and then voided at once.
    AnulaTicket(t.Db(), GuardaTicket(t.Db(), Ticket({{0, 10, 12.5, 1}}, 12.5)).idTicket);
    // An open shift 6 with a ticket of this cashier.
    t.Db().Execute("INSERT INTO turnos(id_turno, abierto) VALUES (6, 1)");
    TicketAGuardar otroTurno = Ticket({{0, 10, 12.5, 1}}, 12.5);
    otroTurno.idTurno = 6;
    GuardaTicket(t.Db(), otroTurno);
    // 0 means no unpaid ticket qualifies: neither another user's ticket, a voided one, nor one in
    // another shift.
    QCOMPARE(TicketSinCobrar(t.Db(), 7, "cajero"), 0);

    // 2 × 30 + 12.5 = 72.5, then a later unpaid ticket of 50.
    const TicketGuardado a = GuardaTicket(t.Db(), Ticket({{0, 11, 30, 2}, {0, 10, 12.5, 1}}, 72.5));
    GuardaTicket(t.Db(), Ticket({{0, 12, 50, 1}}, 50));
    QCOMPARE(TicketSinCobrar(t.Db(), 7, "cajero"), a.idTicket); // the oldest first
    // The lines come back in saved order with their sale ids, article names, quantities and
    // prices.
    const QVector<LineaGuardadaTicket> lineas = LineasDelTicket(t.Db(), a.idTicket);
    QCOMPARE(lineas.size(), 2);
    QCOMPARE(lineas[0].linea.idVenta, a.idsVenta[0]);
    QCOMPARE(lineas[0].linea.articulo, QString("ASPIRINA"));
    QCOMPARE(lineas[0].linea.cantidad, 2.0);
    QCOMPARE(lineas[1].linea.precio, 12.5);
    QCOMPARE(lineas[1].existencia, 7.0); // 10, less the three tickets still standing

    // Paid by card: 72.5 plus 3 commission = 75.5.
    RegistraPagoTarjeta(t.Db(), {a.idTicket, 7, {}}, "3.00", 75.5);
    // Once paid, that ticket no longer comes back as unpaid.
    QVERIFY(TicketSinCobrar(t.Db(), 7, "cajero") != a.idTicket);
    // The last paid ticket of this user, with its lines, its charge, the payment's account and
    // amount, and the user.
    const std::optional<TicketPagado> ultimo = UltimoTicketPagado(t.Db(), "cajero");
    QVERIFY(ultimo);
    QCOMPARE(ultimo->idTicket, a.idTicket);
    QCOMPARE(ultimo->lineas.size(), 2);
    QCOMPARE(ultimo->cargo, 72.5);
    QCOMPARE(ultimo->cuenta, QString("TARJETA"));
    QCOMPARE(ultimo->abono, 75.5);
    QCOMPARE(ultimo->usuario, QString("cajero"));
}

// The till died between "Pagar" and the payment and another till closed the shift: the ticket
// comes back to its cashier in the next shift, and its payment takes it there.
void TestVentasStore::unpaidTicketOfTheShiftClosedLastComesBack()
{
    TestDatabase t;
    Articles(t.Db());
    // Left unpaid in a shift closed before, by the program that came before: it stays buried.
    t.Db().Execute("INSERT INTO turnos(id_turno, abierto, fechainicio, fechacierre) VALUES "
                   "(5, 0, '2026-12-12 07:00:00', '2026-12-12 22:00:00')");
    const TicketGuardado viejo = GuardaTicket(t.Db(), Ticket({{0, 11, 30, 1}}, 30));
    // This ticket is moved into shift 5, which closed earlier.
    t.Db().Execute("UPDATE ticket SET id_turno = 5 WHERE id_ticket = ?", {viejo.idTicket});
    // The ticket left in shift 7: two waters, 25.
    const TicketGuardado dejado = GuardaTicket(t.Db(), Ticket({{0, 10, 12.5, 2}}, 25));

    // Shift 7 is closed and shift 8 opened, so 7 becomes the shift closed last.
    TurnosStore::CerrarTurno(t.Db(), QDateTime(QDate(2026, 12, 13), QTime(22, 0)), "gerente", 7);
    t.Db().Execute("INSERT INTO turnos(id_turno, abierto, fechainicio) VALUES (8, 1, '2026-12-14 07:00:00')");
    // From shift 8 the cashier gets back the ticket of shift 7; the one in shift 5 is not
    // returned.
    QCOMPARE(TicketSinCobrar(t.Db(), 8, "cajero"), dejado.idTicket);
    // Another user gets nothing, because the ticket belongs to its own cashier.
    QCOMPARE(TicketSinCobrar(t.Db(), 8, "ana"), 0);

    // Paid in shift 8, which moves the ticket into that shift.
    RegistraPagoEfectivo(t.Db(), {dejado.idTicket, 8, QDateTime(QDate(2026, 12, 14), QTime(8, 0))}, 25);
    QCOMPARE(t.Scalar("SELECT CONCAT(id_turno, '|', pagada) FROM ticket WHERE id_ticket = ?", {dejado.idTicket}),
             QString("8|1"));
    // Nothing unpaid is left for the cashier.
    QCOMPARE(TicketSinCobrar(t.Db(), 8, "cajero"), 0);
    QCOMPARE(Stock(t), QString("8,-1,0")); // each taken once
}

// Runs under QCoreApplication, because these tests open no windows.
QTEST_GUILESS_MAIN(TestVentasStore)
#include "tst_ventasstore.moc"
