#include "db/DbResultSet.h"

#include "db/DbError.h"

#include <mysql.h>

static DbField::Kind KindOf(const MYSQL_FIELD& f)
{
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
    case MYSQL_TYPE_BIT:
        return DbField::Kind::Integer;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return DbField::Kind::Decimal;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return DbField::Kind::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return DbField::Kind::DateTime;
    case MYSQL_TYPE_TIME:
        return DbField::Kind::Time;
    default:
        return DbField::Kind::Text;
    }
}

DbResultSet::DbResultSet(st_mysql_res* res, qint64 affectedRows, qint64 insertId)
    : affectedRows_(affectedRows), insertId_(insertId)
{
    if (!res)
        return;
    res_.reset(res, [](MYSQL_RES* r) { mysql_free_result(r); });
    unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    fieldNames_.reserve(int(n));
    for (unsigned i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(fields[i].name, int(fields[i].name_length));
        fieldNames_.append(name);
        fieldKinds_.append(KindOf(fields[i]));
        // The first column of a name wins, as with the old component.
        nameIndex_.insert(name.toLower(), nameIndex_.value(name.toLower(), int(i)));
    }
    rowCount_ = qint64(mysql_num_rows(res));
    MoveFirst();
}

void DbResultSet::Seek(qint64 position)
{
    row_ = nullptr;
    lengths_ = nullptr;
    position_ = position;
    if (!res_ || position < 0 || position >= rowCount_) {
        position_ = rowCount_;
        return;
    }
    mysql_data_seek(res_.get(), my_ulonglong(position));
    row_ = mysql_fetch_row(res_.get());
    lengths_ = row_ ? mysql_fetch_lengths(res_.get()) : nullptr;
}

void DbResultSet::MoveFirst() { Seek(0); }
void DbResultSet::MoveLast() { Seek(rowCount_ - 1); }

void DbResultSet::MoveNext()
{
    if (!res_ || !row_)
        return;
    ++position_;
    row_ = position_ < rowCount_ ? mysql_fetch_row(res_.get()) : nullptr;
    lengths_ = row_ ? mysql_fetch_lengths(res_.get()) : nullptr;
}

void DbResultSet::CloseRecordset()
{
    res_.reset();
    row_ = nullptr;
    lengths_ = nullptr;
    rowCount_ = 0;
    position_ = -1;
}

DbField DbResultSet::Fields(int index) const
{
    if (index < 0 || index >= fieldNames_.size())
        throw DbError(3265, QStringLiteral("No se encontró el campo %1 en el resultado").arg(index));
    if (!row_)
        throw DbError(3021, QStringLiteral("No hay registro actual"));
    return DbField(fieldNames_[index], fieldKinds_[index], row_[index], lengths_[index]);
}

DbField DbResultSet::Fields(const QString& name) const
{
    int i = FieldIndex(name);
    if (i < 0)
        throw DbError(3265, QStringLiteral("No se encontró el campo %1 en el resultado").arg(name));
    return Fields(i);
}
