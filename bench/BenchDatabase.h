#pragma once

#include "db/DbConnection.h"

#include <QString>

// Where the benchmark shop lives: TENDARO_BENCH_HOST, _PORT, _USER, _PASSWORD, _DB
// (default 127.0.0.1:3306, root, no password, tendaro_bench).
struct BenchDatabase {
    QString host, user, password, name;
    unsigned port;

    static BenchDatabase FromEnvironment();
    // Opens `db` on the server, on the shop's database unless `withoutDatabase`.
    void Open(DbConnection& db, bool withoutDatabase = false) const;
};
