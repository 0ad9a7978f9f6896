# The till's own disk: the journal of its tickets, the local copy of what a sale needs, and the
# sending of the journal to the server.
target_sources(tendaro_core PRIVATE
  src/offline/Diario.h src/offline/Diario.cpp
  src/offline/CopiaLocal.h src/offline/CopiaLocal.cpp
  src/offline/EnvioDiario.h src/offline/EnvioDiario.cpp
  src/offline/Enviador.h src/offline/Enviador.cpp)
