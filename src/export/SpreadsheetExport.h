#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// One cell of an exported list, typed so the spreadsheet can compute with it: a number stays a
// number (shown with its display format, so the sheet can sum it), a date-time a date-time.
struct SpreadsheetCell {
    enum class Kind { Empty, Text, Number, DateTime };

    Kind kind = Kind::Empty;
    QString text;       // Text
    double number = 0;  // Number
    QString format;     // Number: display format, "#,##0.00", "0.000", "0", "$ #,##0.00"
    QDateTime dateTime; // DateTime: shown "yyyy-mm-dd hh:mm:ss"

    static SpreadsheetCell Text(const QString& text) { return {Kind::Text, text, 0, {}, {}}; }
    static SpreadsheetCell Number(double value, const QString& format = QStringLiteral("0"))
    {
        return {Kind::Number, {}, value, format, {}};
    }
    static SpreadsheetCell Money(double value) { return Number(value, QStringLiteral("#,##0.00")); }
    static SpreadsheetCell DateTime(const QDateTime& value) { return {Kind::DateTime, {}, 0, {}, value}; }

    // The text a spreadsheet program shows for the cell: 1234.5 with "#,##0.00" -> "1,234.50",
    // a date-time -> "2026-12-13 10:15:02". Sizes the columns; handy for screens and tests.
    QString DisplayText() const;
};

// What is exported: the sheet "Hoja1" gets the three titles in A1, A2 and A3 (each merged over
// A:F), row 4 empty, the headers in bold in row 5 and the rows from row 6 on, one list line per
// row, hidden columns included. A row may be shorter than the headers (the rest stays empty).
struct Spreadsheet {
    // What the list is, for the file name: "Reporte de ingresos" gives
    // "Reporte de ingresos 2026-12-13 101502.xlsx".
    QString what;
    QString titles[3];
    QStringList headers;
    std::vector<std::vector<SpreadsheetCell>> rows;

    // The first title of every export.
    static QString ProgramTitle() { return QStringLiteral("Tendaro - Sistema de Punto de Venta"); }
};

struct ExportResult {
    bool ok = false;
    QString path;  // ok: the file written
    QString error; // not ok: what went wrong, in Spanish, for a message box with the critical icon
};

// Moves as rows are written: (rows written, rows in all). Called with (0, n) first, then now and
// then (not for every row of a long list) and last with (n, n) when the file is complete. A failed
// export stops calling it; the caller puts its progress bar back to 0.
using ExportProgress = std::function<void(qsizetype written, qsizetype total)>;

// The spreadsheet export port: writes a new file (never overwrites one) in the export folder and
// opens it with the desktop's spreadsheet program. A machine without such a program keeps the
// file and still reports success. A failure leaves no file behind.
class SpreadsheetExporter {
public:
    virtual ~SpreadsheetExporter() = default;
    virtual ExportResult Export(const Spreadsheet& sheet, const ExportProgress& progress = {}) = 0;
    // The folder the next export goes to; a user whose folder cannot be written picks another.
    virtual QString Folder() const = 0;
    virtual void SetFolder(const QString& folder) = 0;
};
