target_sources(tendaro_core PRIVATE
  src/export/SpreadsheetExport.h src/export/SpreadsheetExport.cpp
  src/export/XlsxSpreadsheetExporter.h src/export/XlsxSpreadsheetExporter.cpp
  src/export/XlsxFileCheck.h src/export/XlsxFileCheck.cpp
  src/export/ExportaConReintento.h src/export/ExportaConReintento.cpp)
