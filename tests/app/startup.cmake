tendaro_add_test(tst_startup SOURCES app/tst_startup.cpp DB)
