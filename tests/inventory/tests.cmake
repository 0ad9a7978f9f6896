# Inventory: pure rules, the store against the database, the screens driven by their controls.
tendaro_add_test(tst_inventory_rules SOURCES inventory/tst_inventory_rules.cpp)
tendaro_add_test(tst_inventory_store SOURCES inventory/tst_inventariostore.cpp DB)
# The receipt sheet is read back by Debian's python3-openpyxl, with the reader of the export tests.
tendaro_add_test(tst_inventory_screens SOURCES inventory/tst_inventory_screens.cpp DB TIMEOUT 240)
target_compile_definitions(tst_inventory_screens PRIVATE TENDARO_PYTHON="/usr/bin/python3"
  TENDARO_XLSX_READER="${CMAKE_CURRENT_SOURCE_DIR}/export/read_xlsx.py")
