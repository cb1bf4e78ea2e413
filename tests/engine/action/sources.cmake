target_sources(engine_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ActionRunnerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstantActionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookActionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MotionStreakTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveActionsTest.cpp
)
