// What the name index costs the writers: adding, renaming and deleting an article as the catalogue
// does it (one statement each, committed), beside the same statement on articulos_sin_indice, a
// copy of the table with the same keys and rows but without the name search triggers.
#include "BenchTable.h"

namespace {

QString Code(int i)
{
    return QStringLiteral("BENCH-%1").arg(i);
}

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
            shop.db.Execute(QStringLiteral("delete from articulos_sin_indice where codigo = ?"), {Code(i)});
        },
}};

} // namespace
