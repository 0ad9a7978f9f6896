# The sale screen, keypads, authorisation and payments.
tendaro_sources(sales pricing LimitesCaptura VentasStore VentaSinServidor VentasEnlace LineaVenta LineasDeVenta frmVentasUi
  frmVentas TecladoNumerico frmAccessCambiaPrecio frmFormaDePago frmPago frmPing)
include(src/sales/receipt.cmake)
