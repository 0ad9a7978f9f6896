# Inventory: pure rules, the store against the database, the screens driven by their controls.
tendaro_add_test(tst_inventory_rules SOURCES inventory/tst_inventory_rules.cpp)
tendaro_add_test(tst_inventory_store SOURCES inventory/tst_inventariostore.cpp DB)
