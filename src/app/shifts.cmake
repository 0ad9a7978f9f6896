# Login, front screen, shift close and leave screen.
tendaro_sources(app frmLogin frmFrontVenta frmSalir corte)
