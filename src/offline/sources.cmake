# The till's own disk: the journal of its tickets, the local copy of what a sale needs, and the
# sending of the journal to the server.
tendaro_sources(offline BaseLocal Diario IndiceNombres CopiaLocal EnvioDiario Enviador)
