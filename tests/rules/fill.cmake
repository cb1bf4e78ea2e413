target_sources(rules_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FallCoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FillPluginDropTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FillPluginLocalTest.cpp
)
