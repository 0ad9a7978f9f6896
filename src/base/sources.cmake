target_sources(tendaro_core PRIVATE
  src/base/SharedState.h src/base/SharedState.cpp
  src/base/Settings.h src/base/Settings.cpp
  src/base/Dialogs.h src/base/Dialogs.cpp
  src/base/Clock.h
  src/base/Carrier.h
  src/base/Launcher.h src/base/Launcher.cpp
  src/base/AppExit.h src/base/AppExit.cpp
  src/base/Numbers.h src/base/Numbers.cpp
  src/base/NumeroTecleado.h src/base/NumeroTecleado.cpp
  src/base/Centavos.h src/base/Centavos.cpp
  src/base/Regional.h src/base/Regional.cpp
  src/base/Passwords.h src/base/Passwords.cpp
  src/base/ImporteConLetra.h src/base/ImporteConLetra.cpp
  src/base/TextoUtf8.h src/base/TextoUtf8.cpp)
