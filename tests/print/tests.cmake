tendaro_add_test(tst_printmarkup SOURCES print/tst_printmarkup.cpp)
tendaro_add_test(tst_painterprint SOURCES print/tst_painterprint.cpp)

# One receipt on the roll, on A4 and through a real CUPS queue: a private scheduler with a cups-pdf
# queue, started for the run.
set(TENDARO_CUPS_DIR ${CMAKE_BINARY_DIR}/testcups)
add_test(NAME cups_start COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/cups-fixture.sh start ${TENDARO_CUPS_DIR})
set_tests_properties(cups_start PROPERTIES FIXTURES_SETUP cups TIMEOUT 60)
add_test(NAME cups_stop COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/cups-fixture.sh stop ${TENDARO_CUPS_DIR})
set_tests_properties(cups_stop PROPERTIES FIXTURES_CLEANUP cups TIMEOUT 60)
tendaro_add_test(tst_receiptpages SOURCES print/tst_receiptpages.cpp TIMEOUT 240)
set_tests_properties(tst_receiptpages PROPERTIES FIXTURES_REQUIRED cups)
set_property(TEST tst_receiptpages APPEND PROPERTY ENVIRONMENT "TENDARO_CUPS_DIR=${TENDARO_CUPS_DIR}")
# The counter's ESC/POS printer: the same receipt as the page path, read back by a printer's
# decoder; the print queue against a fake network printer and a device pipe.
tendaro_add_test(tst_escpos SOURCES print/tst_escpos.cpp)
tendaro_add_test(tst_escposprinter SOURCES print/tst_escposprinter.cpp)
# The printer screen, the drawer and the customer display in a whole test program.
tendaro_add_test(tst_mostrador SOURCES print/tst_mostrador.cpp DB TIMEOUT 180)
