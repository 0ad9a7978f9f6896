# Catalogues: articles, sections and warehouses, users, branch and ticket printer.
tendaro_sources(catalog precios AvisoFalla RenglonNombre ArticulosStore NombresStore CatalogoNombres frmArticulos frmArticulo
  frmAltaCatalogo frmUsuariosCatalogo frmUsuarios frmSucursal frmImpresoraTicket)
