/*
 * Connects tests to the throwaway MariaDB whose port the fixture writes to a file. It gives each
 * TestDatabase its own database, created from schema.sql under a unique name and dropped in the
 * destructor over a separate connection.
 */
#include "support/TestDatabase.h"

#include "db/DbError.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QtTest>

static QString ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    return QString::fromUtf8(f.readAll());
}

unsigned TestServer::Port()
{
    // The environment variable, when set, overrides the directory compiled in.
    QString dir = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TENDARO_TESTDB_DIR"),
                                                                 QStringLiteral(TENDARO_TESTDB_DIR));
    QFile f(dir + "/port");
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            ("the test MariaDB is not running (no " + f.fileName() + "); run the tests through ctest").toStdString());
    return QString::fromLatin1(f.readAll()).trimmed().toUInt();
}

void TestServer::Open(DbConnection& db, const QString& database)
{
    db.Open(Host(), User(), Password(), database, Port());
    db.Execute(QStringLiteral("SET NAMES 'utf8mb4'"));
}

QString TestDatabase::SchemaSql()
{
    return ReadFile(QStringLiteral(TENDARO_SOURCE_DIR "/sql/schema.sql"));
}
QString TestDatabase::DemoSql()
{
    return ReadFile(QStringLiteral(TENDARO_SOURCE_DIR "/sql/demo.sql"));
}

TestDatabase::TestDatabase()
{
    static QAtomicInt counter;
    // The name joins the application name, the process id and a per-process counter, so test
    // processes running side by side and several databases in one process get different names.
    name_ = QStringLiteral("t_%1_%2_%3")
                .arg(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("test")
                                                                   : QCoreApplication::applicationName())
                .arg(QCoreApplication::applicationPid())
                .arg(counter.fetchAndAddRelaxed(1));
    name_.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    // Characters other than letters, digits and underscore become underscores, and at most 60
    // characters are kept, within MariaDB's 64-character limit for database names.
    name_ = name_.left(60);
    TestServer::Open(db_);
    db_.Execute(QStringLiteral("DROP DATABASE IF EXISTS `") + name_ + "`");
    db_.Execute(QStringLiteral("CREATE DATABASE `") + name_ + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    // Reopening on the new database makes it the default for the schema script and for every
    // statement the test runs later.
    db_.Close();
    TestServer::Open(db_, name_);
    db_.ExecuteScript(SchemaSql());
}

TestDatabase::~TestDatabase()
{
    // Any failure is swallowed, since a destructor that threw during unwinding would end the
    // program.
    try {
        DbConnection admin;
        TestServer::Open(admin);
        admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS `") + name_ + "`");
    } catch (...) {
    }
}

QString TestDatabase::Scalar(const QString& sql, std::initializer_list<SqlValue> values)
{
    DbResultSet rs = db_.Execute(sql, values);
    // A query that returns no rows gives an empty string.
    if (rs.RecordCount() < 1)
        return QString();
    return rs.Fields(0).ToString();
}

qint64 TestDatabase::Count(const QString& table, const QString& where)
{
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + " WHERE " + where).toLongLong();
}
