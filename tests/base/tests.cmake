tendaro_add_test(tst_textos SOURCES base/tst_textos.cpp)
tendaro_add_test(tst_regional SOURCES base/tst_regional.cpp)
tendaro_add_test(tst_dialogs SOURCES base/tst_dialogs.cpp)
