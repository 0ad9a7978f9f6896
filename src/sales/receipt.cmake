# Customer receipt and WiFi QR code.
target_sources(tendaro_core PRIVATE
  src/sales/receipt.h src/sales/receipt.cpp
  src/sales/WifiQr.h src/sales/WifiQr.cpp)
