target_sources(tendaro_core PRIVATE
  src/db/DbError.h
  src/db/LeadingNumber.h src/db/LeadingNumber.cpp
  src/db/LocalTimeOffsets.h src/db/LocalTimeOffsets.cpp
  src/db/SqlValue.h src/db/SqlValue.cpp
  src/db/DbField.h src/db/DbField.cpp
  src/db/DbResultSet.h src/db/DbResultSet.cpp
  src/db/DbConnection.h src/db/DbConnection.cpp
  src/db/DbTransaction.h src/db/DbTransaction.cpp)
