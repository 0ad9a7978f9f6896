# The article name search shared by the sale screen, the inventory pickers and the catalogue.
target_sources(tendaro_core PRIVATE
  src/common/LikeNgrams.h src/common/LikeNgrams.cpp
  src/common/ArticuloSearch.h src/common/ArticuloSearch.cpp)
