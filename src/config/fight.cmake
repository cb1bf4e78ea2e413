target_sources(sn_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FightData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFightDataLoader.cpp
)
