# The till's own disk: the journal written, killed, cut and sent exactly once; the local copy
# filled and brought up to date from the server's change mark; its name index against SQLite's LIKE.
tendaro_add_test(tst_offline_diario SOURCES offline/tst_diario.cpp DB TIMEOUT 180)
tendaro_add_test(tst_offline_copia SOURCES offline/tst_copialocal.cpp DB)
tendaro_add_test(tst_offline_indice SOURCES offline/tst_indicenombres.cpp)
