tendaro_add_test(tst_db SOURCES db/tst_db.cpp DB)
