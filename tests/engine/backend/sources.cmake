target_sources(engine_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/headless/DriverTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless/HeadlessLoopTest.cpp
)
