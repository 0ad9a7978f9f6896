// Creates the benchmark shop: a fresh database from sql/schema.sql filled by bench/generate.sql,
// its names indexed by sql/upgrade.sql as an existing shop's would be.
#include "BenchDatabase.h"

#include "db/DbError.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

static QString ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(0, QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

int main()
{
    try {
        const BenchDatabase b = BenchDatabase::FromEnvironment();
        DbConnection db;
        db.SetReadTimeout(0); // a million rows in one statement take minutes
        b.Open(db, true);
        db.Execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b.name));
        db.Execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(b.name));
        db.Execute(QStringLiteral("USE `%1`").arg(b.name));
        QElapsedTimer timer;
        timer.start();
        db.ExecuteScript(ReadFile(QStringLiteral(TENDARO_SOURCE_DIR "/sql/schema.sql")));
        db.ExecuteScript(ReadFile(QStringLiteral(TENDARO_SOURCE_DIR "/bench/generate.sql")));
        std::printf("%s: shop written in %.1f s; indexing the names with sql/upgrade.sql\n", qPrintable(b.name),
                    timer.elapsed() / 1000.0);
        std::fflush(stdout);
        // The shop is marked done only once indexed: an interrupted run is made again next time.
        const qint64 version = db.Execute(QStringLiteral("SELECT version FROM bench_generado")).Fields(0).ToInt64();
        db.Execute(QStringLiteral("DELETE FROM bench_generado"));
        db.ExecuteScript(ReadFile(QStringLiteral(TENDARO_SOURCE_DIR "/sql/upgrade.sql")));
        db.Execute(QStringLiteral("ANALYZE TABLE articulos_ngramas, articulos_ngramas_total"));
        db.Execute(QStringLiteral("INSERT INTO bench_generado VALUES (?)"), {version});
        DbResultSet rs = db.Execute(QStringLiteral("SELECT (SELECT COUNT(*) FROM articulos), (SELECT COUNT(*) FROM "
                                                   "ticket), (SELECT COUNT(*) FROM venta)"));
        std::printf("%s: %lld articles, %lld tickets, %lld lines in %.1f s\n", qPrintable(b.name),
                    rs.Fields(0).ToInt64(), rs.Fields(1).ToInt64(), rs.Fields(2).ToInt64(), timer.elapsed() / 1000.0);
        return 0;
    } catch (const DbError& e) {
        std::fprintf(stderr, "%d: %s\n", e.Number(), qPrintable(e.Description()));
        return 1;
    }
}
