/*
 * Runs an external reader script under the configured Python interpreter on an .xlsx path and
 * parses its standard output as JSON. XlsxCell then picks one cell out of that result by 1-based
 * row and column.
 */
#include "support/XlsxReadBack.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

QJsonObject ReadXlsxBack(const QString& path, bool rowsOnly)
{
    QProcess p;
    QStringList args{QStringLiteral(TENDARO_XLSX_READER), path};
    if (rowsOnly)
        args << QStringLiteral("--rows");
    p.start(QStringLiteral(TENDARO_PYTHON), args);
    // A timeout or a nonzero exit only logs stderr. The output is still parsed, and empty or
    // unparsable output yields an empty object.
    if (!p.waitForFinished(240000) || p.exitCode() != 0)
        qWarning().noquote() << "reader failed:" << p.readAllStandardError();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QJsonObject XlsxCell(const QJsonObject& book, int row, int column)
{
    const QJsonArray rows = book["rows"].toArray();
    const QJsonArray cells = row <= rows.size() ? rows.at(row - 1).toArray() : QJsonArray();
    return column <= cells.size() ? cells.at(column - 1).toObject() : QJsonObject();
}
