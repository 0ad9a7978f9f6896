# Customer receipt and WiFi QR code; the customer's pole display.
target_sources(tendaro_core PRIVATE
  src/sales/receipt.h src/sales/receipt.cpp
  src/sales/WifiQr.h src/sales/WifiQr.cpp
  src/sales/PantallaCliente.h src/sales/PantallaCliente.cpp)
