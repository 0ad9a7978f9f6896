tendaro_add_test(tst_db SOURCES db/tst_db.cpp DB)
tendaro_add_test(tst_dbreconnect SOURCES db/tst_dbreconnect.cpp DB)
tendaro_add_test(tst_dbservers SOURCES db/tst_dbservers.cpp)
tendaro_add_test(tst_dbvalues SOURCES db/tst_dbvalues.cpp)
