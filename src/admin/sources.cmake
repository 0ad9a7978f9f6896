# Management menu and income report.
target_sources(tendaro_core PRIVATE
  src/admin/frmGerencia.h src/admin/frmGerencia.cpp)
