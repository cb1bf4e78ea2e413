# The PK windows in the whole game over the shipped content.
target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main/PkStakesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fight/PkWindowsTest.cpp
)
target_link_libraries(ui_tests PRIVATE sn_levelrun)
