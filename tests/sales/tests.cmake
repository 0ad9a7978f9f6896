# The sale: pure rules, the store against the database, and the screens driven by their controls.
tendaro_add_test(tst_sales_pricing SOURCES sales/tst_pricing.cpp)
tendaro_add_test(tst_sales_limites SOURCES sales/tst_limitescaptura.cpp)
tendaro_add_test(tst_sales_store SOURCES sales/tst_ventasstore.cpp DB)
tendaro_add_test(tst_sales_screen SOURCES sales/tst_frmventas.cpp DB TIMEOUT 240)
tendaro_add_test(tst_sales_caida SOURCES sales/tst_ventacaida.cpp DB TIMEOUT 180)
tendaro_add_test(tst_sales_keys SOURCES sales/tst_tillkeys.cpp DB TIMEOUT 120)
tendaro_add_test(tst_sales_sinservidor SOURCES sales/tst_ventasinservidor.cpp DB TIMEOUT 120)
