target_sources(modes_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CAiPlugin_PkTest.cpp
)
