#pragma once

#include "export/SpreadsheetExport.h"

class Clock;
class Launcher;

// The spreadsheet export as an .xlsx file (libxlsxwriter), written under a temporary name in the
// export folder and renamed to "<what> YYYY-MM-DD hhmmss.xlsx" (" (2)", " (3)"… when that name
// is taken) only once complete, then opened with "xdg-open" through the launcher.
class XlsxSpreadsheetExporter : public SpreadsheetExporter {
public:
    XlsxSpreadsheetExporter(const QString& folder, const Clock& clock, Launcher& launcher);

    ExportResult Export(const Spreadsheet& sheet, const ExportProgress& progress = {}) override;

    QString Folder() const override { return folder_; }
    void SetFolder(const QString& folder) override { folder_ = folder; }

private:
    QString folder_;
    const Clock& clock_;
    Launcher& launcher_;
};
