target_sources(modes_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FightUnitToolsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FubenStageTest.cpp
)
