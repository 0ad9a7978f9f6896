/*
 * Reads the benchmark server's settings from environment variables, each with a default, and opens
 * a connection with them, on the shop's database or on none.
 */
#include "BenchDatabase.h"

#include <QtGlobal>

BenchDatabase BenchDatabase::FromEnvironment()
{
    // Only presence is tested, so a variable set to an empty string yields empty, not the
    // fallback.
    auto env = [](const char* name, const char* fallback) {
        return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QString::fromUtf8(fallback);
    };
    BenchDatabase b;
    b.host = env("TENDARO_BENCH_HOST", "127.0.0.1");
    // A port that is not a number converts to 0.
    b.port = env("TENDARO_BENCH_PORT", "3306").toUInt();
    b.user = env("TENDARO_BENCH_USER", "root");
    b.password = env("TENDARO_BENCH_PASSWORD", "");
    b.name = env("TENDARO_BENCH_DB", "tendaro_bench");
    return b;
}

void BenchDatabase::Open(DbConnection& db, bool withoutDatabase) const
{
    db.Open(host, user, password, withoutDatabase ? QString() : name, port);
}
