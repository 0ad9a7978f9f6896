tendaro_sources(app Startup TendaroApplication AppEnlace MDIPrincipal frmSplash)
include(src/app/shifts.cmake)
