target_sources(sn_player PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CNewGuidNode.cpp
)
