#pragma once

#include "db/DbField.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <memory>

struct st_mysql_res;

// A buffered result: the row count is known and the current row is the first one right after
// the statement ran. Statements without rows give an empty result (RecordCount 0).
class DbResultSet {
public:
    DbResultSet() = default;
    DbResultSet(st_mysql_res* res, qint64 affectedRows, qint64 insertId);

    int RecordCount() const { return int(rowCount_); }
    int FieldCount() const { return fieldNames_.size(); }
    bool Eof() const { return row_ == nullptr; }
    bool Bof() const { return position_ < 0; }

    // Column by name (case-insensitive) or by position from 0, of the current row.
    // An unknown name raises a DbError, as the server would for a statement naming it.
    DbField Fields(const QString& name) const;
    DbField Fields(int index) const;
    QString FieldName(int index) const { return fieldNames_.value(index); }
    int FieldIndex(const QString& name) const { return nameIndex_.value(name.toLower(), -1); }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void CloseRecordset();

    qint64 AffectedRows() const { return affectedRows_; }
    qint64 InsertId() const { return insertId_; }

private:
    void Seek(qint64 position);

    std::shared_ptr<st_mysql_res> res_;
    QVector<QString> fieldNames_;
    QVector<DbField::Kind> fieldKinds_;
    QHash<QString, int> nameIndex_;
    qint64 rowCount_ = 0;
    qint64 position_ = -1;
    char** row_ = nullptr;
    unsigned long* lengths_ = nullptr;
    qint64 affectedRows_ = 0;
    qint64 insertId_ = 0;
};
