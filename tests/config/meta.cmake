target_sources(config_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FubenPkTablesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressTablesTest.cpp
)
