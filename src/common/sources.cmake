target_sources(tendaro_core PRIVATE
  src/common/AppGlobals.h src/common/AppGlobals.cpp
  src/common/Settings.h src/common/Settings.cpp
  src/common/Screens.h
  src/common/Dialogs.h src/common/Dialogs.cpp
  src/common/Clock.h
  src/common/Launcher.h src/common/Launcher.cpp
  src/common/AppExit.h src/common/AppExit.cpp
  src/common/FormBase.h src/common/FormBase.cpp
  src/common/Numbers.h src/common/Numbers.cpp
  src/common/Centavos.h src/common/Centavos.cpp
  src/common/Regional.h src/common/Regional.cpp
  src/common/GeneralFunctions.h src/common/GeneralFunctions.cpp
  src/common/ListView.h src/common/ListView.cpp
  src/common/ListHeader.h src/common/ListHeader.cpp
  src/common/Class1.h src/common/Class1.cpp
  src/common/Passwords.h src/common/Passwords.cpp
  src/common/SpreadsheetExport.h src/common/SpreadsheetExport.cpp
  src/common/XlsxSpreadsheetExporter.h src/common/XlsxSpreadsheetExporter.cpp
  src/common/XlsxFileCheck.h src/common/XlsxFileCheck.cpp
  src/common/SucursalStore.h src/common/SucursalStore.cpp
  src/common/ImpresoraTicket.h src/common/ImpresoraTicket.cpp
  src/common/UsuarioStore.h src/common/UsuarioStore.cpp
  src/common/SesionStore.h src/common/SesionStore.cpp
  src/common/TurnosStore.h src/common/TurnosStore.cpp
  src/common/EsperaServidor.h src/common/EsperaServidor.cpp
  src/common/BitacoraStore.h src/common/BitacoraStore.cpp
  src/common/AppStyle.h src/common/AppStyle.cpp
  src/common/WidgetKit.h src/common/WidgetKit.cpp
  src/common/EtiquetaRecortada.h src/common/EtiquetaRecortada.cpp
  src/common/ColumnTable.h src/common/ColumnTable.cpp
  src/common/BotonesRenglon.h src/common/BotonesRenglon.cpp
  src/common/ListaBusqueda.h src/common/ListaBusqueda.cpp)
include(src/common/search.cmake)
