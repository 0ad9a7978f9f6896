# Customer receipt and WiFi QR code; the customer's pole display.
tendaro_sources(sales receipt WifiQr PantallaCliente)
