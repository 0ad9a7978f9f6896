# Management menu and income report.
tendaro_add_test(tst_gerencia SOURCES admin/tst_gerencia.cpp DB)
tendaro_add_test(tst_ingresos SOURCES admin/tst_ingresos.cpp)
tendaro_add_test(tst_reportesstore SOURCES admin/tst_reportesstore.cpp DB)
tendaro_add_test(tst_frmreporteingresos SOURCES admin/tst_frmreporteingresos.cpp DB TIMEOUT 180)
tendaro_add_test(tst_tablero SOURCES admin/tst_tablero.cpp DB TIMEOUT 180)
