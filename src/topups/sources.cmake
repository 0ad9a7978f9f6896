# Phone top-ups.
target_sources(tendaro_core PRIVATE
  src/topups/frmNumeroTelefono.h src/topups/frmNumeroTelefono.cpp
  src/topups/TragaTeclas.h src/topups/TragaTeclas.cpp)
