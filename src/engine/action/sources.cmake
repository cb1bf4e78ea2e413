target_sources(sn_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ActionRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Flow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstantActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimedAction.cpp
  # The streak lives with the scene nodes but is built here, beside the actions that move it.
  ${CMAKE_CURRENT_LIST_DIR}/../scene/MotionStreak.cpp
)
