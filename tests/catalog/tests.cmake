# Catalogues: the price rule, the stores against the database, and the screens driven by their controls.
tendaro_add_test(tst_catalog_precios SOURCES catalog/tst_precios.cpp)
tendaro_add_test(tst_catalog_stores SOURCES catalog/tst_catalogstores.cpp DB)
tendaro_add_test(tst_catalog_articulos SOURCES catalog/tst_articulos.cpp DB TIMEOUT 180)
tendaro_add_test(tst_catalog_catalogos SOURCES catalog/tst_catalogos.cpp DB TIMEOUT 180)
