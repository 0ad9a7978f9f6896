# The sale screen, keypads, authorisation and payments.
target_sources(tendaro_core PRIVATE
  src/sales/frmVentas.h src/sales/frmVentas.cpp)
include(src/sales/receipt.cmake)
