/*
 * Checks SucursalStore::GuardaSucursal against a table seeded for each row: it inserts the "antes"
 * rows and saves a branch named CENTRO under the given number. It then compares the returned
 * Guardado and the table's id:name rows. Saves that did not return OtroNumero are repeated, and
 * the second must update the one row.
 */
#include "data/SucursalStore.h"
#include "db/DbConnection.h"
#include "support/TestDatabase.h"

#include <QtTest>

// The branch form's save is decided by the table: whatever state an earlier save left, the form
// can put it right.
class TstSucursalStore : public QObject {
    Q_OBJECT
private slots:
    void guardaSucursal_data();
    void guardaSucursal();
};

// Registers the Guardado enum as a metatype so it can be a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(SucursalStore::Guardado)

void TstSucursalStore::guardaSucursal_data()
{
    using SucursalStore::Guardado;
    QTest::addColumn<QString>("antes"); // rows id:name, ";"-separated
    QTest::addColumn<qint64>("numero");
    QTest::addColumn<Guardado>("esperado");
    QTest::addColumn<QString>("despues");
    QTest::newRow("from an empty table") << "" << qint64(1) << Guardado::Registrada << "1:CENTRO";
    QTest::newRow("the same branch") << "1:VIEJA" << qint64(1) << Guardado::Actualizada << "1:CENTRO";
    QTest::newRow("a branch left with an empty name") << "1:" << qint64(1) << Guardado::Actualizada << "1:CENTRO";
    // With row 1 present, saving number 2 returns OtroNumero and leaves row 1 as it was, adding no
    // second branch.
    QTest::newRow("another number") << "1:VIEJA" << qint64(2) << Guardado::OtroNumero << "1:VIEJA";
}

void TstSucursalStore::guardaSucursal()
{
    QFETCH(QString, antes);
    QFETCH(qint64, numero);
    QFETCH(SucursalStore::Guardado, esperado);
    QFETCH(QString, despues);
    TestDatabase t;
    // SkipEmptyParts makes an empty "antes" insert nothing, and section(':', 1) keeps an empty
    // name for "1:".
    for (const QString& r : antes.split(';', Qt::SkipEmptyParts))
        t.Db().Execute(QStringLiteral("INSERT INTO sucursales (id_sucursal, sucursal) VALUES (?, ?)"),
                       {r.section(':', 0, 0).toLongLong(), r.section(':', 1)});
    Sucursal s;
    s.id = numero;
    s.sucursal = QStringLiteral("CENTRO");
    s.domicilio = QStringLiteral("Juárez 1");
    QCOMPARE(SucursalStore::GuardaSucursal(t.Db(), s), esperado);
    QCOMPARE(t.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_sucursal, ':', sucursal) SEPARATOR ';') FROM "
                                     "sucursales")),
             despues);
    // Saved twice, it is the same row.
    if (esperado != SucursalStore::Guardado::OtroNumero) {
        // A second save of the same number reports Actualizada even when the first one was
        // Registrada.
        QCOMPARE(SucursalStore::GuardaSucursal(t.Db(), s), SucursalStore::Guardado::Actualizada);
        QCOMPARE(t.Count(QStringLiteral("sucursales")), qint64(1));
    }
}

QTEST_GUILESS_MAIN(TstSucursalStore)
#include "tst_sucursalstore.moc"
