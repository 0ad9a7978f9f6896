/*
 * Records each sheet and every progress report, then either succeeds with a path numbered by how
 * many sheets it holds (the first is "1") or fails half-way with failWith.
 */
#include "support/RecordingSpreadsheet.h"

ExportResult RecordingSpreadsheet::Export(const Spreadsheet& sheet, const ExportProgress& progress)
{
    sheets.append(sheet);
    const auto total = qsizetype(sheet.rows.size());
    auto report = [&](qsizetype written) {
        progressCalls.append({written, total});
        if (progress)
            progress(written, total);
    };
    ExportResult result;
    report(0);
    // Failing, a one-row sheet reports only 0; a sheet of 10 rows reports 0, then 5, before the
    // error.
    if (!failWith.isEmpty()) {
        if (total > 1)
            report(total / 2);
        result.error = failWith;
        return result;
    }
    for (qsizetype i = 1; i <= total; ++i)
        report(i);
    result.ok = true;
    result.path = QStringLiteral("/recorded/%1 %2.xlsx").arg(sheet.what).arg(sheets.size());
    return result;
}
