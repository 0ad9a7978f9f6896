# Phone top-ups.
tendaro_sources(topups frmNumeroTelefono TragaTeclas)
