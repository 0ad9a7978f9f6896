tendaro_add_test(tst_startup SOURCES app/tst_startup.cpp DB)
tendaro_add_test(tst_notify SOURCES app/tst_notify.cpp)
tendaro_add_test(tst_fits1024 SOURCES app/tst_fits1024.cpp DB TIMEOUT 120)
tendaro_add_test(tst_nombreslargos SOURCES app/tst_nombreslargos.cpp DB)
