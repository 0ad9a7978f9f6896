#pragma once

#include "db/DbConnection.h"

#include <QString>

// The throwaway server the CTest fixture started (port in $TENDARO_TESTDB_DIR/port).
// A test that cannot reach it fails; it never skips.
struct TestServer {
    static QString Host() { return QStringLiteral("127.0.0.1"); }
    static unsigned Port();
    static QString User() { return QStringLiteral("root"); }
    static QString Password() { return QString(); }
    // Opens `db` on the server, on `database` when given.
    static void Open(DbConnection& db, const QString& database = QString());
};

// A fresh database made from sql/schema.sql, dropped again at the end of the test.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    DbConnection& Db() { return db_; }
    QString Name() const { return name_; }

    // Convenience for fixtures: one value of the first row, first column.
    QString Scalar(const QString& sql, std::initializer_list<SqlValue> values = {});
    qint64 Count(const QString& table, const QString& where = QStringLiteral("1=1"));

    static QString SchemaSql();
    static QString DemoSql();

private:
    DbConnection db_;
    QString name_;
};
