target_sources(tendaro_core PRIVATE
  src/print/PrintSurface.h
  src/print/TicketPrinter.h
  src/print/PrintMarkup.h src/print/PrintMarkup.cpp
  src/print/RecordingPrintSurface.h src/print/RecordingPrintSurface.cpp
  src/print/PainterPrintSurface.h src/print/PainterPrintSurface.cpp
  src/print/QtTicketPrinter.h src/print/QtTicketPrinter.cpp)
