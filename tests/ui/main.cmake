target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main/MainScreenTest.cpp
)
target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main/ActivityTest.cpp
)
