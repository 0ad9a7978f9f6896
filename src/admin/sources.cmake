# Management menu, income report and the manager's board.
tendaro_sources(admin GerenciaEnlace frmGerencia ingresos ReportesStore frmReporteIngresos tablero TableroStore
  GraficasTablero frmTablero)
