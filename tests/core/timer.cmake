target_sources(core_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TimerAxisTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerUtilTest.cpp
)
