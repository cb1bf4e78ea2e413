target_sources(sn_board PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CCoordTransform.cpp
)
