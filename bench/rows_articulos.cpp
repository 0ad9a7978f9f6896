// What the name index costs the writers: adding, renaming and deleting an article, first as one
// statement each (committed), then as the catalogue saves it (ArticulosStore: its transaction with
// the code check and the deletion queue), each beside the same statements on articulos_sin_indice,
// a copy of the table with the same keys and rows but without the name search triggers.
#include "BenchTable.h"

#include "catalog/ArticulosStore.h"
#include "db/RunTransaction.h"

#include <vector>

namespace {

// Each of the three one-statement rows finds or makes its article by this code, so rename and
// delete only touch a row when add has already run with the same i; otherwise their statements
// match nothing.
QString Code(int i)
{
    return QStringLiteral("BENCH-%1").arg(i);
}

// Both sides insert the same code and name for each i, each into its own table.
const BenchRowAdded add{{
    .order = 60,
    .path = QStringLiteral("Add an article (with the name index)"),
    .bareIs = QStringLiteral("the same insert without it"),
    .repetitions = 30,
    .program =
        [](BenchShop& shop, int i) {
            shop.db.Execute(QStringLiteral("insert into articulos (id_articulo, codigo, articulo, preciopublico, "
                                           "preciovespertino, precionocturno, seccion, comando) values (0, ?, ?, 10, "
                                           "11, 12, 4, '2')"),
                            {Code(i), QStringLiteral("ARTICULO NUEVO DE PRUEBA %1 G").arg(i)});
        },
    .bare =
        [](BenchShop& shop, int i) {
            shop.db.Execute(QStringLiteral("insert into articulos_sin_indice (id_articulo, codigo, articulo, "
                                           "preciopublico, preciovespertino, precionocturno, seccion, comando) "
                                           "values (0, ?, ?, 10, 11, 12, 4, '2')"),
                            {Code(i), QStringLiteral("ARTICULO NUEVO DE PRUEBA %1 G").arg(i)});
        },
}};

const BenchRowAdded rename{{
    .order = 61,
    .path = QStringLiteral("Rename an article (with the name index)"),
    .bareIs = QStringLiteral("the same update without it"),
    .repetitions = 30,
    .program =
        [](BenchShop& shop, int i) {
            // Changes the name and comando by code; the code itself stays, so the delete row finds
            // the renamed article by the same Code(i).
            shop.db.Execute(QStringLiteral("update articulos set articulo = ?, comando = '1' where codigo = ?"),
                            {QStringLiteral("ARTICULO RENOMBRADO %1 ML").arg(i), Code(i)});
        },
    .bare =
        [](BenchShop& shop, int i) {
            shop.db.Execute(QStringLiteral("update articulos_sin_indice set articulo = ?, comando = '1' where codigo "
                                           "= ?"),
                            {QStringLiteral("ARTICULO RENOMBRADO %1 ML").arg(i), Code(i)});
        },
}};

const BenchRowAdded remove{{
    .order = 62,
    .path = QStringLiteral("Delete an article (with the name index)"),
    .bareIs = QStringLiteral("the same delete without it"),
    .repetitions = 30,
    .program = [](BenchShop& shop,
                  int i) { shop.db.Execute(QStringLiteral("delete from articulos where codigo = ?"), {Code(i)}); },
    .bare =
        [](BenchShop& shop, int i) {
            // Deleted by code from the copy only; each side removes just its own table's row.
            shop.db.Execute(QStringLiteral("delete from articulos_sin_indice where codigo = ?"), {Code(i)});
        },
}};

// The catalogue's saves. The bare side runs the store's statements, in the same transactions, on
// the copy without the triggers.
QString SaveCode(int i)
{
    return QStringLiteral("BENCHC-%1").arg(i);
}

// Ids of the articles the save rows created, indexed by i: saveNew fills them and saveRename and
// saveDelete read them, so those two rows depend on saveNew having run first with the same i.
std::vector<qint64> storeIds, bareIds;

// Every save row builds its article from i alone, so the rename and delete sides agree with the
// insert on code and section.
Articulo Nuevo(int i)
{
    Articulo a;
    a.codigo = SaveCode(i);
    a.articulo = QStringLiteral("ARTICULO NUEVO DE PRUEBA %1 G").arg(i);
    a.preciopublico = 1000;
    a.preciovespertino = 1100;
    a.precionocturno = 1200;
    a.seccion = 4;
    return a;
}

// Looks for another article already holding the code and locks it; the row read is dropped, so
// only the statement's cost counts.
void BareCodeCheck(BenchShop& shop, const QString& code, qint64 id)
{
    shop.db.Execute(QStringLiteral("SELECT id_articulo, articulo FROM articulos_sin_indice WHERE codigo = ? AND "
                                   "id_articulo <> ? ORDER BY id_articulo LIMIT 1 FOR UPDATE"),
                    {code, id});
}

const BenchRowAdded saveNew{{
    .order = 63,
    .path = QStringLiteral("Add an article as the catalogue saves it (with the name index)"),
    .bareIs = QStringLiteral("the same transaction without it"),
    .repetitions = 30,
    .prepare =
        [](BenchShop& shop) {
            // 31 zeroed slots per side, so any i from 0 to 30 can index them.
            storeIds.assign(31, 0);
            bareIds.assign(31, 0);
            // Articles with BENCHC- codes left from earlier runs are deleted from both tables, so
            // the codes are free again before the first save.
            for (const char* t : {"articulos", "articulos_sin_indice"})
                shop.db.Execute(QStringLiteral("DELETE FROM %1 WHERE codigo LIKE 'BENCHC-%'").arg(QLatin1String(t)));
        },
    .program =
        [](BenchShop& shop, int i) {
            const ArticuloGuardado r = ArticulosStore::AgregaArticulo(shop.db, Nuevo(i));
            // qFatal ends the process instead of timing a save that did not happen.
            if (r.resultado != ArticuloGuardado::Guardado)
                qFatal("the bench article was not added");
            // Kept for saveRename and saveDelete, which find the article by this id.
            storeIds[size_t(i)] = r.id;
        },
    .bare =
        [](BenchShop& shop, int i) {
            const Articulo a = Nuevo(i);
            // RunTransaction hands back the lambda's value, here the id the insert generated.
            bareIds[size_t(i)] = RunTransaction(shop.db, [&] {
                // The check runs inside the transaction before the insert, so the row it locks
                // with FOR UPDATE stays locked until the transaction ends.
                BareCodeCheck(shop, a.codigo, 0);
                return shop.db
                    .Execute(QStringLiteral("INSERT INTO articulos_sin_indice (codigo, articulo, preciopublico, "
                                            "preciovespertino, precionocturno, seccion, comando) VALUES (?, ?, ?, ?, "
                                            "?, ?, '2')"),
                             {a.codigo, a.articulo, 10.0, 11.0, 12.0, *a.seccion})
                    .InsertId();
            });
        },
}};

const BenchRowAdded saveRename{{
    .order = 64,
    .path = QStringLiteral("Rename an article as the catalogue saves it (with the name index)"),
    .bareIs = QStringLiteral("the same transaction without it"),
    .repetitions = 30,
    .program =
        [](BenchShop& shop, int i) {
            // Rebuilt from Nuevo(i) with the saved id and a new name, so everything but the name
            // matches what saveNew stored.
            Articulo a = Nuevo(i);
            a.id = storeIds[size_t(i)];
            a.articulo = QStringLiteral("ARTICULO RENOMBRADO %1 ML").arg(i);
            if (ArticulosStore::ActualizaArticulo(shop.db, a).resultado != ArticuloGuardado::Guardado)
                qFatal("the bench article was not renamed");
        },
    .bare =
        [](BenchShop& shop, int i) {
            const Articulo a = Nuevo(i);
            const qint64 id = bareIds[size_t(i)];
            RunTransaction(shop.db, [&] {
                // The bare update first locks its own row by id, then checks the code against
                // every other article, then writes all the columns back.
                shop.db.Execute(
                    QStringLiteral("SELECT id_articulo FROM articulos_sin_indice WHERE id_articulo = ? FOR UPDATE"),
                    {id});
                BareCodeCheck(shop, a.codigo, id);
                shop.db.Execute(
                    QStringLiteral("UPDATE articulos_sin_indice SET codigo = ?, articulo = ?, "
                                   "preciopublico = ?, preciovespertino = ?, precionocturno = ?, seccion "
                                   "= ?, comando = '1' WHERE id_articulo = ?"),
                    {a.codigo, QStringLiteral("ARTICULO RENOMBRADO %1 ML").arg(i), 10.0, 11.0, 12.0, *a.seccion, id});
            });
        },
}};

const BenchRowAdded saveDelete{{
    .order = 65,
    .path = QStringLiteral("Delete an article as the catalogue does it (with the name index)"),
    .bareIs = QStringLiteral("the same transaction without it"),
    .repetitions = 30,
    .program = [](BenchShop& shop, int i) { ArticulosStore::EliminaArticulo(shop.db, storeIds[size_t(i)]); },
    .bare =
        [](BenchShop& shop, int i) {
            const qint64 id = bareIds[size_t(i)];
            RunTransaction(shop.db, [&] {
                // The delete and the ecomando entry with comando '3' for the same id run in one
                // transaction.
                shop.db.Execute(QStringLiteral("DELETE FROM articulos_sin_indice WHERE id_articulo = ?"), {id});
                shop.db.Execute(QStringLiteral("INSERT INTO ecomando (id_articulo, comando) VALUES (?, '3')"), {id});
            });
        },
}};

} // namespace
