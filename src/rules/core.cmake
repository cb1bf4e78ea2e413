# The rules core: the board's state and the rules' decisions on it (src/rules/core).
target_sources(sn_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/core/BoardCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/BitBoard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/Matching.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/FillRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/Reshuffle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/TapRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/SwapRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/MoveRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/ToolRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/Elimination.cpp
)
