tendaro_add_test(tst_db SOURCES db/tst_db.cpp DB)
tendaro_add_test(tst_dbvalues SOURCES db/tst_dbvalues.cpp)
