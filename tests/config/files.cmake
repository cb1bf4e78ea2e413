target_sources(config_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BasicPathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IniReaderTest.cpp
)
