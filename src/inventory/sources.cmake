# Goods receipt, requisition to the store and the stock listings.
target_sources(tendaro_core PRIVATE
  src/inventory/cantidades.h src/inventory/cantidades.cpp
  src/inventory/RenglonesExistencia.h src/inventory/RenglonesExistencia.cpp
  src/inventory/InventarioStore.h src/inventory/InventarioStore.cpp
  src/inventory/ReporteExistencias.h src/inventory/ReporteExistencias.cpp
  src/inventory/ExistenciasModel.h src/inventory/ExistenciasModel.cpp
  src/inventory/frmCaptura.h src/inventory/frmCaptura.cpp
  src/inventory/frmEntradas.h src/inventory/frmEntradas.cpp
  src/inventory/frmRequisicion.h src/inventory/frmRequisicion.cpp
  src/inventory/frmExistencia.h src/inventory/frmExistencia.cpp)
