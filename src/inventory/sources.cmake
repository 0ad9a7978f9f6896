# Goods receipt, requisition to the store and the stock listings.
tendaro_sources(inventory cantidades RenglonesExistencia InventarioStore ReporteExistencias ExistenciasModel frmCaptura
  frmEntradas frmRequisicion frmExistencia)
