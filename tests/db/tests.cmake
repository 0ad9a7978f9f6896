tendaro_add_test(tst_db SOURCES db/tst_db.cpp DB)
tendaro_add_test(tst_dbreconnect SOURCES db/tst_dbreconnect.cpp DB)
tendaro_add_test(tst_dbservers SOURCES db/tst_dbservers.cpp)
tendaro_add_test(tst_dbvalues SOURCES db/tst_dbvalues.cpp)

# The Galera cluster of scripts/cluster, in memory, for the tests labelled "cluster".
set(TENDARO_CLUSTER_DIR ${CMAKE_BINARY_DIR}/testcluster)
add_test(NAME cluster_start COMMAND ${PROJECT_SOURCE_DIR}/scripts/cluster start --dir ${TENDARO_CLUSTER_DIR} --tmp)
add_test(NAME cluster_stop COMMAND ${PROJECT_SOURCE_DIR}/scripts/cluster stop --dir ${TENDARO_CLUSTER_DIR})
set_tests_properties(cluster_start PROPERTIES FIXTURES_SETUP galera TIMEOUT 180 LABELS cluster
  ENVIRONMENT "TENDARO_DB_USER=root;TENDARO_DB_PASSWORD=")
set_tests_properties(cluster_stop PROPERTIES FIXTURES_CLEANUP galera TIMEOUT 120 LABELS cluster)
tendaro_add_test(tst_cluster SOURCES db/tst_cluster.cpp TIMEOUT 240)
set_tests_properties(tst_cluster PROPERTIES FIXTURES_REQUIRED galera LABELS cluster
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TENDARO_CLUSTER_DIR=${TENDARO_CLUSTER_DIR}")
