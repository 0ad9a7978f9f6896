# Management menu and income report.
tendaro_add_test(tst_gerencia SOURCES admin/tst_gerencia.cpp DB)
