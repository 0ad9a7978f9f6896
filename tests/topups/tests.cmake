# Phone top-up forms (screens over the database).
tendaro_add_test(tst_topups SOURCES topups/tst_topups.cpp DB)
