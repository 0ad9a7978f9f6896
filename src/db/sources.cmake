tendaro_sources(db DbError LeadingNumber LocalTimeOffsets SqlValue DbField DbResultSet DbServerList SqlScript DbConnection
  DbTransaction RunTransaction)
