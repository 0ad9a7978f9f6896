#include "db/DbConnection.h"

#include "db/DbError.h"

#include <mysql.h>
#include <errmsg.h>

DbConnection::DbConnection() = default;

DbConnection::~DbConnection() { Close(); }

void DbConnection::Open(const QString& host, const QString& user, const QString& password, const QString& database,
                        unsigned port)
{
    Close();
    host_ = host;
    user_ = user;
    password_ = password;
    database_ = database;
    port_ = port;
    Connect();
}

void DbConnection::Connect()
{
    MYSQL* m = mysql_init(nullptr);
    if (!m)
        throw DbError(2008, QStringLiteral("Sin memoria para la conexión"));
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    unsigned timeout = 10;
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    QByteArray h = host_.toUtf8(), u = user_.toUtf8(), p = password_.toUtf8(), d = database_.toUtf8();
    if (!mysql_real_connect(m, h.constData(), u.constData(), p.constData(), d.isEmpty() ? nullptr : d.constData(),
                            port_, nullptr, 0)) {
        DbError err(int(mysql_errno(m)), QString::fromUtf8(mysql_error(m)));
        mysql_close(m);
        throw err;
    }
    mysql_ = m;
}

void DbConnection::Close()
{
    if (mysql_)
        mysql_close(mysql_);
    mysql_ = nullptr;
    txDepth_ = 0;
}

int DbConnection::Status() const { return mysql_ ? 0 : 1; }

qint64 DbConnection::LastInsertId() const { return mysql_ ? qint64(mysql_insert_id(mysql_)) : 0; }

unsigned long DbConnection::ThreadId() const { return mysql_ ? mysql_thread_id(mysql_) : 0; }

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
    if (!mysql_)
        throw DbError(2006, QStringLiteral("No hay conexión con el servidor de la base de datos"));
    QByteArray text = Bind(sql, values).toUtf8();
    try {
        return Run(text);
    } catch (const DbError& e) {
        bool dropped = e.Number() == CR_SERVER_GONE_ERROR || e.Number() == CR_SERVER_LOST;
        if (!dropped || txDepth_ > 0)
            throw;
    }
    // The server dropped us: reopen once and try the statement again.
    mysql_close(mysql_);
    mysql_ = nullptr;
    Connect();
    ++reconnects_;
    Run("SET NAMES 'utf8mb4'");
    return Run(text);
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
    if (!mysql_)
        throw DbError(2006, QStringLiteral("No hay conexión con el servidor de la base de datos"));
    mysql_set_server_option(mysql_, MYSQL_OPTION_MULTI_STATEMENTS_ON);
    QByteArray text = script.toUtf8();
    int status = mysql_real_query(mysql_, text.constData(), (unsigned long)text.size());
    while (status == 0) {
        if (MYSQL_RES* r = mysql_store_result(mysql_))
            mysql_free_result(r);
        status = mysql_next_result(mysql_);
    }
    int err = int(mysql_errno(mysql_));
    QString desc = QString::fromUtf8(mysql_error(mysql_));
    mysql_set_server_option(mysql_, MYSQL_OPTION_MULTI_STATEMENTS_OFF);
    if (status > 0 || err != 0)
        throw DbError(err, desc);
}
