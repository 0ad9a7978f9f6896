# Management menu, income report and the manager's board.
target_sources(tendaro_core PRIVATE
  src/admin/GerenciaEnlace.h
  src/admin/frmGerencia.h src/admin/frmGerencia.cpp
  src/admin/ingresos.h src/admin/ingresos.cpp
  src/admin/ReportesStore.h src/admin/ReportesStore.cpp
  src/admin/frmReporteIngresos.h src/admin/frmReporteIngresos.cpp
  src/admin/tablero.h src/admin/tablero.cpp
  src/admin/TableroStore.h src/admin/TableroStore.cpp
  src/admin/GraficasTablero.h src/admin/GraficasTablero.cpp
  src/admin/frmTablero.h src/admin/frmTablero.cpp)
