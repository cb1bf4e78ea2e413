target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/fight/FubenLayoutsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fight/FubenWindowsTest.cpp
)
