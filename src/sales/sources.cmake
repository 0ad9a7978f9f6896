# The sale screen, keypads, authorisation and payments.
target_sources(tendaro_core PRIVATE
  src/sales/pricing.h src/sales/pricing.cpp
  src/sales/LimitesCaptura.h src/sales/LimitesCaptura.cpp
  src/sales/VentasStore.h src/sales/VentasStore.cpp
  src/sales/VentaSinServidor.h src/sales/VentaSinServidor.cpp
  src/sales/VentasEnlace.h
  src/sales/LineaVenta.h
  src/sales/LineasDeVenta.h src/sales/LineasDeVenta.cpp
  src/sales/frmVentasUi.h src/sales/frmVentasUi.cpp
  src/sales/frmVentas.h src/sales/frmVentas.cpp
  src/sales/TecladoNumerico.h src/sales/TecladoNumerico.cpp
  src/sales/frmAccessCambiaPrecio.h src/sales/frmAccessCambiaPrecio.cpp
  src/sales/frmFormaDePago.h src/sales/frmFormaDePago.cpp
  src/sales/frmPago.h src/sales/frmPago.cpp
  src/sales/frmPing.h src/sales/frmPing.cpp)
include(src/sales/receipt.cmake)
