target_sources(engine_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettleTest.cpp
)
