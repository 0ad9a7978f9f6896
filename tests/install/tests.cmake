# Installing the program as a shop does: a server with its accounts enforced and TLS (a fixture of
# its own, since the main test server skips the accounts), the server's set-up, the package.
set(TENDARO_SECUREDB_DIR ${CMAKE_BINARY_DIR}/securedb)
add_test(NAME secure_mariadb_start
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/secure-server.sh start ${TENDARO_SECUREDB_DIR})
set_tests_properties(secure_mariadb_start PROPERTIES FIXTURES_SETUP securedb TIMEOUT 120)
add_test(NAME secure_mariadb_stop
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/secure-server.sh stop ${TENDARO_SECUREDB_DIR})
set_tests_properties(secure_mariadb_stop PROPERTIES FIXTURES_CLEANUP securedb TIMEOUT 60)

set(TENDARO_SECURE_ENV "QT_QPA_PLATFORM=offscreen;TENDARO_TESTDB_DIR=${TENDARO_TESTDB_DIR};TENDARO_SECUREDB_DIR=${TENDARO_SECUREDB_DIR}")
tendaro_add_test(tst_tls SOURCES install/tst_tls.cpp install/SecureServer.h DB)
set_tests_properties(tst_tls PROPERTIES FIXTURES_REQUIRED "mariadb;securedb" ENVIRONMENT "${TENDARO_SECURE_ENV}")
tendaro_add_test(tst_tillaccount SOURCES install/tst_tillaccount.cpp install/SecureServer.h TIMEOUT 240)
target_compile_definitions(tst_tillaccount PRIVATE TENDARO_SETUP_DB="${PROJECT_SOURCE_DIR}/scripts/tendaro-setup-db")
set_tests_properties(tst_tillaccount PROPERTIES FIXTURES_REQUIRED securedb LABELS db ENVIRONMENT "${TENDARO_SECURE_ENV}")

# The package is made from this build (cpack) and its contents checked; not from a sanitizer
# build, whose program needs the sanitizers' libraries.
if(NOT TENDARO_SANITIZE)
  add_test(NAME package_contents
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/package-check.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(package_contents PROPERTIES TIMEOUT 300 LABELS package)
endif()

tendaro_add_test(tst_secrets SOURCES install/tst_secrets.cpp)
