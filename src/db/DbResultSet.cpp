/*
 * Wraps a client-library result that is held wholly in memory. The constructor records each
 * column's name and kind once; Seek and the Move methods then move the cursor over the stored
 * rows, and Fields builds a DbField that points straight into the current row's buffers. Those
 * fields borrow the result's memory, so they must not be used after Release frees it. Name lookups
 * are remembered per result, so finding a column again on each row only costs a comparison.
 */
#include "db/DbResultSet.h"

#include "db/DbError.h"

#include <mysql.h>

// BIT and YEAR count as integers; every type not listed here, such as strings and blobs, is read
// as text.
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
    // Without rows, position stays -1 and there is no row, so both Bof and Eof are true while the
    // counts are still kept.
    if (!res)
        return;
    res_ = res;
    unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    fieldNames_.reserve(int(n));
    for (unsigned i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(fields[i].name, int(fields[i].name_length));
        fieldNames_.append(name);
        fieldKinds_.append(KindOf(fields[i]));
    }
    rowCount_ = qint64(mysql_num_rows(res));
    // On an empty result Seek(0) is out of range and parks the cursor at 0 with no row, so Eof is
    // true at once.
    MoveFirst();
}

DbResultSet::DbResultSet(DbResultSet&& other) noexcept
{
    *this = std::move(other);
}

DbResultSet& DbResultSet::operator=(DbResultSet&& other) noexcept
{
    if (this == &other)
        return *this;
    // The result held before is freed first, and the exchanges leave `other` empty, so its
    // destructor frees nothing and each result is freed exactly once.
    Release();
    res_ = std::exchange(other.res_, nullptr);
    fieldNames_ = std::exchange(other.fieldNames_, {});
    fieldKinds_ = std::exchange(other.fieldKinds_, {});
    lookups_ = std::exchange(other.lookups_, {});
    rowCount_ = std::exchange(other.rowCount_, 0);
    position_ = std::exchange(other.position_, -1);
    row_ = std::exchange(other.row_, nullptr);
    lengths_ = std::exchange(other.lengths_, nullptr);
    affectedRows_ = std::exchange(other.affectedRows_, 0);
    insertId_ = std::exchange(other.insertId_, 0);
    return *this;
}

DbResultSet::~DbResultSet()
{
    Release();
}

void DbResultSet::Release()
{
    if (res_)
        mysql_free_result(res_);
    res_ = nullptr;
}

void DbResultSet::Seek(qint64 position)
{
    row_ = nullptr;
    lengths_ = nullptr;
    position_ = position;
    // Any out-of-range position, including MoveLast on an empty result (Seek(-1)), parks the
    // cursor at rowCount_ with no row: Eof is true and Bof false.
    if (!res_ || position < 0 || position >= rowCount_) {
        position_ = rowCount_;
        return;
    }
    mysql_data_seek(res_, my_ulonglong(position));
    row_ = mysql_fetch_row(res_);
    lengths_ = row_ ? mysql_fetch_lengths(res_) : nullptr;
}

void DbResultSet::MoveFirst()
{
    Seek(0);
}
void DbResultSet::MoveLast()
{
    Seek(rowCount_ - 1);
}

void DbResultSet::MoveNext()
{
    // At the end or without rows nothing moves, so position_ never goes past rowCount_.
    if (!res_ || !row_)
        return;
    ++position_;
    row_ = position_ < rowCount_ ? mysql_fetch_row(res_) : nullptr;
    lengths_ = row_ ? mysql_fetch_lengths(res_) : nullptr;
}

void DbResultSet::CloseRecordset()
{
    Release();
    row_ = nullptr;
    lengths_ = nullptr;
    rowCount_ = 0;
    position_ = -1;
}

DbField DbResultSet::Fields(int index) const
{
    // The index is checked before the row, so a bad index raises 3265 even when there is no
    // current row.
    if (index < 0 || index >= fieldNames_.size())
        throw DbError(3265, QStringLiteral("No se encontró el campo %1 en el resultado").arg(index));
    if (!row_)
        throw DbError(3021, QStringLiteral("No hay registro actual"));
    return DbField(fieldNames_[index], fieldKinds_[index], row_[index], lengths_[index]);
}

int DbResultSet::FieldIndex(const QString& name) const
{
    // Remembered names are compared with their exact case, so "Total" and "total" each take an
    // entry even though both find the same column.
    for (const auto& [seen, index] : lookups_) {
        if (seen == name)
            return index;
    }
    int found = -1;
    // The first column of a name wins, as with the old component.
    for (int i = 0; i < fieldNames_.size() && found < 0; ++i) {
        if (fieldNames_[i].compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    }
    // Names that found nothing are remembered as -1 too; once 64 names are stored, new names are
    // searched for each time without being kept.
    if (lookups_.size() < 64)
        lookups_.emplace_back(name, found);
    return found;
}

DbField DbResultSet::Fields(const QString& name) const
{
    int i = FieldIndex(name);
    if (i < 0)
        throw DbError(3265, QStringLiteral("No se encontró el campo %1 en el resultado").arg(name));
    return Fields(i);
}
