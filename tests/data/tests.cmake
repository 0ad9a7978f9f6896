tendaro_add_test(tst_turnosstore SOURCES data/tst_turnosstore.cpp DB)
# Name search: the windows of a LIKE pattern (pure); agreement with the plain LIKE statement, the
# triggers and the upgrade script (database).
tendaro_add_test(tst_likengrams SOURCES data/tst_likengrams.cpp)
tendaro_add_test(tst_articulosearch SOURCES data/tst_articulosearch.cpp DB TIMEOUT 600)
tendaro_add_test(tst_usuariostore SOURCES data/tst_usuariostore.cpp DB)
tendaro_add_test(tst_sucursalstore SOURCES data/tst_sucursalstore.cpp DB)
