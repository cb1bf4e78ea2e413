target_sources(sn_player PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CGoodPack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPackPart.cpp
)
