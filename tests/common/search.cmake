# Name search: the windows of a LIKE pattern (pure); agreement with the plain LIKE statement, the
# triggers and the upgrade script (database).
tendaro_add_test(tst_likengrams SOURCES common/tst_likengrams.cpp)
tendaro_add_test(tst_articulosearch SOURCES common/tst_articulosearch.cpp DB TIMEOUT 300)
