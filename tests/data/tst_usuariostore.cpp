#include "data/LimitesTexto.h"
#include "data/UsuarioStore.h"
#include "db/DbConnection.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <barrier>
#include <thread>

// Flagging users deleted never leaves the shop without an administrator, nor lets a user flag
// himself; the text limits the boxes use are the schema's.
class TstUsuarioStore : public QObject {
    Q_OBJECT
private slots:
    void borraUsuario_data();
    void borraUsuario();
    void dosGerentesBorranALosDosUltimos();
    void limitesDelEsquema();
};

Q_DECLARE_METATYPE(UsuarioStore::Borrado)

namespace {

qint64 Usuario(DbConnection& db, const QString& name, const QString& nivel, int borrado = 0)
{
    return db
        .Execute(QStringLiteral("INSERT INTO huser (username, nombre, nivel, borrado) VALUES (?, ?, ?, ?)"),
                 {name, name, nivel, borrado})
        .InsertId();
}

} // namespace

void TstUsuarioStore::borraUsuario_data()
{
    using UsuarioStore::Borrado;
    QTest::addColumn<QString>("quien");      // who asks
    QTest::addColumn<QString>("borrar");     // the user to flag
    QTest::addColumn<QStringList>("admins"); // the administrators besides "gerente" (ADMI, active)
    QTest::addColumn<Borrado>("esperado");
    // Besides: "gerente", an active administrator; "cajero", a cashier; "viejo", an administrator
    // flagged deleted and "minusculas", of level "admi": neither of the last two counts.
    QTest::newRow("himself, the only administrator") << "gerente"
                                                     << "gerente" << QStringList{} << Borrado::EsElMismo;
    QTest::newRow("himself, one of two") << "gerente"
                                         << "gerente" << QStringList{"ana"} << Borrado::EsElMismo;
    QTest::newRow("himself, another case") << "GERENTE"
                                           << "gerente" << QStringList{"ana"} << Borrado::EsElMismo;
    QTest::newRow("a cashier removes the only administrator")
        << "cajero"
        << "gerente" << QStringList{} << Borrado::UltimoAdministrador;
    QTest::newRow("the other of two") << "gerente"
                                      << "ana" << QStringList{"ana"} << Borrado::Hecho;
    QTest::newRow("a cashier") << "gerente"
                               << "cajero" << QStringList{} << Borrado::Hecho;
}

void TstUsuarioStore::borraUsuario()
{
    using UsuarioStore::Borrado;
    QFETCH(QString, quien);
    QFETCH(QString, borrar);
    QFETCH(QStringList, admins);
    QFETCH(Borrado, esperado);
    TestDatabase t;
    QHash<QString, qint64> ids;
    ids["gerente"] = Usuario(t.Db(), "gerente", "ADMI");
    ids["cajero"] = Usuario(t.Db(), "cajero", "CAJA");
    ids["viejo"] = Usuario(t.Db(), "viejo", "ADMI", 1);
    ids["minusculas"] = Usuario(t.Db(), "minusculas", "admi");
    for (const QString& a : admins)
        ids[a] = Usuario(t.Db(), a, "ADMI");

    QCOMPARE(UsuarioStore::BorraUsuario(t.Db(), ids[borrar], quien), esperado);
    const QString borrado = t.Scalar(QStringLiteral("SELECT borrado FROM huser WHERE numero = ?"), {ids[borrar]});
    QCOMPARE(borrado, esperado == Borrado::Hecho ? "1" : "0");
    QCOMPARE(UsuarioStore::BorraUsuario(t.Db(), 999999, quien), Borrado::NoExiste);
}

void TstUsuarioStore::dosGerentesBorranALosDosUltimos()
{
    // Two managers at two tills, each flagging the other administrator at the same moment: one
    // wins, the other is told he would remove the last one.
    using UsuarioStore::Borrado;
    TestDatabase t;
    DbConnection otra;
    TestServer::Open(otra, t.Name());
    const qint64 ana = Usuario(t.Db(), "ana", "ADMI");
    const qint64 beto = Usuario(t.Db(), "beto", "ADMI");
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        t.Db().Execute(QStringLiteral("UPDATE huser SET borrado = 0"));
        Borrado a{}, b{};
        std::barrier juntos(2);
        std::thread hilo([&] {
            juntos.arrive_and_wait();
            b = UsuarioStore::BorraUsuario(otra, ana, "beto");
        });
        juntos.arrive_and_wait();
        a = UsuarioStore::BorraUsuario(t.Db(), beto, "ana");
        hilo.join();
        QVERIFY((a == Borrado::Hecho) != (b == Borrado::Hecho));
        QVERIFY(a == Borrado::UltimoAdministrador || b == Borrado::UltimoAdministrador);
        QCOMPARE(t.Count("huser", "nivel = 'ADMI' AND borrado = 0"), qint64(1));
    }
}

void TstUsuarioStore::limitesDelEsquema()
{
    TestDatabase t;
    for (const LimitesTexto::Columna& c : LimitesTexto::Columnas()) {
        const QString limite =
            t.Scalar(QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                                    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND "
                                    "COLUMN_NAME = ?"),
                     {c.tabla, c.columna});
        QVERIFY2(limite == QString::number(c.limite), qPrintable(c.tabla + "." + c.columna + ": " + limite));
    }
}

QTEST_GUILESS_MAIN(TstUsuarioStore)
#include "tst_usuariostore.moc"
