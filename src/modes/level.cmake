target_sources(sn_modes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CFightUnit_Level.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelGrades.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelPlugins.cpp
)
