# Catalogues: articles, sections and warehouses, users, branch and ticket printer.
target_sources(tendaro_core PRIVATE
  src/catalog/precios.h src/catalog/precios.cpp
  src/catalog/AvisoFalla.h src/catalog/AvisoFalla.cpp
  src/catalog/RenglonNombre.h
  src/catalog/ArticulosStore.h src/catalog/ArticulosStore.cpp
  src/catalog/NombresStore.h src/catalog/NombresStore.cpp
  src/catalog/CatalogoNombres.h src/catalog/CatalogoNombres.cpp
  src/catalog/frmArticulos.h src/catalog/frmArticulos.cpp
  src/catalog/frmArticulo.h src/catalog/frmArticulo.cpp
  src/catalog/frmAltaCatalogo.h src/catalog/frmAltaCatalogo.cpp
  src/catalog/frmUsuariosCatalogo.h src/catalog/frmUsuariosCatalogo.cpp
  src/catalog/frmUsuarios.h src/catalog/frmUsuarios.cpp
  src/catalog/frmSucursal.h src/catalog/frmSucursal.cpp
  src/catalog/frmImpresoraTicket.h src/catalog/frmImpresoraTicket.cpp)
