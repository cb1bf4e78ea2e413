target_sources(config_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FightDataLoaderTest.cpp
)
target_sources(config_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShippedLevelsTest.cpp
)
