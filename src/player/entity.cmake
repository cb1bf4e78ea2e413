target_sources(sn_player PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CEntitySystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPlayerDBFile.cpp
)
