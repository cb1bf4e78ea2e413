target_sources(sn_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CAudioEngine.cpp
)
