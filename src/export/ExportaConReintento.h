#pragma once

#include "export/SpreadsheetExport.h"

struct AppGlobals;

// Exports `sheet` with the program's exporter. When it fails, the user reads why and may pick
// another folder and try again, as often as he likes: what was to be exported is kept meanwhile.
// The result of the last try; not ok when the user stopped trying.
ExportResult ExportaConReintento(AppGlobals& g, const Spreadsheet& sheet, const ExportProgress& progress = {});
