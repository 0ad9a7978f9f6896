target_sources(tendaro_core PRIVATE
  src/print/PrintSurface.h
  src/print/TicketPrinter.h
  src/print/PrintMarkup.h src/print/PrintMarkup.cpp
  src/print/RecordingPrintSurface.h src/print/RecordingPrintSurface.cpp
  src/print/PainterPrintSurface.h src/print/PainterPrintSurface.cpp
  src/print/QtTicketPrinter.h src/print/QtTicketPrinter.cpp
  # The counter's own hardware in ESC/POS: printer, cash drawer, customer display.
  src/print/EscPos.h src/print/EscPos.cpp
  src/print/DireccionImpresora.h src/print/DireccionImpresora.cpp
  src/print/EscPosPrintSurface.h src/print/EscPosPrintSurface.cpp
  src/print/EscPosLink.h src/print/EscPosLink.cpp
  src/print/EscPosQueue.h src/print/EscPosQueue.cpp
  src/print/EscPosTicketPrinter.h src/print/EscPosTicketPrinter.cpp
  src/print/CustomerDisplay.h
  src/print/EscPosCustomerDisplay.h src/print/EscPosCustomerDisplay.cpp)
