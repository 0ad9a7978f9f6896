# The article name search shared by the sale screen, the inventory pickers and the catalogue.
target_sources(tendaro_core PRIVATE
  src/common/LikeTrigrams.h src/common/LikeTrigrams.cpp
  src/common/ArticuloSearch.h src/common/ArticuloSearch.cpp)
