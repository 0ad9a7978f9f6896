tendaro_add_test(tst_printmarkup SOURCES print/tst_printmarkup.cpp)
tendaro_add_test(tst_painterprint SOURCES print/tst_painterprint.cpp)
