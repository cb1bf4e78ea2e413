target_sources(config_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommonRewardConfigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoodDataLoaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShippedTablesTest.cpp
)
