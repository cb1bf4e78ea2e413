target_sources(sn_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CGameDataCenter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTableLoader.cpp
)
