target_sources(engine_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WidgetTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetKindsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutReaderTest.cpp
)
target_compile_definitions(engine_tests PRIVATE SN_WIDGET_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
