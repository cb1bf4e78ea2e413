target_sources(rules_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MathEliminateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EliminatePluginTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuffTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FightUnitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFightTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuffArmatureActionsTest.cpp
)
