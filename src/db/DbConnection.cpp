#include "db/DbConnection.h"

#include "db/DbError.h"
#include "db/SqlScript.h"

#include <QStringList>
#include <cctype>
#include <errmsg.h>
#include <mysql.h>
// The live session's socket limits (a public header of the client library, with its ABI).
#include <ma_pvio.h>
#include <optional>
#include <poll.h>

namespace {

const QString kNoConnection = QStringLiteral("No hay conexión con el servidor de la base de datos");

// A statement that leaves nothing behind when it runs twice: a read, a session setting, the start
// of a transaction. Sent again when the connection broke while it ran.
bool SafeToSendAgain(const QByteArray& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\n' || sql[i] == '\r' || sql[i] == '('))
        ++i;
    qsizetype end = i;
    while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end])))
        ++end;
    const QByteArray word = sql.mid(i, end - i).toUpper();
    for (const char* safe : {"SELECT", "SHOW", "DESC", "DESCRIBE", "EXPLAIN", "SET", "USE", "START", "BEGIN"}) {
        if (word == safe)
            return true;
    }
    return false;
}

} // namespace

DbConnection::DbConnection() = default;

DbConnection::~DbConnection()
{
    Close();
}

void DbConnection::Open(const QString& host, const QString& user, const QString& password, const QString& database,
                        unsigned port)
{
    Close();
    QString error;
    std::optional<QVector<DbServer>> servers = DbServerList::Parse(host, port, &error);
    if (!servers)
        throw DbError(2005, error);
    if (servers->isEmpty())
        servers->append(DbServer{host, port}); // as the client library reads a blank host
    servers_ = *servers;
    user_ = user;
    password_ = password;
    database_ = database;
    Connect(0);
}

void DbConnection::PrepareLike(const DbConnection& other)
{
    Close();
    servers_ = other.servers_;
    user_ = other.user_;
    password_ = other.password_;
    database_ = other.database_;
    readTimeout_ = other.readTimeout_;
    // EnsureConnected goes on to the server after the current one: start on the other's.
    current_ = servers_.isEmpty() ? 0 : (other.current_ + int(servers_.size()) - 1) % int(servers_.size());
}

DbConnection::LongWait::LongWait(DbConnection& db, unsigned seconds) : db_(db), before_(db.readTimeout_)
{
    if (before_ == 0 || seconds <= before_)
        return;
    db_.readTimeout_ = seconds;
    db_.ApplyTimeoutToSession();
}

DbConnection::LongWait::~LongWait()
{
    if (db_.readTimeout_ == before_)
        return;
    db_.readTimeout_ = before_;
    db_.ApplyTimeoutToSession();
}

void DbConnection::ApplyTimeoutToSession()
{
    // The client library reads its timeout options only when it connects; the open socket takes
    // a new limit through its own methods.
    if (!mysql_ || !mysql_->net.pvio || !mysql_->net.pvio->methods || !mysql_->net.pvio->methods->set_timeout)
        return;
    MARIADB_PVIO* pvio = mysql_->net.pvio;
    pvio->methods->set_timeout(pvio, PVIO_READ_TIMEOUT, int(readTimeout_));
    pvio->methods->set_timeout(pvio, PVIO_WRITE_TIMEOUT, int(readTimeout_));
}

void DbConnection::ConnectTo(const DbServer& server)
{
    MYSQL* m = mysql_init(nullptr);
    if (!m)
        throw DbError(2008, QStringLiteral("Sin memoria para la conexión"));
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // A short limit gives a shorter wait for a server that does not answer the knock either: a
    // server that greets at all greets at once.
    unsigned timeout = readTimeout_ > 0 && readTimeout_ < 10 ? qMax(1u, readTimeout_ / 2) : 10;
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    if (readTimeout_ > 0) {
        mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &readTimeout_);
        mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &readTimeout_);
    }
    const QByteArray ca = tlsCa_.toLocal8Bit();
    if (tlsRequired_) {
        my_bool on = 1;
        mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &on);
        mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
        if (!ca.isEmpty())
            mysql_optionsv(m, MYSQL_OPT_SSL_CA, ca.constData());
    }
    QByteArray h = server.host.toUtf8(), u = user_.toUtf8(), p = password_.toUtf8(), d = database_.toUtf8();
    if (!mysql_real_connect(m, h.constData(), u.constData(), p.constData(), d.isEmpty() ? nullptr : d.constData(),
                            server.port, nullptr, 0)) {
        DbError err(int(mysql_errno(m)), QString::fromUtf8(mysql_error(m)));
        mysql_close(m);
        throw err;
    }
    mysql_ = m;
    if (readTimeout_ > 0 && readTimeout_ <= 50) {
        // Another till's lock must answer with the server's error (and the transaction run again)
        // before this client stops waiting and counts the server as gone.
        const QByteArray wait = "SET SESSION innodb_lock_wait_timeout = " +
                                QByteArray::number(qMax(1u, readTimeout_ > 1 ? readTimeout_ - 1 : 1u));
        if (mysql_real_query(m, wait.constData(), (unsigned long)wait.size()) != 0) {
            DbError err(int(mysql_errno(m)), QString::fromUtf8(mysql_error(m)));
            mysql_close(m);
            mysql_ = nullptr;
            throw err;
        }
    }
    if (servers_.size() > 1) {
        // On a cluster a read must see what another node committed before it (the open shift, a
        // ticket stored on the node that went down): it waits for this node to catch up. A server
        // without the setting (not a cluster node) simply refuses it.
        static const QByteArray kSyncWait = "SET SESSION wsrep_sync_wait = 1";
        mysql_real_query(m, kSyncWait.constData(), (unsigned long)kSyncWait.size());
    }
}

// Tries every server once, from `first` on, and stays on the first that answers.
void DbConnection::Connect(int first)
{
    const int n = int(servers_.size());
    if (n == 0)
        throw DbError(2006, kNoConnection);
    QStringList failures;
    std::optional<DbError> reported;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        try {
            ConnectTo(servers_[i]);
            current_ = i;
            ++session_;
            return;
        } catch (const DbError& e) {
            if (n == 1)
                throw;
            failures << servers_[i].Text() + ": " + e.Description();
            // A refused login says more than a server that is down.
            if (!reported || reported->IsConnectionLost())
                reported.emplace(e.Number(), e.Description());
        }
    }
    throw DbError(reported->Number(), failures.join(QStringLiteral("; ")));
}

// The server speaks only when asked: anything to read on an idle connection is its goodbye (it
// closed it, was killed, or stopped). Then nothing is sent on it, so nothing can be half-sent.
bool DbConnection::ServerHungUp() const
{
    pollfd p{int(mysql_get_socket(mysql_)), POLLIN, 0};
    return p.fd >= 0 && ::poll(&p, 1, 0) > 0;
}

void DbConnection::EnsureConnected()
{
    if (mysql_ && ServerHungUp())
        Drop();
    if (mysql_)
        return;
    // The session that held the transaction is gone, and its work with it: going on in a new
    // session would store the rest of the change without its beginning.
    if (txDepth_ > 0)
        throw DbError(2006, kNoConnection + QStringLiteral(": se perdió durante la transacción"));
    try {
        Connect(servers_.isEmpty() ? 0 : (current_ + 1) % int(servers_.size()));
    } catch (const DbError& e) {
        if (e.IsConnectionLost())
            throw e.AsNoServerAnswered();
        throw;
    }
    ++reconnects_;
    try {
        Run("SET NAMES 'utf8mb4'");
    } catch (const DbError& e) {
        if (e.IsConnectionLost())
            Drop();
        throw;
    }
    // Not again from the hook's own statements when the new session is lost at once.
    if (onReconnect_ && !inReconnectHook_) {
        inReconnectHook_ = true;
        try {
            onReconnect_();
        } catch (...) {
            inReconnectHook_ = false;
            throw;
        }
        inReconnectHook_ = false;
    }
}

void DbConnection::Drop()
{
    if (mysql_)
        mysql_close(mysql_);
    mysql_ = nullptr;
}

void DbConnection::Close()
{
    Drop();
    servers_.clear();
    current_ = 0;
    txDepth_ = 0;
}

void DbConnection::SetTls(bool required, const QString& caFile)
{
    tlsRequired_ = required || !caFile.isEmpty();
    tlsCa_ = caFile;
}

bool DbConnection::IsEncrypted() const
{
    return mysql_ && mysql_get_ssl_cipher(mysql_) != nullptr;
}

int DbConnection::Status() const
{
    return mysql_ ? 0 : 1;
}

QString DbConnection::CurrentServer() const
{
    return mysql_ ? servers_.value(current_).Text() : QString();
}

qint64 DbConnection::LastInsertId() const
{
    return mysql_ ? qint64(mysql_insert_id(mysql_)) : 0;
}

unsigned long DbConnection::ThreadId() const
{
    return mysql_ ? mysql_thread_id(mysql_) : 0;
}

void DbConnection::Fail()
{
    throw DbError(int(mysql_errno(mysql_)), QString::fromUtf8(mysql_error(mysql_)));
}

QString DbConnection::Quote(const QString& text) const
{
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 2 + 1, Qt::Uninitialized);
    unsigned long n;
    if (mysql_) {
        n = mysql_real_escape_string(mysql_, out.data(), in.constData(), (unsigned long)in.size());
    } else {
        n = mysql_escape_string(out.data(), in.constData(), (unsigned long)in.size());
    }
    out.resize(qsizetype(n));
    return "'" + QString::fromUtf8(out) + "'";
}

QString DbConnection::Bind(const QString& sql, const std::vector<SqlValue>& values) const
{
    QString out;
    out.reserve(sql.size() + 32 * int(values.size()));
    size_t next = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        QChar c = sql[i];
        if (!quote.isNull()) {
            out += c;
            if (c == '\\' && i + 1 < sql.size()) {
                out += sql[++i];
            } else if (c == quote) {
                quote = QChar();
            }
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            quote = c;
            out += c;
        } else if (c == '?') {
            if (next >= values.size())
                throw DbError(-1, QStringLiteral("Faltan valores para la sentencia: %1").arg(sql));
            const SqlValue& v = values[next++];
            out += v.IsText() ? Quote(*v.Text()) : v.PlainLiteral();
        } else {
            out += c;
        }
    }
    if (next != values.size())
        throw DbError(-1, QStringLiteral("Sobran valores para la sentencia: %1").arg(sql));
    return out;
}

DbResultSet DbConnection::Execute(const QString& sql, std::initializer_list<SqlValue> values)
{
    return Execute(sql, std::vector<SqlValue>(values));
}

DbResultSet DbConnection::Execute(const QString& sql, const std::vector<SqlValue>& values)
{
    for (int attempt = 0;; ++attempt) {
        EnsureConnected();
        const QByteArray text = Bind(sql, values).toUtf8();
        try {
            return Run(text);
        } catch (const DbError& e) {
            if (!e.IsConnectionLost())
                throw;
            Drop();
            const bool notSent = e.Number() == CR_SERVER_GONE_ERROR;
            if (txDepth_ > 0) // nothing of the transaction is stored; RunTransaction may run it again
                throw;
            if (!notSent && !SafeToSendAgain(text))
                throw DbError(e.Number(), e.Description(), true);
            if (attempt > 0)
                throw;
        }
    }
}

DbResultSet DbConnection::Run(const QByteArray& sql)
{
    if (mysql_real_query(mysql_, sql.constData(), (unsigned long)sql.size()) != 0)
        Fail();
    MYSQL_RES* res = mysql_store_result(mysql_);
    if (!res && mysql_field_count(mysql_) != 0)
        Fail();
    qint64 affected = res ? 0 : qint64(mysql_affected_rows(mysql_));
    return DbResultSet(res, affected, qint64(mysql_insert_id(mysql_)));
}

void DbConnection::ExecuteScript(const QString& script)
{
    EnsureConnected();
    try {
        for (const QString& statement : SqlScriptStatements(script)) {
            const QByteArray text = statement.toUtf8();
            if (mysql_real_query(mysql_, text.constData(), (unsigned long)text.size()) != 0)
                Fail();
            if (MYSQL_RES* r = mysql_store_result(mysql_))
                mysql_free_result(r);
            else if (mysql_field_count(mysql_) != 0)
                Fail();
        }
    } catch (const DbError& e) {
        if (e.IsConnectionLost())
            Drop();
        throw;
    }
}
