target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OssEngineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PayEngineTest.cpp
)
