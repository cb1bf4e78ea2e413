target_sources(sn_modes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CFightUnit_Tools.cpp
)
