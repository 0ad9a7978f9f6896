# The export is read back by a real reader (support/XlsxReadBack).
tendaro_add_test(tst_xlsxexport SOURCES export/tst_xlsxexport.cpp TIMEOUT 300)
