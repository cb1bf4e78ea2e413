target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/fight/FightHeadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fight/ResultWindowsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fight/ScreenContentTest.cpp
)
