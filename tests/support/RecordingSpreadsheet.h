#pragma once

#include "export/SpreadsheetExport.h"

#include <QVector>

// The spreadsheet port for screen tests: keeps every sheet it is given and writes nothing. Told to
// fail (failWith set), it moves the progress half-way and returns that description, as a writer
// failing in the middle of a list would.
class RecordingSpreadsheet : public SpreadsheetExporter {
public:
    ExportResult Export(const Spreadsheet& sheet, const ExportProgress& progress = {}) override;
    QString Folder() const override { return folder; }
    // A new folder clears failWith: the folder picked is one that can be written.
    void SetFolder(const QString& f) override
    {
        folder = f;
        failWith.clear();
    }

    QVector<Spreadsheet> sheets;
    // Every (written, total) the progress was given, in order.
    QVector<QPair<qsizetype, qsizetype>> progressCalls;
    QString failWith;
    QString folder = QStringLiteral("/exportaciones");

    const Spreadsheet& Last() const { return sheets.last(); }
};
