# The till's own disk: the journal written, killed, cut and sent exactly once; the local copy
# filled and brought up to date from the server's change mark.
tendaro_add_test(tst_offline_diario SOURCES offline/tst_diario.cpp DB TIMEOUT 180)
tendaro_add_test(tst_offline_copia SOURCES offline/tst_copialocal.cpp DB)
