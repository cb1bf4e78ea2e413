target_sources(rules_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/core/FightBoardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/MatchingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/SwapRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/ToolRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/EliminationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/EliminationStatesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/PlainElimination.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/CellsByIdTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/RulesEventsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/MoveRulesTest.cpp
)
