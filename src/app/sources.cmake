target_sources(tendaro_core PRIVATE
  src/app/Startup.h src/app/Startup.cpp
  src/app/TendaroApplication.h src/app/TendaroApplication.cpp
  src/app/AppEnlace.h
  src/app/MDIPrincipal.h src/app/MDIPrincipal.cpp
  src/app/frmSplash.h src/app/frmSplash.cpp)
include(src/app/shifts.cmake)
