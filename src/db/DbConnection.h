#pragma once

#include "db/DbResultSet.h"
#include "db/SqlValue.h"

#include <QString>
#include <initializer_list>
#include <vector>

struct st_mysql;

// The program's one connection to the MariaDB/MySQL server.
//
// Execute("SELECT ... WHERE username = ?", {name}) binds each value to its "?" as a proper SQL
// literal; no caller pastes a value into SQL. A connection that the server dropped (idle
// overnight, server restarted) is reopened once and the statement retried, except inside a
// transaction, where a silent retry could store half a change.
class DbConnection {
public:
    DbConnection();
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Raises DbError when the server cannot be reached or refuses the login.
    void Open(const QString& host, const QString& user, const QString& password, const QString& database,
              unsigned port = 3306);
    void Close();
    // 0 when the connection is usable.
    int Status() const;
    bool IsOpen() const { return mysql_ != nullptr; }

    DbResultSet Execute(const QString& sql, std::initializer_list<SqlValue> values = {});
    DbResultSet Execute(const QString& sql, const std::vector<SqlValue>& values);

    // Runs a script of several statements (schema, demo data).
    void ExecuteScript(const QString& script);

    // The statement text with the values written in, as it is sent to the server.
    QString Bind(const QString& sql, const std::vector<SqlValue>& values) const;
    QString Quote(const QString& text) const;

    qint64 LastInsertId() const;
    unsigned long ThreadId() const;
    QString Database() const { return database_; }

    // Used by DbTransaction.
    int TransactionDepth() const { return txDepth_; }
    void SetTransactionDepth(int depth) { txDepth_ = depth; }

    // How many times the connection was reopened after the server dropped it.
    int Reconnects() const { return reconnects_; }

private:
    void Connect();
    DbResultSet Run(const QByteArray& sql);
    [[noreturn]] void Fail();

    st_mysql* mysql_ = nullptr;
    QString host_, user_, password_, database_;
    unsigned port_ = 3306;
    int txDepth_ = 0;
    int reconnects_ = 0;
};
