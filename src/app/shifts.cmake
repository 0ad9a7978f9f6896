# Login, front screen, shift close and leave screen.
target_sources(tendaro_core PRIVATE
  src/app/frmLogin.h src/app/frmLogin.cpp
  src/app/frmFrontVenta.h src/app/frmFrontVenta.cpp
  src/app/frmSalir.h src/app/frmSalir.cpp
  src/app/corte.h src/app/corte.cpp)
