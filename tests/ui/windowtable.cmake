# The window table walked in the whole game over the shipped content.
target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/framework/WindowTableTest.cpp
)
target_link_libraries(ui_tests PRIVATE sn_levelrun)
