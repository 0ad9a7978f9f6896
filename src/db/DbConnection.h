#pragma once

#include "db/DbResultSet.h"
#include "db/DbServerList.h"
#include "db/SqlValue.h"

#include <QString>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <vector>

struct st_mysql;

// The program's one connection to the MariaDB/MySQL server, or to one node of a cluster.
//
// Execute("SELECT ... WHERE username = ?", {name}) binds each value to its "?" as a proper SQL
// literal; no caller pastes a value into SQL.
//
// The host may be a list ("db1,db2:3307,db3"): the connection goes to the first server that
// answers, and when it is lost, to the next one that answers. A lost connection is opened again
// by the next statement, and by every statement after that while no server answers, except
// inside a transaction, whose work went with the lost session. A connection the server closed
// while it was idle is noticed before anything is sent on it. A statement that cannot have run
// (the connection was found gone before sending) or that only reads is sent again on the new
// connection; a write that may have reached the server is not, and its error says so.
class DbConnection {
public:
    DbConnection();
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Raises DbError when no server can be reached or the login is refused. `host` is one host
    // or a list; `port` is the port of the entries that name none.
    void Open(const QString& host, const QString& user, const QString& password, const QString& database,
              unsigned port = 3306);
    // Takes the servers, account, database and timeouts of `other` without connecting: the first
    // statement connects. For a connection of another thread, opened like the program's own.
    void PrepareLike(const DbConnection& other);
    void Close();
    // How long a statement may wait for the server's answer (and a request for the server to take
    // it) before the connection counts as lost: a server that hangs instead of going away must not
    // freeze the till. It limits the connect too; below the server's lock wait (50 s) the session's
    // lock wait is set just under it, so that a statement waiting for another till's lock still
    // gets the server's error (and its transaction runs again). Applies to connections made after it.
    void SetReadTimeout(unsigned seconds) { readTimeout_ = seconds; }
    unsigned ReadTimeout() const { return readTimeout_; }

    // The statements of a scope may wait longer than the till's short limit: a year on the
    // manager's board or a large report takes seconds on a server that is there. Applies to the
    // open session at once and to a session opened inside the scope; the limit before comes back
    // at its end.
    class LongWait {
    public:
        LongWait(DbConnection& db, unsigned seconds);
        ~LongWait();
        LongWait(const LongWait&) = delete;
        LongWait& operator=(const LongWait&) = delete;

    private:
        DbConnection& db_;
        unsigned before_;
    };
    // An encrypted link for a till that reaches its server across the shop's network: with
    // `required` the connection is refused unless it runs over TLS and the server's certificate
    // checks out, against `caFile` when given (a CA file implies `required`), else against the
    // machine's trusted authorities, host name included. Applies to connections made after it.
    void SetTls(bool required, const QString& caFile);
    // True while the connection runs over TLS.
    bool IsEncrypted() const;
    // 0 when the connection is usable.
    int Status() const;
    bool IsOpen() const { return mysql_ != nullptr; }

    // The server the connection is on ("db2:3307"); empty while there is none.
    QString CurrentServer() const;
    const QVector<DbServer>& Servers() const { return servers_; }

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
    // Changes whenever a new session with a server begins: a transaction lives on one session.
    quint64 Session() const { return session_; }

    // How many times the connection was reopened after it was lost.
    int Reconnects() const { return reconnects_; }
    // Run on each new session after a lost one, before the statement that reconnected: what a
    // session held (a named lock) is taken again there. Not inside a transaction.
    void SetOnReconnect(std::function<void()> hook) { onReconnect_ = std::move(hook); }
    // How many transactions were run again after a conflict or a lost connection (RunTransaction).
    int TransactionRetries() const { return txRetries_; }
    void CountTransactionRetry() { ++txRetries_; }

private:
    void Connect(int first);
    void ConnectTo(const DbServer& server);
    void EnsureConnected();
    bool ServerHungUp() const;
    void Drop();
    void ApplyTimeoutToSession();
    DbResultSet Run(const QByteArray& sql);
    [[noreturn]] void Fail();

    st_mysql* mysql_ = nullptr;
    QVector<DbServer> servers_;
    unsigned readTimeout_ = 60;
    bool tlsRequired_ = false;
    QString tlsCa_;
    int current_ = 0;
    QString user_, password_, database_;
    int txDepth_ = 0;
    quint64 session_ = 0;
    int reconnects_ = 0;
    int txRetries_ = 0;
    std::function<void()> onReconnect_;
    bool inReconnectHook_ = false;
};
