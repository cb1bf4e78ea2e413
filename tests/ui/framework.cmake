target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LayoutBaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunWidgetTest.cpp
)
