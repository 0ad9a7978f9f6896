# Customer receipt: layout (pure); store, printer failures and a real PDF read back (database).
tendaro_add_test(tst_receipt SOURCES sales/tst_receipt.cpp)
tendaro_add_test(tst_receipt_print SOURCES sales/tst_receipt_print.cpp DB)
