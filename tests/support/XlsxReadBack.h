#pragma once

#include <QJsonObject>
#include <QString>

// What a real reader (Debian's python3-openpyxl, through tests/export/read_xlsx.py) finds in an
// .xlsx file: {"sheets", "merges", "rows": [[{"v", "t", "f", "b"}...]...], "widths"}; with
// rowsOnly, for long files, {"sheets", "dataRows", "first", "last"}.
QJsonObject ReadXlsxBack(const QString& path, bool rowsOnly = false);

// The cell of a full read-back (row and column from 1); empty when outside the sheet.
QJsonObject XlsxCell(const QJsonObject& book, int row, int column);
