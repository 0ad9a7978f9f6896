# The export is read back by Debian's python3-openpyxl, so Debian's own interpreter.
tendaro_add_test(tst_xlsxexport SOURCES common/tst_xlsxexport.cpp TIMEOUT 300)
target_compile_definitions(tst_xlsxexport PRIVATE TENDARO_PYTHON="/usr/bin/python3"
  TENDARO_XLSX_READER="${CMAKE_CURRENT_SOURCE_DIR}/common/read_xlsx.py")
