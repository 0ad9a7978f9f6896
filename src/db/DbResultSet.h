#pragma once

#include "db/DbField.h"

#include <QString>
#include <QVector>
#include <array>
#include <utility>
#include <vector>

struct st_mysql_res;

// A buffered result: the row count is known and the current row is the first one right after
// the statement ran. Statements without rows give an empty result (RecordCount 0).
// Move-only: the rows and the cursor belong to one owner; a moved-from result is empty.
class DbResultSet {
public:
    DbResultSet() = default;
    DbResultSet(st_mysql_res* res, qint64 affectedRows, qint64 insertId);
    DbResultSet(const DbResultSet&) = delete;
    DbResultSet& operator=(const DbResultSet&) = delete;
    DbResultSet(DbResultSet&& other) noexcept;
    DbResultSet& operator=(DbResultSet&& other) noexcept;
    ~DbResultSet();

    int RecordCount() const { return int(rowCount_); }
    int FieldCount() const { return fieldNames_.size(); }
    bool Eof() const { return row_ == nullptr; }
    bool Bof() const { return position_ < 0; }

    // Column by name (case-insensitive) or by position from 0, of the current row.
    // An unknown name raises a DbError, as the server would for a statement naming it.
    // A name is matched once per result; reading it again on every row costs a comparison.
    DbField Fields(const QString& name) const;
    DbField Fields(int index) const;
    QString FieldName(int index) const { return fieldNames_.value(index); }
    // Position of the first column of that name, -1 when there is none.
    int FieldIndex(const QString& name) const;
    // The positions of several fields, found by name once for a walk over every row.
    template <std::size_t N> std::array<int, N> FieldIndexes(const char* const (&names)[N]) const
    {
        std::array<int, N> out{};
        for (std::size_t i = 0; i < N; ++i)
            out[i] = FieldIndex(QString::fromUtf8(names[i]));
        return out;
    }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void CloseRecordset();

    qint64 AffectedRows() const { return affectedRows_; }
    qint64 InsertId() const { return insertId_; }

private:
    void Seek(qint64 position);
    void Release();

    st_mysql_res* res_ = nullptr;
    QVector<QString> fieldNames_;
    QVector<DbField::Kind> fieldKinds_;
    mutable std::vector<std::pair<QString, int>> lookups_;
    qint64 rowCount_ = 0;
    qint64 position_ = -1;
    char** row_ = nullptr;
    unsigned long* lengths_ = nullptr;
    qint64 affectedRows_ = 0;
    qint64 insertId_ = 0;
};
