target_sources(core_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EventEngineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventChannelDiffTest.cpp
)
