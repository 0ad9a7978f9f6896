# Management menu and income report.
target_sources(tendaro_core PRIVATE
  src/admin/GerenciaEnlace.h
  src/admin/frmGerencia.h src/admin/frmGerencia.cpp
  src/admin/ingresos.h src/admin/ingresos.cpp
  src/admin/ReportesStore.h src/admin/ReportesStore.cpp
  src/admin/frmReporteIngresos.h src/admin/frmReporteIngresos.cpp)
