target_sources(config_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VariantTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringUtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptLoaderTest.cpp
)
