# The PK challenge and the main screen's way into it, in the whole game.
target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main/PkChallengeTest.cpp
)
