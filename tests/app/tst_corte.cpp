/*
 * Checks that ArmaListaTurno turns a shift's ticket movements into the printed list's rows and its
 * running figures. listaTurno_data builds one row per case, pairing the movements with the exact
 * rows and numbers expected, and listaTurno fetches them, builds the list and compares each value.
 * The cases show the rules: each ticket gives one row, with its last payment's amount and account
 * or, lacking a payment, its ARTICULOS charge. A shift without movements gives no rows at all, not
 * even the summary.
 */
#include "app/corte.h"

#include <QTest>

// QTest::addColumn and QFETCH need these vector types registered as metatypes.
Q_DECLARE_METATYPE(QVector<MovimientoTurno>)
Q_DECLARE_METATYPE(QVector<QStringList>)

class TstCorte : public QObject {
    Q_OBJECT
private slots:
    void listaTurno_data();
    void listaTurno();
};

namespace {
// Two ticket times on one day, so that rows of different tickets can be told apart in the expected
// output.
const QString F1 = QStringLiteral("13/12/2026 09:15:00");
const QString F2 = QStringLiteral("13/12/2026 09:40:00");
const QString kRaya = QStringLiteral("----------");

// Shortens a movement literal; the arguments keep the field order of MovimientoTurno's aggregate
// initialisation.
MovimientoTurno M(const QString& fecha, double ticket, const QString& cuenta, const QString& concepto, double cargo,
                  double abono)
{
    return MovimientoTurno{fecha, ticket, cuenta, concepto, cargo, abono};
}

// The five summary rows under the tickets: rule, cash total with its payment count, card total
// with its count, rule, and the grand total, whose count is the sum of the other two.
QVector<QStringList> Resumen(const QString& efe, int nEfe, const QString& tar, int nTar, const QString& tot)
{
    return {{"", "", kRaya, ""},
            {"", "EFE$", efe, QString::number(nEfe)},
            {"", "TAR$", tar, QString::number(nTar)},
            {"", "", kRaya, ""},
            {"", "TOT$", tot, QString::number(nEfe + nTar)}};
}
} // namespace

// Each case lists movements, the expected rows, the first and last ticket numbers, and the cash
// and card totals.
void TstCorte::listaTurno_data()
{
    QTest::addColumn<QVector<MovimientoTurno>>("movimientos");
    QTest::addColumn<QVector<QStringList>>("renglones");
    QTest::addColumn<double>("primero");
    QTest::addColumn<double>("ultimo");
    QTest::addColumn<double>("efectivo");
    QTest::addColumn<double>("tarjeta");

    // Empty input: no ticket rows, no summary, and every figure zero.
    QTest::newRow("turno sin tickets") << QVector<MovimientoTurno>{} << QVector<QStringList>{} << 0.0 << 0.0 << 0.0
                                       << 0.0;

    // Paid partly in cash and partly by card: one row showing the last payment, both counted.
    QVector<QStringList> mixto{{F1, "7", "43.00", "TARJETA"}, {F2, "8", "1,020.50", "EFECTIVO"}};
    // Cash is 60 + 1,020.50 = 1,080.50 over 2 payments and card is 43 over 1, so the total is
    // 1,123.50 counted as 3 payments.
    mixto += Resumen("1,080.50", 2, "43.00", 1, "1,123.50");
    QTest::newRow("efectivo y tarjeta") << QVector<MovimientoTurno>{M(F1, 7, "ARTICULOS", "ARTICULOS", 103, 0),
                                                                    M(F1, 7, "EFECTIVO", "EFECTIVO", 0, 60),
                                                                    M(F1, 7, "TARJETA", "TARJETA", 0, 43),
                                                                    M(F2, 8, "ARTICULOS", "ARTICULOS", 1020.5, 0),
                                                                    M(F2, 8, "EFECTIVO", "EFECTIVO", 0, 1020.5)}
                                        << mixto << 7.0 << 8.0 << 1080.5 << 43.0;

    // Ticket 3 has only its ARTICULOS charge, shown as 25.00 with no payment; ticket 4's CREDITO
    // charge shows no amount at all, and neither adds to the totals.
    QVector<QStringList> soloCargo{{F1, "3", "25.00", ""}, {F2, "4", "", ""}};
    soloCargo += Resumen("0.00", 0, "0.00", 0, "0.00");
    QTest::newRow("sin pago y cuenta ajena")
        << QVector<MovimientoTurno>{M(F1, 3, "ARTICULOS", "ARTICULOS", 25, 0), M(F2, 4, "CREDITO", "FIADO", 30, 0)}
        << soloCargo << 3.0 << 4.0 << 0.0 << 0.0;

    // A card payment above the article charge (51.50 against 50) is shown and counted at the paid
    // amount.
    QVector<QStringList> tarjeta{{F1, "12", "51.50", "TARJETA"}};
    tarjeta += Resumen("0.00", 0, "51.50", 1, "51.50");
    QTest::newRow("todo con tarjeta") << QVector<MovimientoTurno>{M(F1, 12, "ARTICULOS", "ARTICULOS", 50, 0),
                                                                  M(F1, 12, "TARJETA", "TARJETA", 0, 51.5)}
                                      << tarjeta << 12.0 << 12.0 << 0.0 << 51.5;
}

void TstCorte::listaTurno()
{
    QFETCH(QVector<MovimientoTurno>, movimientos);
    QFETCH(QVector<QStringList>, renglones);
    QFETCH(double, primero);
    QFETCH(double, ultimo);
    QFETCH(double, efectivo);
    QFETCH(double, tarjeta);

    // One call gives both the rows and the figures, so they come from the same pass over the
    // movements.
    ListaTurno l = ArmaListaTurno(movimientos);
    QCOMPARE(l.Renglones(), renglones);
    QCOMPARE(l.primerTicket, primero);
    QCOMPARE(l.ultimoTicket, ultimo);
    QCOMPARE(l.efectivo, efectivo);
    QCOMPARE(l.tarjeta, tarjeta);
}

// ArmaListaTurno is tested without widgets, so no QApplication is created.
QTEST_APPLESS_MAIN(TstCorte)
#include "tst_corte.moc"
